// The whole-run sound service: UI clips by number, combat clips by name on the battle sides'
// groups, and music on three sources with fades. Switches and volumes live in the preferences.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "screens/sound/sound_ids.h"

namespace Velkar::Engine {
class AudioClip;
class AudioListener;
class AudioSource;
class AudioSystem;
class MixerGroup;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar::Platform {
class Preferences;
}

namespace Velkar {

// Which mixer groups may sound; the Fx state is the master switch.
class FxPlayer {
public:
    enum class MixerGroupId : std::int32_t { Fx = 0, Hud = 1, MyTeam = 2, EnemyTeam = 3 };
    enum class MixerGroupState : std::int32_t { On = 0, Off = 1 };

    std::array<std::shared_ptr<Engine::MixerGroup>, 4> listMixerGroup;
    std::array<MixerGroupState, 4> listMixerGroupState{};

    void Init(bool isOn);
    void SetStatus(bool isOn);
    static MixerGroupId GetMixerGroupId(int idTeam);
    bool CanPlay(const std::shared_ptr<Engine::AudioClip>& clip, MixerGroupId id) const;
    void SetMixerState(MixerGroupId id, MixerGroupState state);
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip,
                   const std::shared_ptr<Engine::AudioSource>& source, MixerGroupId id) const;
    static void StopSound(const std::shared_ptr<Engine::AudioSource>& source);
};

// The effect sources: reused in list order, grown when all play, never shrunk.
class AudioSourcePool {
public:
    static constexpr int kInitialSources = 16;

    void Init(Engine::AudioSystem& audio, float volume);
    void SetVolume(float value);
    float CurrentVolume = 0.5f;
    std::shared_ptr<Engine::AudioSource> GetFreeSource(const void* player);
    std::shared_ptr<Engine::AudioSource> TryGetPlayingSource(std::string_view clipName,
                                                             const void* player) const;
    std::size_t Count() const { return listAudioSource.size(); }

private:
    std::shared_ptr<Engine::AudioSource> AddNewAudioSource();

    Engine::AudioSystem* audio = nullptr;
    std::vector<std::shared_ptr<Engine::AudioSource>> listAudioSource;
    std::vector<const void*> listPlayer;
};

// Three music sources (main, second layer, one-shot), each fading out the old track and in the
// new one; the latest request on a source wins.
class BgmPlayer {
public:
    enum class BgmState : std::int32_t { None = 0, FadeIn = 1, FadeOut = 2, Normal = 3 };
    enum class Source : int { Main = 0, Second = 1, NonLoop = 2 };

    float timeFadeIn = 0.5f;
    float timeFadeOut = 0.5f;
    bool IsOn = true;

    void Init(Engine::AudioSystem& audio, std::shared_ptr<Engine::MixerGroup> group, bool isOn,
              float volume);
    void SetStatus(Source source, bool isOn);
    void SetBgm(Source source, std::shared_ptr<Engine::AudioClip> clip, Engine::Component& runner);
    void Stop(Source source, Engine::Component& runner);
    void ForceStop(Source source);
    void SetVolume(Source source, float value);
    BgmState State(Source source) const { return channels[int(source)].state; }
    const std::shared_ptr<Engine::AudioSource>& AudioSourceOf(Source source) const {
        return channels[int(source)].source;
    }

    // Music stored per source for a restart of the status.
    std::function<float()> storedVolume;

private:
    struct Channel {
        std::shared_ptr<Engine::AudioSource> source;
        BgmState state = BgmState::None;
        std::uint64_t run = 0;
    };
    static Engine::Task<> Change(BgmPlayer* self, int index,
                                 std::shared_ptr<Engine::AudioClip> clip, std::uint64_t run);
    std::array<Channel, 3> channels;
};

class SoundManager : public Engine::Component {
public:
    static constexpr std::string_view PrefNameFx = "SoundIsOnFx";
    static constexpr std::string_view PrefNameBgm = "SoundIsOnBgm";
    static constexpr std::string_view PrefFxVolume = "Fx_Volume";
    static constexpr std::string_view PrefBgmVolume = "Bgm_Volume";
    static constexpr float kDefaultVolume = 0.5f;
    // How long screens wait after a tap sound before they leave for a link or a sign-in.
    static constexpr float delay_time = 0.4f;

    // Finds a clip by its asset name ("tap_button", "Main", "atk_Slash"); null when there is none.
    using ClipSource = std::function<std::shared_ptr<Engine::AudioClip>(std::string_view name)>;
    struct Setup {
        Engine::AudioSystem* audio = nullptr;
        Platform::Preferences* preferences = nullptr;
        ClipSource uiClips;
        ClipSource musicClips;
        ClipSource combatClips;
    };

    // Builds the service in the persistent scene (once: a second call returns the first).
    static SoundManager& Create(Engine::SceneLoader& scenes, Setup setup);
    static SoundManager& Instance();
    static SoundManager* TryInstance();
    // Plays a clip of the interface when the sound manager is up; nothing otherwise.
    static void PlayUi(UiClipId id, const void* player = nullptr);
    // The click a control makes of its own as it is pressed, whatever its handler does; it is
    // not counted among the sounds the game answered with.
    static void PlayClick(UiClipId id);
    // The interface sounds the game's flows asked for (clicks left out), for checks of what a
    // tap answered.
    std::uint64_t UiSoundsAsked() const { return uiSoundsAsked; }
    ~SoundManager() override;

    void PlayUiSound(UiClipId id, const void* player);
    void StopUiSound(UiClipId id, const void* player);
    void PlayCombatSound(std::string_view clipName, int idTeam, const void* player);
    void StopCombatSound(std::string_view clipName, const void* player);
    void PlayDieSound(std::string_view race, std::string_view sex, int idTeam, const void* player);
    void PlayHitSound(std::string_view typeAttack, int idTeam, const void* player);
    void PlayHealSound(int idTeam, const void* player);
    // `positive` is the buff kind (0) of the status behaviour.
    void PlayStatusSound(bool positive, int idTeam, const void* player);
    void SetFxMixerState(FxPlayer::MixerGroupId id, FxPlayer::MixerGroupState state);
    void SetFxStatus(bool isOn);
    bool FxStatus() const;
    void SetVolumeFX(float value);
    float GetVolumeFx() const { return pool.CurrentVolume; }

    void SetBgm(BgmId id);
    void SetBgm2(BgmId id);
    void SetBgmNonLoop(BgmId id);
    void StopBgm();
    void StopBgm2();
    void StopBgmNonLoop();
    void ForceStopBgm();
    void SetBgmStatus(bool isOn);
    void SetBgmStatus2(bool isOn);
    void SetBgmStatusNonLoop(bool isOn);
    bool BgmStatus() const { return bgm.IsOn; }
    void SetVolumeBgm(float value);
    void SetVolumeBgm2(float value);
    void SetVolumeBgmNonloop(float value);
    float GetVolumeBgm() const;

    BgmId CurrentBgMusic() const { return currentBgMusic; }
    const BgmPlayer& Music() const { return bgm; }
    const AudioSourcePool& Pool() const { return pool; }
    const FxPlayer& Effects() const { return fx; }

    // Makes `listener` the one that hears and disables the service's own; null gives the hearing
    // back to the service's own listener, enabled again.
    void SetAudioListener(std::shared_ptr<Engine::AudioListener> listener);
    const std::shared_ptr<Engine::AudioListener>& DefaultAudioListener() const {
        return defaultAudioListener;
    }
    const std::shared_ptr<Engine::AudioListener>& CurrentAudioListener() const {
        return currentAudioListener;
    }

protected:
    void OnObjectDestroyed() override;

private:
    void Init(Setup setup);
    void PlayUiClip(UiClipId id, const void* player);
    std::shared_ptr<Engine::AudioClip> UiClip(UiClipId id);
    std::shared_ptr<Engine::AudioClip> MusicClip(BgmId id);
    std::shared_ptr<Engine::AudioClip> CombatClip(std::string_view name);
    void SetTrack(BgmPlayer::Source source, BgmId id, BgmId& current);
    int GetPrefInt(std::string_view key, int fallback) const;
    float GetPrefFloat(std::string_view key, float fallback) const;
    void SetPrefInt(std::string_view key, int value);
    void SetPrefFloat(std::string_view key, float value);

    Setup setup;
    FxPlayer fx;
    BgmPlayer bgm;
    AudioSourcePool pool;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> clipCache;
    BgmId currentBgMusic = BgmId::None;
    BgmId currentBgMusic2 = BgmId::None;
    BgmId currentBgMusicNonLoop = BgmId::None;
    // The listener on the service's own object, used when no scene brings one.
    std::shared_ptr<Engine::AudioListener> defaultAudioListener;
    std::shared_ptr<Engine::AudioListener> currentAudioListener;
    std::uint64_t uiSoundsAsked = 0;
};

}  // namespace Velkar
