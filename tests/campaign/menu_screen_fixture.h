// The menu over home on the screen kit alone: the campaign's screens and the social ones its
// buttons open, with the events' online-time bubble that home shows.
#pragma once

#include "campaign/register.h"
#include "core/state/game_data.h"
#include "events/rewards/online_reward_scene.h"
#include "social/register.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {

class MenuScreenTest : public ScreenTest {
public:
    MenuScreenTest() {
        // A game of an earlier test may have left its player behind.
        GameData::Clear();
        RegisterCampaign(layouts, scenes, nullptr);
        RegisterSocial(layouts, scenes, nullptr);
        layouts.RegisterController<OnlineRewardView>("OnlineRewardView");
    }
};

}  // namespace Velkar::Testing
