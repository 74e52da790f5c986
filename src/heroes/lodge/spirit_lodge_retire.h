// The lodge's retire tab.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/toggle.h"
#include "heroes/lodge/spirit_lodge_panel.h"
#include "records/core/items.h"

namespace Velkar {

// The retire tab: up to five heroes picked from the grid or by the automatic choice go for good,
// for spirits and what their levels cost.
class RetirePanel : public LodgePanel {
public:
    VELKAR_CLONE(RetirePanel)
    static constexpr std::string_view kFeature = "f_retire";

    // Owned heroes that may be retired, in power order.
    static std::vector<HeroRef> GetAvailableCharacterCard();
    // One retire's reward: the retire reward per hero and the level-up costs of their own levels.
    static std::vector<Item> RetireReward(const std::vector<std::string>& genIds);

    void RefreshData();
    void OnTapCharacter(HeroRef data);
    void OnTapSelectCharacter(HeroRef data);
    void OnTapAutoSelect();
    Engine::Task<> OnTapRetire();
    void OnToggleValueChanged(bool value);
    const std::vector<std::string>& Selected() const { return currentSelectInventoryId; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void FillCard(CharacterCardViewItem& card, const HeroRef& hero) override;

private:
    void Select(const HeroRef& hero);
    void Deselect(const std::string& genId);
    void UpdateRetireButtonState();
    int SlotOf(const std::string& genId) const;

    VELKAR_BIND(Engine::Node, listSelectHero);
    VELKAR_BIND(Engine::Button, buttonRetire);
    VELKAR_BIND(Engine::Button, buttonAutoSelect);
    VELKAR_BIND(Engine::Toggle, toggle_Auto);

    std::vector<std::string> currentSelectInventoryId;
};

}  // namespace Velkar
