#pragma once

// A push button that answers its access key (Alt with the underlined
// letter) as the classic control does: it is clicked at once. Qt's button
// first shows itself pressed for a tenth of a second, which a user feels as
// a delay before the dialog opens or the palette closes.

#include <QPushButton>

class ClassicPushButton final : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
};
