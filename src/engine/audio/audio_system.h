#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_group.h"

namespace Velkar::Engine {

namespace AudioDetail {
struct Core;
}

// What a source does, as the audio system reports it whether or not a device is there to hear it.
struct AudioEvent {
    enum class Kind { Play, Stop, Finish };
    Kind kind = Kind::Play;
    std::string clip;
    std::string group;
    float volume = 0.0f;  // effective volume at that moment
    bool loop = false;
};

// One sound that plays now (or would, without a device).
struct PlayingSound {
    std::string clip;
    std::string group;
    float volume = 0.0f;  // effective volume
    bool loop = false;
    float time = 0.0f;
};

// The owner of all sound: opens the mixer (or runs silent without one), decodes clips, makes
// sources and mixer groups, and advances fades and clip ends on the game clock.
class AudioSystem {
public:
    enum class Device {
        Open,  // the platform's device, falling back to the silent dummy driver, then to none
        None,  // no mixer at all: clips are only timed
    };
    struct Options {
        Device device = Device::Open;
        int frequency = 44100;
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // True when a mixer is open (also SDL's silent dummy driver).
    bool HasMixer() const;

    // Decodes WAV or OGG bytes. Null (and a log line) when they are not a sound.
    AudioClipPtr LoadClip(std::string name, std::span<const std::uint8_t> bytes);
    // The clip is named after the file's stem unless a name is given.
    AudioClipPtr LoadClipFile(const std::filesystem::path& path, std::string name = {});

    // The root of all groups; and the three that every game has, directly below it.
    const MixerGroupPtr& Master() const;
    const MixerGroupPtr& Music() const;
    const MixerGroupPtr& Effects() const;
    const MixerGroupPtr& Ui() const;
    // A new group below `parent` (the master when null).
    MixerGroupPtr CreateGroup(std::string name, MixerGroupPtr parent = nullptr);

    // A source routed to `group` (the master when null).
    AudioSourcePtr CreateSource(MixerGroupPtr group = nullptr);
    // Plays a clip once on a source the system keeps until the clip ends.
    void PlayOneShot(AudioClipPtr clip, MixerGroupPtr group = nullptr, float volume = 1.0f);

    // Mutes everything (the master group).
    void SetMuted(bool muted);
    bool IsMuted() const;
    // Holds every voice where it is, as when the game goes to the background.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // Moves fades on and ends clips that have run out. The main loop calls it once a frame.
    void Advance(float seconds);

    // Every source that is playing, in the order they were created.
    std::vector<PlayingSound> Playing() const;
    // Receives each play, stop and natural end.
    void SetEventHandler(std::function<void(const AudioEvent&)> handler);

private:
    std::shared_ptr<AudioDetail::Core> core;
    std::vector<AudioSourcePtr> oneShots;
};

}  // namespace Velkar::Engine
