/*
 * Runs the end of a tokens hunter battle, from the server's record to the next screen. The record
 * feeds the reports, the save and the result popup, and the player's answer then leads either back
 * to the idle battle or to a new search. RegisterTokensHunterCompletion hooks this in for its
 * battle state.
 */
#include "modes/tokens/tokens_hunter_completion.h"

#include "battle/modes/battle_completion.h"
#include "modes/tokens/popup_tokens_hunter_buy_more_chance.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "modes/tokens/tokens_hunter_matching_scene.h"
#include "records/modes/modes_wire.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

Engine::Task<> CompleteBattleTokensHunter(std::shared_ptr<BattleCompletion> completion,
                                          std::shared_ptr<BattleSocketHandler> server) {
    const std::shared_ptr<CoreManager> core = completion->GetCore();
    const std::optional<EndTokensHunterBattleResponse> record =
        co_await server->WaitEndTokensHunterBattle();
    // This must come before the record is used: the lines below dereference the optional without a
    // check.
    if (co_await completion->LeftWithoutRecord(server, record)) co_return;
    completion->ApplyReports(record->moreResponse);
    completion->MergeEnvelope(*record);
    completion->ReportEarned(record->rewards, "f_battle_token");

    auto data = std::make_shared<PopupResultTokensHunterData>();
    completion->FillCommon(*data, BattleState::TokensHunter, record->isPlayerWin);
    data->DictReward = record->rewards;
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    // Without enemy data the popup's enemy fields keep their defaults.
    if (server->enemyThData) {
        data->enemyId = server->enemyThData->enemyId;
        data->enemyNickName = server->enemyThData->name;
        data->enemyAvatar = server->enemyThData->avatarId;
    }
    const int answer = co_await completion->ShowResult(data);
    // Reloaded before the answer is acted on, so the attempt check below sees the count after this
    // battle.
    if (TokensHunterManager* hunter = TokensHunterManager::Instance())
        co_await hunter->GetTokensHunterData();
    // Captures the shared pointers by value, and is used by both ways back to the idle battle.
    const auto backToIdle = [core, completion] {
        core->RequestIdleBattle(true, false);
        completion->Screens().Close({});
        completion->Screens().SetBattleCamera(false);
    };
    SceneManager* manager = SceneManager::TryInstance();
    // Continue, and every answer without a step of its own, return to the idle battle.
    if (answer != ResultAnswer::NEXT || manager == nullptr) {
        backToIdle();
        co_return;
    }
    // Another fight: the matching screen again, after buying an attempt when none is left.
    SceneManager& screens = *manager;
    const TokensHunterManager* hunter = TokensHunterManager::Instance();
    const TokensHunterData* state = hunter ? hunter->Record() : nullptr;
    // A missing record is treated like zero attempts and leads to the purchase popup; with one
    // attempt left it is skipped.
    if (!state || state->chance <= 0) {
        const auto bought = co_await screens.PopupWithReturnedData(
            std::string(PopupTokensHunterBuyMoreChance::kScene), nullptr);
        // Anything but YES, including a popup that returned nothing, means no attempt was bought.
        if (!bought || bought->Result != ReturnedData::YES) {
            backToIdle();
            co_return;
        }
    }
    // The battle screen is closed only once an attempt is assured, just before the matching screen
    // opens.
    completion->CloseBattleScreen();
    co_await screens.AsyncView(std::string(TokensHunterMatchingScene::kScene), false, nullptr,
                               true);
}

void RegisterTokensHunterCompletion() {
    BattleModeHooks::Instance().SetCompletion(BattleState::TokensHunter,
                                              &CompleteBattleTokensHunter);
}

}  // namespace Velkar
