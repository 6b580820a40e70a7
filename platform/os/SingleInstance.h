#pragma once

// Which copy of the program runs, decided by one operation that the window
// system makes atomic between the copies on one desktop: on X11 the
// ownership of a selection, taken under a server grab; on Windows a named
// mutex in the session's namespace. The claim holds until the process ends.

#include <chrono>
#include <string>

namespace platform {

enum class InstanceClaim {
    Won, // this copy runs; no other copy holds the name
    Lost, // another copy holds the name
    Unavailable, // the window system cannot be asked
};

// Claims the name for this process. Held by a copy that has begun to end,
// the name is waited for, up to kEndWait, and claimed once that copy is gone.
// Asked again in the same process, the answer stays.
InstanceClaim ClaimInstance(const std::string& name);

// Says that this process, which holds the claim, has begun to end, so that a
// copy started meanwhile waits for it instead of closing as a second copy.
// Nothing where it holds none.
void AnnounceEnd(const std::string& name);

// Far more than a copy's end takes, its save included.
inline constexpr std::chrono::milliseconds kEndWait { 1000 };

// The name the window system knows a claim by: the claimed bytes in
// hexadecimal, so that any code page 932 text makes a valid name.
std::string InstanceObjectName(const std::string& name);

} // namespace platform
