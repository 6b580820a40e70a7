#include "InputMethod.h"

#include <imm.h>

namespace winui {

// The control itself, and its children: a drop-down list's field is a
// window of its own. IACE_CHILDREN alone leaves out the window it is given.
void DisableInputMethod(HWND control)
{
    ImmAssociateContext(control, nullptr);
    ImmAssociateContextEx(control, nullptr, IACE_CHILDREN);
}

} // namespace winui
