#include "ByteLineEdit.h"

#include <QInputMethodEvent>

#include "ClassicFieldValidator.h"
#include "QtText.h"

ByteLineEdit::ByteLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setValidator(new ClassicFieldValidator(this));
}

std::string ByteLineEdit::bytes() const
{
    return BytesOf(text(), m_knownBytes);
}

void ByteLineEdit::setBytes(const std::string& bytes)
{
    m_knownBytes = bytes;
    setText(ToQString(bytes));
}

void ByteLineEdit::setInputMethodOff(bool off)
{
    m_inputMethodOff = off;
    setAttribute(Qt::WA_InputMethodEnabled, !off);
}

// The line edit tells input methods it takes them whatever its attribute
// says; an input method asks this before it sends the field any key.
QVariant ByteLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && m_inputMethodOff)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

// Whatever an input method sends all the same is dropped.
void ByteLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_inputMethodOff)
        event->accept();
    else
        QLineEdit::inputMethodEvent(event);
}
