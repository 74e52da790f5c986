// The lodge's revert tab.
#pragma once

#include <memory>
#include <vector>

#include "heroes/lodge/spirit_lodge_panel.h"
#include "records/core/items.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// The revert tab: a spare copy of a 10-star hero turns back into materials and copies.
class RevertPanel : public OneHeroLodgePanel {
public:
    VELKAR_CLONE(RevertPanel)
    static constexpr int kMinStarPowerest = 10;
    // Spare copies of heroes the roster also holds at 10 stars or more, unlocked, with a rule.
    static std::vector<HeroRef> Candidates();
    // What reverting returns: the level-up costs, copies of the hero and its faction item.
    static std::vector<Item> Preview(const InventoryCharacterCard& hero);
    Engine::Task<> OnTapRevert();

protected:
    void OnAwake() override;
    void OnEnable() override;
    std::vector<HeroRef> GetAvailableCharacterCard() const override { return Candidates(); }
    void ShowResultItem(const HeroRef& data) override;

private:
    VELKAR_BIND(AllItemView, itemTemplate);
    std::vector<std::shared_ptr<AllItemView>> rewardItemPool;
    std::vector<Item> itemRevert;
};

}  // namespace Velkar
