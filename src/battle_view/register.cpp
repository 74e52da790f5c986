#include "battle_view/register.h"

#include "battle_view/view/battle_showcase.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/view_manager.h"
#include "screens/gallery/gallery.h"

namespace Velkar {

namespace {

Engine::Task<> ShowFight(std::string envData) {
    co_await BattleShowcase::Open(envData);
    co_await BattleShowcase::PlayFight(&BattleWorld::Ensure().View());
}

}  // namespace

void RegisterBattleView(Gallery* gallery) {
    if (!gallery) return;
    // The battlefield mid-fight on the first area's meadow, and on another area's embers.
    // The fight plays on the view alone, so the picture starts before any sign-in.
    gallery->Add(
        BattleWorld::kScene, [] { return ShowFight("meadow-0-0"); }, Gallery::From::Nothing);
    gallery->AddState(BattleWorld::kScene, "ember", [] { return ShowFight("ember-0-0"); });
    gallery->AddState(BattleWorld::kScene, "arena", [] { return ShowFight("arena-1-1"); });
}

}  // namespace Velkar
