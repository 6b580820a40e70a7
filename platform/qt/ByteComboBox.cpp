#include "ByteComboBox.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QAbstractProxyModel>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "ByteRowModel.h"
#include "ClassicFieldValidator.h"
#include "FixedRowDelegate.h"
#include "QtText.h"

namespace {

// The open list: each item that a key moves to is picked at once, as in
// the classic control; the mouse only points until it clicks.
class PickListView final : public QListView {
public:
    PickListView(const QFont& font, std::function<void(int)> picked)
        : m_picked(std::move(picked))
    {
        setFont(font);
        setUniformItemSizes(true);
        setItemDelegate(new FixedRowDelegate(kItemRowHeight, this));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QModelIndex before = currentIndex();
        QListView::keyPressEvent(event);
        const QModelIndex after = currentIndex();
        if (after.isValid() && after != before)
            m_picked(after.row());
    }

private:
    std::function<void(int)> m_picked;
};

// Events by which the user may change the field; a change still pending
// from the one before is reported first.
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

// Qt opens a fixed list on Space; the classic one takes Space as a letter
// to find an item by, and none of its items begins with one.
bool opensFixedList(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier;
}

// The change of a key, reported once the key's event is done.
const auto kFlush = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

ByteComboBox::ByteComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] {
        m_pending = true;
        flush();
    });
}

void ByteComboBox::setEditable(bool editable)
{
    if (editable == isEditable())
        return;
    if (editable) {
        makeField();
        return;
    }
    QComboBox::setEditable(false);
    m_field = nullptr;
}

// Given to a box that is not editable yet, so that Qt builds no popup for
// it. Qt gives a field that has no completer one of its own at once, with
// the items; this one holds a shared stand-in meanwhile and gets its own at
// its first use (useField).
void ByteComboBox::makeField()
{
    static QCompleter* const standIn = new QCompleter(QCoreApplication::instance());
    auto* field = new QLineEdit(this);
    field->setCompleter(standIn);
    setLineEdit(field);
    field->setCompleter(nullptr);
    m_field = field;
    // Leaving the field would otherwise replace the text with an item that
    // matches it in another letter case.
    disconnect(m_field, &QLineEdit::editingFinished, this, nullptr);
    // An edit that leaves the text as it was is a change too.
    connect(m_field, &QLineEdit::textEdited, this, &ByteComboBox::markChanged);
    connect(m_field, &QLineEdit::textChanged, this, &ByteComboBox::markChanged);
    m_field->installEventFilter(this);
}

// What only the user's input needs, given at the field's first focus or
// input: the completer that Qt gives an editable box, and the validator
// (the program's texts are code page 932 already, and one line each).
void ByteComboBox::useField()
{
    if (!m_field || m_field->completer())
        return;
    m_field->setValidator(new ClassicFieldValidator(m_field));
    auto* completer = new QCompleter(model(), m_field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(modelColumn());
    setCompleter(completer);
}

// While the program changes the items or the text, nothing is the user's;
// a change of the user's still pending is reported before.
ProgramChange ByteComboBox::programChange()
{
    flush();
    return ProgramChange(m_programChanges);
}

ByteRowModel* ByteComboBox::byteModel() const
{
    return qobject_cast<ByteRowModel*>(model());
}

void ByteComboBox::setItemModel(ByteRowModel* model)
{
    const ProgramChange change = programChange();
    setModel(model);
}

void ByteComboBox::changeItems(const std::function<void()>& change)
{
    const ProgramChange program = programChange();
    if (!m_field) {
        change();
        return;
    }
    const QString shown = m_field->text();
    const int cursor = m_field->cursorPosition();
    const int start = m_field->selectionStart();
    const int length = m_field->selectionLength();
    change();
    if (currentIndex() != -1)
        setCurrentIndex(-1);
    // A model that keeps its rows rather than resetting them leaves the
    // field as it was; Qt empties it at a reset.
    if (m_field->text() == shown)
        return;
    m_field->setText(shown);
    // The caret stays at the end of the selection where it was.
    if (length > 0 && cursor == start)
        m_field->setSelection(start + length, -length);
    else if (length > 0)
        m_field->setSelection(start, length);
    else
        m_field->setCursorPosition(cursor);
}

void ByteComboBox::setBytes(const std::string& bytes)
{
    const ProgramChange change = programChange();
    // The field holds at most maxLength characters, of one or two bytes each:
    // what lies beyond is never shown, and is not held again.
    m_knownBytes = m_field ? bytes.substr(0, 2 * static_cast<std::size_t>(m_field->maxLength())) : bytes;
    setEditText(ToQString(m_knownBytes));
    if (m_field)
        m_field->home(false);
}

// The item that was put in the field, picked from the list or completed,
// is found by its row: a key costs the same whatever the number of items.
std::string ByteComboBox::bytes() const
{
    const QString shown = currentText();
    if (const ByteRowModel* entries = byteModel()) {
        for (const int row : { currentIndex(), completedRow() }) {
            if (row >= 0 && itemText(row) == shown)
                return entries->entry(row);
        }
    }
    return BytesOf(shown, m_knownBytes);
}

// The item that the completer last completed the field to, or -1.
int ByteComboBox::completedRow() const
{
    const QCompleter* completer = m_field ? m_field->completer() : nullptr;
    const auto* completions
        = completer ? qobject_cast<const QAbstractProxyModel*>(completer->completionModel()) : nullptr;
    if (!completions)
        return -1;
    const QModelIndex completed = completions->mapToSource(completer->currentIndex());
    return completed.isValid() ? completed.row() : -1;
}

void ByteComboBox::showPopup()
{
    if (!m_ownView) {
        m_ownView = true;
        setView(new PickListView(font(), [this](int row) { pickFromList(row); }));
    }
    QComboBox::showPopup();
}

void ByteComboBox::pickFromList(int row)
{
    setCurrentIndex(row);
    m_pending = true;
    flush();
}

// Completion runs after the edit, inside the same key event; the change is
// reported once that event is done: queued, or at the next input, whichever
// comes first.
// Posted above the repaint that the edit asks for, so that the file is
// written before the field is painted again.
void ByteComboBox::markChanged()
{
    if (m_programChanges.underWay() || m_pending)
        return;
    m_pending = true;
    if (!m_composing)
        QCoreApplication::postEvent(this, new QEvent(kFlush), Qt::HighEventPriority);
}

// What an input method composes is not the text yet: a change made while
// it composes (the selection it replaces) is reported once the composition
// is committed or cancelled.
void ByteComboBox::flush()
{
    if (!m_pending || m_composing)
        return;
    m_pending = false;
    emit userChanged();
}

void ByteComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    m_composing = !event->preeditString().isEmpty();
    QComboBox::inputMethodEvent(event);
    if (!m_composing && m_pending)
        QCoreApplication::postEvent(this, new QEvent(kFlush), Qt::HighEventPriority);
}

bool ByteComboBox::event(QEvent* event)
{
    if (event->type() == kFlush) {
        flush();
        return true;
    }
    if (event->type() == QEvent::FocusIn || isInputEvent(event->type())) {
        useField();
        flush();
    }
    if (!isEditable() && opensFixedList(event)) {
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

bool ByteComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && isInputEvent(event->type())) {
        useField();
        flush();
    }
    return QComboBox::eventFilter(watched, event);
}
