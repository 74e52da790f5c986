#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace Velkar::Engine {

namespace AudioDetail {
struct Core;
}

// One decoded sound (WAV or OGG), shared by every source that plays it.
class AudioClip {
public:
    AudioClip(std::shared_ptr<AudioDetail::Core> core, std::string name, Mix_Chunk* chunk,
              float lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset name: callers find playing sounds by it.
    const std::string& Name() const { return name; }
    float Length() const { return length; }
    // Null when no mixer is open: the clip is then only timed, never heard.
    Mix_Chunk* Chunk() const { return chunk; }

private:
    // Kept so that the mixer closes only after its last chunk is freed.
    std::shared_ptr<AudioDetail::Core> core;
    std::string name;
    Mix_Chunk* chunk;
    float length;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Velkar::Engine
