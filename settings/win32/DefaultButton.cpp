/*
 * Moves the default style between push buttons as the focus moves, remembering which button has
 * it.
 */
#include "DefaultButton.h"

namespace form2 {

namespace {

bool isPushButton(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // Group boxes and radio buttons are of class Button too; only the type bits tell them from
    // push buttons.
    const auto type = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & BS_TYPEMASK;
    return CompareStringOrdinal(name, -1, L"Button", -1, TRUE) == CSTR_EQUAL
        && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

} // namespace

DefaultButton::DefaultButton(HWND form, HWND formDefault)
    : m_form(form)
    , m_formDefault(formDefault)
    , m_current(formDefault)
{
}

void DefaultButton::followFocus()
{
    const HWND focus = GetFocus();
    const HWND wanted = focus && IsChild(m_form, focus) && isPushButton(focus) ? focus : m_formDefault;
    // followFocus runs after each message, so an unchanged button gets no restyling.
    if (wanted == m_current)
        return;
    SendMessageW(m_current, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessageW(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    m_current = wanted;
}

} // namespace form2
