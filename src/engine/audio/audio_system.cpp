/*
 * Runs the mixer and the shared core behind clips, sources and groups. The system creates the
 * core, and the clips and sources it makes hold it too, so the mixer stays open until the last
 * holder lets go. Sound state moves only in Advance: it walks the sources, drops finished
 * one-shots and then delivers the events queued on the way. Volumes flow from a group up its
 * parents and reach the mixer through each source. Without a mixer the same paths run, with clips
 * that carry a length but no samples.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_core.h"
#include "engine/log/log.h"

namespace Velkar::Engine {
namespace {

// SDL_mixer is one global mixer: only one system may drive it at a time.
bool mixerTaken = false;

constexpr int kChunkSize = 1024;
// The slot table and the mixer both start at this size and must grow together, since an index in
// the table is used as the mixer's channel number.
constexpr int kStartChannels = 16;
// Length given to a clip that cannot be decoded without a mixer (OGG on a machine with no audio).
constexpr float kUntimedClipSeconds = 1.0f;

void Warn(const std::string& text) {
    LogWarning(LogChannel::Audio, "{}", text);
}

bool TryOpen(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, kChunkSize) == 0) return true;
    // Undoes the init above, as SDL counts the inits of each subsystem. On success the count is
    // left for the core's destructor to give back.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Opens the platform's device; where it has none, SDL's dummy driver still decodes and mixes.
bool OpenMixer(int frequency) {
    if (TryOpen(frequency)) return true;
    Warn(fmt::format("no sound device ({}); playing silently", SDL_GetError()));
    const char* before = SDL_getenv("SDL_AUDIODRIVER");
    // Copied before the variable is overwritten, since the returned pointer may not outlive the
    // change.
    const std::string saved = before ? before : "";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = TryOpen(frequency);
    if (before) {
        SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
    }
    if (!opened) Warn(fmt::format("no mixer either ({}); sounds are only timed", SDL_GetError()));
    return opened;
}

// Without a mixer a WAV is still measured; other formats get a nominal length.
std::optional<float> MeasureWithoutMixer(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 0 leaves the stream open, so it is closed once below for both outcomes.
    const bool isWav = SDL_LoadWAV_RW(rw, 0, &format, &buffer, &length) != nullptr;
    SDL_RWclose(rw);
    if (isWav) {
        SDL_FreeWAV(buffer);
        // Bytes in one second of sound: 44100 Hz, 2 channels and 16 bits give 44100 * 2 * 2 =
        // 176400, so 352800 bytes last 2 seconds.
        const int perSecond =
            format.freq * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
        return perSecond > 0 ? static_cast<float>(length) / static_cast<float>(perSecond) : 0.0f;
    }
    // Only the four-byte signature is checked, and the size test keeps the comparison inside the
    // data.
    if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS")) {
        return kUntimedClipSeconds;
    }
    return std::nullopt;
}

}  // namespace

namespace AudioDetail {

// Runs when the last holder is gone, which may be a clip or source that outlived the system.
// Voices are halted before the device closes, and only then may another system take the mixer.
Core::~Core() {
    if (mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerTaken = false;
    }
}

// Hands out the lowest free slot, so a source always gets a channel of its own and no playing
// voice is cut off.
int Core::AcquireChannel(AudioSource* source) {
    for (std::size_t i = 0; i < channelOwner.size(); ++i) {
        if (!channelOwner[i]) {
            channelOwner[i] = source;
            return static_cast<int>(i);
        }
    }
    const std::size_t index = channelOwner.size();
    // Reached only when every slot is owned: the old size is then the index of the first new slot.
    // An empty table grows to 16, a full one of 16 to 32, with the new source on channel 16.
    channelOwner.resize(std::max<std::size_t>(kStartChannels, index * 2), nullptr);
    Mix_AllocateChannels(static_cast<int>(channelOwner.size()));
    channelOwner[index] = source;
    return static_cast<int>(index);
}

void Core::ReleaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channelOwner.size())) return;
    // Halted before the slot is freed, so the next owner does not inherit a sounding voice.
    Mix_HaltChannel(channel);
    channelOwner[channel] = nullptr;
}

// Sources without a channel skip the write themselves; they take the current volume when they next
// play.
void Core::RefreshVolumes() {
    for (AudioSource* source : sources) source->ApplyVolume();
}

void Core::Report(AudioEvent::Kind kind, const AudioSource& source) {
    // Indexed by the numeric value of Kind, so the order must follow Play, Stop, Finish.
    static constexpr const char* kVerbs[] = {"play", "stop", "end"};
    LogDebug(LogChannel::Audio, "{} {} on {} at {:.2f}{}{}", kVerbs[static_cast<int>(kind)],
             source.Clip() ? source.Clip()->Name() : std::string{}, source.Group()->Name(),
             source.EffectiveVolume(), source.IsLooping() ? ", looping" : "",
             mixerOpen ? "" : " (no mixer)");
    if (!onEvent) return;
    // Names are copied into the event, so a queued one stays valid after its source or clip is
    // gone.
    AudioEvent event{
        .kind = kind,
        .clip = source.Clip() ? source.Clip()->Name() : std::string{},
        .group = source.Group()->Name(),
        .volume = source.EffectiveVolume(),
        .loop = source.IsLooping(),
    };
    // During an advance the event waits in `pending`; otherwise the handler runs inside the Play
    // or Stop call that caused it.
    if (advancing) {
        pending.push_back(std::move(event));
    } else {
        onEvent(event);
    }
}

}  // namespace AudioDetail

AudioClip::AudioClip(std::shared_ptr<AudioDetail::Core> core, std::string name, Mix_Chunk* chunk,
                     float lengthSeconds)
    : core(std::move(core)), name(std::move(name)), chunk(chunk), length(lengthSeconds) {}

AudioClip::~AudioClip() {
    if (chunk) Mix_FreeChunk(chunk);
}

// The core is held weakly because it owns the four standard groups: a strong pointer back would
// form a cycle and the mixer would never close.
MixerGroup::MixerGroup(std::weak_ptr<AudioDetail::Core> core, std::string name,
                       std::shared_ptr<MixerGroup> parent)
    : core(std::move(core)), name(std::move(name)), parent(std::move(parent)) {}

void MixerGroup::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    // A group may feed many sources, also through groups below it, so all of them are recomputed.
    if (auto shared = core.lock()) shared->RefreshVolumes();
}

void MixerGroup::SetMuted(bool value) {
    muted = value;
    if (auto shared = core.lock()) shared->RefreshVolumes();
}

// Multiplies the volumes from this group up to the root: 0.5 below a master at 0.8 gives 0.4. One
// muted group on the way silences the whole chain, and unmuting it brings the old volumes back.
float MixerGroup::EffectiveVolume() const {
    float result = 1.0f;
    for (const MixerGroup* group = this; group; group = group->parent.get()) {
        if (group->muted) return 0.0f;
        result *= group->volume;
    }
    return result;
}

// Compares by identity, not by name, and a group counts as within itself.
bool MixerGroup::IsWithin(const MixerGroup& other) const {
    for (const MixerGroup* group = this; group; group = group->parent.get()) {
        if (group == &other) return true;
    }
    return false;
}

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : core(std::make_shared<AudioDetail::Core>()) {
    if (options.device == Device::Open) {
        if (mixerTaken) {
            Warn("another audio system holds the mixer; this one only times its sounds");
        } else if (OpenMixer(options.frequency)) {
            mixerTaken = true;
            core->mixerOpen = true;
            int frequency = 0;
            int channels = 0;
            Uint16 format = 0;
            // Asks what was really opened, since the device may differ from the request. Clip
            // lengths are computed from these figures.
            Mix_QuerySpec(&frequency, &format, &channels);
            core->frequency = frequency;
            core->bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
            core->channelOwner.assign(kStartChannels, nullptr);
            Mix_AllocateChannels(kStartChannels);
        }
    }
    // Made with or without a mixer, as sources fall back to the master and read its volume.
    core->master = std::make_shared<MixerGroup>(core, "master", nullptr);
    core->music = std::make_shared<MixerGroup>(core, "music", core->master);
    core->effects = std::make_shared<MixerGroup>(core, "effects", core->master);
    core->ui = std::make_shared<MixerGroup>(core, "ui", core->master);
}

// Sources held elsewhere keep the core alive and may still play or stop, so the handler is cleared
// to keep them from calling into an owner that may be gone.
AudioSystem::~AudioSystem() {
    oneShots.clear();
    core->onEvent = nullptr;
}

bool AudioSystem::HasMixer() const {
    return core->mixerOpen;
}

AudioClipPtr AudioSystem::LoadClip(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        Warn(fmt::format("clip \"{}\" is empty", name));
        return nullptr;
    }
    if (!core->mixerOpen) {
        const auto length = MeasureWithoutMixer(bytes);
        if (!length) {
            Warn(fmt::format("clip \"{}\" is not a WAV or OGG sound", name));
            return nullptr;
        }
        // The null chunk makes Play skip the mixer, and the length alone decides when the clip
        // ends.
        return std::make_shared<AudioClip>(core, std::move(name), nullptr, *length);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream is closed here: the mixer leaks it when decoding fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) {
        Warn(fmt::format("clip \"{}\" does not decode: {}", name, Mix_GetError()));
        return nullptr;
    }
    // The mixer has already converted the samples to its own output format, so the byte count is
    // divided by the output rate, not by that of the source file.
    const float length = core->bytesPerSecond > 0 ? static_cast<float>(chunk->alen) /
                                                        static_cast<float>(core->bytesPerSecond)
                                                  : 0.0f;
    return std::make_shared<AudioClip>(core, std::move(name), chunk, length);
}

AudioClipPtr AudioSystem::LoadClipFile(const std::filesystem::path& path, std::string name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Warn(fmt::format("cannot read {}", path.string()));
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // An empty file opens without error and is turned down by LoadClip.
    return LoadClip(name.empty() ? path.stem().string() : std::move(name), bytes);
}

const MixerGroupPtr& AudioSystem::Master() const {
    return core->master;
}
const MixerGroupPtr& AudioSystem::Music() const {
    return core->music;
}
const MixerGroupPtr& AudioSystem::Effects() const {
    return core->effects;
}
const MixerGroupPtr& AudioSystem::Ui() const {
    return core->ui;
}

MixerGroupPtr AudioSystem::CreateGroup(std::string name, MixerGroupPtr parent) {
    return std::make_shared<MixerGroup>(core, std::move(name), parent ? parent : core->master);
}

AudioSourcePtr AudioSystem::CreateSource(MixerGroupPtr group) {
    return std::make_shared<AudioSource>(core, group ? group : core->master);
}

void AudioSystem::PlayOneShot(AudioClipPtr clip, MixerGroupPtr group, float volume) {
    if (!clip) return;
    auto source = CreateSource(std::move(group));
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->Play();
    // This list is the only owner of the source: without it the source would be destroyed on
    // return and the sound cut off. Advance removes it once it has stopped playing.
    oneShots.push_back(std::move(source));
}

void AudioSystem::SetMuted(bool muted) {
    core->master->SetMuted(muted);
}
bool AudioSystem::IsMuted() const {
    return core->master->IsMuted();
}

void AudioSystem::SetPaused(bool paused) {
    // The flag is stored even without a mixer, since Advance reads it to hold positions and fades,
    // and Play reads it to hold new voices.
    if (core->paused == paused) return;
    core->paused = paused;
    if (!core->mixerOpen) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool AudioSystem::IsPaused() const {
    return core->paused;
}

void AudioSystem::Advance(float seconds) {
    if (core->paused || seconds <= 0.0f) return;
    core->advancing = true;
    // Sources made or dropped by a handler would move the list: events wait until after the walk.
    for (AudioSource* source : core->sources) AudioDetail::Core::Advance(*source, seconds);
    core->advancing = false;
    // Waits until the walk is over, because destroying a source removes it from the list being
    // walked.
    std::erase_if(oneShots, [](const AudioSourcePtr& source) { return !source->IsPlaying(); });
    // Moved into a local list, so a handler that calls back into the system cannot change the one
    // being read here.
    auto events = std::move(core->pending);
    core->pending.clear();
    if (core->onEvent) {
        for (const AudioEvent& event : events) core->onEvent(event);
    }
}

std::vector<PlayingSound> AudioSystem::Playing() const {
    std::vector<PlayingSound> result;
    for (const AudioSource* source : core->sources) {
        if (!source->IsPlaying()) continue;
        // A playing source has a clip: Play refuses to start without one, and SetClip stops before
        // it swaps.
        result.push_back({.clip = source->Clip()->Name(),
                          .group = source->Group()->Name(),
                          .volume = source->EffectiveVolume(),
                          .loop = source->IsLooping(),
                          .time = source->Time()});
    }
    return result;
}

void AudioSystem::SetEventHandler(std::function<void(const AudioEvent&)> handler) {
    core->onEvent = std::move(handler);
}

}  // namespace Velkar::Engine
