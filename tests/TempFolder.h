#pragma once

// A fresh folder for one test, removed with everything in it afterwards, and
// the few file helpers the tests share.

#include <chrono>
#include <functional>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending with the separator, and a path inside it.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The names of the entries of a folder, sorted.
std::string ListFolder(const std::string& path);

#ifndef _WIN32
// Runs the action in a child process whose files may not grow past maxBytes
// (SIGXFSZ ignored, so a write past it fails); returns what the action returned.
bool WithFileSizeLimit(long maxBytes, const std::function<bool()>& action);

// A user without any rights of its own, for permissions that bind (root
// passes them all): its id, and the action run in a child process as that
// user (as this one, when this one is not root).
constexpr unsigned kOtherUser = 47310;
bool AsOtherUser(const std::function<bool()>& action);

// Runs the action in a child process; false if it returned false or did not
// end within the limit (it is then killed), so that a hang fails the test.
bool FinishesWithin(std::chrono::milliseconds limit, const std::function<bool()>& action);
#endif
