/*
 * Ends a campaign stage battle, from the server's answer to the screen the player sees next.
 * CompleteBattleBoss is installed as the completion step of BossLoop; it asks the server for the
 * result, writes it to the save, shows the result popup and then acts on the player's answer. The
 * order carries meaning: the fought stage is read before the save moves on, and the next stage
 * after it. A missing record or an error message ends the task early, before any result is shown.
 */
#include "campaign/worldmap/stage_completion.h"

#include "battle/core/view_manager.h"
#include "battle/modes/battle_completion.h"
#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/text/compact_parsers.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

namespace {

using ScreenTexts::Tr;

}  // namespace

// Without a config or a row for the stage the result is empty, so callers need no check of their
// own. A bossReward of "CUR1-500;CUR2-10" gives CUR1 500 and CUR2 10.
DicItem StageBossReward(int areaStage) {
    DicItem reward;
    const ConfigAll* config = BattleData::TryConfig();
    if (config == nullptr) return reward;
    const auto row = FindRow(config->WorldMapConfigRef, areaStage);
    if (!row) return reward;
    for (const auto& [id, amount] : Utilities::ParseStringToDictReward(row->bossReward))
        reward.Set(id, static_cast<float>(amount));
    return reward;
}

Engine::Task<> CompleteBattleBoss(std::shared_ptr<BattleCompletion> completion,
                                  std::shared_ptr<BattleSocketHandler> server) {
    // Holding a shared pointer keeps the core alive across every co_await below, even if the
    // battle lets go of it meanwhile.
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndBossBattleResponse> record = co_await server->EndBossBattle();
    // Closed before the answer is looked at, so each way out of the function leaves the socket
    // closed.
    completion->CloseSocket(*server);
    if (!record) {
        co_await completion->ShowNoRecord();
        // Nothing to show: the battle screen closes, as after every other failed end.
        core->RemoveAllCharacter();
        core->RequestIdleBattle(false, true);
        completion->CloseBattleScreen();
        co_return;
    }
    AreaManager& area = AreaManager::Instance();
    // Must be read before the win below writes the new stage and refreshes the manager. After
    // clearing 1004 the title should still say "1-4", although the next stage is a later one by
    // then.
    const int foughtStage = area.NextAreaStage();
    const std::string foughtLabel = Utilities::AreaStageToString(foughtStage);
    completion->ApplyReports(record->moreResponse);
    const DicItem reward = StageBossReward(foughtStage);
    completion->MergeEnvelope(*record);
    // The stage's configured reward counts as earned, won or lost.
    completion->ReportEarned(reward, "f_battle_boss");
    const bool isBossStage = BattleStateExtension::IsBossStage(BattleState::BossLoop);
    // The outcome is copied now, as later steps change the running battle and all of them must
    // agree on who won.
    const bool won = core->isPlayerWin;

    // An answer with an error never passes as a result, won or lost: nothing is applied.
    if (!record->errorMessage.empty()) {
        co_await completion->ShowRecordError(record->errorCode, record->errorMessage);
        completion->CloseBattleScreen();
        completion->Screens().Close({});
        core->RequestIdleBattle(false, true);
        co_return;
    }

    // There may be no save, or one with parts missing, so every use below checks the pointers it
    // goes through.
    User* save = BattleData::TrySave();
    bool isNextArea = false;
    if (won) {
        // The stage comes from the server's record and is not counted up here. The save is written
        // first, then AreaManager is refreshed, and only then is it asked for the next area.
        if (save != nullptr && save->lb) save->lb->currentAreaStage = record->currentAreaStage;
        area.RefreshData();
        // The integer division leaves the area of the cleared stage. With 1000 ids per area, a
        // cleared 1040 followed by area 2 gives 1 < 2, a new area; a cleared 1004 followed by area
        // 1 gives 1 < 1, the same area.
        isNextArea = record->currentAreaStage / Utilities::stagesPerAreaId < area.NextArea();
        if (save != nullptr && save->progress && save->progress->currentIdleReward) {
            save->progress->currentIdleReward->remainRewards = record->idleReward;
            save->progress->currentIdleReward->startIdleTime = record->startIdleTime;
        }
        if (save != nullptr) UserSaveUtilities::UpdateData(record->challenge, save->challenge);
        completion->QuestActivity("WinBossBattle");
        completion->CheckRemainHeroQuest(record->ultimateHero);
        if (ServerManager::HasInstance())
            ServerManager::Instance().UpdateLevelAccount(record->newLevel, record->currentExp);
        // Sent after the save and the manager are up to date, so listeners that read them find the
        // new stage.
        EventObsever::Instance().BroadcastEvent(EventUpdateStageArea());
    }
    // Outside the block for a win, because a revive can be used up in a lost battle as well.
    if (save != nullptr && save->progress && save->progress->teamReward)
        save->progress->teamReward->reviveUsed = record->reviveUsed;
    completion->UpdateTriggerOffers(record->listTriggerOffer);

    auto data = std::make_shared<PopupResultData>();
    completion->FillCommon(*data, BattleState::BossLoop, won);
    data->DictReward = reward;
    data->Title = Tr("STRING_STAGE") + " " + foughtLabel;
    data->NextStage = area.NextAreaStage();
    // Without a save the cleared stage counts as 0. A next stage is offered only after a win, and
    // not once the last stage is cleared.
    const int cleared = save != nullptr && save->lb ? save->lb->currentAreaStage : 0;
    data->HaveNextStage = won && !Utilities::IsLastAreaStage(cleared);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    data->piggyBankPoint = record->rewardPiggyBank;
    data->hasRevived = record->hasRevived;
    data->flashSale = record->flashSale;
    // The task rests here until the popup gives its answer; the steps below depend on that answer
    // and on whether a new area opened.
    const int answer = co_await completion->ShowResult(data);

    if (isNextArea) {
        core->RemoveAllCharacter();
        // The cinematic has to finish before the camera target is read: the battle position and
        // the grid are moved to that target, and only then are the heroes spawned.
        co_await core->View().StartCinematicNewArea(AreaManager::Instance().NextArea());
        const glm::vec3 target = core->View().CameraTarget();
        core->SetCurrentBattlePosition(target);
        core->GetBattleGrid().SetNewBasePosition(target.z);
        if (save != nullptr && save->formationHeroes) {
            // The spawn works on a copy, so the formation held in the save stays as it is.
            std::vector<std::string> formation = save->formationHeroes->mainFormation;
            core->SpawnIdlePlayerCharacter(formation);
        }
        core->InitDataView();
    }
    // Going on to the next stage leaves here, skipping the idle battle and the sound changes
    // below. The lobby loads a map only when the area changed.
    if (answer == ResultAnswer::NEXT) {
        co_await completion->Screens().OpenLobby(
            {.state = BattleState::BossLoop, .IsNeedLoadMap = isNextArea});
        completion->CloseBattleScreen();
        co_return;
    }
    core->RemoveAllCharacter();
    core->RequestIdleBattle(isNextArea || isBossStage, true);
    // Switched off before the screens close, so that a forced popup does not get in the way of the
    // screen the answer leads to.
    if (ResultAnswer::LeadsToAnotherScreen(answer))
        completion->Screens().DisableCheckForcePopupAtNext();
    completion->Screens().Close({});
    if (SoundManager* sound = SoundManager::TryInstance()) {
        sound->SetBgm(BgmId::Combat);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::Off);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::MyTeam, FxPlayer::MixerGroupState::Off);
    }
    co_await completion->SuggestionSteps(answer, true);
}

// The hook is keyed by battle state, so it must be set before a BossLoop battle ends.
void RegisterStageCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::BossLoop, &CompleteBattleBoss);
}

}  // namespace Velkar
