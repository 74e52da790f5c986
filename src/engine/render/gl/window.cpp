/*
 * Opens an SDL window with a GL ES context, presents its frames and reads pixels back.
 * Window::Open goes in a fixed order: hints, video start, driver load, attributes, window,
 * context, first clear. Shown windows are first fitted to the desktop, while hidden and offscreen
 * ones keep their size. Viewports and read-backs use the drawable size in pixels, not the window
 * size in points. The error check and the framebuffer reader here also serve textures and render
 * targets.
 */
#include "engine/render/gl/window.h"

#include "engine/render/gl/gl.h"
#include "engine/render/image.h"

#include <SDL2/SDL.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Velkar::Engine {
namespace {

// An unset variable gives false, and the comparison is exact, so a list of drivers or other
// capitals does not count.
bool OffscreenRequested() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// Part of the desktop's free area a window may take, leaving room for its title bar.
constexpr float kDesktopShare = 0.92f;

// Asks about display 0. A failed query gives 0x0, which FitWindowSize takes as unknown.
glm::ivec2 UsableDesktop() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {0, 0};
    return {usable.w, usable.h};
}

}  // namespace

// The tighter side sets one scale for both. Asking 540x960 on a free area of 1366x728 gives min(1,
// 2.33, 0.698), so the window becomes 377x670. The final max keeps a very thin shape at least one
// pixel wide and high.
glm::ivec2 FitWindowSize(glm::ivec2 asked, glm::ivec2 usable) {
    if (usable.x <= 0 || usable.y <= 0 || asked.x <= 0 || asked.y <= 0) return asked;
    const float scale = std::min({1.0f, kDesktopShare * float(usable.x) / float(asked.x),
                                  kDesktopShare * float(usable.y) / float(asked.y)});
    return glm::max(glm::ivec2(glm::round(glm::vec2(asked) * scale)), glm::ivec2(1));
}

// glGetError returns a recorded error and clears it. An error left by an earlier unchecked call is
// therefore reported here too, under this `where`.
void CheckGl(const char* where) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        throw RenderError(
            fmt::format("GL error 0x{:04x} in {}", static_cast<unsigned>(error), where));
    }
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // On X11 the EGL path gives a true ES context, the same one phones and offscreen use.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Both hints have to be set before the video system starts and the driver is loaded, since
    // those steps choose the GL path.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Video and the GL driver stay up for the life of the process once started: restarting them
    // per window costs time, and shutting them down loses the driver's process-wide allocations.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayUnavailable(fmt::format(
            "No display to open the game window on ({}). Start it from a desktop session, or "
            "set SDL_VIDEODRIVER=offscreen to draw without one.",
            SDL_GetError()));
    }
    // A function-local static runs its initialiser once, so later windows reuse the first result,
    // a failure included.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded) {
        throw RenderError(fmt::format("cannot load the OpenGL ES driver: {}", SDL_GetError()));
    }
    // From here on each throw destroys the partly built window, and the destructor skips whatever
    // is still null.
    std::unique_ptr<Window> self(new Window());
    self->offscreen = OffscreenRequested();

    // Attributes are process-wide and read when the window and context are created, so they are
    // reset first and set before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden || self->offscreen) flags |= SDL_WINDOW_HIDDEN;
    // Hidden and offscreen windows draw pictures, which keep the exact size asked for.
    const glm::ivec2 asked(options.width, options.height);
    const bool shown = !options.hidden && !self->offscreen;
    const glm::ivec2 size = shown ? FitWindowSize(asked, UsableDesktop()) : asked;
    self->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!self->window) {
        throw RenderError(
            fmt::format("cannot open a {}x{} window: {}", size.x, size.y, SDL_GetError()));
    }
    self->context = SDL_GL_CreateContext(self->window);
    if (!self->context) {
        throw RenderError(fmt::format("cannot start OpenGL ES 3.0: {}", SDL_GetError()));
    }
    if (!self->offscreen) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    self->BindDefaultFramebuffer();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    CheckGl("window start");
    return self;
}

// The context goes before the window it was created for.
Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// Can exceed Size: at a display scale of 2, a 540x960 window may have a drawable of 1080x1920.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

// A display that reports 0 for an unknown rate falls outside the range and gives 60, while 144 is
// returned as it is.
double Window::RefreshHz() const {
    constexpr double kUnknownHz = 60;
    SDL_DisplayMode mode{};
    if (offscreen || SDL_GetWindowDisplayMode(window, &mode) != 0) return kUnknownHz;
    // Some drivers report nonsense for virtual displays; a rate outside what screens show is none.
    return mode.refresh_rate >= 24 && mode.refresh_rate <= 360 ? mode.refresh_rate : kUnknownHz;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

void Window::SetIcon(const Image& icon) {
    if (icon.Empty()) return;
    // The surface borrows the image's bytes, hence the const_cast and the row pitch of four bytes
    // a pixel. SDL takes its own copy for the icon, so the surface can be freed straight after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.Data()), icon.Width(), icon.Height(), 32, icon.Width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window, width, height);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window, context);
}

// The size is asked for on each call, so the viewport follows a resized window.
void Window::BindDefaultFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

// Binds framebuffer 0 for the read and then restores the caller's binding, so it can be called
// while a render target is bound.
Image Window::ReadPixels() const {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = DrawableSize();
    Image image = ReadFramebuffer(0, 0, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return image;
}

Image ReadFramebuffer(int x, int y, int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    CheckGl("reading pixels back");
    // GL hands over the bottom row first, while an Image starts at the top.
    image.FlipVertically();
    return image;
}

}  // namespace Velkar::Engine
