// The lodge's reset tab.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "heroes/lodge/spirit_lodge_panel.h"
#include "records/core/items.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// The reset tab: a hero goes back to level 1 and hands back its levels' costs and its gear.
class ResetPanel : public OneHeroLodgePanel {
public:
    VELKAR_CLONE(ResetPanel)
    // Heroes above level 1 by the level their totem slot keeps.
    static std::vector<HeroRef> Candidates();
    Engine::Task<> OnTapReset();
    const std::string& CostItemId() const { return costItemId; }
    int CostItemCount() const { return costItemCount; }
    // The preview as shown: the pieces that come off, and the refund.
    std::vector<std::string> PreviewEquipment() const;
    std::vector<Item> PreviewRefund() const;
    // The shop shortcut looks open (white) once the hero store is.
    bool ShopLooksOpen() const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    std::vector<HeroRef> GetAvailableCharacterCard() const override { return Candidates(); }
    void ShowResultItem(const HeroRef& data) override;

private:
    VELKAR_BIND(CharacterCardViewItem, resultCharacterViewCard);
    VELKAR_BIND(AllItemView, itemTemplate);
    VELKAR_BIND(Engine::Node, equipmentRow);
    VELKAR_BIND(Engine::Node, equipmentItemTemplate);
    std::vector<std::shared_ptr<AllItemView>> listInventoryCharacterCards;
    std::vector<std::shared_ptr<Engine::Node>> listEquipmentCharacterCards;
    std::vector<std::string> shownPieces;
    std::vector<Item> shownRefund;
    std::string costItemId;
    int costItemCount = 0;
};

}  // namespace Velkar
