// The premium purchase panel over the battle pass track. It sells the premium pass alone, a
// quest page alone, or both together, and previews what each brings: every premium reward of
// the season, the premium rewards of the levels already reached, and the page's reward.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// One reward cell of the panel.
class ItemPopupBuyBattlePass : public Engine::Component {
public:
    VELKAR_CLONE(ItemPopupBuyBattlePass)
    void Init(const Item& data);

private:
    VELKAR_BIND(AllItemView, item);
};

class PopupPremiumBattlePass : public Engine::Component {
public:
    VELKAR_CLONE(PopupPremiumBattlePass)

    // The layout a ShowPopupBattlePass chose.
    enum class Layout { None, PremiumOnly, PageOnly, Combo };

    // Type 0 sells the premium pass alone; 1 and 2 sell page `page` (0-based), together with
    // the premium pass unless it is owned. Other types show the panel empty.
    void ShowPopupBattlePass(int type, int page, std::function<void()> ReloadAfterPurchase);
    void Hide();
    bool IsShowing() const;
    Layout Shown() const { return shown; }

    void BuyPremiumOnly();
    void BuyPageOnly();
    void BuyPremiumAndPage();
    Engine::Task<> Purchase(std::string id);
    void PurchaseSuccess();

    static std::vector<Item> GetListItemPremium();
    static std::vector<Item> GetListGetNowUnlockItemQuestPage();
    static std::vector<Item> GetListItemQuestPage(const std::string& pageId);
    // Left and top insets of a premium reward grid: the left grid and the right one, with
    // fewer than nine kinds of reward or with nine and more.
    static glm::vec2 GridInsets(std::size_t kinds, bool isLeft);
    bool BuyButtonsInteractable() const;

protected:
    void OnAwake() override;

private:
    void FirstShow();
    void InitPremiumPass(std::vector<std::shared_ptr<ItemPopupBuyBattlePass>>& pool,
                         const std::shared_ptr<ItemPopupBuyBattlePass>& prefab, bool isLeft);
    void InitPassOnly();
    void ShowPageOffer(bool withCombo);
    void SetBuyInteractable(bool on);
    static void Fill(std::vector<std::shared_ptr<ItemPopupBuyBattlePass>>& pool,
                     const std::shared_ptr<ItemPopupBuyBattlePass>& prefab,
                     const std::vector<Item>& items);

    VELKAR_BIND(Engine::Node, root);
    VELKAR_BIND(Engine::Button, btnClosePremium);
    VELKAR_BIND(Engine::Node, objPagePremium);
    VELKAR_BIND(Engine::Node, objPremiumOnly);
    VELKAR_BIND(Engine::Node, objPageOnly);
    VELKAR_BIND(ItemPopupBuyBattlePass, prefabsItem);
    VELKAR_BIND(Engine::Node, gridLeftObject);
    VELKAR_BIND(ItemPopupBuyBattlePass, prefabsItemPremiumRight);
    VELKAR_BIND(Engine::Node, gridRightObject);
    VELKAR_BIND(ItemPopupBuyBattlePass, itemRewardRightQuestPrefabs);
    VELKAR_BIND(Engine::Label, txtPriceLeft);
    VELKAR_BIND(Engine::Button, btnBuyPremiumLeft);
    VELKAR_BIND(Engine::Label, txtPricePageRight);
    VELKAR_BIND(Engine::Button, btnBuyPremiumAndPageRight);
    VELKAR_BIND(ItemPopupBuyBattlePass, prefabsPremiumOnly);
    VELKAR_BIND(ItemPopupBuyBattlePass, prefabsPremiumOnlyReward);
    VELKAR_BIND(Engine::Node, hasContentReward);
    VELKAR_BIND(Engine::Node, noHaveContentReward);
    VELKAR_BIND(Engine::Button, btnPremiumOnly);
    VELKAR_BIND(Engine::Label, txtPricePremiumOnly);
    VELKAR_BIND(ItemPopupBuyBattlePass, questPageOnlyItemPrefabs);
    VELKAR_BIND(Engine::Button, btnBuyQuestPageOnly);
    VELKAR_BIND(Engine::Label, txtPriceQuestPage);

    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>> poolPremiumPassLeft;
    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>> poolPremiumPassRight;
    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>> poolItemsRewardQuestPage;
    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>> poolPremiumOnlyReceive;
    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>> poolPremiumOnlyAllReward;
    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>> poolQuestPage;
    std::function<void()> ReloadAfterPurchase;
    int curentpage = 0;
    bool isBuyCombo = false;
    bool firstShown = false;
    Layout shown = Layout::None;
};

}  // namespace Velkar
