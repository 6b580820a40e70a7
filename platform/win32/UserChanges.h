#pragma once

// The user's changes of one control, each reported once, after the message
// that made it is done: a drop-down list notifies a picked item before its
// field shows it, and a typed character before the completion that follows
// it. The report is posted to the control, so it comes before the next key.
// What the control notifies while the program changes it is not the user's.

#include <functional>

#include <windows.h>

#include "Subclass.h"

namespace winui {

class UserChanges final {
public:
    UserChanges(HWND control, std::function<void()> report);

    // A change that the control notified; none while the program changes it.
    void notified();
    // A change of the user's that the kit made, as a completion applied.
    void made();
    // Reports a change still pending now.
    void flush();

    // While it lives, the program changes the control: a change of the
    // user's still pending is reported first, and nothing after counts.
    class ProgramChange final {
    public:
        explicit ProgramChange(UserChanges& changes);
        ~ProgramChange();
        ProgramChange(const ProgramChange&) = delete;
        ProgramChange& operator=(const ProgramChange&) = delete;

    private:
        UserChanges& m_changes;
    };
    // The same, without reporting first: for what the kit does in the middle
    // of the user's change.
    class Silence final {
    public:
        explicit Silence(UserChanges& changes);
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;

    private:
        UserChanges& m_changes;
    };

private:
    static UINT flushMessage();

    HWND m_control;
    std::function<void()> m_report;
    int m_programChanges = 0;
    bool m_pending = false;
    Subclass m_hook;
};

} // namespace winui
