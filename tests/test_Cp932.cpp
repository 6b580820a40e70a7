// The code page 932 boundary between byte strings and widget texts.

#include <gtest/gtest.h>

#include "Cp932.h"
#include "QtText.h"
#include "TestTexts.h"

namespace {

TEST(Cp932, CaptionAndUnitsRoundTrip)
{
    const QString caption = QStringLiteral("[Tovel] k731：四角の作図");
    const std::string& bytes = texts::kTitleCp932;
    EXPECT_EQ(ToCp932(caption), bytes);
    EXPECT_EQ(ToQString(bytes), caption);
    EXPECT_EQ(ToCp932(QStringLiteral("図寸ｍ　ｱ")), "\x90\x7D\x90\xA1\x82\x8D\x81\x40\xB1");
}

TEST(Cp932, ACharacterItCannotHoldBecomesAQuestionMark)
{
    EXPECT_EQ(ToCp932(QStringLiteral("a\u00E9b")), "a?b");
    EXPECT_EQ(ToCp932(QStringLiteral("x\U0001F600y")), "x?y");
    EXPECT_EQ(ToCp932(QStringLiteral("\u4E02")), "?");
}

TEST(Cp932, UnicodeFromUtf8)
{
    EXPECT_EQ(Utf8ToCp932("\xE5\x9B\xB3"), "\x90\x7D");
    EXPECT_EQ(Utf8ToCp932(""), "");
}

TEST(Cp932, BytesShownUneditedKeepTheirExactValue)
{
    const std::string invalid = "\x81\xFF\x80";
    EXPECT_EQ(BytesOf(ToQString(invalid), invalid), invalid);
    EXPECT_EQ(BytesOf(QStringLiteral("12"), invalid), "12");
    EXPECT_EQ(BytesOf(QString(), ""), "");
}

} // namespace
