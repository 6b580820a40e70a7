// The Windows tests, and the roles in which they start this program again
// as a second process.

#include <gtest/gtest.h>

#include "ChildProcess.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (RunChildRole(argc, argv, exitCode))
        return exitCode;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
