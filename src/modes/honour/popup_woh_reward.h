// A ladder's milestones "s_popupWohReward": one row per milestone with its target, reward and
// holder, claimed one at a time; and the list of the players who completed a milestone
// "s_popupWohTopPlayer".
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
#include "records/core/record_types.h"
#include "records/modes/progression_config.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

// Declared ahead because the row and the adapter point to the popup, while the popup, defined
// further down, contains the adapter.
class PopupWoHReward;
// Pointers and references to these two are enough here, so their headers are not needed.
class WoHLeaderBoardScene;
struct UserProgressionData;

// One milestone: target, reward, holder, and its claim (or the note that nobody reached it).
class WoHRewardDetail : public Engine::Component {
public:
    VELKAR_CLONE(WoHRewardDetail)
    static constexpr std::string_view kNoFrame = "FRAME01";

    // May be called again at no cost; the handlers are set once.
    void Init();
    // Fills the row of milestone `index`; `progressionData` is its holder (none while nobody
    // reached it), `dictProgressionData` the completers by milestone target.
    void SetData(PopupWoHReward* mainScene, ProgressionType typeProgression, int index,
                 const std::map<int, std::vector<Ref<UserProgressionData>>>& dictProgressionData,
                 const Ref<UserProgressionData>& progressionData, bool& needClaim);
    // Does nothing without a config or before SetData has named the popup. A successful claim
    // books the reward, redraws the popup's list and then shows the reward.
    Engine::Task<> OnTapClaim();
    void OnTapIncomplete();
    void OnTapTopPlayerCompleteButton();

    // "claim", "claimed" or "incomplete".
    const std::string& State() const { return state; }
    // The milestone's target, or 0 if the row was filled without a config.
    int Score() const { return score; }
    int Index() const { return currentIndex; }
    const std::string& Description() const { return descriptionText->Text(); }
    const std::string& HolderName() const { return nickName->Text(); }
    bool ClaimBadgeShown() const;

protected:
    void OnAwake() override;

private:
    // Expects one of the three names listed at State(); another string would light the row as if
    // the milestone had been reached.
    void setUiForEachType(const std::string& type);

    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(AllItemView, inventoryItem);
    VELKAR_BIND(Engine::Node, disableInventoryItem);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nickName);
    VELKAR_BIND(Engine::Button, buttonReward);
    // Visible exactly when the claim button is shown and can be tapped, as of the last SetData.
    VELKAR_BIND(Badge, buttonRewardReddot);
    // This button and `topPlayerIncompleteButton` lead to the same note that the milestone is not
    // completed.
    VELKAR_BIND(Engine::Button, buttonIncomplete);
    VELKAR_BIND(Engine::Node, claimedObject);
    VELKAR_BIND(Engine::Node, barImage);
    VELKAR_BIND(Engine::Node, frameReward);
    VELKAR_BIND(Engine::Node, topPlayerCompleteGroup);
    VELKAR_BIND(Engine::Button, topPlayerCompleteButton);
    VELKAR_BIND(Engine::Node, topPlayerIncompleteGroup);
    VELKAR_BIND(Engine::Button, topPlayerIncompleteButton);

    ProgressionType currentTypeProgression = ProgressionType::humanProgression;
    int currentIndex = 0;
    int score = 0;
    // Not owning, and null until the first SetData.
    PopupWoHReward* mainSceneRef = nullptr;
    Ref<UserProgressionData> currentUserProgressionData;
    // The row's own copy of the completers, empty while nobody has reached the milestone.
    std::vector<Ref<UserProgressionData>> currentUserProgressionDataList;
    // The same object as `mainSceneRef`, kept as a Controller for the guard that turns input off
    // during a claim.
    Controller* mainController = nullptr;
    std::string state;
    bool wired = false;
};

// The milestone rows for the recycling list.
class PopupWoHRewardEnhanceScroller : public RecyclingListView::Delegate {
public:
    // This and SetData must both run before the list reloads, because the callbacks below read
    // what they store.
    void InitData(std::shared_ptr<Engine::Node> rowTemplate, float rowSize);
    // Keeps the two pointers and owns neither container. Both must stay alive and in place for as
    // long as the list can ask for cells.
    void SetData(std::vector<Ref<UserProgressionData>>* datas,
                 const std::map<int, std::vector<Ref<UserProgressionData>>>* dataList,
                 ProgressionType ladder, PopupWoHReward* popup);
    void JumpToIndex(RecyclingListView& list, int index);
    int NumberOfCells(RecyclingListView& list) override;
    // The same for all rows, whatever the index.
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

private:
    std::shared_ptr<Engine::Node> rowTemplate;
    float rowSize = 0;
    // A null pointer means no data yet; a null entry inside means a milestone without a holder,
    // which still gets its row.
    std::vector<Ref<UserProgressionData>>* datas = nullptr;
    const std::map<int, std::vector<Ref<UserProgressionData>>>* dataList = nullptr;
    ProgressionType ladder = ProgressionType::humanProgression;
    PopupWoHReward* popup = nullptr;
};

// Keeps one cache entry per ladder and lends the current one to the adapter, so an entry must not
// be erased while the list shows it. Opening the popup requests the data anew; a claim just
// redraws from the cache.
class PopupWoHReward : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupWohReward";
    static constexpr float kRowSize = 354;

    class PopupWoHRewardData : public Data {
    public:
        ::Velkar::ProgressionType ProgressionType = ::Velkar::ProgressionType::humanProgression;
        WoHLeaderBoardScene* mainLeaderBoardSceneRef = nullptr;
    };

    // The two containers are keyed differently: `Datas` by milestone index, with null for no
    // holder, and `DataList` by milestone score. A milestone with index 1 and score 20 is found at
    // Datas[1] and DataList[20].
    struct CachedData {
        std::vector<Ref<UserProgressionData>> Datas;
        std::map<int, std::vector<Ref<UserProgressionData>>> DataList;
        // The manager's clock at the last answer; the negative start value stays until one has
        // come.
        double LastTimeRequest = -9999;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    Engine::Task<> RequestData();
    // Redraws the rows; `index` is a milestone just claimed, or -1.
    Engine::Task<> RefreshView(int index);
    void ForceReddot(ProgressionType ladder, bool value);
    void OnTapClose();
    void OnKeyBack() override { OnTapClose(); }

    ProgressionType Ladder() const { return currentData.ProgressionType; }
    const CachedData* Cached(ProgressionType ladder) const;
    int JumpedTo() const { return jumpedTo; }
    RecyclingListView& List() const { return *scroller; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(Engine::Node, rowTemplate);
    VELKAR_BIND(Engine::Node, emptyList);

    PopupWoHRewardData currentData;
    std::map<ProgressionType, CachedData> cachedData;
    // The list holds this member's address as its delegate from OnAwake on, so it has to live as
    // long as the list uses it.
    PopupWoHRewardEnhanceScroller adapter;
    // The row the list was last sent to, one before the target and not below 0.
    int jumpedTo = 0;
};

// A completer: rank (a medal for the first ranks), name, picture and when, in UTC.
class WoHTopPlayerCompleteDetail : public Engine::Component {
public:
    VELKAR_CLONE(WoHTopPlayerCompleteDetail)
    void SetData(const UserProgressionData& data, int rank);
    const std::string& TimeText() const { return timeText->Text(); }
    const std::string& DateText() const { return dateText->Text(); }

private:
    VELKAR_BIND(Engine::Label, normalRankText);
    // Its children are the medals. ShowRank picks one by index and passes their number to the rank
    // rule.
    VELKAR_BIND(Engine::Node, specialRanks);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, nickNameText);
    VELKAR_BIND(Engine::Label, timeText);
    VELKAR_BIND(Engine::Label, dateText);
};

// Shows the list it is given and requests nothing itself.
class PopupWoHTopPlayerScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupWohTopPlayer";

    class PopupWoHTopPlayerSceneData : public Data {
    public:
        // The order decides the rank, so the list must come sorted; null entries are passed over.
        std::vector<Ref<UserProgressionData>> TopPlayerCompleteDetailsList;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    // The rows shown, in order.
    std::vector<WoHTopPlayerCompleteDetail*> ShownRows() const;

private:
    // Its children are the ready-made rows. None are created while the game runs, so their number
    // limits how many completers can show.
    VELKAR_BIND(Engine::Node, rows);
    VELKAR_BIND(Engine::Node, emptyList);
};

}  // namespace Velkar
