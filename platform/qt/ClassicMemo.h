#pragma once

// A read-only memo as the classic multi-line control is one: it wants
// returns, so Enter (with Ctrl or Shift too) is its own and not the dialog's
// default button: it moves the caret to the start of the next line, or of
// the last line from there. Other keys are the plain text view's.

#include <QPlainTextEdit>

class ClassicMemo final : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
