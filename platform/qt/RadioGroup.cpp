#include "RadioGroup.h"

#include <algorithm>

#include <QGroupBox>
#include <QRadioButton>

namespace {

QList<QRadioButton*> items(const QGroupBox* group)
{
    QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(),
        [](const QRadioButton* a, const QRadioButton* b) { return a->objectName() < b->objectName(); });
    return buttons;
}

} // namespace

int ItemIndex(const QGroupBox* group)
{
    const QList<QRadioButton*> buttons = items(group);
    const auto checked = std::find_if(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); });
    return checked == buttons.end() ? -1 : static_cast<int>(checked - buttons.begin());
}

void SetItemIndex(QGroupBox* group, int index)
{
    const QList<QRadioButton*> buttons = items(group);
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
}
