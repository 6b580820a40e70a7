#include "ByteLineEdit.h"

#include "QtText.h"

std::string ByteLineEdit::bytes() const
{
    return BytesOf(text(), m_knownBytes);
}

void ByteLineEdit::setBytes(const std::string& bytes)
{
    m_knownBytes = bytes;
    setText(ToQString(bytes));
}
