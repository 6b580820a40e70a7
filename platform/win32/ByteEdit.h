#pragma once

// A single-line edit of code page 932 text that keeps the exact bytes the
// program gave it until the user edits it.

#include <string>

#include <windows.h>

namespace winui {

class ByteEdit final {
public:
    explicit ByteEdit(HWND edit)
        : m_edit(edit)
    {
    }

    HWND handle() const { return m_edit; }
    std::string bytes() const;
    void setBytes(const std::string& bytes);

private:
    HWND m_edit;
    std::string m_knownBytes;
};

} // namespace winui
