#include "ClassicPushButton.h"

#include <QKeyEvent>
#include <QShortcutEvent>

#include "AccessLetters.h"

// Qt makes the focused button the default one only in a dialog, and only
// there does Enter press it; the classic control does so in every window.
ClassicPushButton::ClassicPushButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(true);
}

// A key that several controls share still only moves the focus among them,
// as Qt's button does.
bool ClassicPushButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous() && isEnabled()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

void ClassicPushButton::keyPressEvent(QKeyEvent* event)
{
    if (!AnswerAccessLetter(this, *event))
        QPushButton::keyPressEvent(event);
}
