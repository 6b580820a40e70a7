/*
 * Runs the given handler when the button's BN_CLICKED reaches its parent as WM_COMMAND.
 */
#include "PushButton.h"

namespace winui {

PushButton::PushButton(HWND button, std::function<void()> clicked)
    : m_button(button)
    , m_clicks(button, [clicked = std::move(clicked)](UINT code, LPARAM) {
        if (code == BN_CLICKED)
            clicked();
    })
{
}

} // namespace winui
