// Whether a point lies in the area of a skill instance or a status.
#pragma once

#include <glm/vec3.hpp>

namespace Velkar {

struct AOE;

// A circle holds the points at most its radius from the centre; a square and a cone hold every
// point (their shape is the server's to judge); any other kind holds none.
bool HaveAffectByAoe(const AOE& aoe, glm::vec3 center, glm::vec3 point);

}  // namespace Velkar
