/*
 * Plays interface and combat effects through a pool of sources, and music through three channels
 * that fade from track to track. An effect request finds its clip in the cache, passes the mixer
 * switches, takes an idle source and starts it. A music request is remembered by the service and
 * run as a coroutine, and a counter on the channel makes an older coroutine give up once a newer
 * request arrives. Without an audio system the service still answers calls and stores settings but
 * plays nothing. Create must run before Instance, which throws otherwise.
 */
#include "screens/sound/sound_manager.h"

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "platform/storage/preferences.h"

namespace Velkar {
namespace {

// Does not own the service. Create sets it, and both the destroy callback and the destructor clear
// it.
SoundManager* instance = nullptr;

}  // namespace

// ---- FxPlayer

void FxPlayer::Init(bool isOn) {
    // Both team groups start off, so combat clips stay silent until SetMixerState turns MyTeam or
    // EnemyTeam on; interface clips can sound as soon as Fx is on.
    listMixerGroupState.fill(MixerGroupState::Off);
    listMixerGroupState[int(MixerGroupId::Hud)] = MixerGroupState::On;
    SetStatus(isOn);
}

void FxPlayer::SetStatus(bool isOn) {
    listMixerGroupState[int(MixerGroupId::Fx)] = isOn ? MixerGroupState::On : MixerGroupState::Off;
}

// Team 0 is the player's own side; any other number, negative ones included, counts as the enemy.
FxPlayer::MixerGroupId FxPlayer::GetMixerGroupId(int idTeam) {
    return idTeam == 0 ? MixerGroupId::MyTeam : MixerGroupId::EnemyTeam;
}

// Needs a clip, the Fx switch on and the group's own switch on. With Fx off and Hud on, an
// interface clip is still refused.
bool FxPlayer::CanPlay(const std::shared_ptr<Engine::AudioClip>& clip, MixerGroupId id) const {
    if (!clip) return false;
    if (listMixerGroupState[int(MixerGroupId::Fx)] == MixerGroupState::Off) return false;
    return listMixerGroupState[int(id)] == MixerGroupState::On;
}

void FxPlayer::SetMixerState(MixerGroupId id, MixerGroupState state) {
    listMixerGroupState[int(id)] = state;
}

void FxPlayer::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip,
                         const std::shared_ptr<Engine::AudioSource>& source,
                         MixerGroupId id) const {
    source->SetClip(clip);
    // Pooled sources are reused, so one that last played for the enemy team must be moved to the
    // new group before it starts. A missing group leaves the source where it was.
    if (listMixerGroup[int(id)]) source->SetGroup(listMixerGroup[int(id)]);
    source->SetLoop(false);
    source->Play();
}

void FxPlayer::StopSound(const std::shared_ptr<Engine::AudioSource>& source) {
    if (source && source->IsPlaying()) source->Stop();
}

// ---- AudioSourcePool

void AudioSourcePool::Init(Engine::AudioSystem& system, float volume) {
    audio = &system;
    listAudioSource.reserve(64);
    listPlayer.reserve(64);
    CurrentVolume = volume;
    for (int i = 0; i < kInitialSources; ++i) AddNewAudioSource();
}

// Both lists grow together, because entry i of listPlayer names the user of source i.
std::shared_ptr<Engine::AudioSource> AudioSourcePool::AddNewAudioSource() {
    auto source = audio->CreateSource(audio->Effects());
    source->SetVolume(CurrentVolume);
    listAudioSource.push_back(source);
    listPlayer.push_back(nullptr);
    return source;
}

void AudioSourcePool::SetVolume(float value) {
    CurrentVolume = value;
    for (const auto& source : listAudioSource) source->SetVolume(value);
}

// The first source that is not playing is taken, whoever used it before. With all 16 initial
// sources busy, a new one is added at index 16. The source is not started here, so the caller must
// start it before asking again or it may get the same one twice. `player` is only a tag to
// compare, never dereferenced.
std::shared_ptr<Engine::AudioSource> AudioSourcePool::GetFreeSource(const void* player) {
    for (std::size_t i = 0; i < listAudioSource.size(); ++i) {
        if (!listAudioSource[i]->IsPlaying()) {
            listPlayer[i] = player;
            return listAudioSource[i];
        }
    }
    auto source = AddNewAudioSource();
    listPlayer.back() = player;
    return source;
}

// A tag stays on its source after the clip ends, so the playing check is needed as well as the
// player and the name. With several matches the first in list order is returned.
std::shared_ptr<Engine::AudioSource> AudioSourcePool::TryGetPlayingSource(
    std::string_view clipName, const void* player) const {
    for (std::size_t i = 0; i < listAudioSource.size(); ++i) {
        const auto& source = listAudioSource[i];
        if (listPlayer[i] == player && source->IsPlaying() && source->Clip() &&
            source->Clip()->Name() == clipName)
            return source;
    }
    return nullptr;
}

// ---- BgmPlayer

void BgmPlayer::Init(Engine::AudioSystem& audio, std::shared_ptr<Engine::MixerGroup> group,
                     bool isOn, float volume) {
    for (int i = 0; i < 3; ++i) {
        channels[i].source = audio.CreateSource(group);
        channels[i].source->SetVolume(volume);
        channels[i].source->SetLoop(i != int(Source::NonLoop));
        channels[i].state = BgmState::None;
    }
    IsOn = isOn;
    for (int i = 0; i < 3; ++i) {
        if (!isOn) ForceStop(Source(i));
    }
}

// IsOn is one flag for all three sources, while the stop or restart acts on `source` alone.
void BgmPlayer::SetStatus(Source source, bool isOn) {
    IsOn = isOn;
    if (!isOn) {
        ForceStop(source);
        return;
    }
    // Switched on, the track the source holds starts again with a fade. The routine runs on the
    // sound service that owns this player.
    Channel& channel = channels[int(source)];
    SoundManager* runner = SoundManager::TryInstance();
    // After a ForceStop the source holds no clip, so this returns and the service's FollowTrack
    // brings the remembered track back instead.
    if (!runner || &runner->Music() != this || !channel.source || !channel.source->Clip()) return;
    ++channel.run;
    runner->StartRoutine(Change(this, int(source), channel.source->Clip(), channel.run));
}

void BgmPlayer::SetBgm(Source source, std::shared_ptr<Engine::AudioClip> clip,
                       Engine::Component& runner) {
    Channel& channel = channels[int(source)];
    // Outdates the coroutine still waiting on this channel. If run 4 is in its fade-out when this
    // makes it 5, run 4 wakes, sees the difference and ends without starting its clip.
    ++channel.run;
    runner.StartRoutine(Change(this, int(source), std::move(clip), channel.run));
}

void BgmPlayer::Stop(Source source, Engine::Component& runner) {
    SetBgm(source, nullptr, runner);
}

void BgmPlayer::ForceStop(Source source) {
    Channel& channel = channels[int(source)];
    // Raised even though nothing new starts, or a waiting Change would wake later and start its
    // track after the stop.
    ++channel.run;
    if (!channel.source) return;
    channel.source->CancelFade();
    channel.source->Stop();
    channel.source->SetClip(nullptr);
    channel.state = BgmState::None;
}

void BgmPlayer::SetVolume(Source source, float value) {
    if (channels[int(source)].source) channels[int(source)].source->SetVolume(value);
}

// The clip and run number are taken by value because the coroutine goes on after its caller has
// returned. `self` is a plain pointer, so the player must outlive the routine.
Engine::Task<> BgmPlayer::Change(BgmPlayer* self, int index,
                                 std::shared_ptr<Engine::AudioClip> clip, std::uint64_t run) {
    Channel& channel = self->channels[index];
    const auto source = channel.source;
    // A channel already in FadeOut skips this block: if track B is waiting for A to fade and C is
    // asked for, C does not wait again but starts at once from the volume reached so far.
    if (channel.state == BgmState::FadeIn || channel.state == BgmState::Normal) {
        channel.state = BgmState::FadeOut;
        source->CancelFade();
        source->FadeVolume(0, self->timeFadeOut);
        // The fade times are in seconds and the delay in milliseconds, so 0.5 becomes 500.
        co_await Engine::DelayRealtime(self->timeFadeOut * 1000.0);
        if (run != channel.run) co_return;
        source->Stop();
    }
    // A null clip is how Stop ends a track. The source keeps its old clip here, unlike after
    // ForceStop, so the state has to tell that it is no longer in use.
    if (!clip) {
        channel.state = BgmState::None;
        co_return;
    }
    channel.state = BgmState::FadeIn;
    // The fade starts from where the volume stands: silence after a fade-out, the stored volume
    // on a source that has played nothing yet.
    source->SetClip(clip);
    source->Play();
    source->CancelFade();
    // Read only now, so a volume stored during the fade-out is the one the new track rises to.
    const float target = self->storedVolume ? self->storedVolume() : SoundManager::kDefaultVolume;
    source->FadeVolume(target, self->timeFadeIn);
    co_await Engine::DelayRealtime(self->timeFadeIn * 1000.0);
    // An outdated run must not mark the channel Normal while a newer one is still fading.
    if (run != channel.run) co_return;
    channel.state = BgmState::Normal;
}

// ---- SoundManager

namespace {

// The remembered track of a source that music was switched on for: nothing when the source
// holds it already (it has just started again), else a change to it.
void FollowTrack(BgmPlayer& bgm, BgmPlayer::Source source, std::shared_ptr<Engine::AudioClip> clip,
                 Engine::Component& runner) {
    // Comparing pointers is enough because MusicClip hands out the same cached object for the same
    // track.
    const auto& playing = bgm.AudioSourceOf(source);
    if (playing && playing->Clip() == clip) return;
    bgm.SetBgm(source, std::move(clip), runner);
}

}  // namespace

// A later call ignores its `setup` and leaves the running service as it is.
SoundManager& SoundManager::Create(Engine::SceneLoader& scenes, Setup setup) {
    if (instance) return *instance;
    auto node = Make<Engine::Node>("SoundManager");
    auto manager = node->Add<SoundManager>();
    instance = manager.get();
    manager->defaultAudioListener = node->Add<Engine::AudioListener>();
    manager->currentAudioListener = manager->defaultAudioListener;
    scenes.DontDestroyOnLoad(node);
    manager->Init(std::move(setup));
    return *manager;
}

void SoundManager::SetAudioListener(std::shared_ptr<Engine::AudioListener> listener) {
    if (!listener) {
        if (defaultAudioListener) defaultAudioListener->SetEnabled(true);
        currentAudioListener = defaultAudioListener;
        return;
    }
    listener->SetEnabled(true);
    // The comparison keeps the service's own listener enabled when it is itself passed in.
    if (defaultAudioListener && defaultAudioListener != listener)
        defaultAudioListener->SetEnabled(false);
    currentAudioListener = std::move(listener);
}

SoundManager& SoundManager::Instance() {
    if (!instance) throw std::logic_error("there is no sound service");
    return *instance;
}

SoundManager* SoundManager::TryInstance() {
    return instance;
}

SoundManager::~SoundManager() {
    if (instance == this) instance = nullptr;
}

// Cleared here as well as in the destructor, since a shared pointer may keep the object in memory
// after it is destroyed. The comparison stops any other instance from clearing the pointer of the
// current one.
void SoundManager::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    Component::OnObjectDestroyed();
}

// Without preferences reads give the fallback and writes are dropped, so settings last only as
// long as the service.
int SoundManager::GetPrefInt(std::string_view key, int fallback) const {
    return setup.preferences ? setup.preferences->GetInt(key, fallback) : fallback;
}

float SoundManager::GetPrefFloat(std::string_view key, float fallback) const {
    return setup.preferences ? setup.preferences->GetFloat(key, fallback) : fallback;
}

void SoundManager::SetPrefInt(std::string_view key, int value) {
    if (setup.preferences) setup.preferences->SetInt(key, value);
}

void SoundManager::SetPrefFloat(std::string_view key, float value) {
    if (setup.preferences) setup.preferences->SetFloat(key, value);
}

void SoundManager::Init(Setup value) {
    // Stored first because the preference reads below go through it.
    setup = std::move(value);
    // Only a stored 1 means on; a missing key counts as 1.
    fx.Init(GetPrefInt(PrefNameFx, 1) == 1);
    // Returning here leaves the pool without sources and the groups null, which is why the play
    // methods test setup.audio before they use either.
    if (!setup.audio) {
        LogWarning(Engine::LogChannel::Audio,
                   "sound service without audio: everything stays silent");
        return;
    }
    Engine::AudioSystem& audio = *setup.audio;
    fx.listMixerGroup[int(FxPlayer::MixerGroupId::Fx)] = audio.Effects();
    fx.listMixerGroup[int(FxPlayer::MixerGroupId::Hud)] = audio.Ui();
    // The team groups hang under the effects group, so each side can be switched on its own.
    fx.listMixerGroup[int(FxPlayer::MixerGroupId::MyTeam)] =
        audio.CreateGroup("MyTeam", audio.Effects());
    fx.listMixerGroup[int(FxPlayer::MixerGroupId::EnemyTeam)] =
        audio.CreateGroup("EnemyTeam", audio.Effects());
    // Set before any fade can run, so that Change reads the stored volume rather than the default.
    bgm.storedVolume = [this] { return GetVolumeBgm(); };
    bgm.Init(audio, audio.Music(), GetPrefInt(PrefNameBgm, 1) == 1, GetVolumeBgm());
    const float fxVolume = GetPrefFloat(PrefFxVolume, kDefaultVolume);
    // Writes the value back, so the key exists after the first start.
    SetPrefFloat(PrefFxVolume, fxVolume);
    pool.Init(audio, fxVolume);
}

std::shared_ptr<Engine::AudioClip> SoundManager::UiClip(UiClipId id) {
    const std::string_view name = UiClipName(id);  // throws outside the list
    const auto key = fmt::format("ui/{}", name);
    if (const auto found = clipCache.find(key); found != clipCache.end()) return found->second;
    auto clip = setup.uiClips ? setup.uiClips(name) : nullptr;
    // A null result is cached too, so a clip that was not found is not searched for again. The
    // "ui/", "music/" and "combat/" prefixes keep equal names from different sources apart in the
    // one map.
    clipCache.emplace(key, clip);
    return clip;
}

std::shared_ptr<Engine::AudioClip> SoundManager::MusicClip(BgmId id) {
    const std::string_view name = BgmName(id);
    const auto key = fmt::format("music/{}", name);
    if (const auto found = clipCache.find(key); found != clipCache.end()) return found->second;
    auto clip = setup.musicClips ? setup.musicClips(name) : nullptr;
    clipCache.emplace(key, clip);
    return clip;
}

std::shared_ptr<Engine::AudioClip> SoundManager::CombatClip(std::string_view name) {
    const auto key = fmt::format("combat/{}", name);
    if (const auto found = clipCache.find(key); found != clipCache.end()) return found->second;
    auto clip = setup.combatClips ? setup.combatClips(name) : nullptr;
    clipCache.emplace(key, clip);
    return clip;
}

void SoundManager::PlayUi(UiClipId id, const void* player) {
    if (SoundManager* sound = TryInstance()) sound->PlayUiSound(id, player);
}

// Goes straight to PlayUiClip and so past the counter that PlayUiSound raises.
void SoundManager::PlayClick(UiClipId id) {
    if (SoundManager* sound = TryInstance()) sound->PlayUiClip(id, nullptr);
}

void SoundManager::PlayUiSound(UiClipId id, const void* player) {
    // Counted before any check, so a request that stays silent because effects are off still
    // counts.
    ++uiSoundsAsked;
    PlayUiClip(id, player);
}

void SoundManager::PlayUiClip(UiClipId id, const void* player) {
    const auto clip = UiClip(id);
    // Checked before a source is requested, so a muted or missing clip neither takes a source nor
    // grows the pool.
    if (!setup.audio || !fx.CanPlay(clip, FxPlayer::MixerGroupId::Hud)) return;
    fx.PlaySound(clip, pool.GetFreeSource(player), FxPlayer::MixerGroupId::Hud);
}

// Finds the source by clip name and player, so it must be given the same `player` as the call that
// started the sound. StopSound accepts the null that comes back when nothing matches.
void SoundManager::StopUiSound(UiClipId id, const void* player) {
    FxPlayer::StopSound(pool.TryGetPlayingSource(UiClipName(id), player));
}

void SoundManager::PlayCombatSound(std::string_view clipName, int idTeam, const void* player) {
    const auto clip = CombatClip(clipName);
    const auto group = FxPlayer::GetMixerGroupId(idTeam);
    if (!setup.audio || !fx.CanPlay(clip, group)) return;
    fx.PlaySound(clip, pool.GetFreeSource(player), group);
}

void SoundManager::StopCombatSound(std::string_view clipName, const void* player) {
    FxPlayer::StopSound(pool.TryGetPlayingSource(clipName, player));
}

// Race "orc" and sex "male" ask for the clip "death_orc_male".
void SoundManager::PlayDieSound(std::string_view race, std::string_view sex, int idTeam,
                                const void* player) {
    PlayCombatSound(fmt::format("death_{}_{}", race, sex), idTeam, player);
}

void SoundManager::PlayHitSound(std::string_view typeAttack, int idTeam, const void* player) {
    PlayCombatSound(fmt::format("atk_{}", typeAttack), idTeam, player);
}

void SoundManager::PlayHealSound(int idTeam, const void* player) {
    PlayCombatSound("ActionHeal", idTeam, player);
}

void SoundManager::PlayStatusSound(bool positive, int idTeam, const void* player) {
    PlayCombatSound(positive ? "TakeBuff" : "TakeDebuff", idTeam, player);
}

void SoundManager::SetFxMixerState(FxPlayer::MixerGroupId id, FxPlayer::MixerGroupState state) {
    fx.SetMixerState(id, state);
}

void SoundManager::SetFxStatus(bool isOn) {
    fx.SetStatus(isOn);
    SetPrefInt(PrefNameFx, isOn ? 1 : 0);
}

bool SoundManager::FxStatus() const {
    return fx.listMixerGroupState[int(FxPlayer::MixerGroupId::Fx)] == FxPlayer::MixerGroupState::On;
}

// The pool applies the value to its present sources and remembers it for those it adds later.
void SoundManager::SetVolumeFX(float value) {
    pool.SetVolume(value);
    SetPrefFloat(PrefFxVolume, value);
}

void SoundManager::SetTrack(BgmPlayer::Source source, BgmId id, BgmId& current) {
    // Remembered before the checks, so a track asked for while music is off is not lost:
    // SetBgm(Battle) then plays nothing, and SetBgmStatus(true) later starts Battle. None only
    // clears the memory and does not stop what is playing.
    current = id;
    if (!setup.audio || !bgm.IsOn || id == BgmId::None) return;
    const auto clip = MusicClip(id);
    const auto& playing = bgm.AudioSourceOf(source);
    // Asking again for the track already playing must not restart it. The clip alone does not
    // prove that it plays, since a stopped or fading source still holds it, so the state is
    // checked too.
    if (playing && playing->Clip() == clip && bgm.State(source) != BgmPlayer::BgmState::None &&
        bgm.State(source) != BgmPlayer::BgmState::FadeOut)
        return;
    bgm.SetBgm(source, clip, *this);
}

void SoundManager::SetBgm(BgmId id) {
    SetTrack(BgmPlayer::Source::Main, id, currentBgMusic);
}
void SoundManager::SetBgm2(BgmId id) {
    SetTrack(BgmPlayer::Source::Second, id, currentBgMusic2);
}
void SoundManager::SetBgmNonLoop(BgmId id) {
    SetTrack(BgmPlayer::Source::NonLoop, id, currentBgMusicNonLoop);
}

// Fades the track out but keeps it remembered, so switching music on later can start it again.
void SoundManager::StopBgm() {
    if (setup.audio) bgm.Stop(BgmPlayer::Source::Main, *this);
}
void SoundManager::StopBgm2() {
    if (setup.audio) bgm.Stop(BgmPlayer::Source::Second, *this);
}
void SoundManager::StopBgmNonLoop() {
    if (setup.audio) bgm.Stop(BgmPlayer::Source::NonLoop, *this);
}

// Cuts all three sources at once, without a fade.
void SoundManager::ForceStopBgm() {
    if (!setup.audio) return;
    for (int i = 0; i < 3; ++i) bgm.ForceStop(BgmPlayer::Source(i));
}

void SoundManager::SetBgmStatus(bool isOn) {
    SetPrefInt(PrefNameBgm, isOn ? 1 : 0);
    if (!setup.audio) {
        // Without audio the flag is still kept, so BgmStatus answers with the chosen setting.
        bgm.IsOn = isOn;
        return;
    }
    // Must come before FollowTrack: it sets IsOn and restarts a clip the source still holds, and
    // FollowTrack then acts only if the remembered track is a different one.
    bgm.SetStatus(BgmPlayer::Source::Main, isOn);
    if (isOn && currentBgMusic != BgmId::None)
        FollowTrack(bgm, BgmPlayer::Source::Main, MusicClip(currentBgMusic), *this);
}

void SoundManager::SetBgmStatus2(bool isOn) {
    // The three status setters share one preference key, so the last call decides whether music is
    // on at the next start.
    SetPrefInt(PrefNameBgm, isOn ? 1 : 0);
    if (!setup.audio) return;
    bgm.SetStatus(BgmPlayer::Source::Second, isOn);
    if (isOn && currentBgMusic2 != BgmId::None)
        FollowTrack(bgm, BgmPlayer::Source::Second, MusicClip(currentBgMusic2), *this);
}

void SoundManager::SetBgmStatusNonLoop(bool isOn) {
    SetPrefInt(PrefNameBgm, isOn ? 1 : 0);
    if (!setup.audio) return;
    bgm.SetStatus(BgmPlayer::Source::NonLoop, isOn);
    if (isOn && currentBgMusicNonLoop != BgmId::None)
        FollowTrack(bgm, BgmPlayer::Source::NonLoop, MusicClip(currentBgMusicNonLoop), *this);
}

// Changes the main source at once; the other two pick up the stored value at their next fade-in,
// because all three volume setters write the same key.
void SoundManager::SetVolumeBgm(float value) {
    bgm.SetVolume(BgmPlayer::Source::Main, value);
    SetPrefFloat(PrefBgmVolume, value);
}
void SoundManager::SetVolumeBgm2(float value) {
    bgm.SetVolume(BgmPlayer::Source::Second, value);
    SetPrefFloat(PrefBgmVolume, value);
}
void SoundManager::SetVolumeBgmNonloop(float value) {
    bgm.SetVolume(BgmPlayer::Source::NonLoop, value);
    SetPrefFloat(PrefBgmVolume, value);
}

float SoundManager::GetVolumeBgm() const {
    return GetPrefFloat(PrefBgmVolume, kDefaultVolume);
}

}  // namespace Velkar
