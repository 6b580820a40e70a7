/*
 * Remembers a form's focused control in a window property when the form is deactivated, and
 * focuses it again on activation or when the form itself gets the focus. Deactivation returns
 * false, so its usual handling still follows.
 */
#include "FocusKeeper.h"

namespace winui {

namespace {

constexpr wchar_t kKeptFocusProperty[] = L"K731KeptFocus";

bool takesFocus(HWND form, HWND control)
{
    return control && IsChild(form, control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

void giveFocusBack(HWND form)
{
    HWND control = static_cast<HWND>(GetPropW(form, kKeptFocusProperty));
    // The kept control may have been hidden, disabled or destroyed since, so it is checked again
    // before use.
    if (!takesFocus(form, control))
        control = GetNextDlgTabItem(form, nullptr, FALSE);
    if (control)
        SetFocus(control);
}

} // namespace

bool KeepFocus(HWND form, UINT message, WPARAM wParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (takesFocus(form, focus))
            SetPropW(form, kKeptFocusProperty, focus);
        return false;
    }
    // A minimised form keeps no focus in a control.
    if ((message == WM_ACTIVATE && HIWORD(wParam) == 0) || (message == WM_SETFOCUS && !IsIconic(form))) {
        giveFocusBack(form);
        return true;
    }
    return false;
}

} // namespace winui
