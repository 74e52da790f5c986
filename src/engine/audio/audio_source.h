#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_group.h"

namespace Velkar::Engine {

namespace AudioDetail {
struct Core;
}

// A voice that plays one clip at a time into a mixer group, looping or once, with volume fades.
// Its state is kept on the game clock, so it behaves the same with or without a sound device.
class AudioSource {
public:
    explicit AudioSource(std::shared_ptr<AudioDetail::Core> core, MixerGroupPtr group);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& Clip() const { return clip; }
    // Changing the clip stops what is playing.
    void SetClip(AudioClipPtr value);
    const MixerGroupPtr& Group() const { return group; }
    void SetGroup(MixerGroupPtr value);

    float Volume() const { return volume; }
    // Clamped to 0..1; cancels a running fade.
    void SetVolume(float value);
    bool Loop() const { return loop; }
    // Takes effect at the next Play: the mixer cannot change a voice that is under way.
    void SetLoop(bool value) { loop = value; }

    // Starts the clip from its beginning; without a clip nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Whether the play under way (or the last one) loops.
    bool IsLooping() const { return playingLoop; }
    // Seconds into the clip (wraps while looping).
    float Time() const { return position; }

    // Moves the volume linearly to `target` over `seconds` of game time (at once for 0).
    void FadeVolume(float target, float seconds);
    void CancelFade();
    bool IsFading() const { return fadeLeft > 0.0f; }

    // Source volume times its group chain: what the listener hears.
    float EffectiveVolume() const;

private:
    friend struct AudioDetail::Core;
    void Advance(float seconds);
    void ApplyVolume();
    void Finish();

    std::shared_ptr<AudioDetail::Core> core;
    AudioClipPtr clip;
    MixerGroupPtr group;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    bool playingLoop = false;  // `loop` as it was when Play started
    float position = 0.0f;
    int channel = -1;
    float fadeFrom = 0.0f;
    float fadeTo = 0.0f;
    float fadeTime = 0.0f;
    float fadeLeft = 0.0f;
};

using AudioSourcePtr = std::shared_ptr<AudioSource>;

}  // namespace Velkar::Engine
