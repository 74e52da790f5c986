// Draws the UI of a screen test into a picture, to look at what a screen shows.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar::Testing {

// Opens a small window for its GL context, then renders the UI into a separate target and saves
// that as a PNG. The picture takes its size from the UI, not from the 256x256 window. Write does
// not step the loop itself, so a test must first run the frames that bring the screen to the
// wanted state.
class ScreenPicture {
public:
    ScreenPicture() {
        // The final 0 keeps a driver already chosen in the environment. This has to precede
        // Window::Open, since SDL reads the variable when video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = Engine::Window::Open({.width = 256, .height = 256});
        window->MakeCurrent();
        glyphs = std::make_unique<Engine::GlyphAtlas>(fonts);
        renderer = std::make_unique<Engine::Renderer2D>();
    }

    const Engine::FontLibrary& Fonts() const { return fonts; }

    // Draws the whole UI at its screen size and writes the picture to build/check/screens/.
    std::filesystem::path Write(Engine::UiSystem& ui, const std::string& name) {
        const glm::ivec2 size = ui.ScreenSize();
        Engine::RenderTarget target(size.x, size.y);
        target.Bind();
        glClearColor(0.05f, 0.07f, 0.16f, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui.UpdateLayout();
        renderer->Begin(glm::vec2(size), size);
        ui.Draw(*renderer, *glyphs);
        renderer->End();
        // With DRUMVALE_BUILD set to out, the name toast_long gives out/screens/toast_long.png;
        // unset, the screens folder is made under the working directory.
        const char* build = std::getenv("DRUMVALE_BUILD");
        const std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "screens";
        std::filesystem::create_directories(folder);
        const auto path = folder / (name + ".png");
        target.ReadPixels().SavePng(path);
        return path;
    }

private:
    // Declared first so that the window is destroyed last, after the renderer and glyph atlas that
    // were created with its context current.
    std::unique_ptr<Engine::Window> window;
    Engine::FontLibrary fonts;
    std::unique_ptr<Engine::GlyphAtlas> glyphs;
    std::unique_ptr<Engine::Renderer2D> renderer;
};

}  // namespace Velkar::Testing
