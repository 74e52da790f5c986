// The game window and its OpenGL ES 3.0 context, or an offscreen surface for tests and tools.
#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace Velkar::Engine {

class Image;

struct WindowOptions {
    std::string title = "Drumvale";
    // Logical size in screen points; the drawable may be larger on high-DPI screens.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // Hidden window on the offscreen driver. Chosen automatically when SDL_VIDEODRIVER=offscreen.
    bool hidden = false;
};

// The size of a window that asks for `asked` on a desktop whose free area is `usable`: the same
// shape, made smaller where it would not fit with its title bar, never larger. A desktop of
// unknown size leaves it as asked.
glm::ivec2 FitWindowSize(glm::ivec2 asked, glm::ivec2 usable);

// Owns an SDL window with a current GLES 3.0 context. Everything drawn is drawn while one of
// these is alive; GL objects must be released before it goes.
class Window {
public:
    // Throws DisplayUnavailable when no display can be reached, RenderError when the display
    // cannot give a GLES 3.0 context.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in screen points (what input coordinates use).
    glm::ivec2 Size() const;
    // Size of the default framebuffer in pixels.
    glm::ivec2 DrawableSize() const;
    bool IsOffscreen() const { return offscreen; }
    // The refresh rate of the display the window is on, in frames a second; 60 where the display
    // does not say (an offscreen window, a virtual display).
    double RefreshHz() const;

    void SetTitle(const std::string& title);
    // The picture the desktop shows for the window (task bar, title bar, window switcher).
    void SetIcon(const Image& icon);
    void SetSize(int width, int height);
    void MakeCurrent();
    // Binds the default framebuffer with a viewport over the whole drawable.
    void BindDefaultFramebuffer();
    // Shows the frame (swaps buffers).
    void Present();
    // Reads the default framebuffer back, top row first.
    Image ReadPixels() const;

    SDL_Window* Handle() const { return window; }

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool offscreen = false;
};

// Reads the currently bound framebuffer's rectangle back as RGBA, top row first.
Image ReadFramebuffer(int x, int y, int width, int height);

}  // namespace Velkar::Engine
