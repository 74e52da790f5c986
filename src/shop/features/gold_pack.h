// The gold pack: a one-time bundle ("SGP_1") that, once bought, pays one reward for each listed
// campaign stage the player clears; the rewards of every cleared stage come with one claim.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/item_views.h"

namespace Velkar {

struct GoldPackConfig;
struct IAPConfig;

// One entry as the panel shows it; stage numbers are area x 1000 + stage.
struct ItemShinyFortuneData {
    int mapId = 0;
    int stageCurrent = 0;
    int stageTotal = 0;
    std::string item;
    bool isCLaimed = false;
    bool canClaim = false;
};

class ItemShinyFortune : public Engine::Component {
public:
    VELKAR_CLONE(ItemShinyFortune)
    enum class State { StateIsClaimed, StateCanClaim, StateCannotClaim };

    const ItemShinyFortuneData& Data() const { return data; }
    void SetData(const ItemShinyFortuneData& value);
    State CurrentState() const { return state; }

private:
    VELKAR_BIND(Engine::Label, textExplain);
    VELKAR_BIND(Engine::Label, textProgress);
    VELKAR_BIND(Engine::Label, textReceived);
    VELKAR_BIND(InventoryItem, itemIcon);
    VELKAR_BIND(Engine::Node, itemLock);
    VELKAR_BIND(Engine::Node, itemCheck);
    VELKAR_BIND(Engine::Node, itemFx);

    ItemShinyFortuneData data;
    State state = State::StateCannotClaim;
    std::string textGreen = "#7CE85A";
    std::string textRed = "#FF6B5A";
};

class PanelShinyFortune : public Engine::Component {
public:
    VELKAR_CLONE(PanelShinyFortune)
    static constexpr std::string_view IAP_ID = "SGP_1";

    // The entries for a cleared position and a claimed mark, in configuration order.
    static std::vector<ItemShinyFortuneData> Entries(const std::vector<const GoldPackConfig*>& rows,
                                                     int currentAreaStage, int goldPackClaimed);
    static int LastStageClaimed();
    static bool IsPurchased();
    static const IAPConfig* IAP_CONFIG();
    static bool CanClaim();
    static int RemainStages();
    // Area to its number of stages, counted over the world map.
    static std::map<int, int> ParseWorldMap();

    void Show();
    void Refresh();
    void Hide() {}
    Engine::Task<> OnClaimAll();
    Engine::Task<> ClaimAll();
    Engine::Task<> GoToBattle();
    Engine::Task<> OnPurchase();
    const std::map<int, std::shared_ptr<ItemShinyFortune>>& Views() const { return mapItemView; }

protected:
    void OnAwake() override;

private:
    void DataInit();
    void UIFill();

    VELKAR_BIND(ItemShinyFortune, itemPrefab);
    VELKAR_BIND(Button, clammAllBtn);
    VELKAR_BIND(Engine::Node, purchaseGroup);
    VELKAR_BIND(Button, purchaseBtn);
    VELKAR_BIND(Engine::Label, purchasePrice);

    bool filled = false;
    // By the entry's place in the table (not by area: an area may list several stages).
    std::map<int, ItemShinyFortuneData> mapData;
    std::map<int, std::shared_ptr<ItemShinyFortune>> mapItemView;
    std::vector<ItemShinyFortuneData> allData;
};

// The shop tab that holds the gold pack.
class PanelGoldPackTab : public BasePanelShop {
public:
    VELKAR_CLONE(PanelGoldPackTab)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;

private:
    VELKAR_BIND(PanelShinyFortune, shinyFortune);
};

}  // namespace Velkar
