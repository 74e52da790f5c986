// The arena screen "s_arena": the season's leader board with the player's own row pinned under
// it, the season countdown, the rewards, the record, the defence team and the fight, which opens
// the opponent panel inside this screen. While shown it reloads the board every 15 s.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "modes/arena/popup_choose_pvp.h"
#include "records/battle/battle_end_records.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct FindEloConfig;

// One row of the leader board: rank (a medal for the first ranks), avatar, name, rating and
// defence power.
class ArenaItem : public Engine::Component {
public:
    VELKAR_CLONE(ArenaItem)
    static constexpr std::string_view kFrame = "FRAME01";

    void SetData(const UserPvpData& data);
    // The player's own row: rank, level, avatar, name, rating and the power of the saved
    // defence team with all the player's bonus sources.
    void SetDataSelf(int selfRank);
    const UserPvpData& Shown() const { return shown; }

private:
    VELKAR_BIND(Engine::Label, txtRank);
    VELKAR_BIND(Engine::Node, lstIconRank);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, txtNickName);
    VELKAR_BIND(Engine::Label, txtPvpElo);
    VELKAR_BIND(Engine::Label, txtCp);
    UserPvpData shown;
};

class SceneArena : public Controller, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = "s_arena";
    static constexpr float DELAY_TIME_REQUEST = 15;
    static constexpr float kCellSize = 174;
    static constexpr int kOpponentsPicked = 5;
    static constexpr int kUpPicked = 3;

    // The loaded arena screen, or null.
    static SceneArena* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override { ListenerBtnBack(); }

    Engine::Task<> RequestArenaData();
    // The cached opponent offer, or a new one from the server; none after a failure, which
    // closes the arena.
    Engine::Task<std::optional<std::vector<Ref<UserPvpData>>>> GetListPvpFight();
    Engine::Task<bool> ListenerBtnFight();
    void ListenerBtnReward();
    void ListenerBtnRecord();
    Engine::Task<> ListenerBtnTeam();
    void ListenerBtnDailyRanking();
    Engine::Task<> ListenerBtnClaimDailyReward();
    void ListenerBtnSeasonRewardInfor();
    void ListenerBtnBack();
    void OpenScene(std::string sceneName);
    // The notice that the season is over; the arena does not tell it again when the notice
    // closes.
    Engine::Task<> ShowSeasonEnd();
    void ShowData();
    void UpdateLeaderBoardView();
    void ResetView();
    void SetTimeView();
    // A local pick of five opponents around the player's rating; the screen shows the server's
    // offer as it comes, so nothing calls it.
    std::vector<Ref<UserPvpData>> GetRandomEnemy();

    void ResetListEnemyData(std::optional<std::vector<Ref<UserPvpData>>> list) {
        ListFindEnemy = std::move(list);
    }

    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

    std::vector<Ref<UserPvpData>> ListLeaderBoardPvpData;
    std::optional<std::vector<Ref<UserPvpData>>> ListFindEnemy;
    std::vector<std::string> lastGetEnemy;
    bool IsNeedRefreshEnemy = false;
    int numday = 0;
    double lastTimeRequest = 0;

    PopupChoosePvp& ChoosePanel() const;
    ArenaItem& SelfRow() const { return *selfArenaItem; }
    const std::string& SeasonText() const { return txtSeasonEnd->Text(); }
    bool FightBadgeShown() const;
    bool RewardBadgeShown() const;
    bool RecordBadgeShown() const;

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void CheckTimeToRequest();
    Engine::Task<> IeRunCountdown();
    void StartCountdown();
    void StopCountdown();
    void ShowBadges();
    Engine::Task<> OpenOpponents();
    void ShowTutorial();
    void AnalyticEarnCurrency(const DicItem& reward) const;

    VELKAR_BIND(Engine::Node, arenaItemPrefab);
    VELKAR_BIND(ArenaItem, selfArenaItem);
    VELKAR_BIND(Engine::Button, btnRewards);
    VELKAR_BIND(Engine::Button, btnRecord);
    VELKAR_BIND(Engine::Button, btnTeam);
    VELKAR_BIND(Engine::Button, btnPrizeHunt);
    VELKAR_BIND(Engine::Button, btnFight);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnSeasonReward);
    VELKAR_BIND(Engine::Button, btnDailyRanking);
    VELKAR_BIND(Engine::Button, btnClaimDaily);
    VELKAR_BIND(Engine::Label, txtSeasonEnd);
    VELKAR_BIND(PopupChoosePvp, popupChoosePvp);
    VELKAR_BIND(Engine::Node, mainPanelLeaderboard);
    VELKAR_BIND(Engine::Node, emptyBoard);
    VELKAR_BIND(Engine::Badge, fightReddot);
    VELKAR_BIND(Engine::Badge, rewardReddot);
    VELKAR_BIND(Engine::Badge, recordReddot);
    VELKAR_BIND(RecyclingListView, scroller);

    bool ready = false;
    bool countdownRunning = false;
    bool seasonEndNoticeOpen = false;
    std::uint64_t countdownRun = 0;
};

}  // namespace Velkar
