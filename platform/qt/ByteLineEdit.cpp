#include "ByteLineEdit.h"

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
