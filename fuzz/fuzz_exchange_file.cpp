// Arbitrary bytes as the exchange file: reading never fails loudly, and what
// was read, written back and read again is the same.

#include <cstdlib>

#include "ExchangeFile.h"
#include "FuzzFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteWithoutFsync();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ExchangeValues read = ReadExchangeValues(FuzzInputFile(data, size));
    if (!WriteExchangeValues(FuzzOutputFile(), read))
        std::abort();
    if (!(ReadExchangeValues(FuzzOutputFile()) == read))
        std::abort();
    return 0;
}
