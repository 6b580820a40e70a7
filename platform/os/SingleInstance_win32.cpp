#include "SingleInstance.h"

#include <map>

#include <windows.h>

namespace platform {

namespace {

std::map<std::string, InstanceClaim>& claims()
{
    static std::map<std::string, InstanceClaim> made;
    return made;
}

std::string endingName(const std::string& name)
{
    return "Local\\" + InstanceObjectName(name) + "_ENDING";
}

// The holder owns the mutex until its process ends, which abandons it: a copy
// that waits for it then owns it. An ending holder has made its ending event.
InstanceClaim waitForEndingHolder(HANDLE mutex, const std::string& name)
{
    const HANDLE ending = ::OpenEventA(SYNCHRONIZE, FALSE, endingName(name).c_str());
    if (ending)
        ::CloseHandle(ending);
    const DWORD waited = ::WaitForSingleObject(mutex, ending ? static_cast<DWORD>(kEndWait.count()) : 0);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED ? InstanceClaim::Won : InstanceClaim::Lost;
}

} // namespace

InstanceClaim ClaimInstance(const std::string& name)
{
    if (const auto known = claims().find(name); known != claims().end())
        return known->second;
    // The handle stays open until the process ends, and the mutex with it.
    const std::string object = "Local\\" + InstanceObjectName(name);
    const HANDLE mutex = ::CreateMutexA(nullptr, TRUE, object.c_str());
    const DWORD error = ::GetLastError();
    InstanceClaim claim = InstanceClaim::Won;
    if (!mutex)
        claim = error == ERROR_ACCESS_DENIED ? InstanceClaim::Lost : InstanceClaim::Unavailable;
    else if (error == ERROR_ALREADY_EXISTS)
        claim = waitForEndingHolder(mutex, name);
    if (mutex && claim == InstanceClaim::Lost)
        ::CloseHandle(mutex);
    claims().emplace(name, claim);
    return claim;
}

// The event stays until the process ends.
void AnnounceEnd(const std::string& name)
{
    const auto known = claims().find(name);
    if (known != claims().end() && known->second == InstanceClaim::Won)
        ::CreateEventA(nullptr, TRUE, TRUE, endingName(name).c_str());
}

} // namespace platform
