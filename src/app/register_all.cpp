/*
 * Wires the whole client together for one Game: it refills the table of per-login managers, runs
 * the register function of each layer and feature, and then binds hooks through which lower code
 * reaches higher services. The register functions mostly share the game's layouts, scenes and
 * gallery, and a few also get pointers to its services. The hooks look their managers up when they
 * are called, not when they are bound, so they can be set before any login and must cope with a
 * manager that is not there.
 */
#include "app/register_all.h"

#include "app/game.h"
#include "app/platform_services.h"
#include "app/text_table.h"
#include "battle_view/register.h"
#include "battle_view/register_screens.h"
#include "boot/boot_services.h"
#include "campaign/grand/register.h"
#include "campaign/register.h"
#include "campaign/worldmap/register.h"
#include "core/local/local_data.h"
#include "core/local/tutorial_local_data.h"
#include "core/registry/ingame_registry.h"
#include "core/save/feature_formations.h"
#include "core/text/race_text.h"
#include "core/util/item_util.h"
#include "engine/animation/animation_tags.h"
#include "engine/ui/tags/ui_tags.h"
#include "equipment/register.h"
#include "events/register.h"
#include "guild/register.h"
#include "heroes/register.h"
#include "maze/pass/maze_pass_register.h"
#include "maze/register.h"
#include "modes/register.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "net/flags/flag_manager.h"
#include "net/realtime/push_receivers.h"
#include "platform/services/device_services.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_wire.h"
#include "screens/register.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/battle_services.h"
#include "services/battle_model/character_info.h"
#include "services/locale/localization_manager.h"
#include "services/maze/maze_run.h"
#include "services/rating/store_rating.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/register.h"
#include "social/friends/friend_manager.h"
#include "social/register.h"
#include "summons/register.h"
#include "widgets/popups/info_scene.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/register.h"

namespace Velkar {

// Each layer and feature has one register.cpp defining its function. They are listed here by
// hand, lowest layer first, because nothing registers itself.

namespace {

// The battle screens reach analytics and rewarded ads through the start-up services.
void BindBattleScreenServices() {
    auto& battle = BattleScreenServices::Current();
    // Name and parameters arrive by value and are moved on, so the event is not copied again here.
    battle.logEvent = [](std::string name, Platform::AnalyticsParameters parameters) {
        AnalyticManager::LogConvertedEvent(std::move(name), std::move(parameters));
    };
    // With no ads manager the answer is simply "not ready", so a screen can ask at any time.
    battle.isRewardedAdReady = [] {
        const auto* ads = AppLovinAdsManager::TryInstance();
        return ads && ads->IsRewardedAdReady();
    };
    battle.showRewardedAd = [](std::function<void(bool watched)> done) {
        auto* ads = AppLovinAdsManager::TryInstance();
        // With no manager, done(false) runs before showRewardedAd returns, so a caller must be
        // ready for its callback inside the call itself.
        if (!ads) return done(false);
        ads->ShowRewardedVideo([done = std::move(done)](const std::string&) { done(true); });
    };
}

// The friendly battle's, the loaded maze run's and the tokens hunter's teams count among the
// saved formations, so that no screen offers their heroes for a retire.
void BindFeatureFormations() {
    // Each function bound here returns a pointer to the live team, not a copy, or null while the
    // feature has no data. A user of the binding has to test for null and should ask again instead
    // of keeping the pointer, since the data behind it can be replaced.
    FeatureFormations::Bind(FeatureFormation::FriendBattle, []() -> std::vector<std::string>* {
        auto* friends = FriendManager::TryInstance();
        return friends ? &friends->GetAttackFormation() : nullptr;
    });
    // Outside a loaded maze run there is no formation, which is reported as null and not as an
    // empty team.
    FeatureFormations::Bind(FeatureFormation::ArcaneMaze, []() -> std::vector<std::string>* {
        AcanmazeData* run = MazeRun::Get();
        return run ? &run->formation : nullptr;
    });
    FeatureFormations::Bind(FeatureFormation::TokensHunter, []() -> std::vector<std::string>* {
        const TokensHunterManager* manager = TokensHunterManager::Instance();
        // Three things can be absent in turn: the manager, its data and the record inside the
        // data. Each step passes null on, so the last line needs a single test.
        const auto data = manager ? manager->Data() : nullptr;
        TokensHunterData* record = data ? data->tokensHunterData.TryGet() : nullptr;
        return record ? &record->attackFormation : nullptr;
    });
}

// The common popups below the services ask them through hooks: the item tooltip stays shut
// while the tutorial leads, and the locked-feature popup names the stage to clear first.
void BindCommonPopupRules() {
    ItemTooltipScene::rules.isTutorialActive = [] {
        // No tutorial manager counts as no tutorial, which leaves the tooltip free to open.
        const TutorialManager* tutorial = TutorialManager::Instance();
        return tutorial && tutorial->IsActive();
    };
    // A plain function pointer is enough, as the text needs no state from this file.
    PopupInfoUnlock::unlockText = &LocalizationUtilitites::GetUnlockText;
}

}  // namespace

// Needs a Game whose services are already made: device is dereferenced below without a test,
// directly and through Geolocation() and Review(). The service pointers handed out are borrowed,
// so the Game must outlive whatever keeps them.
void RegisterAll(Game& game) {
    // The per-login manager table is filled afresh by every client.
    auto& managers = SingleTonInGameHandleManager::Instance();
    // The table is reached through a singleton and can outlast a Game, so it is emptied before the
    // names are added; otherwise a second call would register on top of the first one's entries.
    managers.ClearRegistrations();
    // In these calls the text repeats the type's name. The compiler does not check that the two
    // agree, so a rename has to change both.
    managers.RegisterManager<RaceCharacterUtil>("RaceCharacterUtil");
    managers.RegisterManager<WSAcanmaze>("WSAcanmaze");
    managers.RegisterManager<FlashSaleMessageHandler>("FlashSaleMessageHandler");
    managers.RegisterManager<IAPProgressMessageHandler>("IAPProgressMessageHandler");
    managers.RegisterManager<GuildNotificationHandler>("GuildNotificationHandler");
    managers.RegisterManager<FriendNotificationHandler>("FriendNotificationHandler");
    managers.RegisterManager<FeatureCheckUnlockLocalData>("FeatureCheckUnlockLocalData");
    managers.RegisterManager<TutorialLocalData>("TutorialLocalData");
    managers.RegisterManager<FlagManager>("FlagManager");
    managers.RegisterManager<TeamUtil>("TeamUtil");
    managers.RegisterManager<ItemUtil>("ItemUtil");
    // The engine's own tags come first, ahead of the screens and features that add to the same
    // layouts.
    Engine::RegisterUiTags(game.Layouts());
    Engine::RegisterAnimationTags(game.Layouts());
    RegisterScreens(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterWidgets(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterCampaign(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterGrand(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterMaze(game.Layouts(), game.Scenes(), &game.Gallery());
    // Takes the gallery alone; the battle screens, which also need layouts and scenes, are
    // registered separately further down.
    RegisterBattleView(&game.Gallery());
    RegisterEquipment(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterEvents(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterModes(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterBattleScreens(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterSocial(game.Layouts(), game.Scenes(), &game.Gallery());
    // Heroes and the world map also get the analytics service, as a borrowed pointer.
    RegisterHeroes(game.Layouts(), game.Scenes(), &game.Gallery(), game.Services().analytics.get());
    RegisterWorldMap(game.Layouts(), game.Scenes(), &game.Gallery(),
                     game.Services().analytics.get());
    // The fields are named, and C++ requires them in the order the struct declares them, so a new
    // one must go in its declared place. shippedTexts is a function, so the document is fetched
    // when it is called and not during registration. trackingConsent is null on a platform that
    // does not ask for consent, so its reader has to allow for that.
    RegisterBoot(
        {.keyring = &game.Keyring(),
         .preferences = &game.Preferences(),
         .links = game.Services().links.get(),
         .files = &game.Files(),
         .deviceModel = "Desktop",
         .shippedTexts = [texts = &game.Texts()] { return texts->ShippedDocument(); },
         .analytics = game.Services().analytics.get(),
         .ads = game.Services().ads.get(),
         .google = game.Services().google.get(),
         .facebook = game.Services().facebook.get(),
         .notifications = game.Services().notifications.get(),
         .geolocation = &game.Services().Geolocation(),
         .review = &game.Services().Review(),
         .trackingConsent = Platform::kAsksTrackingConsent ? &game.Services().Consent() : nullptr});
    // The device gets the review popup as a function pointer, which lets it show the sheet through
    // a call bound here.
    game.Services().device->SetTestReviewSheet(&PopupStoreReview::Show);
    RegisterShop(
        game.Layouts(), game.Scenes(), &game.Gallery(),
        {.store = game.Services().store.get(), .analytics = game.Services().analytics.get()});
    AddMazePassShopGallery(game.Gallery());
    RegisterSummons(game.Layouts(), game.Scenes(), &game.Gallery());
    RegisterGuild(game.Layouts(), game.Scenes(), &game.Gallery());
    // These three only store functions; no manager is looked up until one of them is called.
    BindBattleScreenServices();
    BindFeatureFormations();
    BindCommonPopupRules();
}

}  // namespace Velkar
