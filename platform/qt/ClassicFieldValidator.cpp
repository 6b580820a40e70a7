#include "ClassicFieldValidator.h"

#include <algorithm>

#include "QtText.h"

namespace {

// What came in ends at the caret; a line break in it ends it there.
void cutAtLineBreak(QString& input, int& pos)
{
    const auto end = input.cbegin() + pos;
    const auto found = std::find_if(input.cbegin(), end, [](QChar c) { return c == u'\r' || c == u'\n'; });
    if (found == end)
        return;
    const auto lineBreak = static_cast<int>(found - input.cbegin());
    input.remove(lineBreak, pos - lineBreak);
    pos = lineBreak;
}

// The text as its bytes read back, the caret after the same characters.
void keepCodePage932(QString& input, int& pos)
{
    const QString before = ToQString(ToCp932(input.left(pos)));
    const QString kept = before + ToQString(ToCp932(input.mid(pos)));
    if (kept == input)
        return;
    input = kept;
    pos = static_cast<int>(before.size());
}

} // namespace

QValidator::State ClassicFieldValidator::validate(QString& input, int& pos) const
{
    cutAtLineBreak(input, pos);
    keepCodePage932(input, pos);
    return Acceptable;
}
