/*
 * Draws one frame of a game: the 3D scenes first, then the interface over them, either straight
 * into the window or into an off-screen picture that is then set between bars. The GL objects are
 * made in the constructor and freed in the destructor, both times after the window's context is
 * made current. Draw picks the target and DrawGame fills it, noting the CPU cost of the two
 * halves. Once FitSamplesToFrame has been called, the 3D pass is also timed by the clock and its
 * sample count adjusted.
 */
#include "app/game_view.h"

#include <time.h>

#include <chrono>
#include <optional>

#include "app/game.h"
#include "app/sprite_store.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/texture.h"
#include "engine/render/gl/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite.h"
#include "engine/render3d/renderer3d.h"
#include "engine/render3d/sample_budget.h"
#include "engine/render3d/scene/scene_pass3d.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/core/ui_system.h"

namespace Velkar {
namespace {

// CPU time of the calling thread alone, so time spent asleep or waiting is not counted. Seconds
// and nanoseconds join into milliseconds: 2 s and 500000 ns give 2000.5.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

}  // namespace

// The deep blue behind everything, and the darker bars beside a letterboxed picture.
constexpr float GameView::kGround[3] = {0.055f, 0.09f, 0.2f};
constexpr float GameView::kBars[3] = {0.02f, 0.03f, 0.07f};

struct GameView::Parts {
    // Members are built in declaration order, so renderer3d has to stay above pass, which takes it
    // here. The painter is given the addresses of glyphs and renderer, so a Parts must stay where
    // it was built; GameView keeps it on the heap.
    explicit Parts(const Engine::FontLibrary& fonts) : glyphs(fonts), pass(renderer3d) {
        pass.SetTextPainter({&fonts, &glyphs, &renderer});
    }

    Engine::Renderer2D renderer;
    Engine::GlyphAtlas glyphs;
    Engine::Renderer3D renderer3d;
    // The battlefield and every other 3D scene, drawn before the interface over them.
    Engine::ScenePass3D pass;
    std::unique_ptr<Engine::RenderTarget> picture;
    std::optional<Engine::SampleBudget> budget;
};

GameView::GameView(Game& game, Engine::Window& window) : game(game), window(window) {
    window.MakeCurrent();
    // Made here and not in the initialiser list, because the GL context has to be current first.
    parts = std::make_unique<Parts>(game.Fonts());
    game.Sprites().AttachGpu();
}

GameView::~GameView() {
    window.MakeCurrent();
    game.Sprites().DetachGpu();
    parts.reset();
}

void GameView::Draw() {
    window.MakeCurrent();
    const glm::ivec2 drawable = window.DrawableSize();
    // Done before the metrics are read, so that the viewport below belongs to the current size.
    if (drawable != game.ScreenPixels()) game.SetScreenPixels(drawable);
    const ScreenMetrics& metrics = game.Metrics();
    const Engine::Rect& view = metrics.viewport;
    const glm::ivec2 viewPixels(static_cast<int>(view.width), static_cast<int>(view.height));
    const bool letterboxed = viewPixels != drawable;
    // A letterboxed picture is drawn aside and then set between the bars, so that clips and
    // masks work in the picture's own pixels.
    if (letterboxed) {
        if (!parts->picture || parts->picture->Colour().Size() != viewPixels) {
            parts->picture = std::make_unique<Engine::RenderTarget>(viewPixels.x, viewPixels.y);
        }
        parts->picture->Bind();
    } else {
        window.BindDefaultFramebuffer();
    }
    DrawGame(letterboxed ? viewPixels : drawable);
    if (letterboxed) {
        window.BindDefaultFramebuffer();
        Clear(kBars);
        parts->renderer.Begin(glm::vec2(drawable), drawable);
        parts->renderer.DrawImage(Engine::Sprite::FromTexture(parts->picture->Colour(), true), view,
                                  {});
        parts->renderer.End();
    }
}

void GameView::Clear(const float (&colour)[3]) {
    // glClear obeys the scissor box, so a clip left on would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(colour[0], colour[1], colour[2], 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GameView::DrawGame(glm::ivec2 pixels) {
    const double start = ThreadCpuMs();
    Clear(kGround);
    if (parts->budget) {
        // The budget is fed wall time, unlike the CPU costs around it; this start hides the outer
        // one inside the branch only.
        const auto start = std::chrono::steady_clock::now();
        parts->pass.Render(game.Scenes(), pixels);
        const auto end = std::chrono::steady_clock::now();
        const auto ms = [](auto duration) {
            return std::chrono::duration<double, std::milli>(duration.time_since_epoch()).count();
        };
        parts->pass.SetSamples(parts->budget->Record(ms(start), ms(end) - ms(start)));
    } else {
        parts->pass.Render(game.Scenes(), pixels);
    }
    const double scene = ThreadCpuMs();
    game.Ui().Draw(parts->renderer, parts->glyphs);
    costs = {scene - start, ThreadCpuMs() - scene};
}

void GameView::FitSamplesToFrame(double frameMs) {
    // A second call replaces the budget and starts it from the sample count in use now.
    parts->budget.emplace(frameMs, parts->pass.Samples());
}

int GameView::Samples() const {
    return parts->pass.Samples();
}

Engine::Image GameView::Capture() {
    Draw();
    return window.ReadPixels();
}

}  // namespace Velkar
