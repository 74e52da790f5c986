// The summon hall played by taps against the sandbox: a summon and its reveal, a refusal for
// too few scrolls, the progress chest and the wish list.

#include <gtest/gtest.h>

#include <array>
#include <cctype>

#include "app/game.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/animation/clip/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/events/quest_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/navigator/feature_navigator.h"
#include "services/reddot/reddot_manager.h"
#include "summons/data/hero_tavern_util.h"
#include "summons/data/tavern_manager.h"
#include "summons/faction/change_faction_view.h"
#include "summons/reveal/gacha_cinematic.h"
#include "summons/reveal/gacha_cinematic_card.h"
#include "summons/screen/gacha_scene.h"
#include "summons/screen/tavern_scroll_item_view.h"
#include "summons/wishlist/gacha_wish_list_item.h"
#include "tests/support/analytics_log.h"
#include "tests/support/drawn_rects.h"
#include "tests/support/flow_fixture.h"
#include "tools/drive/badge_check.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

class SummonFlow : public FlowFixture {
protected:
    // The server's copy of one part of the player's summons ("factionSummon").
    boost::json::object& Served(std::string_view part) {
        return Server()
            .GetState()
            .Accounts()
            .front()
            ->save.at("gacha")
            .as_object()
            .at(part)
            .as_object();
    }
    // `beforeHall` changes the save before the hall builds its wish list.
    void ReachSummonHall(const std::function<void()>& beforeHall = {}) {
        ReachHome();
        if (beforeHall) beforeHall();
        Tap("tabBase");
        Tap("btnGacha");
        Wait("s_gacha");
        TakeSent();
    }

    std::size_t Heroes() { return Save().inventory->characterCards.Size(); }

    // The group selector's arrow, tapped until the empowered group shows (a few groups on).
    void StepToTheEmpoweredGroup() {
        for (int step = 0; step < 6; ++step) {
            if (GachaScene::Instance()->CurrentSummon() == ESummonGroupType::EmpoweredSummon)
                return;
            Tap("btnNext");
            RunFor(300);
        }
    }

    // What the save's quests of `type` in a group have acquired together.
    static int QuestCount(const Engine::Ref<GroupQuest>& group, std::string_view type) {
        const ConfigAll& config = *GameData::TryConfig();
        int total = 0;
        if (!group) return total;
        for (const auto& [id, progress] : group->progress) {
            const auto* daily = config.DailyQuestConfigRef.Find(id);
            const auto* weekly = config.WeeklyQuestConfigRef.Find(id);
            const bool matches = (daily && *daily && (*daily)->type == type) ||
                                 (weekly && *weekly && (*weekly)->type == type);
            if (matches && progress) total += progress->acquireNumber;
        }
        return total;
    }

    // A finger moved by `travel` screen pixels from the centre of `node`, at a finger's pace.
    void Swipe(std::string_view node, glm::vec2 travel) {
        Engine::UiSystem& ui = Client().Ui();
        const auto rect =
            GachaScene::Instance()->GetNode()->FindDeep(node)->Get<Engine::RectTransform>();
        const glm::vec2 start = ui.ScreenPointOf(*rect);
        Client().PointerDown(start);
        RunFor(16);
        constexpr int kMoves = 10;
        for (int i = 1; i <= kMoves; ++i) {
            Client().PointerMove(start + travel * (static_cast<float>(i) / kMoves));
            RunFor(16);
        }
        Client().PointerUp(start + travel);
        RunFor(400);
    }

    std::string LastToast() {
        auto* toast = ToastMessageController::TryInstance();
        return toast ? toast->Text() : std::string();
    }
};

TEST_F(SummonFlow, TenSummonsAreRevealedAndJoinTheRoster) {
    ReachSummonHall();
    const float scrolls = Amount("CUR12");
    const std::size_t heroes = Heroes();
    const int counted = Save().gacha->gachaTimeCount;
    const int daily = QuestCount(Save().quest->dailyQuest, "SummonHero");
    const int weekly = QuestCount(Save().quest->weeklyQuest, "SummonHero");
    const std::size_t obtained = LoggedAnalytics(Client(), "heroes").size();
    Tap("btnSummon10");
    Wait("s_gacha_cinematic");
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    GachaCinamatic& reveal = *GachaCinamatic::Instance();
    ASSERT_EQ(reveal.Cards().size(), 10u);
    // Every summoned hero is reported as obtained from the summons.
    const auto logged = LoggedAnalytics(Client(), "heroes");
    ASSERT_EQ(logged.size(), obtained + 10);
    for (std::size_t i = obtained; i < logged.size(); ++i) {
        EXPECT_EQ(logged[i].at("hero_from_feature"), "f_gacha") << i;
        EXPECT_TRUE(Save().inventory->characterCards.Contains(logged[i].at("hero_id"))) << i;
    }
    Tap("card3");
    EXPECT_TRUE(reveal.Cards()[3]->IsOpened());
    Tap("btnOpenAll");
    ASSERT_TRUE(RunUntil([&reveal] {
        if (reveal.HeroViewShown()) reveal.OnTapViewHeroComplete();
        return reveal.CanConfirm();
    }));
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_gacha"; }));
    EXPECT_FLOAT_EQ(Amount("CUR12"), scrolls - 10);
    EXPECT_EQ(Heroes(), heroes + 10);
    EXPECT_EQ(Save().gacha->gachaTimeCount, counted + 10);
    EXPECT_EQ(SentWithin("/gacha/regular-summon"), 1u);
    // Each of the ten heroes counts once toward the daily and the weekly summon quests.
    EXPECT_EQ(QuestCount(Save().quest->dailyQuest, "SummonHero"), daily + 10);
    EXPECT_EQ(QuestCount(Save().quest->weeklyQuest, "SummonHero"), weekly + 10);
}

// The server turns a summon down: the hall says nothing, fetches nothing and keeps the player,
// whose next tap summons.
// The reveal's header draws four currency plates smaller to fit the width; the shop's dot on a
// "+" is still the size of every other badge.
TEST_F(SummonFlow, TheRevealsHeaderShowsItsShopDotsAtTheCommonSize) {
    ReachSummonHall();
    Tap("btnSummon1");
    Wait("s_gacha_cinematic");
    RunFor(GachaCinamatic::kBoxDropMs + 200);
    Engine::Node& header = *GachaCinamatic::Instance()->GetNode()->FindDeep("currencyHeader");
    int shown = 0;
    header.Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "plusReddot") return true;
        ++shown;
        EXPECT_EQ(Drive::CheckShownBadge(node, Client().Ui()), std::vector<std::string>{});
        return true;
    });
    EXPECT_GT(shown, 0) << "the veteran has a free gem offer, which the gems' dot tells";
}

TEST_F(SummonFlow, ARefusedSummonKeepsThePlayerInTheHallWithoutAWord) {
    ReachSummonHall();
    const float scrolls = Amount("CUR12");
    ASSERT_EQ(Control("answer /api/v{version}/marketplace/game/gacha/regular-summon 400 "
                      R"({"errorMessage":"GACHA_NOT_AVAILABLE","errorCode":4200})"),
              "ok");
    Tap("btnSummon10");
    EXPECT_EQ(ConfirmMessageBox(3000), "") << "no box";
    EXPECT_TRUE(Shown("s_gacha")) << "top " << Top();
    EXPECT_EQ(SentWithin("/marketplace/custom/profile"), 0u) << "the record is not fetched again";
    EXPECT_FLOAT_EQ(Amount("CUR12"), scrolls);
    EXPECT_FALSE(Client().Ui().InputLocked());
    Tap("btnSummon10");
    Wait("s_gacha_cinematic");
}

// The hall goes by one name: on its tile in the base, as its title, and in the guide's words.
TEST_F(SummonFlow, TheHallGoesByOneNameOnItsTileItsTitleAndInTheTutorial) {
    ReachSummonHall();
    const std::string name = ScreenTexts::Tr("STRING_FEATURE_GACHA");  // the tile's
    EXPECT_EQ(ScreenTexts::Tr("STRING_SUMMON_TITLE"), name);
    // The guide's opening names it as a whole word, and the step that points at the tile names
    // it in gold as the tile reads.
    const std::string opening = ScreenTexts::Tr("NEW_TUTORIAL_GACHA_1");
    const std::size_t at = opening.find(name);
    ASSERT_NE(at, std::string::npos) << opening;
    EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(opening[at + name.size()]))) << opening;
    EXPECT_NE(ScreenTexts::Tr("NEW_TUTORIAL_GACHA_3").find("<color=gold>" + name + "</color>"),
              std::string::npos);
}

TEST_F(SummonFlow, SummonAgainSummonsOnceMoreAndNeitherTheRevealNorARefusalLeavesTheBusyMark) {
    ReachSummonHall();
    auto busy = [this] { return Client().Scenes().FindDeep("subLoadingCanvas")->ActiveSelf(); };
    auto seeThrough = [this] {
        Wait("s_gacha_cinematic");
        RunFor(GachaCinamatic::kBoxDropMs + 200);
        GachaCinamatic& reveal = *GachaCinamatic::Instance();
        // One hero: its one card is turned by hand.
        ASSERT_EQ(reveal.Cards().size(), 1u);
        reveal.OnTapCard(0);
        ASSERT_TRUE(RunUntil([&reveal] {
            if (reveal.HeroViewShown()) reveal.OnTapViewHeroComplete();
            return reveal.CanConfirm();
        }));
    };
    Tap("btnSummon1");
    seeThrough();
    EXPECT_FALSE(busy());
    // Again: the reveal closes, the hall summons once more, busy until the next reveal opens
    // and takes the mark away.
    Tap("btnSummonAgain");
    ASSERT_TRUE(RunUntil([] { return Shown(GachaCinamatic::kScene); }));
    EXPECT_FALSE(busy());
    EXPECT_EQ(SentWithin("/gacha/regular-summon"), 2u);
    seeThrough();
    // Neither scrolls nor gems left: the hall's refusal takes the mark away too.
    ServerManager::Instance().UpdateInventoryItem("CUR12", 0);
    ServerManager::Instance().UpdateInventoryItem("HG", 0);
    Tap("btnSummonAgain");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMessage"); }));
    EXPECT_FALSE(busy());
    EXPECT_EQ(SentWithin("/gacha/regular-summon"), 0u) << "nothing more is asked for";
}

TEST_F(SummonFlow, AnAnswerThatLostItsHeroesFetchesTheRecordInsteadOfRevealingNothing) {
    ReachSummonHall();
    const std::size_t heroes = Heroes();
    const int counted = Save().gacha->gachaTimeCount;
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/game/gacha/regular-summon missing"), "ok");
    Tap("btnSummon10");
    RunFor(1000);
    Expect("bodyText", "Something went wrong on the server. Please try again.");
    Tap("confirmButton");
    // The server summoned all the same: the record fetched again shows its ten heroes.
    ASSERT_TRUE(RunUntil([&] { return Heroes() == heroes + 10; }, 30'000)) << Tree();
    RunFor(1000);
    EXPECT_EQ(GachaCinamatic::Instance(), nullptr);
    EXPECT_EQ(Save().gacha->gachaTimeCount, counted + 10);
    EXPECT_EQ(Sent("/gacha/regular-summon"), 1u);
    EXPECT_FALSE(SceneManager::Instance().ActiveShield());
    EXPECT_FALSE(Client().Ui().InputLocked());
}

TEST_F(SummonFlow, TooFewFactionScrollsAreRefusedWithoutARequest) {
    ReachSummonHall();
    Tap("btnNext");  // the faction group: ten summons cost 10 of the 6 scrolls held
    RunFor(300);
    ASSERT_EQ(GachaScene::Instance()->CurrentSummon(), ESummonGroupType::FactionSummon);
    Tap("btnSummon10");
    RunFor(300);
    // The toast names what is lacking: the faction scrolls, not the summon scrolls.
    EXPECT_EQ(LastToast(), "Not enough Faction Scroll.");
    EXPECT_EQ(SentWithin("/gacha/"), 0u);
    EXPECT_FLOAT_EQ(Amount("CUR13"), 6);
    EXPECT_EQ(Top(), "s_gacha");
}

// Ten summons the player's gems cannot pay: the price reads red on a button that still answers,
// since its tap says what is lacking and offers the gem shop, where a yes leads.
TEST_F(SummonFlow, TenSummonsTooDearForTheGemsHeldOfferTheGemShop) {
    ReachSummonHall([] {
        ServerManager::Instance().UpdateInventoryItem("CUR12", 9);
        ServerManager::Instance().UpdateInventoryItem("HG", 500);
    });
    RunFor(300);
    const auto price = GachaScene::Instance()->GetNode()->FindDeep("txtPrice10");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->Get<Engine::Label>()->Text(), "<color=red>2700</color>");
    Tap("btnSummon10");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMessage"); }));
    EXPECT_NE(Tree().find("Not enough Heart Gems. Visit the shop?"), std::string::npos) << Tree();
    EXPECT_EQ(SentWithin("/gacha/"), 0u);
    Tap("yesButton0");
    EXPECT_TRUE(RunUntil([] { return Shown("s_popupShopDiamond"); })) << Tree();
    EXPECT_FLOAT_EQ(Amount("HG"), 500);
}

TEST_F(SummonFlow, AFullChestIsClaimedAndTheNextOneShown) {
    ReachSummonHall();
    const float gems = Amount("HG");
    const float scrolls = Amount("CUR12");
    ASSERT_GE(Save().gacha->gachaTimeCount, Save().gacha->maxProgress);
    Tap("btnChest");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward"; }));
    EXPECT_EQ(Save().gacha->gachaTimeCount, 2);
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == "s_gacha"; }));
    EXPECT_EQ(Save().gacha->maxProgress, 40);
    EXPECT_FLOAT_EQ(Amount("HG"), gems + 300);
    EXPECT_FLOAT_EQ(Amount("CUR12"), scrolls + 2);
    // Short of the goal now: a tap shows the content and claims nothing.
    Tap("btnChest");
    RunFor(300);
    EXPECT_EQ(SentWithin("/gacha/claim-reward"), 1u);
}

TEST_F(SummonFlow, AnEditedWishListIsSavedOnceWhenLeft) {
    ReachSummonHall();
    Tap("buttonWishList");
    RunFor(300);
    Tap("wishRow_Machine/currentToggle");
    Tap("LM05");
    EXPECT_EQ(GachaScene::Instance()->WishSlots(RaceCharacterType::Machine)[0], "LM05");
    Back();
    RunFor(500);
    EXPECT_EQ(SentWithin("/gacha/update-wishlist"), 1u);
    const auto& saved = Save().gacha->wishlist.front()->heroes;
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2]->raceCharacterType, "Machine");
    EXPECT_EQ(saved[2]->followerIds[0], "LM05");
    // Opened and left again without a change: nothing is posted.
    Tap("buttonWishList");
    RunFor(300);
    Back();
    RunFor(300);
    EXPECT_EQ(SentWithin("/gacha/update-wishlist"), 0u);
}

// Home's own request fails and the record fetched again comes spoilt, each of its members of
// the wrong type: that is no record of the player's, so the wish list the player has looked at
// keeps its dot out, and the dot the hall draws follows its badge.
TEST_F(SummonFlow, ASpoiltRefetchedRecordLeavesTheLookedAtWishListWithoutADot) {
    ReachSummonHall();
    const std::string player = Save().id;
    Tap("buttonWishList");
    RunFor(300);
    Back();
    RunFor(300);
    Back();
    RunFor(500);
    Tap("tabHome");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); })) << "top " << Top();
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/custom/profile mistyped"), "ok");
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/game/claim/check/online-reward 500"),
              "ok");
    Tap("friendButton");
    Wait("s_friends");
    TakeSent();
    Tap("Panel/backButton");
    RunFor(4000);
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 20'000)) << "top " << Top();
    ASSERT_GE(SentWithin("/marketplace/custom/profile"), 1u) << "the record is fetched again";
    TakeErrors();  // the spoilt answer's values, told one by one
    EXPECT_EQ(Save().id, player) << "every local key of the player begins with it";

    Tap("tabBase");
    Tap("btnGacha");
    Wait("s_gacha");
    Tap("btnRates");
    RunFor(300);
    Tap("btnCloseRates");
    RunFor(300);
    const auto dot = GachaScene::Instance()->GetNode()->FindDeep("wishListReddot");
    ASSERT_NE(dot, nullptr);
    const bool lit = ReddotManager::Instance().Evaluate(ReddotName::GachaWishList);
    EXPECT_FALSE(lit) << "the player has opened the wish list";
    EXPECT_EQ(Drive::BadgeShown(*dot), lit);
}

TEST_F(SummonFlow, WishCardsFillTheFirstGapAndAFullRaceTakesNoMore) {
    ReachSummonHall([] {
        // Human's five slots are taken; Beast has a gap between its two heroes.
        for (const auto& race : Save().gacha->wishlist.front()->heroes) {
            if (race->raceCharacterType == "Human")
                race->followerIds = {"LH11", "LH12", "EH04", "CH01", "CH02"};
            if (race->raceCharacterType == "Beast")
                race->followerIds = {"LB06", "", "EB03", "", ""};
        }
    });
    GachaScene& hall = *GachaScene::Instance();
    Tap("buttonWishList");
    RunFor(300);
    GachaWishListItem& beast = hall.WishRow(RaceCharacterType::Beast);
    EXPECT_EQ(beast.RaceText(), "Beast Allies");
    EXPECT_FALSE(hall.HeroListShown());
    EXPECT_TRUE(beast.SlotsBlocked());
    Tap("wishRow_Beast/currentToggle");
    EXPECT_TRUE(hall.HeroListShown());
    EXPECT_FALSE(beast.SlotsBlocked());
    EXPECT_TRUE(hall.WishRow(RaceCharacterType::Human).SlotsBlocked());
    // Each offered card has its hero's name under it.
    const auto name = Driver().FindVisible("wish_EB03").FindDeep("heroName");
    ASSERT_TRUE(name && name->ActiveInHierarchy());
    EXPECT_EQ(name->Get<Engine::Label>()->Text(), "Ursa");
    // A wished hero's card is marked; tapped, it leaves its slot, and the next hero fills the
    // first gap.
    Tap("EB03");
    EXPECT_EQ(hall.WishSlots(RaceCharacterType::Beast),
              (std::vector<std::string>{"LB06", "", "", "", ""}));
    Tap("LB05");
    Tap("EB03");
    EXPECT_EQ(hall.WishSlots(RaceCharacterType::Beast),
              (std::vector<std::string>{"LB06", "LB05", "EB03", "", ""}));
    EXPECT_EQ(beast.Slot(1).HeroId(), "LB05");
    // A tap on a filled slot of the chosen row empties it.
    Tap("wishRow_Beast/slots/slot0/baseButton");
    EXPECT_EQ(hall.WishSlots(RaceCharacterType::Beast)[0], "");
    EXPECT_EQ(beast.Slot(0).HeroId(), "");

    // Human is full: another card is refused and stays unmarked.
    Tap("wishRow_Human/currentToggle");
    EXPECT_TRUE(beast.SlotsBlocked());
    Tap("EH03");
    EXPECT_EQ(LastToast(), "Every wish slot of this people is taken.");
    const auto card = hall.GetNode()->FindDeep("EH03")->Get<CharacterCardViewItem>();
    EXPECT_FALSE(card->IsHighLight());
    EXPECT_EQ(hall.WishSlots(RaceCharacterType::Human)[3], "CH01");

    // Leaving saves the edited list once and turns every row off.
    EXPECT_TRUE(hall.CheckNeedSyncWishList());
    Back();
    RunFor(500);
    EXPECT_EQ(SentWithin("/gacha/update-wishlist"), 1u);
    EXPECT_FALSE(hall.HeroListShown());
    EXPECT_FALSE(hall.WishRow(RaceCharacterType::Human).CurrentToggle().IsOn());
    EXPECT_FALSE(hall.CheckNeedSyncWishList());
}

// A slot of a row not chosen yet is no dead end: the tap chooses its row and shows that
// people's heroes, and only then do the row's slots change.
TEST_F(SummonFlow, ASlotOfARowNotChosenChoosesItsRow) {
    ReachSummonHall();
    GachaScene& hall = *GachaScene::Instance();
    Tap("buttonWishList");
    RunFor(300);
    const std::vector<std::string> beast = hall.WishSlots(RaceCharacterType::Beast);
    ASSERT_FALSE(beast[0].empty()) << "the sample wish list holds a beast";
    ASSERT_TRUE(beast[2].empty());
    for (const char* slot : {"slot2", "slot0"}) {  // an empty one, then a filled one
        SCOPED_TRACE(slot);
        Tap("wishRow_Human/currentToggle");
        ASSERT_TRUE(hall.WishRow(RaceCharacterType::Beast).SlotsBlocked());
        Tap(std::string("wishRow_Beast/slots/") + slot + "/baseButton");
        EXPECT_TRUE(hall.WishRow(RaceCharacterType::Beast).CurrentToggle().IsOn());
        EXPECT_FALSE(hall.WishRow(RaceCharacterType::Beast).SlotsBlocked());
        EXPECT_TRUE(hall.WishRow(RaceCharacterType::Human).SlotsBlocked());
        EXPECT_TRUE(hall.HeroListShown());
        const auto card = hall.GetNode()->FindDeep("LB05");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->ActiveInHierarchy()) << "the beasts are offered";
        EXPECT_FALSE(hall.GetNode()->FindDeep("LH11")->ActiveInHierarchy());
        EXPECT_EQ(hall.WishSlots(RaceCharacterType::Beast), beast) << "no slot changed yet";
    }
    // Now chosen, the row's filled slot empties as before.
    Tap("wishRow_Beast/slots/slot0/baseButton");
    EXPECT_EQ(hall.WishSlots(RaceCharacterType::Beast)[0], "");
}

// The wish list while a people's heroes are offered, on a phone, a taller phone and a tablet: the
// whole window stays on the screen, its title included.
class WishListScreens : public SummonFlow, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(WishListScreens, KeepTheWholeWindowOnTheScreenWhileHeroesAreOffered) {
    const glm::ivec2 size = GetParam();
    UseScreen(size);
    ReachSummonHall();
    Tap("buttonWishList");
    RunFor(300);
    Tap("wishRow_Beast/currentToggle");
    RunFor(300);
    ASSERT_TRUE(GachaScene::Instance()->HeroListShown());
    Engine::UiSystem& ui = Client().Ui();
    const Engine::Node& popup = *GachaScene::Instance()->GetNode()->FindDeep("popupWishList");
    const Engine::Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    const Engine::Rect window =
        ui.ScreenRectOf(*popup.FindDeep("root")->Get<Engine::RectTransform>());
    EXPECT_TRUE(Inside(screen, window)) << "the window reaches " << window.Top() << " of " << size.y
                                        << " at " << size.x << "x" << size.y;
    const Engine::Label* title = DrawnLabel(popup, "Wish List");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Inside(screen, ui.ScreenRectOf(*title->GetNode()->Get<Engine::RectTransform>())));
}

INSTANTIATE_TEST_SUITE_P(Screens, WishListScreens,
                         ::testing::Values(glm::ivec2{1080, 1920}, glm::ivec2{1080, 2400},
                                           glm::ivec2{1536, 2048}));

TEST(SummonRules, TheWishListSitsHigherOnWideScreens) {
    const std::pair<float, float> cases[] = {{1080.0F / 1920, 800}, {1536.0F / 2048, 800},
                                             {0.5F, 630},           {0.46F, 630},
                                             {1080.0F / 2400, 446}, {0.45F, 446}};
    for (const auto& [aspect, height] : cases) {
        EXPECT_FLOAT_EQ(PopupWishListMultipleScreen::PositionFor(aspect), height) << aspect;
    }
}

TEST_F(SummonFlow, TheEmpoweredHeroIsChosenInThePickerAndKeptByTheServer) {
    ReachSummonHall();
    StepToTheEmpoweredGroup();
    ASSERT_EQ(GachaScene::Instance()->CurrentSummon(), ESummonGroupType::EmpoweredSummon);
    ASSERT_TRUE(Save().gacha->empoweredSummon);
    Tap("btnEmpoweredHero");
    ASSERT_TRUE(RunUntil([] { return Top() == SelectHeroScene::kScene; }));
    auto* picker = dynamic_cast<SelectHeroScene*>(SceneManager::Instance().Top());
    ASSERT_NE(picker, nullptr);
    ASSERT_GE(picker->CandidateCells().size(), 2U);
    // Another hero than the one chosen before.
    const auto& before = Save().gacha->empoweredSummon->heroesSelected;
    const auto cells = picker->CandidateCells();
    int index = 0;
    while (index + 1 < static_cast<int>(cells.size()) && !before.empty() &&
           cells[static_cast<size_t>(index)]->ItemId() == before[0])
        ++index;
    const std::string wanted = cells.at(static_cast<size_t>(index))->ItemId();
    picker->OnTabItem(index);
    RunFor(100);
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_gacha"; }));
    RunFor(1000);
    EXPECT_EQ(SentWithin("/gacha/update-selected-heroes"), 1u);
    ASSERT_FALSE(Save().gacha->empoweredSummon->heroesSelected.empty());
    EXPECT_EQ(Save().gacha->empoweredSummon->heroesSelected[0], wanted);
    Restart();
    ASSERT_TRUE(RunUntil([] {
        const User* save = GameData::TrySave();
        return save && save->gacha && save->gacha->empoweredSummon &&
               !save->gacha->empoweredSummon->heroesSelected.empty();
    }));
    EXPECT_EQ(GameData::Save().gacha->empoweredSummon->heroesSelected.at(0), wanted);
}

TEST_F(SummonFlow, TheOfferedFactionChangesForItsPriceOrFreelyOnceBought) {
    ReachSummonHall();
    Tap("btnNext");
    RunFor(300);
    Tap("btnChangeFaction");
    RunFor(400);
    const auto* view = GachaScene::Instance()
                           ->GetNode()
                           ->FindDeep("changeFaction")
                           ->Get<ChangeFactionView>()
                           .get();
    ASSERT_NE(view, nullptr);
    // Beast is on offer and bought; Machine and Human are neither.
    EXPECT_TRUE(view->Item(2).ShowsActive());
    EXPECT_TRUE(view->Item(0).ShowsUnactive());
    EXPECT_TRUE(view->Item(1).ShowsUnactive());
    EXPECT_FALSE(view->Item(1).ShowsBought());
    // The offered card does nothing; cancelling the price sends nothing.
    Tap("faction2/btnChoose");
    Tap("faction1/btnChoose");
    RunFor(400);
    Tap("cancelButton");
    RunFor(300);
    EXPECT_EQ(SentWithin("/gacha/change-faction"), 0u);
    const float gems = Amount("HG");
    Tap("faction1/btnChoose");
    RunFor(400);
    Tap("confirmButton");
    RunFor(800);
    EXPECT_EQ(SentWithin("/gacha/change-faction"), 1u);
    EXPECT_EQ(Save().gacha->factionSummon->currentFaction, RaceCharacterType::Human);
    EXPECT_FLOAT_EQ(Amount("HG"), gems - 200);
    EXPECT_FALSE(view->IsShown());
    // Back to the bought Beast: no question and no price.
    Tap("btnChangeFaction");
    RunFor(400);
    EXPECT_TRUE(view->Item(2).ShowsBought());
    Tap("faction2/btnChoose");
    RunFor(800);
    EXPECT_EQ(SentWithin("/gacha/change-faction"), 1u);
    EXPECT_EQ(Save().gacha->factionSummon->currentFaction, RaceCharacterType::Beast);
    EXPECT_FLOAT_EQ(Amount("HG"), gems - 200);
}

// A change answered with a number where the faction's name stands is taken (the other members
// read as nothing), and no text of the hall then shows a key as it stands: the banner and the
// rate title take the third header as for any faction other than Beast and Human, and the
// faction lines name the faction unknown.
TEST_F(SummonFlow, AFactionAnsweredAsANumberOfNoFactionShowsNoRawKey) {
    ReachSummonHall();
    Tap("btnNext");
    RunFor(300);
    Tap("btnChangeFaction");
    RunFor(400);
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/game/gacha/change-faction mistyped"),
              "ok");
    Tap("faction1/btnChoose");
    RunFor(400);
    Tap("confirmButton");
    RunFor(800);
    TakeErrors();
    EXPECT_EQ(static_cast<int>(Save().gacha->factionSummon->currentFaction), 12345);
    GachaScene& hall = *GachaScene::Instance();
    auto text = [&](std::string_view name) {
        return hall.GetNode()->FindDeep(name)->Get<Engine::Label>()->Text();
    };
    EXPECT_EQ(text("txtBannerTitle"), "Machine Summon");
    Tap("btnRates");
    RunFor(300);
    EXPECT_EQ(text("txtTitleRate"), "Machine Summon Rates");
    EXPECT_EQ(text("txtCurrentFaction"), "-Faction now: Unknown");
    EXPECT_EQ(Tree().find("<STRING_"), std::string::npos) << Tree();
}

TEST_F(SummonFlow, GroupCellsSwitchTheBannerAndOnlyTheLastOfTwoQuickSwitchesShows) {
    ReachSummonHall();
    GachaScene& hall = *GachaScene::Instance();
    auto cell = [&](int i) -> Engine::Node& {
        return *hall.GetNode()->FindDeep("groupCells")->Find("cell" + std::to_string(i));
    };
    auto highlighted = [&](int i) { return cell(i).Get<TavernScrollItemView>()->Highlighted(); };
    EXPECT_TRUE(highlighted(0));
    // Only the faction cell counts down to its change.
    EXPECT_TRUE(cell(1).FindDeep("cdText")->ActiveSelf());
    EXPECT_FALSE(cell(2).FindDeep("cdText")->ActiveSelf());
    // Two switches within the banner's dim: the second group's banner and prices only.
    Tap("cell1/mainButton");
    Tap("cell2/mainButton");
    RunFor(400);
    EXPECT_EQ(hall.CurrentSummon(), ESummonGroupType::FriendSummon);
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(0));
    EXPECT_FALSE(highlighted(1));
    const auto* title = hall.GetNode()->FindDeep("txtBannerTitle")->Get<Engine::Label>().get();
    EXPECT_EQ(title->TextKey(), "STRING_GROUP_FRIEND");
    EXPECT_FALSE(hall.GetNode()->FindDeep("btnChangeFaction")->ActiveSelf());
    // The price shows the friendship point's own picture, the one the bag shows.
    const auto* points = IconManager::Instance().GetItemIcon("CUR4");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(hall.GetNode()->FindDeep("imgPrice1")->Get<Engine::UiImage>()->GetSprite(), points);
    // The sparkles rest after a twinkle and twinkle again as soon as another group comes in.
    auto sparkle =
        hall.GetNode()->FindDeep("spineAnimation")->Children().front()->Get<Engine::Animator>();
    RunFor(1300);
    EXPECT_EQ(sparkle->speed, 0) << "resting after its first twinkle";
    Tap("cell0/mainButton");
    RunFor(150);
    EXPECT_EQ(sparkle->speed, 1);
    EXPECT_TRUE(sparkle->IsInState("animation"));
}

TEST_F(SummonFlow, TheHeaderFollowsAmountsAndLeavingSetsTheMusicOfTheNextScreen) {
    ReachSummonHall();
    GachaScene& hall = *GachaScene::Instance();
    auto amount = [&](int slot) {
        return hall.GetNode()
            ->FindDeep("headerSlots")
            ->Find("slot" + std::to_string(slot))
            ->FindDeep("amount")
            ->Get<Engine::Label>()
            ->Text();
    };
    // Each currency shows its own picture, the one the bag shows for it.
    for (const auto& [slot, item] : {std::pair{0, "CUR12"}, {1, "HG"}, {2, "CUR13"}, {3, "CUR4"}}) {
        const auto* icon = hall.GetNode()
                               ->FindDeep("headerSlots")
                               ->Find("slot" + std::to_string(slot))
                               ->FindDeep("icon")
                               ->Get<Engine::UiImage>()
                               ->GetSprite();
        EXPECT_NE(icon, nullptr) << item;
        EXPECT_EQ(icon, IconManager::Instance().GetItemIcon(item)) << item;
    }
    // Gems bought in a shop over the hall show in its header at once.
    ServerManager::Instance().UpdateInventoryItem("HG", 123456);
    EXPECT_EQ(amount(1), "123K");
    ServerManager::Instance().UpdateInventoryItem("CUR4", 7);
    EXPECT_EQ(amount(3), "7");
    // An item the header does not show changes nothing there.
    const std::string scrolls = amount(0);
    ServerManager::Instance().UpdateInventoryItem("CUR1", 99);
    EXPECT_EQ(amount(0), scrolls);
    // Leaving: the next screen the navigator names decides the music, once.
    auto& navigated = FeatureNavigator::Instance().onGotoFeature;
    const std::size_t listeners = navigated.Size();
    Back();
    ASSERT_TRUE(RunUntil([] {
        return GachaScene::Instance() == nullptr ||
               !GachaScene::Instance()->GetNode()->ActiveInHierarchy();
    }));
    EXPECT_EQ(navigated.Size(), listeners + 1);
    navigated.Emit("s_collectHeroesMain");
    EXPECT_EQ(SoundManager::Instance().CurrentBgMusic(), BgmId::Combat);
    EXPECT_EQ(navigated.Size(), listeners);
    navigated.Emit("s_base_menu");
    EXPECT_EQ(SoundManager::Instance().CurrentBgMusic(), BgmId::Combat);
}

TEST_F(SummonFlow, EachGroupShowsItsOwnCurrencyBesideTheFourOfTheHeader) {
    ReachSummonHall();
    GachaScene& hall = *GachaScene::Instance();
    auto slot = [&](int i) -> Engine::Node& {
        return *hall.GetNode()->FindDeep("slot" + std::to_string(i));
    };
    auto amount = [&](int i) { return slot(i).FindDeep("amount")->Get<Engine::Label>()->Text(); };
    // Regular shows the scrolls again (slot 4), faction its faction scrolls (slot 6), friend
    // its friendship points (slot 7); the empowered group none. Slot 5 never shows.
    const struct {
        int cell;
        int extra;
        int sameAs;
    } cases[] = {{1, 6, 2}, {2, 7, 3}, {3, -1, -1}, {0, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        Tap("cell" + std::to_string(c.cell) + "/mainButton");
        RunFor(400);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(slot(i).ActiveSelf()) << i;
        for (int i = 4; i < 8; ++i) EXPECT_EQ(slot(i).ActiveSelf(), i == c.extra) << i;
        if (c.extra >= 0) EXPECT_EQ(amount(c.extra), amount(c.sameAs));
    }
}

TEST_F(SummonFlow, TheRatePanelShowsTheChanceOfEachLineForTheGroupOnShow) {
    ReachSummonHall();
    GachaScene& hall = *GachaScene::Instance();
    auto rate = [&](int i) {
        return hall.GetNode()->FindDeep("rate" + std::to_string(i))->Get<Engine::Label>()->Text();
    };
    // The sample tables: one, two, three and four stars.
    const struct {
        int cell;
        std::array<const char*, 4> shown;
    } cases[] = {{0, {"51.5%", "20%", "24%", "4.5%"}},
                 {1, {"0%", "60%", "34.5%", "5.5%"}},
                 {3, {"0%", "0%", "80%", "20%"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        Tap("cell" + std::to_string(c.cell) + "/mainButton");
        RunFor(400);
        Tap("btnRates");
        RunFor(300);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rate(i), c.shown[static_cast<std::size_t>(i)]);
        Tap("btnCloseRates");
        RunFor(300);
    }
}

TEST_F(SummonFlow, AHeaderCurrencyTappedExplainsItselfInTheTooltip) {
    ReachSummonHall();
    const struct {
        const char* slot;
        const char* item;
    } cases[] = {{"slot1", "HG"}, {"slot3", "CUR4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        Tap(c.slot);
        Wait(ItemTooltipScene::kScene);
        EXPECT_EQ(ItemTooltipScene::itemId, c.item);
        EXPECT_FALSE(ItemTooltipScene::isSellable);
        Tap("btnOk");
        ASSERT_TRUE(RunUntil([] { return Shown("s_gacha"); }));
    }
}

TEST_F(SummonFlow, SwipesOverTheBannerOrTheSelectorAndArrowKeysStepThroughTheGroups) {
    ReachSummonHall();
    GachaScene& hall = *GachaScene::Instance();
    using G = ESummonGroupType;
    ASSERT_EQ(hall.NumberOfSummonType(), 4);
    // Over the banner the group beyond the finger's side comes in, and the steps wrap.
    Swipe("bannerPanel", {300, 20});
    EXPECT_EQ(hall.CurrentSummon(), G::FactionSummon);
    Swipe("bannerPanel", {-300, 0});
    Swipe("bannerPanel", {-300, 0});
    EXPECT_EQ(hall.CurrentSummon(), G::EmpoweredSummon);
    // Too short or mostly upwards: no step.
    Swipe("bannerPanel", {15, 0});
    Swipe("bannerPanel", {100, 300});
    EXPECT_EQ(hall.CurrentSummon(), G::EmpoweredSummon);
    // A drag over the group selector brings the next group when it goes left.
    Swipe("btnNext", {-400, 0});
    EXPECT_EQ(hall.CurrentSummon(), G::RegularSummon);
    Client().Key(Engine::UiKey::Right);
    RunFor(400);
    EXPECT_EQ(hall.CurrentSummon(), G::FactionSummon);
    Client().Key(Engine::UiKey::Left);
    RunFor(400);
    EXPECT_EQ(hall.CurrentSummon(), G::RegularSummon);
    // The rate panel over the banner keeps its touches and the keys.
    Tap("btnRates");
    RunFor(400);
    Client().Key(Engine::UiKey::Right);
    Swipe("txtBannerTitle", {300, 0});
    EXPECT_EQ(hall.CurrentSummon(), G::RegularSummon);
}

// The week's empowered summons used up: the tap answers mid-screen, with the time until they
// come back, and summons nothing.
TEST_F(SummonFlow, EmpoweredSummonsUsedUpAreToldMidScreenWithTheTimeToTheirReturn) {
    ReachSummonHall();
    StepToTheEmpoweredGroup();
    ASSERT_EQ(GachaScene::Instance()->CurrentSummon(), ESummonGroupType::EmpoweredSummon);
    EmpoweredSummonHero& empowered = *Save().gacha->empoweredSummon;
    empowered.timesGachaHeroSelected = 0;
    // One day, two hours, three minutes and four seconds (and a little) to go.
    constexpr std::int64_t kLeftMs = ((((1 * 24) + 2) * 60 + 3) * 60 + 4) * 1000 + 500;
    empowered.resetTime = GameData::ServerUnixMsNow() + kLeftMs;
    TakeSent();
    Tap("btnSummon1");
    RunFor(100);
    const ToastMessageController& toast = ToastMessageController::Instance();
    EXPECT_TRUE(toast.IsShowing());
    EXPECT_TRUE(toast.InMiddle());
    EXPECT_NE(toast.Text().find("01d:02h:03m:04s"), std::string::npos) << toast.Text();
    EXPECT_EQ(SentWithin("/gacha/"), 0u);
    // The next plain notice stands in the lower third again.
    ToastMessageController::Show("a plain notice");
    EXPECT_FALSE(toast.InMiddle());
}

TEST_F(SummonFlow, AnEmpoweredWeekRunningOutWhileOpenFetchesTheRenewedAllowanceOnce) {
    ReachSummonHall();
    const std::int64_t now = GameData::ServerUnixMsNow();
    boost::json::object& served = Served("empoweredSummon");
    served["resetTime"] = now - 1000;
    served["timesGachaHeroSelected"] = 0;
    EmpoweredSummonHero& empowered = *Save().gacha->empoweredSummon;
    empowered.resetTime = now - 1000;
    empowered.timesGachaHeroSelected = 0;
    const auto handler = TavernManager::Handler();
    RunFor(2500);
    // Each load takes a fresh summon-data handler.
    EXPECT_NE(TavernManager::Handler(), nullptr);
    EXPECT_NE(TavernManager::Handler(), handler);
    const auto sent = TakeSent();
    auto count = [&sent](std::string_view path) {
        return std::count_if(sent.begin(), sent.end(), [path](const auto& message) {
            return message.url.find(path) != std::string::npos;
        });
    };
    EXPECT_EQ(count("/game/refresh-time"), 1);
    EXPECT_EQ(count("/gacha/summon-data"), 1);
    EXPECT_GT(Save().gacha->empoweredSummon->resetTime, now);
    EXPECT_EQ(Save().gacha->empoweredSummon->timesGachaHeroSelected, 3);
    // Renewed: the countdown asks no more.
    RunFor(3000);
    EXPECT_EQ(SentWithin("/gacha/summon-data"), 0u);
}

TEST_F(SummonFlow, AnOfferedFactionWhoseTimeRanOutMovesOnToTheNextOne) {
    ReachSummonHall();
    const std::int64_t now = GameData::ServerUnixMsNow();
    boost::json::object& served = Served("factionSummon");
    served["currentFaction"] = "Beast";
    served["nextFaction"] = "Human";
    served["timeResetFaction"] = now - 1000;
    served["factionBought"] = boost::json::array{"Beast", "Machine"};
    bool loaded = false;
    [](bool* done) -> Engine::Task<> {
        co_await ServerManager::Instance().LoadTavenData();
        *done = true;
    }(&loaded);
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
    const FactionSummonHero& faction = *Save().gacha->factionSummon;
    EXPECT_EQ(faction.currentFaction, RaceCharacterType::Human);
    EXPECT_EQ(faction.nextFaction, RaceCharacterType::Machine);
    // The new offer counts down again, and only its own faction is held.
    EXPECT_GT(faction.timeResetFaction, now);
    ASSERT_EQ(faction.factionBought.size(), 1u);
    EXPECT_EQ(faction.factionBought[0], RaceCharacterType::Human);
}

TEST_F(SummonFlow, TheFactionCountdownShowsANewResetTimeWithinAFrame) {
    ReachSummonHall();
    Tap("cell1/mainButton");
    RunFor(400);
    // Three hours and half a second ahead: written each frame, the banner shows it at once
    // rather than at its next whole second.
    Save().gacha->factionSummon->timeResetFaction =
        GameData::ServerUnixMsNow() + 3 * 3'600'000 + 500;
    RunFor(50);
    const std::string shown =
        GachaScene::Instance()->GetNode()->FindDeep("txtFactionTime")->Get<Engine::Label>()->Text();
    EXPECT_NE(shown.find("03h:00m:00s"), std::string::npos) << shown;
}

TEST_F(SummonFlow, TheEmpoweredGroupIsOfferedFromVipFiveOrAHeroAboveStarNine) {
    ReachSummonHall();
    const HeroTavernUtil& tavern = HeroTavernUtil::Instance();
    EXPECT_TRUE(tavern.IsUnlockPoweredSummon());
    EXPECT_EQ(GachaScene::Instance()->NumberOfSummonType(), 4);
    Save().progress->currentLevelVip = 4;
    Save().library->unlockedCharacters.Clear();
    EXPECT_FALSE(tavern.IsUnlockPoweredSummon());
    Save().progress->currentLevelVip = 5;
    EXPECT_TRUE(tavern.IsUnlockPoweredSummon());
}

}  // namespace
}  // namespace Velkar::Testing
