#pragma once

// When the session or the system asks the program to end, it closes its
// main window the ordinary way, so that what a normal close saves is saved:
// on the session manager's end-of-session request, and on Linux on SIGTERM,
// SIGHUP and SIGINT.

#include <functional>

class QObject;

// Calls close, in the event loop, for each such request while context lives.
void CloseOnEndRequest(QObject* context, const std::function<void()>& close);
