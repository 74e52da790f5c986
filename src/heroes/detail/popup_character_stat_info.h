// The six main stats of one hero with every bonus it has: hit points, attack, defence, attack
// speed, critical chance and critical damage.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/stat_types.h"
#include "screens/manager/controller.h"

namespace Velkar {

struct InventoryCharacterCard;

class PopupCharacterStatInfo : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupCharacterStatInfo";

    class PopupCaracterStatInfoData : public Data {
    public:
        // A record carrying what the opener shows: kind, genId, gear, star and level.
        Engine::Ref<InventoryCharacterCard> characterCard;
    };

    // The name of a stat line; empty for the stats the screens do not name.
    static std::string StatName(StatType type);
    static const std::vector<StatType>& ViewList();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, viewContainer);
    VELKAR_BIND(Engine::Node, viewTemplate);

    std::vector<std::shared_ptr<Engine::Node>> poolView;
};

}  // namespace Velkar
