#pragma once

// A push button that answers the keyboard as the classic control does. Its
// access key (Alt with the underlined letter) clicks it at once: Qt's button
// first shows itself pressed for a tenth of a second, which a user feels as
// a delay before the dialog opens or the palette closes. While it has the
// focus it is the window's default button, framed as one, and Enter presses
// it as Space does, in any window. It takes no typed characters, so a plain
// letter or digit typed on it is the access key of whatever control shows
// that letter.

#include <QPushButton>

class ClassicPushButton final : public QPushButton {
    Q_OBJECT
public:
    explicit ClassicPushButton(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
