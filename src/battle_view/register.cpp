#include "battle_view/register.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <optional>
#include <string>
#include <vector>

#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/view/battle_showcase.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/view_manager.h"
#include "records/battle/team_records.h"
#include "records/heroes/hero_wire.h"
#include "screens/gallery/gallery.h"

namespace Velkar {

namespace {

// A formation arranged in a battle lobby is kept on the server.
Engine::Task<> SendFormation(std::vector<std::string> formation,
                             std::optional<std::string> formationId, std::string subId) {
    ChangeFormationRequest request;
    request.formation = std::move(formation);
    request.formationId = std::move(formationId);
    request.subId = std::move(subId);
    co_await HeroRequests::ChangeFormation(std::move(request));
}

Engine::Task<> ShowFight(std::string envData) {
    co_await BattleShowcase::Open(envData);
    co_await BattleShowcase::PlayFight(&BattleWorld::Ensure().View());
}

}  // namespace

void RegisterBattleView(Gallery* gallery) {
    SceneLobbyBattle3D::sendFormation = &SendFormation;
    if (!gallery) return;
    // The battlefield mid-fight on the first area's meadow, and on another area's embers.
    // The fight plays on the view alone, so the picture starts before any sign-in.
    gallery->Add(
        BattleWorld::kScene, [] { return ShowFight("meadow-0-0"); }, Gallery::From::Nothing);
    gallery->AddState(BattleWorld::kScene, "ember", [] { return ShowFight("ember-0-0"); });
    gallery->AddState(BattleWorld::kScene, "arena", [] { return ShowFight("arena-1-1"); });
}

}  // namespace Velkar
