// The parts every progress panel shares: a milestone row with the free package and the paid one
// side by side, the side bar that fills with the milestones reached, and the rules that turn a
// group of packages into rows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "shop/screen/shop_button.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct UserProgressPackageResponse;
struct UserProgressPackageValueResponse;

namespace MilestoneRules {

// One milestone with both of its packages.
struct Row {
    int milestone = 0;
    Engine::Ref<UserProgressPackageValueResponse> free;
    Engine::Ref<UserProgressPackageValueResponse> premium;
};

// The milestones of `key` ("star", "area", "floor") that have a free and a paid package, in
// ascending order when `sorted`, else in the order each first occurs.
std::vector<Row> Rows(const UserProgressPackageResponse& group, std::string_view key, bool sorted);
// The row to scroll to: the first with a free package to take, else the first with a paid one;
// -1 when nothing can be taken.
int ScrollTarget(const std::vector<Row>& rows);
// Milestones whose two packages are both unlocked.
int Reached(const std::vector<Row>& rows);

}  // namespace MilestoneRules

// A row of milestones: the free column and the paid column.
class ProgressMilestoneView : public Engine::Component {
public:
    struct ProgressMilestoneViewData {
        virtual ~ProgressMilestoneViewData() = default;
        Engine::Ref<UserProgressPackageValueResponse> free;
        Engine::Ref<UserProgressPackageValueResponse> premium;
    };
    // The parts of one column, bound from the layout's "free..." and "premium..." nodes.
    struct ProgressMilestoneElementView {
        Engine::Node* itemContainer = nullptr;
        ShopButton* button = nullptr;
        Engine::Node* clamedPanel = nullptr;
        std::vector<std::shared_ptr<AllItemView>> itemPool;
    };

    void Init(std::shared_ptr<ProgressMilestoneViewData> data);
    const std::shared_ptr<ProgressMilestoneViewData>& CurrentData() const { return currentData; }
    ShopButton& FreeButton() const { return *freeButton; }
    ShopButton& PremiumButton() const { return *premiumButton; }
    std::size_t RewardCellsShown(bool premium) const;

protected:
    void OnAwake() override;
    virtual void OnInitCantClaimButton(ShopButton& button, ProgressMilestoneViewData& data,
                                       bool isPremium) {}
    virtual void OnInit(ProgressMilestoneViewData& data) {}
    virtual void OnBeforeInitButton(ShopButton& button, ProgressMilestoneViewData& data) {}
    virtual void OnInitButton(ShopButton& button, ProgressMilestoneViewData& data) {}

private:
    void InitElement(ProgressMilestoneElementView& progressView,
                     const Engine::Ref<UserProgressPackageValueResponse>& progressData,
                     bool isPremium);
    void InitButton(ProgressMilestoneElementView& view,
                    const Engine::Ref<UserProgressPackageValueResponse>& data, bool isPremium);

    VELKAR_BIND(AllItemView, itemPrefab);
    VELKAR_BIND(Engine::Node, freeItems);
    VELKAR_BIND(ShopButton, freeButton);
    VELKAR_BIND(Engine::Node, freeClaimed);
    VELKAR_BIND(Engine::Node, premiumItems);
    VELKAR_BIND(ShopButton, premiumButton);
    VELKAR_BIND(Engine::Node, premiumClaimed);
    VELKAR_BIND(Engine::Label, premiumLimitText);

    ProgressMilestoneElementView freeView;
    ProgressMilestoneElementView premiumView;
    std::shared_ptr<ProgressMilestoneViewData> currentData;
};

// The vertical bar beside the rows.
class ProgressSideBar : public Engine::Component {
public:
    enum class TypeSlide { Mid = 0, Top = 1 };
    struct ProgressSideBarData {
        virtual ~ProgressSideBarData() = default;
        int total = 0;
        int current = 0;
    };
    // The fill for the data, or none for another kind of bar.
    static std::optional<float> Fill(TypeSlide typeSlide, int current, int total);

    TypeSlide typeSlide = TypeSlide::Top;
    void Init(ProgressSideBarData& data);
    float ShownFill() const { return shownFill; }

protected:
    virtual void OnInit(ProgressSideBarData& data) {}

private:
    VELKAR_BIND(Engine::Node, fillRect);
    float shownFill = 0;
};

// The text markers of a campaign or tower side bar, one per milestone.
class ProgressTextSideBar : public ProgressSideBar {
public:
    struct TextSideBarData : ProgressSideBarData {
        std::vector<int> milestones;
        std::string textKey;
    };
    std::vector<std::string> ShownTexts() const;

protected:
    void OnAwake() override;
    void OnInit(ProgressSideBarData& data) override;

private:
    VELKAR_BIND(Engine::Label, progressTextPrefab);
    std::vector<std::shared_ptr<Engine::Label>> pool;
};

}  // namespace Velkar
