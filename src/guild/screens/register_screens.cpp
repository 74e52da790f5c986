/*
 * Makes the guild's controllers and scenes known to the layout loader, then adds the gallery
 * entries if a gallery was passed. A full screen or popup needs two entries here, one for its
 * controller and one for its scene; a row type needs just the controller.
 */
#include "guild/screens/register_screens.h"

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "guild/create/popup_guild_create.h"
#include "guild/ground/guild_ground_scene.h"
#include "guild/manage/popup_guild_log.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/manage/popup_guild_setting.h"
#include "guild/screens/guild_gallery.h"
#include "guild/search/guild_info_scene.h"
#include "guild/search/guild_search_scene.h"

namespace Velkar {

void RegisterGuildScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery) {
    // Each name string equals its class name but is independent of it, so renaming a class leaves
    // the registered name unchanged. The types ending in Item have no scene in the loop below.
    layouts.RegisterController<GuildGroundScene>("GuildGroundScene");
    layouts.RegisterController<GuildSearchScene>("GuildSearchScene");
    layouts.RegisterController<GuildSearchItem>("GuildSearchItem");
    layouts.RegisterController<GuildInfoScene>("GuildInfoScene");
    layouts.RegisterController<GuildInfoItem>("GuildInfoItem");
    layouts.RegisterController<PopupGuildCreate>("PopupGuildCreate");
    layouts.RegisterController<PopupGuildChooseAvatar>("PopupGuildChooseAvatar");
    layouts.RegisterController<GuildChooseAvatarItem>("GuildChooseAvatarItem");
    layouts.RegisterController<PopupGuildRename>("PopupGuildRename");
    layouts.RegisterController<PopupGuildSetting>("PopupGuildSetting");
    layouts.RegisterController<PopupGuildSelectRegion>("PopupGuildSelectRegion");
    layouts.RegisterController<GuildChooseRegionItem>("GuildChooseRegionItem");
    layouts.RegisterController<ToolTipGuildLevelInfo>("ToolTipGuildLevelInfo");
    layouts.RegisterController<PopupGuildManageMenu>("PopupGuildManageMenu");
    layouts.RegisterController<PopupGuildApplications>("PopupGuildApplications");
    layouts.RegisterController<GuildApplicationItem>("GuildApplicationItem");
    layouts.RegisterController<PopupGuildManageMember>("PopupGuildManageMember");
    layouts.RegisterController<PopupGuildLog>("PopupGuildLog");
    layouts.RegisterController<PopupGuildMail>("PopupGuildMail");
    layouts.RegisterController<PopupGuildAnnouncements>("PopupGuildAnnouncements");
    // The scene name also gives the layout path: "s_guildInfo" is registered with
    // "guild/s_guildInfo". The views refer to static constants, and each is copied into a
    // std::string before it is joined or passed on.
    for (const std::string_view scene :
         {GuildGroundScene::kScene, GuildSearchScene::kScene, GuildInfoScene::kScene,
          PopupGuildCreate::kScene, PopupGuildChooseAvatar::kScene, PopupGuildRename::kScene,
          PopupGuildSetting::kScene, PopupGuildSelectRegion::kScene, ToolTipGuildLevelInfo::kScene,
          PopupGuildManageMenu::kScene, PopupGuildApplications::kScene,
          PopupGuildManageMember::kScene, PopupGuildLog::kScene, PopupGuildMail::kScene,
          PopupGuildAnnouncements::kScene}) {
        layouts.RegisterScene(scenes, std::string(scene), "guild/" + std::string(scene));
    }
    // A null gallery is allowed and just skips the entries.
    if (gallery) AddGuildGallery(*gallery);
}

}  // namespace Velkar
