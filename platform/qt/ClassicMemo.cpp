#include "ClassicMemo.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace {

bool isReturn(const QKeyEvent& event)
{
    const bool returnKey = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return returnKey && !(event.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

void ClassicMemo::keyPressEvent(QKeyEvent* event)
{
    if (!isReturn(*event)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Lines are blocks: the memo does not wrap.
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::NextBlock);
    setTextCursor(cursor);
    ensureCursorVisible();
}
