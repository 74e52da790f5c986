// The maze merchant: before the player has come to it the view only offers to go there; once
// there it is a shop whose goods are bought one by one, each purchase a maze action.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "maze/panels/maze_views.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

// One good of the merchant: what it grants, its price, its sale label and sold-out mark.
class MerchantItemview : public Engine::Component {
public:
    VELKAR_CLONE(MerchantItemview)
    using CellAction = std::function<void(MerchantItemview&)>;
    // In seconds, like ClockSeconds; a gap of exactly 1 lets the press through.
    static constexpr double kPressGuardSeconds = 1;

    // Called again whenever a pooled cell is given another good, so it replaces the callbacks, the
    // good and canBuy together.
    void Init(MerchantItem* good, CellAction onClick, CellAction onBuyItem, bool isCanBuy);
    void GetTag(const MerchantItem& good);
    static bool IsEquipentInfor(const Item& item);
    void OnBuyItemClick();
    void OnPurchaseButtonClicked();
    Engine::Task<> OnBuyInfor(bool isCanbuy);
    void SetSoldOut(bool isSoldout);
    // Points into the slot's merchantItems and is null until Init has given a good; do not keep it
    // longer than the slot.
    MerchantItem* Good() const { return data; }
    bool SoldOutShown() const { return soldOut->ActiveSelf(); }
    bool TagShown() const { return tag->GetNode()->ActiveSelf(); }
    // The icon id chosen for the label, set even when no sprite was found for it; empty when the
    // good has no label.
    std::string TagSprite() const { return tagSprite; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, goodView);
    VELKAR_BIND(Engine::Label, txtCoint);
    VELKAR_BIND(Engine::UiImage, iconPrice);
    VELKAR_BIND(Engine::Node, soldOut);
    VELKAR_BIND(Engine::UiImage, tag);
    VELKAR_BIND(Engine::Label, txtSale);
    VELKAR_BIND(Engine::Button, btnBuy);
    CellAction OnClick;
    CellAction OnBuyClick;
    MerchantItem* data = nullptr;
    // Far enough back that the first press passes even at clock 0: 0 - (-1000) is well over the
    // guard.
    double lastTimeClick = -1000;
    std::string tagSprite;
    // A copy of the merchant's isCanBuy from the last fill; it tells the detail popup whether to
    // offer the purchase.
    bool canBuy = false;
};

// Shows one merchant slot at a time. The same view serves before and after arrival, switching
// between its Go and Abandon buttons.
class MazeMerchantInfor : public MazeSlotView {
public:
    VELKAR_CLONE(MazeMerchantInfor)

    void Init(Engine::Ref<MazeSlotData> slot, std::function<void()> onAbandon, bool isActive,
              std::function<void(Vector3Int)> onWaitRemove);
    void ShowObjectAbandon();
    void ShowObjectGo();
    void HideGoAndAbandon();
    void RefreshToEquipmentBuy();
    void OnButtonGoClick();
    Engine::Task<> OnSwitchAbandonClick();
    Engine::Task<> OnBuyItem(MerchantItemview* cell);
    void OnAbandonClick();
    void Close();
    // Shared by arrival and purchase; the result tells whether the server accepted, and must be
    // checked before showing success.
    Engine::Task<bool> UpdateUsingMaze(Engine::Ref<MazeSlotData> slot, MazeAction action,
                                       int index);

    bool IsCanBuy() const { return isCanBuy; }
    bool GoShown() const { return btnGo->GetNode()->ActiveSelf(); }
    bool AbandonShown() const { return btnAbandon->GetNode()->ActiveSelf(); }
    MerchantItemview* Cell(std::size_t index) const;

protected:
    void OnAwake() override;

private:
    void FillCells();

    VELKAR_BIND(Engine::Node, rewardCell);
    VELKAR_BIND(Engine::Button, btnAbandon);
    VELKAR_BIND(Engine::Button, btnGo);
    VELKAR_BIND(Engine::Node, root);
    VELKAR_BIND(Engine::Node, imgDrak);
    // Kept between fills, so its size can exceed the number of goods shown.
    std::vector<std::shared_ptr<MerchantItemview>> poolRewards;
    // Holds the slot, and with it the goods the cells point to.
    Engine::Ref<MazeSlotData> data;
    std::function<void()> OnAbandon;
    std::function<void(Vector3Int)> OnWaitRemove;
    // Whether the slot can be reached; when false, neither Go nor Abandon is shown.
    bool isActive = false;
    bool isCanBuy = false;
};

}  // namespace Velkar
