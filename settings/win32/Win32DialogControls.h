#pragma once

// The dialog's native controls as the dialog's rules see them.

#include <memory>

#include "DialogControls.h"

namespace winui {
class ByteListBox;
class Controls;
} // namespace winui

// Made once the dialog's controls are; they live as long as the dialog.
class Win32DialogControls final {
public:
    explicit Win32DialogControls(const winui::Controls& form);
    ~Win32DialogControls();
    Win32DialogControls(const Win32DialogControls&) = delete;
    Win32DialogControls& operator=(const Win32DialogControls&) = delete;

    const DialogControls& controls() const { return *m_controls; }
    // ListBox1 to ListBox4, by their number.
    winui::ByteListBox& listBox(int number) const;

private:
    struct Adapters;
    std::unique_ptr<Adapters> m_adapters;
    std::unique_ptr<DialogControls> m_controls;
};
