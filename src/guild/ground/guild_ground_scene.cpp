/*
 * Runs the guild's ground screen, where each building opens a guild feature. OnAwake finds the
 * buildings in the layout and wires their buttons; Refresh then draws the name, emblem, badges and
 * locked look from the services, both on opening and on each return to the top. A tap goes through
 * OnTapFeature to the coroutine TapFeature, which loads what the target needs and opens it, or
 * stays on the grounds when a required load gives nothing.
 */
#include "guild/ground/guild_ground_scene.h"

#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "guild/common/guild_fetch.h"
#include "guild/donations/guild_donate_scene.h"
#include "guild/hunting/dungeon_scene.h"
#include "guild/missions/guild_mission_scene.h"
#include "guild/missions/morale_scene.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "guild/skills/guild_skill_scene.h"
#include "net/flags/flag_manager.h"
#include "records/core/user.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"
#include "shop/stores/store_scene.h"

namespace Velkar {

namespace {

// The screen that woke last, not owned here; set in OnAwake and cleared on destruction, so it is
// null while no such screen exists.
GuildGroundScene* current = nullptr;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGrey{0.45f, 0.45f, 0.5f, 1};

// The node name of each building in the layout.
constexpr std::pair<GuildGroundScene::GuildFeature, std::string_view> kBuildings[] = {
    {GuildGroundScene::GuildFeature::Hall, "buildingHall"},
    {GuildGroundScene::GuildFeature::Store, "buildingStore"},
    {GuildGroundScene::GuildFeature::Donate, "buildingDonate"},
    {GuildGroundScene::GuildFeature::Morale, "buildingMorale"},
    {GuildGroundScene::GuildFeature::Mission, "buildingMission"},
    {GuildGroundScene::GuildFeature::Skill, "buildingSkill"},
    {GuildGroundScene::GuildFeature::Hunting, "buildingHunting"},
};

// Without a flag manager every feature counts as active, so a building is locked only when a
// manager says so.
bool FlagActive(std::string_view feature) {
    FlagManager* flags = FlagManager::TryInstance();
    return flags == nullptr || flags->IsActive(feature);
}

}  // namespace

GuildGroundScene* GuildGroundScene::Instance() {
    return current;
}

// Only the donation building has a flag. Refresh uses this name for the look, while TapFeature
// tests kDonateFlag itself, so a flag for another building needs a change in both places.
std::string GuildGroundScene::GetFeatureName(GuildFeature feature) {
    return feature == GuildFeature::Donate ? std::string(kDonateFlag) : std::string();
}

void GuildGroundScene::OnAwake() {
    current = this;
    Controller::OnAwake();
    for (const auto& [feature, name] : kBuildings) {
        const auto node = GetNode()->FindDeep(name);
        // A building absent from the layout is left out of features, and the others still work.
        if (!node) continue;
        UIConfig config;
        config.feature = feature;
        if (const auto button = node->FindDeep("mainButton"))
            config.mainButton = button->Get<Engine::Button>();
        if (const auto image = node->FindDeep("mainImage"))
            config.mainImage = image->Get<Engine::UiImage>();
        // May be null, as may the button and image above; Refresh tests the image and this node
        // before using them.
        config.blockObject = node->FindDeep("blockObject");
        if (config.mainButton) {
            // A plain local gives the handler its own copy of the feature, independent of the
            // loop's binding.
            const GuildFeature tapped = feature;
            const auto tap = Call(&GuildGroundScene::OnTapFeature);
            config.mainButton->onClick = [tap, tapped] { tap(tapped); };
        }
        features.push_back(std::move(config));
    }
    avatarImages.push_back(avatarImage.Ptr());
    backButton->onClick = [this] { OnKeyBack(); };
}

void GuildGroundScene::OnObjectDestroyed() {
    // Clears the pointer only if it is still this screen: if a second one woke before the first
    // was destroyed, the pointer already belongs to the second.
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void GuildGroundScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    Refresh();
    IsAsyncComplete = true;
}

void GuildGroundScene::OnTopView() {
    Controller::OnTopView();
    // Badges, flags and the guild's name may have changed while another screen was above, so they
    // are read again.
    Refresh();
}

void GuildGroundScene::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    // Leaving swaps the music back to the camp's before the base class handles the key; without a
    // sound manager only the music step is skipped.
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopBgm2();
        sound->SetBgm(BgmId::ENV_Camp);
    }
    Controller::OnKeyBack();
}

void GuildGroundScene::Refresh() {
    ReddotManager& dots = ReddotManager::Instance();
    // The check runs before the badges are read below, so that they show its outcome.
    dots.CheckReddot(ReddotName::GuildGround);
    // The service may be absent; the screen then shows an empty guild name and asks for emblem 0.
    const auto* guild = GuildManager::TryInstance();
    const std::string name = guild ? guild->GetName() : std::string();
    guildNameGuildGroundText->SetText(
        GuildScreens::TrFormat("STRING_GUILD_NAME_GUILD_GROUND", {name}));
    hallReddot->SetVisible(dots.HaveReddot(ReddotName::GuildHall));
    donateReddot->SetVisible(dots.HaveReddot(ReddotName::GuildDonate));
    moraleReddot->SetVisible(dots.HaveReddot(ReddotName::GuildMorale));
    missionReddot->SetVisible(dots.HaveReddot(ReddotName::GuildMission));
    huntingReddot->SetVisible(dots.HaveReddot(ReddotName::GuildHunting));
    for (const UIConfig& config : features) {
        const std::string flag = GetFeatureName(config.feature);
        // Buildings without a flag keep the colour and blocker state of their layout.
        if (flag.empty()) continue;
        const bool active = FlagActive(flag);
        // Both states are written each time, so a building that was locked turns white again once
        // its flag becomes active.
        if (config.mainImage) config.mainImage->colour = active ? kWhite : kGrey;
        if (config.blockObject) config.blockObject->SetActive(!active);
    }
    if (auto* icons = IconManager::TryInstance()) {
        const int emblem = guild ? guild->GetAvatarId() : 0;
        for (const auto& image : avatarImages)
            if (const auto* sprite = icons->GetGuildAvatarIcon(emblem); image && sprite)
                image->SetSprite(*sprite);
    }
}

void GuildGroundScene::OnTapFeature(GuildFeature feature) {
    (void)TapFeature(feature);
}

// Each case ends the coroutine itself. The cases that declare locals have their own braces, since
// a jump to a later label may not pass an initialised variable.
Engine::Task<> GuildGroundScene::TapFeature(GuildFeature feature) {
    GuildManager& guild = GuildManager::Instance();
    SceneManager& screens = SceneManager::Instance();
    switch (feature) {
        case GuildFeature::Hall: {
            const auto info = co_await GuildFetch(guild.GuildInfo(guild.data()->guildId, false));
            // The loaded info is handed to the next screen; without it nothing opens.
            if (info) co_await screens.AsyncView("s_guildInfo", true, info);
            co_return;
        }
        case GuildFeature::Store: {
            auto store = std::make_shared<StoreScene::ViewData>();
            // Tells the store that it was opened from the guild.
            store->fromGuild = true;
            co_await SceneManager::Instance().AsyncView("s_store", true, std::move(store));
            co_return;
        }
        case GuildFeature::Donate:
            // The flag is tested again at the tap, so a locked building answers with a notice and
            // sends no request.
            if (!FlagActive(kDonateFlag)) {
                ToastMessageController::Show(GuildScreens::Tr("STRING_COMING_SOON"));
                co_return;
            }
            {
                const auto requests = co_await GuildFetch(guild.RequestDonateInfoList(false));
                if (!requests) co_return;
                co_await screens.AsyncView(std::string(GuildDonateScene::kScene), true,
                                           GuildDonateScene::ViewData::From(*requests));
            }
            co_return;
        case GuildFeature::Morale:
            // Morale is fetched only when the save holds none; otherwise the popup opens at once.
            if (!GameData::Save().moraleData) {
                LoadingSession loading;
                const auto morale = co_await guild.GetMorale(false);
                // The loading cover is ended before the answer is judged, so it is lifted on
                // failure as well as before the popup opens.
                loading.End();
                if (!morale) {
                    Engine::LogError(Engine::LogChannel::General, "Nodata Guiml morale ");
                    co_return;
                }
            }
            co_await screens.Popup(std::string(MoraleScene::kScene));
            co_return;
        case GuildFeature::Mission: {
            // The missions load uncovered.
            const auto missions = co_await guild.GetGuildMission(false);
            // The missions are asked for on every tap, unlike morale; a missing answer is logged
            // and the popup stays closed.
            if (!missions) {
                Engine::LogError(Engine::LogChannel::General, "Nodata guild mission");
                co_return;
            }
            co_await screens.Popup(std::string(GuildMissionScene::kScene));
            co_return;
        }
        case GuildFeature::Skill:
            // Opens without loading or passing any data from here.
            co_await screens.AsyncView(std::string(GuildSkillScene::kScene), true);
            co_return;
        case GuildFeature::Hunting:
            // The visit is recorded and the music changed before the scene opens; either step is
            // skipped when its service is absent.
            if (auto* support = ReddotSupport::TryInstance())
                support->SaveReddotToDay(LocalSaveKeyName(LocalSaveKey::DungeonDailyReset));
            if (auto* sound = SoundManager::TryInstance()) {
                sound->StopBgmNonLoop();
                sound->SetBgm(BgmId::ShadowHunt);
            }
            co_await SceneManager::Instance().AsyncView(std::string(DungeonScene::kScene), true);
            co_return;
    }
}

}  // namespace Velkar
