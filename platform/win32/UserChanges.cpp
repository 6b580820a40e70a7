/*
 * Gathers changes into one pending flag and one posted message, whose arrival at the control's
 * hook runs the report. While a ProgramChange or Silence lives, notified() ignores changes; made()
 * still counts them.
 */
#include "UserChanges.h"

#include <utility>

namespace winui {

UserChanges::UserChanges(HWND control, std::function<void()> report)
    : m_control(control)
    , m_report(std::move(report))
    , m_hook(control, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != flushMessage())
            return m_hook.next(message, wParam, lParam);
        flush();
        return LRESULT { 0 };
    })
{
}

UINT UserChanges::flushMessage()
{
    static const UINT message = RegisterWindowMessageW(L"K731UserChange");
    return message;
}

void UserChanges::notified()
{
    if (m_programChanges == 0)
        made();
}

void UserChanges::made()
{
    if (m_pending)
        return;
    m_pending = true;
    PostMessageW(m_control, flushMessage(), 0, 0);
}

void UserChanges::flush()
{
    // After an early flush the posted message still arrives, and finds nothing pending.
    if (!m_pending)
        return;
    // Cleared before the report, so that a change made during it is posted anew.
    m_pending = false;
    m_report();
}

UserChanges::ProgramChange::ProgramChange(UserChanges& changes)
    : m_changes(changes)
{
    m_changes.flush();
    // A count and not a flag, so that these scopes can nest.
    ++m_changes.m_programChanges;
}

UserChanges::ProgramChange::~ProgramChange()
{
    --m_changes.m_programChanges;
}

UserChanges::Silence::Silence(UserChanges& changes)
    : m_changes(changes)
{
    ++m_changes.m_programChanges;
}

UserChanges::Silence::~Silence()
{
    --m_changes.m_programChanges;
}

} // namespace winui
