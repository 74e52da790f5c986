/*
 * Runs the end step registered for a battle state and supplies the blocks such steps are built
 * from: closing the socket, showing errors, applying reports and offers, and following the
 * player's answer. LeftWithoutRecord chains the opening: it closes the socket, then lets a socket
 * error, a missing record or an error record end the flow, in that order, and returns true when
 * the caller must stop. Calls to the server manager are skipped while it has no instance.
 */
#include "battle/modes/battle_completion.h"

#include "battle/core/battle_mode_hooks.h"
#include "battle/core/core_manager.h"
#include "battle/logic/character.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/mode_battles.h"
#include "battle/protocol/battle_socket_handler.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/battle_data.h"

namespace Velkar {

namespace {

constexpr double kLoadingAfterAnswerMs = 1000;

}  // namespace

// ---- Plain rules -------------------------------------------------------------------------------

DicItem ItemsGained(const DicItem& newAmounts, DicItem& inventory) {
    // Must run before the new amounts are written to the inventory, or the differences vanish.
    // Holding 100 and receiving 150 gives 50; receiving 80 gives no entry. Known items keep their
    // old amount here; the inserted 0 guarantees that Find has something to return.
    DicItem gained;
    for (const auto& [id, amount] : newAmounts) {
        if (!inventory.Contains(id)) inventory.Set(id, 0);
        const float difference = amount - *inventory.Find(id);
        if (difference > 0) gained.Set(id, difference);
    }
    return gained;
}

// Both ends are included: with highest 3, an answer of 3 stays, while 4 or -1 becomes CONTINUE.
int ResultFollowUp::Normalise(int answer, int highest) {
    return answer >= 0 && answer <= highest ? answer : ResultAnswer::CONTINUE;
}

// ---- Shared steps ------------------------------------------------------------------------------

BattleCompletion::BattleCompletion(std::shared_ptr<CoreManager> owner) : core(std::move(owner)) {}

Engine::Task<> BattleCompletion::Run(BattleState state,
                                     std::shared_ptr<BattleSocketHandler> server) {
    const auto& steps = BattleModeHooks::Instance().completions;
    const auto step = steps.find(state);
    // An entry holding an empty function is treated like a missing one, since calling it would
    // throw; the task then ends normally after the warning.
    if (step == steps.end() || !step->second) {
        Engine::LogWarning(Engine::LogChannel::Battle, "no completion for battle state {}",
                           Engine::EnumName(state));
        co_return;
    }
    co_await step->second(Self<BattleCompletion>(), std::move(server));
}

ModeBattleScreens& BattleCompletion::Screens() {
    return ModeBattleScreens::Current();
}

void BattleCompletion::CloseSocket(BattleSocketHandler& server) {
    // ResetSocket acts on the core's current socket, so a handler the core no longer controls only
    // drops its own subscription.
    if (core->isControling(&server)) {
        core->ResetSocket(false);
    } else {
        server.UnSubscribeBattleMessage();
    }
}

void BattleCompletion::QuestActivity(const std::string& name) {
    if (ServerManager::HasInstance()) ServerManager::Instance().OnQuestActivity.Emit(name, 1);
}

void BattleCompletion::ReportEarned(const DicItem& reward, std::string_view feature) {
    if (reward.Empty()) return;
    AnalyticManager::AnalyticEarnCurrency(reward, std::string(feature));
}

void BattleCompletion::CheckRemainHeroQuest(int ultimateHero) {
    if (ultimateHero > 0 && ServerManager::HasInstance())
        ServerManager::Instance().OnQuestActivity.Emit("UltimateHero", ultimateHero);
}

void BattleCompletion::ApplyReports(const Ref<BattleResponse>& battle) {
    if (!battle || !battle->reports) return;
    for (const auto& entry : core->GetCurrentCharacters()) {
        const CharacterReportData* report = battle->reports->Find(entry.first);
        // A character the server did not report keeps its earlier Report; reports for characters
        // no longer on the table are ignored.
        if (report == nullptr) continue;
        entry.second->Report = {.TotalDamageDeal = report->TotalDamageDeal,
                                .TotalHeal = report->TotalHeal,
                                .TotalDamageTaken = report->TotalDamageTaken};
    }
}

void BattleCompletion::UpdateTriggerOffers(
    const std::optional<std::vector<Ref<TriggerOfferData>>>& offers) {
    User* save = BattleData::TrySave();
    // Absent offers leave the saved list alone, while a present but empty list replaces it.
    if (save == nullptr || !offers || !save->iapData) return;
    save->iapData->listTriggerOffer = offers;
}

void BattleCompletion::MergeEnvelope(const BaseResponse& response) {
    if (ServerManager::HasInstance()) ServerManager::Instance().HandleRewardResponse(response);
}

// The list shares ownership, so its characters stay alive for the result popup even after the core
// removes them.
std::vector<std::shared_ptr<Character>> BattleCompletion::AllCharacters() const {
    std::vector<std::shared_ptr<Character>> all;
    for (const auto& entry : core->GetCurrentCharacters()) all.push_back(entry.second);
    return all;
}

Engine::Task<int> BattleCompletion::ShowResult(std::shared_ptr<PopupResultDataBase> data) {
    Screens().Close(std::string(kTeamBuffPopup));
    co_return co_await Screens().PopupAnswer(std::string(kResultPopup), std::move(data));
}

void BattleCompletion::CloseBattleScreen() {
    Screens().Close(std::string(kBattleScreen));
}

void BattleCompletion::Abandon() {
    Screens().Close(std::string(kTeamBuffPopup));
    // The old characters go before the idle battle is requested, so the removal cannot take away
    // any that it brings.
    core->RemoveAllCharacter();
    core->RequestIdleBattle(false, true);
    CloseBattleScreen();
}

Engine::Task<> BattleCompletion::ShowNoRecord() {
    co_await Screens().ShowErrorBox(kNoRecordHttpCode, kNoRecordErrorCode,
                                    std::string(kNoRecordMessage));
}

Engine::Task<> BattleCompletion::ShowRecordError(int code, std::string message) {
    co_await Screens().ShowErrorBox(code, code, std::move(message));
}

Engine::Task<> BattleCompletion::LeaveWithError(int code, std::string message) {
    // The screens stay open beneath the box until its task finishes; ShowRecordError shows the
    // same box but closes nothing.
    co_await Screens().ShowErrorBox(code, code, std::move(message));
    Screens().Close(std::string(kTeamBuffPopup));
    Screens().Close(std::string(kBattleScreen));
    Screens().SetBattleCamera(false);
}

Engine::Task<bool> BattleCompletion::LeftWithoutRecord(std::shared_ptr<BattleSocketHandler> server,
                                                       bool received, int errorCode,
                                                       std::string errorMessage) {
    CloseSocket(*server);
    // A socket error wins even when a record arrived. The 0 makes the box show the socket's status
    // in both code fields.
    if (co_await SocketErrorStep(server, 0)) co_return true;
    // Success is judged by the empty message, not by errorCode. Without a record the codes passed
    // in are ignored and 401000 is shown.
    if (received && errorMessage.empty()) co_return false;
    co_await LeaveWithError(received ? errorCode : kNoRecordErrorCode,
                            received ? std::move(errorMessage) : std::string(kNoRecordMessage));
    co_return true;
}

Engine::Task<bool> BattleCompletion::SocketErrorStep(std::shared_ptr<BattleSocketHandler> server,
                                                     int httpCode) {
    const std::string error = server->Error();
    if (error.empty()) co_return false;
    const int status = server->Status();
    // A nonzero httpCode replaces only the first code: 401 with status 500 shows 401 and 500,
    // while 0 shows 500 twice.
    co_await Screens().ShowErrorBox(httpCode != 0 ? httpCode : status, status, error);
    Screens().Close(std::string(kTeamBuffPopup));
    CloseBattleScreen();
    co_return true;
}

Engine::Task<> BattleCompletion::SuggestionSteps(int answer, bool isCampaign) {
    ModeBattleScreens& screens = Screens();
    // CONTINUE only navigates. For other answers the sub-loading state goes on before any screen
    // closes and stays on until 1000 ms after the navigation, covering the change of screens.
    if (answer != ResultAnswer::CONTINUE) {
        if (core->hooks.setSubLoadingState) core->hooks.setSubLoadingState(true);
        if (!isCampaign) {
            screens.Close({});
            // Set between the two closes, so the first runs without the check disabled and the
            // second after it; moving this call changes which close it affects.
            if (ResultAnswer::LeadsToAnotherScreen(answer)) screens.DisableCheckForcePopupAtNext();
            screens.Close({});
        }
    }
    co_await screens.NavigateByAnswer(answer, isCampaign);
    if (answer != ResultAnswer::CONTINUE) {
        co_await Engine::Delay(kLoadingAfterAnswerMs);
        if (core->hooks.setSubLoadingState) core->hooks.setSubLoadingState(false);
    }
}

}  // namespace Velkar
