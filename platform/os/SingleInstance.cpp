#include "SingleInstance.h"

namespace platform {

std::string InstanceObjectName(const std::string& name)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string object = "K731Z_INSTANCE_";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        object += kDigits[byte >> 4];
        object += kDigits[byte & 0x0F];
    }
    return object;
}

} // namespace platform
