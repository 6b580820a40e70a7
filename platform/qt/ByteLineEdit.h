#pragma once

// A single-line edit field of code page 932 text that keeps the exact bytes
// the program gave it until the user edits it.

#include <string>

#include <QLineEdit>

class ByteLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    std::string bytes() const;
    void setBytes(const std::string& bytes);

private:
    std::string m_knownBytes;
};
