// Test fixture: an offscreen window with a current GLES 3.0 context, shared by a test suite.
#pragma once

#include "engine/render/gl/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Velkar::Engine::Testing {

class OffscreenWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Window::Open({.width = 256, .height = 256});
    }
    static void TearDownTestSuite() { window.reset(); }
    void SetUp() override {
        window->MakeCurrent();
        window->BindDefaultFramebuffer();
    }

    static inline std::unique_ptr<Window> window;
};

}  // namespace Velkar::Engine::Testing
