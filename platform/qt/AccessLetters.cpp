/*
 * Turns a plain letter or digit into the matching Alt sequence and looks for a caption in the
 * control's window with that mnemonic. Buttons are tried before tabs, and the first match ends the
 * search.
 */
#include "AccessLetters.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTabBar>

namespace {

// The key sequence that Alt with the typed character makes, or none.
QKeySequence accessKeyOf(const QKeyEvent& event)
{
    // Shift is let through, so a capital letter works too.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isLetterOrNumber())
        return {};
    // Upper case because Qt's letter keys are: "a" gives Alt+A, equal to the mnemonic of "&Apply".
    return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(text[0].toUpper().unicode())));
}

bool pressButton(QWidget* window, const QKeySequence& key)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Clicked at once, as the kit's buttons answer Alt with their key.
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == key) {
            button->click();
            return true;
        }
    }
    return false;
}

bool showTab(QWidget* window, const QKeySequence& key)
{
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i) && tabs->isTabVisible(i) && QKeySequence::mnemonic(tabs->tabText(i)) == key) {
                tabs->setCurrentIndex(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool AnswerAccessLetter(QWidget* control, const QKeyEvent& event)
{
    const QKeySequence key = accessKeyOf(event);
    // A caption without a mnemonic also yields an empty sequence, so an empty key would match it.
    if (key.isEmpty())
        return false;
    QWidget* window = control->window();
    return pressButton(window, key) || showTab(window, key);
}
