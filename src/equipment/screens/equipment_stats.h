// A small panel of a piece's stats at a level, each beside its icon with its gain over level 1,
// and the faction line of its older definition. Any screen can place it (the store's purchase
// preview does) and fill it with Init.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "records/battle/stat_types.h"

namespace Velkar {

class EquipmentStats : public Engine::Component {
public:
    VELKAR_CLONE(EquipmentStats)

    // One row of the template: the children of `statRows` are named after their stat type and
    // hold an `image` and a `statText`.
    struct StatConfig {
        std::shared_ptr<Engine::Node> main;
        StatType statType = StatType::Attack;
        std::shared_ptr<Engine::UiImage> image;
        std::shared_ptr<Engine::Label> statText;
    };

    void Init(std::string_view equipmentId, int level);
    void ResetAll();

    // The row of a stat type, or none when the template has no such row.
    const StatConfig* Row(StatType type) const;
    bool FactionShown() const;

protected:
    void OnAwake() override;
    // A copy finds its own rows.
    void OnCloned(const Engine::CloneMap&) override;

private:
    void BuildRows();

    VELKAR_BIND(Engine::Node, statRows);
    VELKAR_BIND(Engine::Node, factionPanel);
    VELKAR_BIND(Engine::Label, factionTitleText);

    Engine::OrderedMap<StatType, StatConfig> dicConfigs;
    bool built = false;
};

}  // namespace Velkar
