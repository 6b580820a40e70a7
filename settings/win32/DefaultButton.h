#pragma once

// As in a dialog box, the focused push button is the default one, which
// Enter presses and which shows the default frame; elsewhere the form's
// own default button is.

#include <windows.h>

namespace form2 {

class DefaultButton final {
public:
    DefaultButton(HWND form, HWND formDefault);
    // After each message: the frame moves to the button the focus is on.
    void followFocus();

private:
    HWND m_form;
    HWND m_formDefault;
    HWND m_current;
};

} // namespace form2
