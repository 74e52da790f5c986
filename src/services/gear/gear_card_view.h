// The small square card of one equipment piece in the gear and hero screens: icon, ground and frame
// by rarity, level stars, tier badge and the faction and hero bonus marks. Filling it also computes
// the piece's flat stats and power at the shown level, which screens read back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/stat_types.h"
#include "records/heroes/hero_enums.h"
#include "widgets/items/base_item_view.h"

namespace Velkar {

struct EquipmentConfigP3;
struct InventoryEquipmentCard;

// The widget kit names its plain equipment cell the same; this is the gear screens' card.
namespace Gear {

class EquipmentCardViewV2 : public BaseItemView {
public:
    VELKAR_CLONE(EquipmentCardViewV2)
    using OnClick = std::function<void()>;
    // The power of a piece's flat stats; the gear feature binds it to the combat-power calculator.
    static std::function<std::int64_t(const std::vector<BonusStat>&)> PowerOf;

    // An owned piece: the card holds the save's own record.
    void SetItemView(Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard,
                     OnClick onClick = {});
    // A piece that is not owned in this form (a next-tier preview, a shop entry).
    void SetItemView(const std::string& equipmentId, int level, RaceCharacterType race,
                     const std::string& bonusHero, OnClick onClick = {});
    void Init(Engine::Ref<Item> item) override;
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }

    std::int64_t CombatPower() const { return combatPower; }
    std::vector<BonusStat>& BonusStats() { return bonusStats; }
    const Engine::Ref<InventoryEquipmentCard>& Card() const { return equipmentCard; }
    const EquipmentConfigP3* Config() const { return config; }

    void IsBuff(bool isOn);
    bool IsHaveBuffHero() const;
    bool IsHaveBuffRace() const;
    bool IsTierItem() const;
    // Stars shown and lit, for tests and screens that read the card.
    int StarsShown() const;
    int StarsLit() const;

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    void InitView(OnClick click);
    void ShowLevel(int level);
    std::vector<Engine::UiImage*> StarImages() const;
    // Places the shown stars in even rows along the card's foot, clear of the frame's corners,
    // and fits the picture above them.
    void LayOutStars();
    void SetBuffInfo();
    void ShowTierInfo();
    void CalculateEquipmentBaseStatsAndCP();
    void OnClickButton();

    OnClick onClick;
    const EquipmentConfigP3* config = nullptr;
    Engine::Ref<InventoryEquipmentCard> equipmentCard;
    std::int64_t combatPower = 0;
    std::vector<BonusStat> bonusStats;
    int shownStars = 0;
    glm::vec2 laidOutFor{-1, -1};

    VELKAR_BIND(Engine::Panel, background);
    VELKAR_BIND(Engine::UiImage, border);
    VELKAR_BIND(Engine::UiImage, itemIcon);
    VELKAR_BIND(Engine::Node, buffGroup);
    VELKAR_BIND(Engine::UiImage, buffRace);
    VELKAR_BIND(Engine::UiImage, buffHero);
    VELKAR_BIND(Engine::Panel, buffParticle);
    VELKAR_BIND(Engine::Node, tierBadge);
    VELKAR_BIND(Engine::Label, tierText);
    VELKAR_BIND(Engine::Node, starRow);
    VELKAR_BIND(Engine::UiImage, starTemplate);
    VELKAR_BIND(Engine::Button, button);
};

}  // namespace Gear
}  // namespace Velkar
