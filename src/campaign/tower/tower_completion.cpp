/*
 * Finishes a tower battle as one coroutine: it waits for the server's record, brings the save up
 * to date, shows the result and then acts on the player's answer. There are two early ways out,
 * one without a record and one for a refusal or a tower reset, and each has to close the battle
 * screen and switch the battle camera off itself. RegisterTowerCompletion hooks the coroutine to
 * BattleState::Tower.
 */
#include "campaign/tower/tower_completion.h"

#include "battle/modes/battle_completion.h"
#include "battle/modes/mode_battles.h"
#include "core/save/user_save_utilities.h"
#include "engine/text/format.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

namespace {

using ScreenTexts::Tr;

}  // namespace

// Both pointers are taken by value, so the coroutine holds its own share of each object while it
// is suspended at a co_await.
Engine::Task<> CompleteBattleTower(std::shared_ptr<BattleCompletion> completion,
                                   std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::string name = TowerName(core->towerType);
    const std::optional<EndTowerBattleResponse> record = co_await server->EndTowerBattle();
    // Done before the record is checked, so that every way out leaves the socket closed.
    completion->CloseSocket(*server);
    if (!record) {
        co_await completion->ShowNoRecord();
        completion->CloseBattleScreen();
        completion->Screens().SetBattleCamera(false);
        co_return;
    }
    completion->ApplyReports(record->moreResponse);
    User* save = BattleData::TrySave();
    // Gives the inventory reference something to bind to when there is no save; it is simply an
    // empty list.
    DicItem spare;
    DicItem& inventory = save != nullptr && save->inventory ? save->inventory->items : spare;
    // Has to stay ahead of MergeEnvelope. The inventory is a reference to the save's own items,
    // not a copy, so after the merge the comparison could no longer rely on the amounts held
    // before the battle.
    const DicItem reward = ItemsGained(record->items.value_or(DicItem{}), inventory);
    completion->MergeEnvelope(*record);
    const bool won = core->isPlayerWin;

    // An error text stops the flow after a win or a loss, but a reset without a text stops it only
    // after a win. A lost battle with a silent reset goes on to the normal result.
    if (!record->errorMessage.empty() || (won && record->resetTower)) {
        if (record->resetTower && save != nullptr)
            UserSaveUtilities::UpdateData(record->towerData, save->tower);
        // Only a reset is the server's word to the player; any other refusal is the generic box.
        if (record->resetTower) {
            co_await completion->ShowRecordError(record->errorCode, record->errorMessage);
        } else {
            co_await completion->ShowNoRecord();
        }
        completion->CloseBattleScreen();
        // A reset closes two further screens; any other refusal leaves them open.
        if (record->resetTower) {
            completion->Screens().Close({});
            completion->Screens().Close({});
        }
        completion->Screens().SetBattleCamera(false);
        co_return;
    }
    if (won) {
        completion->QuestActivity("WinTowerBattle");
        completion->CheckRemainHeroQuest(record->ultimateHero);
        // Must run before the floor is read below, which counts on the save already holding the
        // progress after the win.
        if (save != nullptr) UserSaveUtilities::UpdateData(record->towerData, save->tower);
    }
    if (save != nullptr && save->progress && save->progress->teamReward)
        save->progress->teamReward->reviveUsed = record->reviveUsed;
    completion->UpdateTriggerOffers(record->listTriggerOffer);

    int floor = 0;
    if (save != nullptr && save->tower) {
        // After a win the saved number has moved on, so one is taken off to get the floor just
        // fought: a saved 8 means floor 7. After a loss it has not moved and is used as it is.
        if (const auto* info = save->tower->towerInfos.Find(name); info != nullptr && *info)
            floor = (*info)->floors - (won ? 1 : 0);
    }
    int floorCount = 0;
    if (const ConfigAll* config = BattleData::TryConfig()) {
        for (const auto& entry : RowsOf(config->TowerConfigRef)) {
            if (entry.first.starts_with(name)) ++floorCount;
        }
    }
    completion->ReportEarned(reward, "f_battle_boss");
    const bool limit = save != nullptr && UserSaveUtilities::IsLimitChallengeTower(*save, name);

    auto data = std::make_shared<PopupResultData>();
    completion->FillCommon(*data, BattleState::Tower, won);
    data->DictReward = reward;
    data->Title = Engine::FormatText("{0} {1}", Tr("STRING_FLOORS"), floor);
    // Winning floor 7 of 30 offers the next one; winning floor 30 does not, since 30 < 30 is
    // false. The challenge limit also withholds it.
    data->HaveNextStage = won && floor < floorCount && !limit;
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    data->towerType = name;
    data->piggyBankPoint = record->rewardPiggyBank;
    data->hasRevived = record->hasRevived;
    data->flashSale = record->flashSale;
    const int answer = co_await completion->ShowResult(data);

    if (answer == ResultAnswer::NEXT) {
        // The lobby gets the enum name of the tower, not the lower-case key used for the save. It
        // is opened before the battle screen closes.
        co_await completion->Screens().OpenLobby({.state = BattleState::Tower,
                                                  .towerType = Engine::EnumName(core->towerType),
                                                  .IsRetry = true});
        completion->CloseBattleScreen();
        co_return;
    }
    completion->Screens().Close({});
    completion->Screens().SetBattleCamera(false);
    co_await completion->SuggestionSteps(answer, false);
}

void RegisterTowerCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::Tower, &CompleteBattleTower);
}

}  // namespace Velkar
