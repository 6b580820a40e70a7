#include "ByteEdit.h"

#include "WideText.h"

namespace winui {

std::string ByteEdit::bytes() const
{
    return BytesOf(WindowTextOf(m_edit), m_knownBytes);
}

void ByteEdit::setBytes(const std::string& bytes)
{
    m_knownBytes = bytes;
    SetWindowBytes(m_edit, bytes);
}

} // namespace winui
