// The result popup "s_resultBattleBoss" that ends every mode battle the core completes: victory
// or defeat, the rewards, the arena or prize-hunt panel, suggestions after a defeat, the combat
// report. Its answer (continue, next, or a suggestion) tells the battle core where to go.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/modes/result_records.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "modes/prizehunt/prizehunt_result_bet_info.h"
#include "screens/manager/controller.h"
#include "shop/piggy/piggy_bank.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

class PopupCombatReportData;
struct ProgressObjectQuest;

class PopupResultBattleBoss : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_resultBattleBoss";
    static constexpr std::string_view kEarnFeature = "f_battle_boss";
    // How long the result waits for a flash sale it set off to appear.
    static constexpr double kFlashSaleWaitMs = 1000;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    // A fresh answer for every showing, so an opener still reading the last one keeps it.
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }

    void OnTapToContinue();
    void OnClickBtnNextStage();
    void ListenerClickBtnStat();
    void ListenerClickBtnSuggest(std::string feature);

    bool IsWin() const { return isWin; }
    int PiggyPoints() const { return waitForShowAnimation ? pointToUPdatePiggy : 0; }
    int ShownRewardCells() const;

protected:
    void OnAwake() override;

private:
    // The opening: fills the popup, waits for the store's rating prompt when a win brought it
    // up, and only then plays out the rest, so that nothing of it runs under the prompt.
    Engine::Task<> Open(std::shared_ptr<Data> data);
    Engine::Task<> InitAsync(std::shared_ptr<Data> data);
    // Answers whether the store's rating prompt is due.
    bool ShowCampaignOrTower(const PopupResultData& record);
    // What a won stage or floor shows after the tutorials and the rating prompt.
    void ShowCampaignOrTowerWin(const PopupResultData& record);
    void ShowQuestLines(const std::vector<ProgressObjectQuest>& lines);
    void ShowArena(const PopupResultPvpData& record);
    void ShowPrizeHunt(const PopupResultPzData& record);
    void ShowRewards(const RewardMap& rewards);
    void RemoveAllReward();
    void Banners(bool won);
    void CountResult(const PopupResultDataBase& record);
    void AnalyticEndBattle(const PopupResultDataBase& record);
    void CloseResultBattleBoss();
    // The close and next flows: the piggy bank's points and a flash sale the result brought
    // play out before the popup closes.
    Engine::Task<> CloseFlow();
    Engine::Task<> NextFlow();
    Engine::Task<bool> ShowPiggyAnimation();
    Engine::Task<bool> ShowBosterBundle();
    void ShowPiggyBank();
    void ShowPopupLock(std::string_view feature);
    void FinishOpening(const PopupResultDataBase& record);
    void Answer(int value);
    // A feature the configuration does not name stays locked.
    static bool Unlocked(std::string_view feature);
    // The battle core's state, or the record's when no battle runs.
    static BattleState CurrentState(const PopupResultDataBase& record);
    std::shared_ptr<PopupCombatReportData> ReportData() const;
    // The intro's end of the first fight and the feature tutorials a won stage starts
    // (result_tutorial.cpp); answers whether the store's rating prompt is due after them.
    bool CheckResultTutorials(const PopupResultData& record);
    bool RatingDue(const PopupResultData& record) const;

    VELKAR_BIND(Engine::Node, pveObj);
    VELKAR_BIND(Engine::Node, questLines);
    VELKAR_BIND(Engine::Node, pvpObj);
    VELKAR_BIND(Engine::Node, pzObj);
    VELKAR_BIND(Button, btnMoreInfo);
    VELKAR_BIND(PrizeHuntResultBetInfo, pzBetInfo);
    VELKAR_BIND(Engine::Node, victoryGroup);
    VELKAR_BIND(PiggyBank, piggyBank);
    VELKAR_BIND(Engine::Node, defeatGroup);
    VELKAR_BIND(Engine::Node, rewardContainer);
    VELKAR_BIND(Engine::Node, rewardGroup);
    VELKAR_BIND(Engine::Node, adviceGroup);
    VELKAR_BIND(Engine::Node, inventoryItemTemplate);
    VELKAR_BIND(Engine::Node, parentListReward);
    VELKAR_BIND(Label, txtDamageDeal);
    VELKAR_BIND(Button, btnNextStage);
    VELKAR_BIND(Button, btnClose);
    VELKAR_BIND(Button, btnStat);
    VELKAR_BIND(Button, btnSuggestMerge);
    VELKAR_BIND(Button, btnSuggestForge);
    VELKAR_BIND(Button, btnSuggestGacha);
    VELKAR_BIND(Button, btnSuggestLevelup);
    VELKAR_BIND(Label, txtSuggest);
    VELKAR_BIND(Label, txtPlayerName);
    VELKAR_BIND(Label, txtPvpEloPlayer);
    VELKAR_BIND(Label, txtEnemyName);
    VELKAR_BIND(Label, txtPvpEloEnemy);
    VELKAR_BIND(Label, txtPzPlayerName);
    VELKAR_BIND(Label, txtPzPlayerCurChange);
    VELKAR_BIND(Label, txtPzEnemyName);
    VELKAR_BIND(Label, txtPzEnemyCurChange);
    VELKAR_BIND(UiImage, pzBetIconPlayer);
    VELKAR_BIND(UiImage, pzBetIconEnemy);
    VELKAR_BIND(AvatarUi, avatarPlayer);
    VELKAR_BIND(AvatarUi, avatarEnemy);
    VELKAR_BIND(AvatarUi, avatarPzPlayer);
    VELKAR_BIND(AvatarUi, avatarPzEnemy);

    std::shared_ptr<ReturnedData> returnedData = std::make_shared<ReturnedData>();
    std::shared_ptr<PopupResultDataBase> record;
    bool isWin = false;
    std::string title;
    bool waitingDelay = false;
    // Piggy-bank points this result brought, played before it closes.
    bool waitForShowAnimation = false;
    int pointToUPdatePiggy = 0;
    // This result started a feature tutorial.
    bool isShowFeatureUnlock = false;
    std::vector<std::shared_ptr<Engine::Node>> listInventoryItems;
};

}  // namespace Velkar
