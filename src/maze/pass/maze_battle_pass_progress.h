// The maze pass as a tab of the shop's battle ship: the points, the season's time left, one row
// per level of the chosen reward set with its free and premium rewards, and the buttons to
// change the set, buy the premium column and go to the maze. A tap on a reward claims all that
// is due; the server decides what that is.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "records/core/items.h"
#include "records/maze/maze_pass.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class MazeBattlePassProgress;

// One level: the free and the premium column, and a background lit once the level is reached.
class BattlePassItemView : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassItemView)

    // One column's cells.
    struct BattlePassElementView {
        std::shared_ptr<Engine::Node> itemContainer;
        std::vector<std::shared_ptr<AllItemView>> itemPool;
    };
    using ClaimAction = std::function<void(BattlePassItemView&, bool isPremium)>;

    void OnInit(const MazeBattlePassRewardConfig& configDatadata,
                MazeBattlePassProgress* mazeBattlePassProgress, int index,
                Engine::Ref<MazeBattlePassDataResponse> curentData, ClaimAction onClamReward);
    bool IsUnlock() const;
    // Anything claimed before, in either column.
    bool checkIsClaimFirstIitem() const;
    Engine::Task<> OnClickToItem(bool isPremium);

    const std::vector<Item>& Items(bool isPremium) const {
        return isPremium ? itemsPremium : itemsFree;
    }
    const BattlePassElementView& Column(bool isPremium) const {
        return isPremium ? premiumView : freeView;
    }
    int Index() const { return index; }

protected:
    void OnAwake() override;

private:
    void InitElement(BattlePassElementView& progressView, const std::string& config, bool isPremium,
                     bool showEffect);

    VELKAR_BIND(AllItemView, itemTemplate);
    VELKAR_BIND(Engine::Node, freeContainer);
    VELKAR_BIND(Engine::Node, premiumContainer);
    VELKAR_BIND(Engine::Node, activeBg);
    VELKAR_BIND(Engine::Node, deactiveBg);
    VELKAR_BIND(Engine::Label, txtLevel);

    ClaimAction OnClaimReward;
    BattlePassElementView freeView;
    BattlePassElementView premiumView;
    MazeBattlePassRewardConfig configDatadata;
    Engine::Ref<MazeBattlePassDataResponse> curentData;
    MazeBattlePassProgress* mazeBattlePassProgress = nullptr;
    std::vector<Item> itemsFree;
    std::vector<Item> itemsPremium;
    int index = 0;
};

class MazeBattlePassProgress : public BasePanelShop {
public:
    VELKAR_CLONE(MazeBattlePassProgress)
    static constexpr float off_reset_time_bg = 50;
    static constexpr std::string_view kFeatureMaze = "arcanemaze";
    static constexpr std::string_view kPointIcon = "CUR_HEROIC_MERITS";

    void Show(Engine::Ref<MerchantShipTabResponse> merchantShipTabResponse) override;
    Engine::Task<> Init();
    Engine::Task<> OnClaimReward(std::shared_ptr<BattlePassItemView> obj, bool isPremium);
    Engine::Task<> OnChangRewardClick();
    Engine::Task<> OnUnlockPremiumPassClick();
    void OnGoToArCanmaze();

    // For checks.
    const std::vector<std::shared_ptr<BattlePassItemView>>& Rows() const { return milestonePool; }
    bool ChangeRewardShown() const { return btnChangeReward->GetNode()->ActiveSelf(); }
    bool UnlockPremiumShown() const { return btnUnlockPremiumPass->GetNode()->ActiveSelf(); }
    const Engine::Ref<MazeBattlePassDataResponse>& CurrentData() const { return currentData; }
    bool IsOutOfTime() const { return isOutOftime; }
    float SideBarFill() const;

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    void UpdateBatlePassPoint();
    void RefreshScroll();
    void SetTimeView();
    Engine::Task<> IeRunCountdown();
    void ShowBuyBattle();

    VELKAR_BIND(Engine::Button, btnGoToMaze);
    VELKAR_BIND(Engine::Button, btnUnlockPremiumPass);
    VELKAR_BIND(Engine::Button, btnChangeReward);
    VELKAR_BIND(Engine::Node, iconBuyPass);
    VELKAR_BIND(Engine::Node, iconNotBuyPass);
    VELKAR_BIND(Engine::UiImage, iconBattlePassPoint);
    VELKAR_BIND(Engine::Label, txtBattlePassPoint);
    VELKAR_BIND(Engine::Label, txtReset);
    VELKAR_BIND(Engine::Node, img_reset_bg);
    VELKAR_BIND(BattlePassItemView, rowTemplate);
    VELKAR_BIND(BattlePassProgressSideBar, progressSideBar);
    VELKAR_BIND(Engine::Node, txtEmpty);

    std::vector<std::shared_ptr<BattlePassItemView>> milestonePool;
    Engine::Ref<MazeBattlePassConfigResponse> battlePassConfig;
    Engine::Ref<MazeBattlePassDataResponse> currentData;
    bool isOutOftime = false;
    bool countdownRunning = false;
};

}  // namespace Velkar
