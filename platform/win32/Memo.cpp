/*
 * Hooks an edit so that Enter moves its caret while other keys are left to the form's dialog key
 * handling. Text is set as a whole, its lines joined into one string.
 */
#include "Memo.h"

#include "Colours.h"
#include "WideText.h"

namespace winui {

namespace {

bool isReturn(LPARAM lParam)
{
    // lParam is null when WM_GETDLGCODE asks in general and not about one message.
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    return message && (message->message == WM_KEYDOWN || message->message == WM_CHAR)
        && (message->wParam == VK_RETURN || message->wParam == '\n');
}

// A read-only field inserts nothing: its caret goes to the start of the next line.
void caretToNextLine(HWND edit)
{
    const auto line = SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
    // EM_LINEINDEX gives -1 past the last line, and the caret then goes to the end of the text.
    const auto next = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line + 1), 0);
    const auto caret = next >= 0 ? next : SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

} // namespace

Memo::Memo(HWND edit)
    : m_edit(edit)
    , m_hook(edit, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_GETDLGCODE: {
            // DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same bit: cleared for every key, then
            // set again for a return alone.
            const LRESULT code = m_hook.next(message, wParam, lParam) & ~DLGC_WANTALLKEYS;
            return isReturn(lParam) ? code | DLGC_WANTMESSAGE : code;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                caretToNextLine(m_edit);
                return LRESULT { 0 };
            }
            break;
        case WM_CHAR:
            // The key press has already moved the caret, so its character is dropped here.
            if (wParam == '\r' || wParam == '\n')
                return LRESULT { 0 };
            break;
        default:
            break;
        }
        return m_hook.next(message, wParam, lParam);
    })
{
    SetBackground(edit, GetSysColor(COLOR_WINDOW));
}

void Memo::setLines(std::span<const std::string> lines)
{
    std::string text;
    // The break goes before each line but the first: "a" and "b" give "a\r\nb", and no lines give
    // an empty text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(i == 0 ? "" : "\r\n").append(lines[i]);
    SetWindowBytes(m_edit, text);
}

} // namespace winui
