#include "ExchangeFile.h"

#include <new>

#include "LineFile.h"
#include "MyFunc.h"

namespace {

// Blanks and control characters at both ends; Shift-JIS bytes are all above them.
std::string trimControls(const std::string& line)
{
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && isControl(line[begin]))
        ++begin;
    while (end > begin && isControl(line[end - 1]))
        --end;
    return line.substr(begin, end - begin);
}

bool readValues(LineReader& reader, ExchangeValues& values)
{
    std::string line;
    if (!reader.readLine(line))
        return false;
    if (trimControls(line) != kExchangeHeader)
        return true;
    std::string basePoint;
    if (!reader.readLine(values.OffsetText) || !reader.readLine(basePoint))
        return false;
    values.BasePoint = StrToIntZero(basePoint);
    return reader.readLine(values.SizeText) && reader.readLine(values.DivisionText)
        && reader.readLine(values.ChamferText);
}

} // namespace

ExchangeValues ReadExchangeValues(const std::string& path)
{
    if (!FileExists(path))
        return {};
    ExchangeValues values;
    bool ok = false;
    try {
        LineReader reader;
        ok = reader.open(path) && readValues(reader, values);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (ok)
        return values;
    DeleteFileIfExists(path);
    return {};
}

bool WriteExchangeValues(const std::string& path, const ExchangeValues& values)
{
    try {
        const std::string basePoint = std::to_string(values.BasePoint);
        std::string text;
        text.reserve(kExchangeHeader.size() + values.OffsetText.size() + basePoint.size() + values.SizeText.size()
            + values.DivisionText.size() + values.ChamferText.size() + 12);
        for (const std::string* line : { &kExchangeHeader, &values.OffsetText, &basePoint, &values.SizeText,
                 &values.DivisionText, &values.ChamferText })
            AppendLine(text, *line);
        if (ReplaceFileText(path, text, Durability::Cached, InPlaceFailure::Emptied))
            return true;
    } catch (const std::bad_alloc&) {
        // A failed write, like any other.
    }
    // The drawing command must not take values the palette no longer holds.
    DeleteFileIfExists(path);
    return false;
}
