#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"

namespace Velkar::Engine::AudioDetail {

// The state that clips, sources and groups share with the system that made them. It outlives
// the system while any of them is held, so that the mixer closes last.
struct Core {
    ~Core();

    bool mixerOpen = false;
    bool ownsSdlAudio = false;
    int frequency = 0;
    int bytesPerSecond = 0;
    bool paused = false;
    bool advancing = false;
    std::vector<AudioEvent> pending;  // reported once an advance has walked every source

    MixerGroupPtr master, music, effects, ui;
    std::vector<AudioSource*> sources;       // every live source, in creation order
    std::vector<AudioSource*> channelOwner;  // mixer channel -> the source playing on it
    std::function<void(const AudioEvent&)> onEvent;

    int AcquireChannel(AudioSource* source);
    void ReleaseChannel(int channel);
    void RefreshVolumes();
    void Report(AudioEvent::Kind kind, const AudioSource& source);
    static void Advance(AudioSource& source, float seconds) { source.Advance(seconds); }
};

}  // namespace Velkar::Engine::AudioDetail
