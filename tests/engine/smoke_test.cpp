/*
 * Passes whenever the test program builds, links and runs.
 */
#include <gtest/gtest.h>

TEST(Build, CompilesAndRuns) { EXPECT_EQ(1 + 1, 2); }
