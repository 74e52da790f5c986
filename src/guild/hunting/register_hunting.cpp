/*
 * Puts guild hunting's controllers in the layout loader by name and ties its scenes to their
 * layouts. The controllers go in first, then every scene in the table is paired with a layout
 * under "guild/", and the gallery pictures come last.
 */
#include "guild/hunting/register_hunting.h"

#include <string>
#include <utility>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "guild/hunting/dungeon_scene.h"
#include "guild/hunting/guild_boss_popups.h"
#include "guild/hunting/twisted_realm_popups.h"

namespace Velkar {

void RegisterGuildHunting(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery) {
    layouts.RegisterController<DungeonScene>("DungeonScene");
    layouts.RegisterController<PopupResultBattleGuildBoss>("PopupResultBattleGuildBoss");
    layouts.RegisterController<PopupGuildBossRaid>("PopupGuildBossRaid");
    layouts.RegisterController<PopupGuildBossLog>("PopupGuildBossLog");
    layouts.RegisterController<GuildBossLogView>("GuildBossLogView");
    layouts.RegisterController<PopupOpenBossEvent>("PopupOpenBossEvent");
    layouts.RegisterController<PopupTwistedRealmNextBoss>("PopupTwistedRealmNextBoss");
    layouts.RegisterController<PopupTwistedRealmReward>("PopupTwistedRealmReward");
    // A row component that PopupTwistedRealmReward repeats for each rank, so it needs a controller
    // name but has no entry in the scene table below.
    layouts.RegisterController<TwistedProgressMilestone>("TwistedProgressMilestone");
    const std::pair<std::string_view, std::string_view> screens[] = {
        {DungeonScene::kScene, "hunting_dungeon"},
        {PopupResultBattleGuildBoss::kScene, "hunting_result"},
        {PopupGuildBossRaid::kScene, "hunting_raid"},
        {PopupGuildBossLog::kScene, "hunting_log"},
        {PopupOpenBossEvent::kScene, "hunting_open_boss"},
        {PopupTwistedRealmNextBoss::kScene, "hunting_twisted_next_boss"},
        {PopupTwistedRealmReward::kScene, "hunting_twisted_reward"},
    };
    // The table holds bare layout names; "hunting_raid", for instance, is registered as
    // "guild/hunting_raid".
    for (const auto& [scene, layout] : screens)
        layouts.RegisterScene(scenes, std::string(scene), "guild/" + std::string(layout));
    // The gallery may be null, and then its pictures are skipped while the scenes are still
    // registered.
    if (gallery) AddGuildHuntingGallery(*gallery);
}

}  // namespace Velkar
