// The window list on real user32 windows: which windows are enumerated, and
// each one's owner, visibility and title, read as code page 932 bytes
// whatever the ANSI code page, and cut like the 255-byte buffer cuts it.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "RowName.h"
#include "TestTexts.h"
#include "WindowFixture.h"
#include "WindowList.h"

namespace {

using rows::PrintTo;

// As the palette asks: a buffer of 256 bytes, 255 of them offered.
constexpr int kTitleBufferCount = 255;

// What the test passes as the new window's parent handle. Owner and Child both pass the host;
// whether the window becomes the host's child or is merely owned by it depends on WS_CHILD in the
// row's style.
enum class Parent { None, Owner, Child, MessageOnly };

struct WindowCase {
    const char* name;
    Api api;
    std::u16string title;
    DWORD style;
    DWORD exStyle;
    Parent parent;
    bool enumerated;
    // Not compared for a Child row, where the test leaves the owner question out.
    bool owned;
    bool visible;
    // The exact bytes expected back, after conversion to code page 932 and after any cut.
    std::string titleBytes;
};

constexpr DWORD kShown = WS_OVERLAPPEDWINDOW | WS_VISIBLE;

class WindowListTest : public testing::TestWithParam<WindowCase> {
protected:
    // Runs after a skipped or failed test too, so either handle may still be null. The window goes
    // before its host, because destroying an owner or parent destroys its windows with it and
    // m_window would then name a dead window.
    void TearDown() override
    {
        for (HWND window : { m_window, m_host })
            if (window)
                DestroyWindow(window);
    }

    HWND m_host = nullptr;
    HWND m_window = nullptr;
};

HWND parentFor(Parent parent, HWND host)
{
    switch (parent) {
    case Parent::None:
        return nullptr;
    case Parent::MessageOnly:
        return HWND_MESSAGE;
    case Parent::Owner:
    case Parent::Child:
        return host;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return nullptr;
}

TEST_P(WindowListTest, ReportsTheWindowAsWindowsSeesIt)
{
    const WindowCase& row = GetParam();
    // An ANSI window takes its title through the process's code page. Where that page has no bytes
    // for the title, the row could not set up what it means to test, so it is skipped before a
    // window is made.
    if (row.api == Api::Ansi && !ToAnsi(row.title))
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " cannot hold this title";
    m_host = CreateTestWindow(Api::Wide, u"host", WS_OVERLAPPEDWINDOW, 0, nullptr);
    m_window = CreateTestWindow(row.api, row.title, row.style, row.exStyle, parentFor(row.parent, m_host));
    ASSERT_NE(m_window, nullptr);
    const auto handle = reinterpret_cast<platform::WindowHandle>(m_window);
    const std::vector<HWND> enumerated = EnumeratedWindows();
    // Counting, rather than searching, also fails a window that is listed twice.
    EXPECT_EQ(std::count(enumerated.begin(), enumerated.end(), m_window), row.enumerated ? 1 : 0);
    if (row.parent != Parent::Child) {
        EXPECT_EQ(platform::GetWindowOwner(handle) != 0, row.owned);
    }
    // The child row expects false although its own style has WS_VISIBLE: Windows calls a window
    // visible only if its ancestors are too, and the host is created hidden. A minimised window
    // still counts as visible.
    EXPECT_EQ(platform::IsWindowVisible(handle), row.visible);
    EXPECT_EQ(platform::GetWindowTextA(handle, kTitleBufferCount), row.titleBytes);
}

const std::u16string kKanji = u"表"; // 95 5C: its second byte is a backslash
const std::string kKanjiBytes = "\x95\x5C";

// In ascii_colon, "[Tovel] k731" fills bytes 0 to 11 of the caption and the full-width colon bytes
// 12 and 13, so substr(14) goes on right behind it; lower_case replaces the two bytes "[T" the
// same way. At the limit, 252 letters and a two-byte kanji make 254 bytes and fit, while 253 and a
// kanji would make 255, so just the 253 letters come back.
INSTANTIATE_TEST_SUITE_P(Windows, WindowListTest,
    testing::Values(
        WindowCase { "visible_w", Api::Wide, kCaption, kShown, 0, Parent::None, true, false, true, texts::kTitleCp932 },
        WindowCase { "visible_a", Api::Ansi, kCaption, kShown, 0, Parent::None, true, false, true, texts::kTitleCp932 },
        WindowCase { "hidden", Api::Wide, kCaption, WS_OVERLAPPEDWINDOW, 0, Parent::None, true, false, false,
            texts::kTitleCp932 },
        WindowCase { "owned", Api::Wide, kCaption, kShown, 0, Parent::Owner, true, true, true, texts::kTitleCp932 },
        WindowCase { "owned_a", Api::Ansi, kCaption, kShown, 0, Parent::Owner, true, true, true, texts::kTitleCp932 },
        WindowCase { "minimised", Api::Wide, kCaption, kShown | WS_MINIMIZE, 0, Parent::None, true, false, true,
            texts::kTitleCp932 },
        WindowCase { "tool", Api::Wide, kCaption, kShown, WS_EX_TOOLWINDOW, Parent::None, true, false, true,
            texts::kTitleCp932 },
        WindowCase { "topmost", Api::Wide, kCaption, kShown, WS_EX_TOPMOST, Parent::None, true, false, true,
            texts::kTitleCp932 },
        WindowCase { "child", Api::Wide, kCaption, WS_CHILD | WS_VISIBLE, 0, Parent::Child, false, false, false,
            texts::kTitleCp932 },
        WindowCase { "message_only", Api::Wide, kCaption, WS_OVERLAPPEDWINDOW, 0, Parent::MessageOnly, false, false,
            false, texts::kTitleCp932 },
        // Titles one byte off the caption come back as they are.
        WindowCase { "blank_after", Api::Wide, kCaption + u" ", kShown, 0, Parent::None, true, false, true,
            texts::kTitleCp932 + " " },
        WindowCase { "no_blank_after_bracket", Api::Wide, u"[Tovel]k731：四角の作図", kShown, 0, Parent::None, true,
            false, true, texts::kHeader },
        WindowCase { "lower_case", Api::Wide, u"[tovel] k731：四角の作図", kShown, 0, Parent::None, true, false, true,
            "[t" + texts::kTitleCp932.substr(2) },
        WindowCase { "ascii_colon", Api::Wide, u"[Tovel] k731:四角の作図", kShown, 0, Parent::None, true, false, true,
            "[Tovel] k731:" + texts::kTitleCp932.substr(14) },
        // Characters code page 932 cannot hold are "?", never look-alikes.
        WindowCase { "latin_w", Api::Wide, u"Jos\u00E9 \u00A5", kShown, 0, Parent::None, true, false, true, "Jos? ?" },
        WindowCase { "latin_a", Api::Ansi, u"Jos\u00E9 \u00A5", kShown, 0, Parent::None, true, false, true, "Jos? ?" },
        WindowCase { "empty", Api::Wide, u"", kShown, 0, Parent::None, true, false, true, "" },
        // 254 bytes are offered; a kanji that would end past them is left out whole.
        WindowCase { "kanji_ends_at_the_limit", Api::Wide, std::u16string(252, u'a') + kKanji, kShown, 0, Parent::None,
            true, false, true, std::string(252, 'a') + kKanjiBytes },
        WindowCase { "kanji_across_the_limit", Api::Wide, std::u16string(253, u'a') + kKanji, kShown, 0, Parent::None,
            true, false, true, std::string(253, 'a') },
        WindowCase { "long_ascii", Api::Wide, std::u16string(300, u'a'), kShown, 0, Parent::None, true, false, true,
            std::string(254, 'a') }),
    RowName());

// The title must match byte for byte, so a caption with one blank more does not count. It is read
// last, only for windows that are unowned and visible.
bool counted(HWND window)
{
    const auto handle = reinterpret_cast<platform::WindowHandle>(window);
    return platform::GetWindowOwner(handle) == 0 && platform::IsWindowVisible(handle)
        && platform::GetWindowTextA(handle, kTitleBufferCount) == texts::kTitleCp932;
}

std::vector<HWND> countedWindowsOf(DWORD processId)
{
    std::vector<HWND> found;
    for (HWND window : EnumeratedWindows()) {
        // Holds a process id, not an owner window. It stays 0, which matches no child, if the
        // window has gone since it was enumerated.
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && counted(window))
            found.push_back(window);
    }
    return found;
}

// Another process shows an unowned, an owned and a hidden window with the
// caption, as another copy of the palette would: exactly one of them counts.
TEST(WindowListOfAnotherProcess, CountsItsOneUnownedVisibleCaptionWindow)
{
    ChildProcess child(SelfPath(), kShowCaptionWindows);
    ASSERT_TRUE(child.started()) << "CreateProcess error " << child.startError();
    std::vector<HWND> found;
    // The child makes its windows in its own time, so the list is taken anew until it has an
    // entry. The lambda fills found by reference, and the checks below use the list of the last
    // try.
    EXPECT_TRUE(WaitFor([&] {
        found = countedWindowsOf(child.id());
        return !found.empty();
    }));
    // Must stop the test on failure, as front() below needs an entry.
    ASSERT_EQ(found.size(), 1U);
    PostMessageW(found.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(child.waitForExit(), 0);
    // A process's windows end with it, so once the exit code is in, no window may be left under
    // its id.
    EXPECT_TRUE(countedWindowsOf(child.id()).empty());
}

} // namespace
