#include "ByteComboBox.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QValidator>

#include "ByteRowModel.h"
#include "FixedRowDelegate.h"
#include "QtText.h"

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

} // namespace

// While the program changes the items or the text, nothing is the user's;
// a change of the user's still pending is reported before.
class ByteComboBox::ProgramChange {
public:
    explicit ProgramChange(ByteComboBox& box)
        : m_box(box)
    {
        m_box.flush();
        ++m_box.m_programChanges;
    }
    ~ProgramChange() { --m_box.m_programChanges; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    ByteComboBox& m_box;
};

ByteComboBox::ByteComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this] {
        m_pending = true;
        flush();
    });
}

// The field comes with setEditable, after construction; it is taken in
// before the first event that could reach it.
void ByteComboBox::setUpField()
{
    m_field = lineEdit();
    if (!m_field)
        return;
    m_field->setValidator(new SingleLineValidator(m_field));
    // Leaving the field would otherwise replace the text with an item that
    // matches it in another letter case.
    disconnect(m_field, &QLineEdit::editingFinished, this, nullptr);
    // An edit that leaves the text as it was is a change too.
    connect(m_field, &QLineEdit::textEdited, this, &ByteComboBox::markChanged);
    connect(m_field, &QLineEdit::textChanged, this, &ByteComboBox::markChanged);
    m_field->installEventFilter(this);
}

ByteRowModel* ByteComboBox::byteModel() const
{
    return qobject_cast<ByteRowModel*>(model());
}

void ByteComboBox::setItemModel(ByteRowModel* model)
{
    const ProgramChange change(*this);
    setModel(model);
}

void ByteComboBox::changeItems(const std::function<void()>& change)
{
    if (lineEdit() != m_field)
        setUpField();
    const ProgramChange program(*this);
    if (!m_field) {
        change();
        return;
    }
    const QString shown = m_field->text();
    const int cursor = m_field->cursorPosition();
    const int start = m_field->selectionStart();
    const int length = m_field->selectionLength();
    change();
    setCurrentIndex(-1);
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
    if (lineEdit() != m_field)
        setUpField();
    const ProgramChange change(*this);
    // The field holds at most maxLength characters, of one or two bytes each:
    // what lies beyond is never shown, and is not held again.
    m_knownBytes = m_field ? bytes.substr(0, 2 * static_cast<std::size_t>(m_field->maxLength())) : bytes;
    setEditText(ToQString(m_knownBytes));
    if (m_field)
        m_field->home(false);
}

std::string ByteComboBox::bytes() const
{
    const QString shown = currentText();
    if (const ByteRowModel* entries = byteModel()) {
        const int index = currentIndex();
        if (index >= 0 && itemText(index) == shown)
            return entries->entry(index);
        if (const int found = entries->find(shown); found >= 0)
            return entries->entry(found);
    }
    return BytesOf(shown, m_knownBytes);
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
void ByteComboBox::markChanged()
{
    if (m_programChanges > 0 || m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &ByteComboBox::flush, Qt::QueuedConnection);
}

void ByteComboBox::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    emit userChanged();
}

bool ByteComboBox::event(QEvent* event)
{
    if (lineEdit() != m_field)
        setUpField();
    if (isInputEvent(event->type()))
        flush();
    return QComboBox::event(event);
}

bool ByteComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && isInputEvent(event->type()))
        flush();
    return QComboBox::eventFilter(watched, event);
}
