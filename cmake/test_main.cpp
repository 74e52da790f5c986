// The entry point of every test binary. CTest hands the tests the source and build folders and a
// display-free video and audio driver; a binary run by hand (`./test_game` in its build folder, or
// from anywhere else) gets the same defaults here, so it finds the theme, the layouts and the baked
// content without any setting. A variable already set wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef DRUMVALE_TREE_SOURCE
#error "DRUMVALE_TREE_SOURCE names the source folder the tests were built from"
#endif
#ifndef DRUMVALE_TREE_BUILD
#error "DRUMVALE_TREE_BUILD names the build folder the tests were built in"
#endif

int main(int argc, char** argv) {
    constexpr bool keepExisting = false;
    setenv("DRUMVALE_SOURCE", DRUMVALE_TREE_SOURCE, keepExisting);
    setenv("DRUMVALE_BUILD", DRUMVALE_TREE_BUILD, keepExisting);
    setenv("SDL_VIDEODRIVER", "offscreen", keepExisting);
    setenv("SDL_AUDIODRIVER", "dummy", keepExisting);
    testing::InitGoogleTest(&argc, argv);
    // The tests read baked files by paths relative to the build folder, as under CTest.
    std::error_code ignored;
    std::filesystem::current_path(std::getenv("DRUMVALE_BUILD"), ignored);
    return RUN_ALL_TESTS();
}
