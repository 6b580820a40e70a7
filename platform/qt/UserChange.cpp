#include "UserChange.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

// A single-line field takes a pasted text only up to its first line break.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const auto end = input.cbegin() + pos;
        const auto found = std::find_if(input.cbegin(), end, [](QChar c) { return c == u'\r' || c == u'\n'; });
        if (found != end) {
            const auto lineBreak = found - input.cbegin();
            input.remove(lineBreak, pos - lineBreak);
            pos = static_cast<int>(lineBreak);
        }
        return Acceptable;
    }
};

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

} // namespace

UserChange::UserChange(QComboBox* comboBox)
    : QObject(comboBox)
{
    QLineEdit* edit = comboBox->lineEdit();
    edit->setValidator(new SingleLineValidator(edit));
    // Leaving the field would otherwise replace the text with an item that
    // matches it in another letter case.
    disconnect(edit, &QLineEdit::editingFinished, comboBox, nullptr);
    connect(edit, &QLineEdit::textEdited, this, &UserChange::editPending);
    connect(comboBox, &QComboBox::activated, this, [this] {
        flush();
        emit changed();
    });
    comboBox->installEventFilter(this);
    edit->installEventFilter(this);
}

// Completion runs after textEdited, inside the same key event; the change is
// reported once that event is done: queued, or at the next input, whichever
// comes first.
void UserChange::editPending()
{
    flush();
    m_pending = true;
    QMetaObject::invokeMethod(this, &UserChange::flush, Qt::QueuedConnection);
}

void UserChange::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    emit changed();
}

bool UserChange::eventFilter(QObject* watched, QEvent* event)
{
    if (isInputEvent(event->type()))
        flush();
    return QObject::eventFilter(watched, event);
}
