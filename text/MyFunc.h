#pragma once

// Rules for the short value texts that users type and that stand in the
// program's two files. Texts are Shift-JIS (code page 932) bytes; nothing
// here decodes them.

#include <cstdint>
#include <span>
#include <string>

std::int32_t StrToIntZero(const std::string& text);
std::string RemoveBlanks(const std::string& text);
std::string ExtractDigits(const std::string& text);
// Writes the first min(count, items.size()) items; returns count, or -1 when the split fails.
int SplitCommaText(const std::string& text, std::span<std::string> items);
// True and the length text, or false and an empty length text.
bool JoinValueUnit(const std::string& value, std::int32_t unit, std::string& lengthText);
void SplitValueUnit(const std::string& lengthText, std::string& value, std::int32_t& unit);
