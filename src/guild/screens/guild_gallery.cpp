/*
 * Supplies the gallery with routines that bring the guild screens into the state a picture needs.
 * Most fetch the player's guild through OwnGuild and then open a scene through View; others fill
 * the popup's data by hand with sample values. The outsider picture empties the player's guild id
 * for a while and keeps it in SetAside, and the next call of Guild puts it back. That id is state
 * shared between pictures, so routines needing the membership must go through Guild.
 */
#include "guild/screens/guild_gallery.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/task/wait.h"
#include "guild/create/popup_guild_create.h"
#include "guild/ground/guild_ground_scene.h"
#include "guild/manage/popup_guild_log.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/manage/popup_guild_setting.h"
#include "guild/search/guild_info_scene.h"
#include "guild/search/guild_search_scene.h"
#include "guild/service/guild_manager.h"
#include "records/guild/guild_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

// The veteran's guild while a picture shows the search as an outsider sees it.
std::string& SetAside() {
    // A function-level static, so the id outlives the routine that stored it. Empty means that
    // nothing is set aside.
    static std::string guildId;
    return guildId;
}

// Besides finding the service, this undoes the outsider picture. With "7" set aside and the player
// in no guild, guildId becomes "7" again and the store is emptied, so it is restored once only.
GuildManager& Guild() {
    auto* guild = GuildManager::TryInstance();
    if (guild != nullptr && !guild->InGuild() && !SetAside().empty())
        guild->data()->guildId = std::exchange(SetAside(), std::string());
    // Tested after the restore, so it throws only if the player is still without a guild.
    if (guild == nullptr || !guild->InGuild())
        throw std::runtime_error("the guild pictures need the veteran's guild");
    return *guild;
}

// The veteran's guild, fetched so that the screens read it from the cache.
Engine::Task<std::shared_ptr<GuildInfoSceneData>> OwnGuild() {
    GuildManager& guild = Guild();
    auto info = co_await guild.GuildInfo(guild.data()->guildId, false);
    // Turns a failed fetch into an exception, so callers can use the returned info without a null
    // test.
    if (!info) throw std::runtime_error("the veteran's guild did not load");
    co_return info;
}

// Full-screen scenes go through AsyncView and the rest through Popup. The scene name is a view,
// not a copy, so it must stay valid until the coroutine has read it; the callers pass kScene
// constants.
Engine::Task<> View(std::string_view scene, bool fullScreen, std::shared_ptr<Data> data = {}) {
    if (fullScreen) {
        co_await Gallery::Screens().AsyncView(std::string(scene), true, std::move(data));
    } else {
        co_await Gallery::Screens().Popup(std::string(scene), std::move(data));
    }
}

Engine::Task<> ShowGround() {
    // The result is dropped on purpose: the await is for filling the cache and, through Guild, for
    // restoring a set-aside id.
    co_await OwnGuild();
    co_await View(GuildGroundScene::kScene, true);
}

Engine::Task<> ShowSearch() {
    co_await View(GuildSearchScene::kScene, true);
    co_await Engine::Delay(400);
}

Engine::Task<> ShowInfo() {
    auto info = co_await OwnGuild();
    co_await View(GuildInfoScene::kScene, true, info);
}

// A player without a guild: apply buttons, a pending application, a closed guild, and founding.
Engine::Task<> ShowSearchAsOutsider() {
    // Calling Guild first also puts back an id left from an earlier run, so the next line cannot
    // store an empty one over it.
    GuildManager& guild = Guild();
    // Must be copied before the clear below, as this is what Guild restores from.
    SetAside() = guild.data()->guildId;
    guild.data()->guildId.clear();
    // Works on the search already open instead of opening one, so the search picture has to be on
    // top at this point.
    auto* search = dynamic_cast<GuildSearchScene*>(Gallery::Screens().Top());
    if (search == nullptr) throw std::runtime_error("the search is not on top");
    // A new search is run after the id is cleared, so that the results are drawn for a player
    // without a guild.
    co_await search->OnTapSearch("o");
}

// Another guild as an outsider sees it: no log, no management.
Engine::Task<> ShowOtherGuild() {
    // Guild restores the player's own membership here; only the info passed to the screen is that
    // of the other guild.
    auto info = co_await Guild().GuildInfo("1002", false);
    if (!info) throw std::runtime_error("the sample guild 1002 did not load");
    SceneManager& screens = Gallery::Screens();
    // The same scene is reused for another guild, so the open one is closed and given time to go
    // before it is opened with the new info.
    screens.Close(GuildInfoScene::kScene);
    co_await Engine::Delay(300);
    co_await View(GuildInfoScene::kScene, true, info);
}

Engine::Task<> ShowCreate() {
    co_await View(PopupGuildCreate::kScene, false);
}

Engine::Task<> ShowChooseAvatar() {
    // Sample values stand in for a guild, so this picture needs no fetch and no membership.
    auto data = std::make_shared<PopupGuildChooseAvatar::PopupGuildChooseAvatarData>();
    data->guildLevel = 2;
    data->currentAvatarId = 3;
    co_await Gallery::Screens().Popup(std::string(PopupGuildChooseAvatar::kScene), data);
}

Engine::Task<> ShowRename() {
    auto data = std::make_shared<PopupGuildRename::ViewData>();
    data->name = "Harbour Wolves";
    co_await View(PopupGuildRename::kScene, false, data);
}

Engine::Task<> ShowSetting() {
    co_await OwnGuild();
    co_await View(PopupGuildSetting::kScene, false);
}

Engine::Task<> ShowRegion() {
    auto data = std::make_shared<PopupGuildSelectRegion::ViewData>();
    data->currentRegion = "English";
    co_await Gallery::Screens().Popup(std::string(PopupGuildSelectRegion::kScene), data);
}

Engine::Task<> ShowLevelTooltip() {
    co_await OwnGuild();
    co_await View(ToolTipGuildLevelInfo::kScene, false);
    co_await Engine::Delay(100);
}

Engine::Task<> ShowMenu() {
    co_await OwnGuild();
    auto data = std::make_shared<PopupGuildManageMenu::ViewData>();
    // The role comes from the player's real membership, so the menu shows what that role may do.
    data->role = Guild().MyRole();
    co_await View(PopupGuildManageMenu::kScene, false, data);
}

Engine::Task<> ShowApplications() {
    co_await OwnGuild();
    const auto list = co_await Guild().Applications(false);
    if (!list) throw std::runtime_error("the applications did not load");
    // Read from the cache that OwnGuild filled at the start.
    const auto guild = Guild().MyGuildInfo();
    co_await View(PopupGuildApplications::kScene, false,
                  PopupGuildApplications::ViewData::From(*list, guild.TryGet()));
}

Engine::Task<> ShowManageMember() {
    co_await OwnGuild();
    auto data = std::make_shared<PopupGuildManageMember::ViewData>();
    // Both roles are given as text by hand; OwnGuild above is still needed for the guild itself.
    data->currentRole = "Leader";
    data->enemyRole = "Elder";
    data->playerName = "Kestrel";
    co_await View(PopupGuildManageMember::kScene, false, data);
}

Engine::Task<> ShowLog() {
    co_await OwnGuild();
    const auto log = co_await Guild().GuildLog(false);
    // A missing log stops the picture here, before the pointer is dereferenced for the popup's
    // data.
    if (!log) throw std::runtime_error("the guild log did not load");
    co_await View(PopupGuildLog::kScene, false, PopupGuildLog::ViewData::From(*log));
}

Engine::Task<> ShowMail() {
    co_await View(PopupGuildMail::kScene, false);
}

Engine::Task<> ShowAnnouncements() {
    co_await OwnGuild();
    co_await View(PopupGuildAnnouncements::kScene, false);
}

}  // namespace

// Each picture is filed under its scene's name. The two AddState entries are further states of a
// scene that has its own picture, and follow it directly because they build on the screen it
// leaves open.
void AddGuildGallery(Gallery& gallery) {
    gallery.Add(std::string(GuildGroundScene::kScene), ShowGround);
    gallery.Add(std::string(GuildSearchScene::kScene), ShowSearch);
    gallery.AddState(GuildSearchScene::kScene, "outsider", ShowSearchAsOutsider);
    gallery.Add(std::string(GuildInfoScene::kScene), ShowInfo);
    gallery.AddState(GuildInfoScene::kScene, "otherGuild", ShowOtherGuild);
    gallery.Add(std::string(PopupGuildCreate::kScene), ShowCreate);
    gallery.Add(std::string(PopupGuildChooseAvatar::kScene), ShowChooseAvatar);
    gallery.Add(std::string(PopupGuildRename::kScene), ShowRename);
    gallery.Add(std::string(PopupGuildSetting::kScene), ShowSetting);
    gallery.Add(std::string(PopupGuildSelectRegion::kScene), ShowRegion);
    gallery.Add(std::string(ToolTipGuildLevelInfo::kScene), ShowLevelTooltip);
    gallery.Add(std::string(PopupGuildManageMenu::kScene), ShowMenu);
    gallery.Add(std::string(PopupGuildApplications::kScene), ShowApplications);
    gallery.Add(std::string(PopupGuildManageMember::kScene), ShowManageMember);
    gallery.Add(std::string(PopupGuildLog::kScene), ShowLog);
    gallery.Add(std::string(PopupGuildMail::kScene), ShowMail);
    gallery.Add(std::string(PopupGuildAnnouncements::kScene), ShowAnnouncements);
}

}  // namespace Velkar
