// The one running copy on Windows: a named mutex in the session's namespace,
// claimed by real processes. The enum's values are the child's exit codes.

#include <chrono>
#include <string>
#include <thread>

#include <windows.h>
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "SingleInstance.h"

namespace {

using platform::InstanceClaim;

// A name of its own for each test, so that the claims this process holds
// until it ends meet no other test's; code page 932 bytes, as the title is.
std::string uniqueName(const char* test)
{
    return std::string("[Tovel] k731\x81\x46\x8E\x6C ") + test + " " + std::to_string(GetCurrentProcessId());
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

long claimInChild(const std::string& name)
{
    ChildProcess child(SelfPath(), std::string(kClaimInstance) + " " + quoted(name));
    EXPECT_TRUE(child.started()) << "CreateProcess error " << child.startError();
    return child.waitForExit();
}

TEST(SingleInstance, TheFirstClaimWinsAndTheAnswerStays)
{
    const std::string name = uniqueName("first");
    EXPECT_EQ(platform::ClaimInstance(name), InstanceClaim::Won);
    EXPECT_EQ(platform::ClaimInstance(name), InstanceClaim::Won);
}

TEST(SingleInstance, AnotherProcessLosesWhileTheNameIsHeldAndOnlyThatName)
{
    const std::string name = uniqueName("held");
    ASSERT_EQ(platform::ClaimInstance(name), InstanceClaim::Won);
    EXPECT_EQ(claimInChild(name), static_cast<long>(InstanceClaim::Lost));
    EXPECT_EQ(claimInChild(name + "x"), static_cast<long>(InstanceClaim::Won)) << "one byte off is another name";
}

TEST(SingleInstance, TheNameIsFreeAgainOnceItsHolderHasEnded)
{
    const std::string name = uniqueName("freed");
    {
        ChildProcess holder(SelfPath(), std::string(kHoldInstance) + " " + quoted(name));
        ASSERT_TRUE(holder.started()) << "CreateProcess error " << holder.startError();
        // Waits, without claiming, until the holder's mutex exists.
        const std::string object = "Local\\" + platform::InstanceObjectName(name);
        HANDLE seen = nullptr;
        for (int tries = 0; tries < 500 && !seen; ++tries) {
            seen = OpenMutexA(SYNCHRONIZE, FALSE, object.c_str());
            if (!seen)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_NE(seen, nullptr) << "the holder never claimed " << object;
        CloseHandle(seen);
        ASSERT_TRUE(holder.running());
        EXPECT_EQ(claimInChild(name), static_cast<long>(InstanceClaim::Lost));
    }
    EXPECT_EQ(claimInChild(name), static_cast<long>(InstanceClaim::Won));
}

// A copy started while the holder ends waits for it, and then runs.
TEST(SingleInstance, AClaimHeldByACopyThatEndsIsWonOnceThatCopyHasEnded)
{
    const std::string name = uniqueName("ending");
    ChildProcess holder(SelfPath(), std::string(kEndInstance) + " " + quoted(name));
    ASSERT_TRUE(holder.started()) << "CreateProcess error " << holder.startError();
    const std::string ending = "Local\\" + platform::InstanceObjectName(name) + "_ENDING";
    HANDLE seen = nullptr;
    for (int tries = 0; tries < 500 && !seen; ++tries) {
        seen = OpenEventA(SYNCHRONIZE, FALSE, ending.c_str());
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(seen, nullptr) << "the holder never said it ends";
    CloseHandle(seen);
    EXPECT_EQ(claimInChild(name), static_cast<long>(InstanceClaim::Won));
    EXPECT_EQ(holder.waitForExit(), static_cast<long>(InstanceClaim::Won));
}

} // namespace
