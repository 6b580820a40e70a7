#pragma once

// A single-line edit field of code page 932 text that keeps the exact bytes
// the program gave it until the user edits it. What the user types or
// pastes is taken as ClassicFieldValidator says.

#include <string>

#include <QLineEdit>

class ByteLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit ByteLineEdit(QWidget* parent = nullptr);

    std::string bytes() const;
    void setBytes(const std::string& bytes);

private:
    std::string m_knownBytes;
};
