// The hero trial's overview popup as the hero screen reaches it: by its scene name, with the hero
// screen that opened it. The trial's own feature builds the popup and says whether the trial is on.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "screens/manager/scene_types.h"

namespace Velkar {

class LevelUpScene;

namespace HeroTrialPopup {
inline constexpr std::string_view kScene = "s_popupHeroTrialBountiful";
// Whether the trial event is on for the player now; unset, it is not.
inline std::function<bool()> isEventAvailable;
}  // namespace HeroTrialPopup

// Opened from a hero screen, or from the stage board without the start button.
class HeroTrialPopupData : public Data {
public:
    std::weak_ptr<LevelUpScene> levelUpScene;
    bool isShowStartButton = true;
};

}  // namespace Velkar
