#include "ClassicPushButton.h"

#include <QShortcutEvent>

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
