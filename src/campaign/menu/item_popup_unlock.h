// One feature the next area unlocks, as the map-reward popup lists them: an icon and a short
// text.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

struct UnlockConfig;

// A built-in icon of the cell, by name.
struct LoadResourcesPopUp {
    std::string name;
    std::string icon;
};

class ItemPopupUnlock : public Engine::Component {
public:
    VELKAR_CLONE(ItemPopupUnlock)

    // The cell's built-in icons; the layout names them after the sprites.
    std::vector<LoadResourcesPopUp> loadResources{{"Hero", "icon_unlock_hero"},
                                                  {"Battle", "icon_unlock_battle"},
                                                  {"Shop", "icon_unlock_shop"}};

    void InitItem(const UnlockConfig& config);
    // "STRING_CONTENT_UNLOCK_" and the feature key in upper case.
    static std::string TextKeyOf(const std::string& feature);

private:
    VELKAR_BIND(Label, txtContent);
    VELKAR_BIND(UiImage, imgIcon);
};

}  // namespace Velkar
