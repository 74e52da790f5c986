/*
 * Paints the children of a row node with the looks TeamBuffPips works out, one pip per child in
 * child order.
 */
#include "services/battle_model/team_buff_pips.h"

#include <glm/vec4.hpp>

#include "engine/scene/node.h"
#include "engine/ui/graphics/panel.h"
#include "services/battle_model/hud_rules.h"

namespace Velkar {

void PaintTeamBuffPips(Engine::Node& buffImages, const std::vector<std::string>& listBuff) {
    const auto pips =
        TeamBuffPips(TeamBuffTableIds(), listBuff, static_cast<int>(buffImages.Children().size()));
    for (size_t i = 0; i < pips.size(); ++i) {
        auto panel = buffImages.Child(static_cast<int>(i))->Get<Engine::Panel>();
        // A child without a panel is skipped but keeps its index, so the pips after it do not
        // shift.
        if (!panel) continue;
        // An unlit pip is not drawn at all.
        if (!pips[i].shown) {
            panel->colour = glm::vec4(0);
            continue;
        }
        // Back to white first, because an earlier paint may have left the colour at zero and a
        // relit pip would stay invisible.
        panel->colour = {1, 1, 1, 1};
        panel->style.top =
            pips[i].red ? glm::vec4{1, 0.47F, 0.4F, 1} : glm::vec4{0.4F, 0.72F, 1, 1};
        panel->style.bottom =
            pips[i].red ? glm::vec4{0.75F, 0.14F, 0.16F, 1} : glm::vec4{0.1F, 0.35F, 0.8F, 1};
    }
}

}  // namespace Velkar
