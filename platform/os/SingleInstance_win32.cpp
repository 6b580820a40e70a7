#include "SingleInstance.h"

#include <map>

#include <windows.h>

namespace platform {

InstanceClaim ClaimInstance(const std::string& name)
{
    static std::map<std::string, InstanceClaim> claims;
    if (const auto known = claims.find(name); known != claims.end())
        return known->second;
    // The handle stays open until the process ends, and the mutex with it.
    const std::string object = "Local\\" + InstanceObjectName(name);
    const HANDLE mutex = ::CreateMutexA(nullptr, FALSE, object.c_str());
    const DWORD error = ::GetLastError();
    InstanceClaim claim = InstanceClaim::Won;
    if (!mutex)
        claim = error == ERROR_ACCESS_DENIED ? InstanceClaim::Lost : InstanceClaim::Unavailable;
    else if (error == ERROR_ALREADY_EXISTS)
        claim = InstanceClaim::Lost;
    if (mutex && claim == InstanceClaim::Lost)
        ::CloseHandle(mutex);
    claims.emplace(name, claim);
    return claim;
}

} // namespace platform
