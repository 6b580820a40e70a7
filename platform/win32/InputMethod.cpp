#include "InputMethod.h"

#include <imm.h>

namespace winui {

// A drop-down list's field is a window of its own.
void DisableInputMethod(HWND control)
{
    ImmAssociateContextEx(control, nullptr, IACE_CHILDREN);
}

} // namespace winui
