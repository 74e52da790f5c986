// The popups that list rewards in rows of item cells: PopupReward shows what the player has just
// received and, when dismissed, sends the icons flying to where they belong; PopupReviewReward
// shows what the player could get, without the flight.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct BaseResponse;

// One row of a reward list: up to five item cells.
class RewardsCellView : public Engine::Component {
public:
    VELKAR_CLONE(RewardsCellView)
    static constexpr int kCellsPerRow = 5;

    struct RewardsCellViewData {
        std::vector<Engine::Ref<Item>> rewardItem;
        int dataIndex = 0;
    };

    void Init(const RewardsCellViewData& data);
    // The row's item cells that are shown, in row order.
    std::vector<AllItemView*> getItemViewsVisible() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::LinearLayout, row);
    VELKAR_BIND(AllItemView, item0);
    VELKAR_BIND(AllItemView, item1);
    VELKAR_BIND(AllItemView, item2);
    VELKAR_BIND(AllItemView, item3);
    VELKAR_BIND(AllItemView, item4);
    std::array<AllItemView*, kCellsPerRow> rewardsItemView{};
};

// What the two reward popups share: the title, the rows and the recycled list that shows them.
class RewardListPopup : public Controller, public RecyclingListView::Delegate {
public:
    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

    const std::vector<RewardsCellView::RewardsCellViewData>& Rows() const { return rows; }
    // The row cells of the list that stand inside its viewport now.
    std::vector<RewardsCellView*> ShownRows() const;

protected:
    struct Look {
        float cellSize;
        float oneRowHeight;
        float manyRowsHeight;
    };
    explicit RewardListPopup(Look look) : look(look) {}

    void OnAwake() override;
    // Fills title and rows: the items first, then the heroes, five to a row.
    void Fill(const std::string& title, const std::vector<Engine::Ref<Item>>& items,
              const std::vector<Engine::Ref<Item>>& heroes);
    RecyclingListView& List() const { return *scroller; }

    virtual void OnTapBackground() = 0;

private:
    VELKAR_BIND(Label, txtTitle);
    VELKAR_BIND(Button, btnBackground);
    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(Engine::Node, rowTemplate);

    Look look;
    std::vector<RewardsCellView::RewardsCellViewData> rows;
};

class PopupReward : public RewardListPopup {
public:
    static constexpr std::string_view kScene = "s_popupReward";

    class PopupRewardData : public Data {
    public:
        // Shown as they stand, in the map's order.
        DicItem DictRewardItems;
        // Heroes (CharacterInfo values), shown after the items.
        std::vector<Engine::Ref<Item>> ListRewardHeroes;
        // Shown untranslated; empty shows the common rewards title.
        std::string Title;
        // Rewards without a target fly to the maze marker instead of the bag.
        bool moveToMaze = false;

        // The rewards of a response to show: its non-zero rewards that are not hero types, then
        // every rewarded hero card with amount 1.
        static DicItem GetShowRewardDataFromServerRespone(const BaseResponse* response);
    };

    // Rows of 180 in a list of 420.6: two whole rows show, and the top of a third below them.
    PopupReward() : RewardListPopup({180, 220.3f, 420.6f}) {}

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

protected:
    void OnTapBackground() override { OnKeyBack(); }

private:
    Engine::Task<> Close();

    bool moveTomaze = false;
    bool closing = false;
};

class PopupReviewReward : public RewardListPopup {
public:
    static constexpr std::string_view kScene = "s_popupReviewReward";

    class PopupReviewRewardData : public Data {
    public:
        std::vector<Engine::Ref<Item>> ListItems;
        std::vector<Engine::Ref<Item>> ListRewardHeroes;
        std::string Title;
    };

    PopupReviewReward() : RewardListPopup({200, 206.3f, 420.252f}) {}

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

protected:
    void OnTapBackground() override { OnKeyBack(); }
};

}  // namespace Velkar
