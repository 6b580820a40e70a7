#pragma once

// What a single-line field of code page 932 text takes, as the classic
// field takes it: a pasted or dropped text up to its first line break, and
// each character that the code page cannot hold as the one "?" that the
// field's bytes then hold, so that the field shows what the files will
// hold. For the dialog's edit fields (ByteLineEdit) and for the editable
// drop-down lists' fields alike.

#include <QValidator>

class ClassicFieldValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
