/*
 * Registers the controllers and layouts of the morale, mission and contributor screens and, if
 * there is a gallery, a picture routine for each. Every picture first opens the guild grounds,
 * then fetches its own data and only then opens its popup over them. A step that fails throws, so
 * no picture is taken of a half-loaded screen.
 */
#include "guild/missions/register_missions.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "guild/ground/guild_ground_scene.h"
#include "guild/missions/guild_mission_scene.h"
#include "guild/missions/morale_scene.h"
#include "guild/service/guild_manager.h"
#include "records/guild/guild_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

// Covers both a missing service and a player outside a guild, so callers get a usable reference or
// an exception.
GuildManager& VeteranGuild() {
    auto* guild = GuildManager::TryInstance();
    if (guild == nullptr || !guild->InGuild())
        throw std::runtime_error("the guild pictures need the veteran's guild");
    return *guild;
}

// The grounds the player opens these popups from, so that the picture shows them over it
// rather than over a home whose bars they put away.
Engine::Task<> OverGrounds() {
    // The guild's info is fetched before the grounds open, using the id of the player's own guild.
    GuildManager& guild = VeteranGuild();
    if (!co_await guild.GuildInfo(guild.data()->guildId, false))
        throw std::runtime_error("the veteran's guild did not load");
    co_await Gallery::Screens().AsyncView(std::string(GuildGroundScene::kScene), true);
}

Engine::Task<> ShowMorale() {
    co_await OverGrounds();
    // This must come before the popup: MoraleScene closes itself when the save holds no morale
    // data.
    if (!co_await VeteranGuild().GetMorale(false))
        throw std::runtime_error("the guild morale did not load");
    co_await Gallery::Screens().Popup(std::string(MoraleScene::kScene));
}

Engine::Task<> ShowMission() {
    co_await OverGrounds();
    if (!co_await VeteranGuild().GetGuildMission(false))
        throw std::runtime_error("the glorious missions did not load");
    co_await Gallery::Screens().Popup(std::string(GuildMissionScene::kScene));
    co_await Engine::Delay(300);
}

Engine::Task<> ShowContributors() {
    co_await OverGrounds();
    const auto answer = co_await VeteranGuild().GetContributors(EmptyRequest{});
    if (answer.Failed()) throw std::runtime_error("the contributors did not load");
    // The contributors travel to the popup in its data, unlike the other two pictures, which pass
    // none.
    auto data = std::make_shared<GuildContributerScene::GuildContributorData>();
    data->contributors = answer.contributors;
    co_await Gallery::Screens().Popup(std::string(GuildContributerScene::kScene), data);
}

}  // namespace

void RegisterGuildMissions(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                           Gallery* gallery) {
    layouts.RegisterController<MoraleScene>("MoraleScene");
    layouts.RegisterController<MoraleItem>("MoraleItem");
    layouts.RegisterController<GuildMissionScene>("GuildMissionScene");
    layouts.RegisterController<GuildContributerScene>("GuildContributerScene");
    layouts.RegisterController<ContributerItems>("ContributerItems");
    layouts.RegisterScene(scenes, std::string(MoraleScene::kScene), "guild/missions_morale");
    layouts.RegisterScene(scenes, std::string(GuildMissionScene::kScene), "guild/missions_mission");
    layouts.RegisterScene(scenes, std::string(GuildContributerScene::kScene),
                          "guild/missions_contributors");
    // A null gallery is valid; the screens above are registered either way.
    if (gallery == nullptr) return;
    gallery->Add(std::string(MoraleScene::kScene), ShowMorale);
    gallery->Add(std::string(GuildMissionScene::kScene), ShowMission);
    gallery->Add(std::string(GuildContributerScene::kScene), ShowContributors);
}

}  // namespace Velkar
