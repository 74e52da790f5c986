// Every badge node the features add to the registry at start, the guild's aside (its own tests
// add them where they need them).
#pragma once

#include "campaign/home/home_reddots.h"
#include "equipment/screens/gear_reddots.h"
#include "events/list/event_reddots.h"
#include "maze/pass/maze_pass_register.h"
#include "modes/common/mode_reddots.h"
#include "services/reddot/reddot_manager.h"
#include "shop/screen/shop_reddots.h"
#include "social/reddot/social_reddots.h"
#include "summons/wheel/fortune_wheel_register.h"

namespace Velkar {

inline void AddAllReddots(ReddotNodes& nodes) {
    AddHomeReddots(nodes);
    AddModeReddots(nodes);
    AddRightColumnReddots(nodes);
    AddGearReddots(nodes);
    AddShopReddots(nodes);
    AddMazePassReddots(nodes);
    AddEventReddots(nodes);
    AddFortuneWheelReddots(nodes);
}

}  // namespace Velkar
