/*
 * Connects the donation screens to the layout loader and, when there is a gallery, adds a function
 * that brings up each of them. Registration ties controller names to classes and scene names to
 * layouts. The gallery functions are coroutines that load what a screen needs, open it through the
 * gallery's screen manager and throw when something required is absent, so a failed load does not
 * pass for a finished picture.
 */
#include "guild/donations/register_donations.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "guild/donations/guild_donate_scene.h"
#include "guild/donations/popup_guild_donate.h"
#include "guild/service/guild_manager.h"
#include "records/guild/guild_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

// The veteran's guild and its open requests, as the building shows them.
Engine::Task<std::shared_ptr<GuildDonateScene::ViewData>> Requests() {
    // TryInstance may give null, so the service is tested before its guild is asked for.
    auto* guild = GuildManager::TryInstance();
    if (guild == nullptr || !guild->InGuild())
        throw std::runtime_error("the donation pictures need the veteran's guild");
    // The guild itself is loaded before its requests, and a failure in either step ends with its
    // own message.
    if (!co_await guild->GuildInfo(guild->data()->guildId, false))
        throw std::runtime_error("the veteran's guild did not load");
    const auto requests = co_await guild->RequestDonateInfoList(false);
    if (!requests) throw std::runtime_error("the donation requests did not load");
    co_return GuildDonateScene::ViewData::From(*requests);
}

Engine::Task<> ShowDonate() {
    auto data = co_await Requests();
    co_await Gallery::Screens().AsyncView(std::string(GuildDonateScene::kScene), true, data);
    co_await Engine::Delay(200);
}

Engine::Task<> ShowRequest() {
    // Uses a fixed list instead of guild data, so this picture needs no guild. Six shards fill one
    // row of four and part of a second.
    auto data = std::make_shared<PopupGuildDonateRequest::ViewData>();
    for (const char* shard : {"HS_LH11", "HS_LB06", "HS_EH04", "HS_CH02", "HS_CB01", "HS_CB02"})
        data->itemList.push_back(Item{shard, 30});
    co_await Gallery::Screens().Popup(std::string(PopupGuildDonateRequest::kScene), data);
    // The choice is made on the live popup, so the top screen must really be of this type; the
    // cast gives null for any other.
    auto* popup = dynamic_cast<PopupGuildDonateRequest*>(Gallery::Screens().Top());
    if (popup == nullptr) throw std::runtime_error("the request popup is not on top");
    // Chooses the second shard, HS_LB06, so the picture shows a marked cell and an enabled send
    // button.
    popup->OnClickItem(data->itemList[1]);
}

Engine::Task<> ShowHistory() {
    // Called for its checks and loading only; the requests it returns are not used.
    co_await Requests();
    const auto history = co_await GuildManager::Instance().DonateHistory(false);
    if (!history) throw std::runtime_error("the donation history did not load");
    co_await Gallery::Screens().Popup(std::string(PopupGuildDonateHistory::kScene),
                                      PopupGuildDonateHistory::ViewData::From(*history));
}

}  // namespace

void RegisterGuildDonations(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                            Gallery* gallery) {
    // The item classes are registered beside the screens because the layouts' cells and rows are
    // components of their own.
    layouts.RegisterController<GuildDonateScene>("GuildDonateScene");
    layouts.RegisterController<GuildDonateItem>("GuildDonateItem");
    layouts.RegisterController<PopupGuildDonateRequest>("PopupGuildDonateRequest");
    layouts.RegisterController<GuildDonateRequestItem>("GuildDonateRequestItem");
    layouts.RegisterController<PopupGuildDonateHistory>("PopupGuildDonateHistory");
    layouts.RegisterController<GuildDonateHistoryItem>("GuildDonateHistoryItem");
    layouts.RegisterScene(scenes, std::string(GuildDonateScene::kScene), "guild/donations_donate");
    layouts.RegisterScene(scenes, std::string(PopupGuildDonateRequest::kScene),
                          "guild/donations_request");
    layouts.RegisterScene(scenes, std::string(PopupGuildDonateHistory::kScene),
                          "guild/donations_history");
    // The gallery is optional: without one the screens are still registered, and only the pictures
    // are left out.
    if (gallery == nullptr) return;
    gallery->Add(std::string(GuildDonateScene::kScene), ShowDonate);
    gallery->Add(std::string(PopupGuildDonateRequest::kScene), ShowRequest);
    gallery->Add(std::string(PopupGuildDonateHistory::kScene), ShowHistory);
}

}  // namespace Velkar
