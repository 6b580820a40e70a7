#pragma once

// An editable drop-down list (CBS_DROPDOWN) of code page 932 texts that
// answers as the classic control of the forms does. Typing is completed
// against the items: when the text typed so far begins an item (upper and
// lower case not told apart), the field shows the typed characters and the
// rest of the item, selected, so that the next character replaces it; Enter
// then puts in the item as it is, and Tab leaves the field as it shows.
// The user-changed handler runs once for every change the user makes: each
// character typed or deleted, each cut or paste, a completion that Enter
// applies, and each item picked, with the mouse or the arrow keys, in the
// closed list and in the open one; it runs after the completion, with the
// bytes of the text the field then shows. A character that code page 932
// lacks shows as "?", the byte it is written as. What the program sets
// raises nothing. The field and every item keep the exact bytes they were
// given.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "ItemRows.h"
#include "Subclass.h"
#include "UserChanges.h"

namespace winui {

class EditableComboBox final {
public:
    explicit EditableComboBox(HWND combo);
    EditableComboBox(const EditableComboBox&) = delete;
    EditableComboBox& operator=(const EditableComboBox&) = delete;

    HWND handle() const { return m_combo; }
    void onUserChanged(std::function<void(const std::string& bytes)> handler);

    // The field keeps its text, its caret and its selection.
    void setItems(std::vector<std::string> items);
    // Shows the text in the field from its start.
    void setBytes(const std::string& bytes);
    // The bytes of the text the field shows: those of an item that shows
    // exactly this text, else those the program gave while it is unedited,
    // else the text converted.
    std::string bytes() const;

private:
    // A completion the field shows: the item, how many characters were
    // typed, and the text shown with the rest selected.
    struct Completion {
        std::size_t item;
        std::size_t typed;
        std::wstring shown;
    };

    LRESULT onFieldMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void onNotification(UINT code);
    void keepToCodePage();
    void complete();
    bool completionShown() const;
    void applyCompletion();

    HWND m_combo;
    HWND m_field;
    std::vector<std::string> m_items;
    std::string m_knownBytes;
    std::optional<Completion> m_completion;
    std::function<void(const std::string&)> m_userChanged;
    UserChanges m_changes;
    FixedRows m_rows;
    Subclass m_fieldHook;
    Notifications m_notifications;
};

} // namespace winui
