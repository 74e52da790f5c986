// The stats block of the equipment detail screen: the piece's base stats with what its levels
// (and a bonus that works for the wearer) add, the hero or faction bonus it carries, and for a
// piece bound to its wearer what its percent bonuses give that hero.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/battle/stat_types.h"

namespace Velkar {

struct EquipmentConfigP3;
struct InventoryCharacterCard;
struct InventoryEquipmentCard;

struct EquipmentInfoDetailModel {
    Engine::Ref<InventoryCharacterCard> characterCard;  // the wearer, or empty
    Engine::Ref<InventoryEquipmentCard> equipmentCard;
};

class EquipmentInfoDetailView : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentInfoDetailView)
    static constexpr std::string_view kGain = "#8BEAE5";

    void ShowDetailInfo(EquipmentInfoDetailModel model);

    // One line per base stat of the definition, in its order: the base value and, when the
    // flat total of that stat is higher, the difference.
    static std::vector<std::string> AttributeLines(const EquipmentConfigP3& config,
                                                   const std::vector<BonusStat>& flatTotal);
    // One line per percent bonus of the definition: its share of the wearer's total.
    static std::vector<std::string> HeroStatLines(const EquipmentConfigP3& config,
                                                  const std::vector<BonusStat>& heroStats);

    const std::vector<BonusStat>& BonusStats() const { return listBonusStats; }
    const std::vector<BonusStat>& PercentStats() const { return listPercentStats; }
    std::vector<std::string> ShownAttributes() const;
    std::vector<std::string> ShownHeroStats() const;
    bool IsBonusOn() const { return toggleBonus->IsOn(); }

protected:
    void OnAwake() override;

private:
    bool IsRightBoundHero() const;
    bool IsSameFaction() const;
    void InitEquipmentStats();
    void ShowEquipmentAttributes();
    void ShowEquipmentBonuses();
    void ShowHeroStats();
    void ColourBonusLine(bool on);

    EquipmentInfoDetailModel model;
    const EquipmentConfigP3* config = nullptr;
    std::vector<BonusStat> listBonusStats;
    std::vector<BonusStat> listPercentStats;
    std::vector<std::shared_ptr<Engine::Label>> listTextEquipmentAttributes;
    std::vector<std::shared_ptr<Engine::Label>> listTextBonusHeroStats;

    VELKAR_BIND(Engine::Node, attributes);
    VELKAR_BIND(Engine::Label, attributeTemplate);
    VELKAR_BIND(Engine::Node, bonusPanel);
    VELKAR_BIND(Engine::Node, bonusTitle);
    VELKAR_BIND(Engine::Node, bonusActive);
    VELKAR_BIND(Engine::Node, heroBonusFrame);
    VELKAR_BIND(Engine::UiImage, heroBonusIcon);
    VELKAR_BIND(Engine::Label, textBonusTitle);
    VELKAR_BIND(Engine::Label, textBonusActive);
    VELKAR_BIND(Engine::Toggle, toggleBonus);
    VELKAR_BIND(Engine::Node, bonusHeroStats);
    VELKAR_BIND(Engine::Label, heroStatTemplate);
};

}  // namespace Velkar
