#include "AccessKeys.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace winui {

namespace {

std::vector<AccessKeys*>& registered()
{
    static std::vector<AccessKeys*> keys;
    return keys;
}

} // namespace

wchar_t AccessKeyOf(std::wstring_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&')
            continue;
        if (caption[i + 1] != L'&')
            return caption[i + 1];
        ++i; // "&&" is an "&" shown
    }
    return 0;
}

bool SameKey(wchar_t a, wchar_t b)
{
    return CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

AccessKeys::AccessKeys(HWND window, std::function<bool(wchar_t key)> handler)
    : m_window(window)
    , m_handler(std::move(handler))
{
    registered().push_back(this);
}

AccessKeys::~AccessKeys()
{
    std::erase(registered(), this);
}

namespace {

// As the classic dialog manager, a plain key is an access key too where
// the focus is on a control that takes no characters: a button or a radio item.
bool isAccessKey(const MSG& message)
{
    if (message.message == WM_SYSCHAR)
        return true;
    if (message.message != WM_CHAR)
        return false;
    const auto wants = static_cast<UINT>(
        SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
    return (wants & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) == 0;
}

} // namespace

bool HandleAccessKey(const MSG& message)
{
    if (!message.hwnd || !isAccessKey(message))
        return false;
    const HWND window = GetAncestor(message.hwnd, GA_ROOT);
    const auto key = static_cast<wchar_t>(message.wParam);
    return std::any_of(registered().begin(), registered().end(),
        [&](const AccessKeys* keys) { return keys->m_window == window && keys->m_handler(key); });
}

} // namespace winui
