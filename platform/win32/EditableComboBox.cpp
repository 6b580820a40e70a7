/*
 * Completes what is typed into the field of a combo box and reports the user's changes with their
 * bytes. A typed character goes to the field's own procedure first; the notification this causes
 * passes through keepToCodePage, and then complete looks for an item and shows its rest.
 * m_completion remembers that state until Enter applies it or something makes it stale. Text set
 * by this class is wrapped in a guard on m_changes, so that it is not taken for the user's.
 */
#include "EditableComboBox.h"

#include <utility>

#include <imm.h>

#include "AltArrows.h"
#include "Completion.h"
#include "WideText.h"

namespace winui {

namespace {

HWND fieldOf(HWND combo)
{
    COMBOBOXINFO info {};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

struct Selection {
    DWORD start = 0;
    DWORD end = 0;
};

Selection selectionOf(HWND field)
{
    Selection selection;
    SendMessageW(
        field, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start), reinterpret_cast<LPARAM>(&selection.end));
    return selection;
}

// Backspace arrives as character 8; completing after it would put back what the user has just
// deleted.
bool isTyped(WPARAM character)
{
    return character >= 0x20 && character != 0x7F;
}

// With WM_GETDLGCODE, lParam points to the message being asked about, or is null when the question
// is a general one.
bool isEnterDown(LPARAM dialogMessage)
{
    const auto* message = reinterpret_cast<const MSG*>(dialogMessage);
    return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

} // namespace

EditableComboBox::EditableComboBox(HWND combo)
    : m_combo(combo)
    , m_field(fieldOf(combo))
    , m_changes(combo,
          [this] {
              if (m_userChanged)
                  m_userChanged(bytes());
          })
    , m_rows(combo, ListOfComboBox(combo))
    , m_fieldHook(m_field,
          [this](UINT message, WPARAM wParam, LPARAM lParam) { return onFieldMessage(message, wParam, lParam); })
    , m_notifications(combo, [this](UINT code, LPARAM) { onNotification(code); })
{
}

void EditableComboBox::onUserChanged(std::function<void(const std::string& bytes)> handler)
{
    m_userChanged = std::move(handler);
}

void EditableComboBox::setItems(std::vector<std::string> items)
{
    const UserChanges::ProgramChange change(m_changes);
    m_items = std::move(items);
    // The completion holds an index into the old items, which may name another item or none in the
    // new ones.
    m_completion.reset();
    FillComboItems(m_combo, m_items);
}

void EditableComboBox::setBytes(const std::string& bytes)
{
    const UserChanges::ProgramChange change(m_changes);
    m_knownBytes = bytes;
    m_completion.reset();
    SetWindowBytes(m_field, bytes);
    SendMessageW(m_field, EM_SETSEL, 0, 0);
    SendMessageW(m_field, EM_SCROLLCARET, 0, 0);
}

std::string EditableComboBox::bytes() const
{
    const std::wstring shown = WindowTextOf(m_field);
    // Several items may show the same text from different bytes. If items 2 and 5 look alike and 5
    // is current, the hint gives the bytes of 5; without it, those of 2 would be returned.
    const LRESULT current = SendMessageW(m_combo, CB_GETCURSEL, 0, 0);
    const std::optional<std::size_t> hint
        = current >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(current)) : std::nullopt;
    if (const std::optional<std::size_t> item = FindShownItem(shown, m_items, hint))
        return m_items[*item];
    return BytesOf(shown, m_knownBytes);
}

// The drop-down list notifies its parent of each change of the field
// (SetWindowText too) and of each item picked, before the field shows it.
void EditableComboBox::onNotification(UINT code)
{
    if (code == CBN_EDITCHANGE)
        keepToCodePage();
    if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)
        m_changes.notified();
}

// A character that code page 932 lacks reaches the file as "?", and the
// field shows it so, as typed or pasted, the caret and the selection kept.
void EditableComboBox::keepToCodePage()
{
    const std::wstring shown = WindowTextOf(m_field);
    const std::wstring held = WideOf(Cp932Of(shown));
    if (held == shown)
        return;
    const Selection selection = selectionOf(m_field);
    // A position is carried over by converting only the text before it and taking the new length,
    // which holds even where the conversion changes the number of units.
    const auto heldLength = [&shown](DWORD end) { return WideOf(Cp932Of(shown.substr(0, end))).size(); };
    // Setting the text makes the combo notify again from within this call; the guard keeps that
    // from counting as a second change.
    const UserChanges::Silence silence(m_changes);
    SetWindowTextW(m_field, held.c_str());
    SendMessageW(m_field, EM_SETSEL, heldLength(selection.start), static_cast<LPARAM>(heldLength(selection.end)));
}

LRESULT EditableComboBox::onFieldMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR: {
        // A single-line field takes no line break; it would only beep.
        if (wParam == L'\r' || wParam == L'\n')
            return 0;
        // The field must hold the new character before complete reads its text and caret.
        const LRESULT result = m_fieldHook.next(message, wParam, lParam);
        if (isTyped(wParam))
            complete();
        return result;
    }
    case WM_IME_COMPOSITION: {
        const LRESULT result = m_fieldHook.next(message, wParam, lParam);
        // Until the result string arrives the composition is not settled, so there is no final
        // text to complete.
        if ((lParam & GCS_RESULTSTR) != 0)
            complete();
        return result;
    }
    // A dialog would use Enter for its default button. Claiming the key while a completion shows
    // brings it to WM_KEYDOWN below; at other times Enter keeps its meaning in the dialog.
    case WM_GETDLGCODE: {
        const LRESULT code = m_fieldHook.next(message, wParam, lParam);
        return isEnterDown(lParam) && completionShown() ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && completionShown()) {
            applyCompletion();
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        // The shown text stays as it is, but Enter no longer swaps in the item after the focus
        // returns.
        m_completion.reset();
        break;
    case WM_SYSKEYDOWN: {
        const LRESULT result = m_fieldHook.next(message, wParam, lParam);
        ShowAltArrowToSystem(m_field, message, wParam, lParam);
        return result;
    }
    default:
        break;
    }
    return m_fieldHook.next(message, wParam, lParam);
}

// After a character typed at the end of the field, with nothing selected.
void EditableComboBox::complete()
{
    m_completion.reset();
    const Selection selection = selectionOf(m_field);
    const std::wstring typed = WindowTextOf(m_field);
    // Completing with the caret in the middle would add text away from where the user is typing.
    if (selection.start != selection.end || selection.end != typed.size())
        return;
    const std::optional<std::size_t> item = FindCompletion(typed, m_items);
    if (!item)
        return;
    // With "ab" typed and an item "ABc", the field shows "abc" with units 2 to 3 selected; Enter
    // later replaces it with "ABc".
    const std::wstring shown = CompletedText(typed, WideOf(m_items[*item]));
    if (shown != typed) {
        const UserChanges::Silence silence(m_changes);
        SetWindowTextW(m_field, shown.c_str());
        SendMessageW(m_field, EM_SETSEL, typed.size(), static_cast<LPARAM>(shown.size()));
    }
    // Kept even when nothing was added: "abc" typed in full against "ABC" still lets Enter put in
    // the item's own case.
    m_completion = Completion { *item, typed.size(), shown };
}

// Moving the caret, editing the text or opening the list does not clear m_completion, so the field
// is compared with what complete left there before the completion is trusted.
bool EditableComboBox::completionShown() const
{
    if (!m_completion || SendMessageW(m_combo, CB_GETDROPPEDSTATE, 0, 0))
        return false;
    const Selection selection = selectionOf(m_field);
    return selection.start == m_completion->typed && selection.end == m_completion->shown.size()
        && WindowTextOf(m_field) == m_completion->shown;
}

// Call only while completionShown holds, since m_completion is read unchecked. The item's text is
// fetched before the reset discards its index.
void EditableComboBox::applyCompletion()
{
    const std::wstring item = WideOf(m_items[m_completion->item]);
    m_completion.reset();
    {
        const UserChanges::Silence silence(m_changes);
        SetWindowTextW(m_field, item.c_str());
        SendMessageW(m_field, EM_SETSEL, item.size(), static_cast<LPARAM>(item.size()));
    }
    // The guard has ended with the block, and this reports the replacement as one change by the
    // user.
    m_changes.made();
}

} // namespace winui
