#pragma once

// A fixture that looks something up and finds nothing fails the test there,
// with the name it looked for, instead of handing a null or an empty id to
// its caller. GoogleTest reports the exception as the test's failure.

#include <stdexcept>
#include <string>

class LookupFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T> T* Require(T* found, const std::string& what)
{
    if (!found)
        throw LookupFailed("not found: " + what);
    return found;
}

inline std::string Require(std::string found, const std::string& what)
{
    if (found.empty())
        throw LookupFailed("not found: " + what);
    return found;
}
