#include "engine/render/gl/device_memory.h"

#include <SDL2/SDL.h>

#include "engine/render/gl/gl.h"

namespace Velkar::Engine {

namespace {

// Drivers that tell their memory: the dedicated memory of one, in kilobytes, and the free
// texture memory of the other (its first value, in kilobytes).
constexpr GLenum kNvidiaDedicatedMemoryKb = 0x9047;
constexpr GLenum kAtiTextureFreeMemoryKb = 0x87FC;
constexpr int kKbPerMb = 1024;

int qualityLevel = 0;

}  // namespace

int SystemMemorySizeMb() {
    return SDL_GetSystemRAM();
}

int GraphicsMemorySizeMb() {
    if (!SDL_GL_GetCurrentContext()) return 0;
    GLint values[4] = {0, 0, 0, 0};
    if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(kNvidiaDedicatedMemoryKb, values);
    } else if (SDL_GL_ExtensionSupported("GL_ATI_meminfo")) {
        glGetIntegerv(kAtiTextureFreeMemoryKb, values);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    return values[0] / kKbPerMb;
}

void SetQualityLevel(int level) {
    qualityLevel = level;
}

int QualityLevel() {
    return qualityLevel;
}

}  // namespace Velkar::Engine
