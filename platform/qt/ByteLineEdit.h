#pragma once

// A single-line edit field of code page 932 text that keeps the exact bytes
// the program gave it until the user edits it. What the user types or
// pastes is taken as ClassicFieldValidator says. A field with its input
// method off, as the classic control's disabled input method editor, takes
// neither a composition nor a committed text from an input method, however
// it was switched on.

#include <string>

#include <QLineEdit>

class ByteLineEdit final : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool inputMethodOff READ inputMethodOff WRITE setInputMethodOff)
public:
    explicit ByteLineEdit(QWidget* parent = nullptr);

    std::string bytes() const;
    void setBytes(const std::string& bytes);

    bool inputMethodOff() const { return m_inputMethodOff; }
    void setInputMethodOff(bool off);

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    std::string m_knownBytes;
    bool m_inputMethodOff = false;
};
