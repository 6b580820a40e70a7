#pragma once

// Scripted sessions of keys in the palette's offset list, the same on every
// front end: after each key (or click) the field shows a text, and the
// exchange file holds the bytes that text stands for. The Linux process
// tests read the field through the clipboard, the Wine tests through the
// probe.

#include <string>
#include <vector>

#include "TestTexts.h"

namespace sessions {

// The offset list's items: "(無指定)", then these, one of them not code page
// 932: a lead byte before a byte that ends no character...
inline const std::string kInvalidItem = "xy\x81\x7F";
// ...which the field shows, and copies, as Windows does: "・" (U+30FB), whose
// own bytes are others (81 45).
inline const std::string kInvalidItemShown = "xy\xE3\x83\xBB";
inline const std::string kPresets
    = "40\r\n40\r\n60\r\n200\r\n0\r\n3\r\nAbc\r\n" + kInvalidItem + "\r\nmm5\r\n0\r\n0\r\n0\r\n";
// "(無指定)" in UTF-8, as the clipboard offers it.
inline const std::string kUnspecifiedShown = "(\xE7\x84\xA1\xE6\x8C\x87\xE5\xAE\x9A)";

// The bytes that a field showing this text (UTF-8) stands for: an item's
// own bytes when the text is an item's; otherwise the text, which is ASCII here.
inline std::string BytesOfShown(const std::string& shown)
{
    if (shown == kInvalidItemShown)
        return kInvalidItem;
    if (shown == kUnspecifiedShown)
        return texts::kUnspecified;
    return shown;
}

// One key of a session (or a click), and the text the field then shows.
struct Step {
    std::string keys;
    std::string shown;
    // Keys that then bring the focus back into the field, its text unchanged.
    std::string back = "Escape";
};

struct Session {
    const char* name;
    std::vector<Step> steps;
};

// A click on the open list's fourth row, "mm5".
inline const std::string kClickFourthItem = "<click the fourth item>";

// Each session begins with the list's first item picked, then the text "q"
// put in and wholly selected: the keys of ResetField.
inline const std::string kResetField = "Up Up Up Up Up Down Up ctrl+a q ctrl+a";

// The sessions that go alike on every front end; those in the open list
// depend on the item it opens at, which each front end's tests give.
inline const std::vector<Session> kSharedSessions = {
    { "typing", { { "1", "1" }, { "2", "12" }, { "3", "123" } } },
    { "backspace_and_delete",
        { { "1", "1" }, { "2", "12" }, { "3", "123" }, { "Home", "123" }, { "Delete", "23" }, { "End", "23" },
            { "BackSpace", "2" } } },
    { "cut_and_paste",
        { { "1", "1" }, { "2", "12" }, { "3", "123" }, { "shift+Left", "123" }, { "ctrl+x", "12" }, { "Home", "12" },
            { "ctrl+v", "312" }, { "ctrl+v", "3312" } } },
    // Completion keeps the letters typed and selects the rest; Enter puts in the item.
    { "completion_and_enter", { { "a", "abc" }, { "Return", "Abc" }, { "End", "Abc" }, { "z", "Abcz" } } },
    { "completion_and_tab", { { "a", "abc" }, { "Tab", "abc", "shift+Tab" } } },
    { "completion_from_bytes_not_cp932", { { "x", kInvalidItemShown }, { "BackSpace", "x" } } },
    { "mouse_pick", { { "alt+Down", "q" }, { kClickFourthItem, "mm5" } } },
};

} // namespace sessions
