// The end of a mode battle after its loop has stopped: it waits for the server's end record,
// closes the battle socket, applies the record to the save, fills the result popup, awaits the
// player's answer and leads on. It holds no battle token: it outlives its run, its handler and
// its screens, and a restart ends its waits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/modes/battle_result_data.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/battle/battle_end_records.h"

namespace Velkar {

class BattleSocketHandler;
class CoreManager;
struct User;

// The reward of a record that lists new absolute amounts: what each item rose by. An item the
// inventory lacks is added with 0 first, so it shows with its whole amount.
DicItem ItemsGained(const DicItem& newAmounts, DicItem& inventory);
// The stage's boss reward of the world map ("id-amount;..."), equal ids added.
DicItem StageBossReward(int areaStage);
// The boss record a guild battle's damage goes to; `damage` keeps the best, `lastDamage` this one.
void RecordBossDamage(DungeonDamageRecord& record, std::int64_t damage);

class BattleCompletion : public Engine::Object {
public:
    explicit BattleCompletion(std::shared_ptr<CoreManager> core);

    // The completion step of `state`.
    Engine::Task<> Run(BattleState state, std::shared_ptr<BattleSocketHandler> server);

    Engine::Task<> CompleteBattleBoss(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleTower(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleShadow(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleArena(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattlePrizeHunt(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleTokensHunter(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleFriend(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleArcaneMaze(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleHeroTrial(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleGrand(std::shared_ptr<BattleSocketHandler> server);
    Engine::Task<> CompleteBattleChallenge(std::shared_ptr<BattleSocketHandler> server);

    // After a completion that failed: the fight's characters go, the idle battle comes back and
    // the battle screens close, so that the player is home with something to press.
    void Abandon();

    // The result popup and the team-buff popup's names.
    static constexpr std::string_view kResultPopup = "s_resultBattleBoss";
    static constexpr std::string_view kGuildResultPopup = "s_resultBattleGuildBoss";
    static constexpr std::string_view kTeamBuffPopup = "s_teamBuff";

private:
    void ApplyReports(const Ref<BattleResponse>& battle);
    void UpdateTriggerOffers(const std::optional<std::vector<Ref<TriggerOfferData>>>& offers);
    void MergeEnvelope(const BaseResponse& response);
    std::vector<std::shared_ptr<Character>> AllCharacters() const;
    template <class T>
    void FillCommon(T& data, BattleState state, bool isPlayerWin) const;
    // Closes the team-buff popup, opens the result popup and answers its choice.
    Engine::Task<int> ShowResult(std::shared_ptr<PopupResultDataBase> data);
    // A lost or failed end: the error box, then the battle screens close. True when it stopped.
    Engine::Task<bool> SocketErrorStep(std::shared_ptr<BattleSocketHandler> server, int httpCode);
    Engine::Task<> ShowNoRecord();
    Engine::Task<> ShowRecordError(int code, std::string message);
    // The follow-up of answers other than 0 and 1: the campaign's, or the tower's, maze's and
    // grand adventure's, which close the mode's screens beneath and have no quest page.
    Engine::Task<> SuggestionSteps(int answer, bool isCampaign);
    void CloseBattleScreen();

    std::shared_ptr<CoreManager> core;
};

}  // namespace Velkar
