#include "ByteEdit.h"

#include <algorithm>

#include "WideText.h"

namespace winui {

namespace {

// The text as code page 932 holds it, up to its first line break.
std::wstring heldText(std::wstring_view text)
{
    return WideOf(Cp932Of(text.substr(0, text.find_first_of(L"\r\n"))));
}

} // namespace

ByteEdit::ByteEdit(HWND edit)
    : m_edit(edit)
    , m_notifications(edit, [this](UINT code, LPARAM) {
        if (code == EN_UPDATE && !m_changing)
            showAsHeld();
    })
{
}

std::string ByteEdit::bytes() const
{
    return BytesOf(WindowTextOf(m_edit), m_knownBytes);
}

void ByteEdit::setBytes(const std::string& bytes)
{
    m_knownBytes = bytes;
    m_changing = true;
    SetWindowBytes(m_edit, bytes);
    m_changing = false;
}

// Before the change is drawn; the caret and the selection stay on the same
// characters.
void ByteEdit::showAsHeld()
{
    const std::wstring shown = WindowTextOf(m_edit);
    const std::wstring held = heldText(shown);
    if (held == shown)
        return;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto at = [&](DWORD position) {
        return static_cast<LPARAM>(
            std::min(heldText(std::wstring_view(shown).substr(0, position)).size(), held.size()));
    };
    m_changing = true;
    SetWindowTextW(m_edit, held.c_str());
    SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(at(start)), at(end));
    m_changing = false;
}

} // namespace winui
