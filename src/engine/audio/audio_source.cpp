/*
 * Keeps the playing state, position and fade of one voice on the game clock, and mirrors them to a
 * mixer channel when there is one. Play takes a channel from the shared core; Stop, Finish and the
 * destructor give it back. A channel of -1 means that nothing is heard, while time and events go
 * on as usual.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/audio_core.h"

namespace Velkar::Engine {

AudioSource::AudioSource(std::shared_ptr<AudioDetail::Core> core, MixerGroupPtr group)
    : core(std::move(core)), group(std::move(group)) {
    // The core keeps a bare pointer, which the destructor removes again.
    this->core->sources.push_back(this);
}

AudioSource::~AudioSource() {
    if (channel >= 0) core->ReleaseChannel(channel);
    std::erase(core->sources, this);
}

void AudioSource::SetClip(AudioClipPtr value) {
    if (value == clip) return;
    // Stops before the swap, so that the stop event still names the old clip.
    Stop();
    clip = std::move(value);
}

void AudioSource::SetGroup(MixerGroupPtr value) {
    group = value ? std::move(value) : core->master;
    ApplyVolume();
}

void AudioSource::SetVolume(float value) {
    // Otherwise the next Advance would overwrite the new volume.
    CancelFade();
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::Play() {
    if (!clip) return;
    // A restart drops the old voice without a stop event.
    if (channel >= 0) {
        core->ReleaseChannel(channel);
        channel = -1;
    }
    playing = true;
    playingLoop = loop;
    position = 0.0f;
    if (core->mixerOpen && clip->Chunk()) {
        channel = core->AcquireChannel(this);
        Mix_PlayChannel(channel, clip->Chunk(), loop ? -1 : 0);
        // A channel started during a pause would be heard at once.
        if (core->paused) Mix_Pause(channel);
        ApplyVolume();
    }
    core->Report(AudioEvent::Kind::Play, *this);
}

void AudioSource::Stop() {
    if (!playing) return;
    playing = false;
    position = 0.0f;
    if (channel >= 0) {
        core->ReleaseChannel(channel);
        channel = -1;
    }
    core->Report(AudioEvent::Kind::Stop, *this);
}

void AudioSource::FadeVolume(float target, float seconds) {
    target = std::clamp(target, 0.0f, 1.0f);
    if (seconds <= 0.0f) {
        SetVolume(target);
        return;
    }
    fadeFrom = volume;
    fadeTo = target;
    fadeTime = seconds;
    fadeLeft = seconds;
}

void AudioSource::CancelFade() {
    fadeLeft = 0.0f;
}

float AudioSource::EffectiveVolume() const {
    return volume * group->EffectiveVolume();
}

void AudioSource::Advance(float seconds) {
    if (fadeLeft > 0.0f) {
        fadeLeft = std::max(0.0f, fadeLeft - seconds);
        // A fade from 1 to 0 over 2 seconds has 1.5 left after 0.5, so done is 0.25 and the volume
        // 0.75.
        const float done = 1.0f - fadeLeft / fadeTime;
        volume = fadeFrom + (fadeTo - fadeFrom) * done;
        ApplyVolume();
    }
    if (!playing) return;
    position += seconds;
    const float length = clip->Length();
    if (playingLoop) {
        // A zero length would make fmod return NaN.
        if (length > 0.0f) position = std::fmod(position, length);
    } else if (position >= length) {
        Finish();
    }
}

void AudioSource::ApplyVolume() {
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(EffectiveVolume() * MIX_MAX_VOLUME)));
}

void AudioSource::Finish() {
    playing = false;
    position = 0.0f;
    if (channel >= 0) {
        core->ReleaseChannel(channel);
        channel = -1;
    }
    core->Report(AudioEvent::Kind::Finish, *this);
}

}  // namespace Velkar::Engine
