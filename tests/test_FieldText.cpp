// What an edit field of the kit takes, as the user types, pastes or an
// input method commits: its first line, with each character that code page
// 932 cannot hold as the one "?" that the field's bytes then hold, and the
// caret after what came in. A field with its input method off takes nothing
// from one, whatever the input method sends.

#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "ByteLineEdit.h"
#include "QtText.h"
#include "RowName.h"

namespace {

using rows::PrintTo;

struct Insertion {
    const char* name;
    QString before;
    int caret;
    QString inserted;
    QString shown;
    int caretAfter;
};

class FieldText : public testing::TestWithParam<Insertion> { };

TEST_P(FieldText, ShowsWhatItsBytesHold)
{
    const Insertion& row = GetParam();
    ByteLineEdit field;
    field.setText(row.before);
    field.setCursorPosition(row.caret);
    field.insert(row.inserted);
    EXPECT_EQ(field.text(), row.shown);
    EXPECT_EQ(field.cursorPosition(), row.caretAfter);
    EXPECT_EQ(ToQString(field.bytes()), field.text());
}

INSTANTIATE_TEST_SUITE_P(Insertions, FieldText,
    testing::Values(Insertion { "euro_sign", QString(), 0, QStringLiteral("€"), QStringLiteral("?"), 1 },
        // Windows would make a backslash of it by best fit; the file holds "?".
        Insertion { "yen_sign", QStringLiteral("1"), 1, QStringLiteral("\u00A5"), QStringLiteral("1?"), 2 },
        // A character outside the basic plane is one "?", not two.
        Insertion {
            "character_of_two_code_units", QString(), 0, QStringLiteral("\U0001F6005"), QStringLiteral("?5"), 2 },
        Insertion {
            "code_page_932_as_it_is", QString(), 0, QStringLiteral("１二・～ｱ"), QStringLiteral("１二・～ｱ"), 5 },
        Insertion { "paste_in_the_middle_stops_at_its_line_break", QStringLiteral("ab"), 1, QStringLiteral("x€\r\ny"),
            QStringLiteral("ax?b"), 3 },
        Insertion { "line_feed_alone", QString(), 0, QStringLiteral("7\n8"), QStringLiteral("7"), 1 }),
    RowName());

TEST(FieldInputMethod, AFieldWithItsInputMethodOffTakesNothingFromOne)
{
    ByteLineEdit off;
    off.setInputMethodOff(true);
    ByteLineEdit on;
    for (ByteLineEdit* field : { &off, &on }) {
        QInputMethodEvent composing(QStringLiteral("か"), {});
        QCoreApplication::sendEvent(field, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("１"));
        QCoreApplication::sendEvent(field, &committed);
    }
    EXPECT_EQ(off.text(), QString());
    EXPECT_FALSE(off.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(on.text(), QStringLiteral("１"));
    EXPECT_TRUE(on.inputMethodQuery(Qt::ImEnabled).toBool());
}

} // namespace
