#include "engine/render/gl/gl.h"
#include "engine/render/gl/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace Velkar::Engine {
namespace {

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// Runs in a fresh process: video, once started, stays up for the life of a process.
TEST(WindowWithoutDisplayDeathTest, SaysHowToRunWithoutOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const ScopedEnv display("DISPLAY", nullptr);
    const auto openAndReport = [] {
        try {
            Window::Open();
        } catch (const DisplayUnavailable& error) {
            std::fputs(error.what(), stderr);
            std::exit(3);
        }
        std::exit(0);
    };
    EXPECT_EXIT(openAndReport(), ::testing::ExitedWithCode(3),
                ::testing::HasSubstr("set SDL_VIDEODRIVER=offscreen"));
}

}  // namespace
}  // namespace Velkar::Engine
