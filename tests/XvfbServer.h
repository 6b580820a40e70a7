#pragma once

// The display numbers of the tests' X servers. K731_TEST_DISPLAYS=FIRST-LAST
// (say 200-299) keeps every server a test starts within that range, on the
// first number free there; unset, each server picks any free number itself.

#include <string>
#include <vector>

class Process;

// Starts Xvfb with these options into the server given; the name of its
// display (":N"), or empty when no server could be started.
std::string StartXvfb(const std::vector<std::string>& options, Process& server);

// A display within that range (from :900 up without one) that no server
// holds, for a test of a display that does not answer.
std::string UnusedDisplay();
