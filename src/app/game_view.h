// Draws a game into the current GL surface: a window's or the driver's offscreen one.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

namespace Velkar::Engine {
class Image;
class Window;
}  // namespace Velkar::Engine

namespace Velkar {

class Game;

// Owns the GL-side objects of drawing (renderer, glyph pages) for one window; the game itself
// draws nothing and runs the same without one. Lives shorter than the window it draws into.
class GameView {
public:
    GameView(Game& game, Engine::Window& window);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Draws the current frame; the caller presents it or reads it back.
    void Draw();
    // Draws and reads the frame back, top row first.
    Engine::Image Capture();
    // For a window drawn in real time at a display of this frame: multisampling is given up
    // where the renderer cannot afford it (Engine::SampleBudget). Pictures drawn on demand keep
    // it.
    void FitSamplesToFrame(double frameMs);
    // Of the 3D pass, per pixel.
    int Samples() const;
    // What the last Draw cost the calling thread, in CPU milliseconds: the 3D pass (the figures
    // and the scenery) and the interface.
    struct DrawCosts {
        double sceneMs = 0;
        double interfaceMs = 0;
    };
    const DrawCosts& LastDrawCosts() const { return costs; }

private:
    struct Parts;
    static const float kGround[3];
    static const float kBars[3];

    static void Clear(const float (&colour)[3]);
    void DrawGame(glm::ivec2 pixels);

    Game& game;
    Engine::Window& window;
    std::unique_ptr<Parts> parts;
    DrawCosts costs;
};

}  // namespace Velkar
