/*
 * Forwards the battle screens' sound and analytics requests to services that may be absent. Each
 * sound call asks for the sound manager anew and returns quietly without one, while events pass
 * through one process-wide set of callbacks.
 */
#include "services/battle_model/battle_services.h"

#include "engine/log/log.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

void BattleSounds::StopUi(UiClipId clip, const void* player) {
    if (SoundManager* sound = SoundManager::TryInstance()) sound->StopUiSound(clip, player);
}

void BattleSounds::Music(BgmId music, bool loop) {
    SoundManager* sound = SoundManager::TryInstance();
    if (!sound) return;
    if (loop) {
        sound->SetBgm(music);
    } else {
        sound->SetBgmNonLoop(music);
    }
}

void BattleSounds::TeamGroupsOff() {
    SoundManager* sound = SoundManager::TryInstance();
    if (!sound) return;
    sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::Off);
    sound->SetFxMixerState(FxPlayer::MixerGroupId::MyTeam, FxPlayer::MixerGroupState::Off);
}

// Built on the first call and shared afterwards, so callbacks assigned through this reference are
// seen by later callers.
BattleScreenServices& BattleScreenServices::Current() {
    static BattleScreenServices services;
    return services;
}

void BattleScreenServices::LogEvent(std::string name,
                                    Platform::AnalyticsParameters parameters) const {
    // Logging comes first because the call below moves the name and the parameters away.
    Engine::LogInfo(Engine::LogChannel::Analytics, "{} ({} values)", name, parameters.size());
    if (logEvent) logEvent(std::move(name), std::move(parameters));
}

}  // namespace Velkar
