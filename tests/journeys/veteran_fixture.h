// The veteran journey's fixture: a veteran player who acts by taps only, and the check that
// the save the client holds is the one the server keeps across a restart. Each feature adds
// its own `TEST_F(VeteranJourney, ...)` in a file of this folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "app/game.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "events/hub/events_scene.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "tests/journeys/kept_save.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {

class VeteranJourney : public GameFixture {
protected:
    static SceneManager* Screens() { return SceneManager::TryInstance(); }
    bool AtHomeTabRoot() {
        auto* manager = Screens();
        return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
               manager->CurrentTabView() == "s_idle_menu" && AtTabRoot() &&
               !Client().Scenes().IsLoaded("s_loading") && !manager->ActiveShield();
    }
    // No screen of its own over the tab that shows; the home's battle stays at the stack's bottom.
    static bool AtTabRoot() {
        const std::string top = Top();
        return top.empty() || top == "s_mainGame" || top == "s_idle_menu";
    }
    static std::string Top() {
        auto* manager = Screens();
        const Controller* top = manager ? manager->Top() : nullptr;
        return top ? top->SceneName() : std::string();
    }
    bool Shown(std::string_view scene) {
        auto* manager = Screens();
        return manager != nullptr && !manager->ActiveShield() &&
               (manager->CurrentSceneView() == scene || Top() == scene);
    }
    // A message box waits for its answer on top.
    bool BoxShown() {
        return Top() == "s_popupMessage" && Tree().find("confirmButton") != std::string::npos;
    }
    // The game started on a sample save ("fresh", "veteran") and settled at home.
    void StartAtHome(std::string save) {
        UseSave(std::move(save));
        Start();
        ReachHome();
    }
    void ReachHome() {
        for (int step = 0; step < 30 && !AtHomeTabRoot(); ++step) {
            RunUntil([this] { return AtHomeTabRoot() || BoxShown(); }, 20'000);
            if (!AtHomeTabRoot() && BoxShown()) Tap("confirmButton");
        }
        ASSERT_TRUE(AtHomeTabRoot()) << "top " << Top();
        RunFor(1000);
    }
    // Waits until a control of that name is on the screen, then taps it.
    void TapShown(std::string_view node, double maxMs = 20'000) {
        // "name[2]" is the third control of that name; any of them shows the screen is there.
        const std::string name(node.substr(0, node.find('[')));
        ASSERT_TRUE(RunUntil([&] { return Tree().find(name) != std::string::npos; }, maxMs))
            << name << " never showed; top " << Top() << "\n"
            << Tree();
        RunFor(300);
        Tap(node);
    }
    // The name of the first control shown right under `parent` ("heroScroll/content").
    std::string FirstUnder(std::string_view parent) {
        const std::string prefix = std::string(parent) + "/";
        std::string name;
        RunUntil(
            [&] {
                const std::string tree = Tree();
                const size_t at = tree.find(prefix);
                if (at == std::string::npos) return false;
                const size_t start = at + prefix.size();
                name = tree.substr(start, tree.find_first_of("/ [\n", start) - start);
                return !name.empty();
            },
            20'000);
        EXPECT_FALSE(name.empty()) << "nothing shown under " << parent << "; top " << Top();
        return prefix + name;
    }
    // The player scrolls the list until the control can be touched, then taps it.
    void ScrollAndTap(std::string_view node) {
        ASSERT_TRUE(RunUntil([&] { return Tree().find(node) != std::string::npos; }));
        RunUntil([] { return !Screens()->ActiveShield(); });
        RunFor(500);
        Engine::Node& cell = Driver().FindVisible(node);
        auto scroll = Client().Scenes().FindDeep("scroll")->Get<Engine::ScrollView>();
        for (float y = 1; y >= -0.01f && !Client().Ui().IsReachable(cell); y -= 0.05f) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(node);
    }
    void WaitShown(std::string_view scene, double maxMs = 20'000) {
        ASSERT_TRUE(RunUntil([&] { return Shown(scene); }, maxMs))
            << scene << " never showed; top " << Top();
        RunFor(500);
    }
    // The control that opens the banner of `id` on a tab of the events.
    static std::string BannerOf(EventId id, int tab = EventsScene::kAdventure) {
        const auto listed = EventsScene::Listed(tab);
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i]->eventId == id) return "itemTemplate/btnClick[" + std::to_string(i) + "]";
        return "no banner";
    }
    // From home, the events on the tab of that toggle ("tabDaily"), then the banner of `id`,
    // scrolled into reach as a player would.
    void OpenEventBanner(std::string_view tabToggle, int tab, EventId id) {
        TapShown("eventsButton");
        WaitShown("s_Events");
        TapShown(tabToggle);
        RunFor(300);
        const std::string banner = BannerOf(id, tab);
        Engine::Node& cell = Driver().FindVisible(banner);
        auto scroll = Client().Scenes().FindDeep("rootGridItems")->Get<Engine::ScrollView>();
        for (float y = 1; y >= -0.01F && !Client().Ui().IsReachable(cell); y -= 0.05F) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(banner);
    }
    // After a summon: every card turned and the reveal closed, back on the summon screen.
    void SeeTheSummonThrough() {
        ASSERT_TRUE(RunUntil([this] {
            const std::string tree = Tree();
            return tree.find("btnOpenAll") != std::string::npos ||
                   tree.find("btnHeroBack") != std::string::npos ||
                   tree.find("Tap a card to turn it.") != std::string::npos;
        })) << Where();
        RunFor(2500);
        for (int i = 0; i < 40 && Tree().find("btnConfirm") == std::string::npos; ++i) {
            const std::string tree = Tree();
            if (tree.find("btnHeroBack") != std::string::npos) {
                Tap("btnHeroBack");
            } else if (tree.find("btnOpenAll") != std::string::npos) {
                Tap("btnOpenAll");
            } else if (tree.find("Tap a card to turn it.") != std::string::npos) {
                // One hero summoned: its one card waits to be turned.
                Tap("cardSummon1");
            }
            RunFor(1000);
        }
        TapShown("btnConfirm");
        WaitShown("s_gacha");
    }
    // From home, the guild's ground by the base tab.
    void OpenGuildGround() {
        TapShown("tabBase");
        TapShown("btnGuild");
        WaitShown("s_guildGround");
    }
    // From home, the shop by the left column's button, its ships settled.
    void OpenShop() {
        TapShown("iapShopButton");
        WaitShown("s_iap");
        RunFor(1500);
    }
    // From home, the elder tree by the base tab's community house, with the woken spirits'
    // greeting claimed and its reward put away.
    void OpenElderTree() {
        TapShown("tabBase");
        RunFor(800);
        Drag("btnHallOfFame", "btnGacha");
        RunFor(500);
        TapShown("btnCommunityHouse");
        TapShown("btnElderTree");
        TapShown("claimButton");
        RunFor(1500);
        Back();  // the reward
    }
    // How many heroes the player holds.
    static size_t HeroesHeld() { return GameData::Save().inventory->characterCards.Size(); }
    // From home, the merchant ship's Daily Deals in the shop.
    void OpenDailyDeals() {
        TapShown("iapShopButton");
        WaitShown("s_iap");
        TapShown("shipLimited");
        RunFor(1500);
        TapShown("toggle[1]");  // "Daily Deals"
        RunFor(1500);
    }
    // From home, the language chosen by its toggle (`language14` French, `language10` English)
    // through the profile's settings, and back home.
    void ChooseLanguageFromHome(const std::string& toggle) {
        TapShown("avatarButton");
        WaitShown("s_profile");
        TapShown("settingButton");
        WaitShown("s_setting");
        TapShown("languageButton");
        WaitShown("s_popupLanguage");
        TapShown(toggle);
        TapShown("confirmButton");
        WaitShown("s_setting");
        Back();
        WaitShown("s_profile");
        Back();
        ReachHome();
    }
    // Back past every reward popup shown.
    void DismissRewards() {
        while (Top() == "s_popupReward") {
            Back();
            RunFor(500);
        }
    }
    // On the daily deals: the first deal taken, and the rewards it brought put away.
    void ClaimFirstDailyDeal() {
        TapShown("dailyDealItem/btnPurchase[0]");
        WaitShown("s_popupReward");
        DismissRewards();
    }
    // From home, the mode tab with whatever offer greets it put away.
    void OpenModeTab() {
        TapShown("tabMode");
        PutAwayGreetingOffer(Driver());
    }
    // From the mode tab into the arena; a champion without an arena name chooses one first.
    void OpenArena() {
        TapShown("tabMode");
        TapShown("btnArena");
        ASSERT_TRUE(RunUntil([this] { return Shown("s_arena") || Shown("s_popupNewNameArena"); }))
            << Where();
        if (Shown("s_popupNewNameArena")) {
            Type("inputName", "Aldric Prime");
            Tap("btnConfirm");
        }
        WaitShown("s_arena");
    }
    // From the battle lobby through the whole fight to its result popup. The lobby's panels slide
    // in before its battle button can be touched.
    void FightToTheResult() {
        WaitShown("s_lobbyBattle3D");
        RunFor(1500);
        TapShown("btnBattle");
        WaitShown("s_resultBattleBoss", 240'000);
    }
    // Back until the home screen is on top again.
    void BackHome() {
        for (int i = 0; i < 12 && !AtHomeTabRoot(); ++i) {
            if (BoxShown()) {
                Tap("confirmButton");
            } else if (AtTabRoot()) {
                Tap("tabHome");
            } else {
                Back();
            }
            RunUntil([this] { return AtHomeTabRoot(); }, 2000);
        }
        ASSERT_TRUE(AtHomeTabRoot()) << Where();
        RunFor(500);
    }
    std::string Where() {
        auto* manager = Screens();
        if (!manager) return "no screens";
        return "tab " + manager->CurrentTabView() + ", view " + manager->CurrentSceneView() +
               ", top " + Top() + ", stack " + std::to_string(manager->CountStack()) +
               (manager->ActiveShield() ? ", shield" : "");
    }
    static json::value SaveNow() { return SaveAsJson(); }
    // The player quits and starts again; every difference between the save before and the
    // save the server gives back is a change the client made that the server never kept.
    void ExpectTheServerKeptIt(std::string_view feature) {
        RunFor(3000);  // batched requests leave when their time comes
        const json::value before = SaveNow();
        Restart();
        ReachHome();
        const std::string differences = Differences(before, SaveNow());
        EXPECT_TRUE(differences.empty()) << "after " << feature << ":" << differences;
    }
};

}  // namespace Velkar::Testing
