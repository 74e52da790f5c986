/*
 * Judges a circle by straight-line distance, height included, so a point exactly on the edge
 * counts as inside; other kinds ignore the position.
 */
#include "battle/logic/area_of_effect.h"

#include <glm/geometric.hpp>

#include "records/battle/skill_records.h"

namespace Velkar {

bool HaveAffectByAoe(const AOE& aoe, glm::vec3 center, glm::vec3 point) {
    switch (aoe.TypeAoe) {
        case AOEType::Circle:
            return glm::distance(center, point) <= aoe.Radius;
        case AOEType::Square:
        case AOEType::Cone:
            return true;
    }
    return false;
}

}  // namespace Velkar
