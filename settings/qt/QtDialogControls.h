#pragma once

// The dialog's Qt controls as the dialog's rules see them.

#include <memory>

#include "DialogControls.h"

namespace Ui {
class TForm2;
}

// Made once the dialog's controls are built; they live as long as the dialog.
class QtDialogControls final {
public:
    explicit QtDialogControls(Ui::TForm2& ui);
    ~QtDialogControls();
    QtDialogControls(const QtDialogControls&) = delete;
    QtDialogControls& operator=(const QtDialogControls&) = delete;

    const DialogControls& controls() const { return *m_controls; }

private:
    struct Adapters;
    std::unique_ptr<Adapters> m_adapters;
    std::unique_ptr<DialogControls> m_controls;
};
