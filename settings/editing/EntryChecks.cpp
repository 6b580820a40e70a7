#include "EntryChecks.h"

#include "MyFunc.h"

PairFault PairItem(
    const std::string& x, std::int32_t xUnit, const std::string& y, std::int32_t yUnit, std::string& item)
{
    std::string xHalf;
    std::string yHalf;
    if (!JoinValueUnit(x, xUnit, xHalf))
        return PairFault::X;
    if (!JoinValueUnit(y, yUnit, yHalf))
        return PairFault::Y;
    item = xHalf + "," + yHalf;
    return PairFault::None;
}

bool DivisionItem(const std::string& typed, std::string& item)
{
    const std::string bare = RemoveBlanks(typed);
    const std::int32_t n = StrToIntZero(bare);
    if (ExtractDigits(typed).empty() || bare.empty() || std::to_string(n) != bare || n < 2 || n > 10000)
        return false;
    item = bare;
    return true;
}
