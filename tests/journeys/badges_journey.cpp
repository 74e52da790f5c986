// Every badge that lights is drawn. The player walks through the screens that show badges, by
// taps; on each, every dot whose badge would light now is shown, and every shown dot is at least
// a badge's size, inside what the screen shows of it and not covered. No screen reads a badge it
// never worked out. The veteran's content lights every badge but those no content can light;
// where a badge tells of something, the player goes to see it and finds the badge dark after.
// The fresh player sees the tabs.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/json/record.h"
#include "engine/layout/layout.h"
#include "engine/ui/core/rect_transform.h"
#include "events/hub/events_scene.h"
#include "modes/arena/scene_arena.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/journeys/veteran_fixture.h"
#include "tools/drive/badge_check.h"
#include "widgets/prices/shop_plus_badge.h"

namespace Velkar::Testing {
namespace {

using N = ReddotName;

using Place = Drive::BadgePlace;

bool PlusBadgeLit() {
    return ShopPlusButtonLocalData::HaveReddotNow();
}

const std::vector<Place>& kOverlay = Drive::MenuBadgePlaces("s_overlay_menu");
const std::vector<Place>& kHome = Drive::MenuBadgePlaces("s_idle_menu");
const std::vector<Place>& kBase = Drive::MenuBadgePlaces("s_base_menu");
const std::vector<Place>& kMode = Drive::MenuBadgePlaces("s_mode_menu");
const std::vector<Place>& kFormation = Drive::MenuBadgePlaces("s_formation");

// What stands on top while a tab shows: the tabs themselves and the home's battle.
const std::set<std::string, std::less<>> kTabRoots = {"s_mainGame", "s_idle_menu", "s_base_menu",
                                                      "s_mode_menu", "s_formation"};

// Badges the veteran's walk looks at that no content can light, and why.
const std::map<std::string, std::string, std::less<>> kNeverLit = {
    {"BlackSmith", "its one child, the gear badge, is never lit"},
    {"FortuneWheelMilestone", "its own test is always false"},
    {"EventSpecial",
     "it lights for a special event that has a badge; the only special event the hub can open "
     "is the fortune wheel, which has none, and another would be listed nowhere"},
};

const std::vector<Place> kArena = {
    {"rewardReddot", N::ArenaNewReward},
    {"recordReddot", N::ArenaNewHistory},
};
const std::vector<Place>& kEventTabs = Drive::ScreenBadgePlaces("s_Events");

class BadgesJourney : public VeteranJourney {
protected:
    // Looks at the dots of the screen `scene` as the player sees it now.
    void Look(std::string_view where, std::string_view scene, const std::vector<Place>& places) {
        RunFor(800);
        Controller* screen = Screens() ? Screens()->Find(scene) : nullptr;
        if (!screen) {
            faults.push_back(fmt::format("{}: {} is not open", where, scene));
            return;
        }
        // Another screen over it would hide its dots, and the look would see that screen.
        const std::string top = Top();
        if (!top.empty() && top != scene && !kTabRoots.contains(top)) {
            faults.push_back(fmt::format("{}: {} lies under {}", where, scene, top));
            return;
        }
        Engine::Node& root = *screen->GetNode();
        for (const Place& place : places) {
            Engine::Node* dot = Find(root, place.dot);
            if (!dot) {
                faults.push_back(fmt::format("{}: {} has no dot {}", where, scene, place.dot));
                continue;
            }
            const bool lit = Drive::PlaceLit(place);
            const std::string badge =
                place.lit ? place.dot : std::string(Engine::EnumName(place.badge));
            if (lit) litSeen[badge] = true;
            if (!litSeen.contains(badge)) litSeen[badge] = false;
            // A dot on a control that is not shown (a locked feature's button) is no place.
            const bool placeShown = dot->Parent() && dot->Parent()->ActiveInHierarchy();
            if (placeShown) placesShown.insert(badge);
            if (lit && placeShown && !Drive::BadgeShown(*dot)) {
                faults.push_back(fmt::format("{}: {} is lit but its dot {} is hidden", where, badge,
                                             dot->Path()));
            }
        }
        // While the tutorial leads, its shield lies over the screen on purpose.
        const TutorialManager* tutorial = TutorialManager::Instance();
        const bool led = tutorial && tutorial->IsActive();
        for (const std::string& fault : Drive::CheckShownBadges(root, Client().Ui())) {
            if (led && fault.find(" is covered by ") != std::string::npos) continue;
            faults.push_back(fmt::format("{}: {}", where, fault));
        }
        Unread(where);
    }
    static Engine::Node* Find(Engine::Node& root, std::string_view path) {
        return Drive::FindPlace(root, path);
    }
    // The badges a screen read before anything worked them out.
    void Unread(std::string_view where) {
        for (const N name : ReddotManager::Instance().TakeUncomputedReads()) {
            faults.push_back(fmt::format("{}: badge {} was read before it was computed", where,
                                         Engine::EnumName(name)));
        }
    }
    // After the player saw what the badge told of: the badge is dark and its dot hidden.
    void ExpectDark(std::string_view where, std::string_view scene, const Place& place) {
        Controller* screen = Screens() ? Screens()->Find(scene) : nullptr;
        Engine::Node* dot = screen ? Find(*screen->GetNode(), place.dot) : nullptr;
        if (!dot) {
            faults.push_back(fmt::format("{}: {} has no dot {}", where, scene, place.dot));
            return;
        }
        const std::string badge(Engine::EnumName(place.badge));
        if (ReddotManager::Instance().Evaluate(place.badge))
            faults.push_back(fmt::format("{}: {} is still lit", where, badge));
        if (Drive::BadgeShown(*dot))
            faults.push_back(fmt::format("{}: the dot of {} still shows", where, badge));
    }
    // From `scene` the player opens what the badge of `seen` told of and comes back to find
    // that badge dark.
    void SeeAndComeBack(std::string_view control, std::string_view opened, std::string_view scene,
                        const std::vector<Place>& places, const Place& seen) {
        TapShown(control);
        WaitShown(opened);
        Back();
        WaitShown(scene);
        const std::string where = fmt::format("{} after {}", scene, opened);
        Look(where, scene, places);
        ExpectDark(where, scene, seen);
    }
    // Every badge whose place showed lit somewhere on the way, but for those no content can
    // light.
    void ExpectEachLit() {
        for (const auto& [badge, lit] : litSeen) {
            if (!lit && placesShown.contains(badge) && !kNeverLit.contains(badge))
                faults.push_back(fmt::format("{} never lit on the way", badge));
        }
    }
    void LookAtHome(std::string_view where) {
        Look(where, "s_idle_menu", kHome);
        Look(where, "s_overlay_menu", kOverlay);
    }
    void Report() {
        std::string text;
        for (const std::string& fault : faults) text += fault + "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << text;
        std::string dark;
        for (const auto& [badge, lit] : litSeen)
            if (!lit) dark += badge + " ";
        std::cout << "badges never lit on the way: " << dark << "\n";
    }

    std::vector<std::string> faults;
    std::map<std::string, bool> litSeen;
    std::set<std::string, std::less<>> placesShown;
};

TEST_F(BadgesJourney, EveryLitBadgeOfTheVeteranIsDrawn) {
    UseSave("veteran");
    Start();
    ReachHome();
    LookAtHome("home");

    // The base tab, the community house and the summons, before and after a reveal over them.
    TapShown("tabBase");
    RunFor(1500);
    Look("base tab", "s_base_menu", kBase);
    Look("base tab", "s_overlay_menu", kOverlay);
    TapShown("btnGacha");
    WaitShown("s_gacha");
    Look("summons", "s_gacha", Drive::ScreenBadgePlaces("s_gacha"));
    TapShown("btnSummon1");
    SeeTheSummonThrough();
    Look("summons after a reveal", "s_gacha", Drive::ScreenBadgePlaces("s_gacha"));
    BackHome();
    TapShown("tabBase");
    RunFor(800);
    Drag("btnHallOfFame", "btnGacha");
    RunFor(500);
    TapShown("btnCommunityHouse");
    WaitShown("s_communityHouse");
    Look("community house", "s_communityHouse", Drive::ScreenBadgePlaces("s_communityHouse"));
    BackHome();

    // The totem tells of a slot the veteran's guild coins can open until the player has been to
    // the totem.
    TapShown("tabBase");
    RunFor(800);
    TapShown("btnTotem");
    WaitShown("s_totem");
    BackHome();
    TapShown("tabBase");
    RunFor(1500);
    Look("base tab after the totem", "s_base_menu", kBase);
    ExpectDark("base tab after the totem", "s_base_menu", {"totemRedDot", N::Totem});
    BackHome();

    // The mode and formation tabs.
    OpenModeTab();
    RunFor(1000);
    Look("mode tab", "s_mode_menu", kMode);
    TapShown("tabFormation");
    RunFor(1500);
    Look("formation tab", "s_formation", kFormation);
    // The library's cards tell of the heroes whose stories wait.
    TapShown("tabLibrary");
    RunFor(1500);
    Look("library", "s_formation", kFormation);
    BackHome();

    // The right column's screens.
    TapShown("questButton");
    WaitShown("s_quest");
    Look("quests", "s_quest", Drive::ScreenBadgePlaces("s_quest"));
    BackHome();
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    Look("mail", "s_popupMailbox", Drive::ScreenBadgePlaces("s_popupMailbox"));
    BackHome();
    TapShown("friendButton");
    WaitShown("s_friends");
    Look("friends", "s_friends", Drive::ScreenBadgePlaces("s_friends"));
    BackHome();
    OpenArena();
    Look("arena", "s_arena", kArena);
    // A won fight lifts the veteran a place, into the next band of rewards, and its result
    // brings the try a rival made on the veteran's defence in the meantime.
    TapShown("btnFight");
    TapShown("btnChallenge[0]");
    FightToTheResult();
    TapShown("btnClose");
    WaitShown("s_arena");
    TapShown("btnBackPanel");                              // the offer that came with the result
    RunFor(SceneArena::DELAY_TIME_REQUEST * 1000 + 1500);  // the board's next load
    Look("arena after a fight", "s_arena", kArena);
    EXPECT_TRUE(litSeen["ArenaNewReward"] && litSeen["ArenaNewHistory"]) << Where();
    SeeAndComeBack("btnRecord", "s_historyPvp", "s_arena", kArena, kArena[1]);
    SeeAndComeBack("btnRewards", "s_popupRewardItemsConfirm", "s_arena", kArena, kArena[0]);
    BackHome();

    // The events and the fortune wheel.
    TapShown("eventsButton");
    WaitShown("s_Events");
    Look("events", "s_Events", kEventTabs);
    // The seven-day tab tells of the week's gifts until every day logged in is claimed.
    TapShown("tabSevenDays");
    RunFor(300);
    Tap(BannerOf(EventId::SevenDays, EventsScene::kSevenDays));
    WaitShown("s_sevenDaysLogin");
    for (int day = 0; day < 7 && ReddotManager::Instance().Evaluate(N::SevenDay); ++day) {
        TapShown("rowTemplate/btnClaim");
        WaitShown("s_popupReward");
        Back();
        WaitShown("s_sevenDaysLogin");
    }
    Back();
    WaitShown("s_Events");
    Look("events after the week's gifts", "s_Events", kEventTabs);
    ExpectDark("events after the week's gifts", "s_Events", kEventTabs[3]);
    TapShown("tabSpecial");
    WaitShown("s_fortuneWheel");
    Look("fortune wheel", "s_fortuneWheel",
         {{"milestoneReddot", N::FortuneWheelMilestone},
          {"questReddot", N::FortuneWheelQuest},
          {"plusReddot", N::Unknown, PlusBadgeLit}});
    BackHome();
    LookAtHome("home again");

    // Every ship of the shop, which puts the plus buttons' badge out for good.
    TapShown("iapShopButton");
    WaitShown("s_iap");
    const std::vector<Place> ships = {
        {"shipLimited/reddot", N::ShopVisitingShip},
        {"shipMerchant/reddot", N::ShopMerchantShip},
        {"shipAdvanced/reddot", N::ShopAdvancedShip},
        {"shipBattle/reddot", N::ShopBattlePassShip},
        {"shipMonthly/reddot", N::ShopMonthlyCardShip},
    };
    const std::vector<std::pair<std::string, std::vector<Place>>> tabs = {
        {"shipLimited", {{"heroJourneyReddot", N::ShopHeroJourney}}},
        {"shipMerchant", {{"setupProgressReddot", N::ShopSetupProgress}}},
        {"shipAdvanced", {}},
        {"shipBattle",
         {{"mazeBattlePassReddot", N::ShopMazeBattlePass},
          {"regalBattlePassReddot", N::ShopRegalBattlePass},
          {"twistedBountiesBattlePassReddot", N::ShopTwistesBountyBattlePass}}},
        {"shipMonthly", {{"monthlyVipReddot", N::ShopMonthlyCard}}},
    };
    for (const auto& [ship, places] : tabs) {
        TapShown(ship + "/inactiveButton");
        RunFor(1000);
        std::vector<Place> all = ships;
        all.insert(all.end(), places.begin(), places.end());
        Look(ship, "s_iap", all);
    }
    BackHome();
    LookAtHome("home after the shop");
    ExpectEachLit();
    Report();
}

TEST_F(BadgesJourney, EveryLitBadgeOfTheVeteransFeatureScreensIsDrawn) {
    UseSave("veteran");
    Start();
    ReachHome();

    // The guild's ground, the wall of honour and the elder tree, from the base tab.
    OpenGuildGround();
    Look("guild ground", "s_guildGround", Drive::ScreenBadgePlaces("s_guildGround"));
    BackHome();
    TapShown("tabBase");
    TapShown("btnHallOfFame");
    WaitShown("s_wallOfHonor");
    Look("wall of honour", "s_wallOfHonor", {});
    BackHome();
    // The woken spirits greet the player over the branches first.
    OpenElderTree();
    WaitShown("s_elderTree");
    Look("elder tree", "s_elderTree", {});
    BackHome();

    // The events' own screens.
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::TokensHunter);
    WaitShown("s_tokensHunterMain");
    Look("tokens hunter", "s_tokensHunterMain", Drive::ScreenBadgePlaces("s_tokensHunterMain"));
    BackHome();
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::MysticalTreasure);
    WaitShown("s_MysticalTreasureEvent");
    Look("mystical treasure", "s_MysticalTreasureEvent",
         Drive::ScreenBadgePlaces("s_MysticalTreasureEvent"));
    BackHome();
    TapShown("battlePass");
    WaitShown("s_BattlePass");
    Look("battle pass", "s_BattlePass", {});
    BackHome();

    // A hero's screen with its gear.
    TapShown("tabFormation");
    TapShown(FirstUnder("heroScroll/content"));
    RunFor(1500);
    Look("a hero", Top(), {});
    BackHome();
    Report();
}

TEST_F(BadgesJourney, EveryLitBadgeOfTheFreshPlayerIsDrawn) {
    UseSave("fresh");
    Start();
    ReachHome();
    LookAtHome("home");
    Report();
}

// The side column slides in again at each change of tab, and its dots ride with it past the
// screen's edge for a moment: a dot is judged where its column comes to rest. There, a column
// pushed past the edge still has its dots cut.
TEST_F(BadgesJourney, ADotRidingASlidingColumnIsJudgedWhereItStops) {
    UseSave("veteran");
    Start();
    ReachHome();
    Engine::Node& menu = *Screens()->Find("s_overlay_menu")->GetNode();
    Engine::Node* quest = Find(menu, "questRedDot");
    ASSERT_TRUE(quest && Drive::BadgeShown(*quest)) << "the veteran's quest dot is not lit";
    const auto cutQuestDot = [&] {
        int cut = 0;
        for (const std::string& fault : Drive::CheckShownBadges(menu, Client().Ui()))
            cut += fault.find("questRedDot") != std::string::npos &&
                   fault.find("stands outside") != std::string::npos;
        return cut;
    };
    for (const std::string_view tab : {"tabMode", "tabBase", "tabMode"}) {
        Driver().Tap(tab);
        RunFor(250);
        EXPECT_EQ(cutQuestDot(), 0) << "a quarter second after " << tab;
    }
    RunFor(1000);
    EXPECT_EQ(cutQuestDot(), 0) << "at rest";
    auto column = Find(menu, "popupRightRoot")->Get<Engine::RectTransform>();
    column->SetAnchoredPosition(column->AnchoredPosition() + glm::vec2(60, 0));
    EXPECT_EQ(cutQuestDot(), 1) << "pushed past the edge";
}

// A badge component that no layout carries never shows.
TEST_F(BadgesJourney, EveryBadgeComponentSitsOnALayout) {
    UseSave("fresh");
    Start();
    const std::filesystem::path root = Client().Layouts().Root();
    std::string layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".xml") continue;
        std::ifstream file(entry.path());
        layouts.append(std::istreambuf_iterator<char>(file), {});
    }
    int badgeComponents = 0;
    for (const std::string& name : Client().Layouts().ControllerNames()) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!lower.ends_with("reddot")) continue;
        ++badgeComponents;
        EXPECT_NE(layouts.find("controller=\"" + name + "\""), std::string::npos)
            << name << " is on no layout";
    }
    EXPECT_GT(badgeComponents, 0);
}

}  // namespace
}  // namespace Velkar::Testing
