// The tokens hunter's hub "s_tokensHunterMain": the five hunter tokens held, the time left of the
// event and of its fighting period, the token exchange shop, and the way to the matching screen
// and to the milestones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "records/modes/event_mode_config.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// One row of the token exchange: what it gives, what it costs, how many exchanges are left.
class TokensHunterExchangeItem : public Engine::Component {
public:
    VELKAR_CLONE(TokensHunterExchangeItem)
    void Init(const TokensHunterShopConfig& row, Controller* owner);
    // Runs PostExchangeTokens and then reloads the record, whatever the outcome.
    Engine::Task<> OnExchangeBtnClick();
    // On a refusal it shows the reason and leaves purchaseLimit as it was; on success it takes the
    // new limit from the answer and awaits the reward.
    Engine::Task<> PostExchangeTokens();
    void ShowToolTip(const std::string& itemId);

    // Counts the exchanges still left, not those already made.
    int purchaseLimit = 0;
    // True when the button is interactable and also has a handler, the two things Init sets
    // together.
    bool ExchangeUsable() const;
    const std::string& LimitText() const { return limitText->Text(); }
    const std::string& Id() const { return configData.id; }

private:
    VELKAR_BIND(AllItemView, rewardItem);
    VELKAR_BIND(Engine::Node, priceContainer);
    VELKAR_BIND(ExchangePriceItem, priceTemplate);
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Button, exchangeButton);

    TokensHunterShopConfig configData;
    // Not owned, and null until Init: the hub passes itself here and holds the rows, so an owning
    // pointer would close a cycle.
    Controller* controller = nullptr;
    // Handed back to the container update at each Init, together with the row's current price
    // list.
    std::vector<std::shared_ptr<ExchangePriceItem>> prices;
};

// OnActive restarts the countdowns at each opening, while OnShown and OnTopView redraw the
// contents; OnHidden deals with the mode bars.
class TokensHunterMainScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_tokensHunterMain";
    static constexpr std::string_view kBattleColour = "#00FAFF";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnTopView() override;
    void OnHidden() override;

    // Fetches nothing and leaves the countdowns alone, so whoever changes the record has to reload
    // it first.
    void RefreshUI();
    Engine::Task<> OnTapBegin();
    Engine::Task<> OnTapMilestone();
    void OnEndEvent();
    // Ends the fighting period but not the event; the next StartCountdowns puts the timer and the
    // begin button back.
    void OnEndBattle();

    const std::vector<std::shared_ptr<TokensHunterExchangeItem>>& Rows() const { return rows; }
    // Reads the button's own flag, so the answer does not depend on whether the hub is visible.
    bool BeginShown() const { return btnBegin->GetNode()->ActiveSelf(); }
    bool TrialsShown() const { return txtTrials->ActiveSelf(); }
    bool FightBadgeShown() const { return fightReddot->IsVisible(); }
    bool MilestoneBadgeShown() const { return milestoneReddot->IsVisible(); }
    const std::vector<std::shared_ptr<PriceItem>>& Tokens() const { return tokens; }

protected:
    void OnAwake() override;

private:
    void ShowPlayerTokens();
    void ShowExchange();
    void ShowRedDots();
    void StartCountdowns();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnBegin);
    VELKAR_BIND(Badge, fightReddot);
    VELKAR_BIND(Engine::Button, btnMilestone);
    VELKAR_BIND(Badge, milestoneReddot);
    VELKAR_BIND(Engine::Label, txtEndIn);
    VELKAR_BIND(Engine::Node, bgEndIn);
    VELKAR_BIND(Engine::Label, txtBattleTime);
    VELKAR_BIND(Engine::Node, txtTrials);
    VELKAR_BIND(PriceItem, tokenTemplate);
    VELKAR_BIND(TokensHunterExchangeItem, exchangeTemplate);
    VELKAR_BIND(Engine::Node, txtEmptyShop);

    std::vector<std::shared_ptr<PriceItem>> tokens;
    std::vector<std::shared_ptr<TokensHunterExchangeItem>> rows;
    // Both times stay 0 unless OnAwake finds a record.
    std::int64_t endTime = 0;
    std::int64_t endBattleTime = 0;
};

}  // namespace Velkar
