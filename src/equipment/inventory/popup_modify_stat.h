// The popup "s_popupModifyStat": a hero's stats that changed, before and after, in a fixed
// order; a stat missing from one side counts as 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/stat_types.h"
#include "screens/manager/controller.h"

namespace Velkar {

class CharacterCardViewItem;
class EquipmentStatView;
struct InventoryCharacterCard;

class PopupModifyStat : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupModifyStat";

    class ViewData : public Data {
    public:
        std::vector<BonusStat> previuosStats;
        std::vector<BonusStat> nextiuosStats;
        Engine::Ref<InventoryCharacterCard> characterInfo;  // may be empty
        std::string titleKey = "STRING_ROOM_ATTRIBUTES";
        std::string titleString;
    };

    // The stats that differ, in the popup's order, as (type, before, after).
    struct Change {
        StatType type;
        float before;
        float after;
    };
    static std::vector<Change> Changes(const std::vector<BonusStat>& before,
                                       const std::vector<BonusStat>& after);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void Show(const ViewData& viewData);

private:
    std::vector<std::shared_ptr<EquipmentStatView>> rows;

    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(CharacterCardViewItem, heroCard);
    VELKAR_BIND(Engine::Node, heroBox);
    VELKAR_BIND(Engine::Node, statList);
    VELKAR_BIND(EquipmentStatView, statTemplate);
};

}  // namespace Velkar
