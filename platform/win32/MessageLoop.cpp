/*
 * Offers each message to the access keys, then to its top-level window's dialog keys, and
 * translates and dispatches it only if neither took it.
 */
#include "MessageLoop.h"

#include "AccessKeys.h"

namespace winui {

void Dispatch(MSG& message)
{
    if (HandleAccessKey(message))
        return;
    const HWND window = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (window && IsDialogMessageW(window, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Dispatch(message);
    return static_cast<int>(message.wParam);
}

} // namespace winui
