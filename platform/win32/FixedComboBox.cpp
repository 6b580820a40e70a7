/*
 * Leaves the selection to the combo box and passes the user's picks on as an index. CBN_SELCHANGE
 * goes to m_changes, whose callback reads the index when it runs, not when the notification came.
 * Both setters hold a ProgramChange while they alter the control.
 */
#include "FixedComboBox.h"

#include <utility>

#include "AltArrows.h"

namespace winui {

FixedComboBox::FixedComboBox(HWND combo)
    : m_combo(combo)
    , m_changes(combo,
          [this] {
              if (m_userSelected)
                  m_userSelected(itemIndex());
          })
    , m_rows(combo, ListOfComboBox(combo))
    , m_keys(combo,
          [this](UINT message, WPARAM wParam, LPARAM lParam) {
              // The control handles the key first, so what follows sees its outcome.
              const LRESULT result = m_keys.next(message, wParam, lParam);
              ShowAltArrowToSystem(m_combo, message, wParam, lParam);
              return result;
          })
    , m_notifications(combo, [this](UINT code, LPARAM) {
        if (code == CBN_SELCHANGE)
            m_changes.notified();
    })
{
}

void FixedComboBox::onUserSelected(std::function<void(int index)> handler)
{
    m_userSelected = std::move(handler);
}

void FixedComboBox::setItems(std::span<const std::string> items)
{
    const UserChanges::ProgramChange change(m_changes);
    FillComboItems(m_combo, items);
}

int FixedComboBox::itemIndex() const
{
    // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
    return static_cast<int>(SendMessageW(m_combo, CB_GETCURSEL, 0, 0));
}

void FixedComboBox::setItemIndex(int index)
{
    const UserChanges::ProgramChange change(m_changes);
    SendMessageW(m_combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

} // namespace winui
