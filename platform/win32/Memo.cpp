#include "Memo.h"

#include "Colours.h"
#include "WideText.h"

namespace winui {

Memo::Memo(HWND edit)
    : m_edit(edit)
    , m_hook(edit, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        const LRESULT code = m_hook.next(message, wParam, lParam);
        return message == WM_GETDLGCODE ? code & ~DLGC_WANTALLKEYS : code;
    })
{
    SetBackground(edit, GetSysColor(COLOR_WINDOW));
}

void Memo::setLines(std::span<const std::string> lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(i == 0 ? "" : "\r\n").append(lines[i]);
    SetWindowBytes(m_edit, text);
}

} // namespace winui
