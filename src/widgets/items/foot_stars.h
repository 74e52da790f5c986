// A gear piece's level stars laid out along the foot of its square cell, shared by the gear card
// and the reward cell.
#pragma once

#include <vector>

#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

// Places `stars` (the shown ones, in order) in rows of as near one length as they can be, as
// large as fits, inside `band`, which is stretched along the foot of `cell` clear of the frame's
// rim and of the ornaments on its lower corners. The sizes follow the cell's smaller side. The
// picture, anchored at the cell's centre, takes what is left between the rows and the rim above
// them, at most `pictureSize`; with no stars it is `pictureSize` and lifted by `pictureLift`.
void LayOutFootStars(const Engine::RectTransform& cell, Engine::RectTransform& band,
                     const std::vector<Engine::UiImage*>& stars, Engine::RectTransform& picture,
                     float pictureSize, float pictureLift);

}  // namespace Velkar
