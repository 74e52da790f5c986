// The end of a mode battle after its loop has stopped: it waits for the server's end record,
// closes the battle socket, applies the record to the save, fills the result popup, awaits the
// player's answer and leads on. It holds no battle token: it outlives its run, its handler and
// its screens, and a restart ends its waits. The battle knows no mode: the step of each battle
// kind is its owner's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/core/battle_mode_hooks.h"
#include "battle/core/core_manager.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/protocol/battle_socket_handler.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/battle/battle_end_records.h"
#include "services/battle_model/team_buff_data.h"

namespace Velkar {

// The reward of a record that lists new absolute amounts: what each item rose by. An item the
// inventory lacks is added with 0 first, so it shows with its whole amount.
DicItem ItemsGained(const DicItem& newAmounts, DicItem& inventory);

// Each battle kind's owner sets its step (BattleModeHooks::SetCompletion) and builds it from the
// steps below, which every kind shares; this header brings what a step uses of the battle: the
// core, the socket handler with the end records and the screens.
class BattleCompletion : public Engine::Object {
public:
    explicit BattleCompletion(std::shared_ptr<CoreManager> core);

    // The completion step of `state`.
    Engine::Task<> Run(BattleState state, std::shared_ptr<BattleSocketHandler> server);

    // After a completion that failed: the fight's characters go, the idle battle comes back and
    // the battle screens close, so that the player is home with something to press.
    void Abandon();

    // The result popup and the team-buff popup's names.
    static constexpr std::string_view kResultPopup = "s_resultBattleBoss";
    static constexpr std::string_view kGuildResultPopup = "s_resultBattleGuildBoss";
    static constexpr std::string_view kTeamBuffPopup = kTeamBuffScene;
    // The box of an end without a record.
    static constexpr int kNoRecordHttpCode = 401;
    static constexpr int kNoRecordErrorCode = 401000;
    static constexpr std::string_view kNoRecordMessage = "Something when wrong";
    // The pause before the screens of the maze and the grand adventure close under a result.
    static constexpr double kModeScreensDelayMs = 500;

    // ---- Steps the completions share ----------------------------------------------------

    const std::shared_ptr<CoreManager>& GetCore() const { return core; }
    // The screens the battles use (ModeBattleScreens::Current).
    static ModeBattleScreens& Screens();
    // The socket of a finished battle is closed; a newer battle's handler is left alone.
    void CloseSocket(BattleSocketHandler& server);
    // The server's totals of each character, on the characters still on the table.
    void ApplyReports(const Ref<BattleResponse>& battle);
    static void UpdateTriggerOffers(
        const std::optional<std::vector<Ref<TriggerOfferData>>>& offers);
    static void MergeEnvelope(const BaseResponse& response);
    static void QuestActivity(const std::string& name);
    // The analytics of a reward earned in `feature`; an empty reward is not reported.
    static void ReportEarned(const DicItem& reward, std::string_view feature);
    static void CheckRemainHeroQuest(int ultimateHero);
    std::vector<std::shared_ptr<Character>> AllCharacters() const;
    template <class T>
    void FillCommon(T& data, BattleState state, bool isPlayerWin) const {
        data.state = state;
        data.IsPlayerWin = isPlayerWin;
        data.ListAllCharacter = AllCharacters();
    }
    // Closes the team-buff popup, opens the result popup and answers its choice.
    Engine::Task<int> ShowResult(std::shared_ptr<PopupResultDataBase> data);
    // A lost or failed end: the error box, then the battle screens close. True when it stopped.
    Engine::Task<bool> SocketErrorStep(std::shared_ptr<BattleSocketHandler> server, int httpCode);
    Engine::Task<> ShowNoRecord();
    Engine::Task<> ShowRecordError(int code, std::string message);
    // A replayed end without a usable record: the error is shown, nothing applied, the battle
    // left.
    Engine::Task<> LeaveWithError(int code, std::string message);
    // The opening of a mode battle's end once its record came or did not: the socket closes,
    // then a lost socket, a missing record or an error record leaves the battle. True when it
    // left.
    Engine::Task<bool> LeftWithoutRecord(std::shared_ptr<BattleSocketHandler> server, bool received,
                                         int errorCode, std::string errorMessage);
    template <class Record>
    Engine::Task<bool> LeftWithoutRecord(std::shared_ptr<BattleSocketHandler> server,
                                         const std::optional<Record>& record) {
        return LeftWithoutRecord(std::move(server), record.has_value(),
                                 record ? record->errorCode : kNoRecordErrorCode,
                                 record ? record->errorMessage : std::string());
    }
    // The follow-up of answers other than 0 and 1: the campaign's, or the tower's, maze's and
    // grand adventure's, which close the mode's screens beneath and have no quest page.
    Engine::Task<> SuggestionSteps(int answer, bool isCampaign);
    void CloseBattleScreen();

private:
    std::shared_ptr<CoreManager> core;
};

}  // namespace Velkar
