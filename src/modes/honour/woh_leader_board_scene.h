// A wall-of-honour ladder's leader board "s_wohLeaderBoard": the ranked players with their
// scores, the player's own row, and the button to the ladder's milestone rewards.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/record_types.h"
#include "records/modes/progression_config.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct UserLeaderBoardData;

// One leader-board row: the rank (a medal for the first ranks), the picture, name and score.
// A tap opens the player's profile.
class WoHDataDetail : public Engine::Component {
public:
    VELKAR_CLONE(WoHDataDetail)
    void SetData(const UserLeaderBoardData& data, ProgressionType typeProgression);
    // The player's own row, from the save; hidden while the save's stage is below 0.
    void SetDataSelf(int selfRank, ProgressionType typeProgression);
    Engine::Task<> OnTap();

    const std::string& UserId() const { return userId; }
    const std::string& RankText() const { return normalRankText->Text(); }
    bool RankTextShown() const;
    // The medal shown, -1 for none.
    int MedalShown() const;
    const std::string& PointText() const { return pointText->Text(); }
    // Whose profile the row opens, and the screen blocked meanwhile (none).
    Controller* controller = nullptr;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, normalRankText);
    VELKAR_BIND(Engine::Node, specialRanks);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nickNameText);
    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(Engine::UiImage, raceIcon);
    VELKAR_BIND(Engine::Node, pointBgImage);
    VELKAR_BIND(Engine::Button, itemButton);
    std::string userId;
};

// The leader board's rows for the recycling list.
class WoHRecyclingScroller : public RecyclingListView::Delegate {
public:
    void SetData(std::vector<Ref<UserLeaderBoardData>> rows, ProgressionType ladder);
    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

    std::vector<Ref<UserLeaderBoardData>> listData;
    std::shared_ptr<Engine::Node> rowTemplate;
    float sizeRow = 0;
    int count = 0;
    ProgressionType progressionType = ProgressionType::humanProgression;
};

class WoHLeaderBoardScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_wohLeaderBoard";
    static constexpr float kRowSize = 168;

    class WoHLeaderBoardData : public Data {
    public:
        ProgressionType progressionType = ProgressionType::humanProgression;
    };

    struct CachedData {
        std::vector<Ref<UserLeaderBoardData>> LbDatas;
        int SelfRank = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override { OnTapBackKey(); }

    Engine::Task<> RequestData();
    void OnTapRewardButton();
    void OnTapBackKey();
    void UpdateReddot();

    ProgressionType Ladder() const { return currentData.progressionType; }
    const std::map<ProgressionType, CachedData>& Cached() const { return cachedData; }
    // The own row of the layout that shows, and whether the ladder's rows are listed.
    WoHDataDetail& SelfRow() const;
    bool ListShown() const;
    bool RewardBadgeShown() const { return redDot->IsVisible(); }
    const std::string& Title() const { return titleText->Text(); }

    // Maps a board key to its ladder; nothing calls it.
    static ProgressionType GetProgressionType(LeaderBoardIndex index);

protected:
    void OnAwake() override;

private:
    void setActiveLadder(bool active);
    void ResetView();
    void RefreshData();

    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Node, listImageTypeLadder);
    VELKAR_BIND(Engine::Node, bgTypeLadderImage);
    VELKAR_BIND(Engine::Node, factionGroup);
    VELKAR_BIND(RecyclingListView, factionScroller);
    VELKAR_BIND(Engine::Node, factionRowTemplate);
    VELKAR_BIND(WoHDataDetail, wohDataSelfLadder);
    VELKAR_BIND(Engine::Node, stageAndTowerGroup);
    VELKAR_BIND(RecyclingListView, stageAndTowerScroller);
    VELKAR_BIND(Engine::Node, stageAndTowerRowTemplate);
    VELKAR_BIND(WoHDataDetail, wohDataSelfStageAndTower);
    VELKAR_BIND(Engine::Button, rewardButton);
    VELKAR_BIND(Badge, redDot);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, emptyBoard);

    WoHLeaderBoardData currentData;
    std::map<ProgressionType, CachedData> cachedData;
    std::map<ProgressionType, double> lastTimeRequests;
    WoHRecyclingScroller factionAdapter;
    WoHRecyclingScroller stageAndTowerAdapter;
};

}  // namespace Velkar
