#include "ClassicRadioGroup.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>

#include "AccessLetters.h"

ClassicRadioGroup::ClassicRadioGroup(QWidget* parent)
    : QGroupBox(parent)
{
}

void ClassicRadioGroup::setColumns(int columns)
{
    m_columns = std::max(columns, 1);
    arrange();
}

QList<QRadioButton*> ClassicRadioGroup::items() const
{
    return findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// The items are made after the group; they are taken in before the group
// is first shown, or first set.
void ClassicRadioGroup::takeInItems()
{
    for (QRadioButton* button : items()) {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::toggled, this, &ClassicRadioGroup::updateTabStop, Qt::UniqueConnection);
    }
    updateTabStop();
}

int ClassicRadioGroup::itemIndex() const
{
    const QList<QRadioButton*> buttons = items();
    const auto checked = std::find_if(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); });
    return checked == buttons.end() ? -1 : static_cast<int>(checked - buttons.begin());
}

void ClassicRadioGroup::setItemIndex(int index)
{
    takeInItems();
    const QList<QRadioButton*> buttons = items();
    if (buttons.isEmpty())
        return;
    if (index >= 0) {
        buttons[std::min(index, static_cast<int>(buttons.size()) - 1)]->setChecked(true);
        return;
    }
    // Exclusive buttons refuse to be all unchecked; let go of that while unchecking.
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    updateTabStop();
}

// Only the checked item is reached by Tab; the others take the focus when clicked.
void ClassicRadioGroup::updateTabStop()
{
    const QList<QRadioButton*> buttons = items();
    const int stop = std::max(itemIndex(), 0);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Columns of equal width from 8 pixels in; the rows share the height below
// the caption's line evenly, any pixel left over split above and below.
void ClassicRadioGroup::arrange()
{
    const QList<QRadioButton*> buttons = items();
    if (buttons.isEmpty())
        return;
    const int count = static_cast<int>(buttons.size());
    const int perColumn = (count + m_columns - 1) / m_columns;
    // The font's designed character height, as the classic control measures it.
    const int textHeight = font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
    const int columnWidth = (width() - 10) / m_columns;
    const int rowsHeight = height() - textHeight - 5;
    const int rowHeight = rowsHeight / perColumn;
    const int top = textHeight + 1 + (rowsHeight % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        buttons[i]->setGeometry(
            8 + (i / perColumn) * columnWidth, top + (i % perColumn) * rowHeight, columnWidth, rowHeight);
}

void ClassicRadioGroup::step(QRadioButton* from, int by)
{
    const QList<QRadioButton*> buttons = items();
    const int count = static_cast<int>(buttons.size());
    QRadioButton* next = buttons[(static_cast<int>(buttons.indexOf(from)) + by + count) % count];
    next->setChecked(true);
    next->setFocus(Qt::OtherFocusReason);
}

bool ClassicRadioGroup::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        takeInItems();
        arrange();
        break;
    case QEvent::Resize:
    case QEvent::FontChange:
        arrange();
        break;
    default:
        break;
    }
    return QGroupBox::event(event);
}

bool ClassicRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step(static_cast<QRadioButton*>(watched), -1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step(static_cast<QRadioButton*>(watched), 1);
        return true;
    default:
        return AnswerAccessLetter(static_cast<QWidget*>(watched), *key) || QGroupBox::eventFilter(watched, event);
    }
}
