// The tokens hunter's milestones "s_tokensHunterMilestone": the milestone points held, a track
// segment and a reward row per milestone, claimed one by one or all at once; the premium pass
// popup "s_popupHunterMilestone", which multiplies every milestone reward by five; and the way to
// the mode's offers in the shop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/modes/event_mode_config.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/item_views.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// The track segment of one milestone: its threshold, the node once reached, the fill to the next.
class TokensMilestoneProgress : public Engine::Component {
public:
    VELKAR_CLONE(TokensMilestoneProgress)
    void Init(const TokensHunterMilestoneConfig& config, int index);
    bool FillShown() const { return fill->ActiveSelf(); }
    bool NodeShown() const { return node->ActiveSelf(); }
    bool BaseShown() const { return baseBar->ActiveSelf(); }

private:
    VELKAR_BIND(Engine::Label, txtMilestone);
    VELKAR_BIND(Engine::Node, baseBar);
    VELKAR_BIND(Engine::Node, fill);
    VELKAR_BIND(Engine::Node, node);
    TokensHunterMilestoneConfig milestoneConfig;
};

// One milestone row: its rewards (five times with the premium pass) and its claim.
class TokensMilestoneItem : public Engine::Component {
public:
    VELKAR_CLONE(TokensMilestoneItem)
    void Init(const TokensHunterMilestoneConfig& config, Controller* owner);
    bool CheckPlayerMilestone() const;
    Engine::Task<> OnCollectClick();
    // Sends this row's id alone and takes the reward, but does not redraw. Go through
    // OnCollectClick, which reloads the record and refreshes the row afterwards.
    Engine::Task<> PostClaimMilestoneRewards();

    // Set by Init and 0 until then; it is turned into text for the claim request.
    int id = 0;
    // Derived from the record on each RefreshUI; a claim does not set it directly.
    bool isClaim = false;
    const std::vector<std::shared_ptr<AllItemView>>& Cells() const { return cells; }
    bool ClaimShown() const { return btnClaim->GetNode()->ActiveSelf(); }
    // Reads only the button's own flag, which RefreshUI leaves untouched while the milestone is
    // not reached, so check ClaimShown too.
    bool ClaimUsable() const { return btnClaim->Interactable(); }
    // Keeps its last text after the milestone is reached; MissingShown tells whether it still
    // applies.
    const std::string& MissingText() const { return txtRequired->Text(); }
    bool MissingShown() const { return requiredGroup->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    void RefreshUI();

    VELKAR_BIND(AllItemView, rewardTemplate);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Node, requiredGroup);
    VELKAR_BIND(Engine::Label, txtRequired);
    VELKAR_BIND(Engine::Node, highlight);

    // A copy, so the row can redraw after a claim without looking its milestone up again.
    TokensHunterMilestoneConfig milestoneConfig;
    // The screen that holds this row, not owned. Init sets it before the claim button gets its
    // handler, and the claim passes it to the input guard.
    Controller* controller = nullptr;
    std::vector<std::shared_ptr<AllItemView>> cells;
};

// OnAwake wires the buttons and reads the end time, OnActive starts the countdown, and OnShown and
// OnTopView draw the content. RefreshUI can be called at any time after that, as it reads the
// points and the record again.
class TokensHunterMilestoneScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_tokensHunterMilestone";
    // The id under which pointsItem shows the balance.
    static constexpr std::string_view CUR_MILESTONE_ID = "CUR_MILESTONE_001";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnTopView() override;
    void OnHidden() override;

    void RefreshUI();
    Engine::Task<> OnCollectAllClick();
    Engine::Task<> OnDetailsClick();
    Engine::Task<> OnEventOfferClick();
    // Takes the ids by value, because the coroutine needs its own list while it is suspended; it
    // then moves them into the request.
    Engine::Task<> PostClaimAllMilestone(std::vector<std::string> listRewardId);
    // Empty when there is no record or nothing is left to claim.
    std::vector<std::string> GetClaimableItemIdList() const;
    std::vector<Item> CalculateMilestoneRewards() const;

    const std::vector<std::shared_ptr<TokensMilestoneItem>>& Rows() const { return items; }
    const std::vector<std::shared_ptr<TokensMilestoneProgress>>& Segments() const {
        return segments;
    }
    bool CollectAllUsable() const { return btnCollectAll->Interactable(); }
    bool DetailsUsable() const { return btnDetails->Interactable(); }
    const std::string& DetailsText() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnDetails);
    VELKAR_BIND(Engine::Label, txtDetails);
    VELKAR_BIND(Engine::Button, btnCollectAll);
    VELKAR_BIND(Engine::Button, btnEventOffer);
    VELKAR_BIND(Engine::Label, txtEndIn);
    VELKAR_BIND(Engine::Node, bgEndIn);
    VELKAR_BIND(PriceItem, pointsItem);
    VELKAR_BIND(TokensMilestoneProgress, segmentTemplate);
    VELKAR_BIND(TokensMilestoneItem, rowTemplate);
    VELKAR_BIND(Engine::Node, txtEmpty);

    // Filled by UpdateContainer from the hidden templates and passed back to it on each refresh.
    std::vector<std::shared_ptr<TokensMilestoneProgress>> segments;
    std::vector<std::shared_ptr<TokensMilestoneItem>> items;
    // Taken from the record in OnAwake; it drives the countdown that closes the screen.
    std::int64_t eventEndTime = 0;
};

// Lists the rewards its opener passes in and sells the pass. It computes no rewards itself, so it
// can be opened with any list, or with none.
class PopupHunterMilestone : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupHunterMilestone";
    // One product id serves both the price label and the purchase, so the price shown belongs to
    // what is bought.
    static constexpr std::string_view IAP_ID = "SEDPM_01";

    class PopupHunterMilestoneData : public Data {
    public:
        std::vector<Item> rewardItems;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    Engine::Task<> OnBuyButton();
    // Reloads the record and then closes the popup; OnBuyButton awaits it last.
    Engine::Task<> OnCompleteBuy();
    // The reward cells shown, in order.
    std::vector<RewardItems*> Cells() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBuy);
    VELKAR_BIND(Engine::Label, txtPrice);
    VELKAR_BIND(Engine::Node, rewardTemplate);
    std::vector<std::shared_ptr<Engine::Node>> cells;
};

}  // namespace Velkar
