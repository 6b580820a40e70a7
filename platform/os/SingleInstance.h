#pragma once

// Which copy of the program runs, decided by one operation that the window
// system makes atomic between the copies on one desktop: on X11 the
// ownership of a selection, taken under a server grab; on Windows a named
// mutex in the session's namespace. The claim holds until the process ends.

#include <string>

namespace platform {

enum class InstanceClaim {
    Won, // this copy runs; no other copy holds the name
    Lost, // another copy holds the name
    Unavailable, // the window system cannot be asked
};

// Claims the name for this process. Asked again in the same process, the
// answer stays.
InstanceClaim ClaimInstance(const std::string& name);

// The name the window system knows a claim by: the claimed bytes in
// hexadecimal, so that any code page 932 text makes a valid name.
std::string InstanceObjectName(const std::string& name);

} // namespace platform
