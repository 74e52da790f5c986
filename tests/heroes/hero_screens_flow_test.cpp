#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <boost/json.hpp>

#include "campaign/menu/overlay_menu.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/animation/particles/ui_particles.h"
#include "engine/render/rect.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "hero_flow_fixture.h"
#include "heroes/ascend/star_upgrade_scene.h"
#include "heroes/detail/level_up_scene.h"
#include "heroes/detail/popup_character_stat_info.h"
#include "heroes/formation/popup_expand_slot_character.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/lodge/spirit_lodge_reset.h"
#include "heroes/lodge/spirit_lodge_retire.h"
#include "heroes/lodge/spirit_lodge_scene.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "heroes/popular/popular_heroes.h"
#include "heroes/popular/popular_heroes_views.h"
#include "heroes/roster/formation_scene.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/roster/library_panel.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "heroes/stand/hero_stand.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/controller.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/character_model.h"
#include "services/navigator/feature_navigator.h"
#include "services/power/combat_power.h"
#include "services/roster/sorter.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/heroes/character_3d_view_ui.h"
#include "widgets/heroes/character_big_card_view.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/recycling_list_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

class HeroScreens : public HeroFlow {
protected:
    bool Shown(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        if (!manager || manager->ActiveShield()) return false;
        if (manager->Top() && manager->Top()->SceneName() == scene) return true;
        // The home's idle battle stays on the stack behind the tabs; a tab counts as shown
        // when no screen of its own was opened over it.
        return manager->CurrentTabView() == scene &&
               (!manager->Top() || manager->Top()->SceneName() == "s_mainGame");
    }
    // The hero screen of `hero`, among the `cards` it pages through, open and settled; null when
    // it never showed. In the library's view it shows a hero the player does not own.
    LevelUpScene* OpenHeroScreen(const Engine::Ref<InventoryCharacterCard>& hero,
                                 std::vector<Engine::Ref<InventoryCharacterCard>> cards = {},
                                 bool libraryView = false) {
        auto data = std::make_shared<LevelUpSceneData>();
        data->characterInventoryCard = hero;
        data->currentShowCards = std::move(cards);
        data->onlyLibraryView = libraryView;
        SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
        if (!RunUntil([this] { return Shown(LevelUpScene::kScene); })) return nullptr;
        RunFor(300);
        return dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    }
    // The hero screen of one hero, open and settled, with what it sent on opening taken.
    void ShowDetail(const Engine::Ref<InventoryCharacterCard>& hero) {
        ASSERT_NE(OpenHeroScreen(hero), nullptr);
        TakeSent();
    }
    // From the roster, the ascend screen by its button; null when it never showed.
    StarUpgradeScene* TapAscend() {
        Tap("btnAscend");
        if (!RunUntil([this] { return Shown(StarUpgradeScene::kScene); })) return nullptr;
        return dynamic_cast<StarUpgradeScene*>(
            SceneManager::Instance().Find(StarUpgradeScene::kScene));
    }
    // The one level-up request sent since the last look, and the levels it carried.
    void ExpectOneLevelUpSent(int levels) {
        const auto sent = SentTo("/hero/level-up");
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_NE(sent[0].body.find("\"levelAmount\":" + std::to_string(levels)), std::string::npos)
            << sent[0].body;
    }
    // The roster's tab, open, and then left for home.
    void TapRosterTab() {
        Tap("tabFormation");
        ASSERT_TRUE(RunUntil([this] { return Shown(FormationScene::kScene); }));
    }
    // The roster's library tab, tapped from home, and its list once settled for `settleMs`.
    Engine::Node* TapLibraryTab(double settleMs) {
        TapRosterTab();
        Tap("tabLibrary");
        RunFor(settleMs);
        auto* roster = SceneManager::Instance().Find(FormationScene::kScene);
        return roster ? roster->GetNode()->FindDeep("libraryScroll").get() : nullptr;
    }
    void TapHomeFromRoster() {
        Tap("tabHome");
        ASSERT_TRUE(RunUntil([this] { return !Shown(FormationScene::kScene); }));
        RunFor(300);
    }
    // After a restart the server's roster has the hero at this level.
    void ExpectLevelAfterRestart(const std::string& genId, int level) {
        Restart();
        ReachHome();
        EXPECT_EQ(OwnedHeroes::Find(genId)->level, level);
    }
    void OpenRoster() {
        SceneManager::Instance().AsyncTabView(std::string(FormationScene::kScene));
        ASSERT_TRUE(RunUntil([this] { return Shown(FormationScene::kScene); }));
        RunFor(500);
    }
    // The roster's list of heroes (its companion panel) as it shows, null without a roster.
    static std::shared_ptr<CompanionPanel> RosterPanel() {
        auto* roster = SceneManager::Instance().Find(FormationScene::kScene);
        if (roster == nullptr) return nullptr;
        return roster->GetNode()->FindDeep("panelCompanion")->Get<CompanionPanel>();
    }
    // A hero card of a list names itself after the hero it shows.
    static std::string CardPath(std::string_view list, const InventoryCharacterCard& card) {
        return std::string(list) + "/content/" + card.characterId + "-instanceId" + card.genId +
               "-Star" + std::to_string(card.star);
    }
    static std::string LastToast() {
        auto* toast = ToastMessageController::TryInstance();
        return toast ? toast->Text() : std::string();
    }
    // A cell of the star-upgrade grid names itself after its hero too.
    static std::string AscendCellPath(const InventoryCharacterCard& card) {
        return card.characterId + "-id" + card.genId + "-star" + std::to_string(card.star);
    }
};

TEST_F(HeroScreens, ThePlayerLevelsAHeroFromTheRosterAndARestartShowsIt) {
    StartVeteran();
    OpenRoster();
    // The first hero of the list, in its default order, that may still level.
    Engine::Ref<InventoryCharacterCard> first;
    for (const auto& card : Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                                               SortStyle::Power)) {
        if (LevelUpRules::CheckCanLevelUp(*card, card->level).canLevelUp) {
            first = card;
            break;
        }
    }
    ASSERT_TRUE(first);
    Tap(CardPath("heroScroll", *first));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    const auto card = LevelUpScene::levelUpCharacterCard;
    ASSERT_TRUE(card);
    const std::string genId = card->genId;
    const int level = card->level;
    TakeSent();
    auto* screen = dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    // Each level bursts from under the hero, the effect and its copy taking turns.
    const auto burst = [&](int copy) {
        auto effect = screen->GetNode()->FindDeep("levelUpEffect" + std::to_string(copy));
        return effect->ActiveSelf() ? effect->Require("burst")->Get<Engine::UiParticles>()->Count()
                                    : 0;
    };
    Tap("btnLevelUp");
    RunFor(100);
    EXPECT_GT(burst(0), 0U);
    EXPECT_EQ(burst(1), 0U);
    Tap("btnLevelUp");
    RunFor(100);
    EXPECT_GT(burst(1), 0U);
    Tap("btnLevelUp");
    EXPECT_EQ(screen->Sync().PendingLevels(), 3) << screen->LastCheck().errorKey;
    EXPECT_TRUE(SentTo("/hero/level-up").empty()) << "sent only when leaving";
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));
    RunFor(2000);
    ASSERT_NO_FATAL_FAILURE(ExpectOneLevelUpSent(3));
    ExpectLevelAfterRestart(genId, level + 3);
}

// A spoilt profile answer can drop an artifact while a hero still names it. The hero screen of
// that hero opens, its slot shows no artifact, and a tap on it offers one to wear.
TEST_F(HeroScreens, AHeroNamingAnArtifactNoLongerOwnedShowsAnEmptySlot) {
    StartVeteran();
    User& save = GameData::Save();
    ASSERT_NE(save.artifacts.Find("a0000001"), nullptr);
    save.artifacts.Erase("a0000001");
    const auto first =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power)
            .front();
    first->artifactId = "a0000001";
    OpenRoster();
    Tap(CardPath("heroScroll", *first));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(300);
    const auto slot = Client().Scenes().FindDeep("artifactSlot");
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Require("emptyHint")->ActiveSelf() ||
                slot->Require("plusObject")->ActiveSelf())
        << "the slot offers an artifact";
    EXPECT_FALSE(slot->Require("artifactEquipmentView")->ActiveSelf());
    Tap("artifactSlot/slotButton");
    EXPECT_TRUE(RunUntil([this] { return Shown("s_changeArtifact"); }));
}

// A phone may end a game in the background without a word: levels the hero screen has shown and
// charged leave for the server as the game goes there, and the screen goes on batching after.
TEST_F(HeroScreens, PendingLevelsLeaveWhenTheGameGoesToTheBackground) {
    StartVeteran();
    const auto hero = FindHero("L", [](const InventoryCharacterCard& card) {
        return LevelUpRules::CheckCanLevelUp(card, card.level + 3).canLevelUp;
    });
    ASSERT_TRUE(hero);
    const std::string genId = hero->genId;
    const int level = hero->level;
    ShowDetail(hero);
    Tap("btnLevelUp");
    Tap("btnLevelUp");
    RunFor(300);
    ASSERT_TRUE(SentTo("/hero/level-up").empty());
    Client().Loop().SetPaused(true);
    RunFor(1000);
    {
        SCOPED_TRACE("sent on the way to the background");
        ASSERT_NO_FATAL_FAILURE(ExpectOneLevelUpSent(2));
    }
    EXPECT_TRUE(Shown(LevelUpScene::kScene));
    Client().Loop().SetPaused(false);
    Tap("btnLevelUp");
    RunFor(300);
    EXPECT_TRUE(SentTo("/hero/level-up").empty()) << "back in front, the levels batch again";
    Tap("btnBack");
    RunFor(2000);
    ASSERT_NO_FATAL_FAILURE(ExpectOneLevelUpSent(1));
    ExpectLevelAfterRestart(genId, level + 3);
}

// The hero screen leads to the spirit lodge, not to the ascension, which the roster opens.
TEST_F(HeroScreens, TheBroadcastBannerStaysOffTheRosterOnly) {
    StartVeteran();
    Engine::Node& menu = *OverlayMenu::Instance().GetNode();
    const auto banner = menu.FindDeep("wsNotification");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->ActiveSelf()) << "at home the banner may run";
    ASSERT_NO_FATAL_FAILURE(TapRosterTab());
    EXPECT_FALSE(banner->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(TapHomeFromRoster());
    EXPECT_TRUE(banner->ActiveSelf());
}

// The hero preview the roster's screens share is put away when the roster goes.
TEST_F(HeroScreens, LeavingTheRosterHidesTheSharedHeroPreview) {
    StartVeteran();
    ASSERT_NO_FATAL_FAILURE(TapRosterTab());
    auto* roster = SceneManager::Instance().Find(std::string(FormationScene::kScene));
    ASSERT_NE(roster, nullptr);
    auto node = std::make_shared<Engine::Node>("sharedPreview");
    auto preview = node->Add<Character3DViewUI>();
    preview->root3DChar = node->CreateChild("turning");
    roster->GetNode()->AddChild(node);
    preview->LoadCharacter(OwnedHeroes::GetAllCharacterCards().front()->characterId);
    ASSERT_TRUE(node->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(TapHomeFromRoster());
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(HeroScreens, AnExpansionShortOfItsPriceOffersTheShopAndBuysNothing) {
    StartVeteran();
    OpenRoster();
    Tap("btnExpandSlot");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupExpandSlotCharacter::kScene); }));
    // The price's currency is spent elsewhere meanwhile.
    const auto& price = GameData::Config().RosterConstant->price;
    ASSERT_FALSE(price.empty());
    ServerManager::Instance().UpdateInventoryItem(price.front().itemId, 0);
    TakeSent();
    auto* popup = dynamic_cast<PopupExpandSlotCharacter*>(
        SceneManager::Instance().Find(PopupExpandSlotCharacter::kScene));
    ASSERT_NE(popup, nullptr);
    auto confirm = popup->OnConfirmButtonClicked();
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupMessage::kScene); }));
    EXPECT_TRUE(confirm.IsDone()) << "the purchase waits on the shop question";
    for (const char* yes : {"yesButton0", "yesButton1", "yesButton2"}) {
        const auto button = SceneManager::Instance().Top()->GetNode()->FindDeep(yes);
        if (button && button->ActiveInHierarchy()) {
            Tap(yes);
            break;
        }
    }
    ASSERT_TRUE(RunUntil([this] {
        return !Shown(PopupMessage::kScene) && !Shown(PopupExpandSlotCharacter::kScene);
    }));
    EXPECT_TRUE(SentTo("/expand").empty()) << "nothing is bought";
}

TEST_F(HeroScreens, TheHeroScreenOffersNoAscend) {
    StartVeteran();
    OpenRoster();
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power);
    ASSERT_FALSE(heroes.empty());
    Tap(CardPath("heroScroll", *heroes.front()));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    EXPECT_FALSE(
        SceneManager::Instance().Find(LevelUpScene::kScene)->GetNode()->FindDeep("btnAscend"));
}

TEST_F(HeroScreens, AScreenOpenedDuringAPageTurnLeavesTheHeroPressableOnReturn) {
    StartVeteran();
    OpenRoster();
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power);
    ASSERT_GE(heroes.size(), 2U);
    Tap(CardPath("heroScroll", *heroes.front()));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    // The page turn blocks the screen shortly; a full-screen view over it cuts that wait short.
    Tap("btnNext");
    (void)SceneManager::Instance().AsyncView(std::string(StarUpgradeScene::kScene), true);
    ASSERT_TRUE(RunUntil([this] { return Shown(StarUpgradeScene::kScene); }));
    SceneManager::Instance().Close(StarUpgradeScene::kScene);
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(1000);
    Tap("btnBack");
    EXPECT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));
}

// The hero screen's Retire opens the lodge; the hero retired there is gone when the player comes
// back, so the screen goes on with the next hero of the roster's list, whose gear places open as
// they should.
TEST_F(HeroScreens, AHeroRetiredFromItsOwnScreenGivesWayToTheNextOnReturn) {
    StartVeteran();
    TapRosterTab();
    RunFor(500);
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power);
    ASSERT_FALSE(heroes.empty());
    // A first look at the lodge from any hero tells which heroes it would retire.
    Tap(CardPath("heroScroll", *heroes.front()));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    Tap("btnRetire");
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    RunFor(500);
    const auto* lodge = SceneManager::Instance().Find(SpiritLodgeScene::kScene);
    const auto retire = lodge->GetNode()->FindDeep("panelRetire")->Get<RetirePanel>();
    ASSERT_FALSE(retire->Listed().empty());
    const Engine::Ref<InventoryCharacterCard> gone = retire->Listed().front();
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Shown(FormationScene::kScene); }));
    RunFor(500);

    // The player scrolls the roster to that hero's card, as far down as it takes: the grid
    // builds the cards of the rows in sight only.
    const std::string card = CardPath("heroScroll", *gone);
    Engine::Node& roster = *SceneManager::Instance().Find(FormationScene::kScene)->GetNode();
    const auto scroll = roster.FindDeep("heroScroll")->Get<Engine::ScrollView>();
    ASSERT_TRUE(scroll);
    const auto reachable = [&] {
        const auto cell = roster.FindDeep(card.substr(card.rfind('/') + 1));
        return cell && cell->ActiveInHierarchy() && Client().Ui().IsReachable(*cell);
    };
    for (float y = 1; y >= -0.01f && !reachable(); y -= 0.05f) {
        scroll->SetVerticalNormalizedPosition(y);
        RunFor(50);
    }
    ASSERT_TRUE(reachable()) << card;
    Tap(card);
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    Tap("btnRetire");
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    RunFor(500);
    Tap("panelRetire/Box/heroScroll/content/characterCardViewItemTemplate/button[0]");
    RunFor(300);
    Tap("buttonRetire");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupReward::kScene); }));
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    ASSERT_FALSE(OwnedHeroes::Find(gone->genId)) << gone->genId << " was retired";
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(500);
    const Engine::Ref<InventoryCharacterCard> shown = LevelUpScene::levelUpCharacterCard;
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->genId, gone->genId);
    EXPECT_TRUE(OwnedHeroes::Find(shown->genId)) << shown->genId;
    // The portrait and the gear places are the new hero's.
    Tap("artifactSlot");
    RunFor(1500);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_NE(SceneManager::Instance().Top()->SceneName(), LevelUpScene::kScene);
}

// Heroes retired in the lodge while the hero screen lay beneath leave the heroes it pages
// through: from the roster's first hero, Next walks every hero the player still has and no other,
// and the hero it ends on opens its gear and its artifact.
TEST_F(HeroScreens, HeroesRetiredBehindTheHeroScreenLeaveItsPages) {
    StartVeteran();
    TapRosterTab();
    RunFor(500);
    const auto roster = RosterPanel();
    ASSERT_TRUE(roster && !roster->Shown().empty());
    const Engine::Ref<InventoryCharacterCard> first = roster->Shown().front();
    Tap(CardPath("heroScroll", *first));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(300);
    Tap("btnReset");
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    RunFor(300);
    Tap("toggleList/Tab[1]");
    RunFor(300);
    Tap("buttonAutoSelect");
    RunFor(300);
    const auto* lodge = SceneManager::Instance().Find(SpiritLodgeScene::kScene);
    const auto retire = lodge->GetNode()->FindDeep("panelRetire")->Get<RetirePanel>();
    std::vector<std::string> retired;
    for (const std::string& id : retire->Selected()) {
        if (!id.empty()) retired.push_back(id);
    }
    ASSERT_GE(retired.size(), 2U) << "the veteran has heroes to retire";
    ASSERT_EQ(std::count(retired.begin(), retired.end(), first->genId), 0)
        << "the first hero stands in the team";
    Tap("buttonRetire");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupReward::kScene); }));
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    for (const std::string& id : retired) ASSERT_FALSE(OwnedHeroes::Find(id)) << id;
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(500);

    const auto& screen = *SceneManager::Instance().Find(LevelUpScene::kScene)->GetNode();
    const auto next = screen.FindDeep("btnNext");
    size_t pages = 1;
    while (next->ActiveInHierarchy()) {
        Tap("btnNext");
        RunFor(400);
        ++pages;
        ASSERT_LE(pages, retired.size() + OwnedHeroes::GetAllCharacterCards().size());
        const Engine::Ref<InventoryCharacterCard> shown = LevelUpScene::levelUpCharacterCard;
        ASSERT_TRUE(shown);
        EXPECT_EQ(std::count(retired.begin(), retired.end(), shown->genId), 0)
            << "page " << pages << " shows the retired " << shown->genId;
        EXPECT_EQ(screen.FindDeep("nameText")->Get<Engine::Label>()->Text(),
                  ScreenTexts::Tr("TOOLTIP_NAME_" + shown->characterId));
    }
    EXPECT_EQ(pages, OwnedHeroes::GetAllCharacterCards().size());

    // The last hero's gear places open their screens.
    const std::pair<const char*, std::vector<std::string_view>> places[] = {
        {"artifactSlot/slotButton", {"s_changeArtifact", "s_artifactInfo"}},
        {"weaponSlot/slotButton", {"S_ChangeEquipment", "s_equipmentInfoV2"}},
    };
    for (const auto& [place, opens] : places) {
        Tap(place);
        RunFor(1000);
        const std::string top = SceneManager::Instance().Top()->SceneName();
        ASSERT_TRUE(std::find(opens.begin(), opens.end(), top) != opens.end())
            << place << " opened " << top;
        Back();
        ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); })) << place;
        RunFor(300);
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// A hero reset in the lodge from its own screen stays on that screen, drawn at level 1 with its
// gear places empty.
TEST_F(HeroScreens, AHeroResetFromItsOwnScreenShowsLevelOneOnReturn) {
    StartVeteran();
    TapRosterTab();
    RunFor(500);
    const auto roster = RosterPanel();
    ASSERT_TRUE(roster && !roster->Shown().empty());
    // The strongest hero that wears gear.
    const auto& cards = roster->Shown();
    const auto geared = std::find_if(cards.begin(), cards.end(), [](const auto& card) {
        return card->level > 1 && !card->equipments.empty();
    });
    ASSERT_NE(geared, cards.end());
    const Engine::Ref<InventoryCharacterCard> first = *geared;
    Tap(CardPath("heroScroll", *first));
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(300);
    Tap("btnReset");
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    RunFor(300);
    const auto* lodge = SceneManager::Instance().Find(SpiritLodgeScene::kScene);
    const auto reset = lodge->GetNode()->FindDeep("panelReset")->Get<ResetPanel>();
    const auto& listed = reset->Listed();
    const auto at = std::find(listed.begin(), listed.end(), first);
    ASSERT_NE(at, listed.end());
    Tap("panelReset/Box/heroScroll/content/characterCardViewItemTemplate/button[" +
        std::to_string(at - listed.begin()) + "]");
    RunFor(300);
    Tap("buttonAction");
    if (RunUntil([this] { return Shown("s_popupConfirmPurchase"); }, 2000)) Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupReward::kScene); }));
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(SpiritLodgeScene::kScene); }));
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(500);
    const auto& screen = *SceneManager::Instance().Find(LevelUpScene::kScene)->GetNode();
    EXPECT_EQ(LevelUpScene::levelUpCharacterCard->genId, first->genId);
    EXPECT_EQ(screen.FindDeep("levelValueText")->Get<Engine::Label>()->Text(), "1");
    for (const char* place : {"weaponSlot", "headgearSlot", "armorSlot", "jewelrySlot"}) {
        const auto piece = screen.FindDeep(place)->FindDeep("equipmentCardView");
        EXPECT_FALSE(piece && piece->ActiveInHierarchy()) << place << " still shows a piece";
    }
}

TEST_F(HeroScreens, ThePopularTabOpensTheBoardsAndSaysTheFormationsAreNotOpenYet) {
    StartVeteran();
    OpenRoster();
    Tap("tabPopular");
    RunFor(300);
    Tap("btnPopularFormations");
    RunFor(100);
    auto* toast = ToastMessageController::TryInstance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Text(), "Coming soon!");
    EXPECT_TRUE(Shown(FormationScene::kScene));

    TakeSent();
    Tap("btnPopularHeroes");
    ASSERT_TRUE(RunUntil([this] { return Shown(ScenePopularHeroes::kScene); }));
    // Every board is fetched once before the screen opens.
    EXPECT_EQ(SentTo("/popular/heroes/leader-board").size(), 6U);
    auto* boards = dynamic_cast<ScenePopularHeroes*>(SceneManager::Instance().Top());
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(boards->TabIndex(), 0);
}

// Before the boards open, the popularity tab is covered by a button in its place that tells the
// stage to clear, and no tap reaches the tab; the roster still opens on its heroes.
TEST_F(HeroScreens, ALockedPopularityTabIsCoveredByItsUnlockNotice) {
    StartVeteran();
    auto& cleared = GameData::Save().lb->currentAreaStage;
    const int reached = cleared;
    cleared = 1002;
    OpenRoster();
    auto* roster = dynamic_cast<FormationScene*>(
        SceneManager::Instance().Find(std::string(FormationScene::kScene)));
    ASSERT_NE(roster, nullptr);
    Engine::Node& node = *roster->GetNode();
    const auto cover = node.FindDeep("tabPopular")->Find("buttonPopularity");
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->ActiveInHierarchy());
    EXPECT_FALSE(node.FindDeep("tabPopular")->Get<Engine::Tab>()->IsInteractable());
    Tap("tabPopular/buttonPopularity");
    RunFor(100);
    auto* toast = ToastMessageController::TryInstance();
    ASSERT_NE(toast, nullptr);
    // The boards open at stage 2-5, so the stage to clear is 2-4.
    EXPECT_EQ(toast->Text(), "Clear stage 2-4 to unlock");
    EXPECT_FALSE(node.FindDeep("panelPopularity")->ActiveSelf());
    EXPECT_TRUE(node.FindDeep("panelCompanion")->ActiveSelf());

    // Once they are open the tab is its own again.
    cleared = reached;
    Tap("tabHome");
    RunFor(300);
    OpenRoster();
    EXPECT_FALSE(cover->ActiveSelf());
    Tap("tabPopular");
    RunFor(300);
    EXPECT_TRUE(node.FindDeep("panelPopularity")->ActiveSelf());
}

// Leaving the boards leaves one lasting listener: every later opening of the roster plays the
// roster's music, other features leave the music alone, and leaving again does not add more.
TEST_F(HeroScreens, LeavingThePopularBoardsLeavesOneLastingRosterMusicListener) {
    StartVeteran();
    OpenRoster();
    Tap("tabPopular");
    RunFor(300);
    auto& navigated = FeatureNavigator::Instance().onGotoFeature;
    const size_t before = navigated.Size();
    auto& sound = SoundManager::Instance();
    for (int visit = 0; visit < 3; ++visit) {
        Tap("btnPopularHeroes");
        ASSERT_TRUE(RunUntil([this] { return Shown(ScenePopularHeroes::kScene); }));
        sound.SetBgm(BgmId::Combat);
        Tap("btnBack");
        ASSERT_TRUE(RunUntil([this] { return !Shown(ScenePopularHeroes::kScene); }));
        RunFor(300);
        EXPECT_EQ(sound.CurrentBgMusic(), BgmId::Combat) << "back alone does not switch it";
    }
    ASSERT_EQ(navigated.Size(), before + 1) << "one listener, however often the boards are left";
    navigated.Emit("s_store");
    EXPECT_EQ(sound.CurrentBgMusic(), BgmId::Combat);
    for (int opened = 0; opened < 2; ++opened) {
        sound.SetBgm(BgmId::Combat);
        navigated.Emit("s_formation");
        EXPECT_EQ(sound.CurrentBgMusic(), BgmId::Roster) << "opening " << opened;
    }
    EXPECT_EQ(navigated.Size(), before + 1) << "the listener stays";
}

TEST_F(HeroScreens, ThePopularBoardsShowRanksDeepLinkAndCycleTheTowers) {
    StartVeteran();
    OpenRoster();
    Tap("tabPopular");
    RunFor(300);
    Tap("btnPopularHeroes");
    ASSERT_TRUE(RunUntil([this] { return Shown(ScenePopularHeroes::kScene); }));
    auto* boards = dynamic_cast<ScenePopularHeroes*>(SceneManager::Instance().Top());
    ASSERT_NE(boards, nullptr);

    // Medals for the first three, the number from 4 on, and the unranked tail says so.
    const auto items = boards->Panel(0).Items();
    ASSERT_GT(items.size(), 4U);
    EXPECT_EQ(items[0]->MedalShown(), 1);
    EXPECT_EQ(items[2]->MedalShown(), 3);
    EXPECT_EQ(items[3]->MedalShown(), 0);
    EXPECT_EQ(items[3]->RankText(), "4");
    EXPECT_EQ(items.back()->RankText(), "Not ranked");

    // The tower tab opens on all towers; next wraps from the beast tower to the machine one.
    Tap("toggleList/Tab[1]");
    RunFor(300);
    ControllerButtonMysticTower& towers = boards->TowerSelector();
    auto& towerBoard = dynamic_cast<MysticTowerPanel&>(boards->Panel(1));
    EXPECT_EQ(towers.IndexCurrentBtn(), ControllerButtonMysticTower::kAllTowers);
    EXPECT_EQ(towerBoard.CurrentType(), "AllTower");
    struct Step {
        const char* button;
        int index;
        const char* board;
    };
    for (const Step step :
         {Step{"nextButton", 2, "HumanTower"}, Step{"nextButton", 3, "BeastTower"},
          Step{"nextButton", 0, "MachineTower"}, Step{"preButton", 3, "BeastTower"}}) {
        Tap(step.button);
        RunFor(300);
        EXPECT_EQ(towers.IndexCurrentBtn(), step.index) << step.button;
        EXPECT_EQ(towerBoard.CurrentType(), step.board);
        for (const auto& button : towers.Buttons())
            EXPECT_EQ(button->Highlighted(), button->Index() == step.index);
    }
    // The beast tower lists only beasts.
    for (const auto& row : towerBoard.Rows()) {
        const auto* hero = GameData::Config().FollowerCharacterRef.Find(row.followerId);
        ASSERT_TRUE(hero && *hero);
        EXPECT_EQ((*hero)->race, RaceCharacterType::Beast) << row.followerId;
    }
    Tap("toggleList/Tab[0]");
    RunFor(200);
    Tap("toggleList/Tab[1]");
    RunFor(300);
    EXPECT_EQ(towers.IndexCurrentBtn(), ControllerButtonMysticTower::kAllTowers)
        << "shown again, the tower tab starts over on all towers";

    // Opened again in this log-in, the boards come from the cache.
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(FormationScene::kScene); }));
    TakeSent();
    Tap("btnPopularHeroes");
    ASSERT_TRUE(RunUntil([this] { return Shown(ScenePopularHeroes::kScene); }));
    EXPECT_TRUE(SentTo("/popular/heroes/leader-board").empty());
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(FormationScene::kScene); }));
    // A deep link opens its tab; an unknown one opens the campaign.
    struct Link {
        const char* tab;
        int shown;
    };
    for (const Link link : {Link{"2", 2}, Link{"5", 0}}) {
        auto data = std::make_shared<Data>();
        data->URLTapIndex = link.tab;
        SceneManager::Instance().AsyncView(std::string(ScenePopularHeroes::kScene), true, data);
        ASSERT_TRUE(RunUntil([this] { return Shown(ScenePopularHeroes::kScene); }));
        auto* opened = dynamic_cast<ScenePopularHeroes*>(SceneManager::Instance().Top());
        EXPECT_EQ(opened->TabIndex(), link.shown) << link.tab;
        Back();
        ASSERT_TRUE(RunUntil([this] { return Shown(FormationScene::kScene); }));
    }
}

TEST_F(HeroScreens, TheRosterFiltersItsHeroesByReach) {
    StartVeteran();
    OpenRoster();
    const auto panel = RosterPanel();
    ASSERT_NE(panel, nullptr);
    const auto range = panel->GetNode()->FindDeep("filterRange");
    const size_t everyone = panel->Shown().size();
    size_t seen = 0;
    for (int tab = 1; tab <= 2; ++tab) {
        range->Get<Engine::Tabs>()->Select(tab);
        const float reach = RangeOfFilter(tab);
        for (const auto& card : panel->Shown()) {
            const auto* row = GameData::Config().FollowerCharacterRef.Find(card->characterId);
            ASSERT_TRUE(row && *row);
            EXPECT_EQ((*row)->distanceAttack, reach) << card->characterId;
        }
        seen += panel->Shown().size();
    }
    // Close and far together are everyone.
    EXPECT_EQ(seen, everyone);
    EXPECT_GT(everyone, panel->Shown().size());
}

// The roster's grid builds cards for the rows in sight (and one row past each edge) only: a long
// roster costs no more than a short one. The cards built show a run of the list in its order,
// wherever the player scrolls, down to its last hero.
TEST_F(HeroScreens, TheRostersGridBuildsOnlyTheRowsInSight) {
    StartVeteran();
    TapRosterTab();
    RunFor(500);
    auto* roster = SceneManager::Instance().Find(FormationScene::kScene);
    ASSERT_NE(roster, nullptr);
    const auto panel = roster->GetNode()->FindDeep("panelCompanion")->Get<CompanionPanel>();
    Engine::Node& list = *roster->GetNode()->FindDeep("heroScroll");
    const auto scroll = list.Get<Engine::ScrollView>();
    const auto& heroes = panel->Shown();
    ASSERT_GE(heroes.size(), 30U) << "the veteran's roster runs past the view";
    // The heroes the grid's cards show, in the order they stand.
    const auto built = [&list] {
        std::vector<std::string> ids;
        for (const auto& child : list.Require("content")->Children())
            if (child->ActiveSelf())
                if (const auto card = child->Get<CharacterCardViewItem>())
                    ids.push_back(card->GetCharacterGenerateID());
        return ids;
    };
    const auto run = [&heroes](size_t from, size_t count) {
        std::vector<std::string> ids;
        for (size_t i = from; i < from + count && i < heroes.size(); ++i)
            ids.push_back(heroes[i]->genId);
        return ids;
    };
    const float viewport = list.Get<Engine::RectTransform>()->Size().y;
    // Five cards a row, 188 high with a gap of 12 below a padding of 12: the rows in sight and
    // one more below.
    const size_t rows = static_cast<size_t>(std::floor((viewport - 12) / 200)) + 2;
    EXPECT_EQ(built(), run(0, rows * 5));
    scroll->SetVerticalNormalizedPosition(0);
    RunFor(300);
    const auto end = built();
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back(), heroes.back()->genId);
    const size_t from = ((heroes.size() - end.size()) / 5) * 5;
    EXPECT_EQ(end, run(from, end.size()));
    EXPECT_LT(end.size(), heroes.size());
}

// The hero ids on the library's cards built now, top to bottom.
std::vector<std::string> LibraryCardsBuilt(const Engine::Node& list) {
    std::vector<std::string> ids;
    for (const auto& row : list.Require("content")->Children())
        if (row->ActiveSelf())
            for (const auto& card : row->GetAllInChildren<CharacterBigCardView>(false))
                ids.push_back(card->CurrentCharacterId());
    return ids;
}

// The library builds rows only for what is in sight: from home, its tab shows the first rows'
// cards and not the last ones; scrolled down, the cards built are the last rows' and the first
// ones are gone. The list glides to the first hero whose reward waits, and that card is built,
// with its dot.
TEST_F(HeroScreens, TheLibraryBuildsOnlyTheRowsInSight) {
    StartVeteran();
    Engine::Node* const shown = TapLibraryTab(1500);
    ASSERT_NE(shown, nullptr);
    Engine::Node& list = *shown;
    const auto scroll = list.Get<Engine::ScrollView>();
    const auto panel = SceneManager::Instance()
                           .Find(FormationScene::kScene)
                           ->GetNode()
                           ->FindDeep("panelLibrary")
                           ->Get<LibraryPanel>();
    // The veteran has an unclaimed reward: its card is in sight, dotted, once the list stops.
    const std::string target = panel->JumpTarget();
    ASSERT_FALSE(target.empty());
    bool dotted = false;
    for (const auto& card : list.GetAllInChildren<CharacterBigCardView>(false))
        if (card->CurrentCharacterId() == target)
            dotted = card->GetNode()->FindDeep("notifyIcon")->ActiveInHierarchy();
    EXPECT_TRUE(dotted) << target;

    // Thirty heroes: Legendary, Elite, Common, each by race (Immortal, Transcended, Human,
    // Beast, Machine) and id.
    const std::vector<std::string> legendary = {"LI05", "LI06", "LT05", "LT06", "LH11",
                                                "LH12", "LB05", "LB06", "LM05", "LM06"};
    const std::vector<std::string> common = {"CI01", "CI02", "CT01", "CT02", "CH01",
                                             "CH02", "CB01", "CB02", "CM01", "CM02"};
    scroll->SetVerticalNormalizedPosition(1);
    RunFor(300);
    const auto top = LibraryCardsBuilt(list);
    ASSERT_GE(top.size(), legendary.size());
    EXPECT_EQ(std::vector(top.begin(), top.begin() + 10), legendary);
    EXPECT_LT(top.size(), 30U);
    EXPECT_EQ(std::find(top.begin(), top.end(), "CM02"), top.end());

    scroll->SetVerticalNormalizedPosition(0);
    RunFor(300);
    const auto end = LibraryCardsBuilt(list);
    ASSERT_GE(end.size(), common.size());
    EXPECT_EQ(std::vector(end.end() - 10, end.end()), common);
    EXPECT_EQ(std::find(end.begin(), end.end(), "LI05"), end.end());
}

// The library's race and reach tabs, tapped as a player taps them, list every hero of the game
// of that race and reach: Legendary, Elite, then Common, each by race (Immortal, Transcended,
// Human, Beast, Machine) and then by id. The list is read as the player reads it, scrolled from
// its top to its end.
TEST_F(HeroScreens, TheLibrarysFiltersListTheHeroesOfTheirRaceAndReach) {
    StartVeteran();
    Engine::Node* const shown = TapLibraryTab(300);
    ASSERT_NE(shown, nullptr);
    Engine::Node& list = *shown;
    const auto scroll = list.Get<Engine::ScrollView>();
    const auto drawn = [&] {
        std::vector<std::string> ids;
        for (int step = 0; step <= 10; ++step) {
            scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(step) / 10);
            RunFor(50);
            for (const auto& id : LibraryCardsBuilt(list))
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
        return ids;
    };
    // Race tabs: all, Human, Beast, Machine, Immortal, Transcended; reach tabs: all, close, far.
    struct Filter {
        int race;
        int reach;
        std::vector<std::string> heroes;
    };
    const Filter filters[] = {
        {1, 0, {"LH11", "LH12", "EH03", "EH04", "CH01", "CH02"}},
        {4, 1, {"LI05", "EI03", "CI01"}},
        {5, 2, {"LT06", "ET04", "CT02"}},
        {2, 1, {"LB05", "EB03", "CB01"}},
        {3, 0, {"LM05", "LM06", "EM03", "EM04", "CM01", "CM02"}},
        {0,
         2,
         {"LI06", "LT06", "LH12", "LB06", "LM06", "EI04", "ET04", "EH04", "EB04", "EM04", "CI02",
          "CT02", "CH02", "CB02", "CM02"}},
    };
    for (const Filter& filter : filters) {
        Tap("filterLibrary/Tab[" + std::to_string(filter.race) + "]");
        RunFor(200);
        Tap("filterLibraryRange/Tab[" + std::to_string(filter.reach) + "]");
        // The list glides to its first unclaimed reward before it is read.
        RunFor(1300);
        EXPECT_EQ(drawn(), filter.heroes)
            << "race tab " << filter.race << ", reach tab " << filter.reach;
    }
}

// "All" races means every race the hero table holds, not only the races that have a tab: a
// hero of a race without a tab is listed under "All" and under no race tab.
TEST_F(HeroScreens, TheRostersAllRacesTabListsAHeroOfARaceWithoutATab) {
    StartVeteran();
    OpenRoster();
    const auto panel = RosterPanel();
    ASSERT_TRUE(panel && !panel->Shown().empty());
    const auto hero = panel->Shown().front();
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero->characterId);
    ASSERT_TRUE(row && *row);
    const RaceCharacterType race = (*row)->race;
    (*row)->race = RaceCharacterType::Unknown;
    panel->RefreshView();
    const auto listed = [&] {
        return std::find(panel->Shown().begin(), panel->Shown().end(), hero) !=
               panel->Shown().end();
    };
    EXPECT_TRUE(listed()) << "all races leaves out " << hero->characterId;
    const auto tabs = panel->GetNode()->FindDeep("filterRace");
    for (int tab = 1; tab <= 5; ++tab) {
        tabs->Get<Engine::Tabs>()->Select(tab);
        EXPECT_FALSE(listed()) << "race tab " << tab;
    }
    (*row)->race = race;
}

// A tap on a roster card lasts as long as the hero screen it opens: the tap's flow ends only
// once that screen has closed and the roster shows again.
TEST_F(HeroScreens, ARosterCardsTapEndsWhenTheHeroScreenHasClosed) {
    StartVeteran();
    OpenRoster();
    const auto panel = RosterPanel();
    ASSERT_TRUE(panel && !panel->Shown().empty());
    const auto hero = panel->Shown().back();
    auto tap = panel->OnCharacterCardClicked(hero);
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    EXPECT_EQ(LevelUpScene::levelUpCharacterCard, hero);
    RunFor(1000);
    EXPECT_FALSE(tap.IsDone()) << "the tap ended while the hero screen was still open";
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }));
    EXPECT_FALSE(tap.Failed());
    EXPECT_FALSE(Shown(LevelUpScene::kScene));
    EXPECT_TRUE(Shown(FormationScene::kScene));
}

TEST_F(HeroScreens, TheSortMenuOrdersTheRosterAndRemembersTheChoice) {
    StartVeteran();
    FormationLocalData().SetFormationSorting(static_cast<int>(SortStyle::Power));
    OpenRoster();
    Tap("tabHeroes");
    RunFor(300);
    auto* roster = SceneManager::Instance().Find(FormationScene::kScene);
    ASSERT_NE(roster, nullptr);
    const auto panel = roster->GetNode()->FindDeep("panelCompanion")->Get<CompanionPanel>();
    ASSERT_NE(panel, nullptr);
    const auto menu = roster->GetNode()->FindDeep("panelMenuSort");
    EXPECT_FALSE(menu->ActiveInHierarchy());
    Tap("menuSortToggle");
    EXPECT_TRUE(menu->ActiveInHierarchy());
    Tap("menuSortToggle");
    EXPECT_FALSE(menu->ActiveInHierarchy()) << "the menu toggle closes it again";
    Tap("menuSortToggle");
    Tap("sortRarity");
    EXPECT_FALSE(menu->ActiveInHierarchy());
    EXPECT_EQ(FormationLocalData().FormationSorting(), static_cast<int>(SortStyle::Rarity));
    const auto expected =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Rarity);
    EXPECT_EQ(panel->Shown(), expected);
    EXPECT_EQ(
        roster->GetNode()->FindDeep("menuSortToggle")->GetInChildren<Engine::Label>(true)->Text(),
        "Stars");
    FormationLocalData().SetFormationSorting(static_cast<int>(SortStyle::Power));
}

TEST_F(HeroScreens, AHeroAtItsCapRefusesWithTheReason) {
    StartVeteran();
    // The veteran's Commons stand above the cap of their stars.
    const auto capped = FindHero("C", [](const auto& c) { return c.star == 4; });
    ASSERT_TRUE(capped);
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = capped;
    SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    const float gold = Held("CUR1");
    Tap("btnLevelUp");
    auto* screen = dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LastCheck().errorKey, "STRING_MAX_LV");
    EXPECT_EQ(screen->Sync().PendingLevels(), 0);
    EXPECT_FLOAT_EQ(Held("CUR1"), gold);
    EXPECT_EQ(capped->level, OwnedHeroes::Find(capped->genId)->level);
    Tap("btnBack");
}

TEST_F(HeroScreens, AManualAscensionFillsItsPlacesByTapsAndRefusesWhatDoesNotFit) {
    StartVeteran();
    OpenRoster();
    auto* screen = TapAscend();
    ASSERT_NE(screen, nullptr);
    RunFor(500);
    // A base that takes two materials of its race and has a choice of them.
    Engine::Ref<InventoryCharacterCard> base;
    for (const auto& model : std::vector(screen->Models())) {
        screen->OnCharacterButtonClicked(model->card);
        RunFor(1200);
        if (screen->MaxSelectedSlot() == 3 && screen->SelectableList().size() >= 2) {
            base = model->card;
            break;
        }
        if (!screen->SelectedCards().empty()) screen->OnCharacterButtonClicked(model->card);
        RunFor(100);
    }
    ASSERT_TRUE(base) << "the veteran has a hero with two materials of its race";
    {
        // The grid's rows hold five cells each and are named after the slice they show; the
        // last one hides the cells it does not need.
        const int count = static_cast<int>(screen->Shown().size());
        ASSERT_GT(count, 5);
        std::vector<std::string> names;
        int lastCells = 0;
        for (const auto& row :
             screen->GetNode()->FindDeep("ascendScroll")->Require("content")->Children()) {
            if (!row->ActiveSelf() || row->IsTemplate()) continue;
            names.push_back(row->Name());
            lastCells = 0;
            for (const auto& cell : row->GetAllInChildren<CharacterStarUpgradeViewItem>(true))
                lastCells += cell->GetNode()->ActiveSelf();
        }
        const int rows = (count + 4) / 5;
        ASSERT_EQ(static_cast<int>(names.size()), rows);
        EXPECT_EQ(names.front(), "Row fromIndex:0 - toIndex:4");
        EXPECT_EQ(names.back(),
                  Engine::FormatText("Row fromIndex:{0} - toIndex:{1}", (rows - 1) * 5, count - 1));
        EXPECT_EQ(lastCells, count - (rows - 1) * 5);
    }
    EXPECT_EQ(screen->Slot(0).Model()->card, base);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(screen->Slot(i).GetNode()->ActiveSelf()) << i;
        EXPECT_TRUE(screen->Slot(i).SuggestShown()) << i;
    }
    Tap("ascendButton");
    EXPECT_EQ(LastToast(), "Add the heroes it consumes.");

    const CardList eligible = screen->SelectableList();
    const auto first = eligible[0];
    const auto second = eligible[1];
    // The grid scrolled to the first material; the card flies into its place.
    Tap(AscendCellPath(*first));
    RunFor(600);
    screen->OnCharacterButtonClicked(second);
    RunFor(600);
    ASSERT_EQ(screen->SelectedCards(), (CardList{base, first, second}));
    EXPECT_EQ(screen->Slot(1).Model()->card, first);
    EXPECT_EQ(screen->Slot(2).Model()->card, second);
    EXPECT_FALSE(screen->Slot(2).SuggestShown());
    // The preview: the base's card and star now, its copy one star up, then both materials.
    Tap("ascendButton");
    Engine::Node& root = *screen->GetNode();
    ASSERT_TRUE(root.FindDeep("panelDetails")->ActiveSelf());
    // "group/name": the part `name` somewhere inside the panel's part `group`.
    const auto part = [&root](const std::string& path) {
        const auto slash = path.find('/');
        if (slash == std::string::npos) return root.FindDeep(path);
        const auto group = root.FindDeep(path.substr(0, slash));
        return group ? group->FindDeep(path.substr(slash + 1)) : nullptr;
    };
    // A card renames itself after its hero: the box around it keeps the name.
    const auto card = [&part](const std::string& path) {
        return part(path)->GetAllInChildren<CharacterCardViewItem>(true).front()->InventoryData;
    };
    const auto starShown = [&part](const std::string& path) {
        std::string shown;
        for (const auto& look : part(path)->Require("parrrentObj")->Children())
            if (look->ActiveSelf()) shown += look->Name();
        return shown;
    };
    EXPECT_EQ(card("detailsCards/cardNow")->genId, base->genId);
    EXPECT_EQ(card("detailsCards/cardNow")->star, base->star);
    EXPECT_EQ(card("detailsCards/cardNext")->star, base->star + 1);
    EXPECT_EQ(card("detailsCards/cardNext")->level, base->level);
    EXPECT_NE(card("detailsCards/cardNext"), base) << "the result is a copy";
    const auto stars = [](int star) {  // the look named for 1 to 5 stars of each band
        const int within = (star - 1) % 5 + 1;
        return Engine::FormatText("{0}-{1}-{2}", within, within + 5, within + 10);
    };
    EXPECT_EQ(starShown("detailsCards/starNow"), stars(base->star));
    EXPECT_EQ(starShown("detailsCards/starNext"), stars(base->star + 1));
    EXPECT_EQ(card("detailsMaterial0Box"), first);
    EXPECT_EQ(card("detailsMaterial1Box"), second);
    EXPECT_TRUE(root.FindDeep("detailsMaterial1Box")->ActiveSelf());
    EXPECT_EQ(base->star, screen->SelectedCards().front()->star) << "the base is left as it was";
    Tap("detailsCancel");
    EXPECT_FALSE(root.FindDeep("panelDetails")->ActiveSelf());
    if (eligible.size() > 2) {
        screen->OnCharacterButtonClicked(eligible[2]);
        EXPECT_EQ(LastToast(), "Every place is already filled.");
    }

    // Removing the first material moves the second up and frees the last place.
    screen->OnCharacterButtonClicked(first);
    RunFor(100);
    ASSERT_EQ(screen->SelectedCards(), (CardList{base, second}));
    EXPECT_EQ(screen->Slot(1).Model()->card, second);
    EXPECT_TRUE(screen->Slot(2).SuggestShown());
    EXPECT_FALSE(screen->Slot(2).Model());
    const auto firstModel = std::find_if(screen->Models().begin(), screen->Models().end(),
                                         [&](const auto& m) { return m->card == first; });
    ASSERT_NE(firstModel, screen->Models().end());
    EXPECT_TRUE((*firstModel)->isHighlight);
    EXPECT_FALSE((*firstModel)->isSelected);

    // The base's place removes it and every mark.
    Tap("slot0");
    RunFor(100);
    EXPECT_TRUE(screen->SelectedCards().empty());
    EXPECT_EQ(screen->MaxSelectedSlot(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(screen->Slot(i).GetNode()->ActiveSelf()) << i;
    for (const auto& model : screen->Models()) {
        EXPECT_FALSE(model->isSelected || model->isBase || model->isHighlight)
            << model->card->genId;
        EXPECT_TRUE(model->choosable) << model->card->genId;
    }
    EXPECT_TRUE(screen->GetNode()->FindDeep("emptyHint")->ActiveInHierarchy());
    Tap("btnBack");
}

TEST_F(HeroScreens, AutomaticAscendByTapsAndAManualBaseRefusesALockedMaterial) {
    StartVeteran();
    OpenRoster();
    auto* screen = TapAscend();
    ASSERT_NE(screen, nullptr);
    const auto rows = StarUpgradeRules::ProposalRows(screen->AutoProposals());
    ASSERT_FALSE(rows.empty());
    TakeSent();
    Tap("autoButton");
    Tap("okButton");
    ASSERT_TRUE(RunUntil([this] { return !SentTo("/merge-hero/auto").empty(); }));
    RunFor(1000);
    for (const auto& row : rows) EXPECT_FALSE(OwnedHeroes::Find(row[1])) << row[1];
    // The refunds of the consumed heroes come up over the grid; the player closes them.
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupReward::kScene); }));
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown(StarUpgradeScene::kScene); }));

    // A base, then a locked hero that may not be consumed: the reason, and no selection.
    screen->RefreshData();
    RunFor(500);
    const auto& models = screen->Models();
    ASSERT_FALSE(models.empty());
    EXPECT_TRUE(screen->GetNode()->FindDeep("emptyHint")->ActiveInHierarchy());
    Tap(AscendCellPath(*models.front()->card));
    ASSERT_EQ(screen->SelectedCards().size(), 1U);
    // The base stands on top with the star it goes to.
    const auto base = models.front()->card;
    EXPECT_TRUE(screen->GetNode()->FindDeep("infoView")->ActiveInHierarchy());
    EXPECT_FALSE(screen->GetNode()->FindDeep("emptyHint")->ActiveInHierarchy());
    EXPECT_EQ(screen->GetNode()->FindDeep("baseStand")->Get<HeroStand>()->ShownId(),
              base->characterId);
    // Both star displays show the base's own star.
    EXPECT_EQ(screen->GetNode()->FindDeep("baseStars")->Get<Engine::Label>()->Text(),
              Engine::FormatText("★ {0}", base->star));
    const int within = (base->star - 1) % 5 + 1;
    EXPECT_TRUE(screen->GetNode()
                    ->FindDeep("baseStarView")
                    ->Require(Engine::FormatText("parrrentObj/{0}-{1}-{2}", within, within + 5,
                                                 within + 10))
                    ->ActiveSelf());
    const auto locked = std::find_if(models.begin(), models.end(), [](const auto& model) {
        return model->card->locked && !model->choosable;
    });
    if (locked != models.end()) {
        screen->OnCharacterButtonClicked((*locked)->card);
        EXPECT_EQ(screen->SelectedCards().size(), 1U);
    }
    // The card flies into its place and the preview fades in; input returns after that.
    RunFor(1500);
    Tap("btnBack");
}

TEST_F(HeroScreens, TheAscendResultShowsTheHeroInItsLightThenItsStats) {
    StartVeteran();
    OpenRoster();
    auto* screen = TapAscend();
    ASSERT_NE(screen, nullptr);
    const auto hero = OwnedHeroes::GetAllCharacterCards().front();
    screen->ShowResult(hero->genId, hero->star - 1);
    Engine::Node& root = *screen->GetNode();
    const auto stand = root.FindDeep("resultStand")->Get<HeroStand>();
    const auto burst = root.FindDeep("resultBurst")->Get<Engine::UiParticles>();
    RunFor(200);
    EXPECT_EQ(stand->ShownId(), hero->characterId);
    EXPECT_TRUE(root.FindDeep("resultFx")->ActiveInHierarchy());
    EXPECT_GT(burst->Count(), 0U);
    EXPECT_FALSE(root.FindDeep("resultStats")->ActiveSelf());
    // The cards show the hero before and after, the stats wait for the light.
    const auto shownCard = [&root](const char* name) {
        return root.FindDeep("resultCards")
            ->FindDeep(name)
            ->GetAllInChildren<CharacterCardViewItem>(true)
            .front()
            ->InventoryData;
    };
    EXPECT_EQ(shownCard("cardNow")->star, hero->star - 1);
    EXPECT_EQ(shownCard("cardNext")->star, hero->star);
    EXPECT_EQ(shownCard("cardNext")->genId, hero->genId);
    // The hero strikes after 3.5 s; a second later the light gives way to the stats.
    RunFor(4500);
    EXPECT_FALSE(root.FindDeep("resultFx")->ActiveSelf());
    EXPECT_TRUE(root.FindDeep("resultStats")->ActiveSelf());
    RunFor(1600);
    EXPECT_FALSE(screen->ResultEffectsRunning());
    Tap("resultClose");
    EXPECT_FALSE(root.FindDeep("panelResult")->ActiveSelf());
    EXPECT_TRUE(stand->ShownId().empty());
}

TEST_F(HeroScreens, ThePickerAnswersTheHeroChosenInThisOpeningOnly) {
    StartVeteran();
    const auto pick = [this] {
        auto data = std::make_shared<ChoosingHeroData>();
        data->HeroList = OwnedHeroes::GetAllCharacterCards();
        auto task = SceneManager::Instance().PopupWithReturnedData(
            std::string(ChoosingHeroScene::kScene), data);
        EXPECT_TRUE(RunUntil([this] { return Shown(ChoosingHeroScene::kScene); }));
        return task;
    };
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Rarity);
    auto first = pick();
    const auto marked = [](const InventoryCharacterCard& hero) {
        auto* picker = SceneManager::Instance().Find(ChoosingHeroScene::kScene);
        const std::string name =
            hero.characterId + "-instanceId" + hero.genId + "-Star" + std::to_string(hero.star);
        return picker->GetNode()->FindDeep(name)->Get<CharacterCardViewItem>()->IsHighLight();
    };
    const auto card = [](const InventoryCharacterCard& hero) {
        return hero.characterId + "-instanceId" + hero.genId + "-Star" + std::to_string(hero.star);
    };
    // One hero is marked at a time: the second choice clears the first.
    Tap(card(*heroes[0]));
    EXPECT_TRUE(marked(*heroes[0]));
    Tap(card(*heroes[1]));
    EXPECT_FALSE(marked(*heroes[0]));
    EXPECT_TRUE(marked(*heroes[1]));
    Tap("button_confrim");
    const auto chosen = AnswerAs<ChoosingHeroReturnedData>(Await(first));
    ASSERT_TRUE(chosen && chosen->ChosenHero);
    EXPECT_EQ(chosen->Result, ReturnedData::YES);
    EXPECT_EQ(chosen->ChosenHero, heroes[1]);
    EXPECT_FALSE(chosen->IsSwap);
    const std::string firstId = chosen->ChosenHero->genId;

    // Confirming at once in a new opening answers no hero, not the last one.
    auto second = pick();
    Tap("button_confrim");
    const auto empty = AnswerAs<ChoosingHeroReturnedData>(Await(second));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->ChosenHero);

    auto third = pick();
    Tap(card(*heroes[0]));
    Tap("button_back");
    const auto left = AnswerAs<ChoosingHeroReturnedData>(Await(third));
    EXPECT_EQ(left->Result, -1);
    EXPECT_FALSE(left->ChosenHero);
}

// The picker lists its heroes in rows of five and builds only the rows in sight; a marked hero
// stays marked when its row scrolls away and comes back in another row view.
TEST_F(HeroScreens, ThePickerShowsRowsOfFiveAndKeepsTheMarkAcrossScrolling) {
    StartVeteran();
    const auto owned =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Rarity);
    ASSERT_GE(owned.size(), 6U);
    const auto open = [this](std::vector<Engine::Ref<InventoryCharacterCard>> heroes) {
        auto data = std::make_shared<ChoosingHeroData>();
        data->HeroList = std::move(heroes);
        (void)SceneManager::Instance().PopupWithReturnedData(std::string(ChoosingHeroScene::kScene),
                                                             data);
        EXPECT_TRUE(RunUntil([this] { return Shown(ChoosingHeroScene::kScene); }));
        RunFor(200);
        return dynamic_cast<ChoosingHeroScene*>(SceneManager::Instance().Top());
    };
    const auto shownCards = [](const Engine::Node& row) {
        int count = 0;
        for (const auto& slot : row.Children())
            if (const auto card = slot->GetInChildren<CharacterCardViewItem>(true))
                count += card->GetNode()->ActiveSelf() ? 1 : 0;
        return count;
    };

    auto* picker = open({owned.begin(), owned.begin() + 6});
    ASSERT_NE(picker, nullptr);
    auto& list = *picker->GetNode()->FindDeep("scroller")->Get<RecyclingListView>();
    ASSERT_EQ(list.NumberOfCells(), 2);
    ASSERT_TRUE(list.GetCellViewAtDataIndex(0) && list.GetCellViewAtDataIndex(1));
    EXPECT_EQ(shownCards(*list.GetCellViewAtDataIndex(0)), 5);
    EXPECT_EQ(shownCards(*list.GetCellViewAtDataIndex(1)), 1);
    Tap("button_back");
    RunFor(300);

    // Forty copies of the owned heroes: eight rows, of which the popup shows five at a time.
    std::vector<Engine::Ref<InventoryCharacterCard>> many;
    for (int i = 0; i < 40; ++i) {
        auto copy = Engine::MakeRef<InventoryCharacterCard>(*owned[i % owned.size()]);
        copy->genId = "copy" + std::to_string(100 + i);
        GameData::Save().inventory->characterCards.Set(copy->genId, copy);
        many.push_back(copy);
    }
    picker = open(many);
    ASSERT_EQ(list.NumberOfCells(), 8);
    EXPECT_LT(list.ActiveCellCount(), 8) << "rows out of sight are not built";
    const auto first = picker->Sorted().front();
    const auto markedIn = [&](int dataIndex) {
        const Engine::Node* row = list.GetCellViewAtDataIndex(dataIndex);
        if (!row) return false;
        for (const auto& cell : picker->CellViews()) {
            if (cell->GetNode() != row) continue;
            for (const auto& card : cell->Cards())
                if (card->GetNode()->ActiveSelf() && card->GetCharacterGenerateID() == first->genId)
                    return card->IsHighLight();
        }
        return false;
    };
    Tap(first->characterId + "-instanceId" + first->genId + "-Star" + std::to_string(first->star));
    EXPECT_TRUE(markedIn(0));
    list.JumpToDataIndex(7);
    RunFor(100);
    EXPECT_EQ(list.GetCellViewAtDataIndex(0), nullptr) << "the first row went back to the pool";
    list.JumpToDataIndex(0);
    RunFor(100);
    EXPECT_TRUE(markedIn(0));
    Tap("button_confrim");
    RunFor(300);
}

TEST_F(HeroScreens, AMazeHeroIsReadOnlyAndTheNextOwnedHeroShowsEverythingAgain) {
    StartVeteran();
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power);
    ASSERT_GE(heroes.size(), 2U);
    // The hero of a running hero trial offers the trial in its story instead of the tabs.
    std::size_t next = 1;
    while (next < heroes.size() && heroes[next]->characterId == Utilities::GetHeroTrialId()) ++next;
    ASSERT_LT(next, heroes.size());
    const auto open = [this, &heroes](Engine::Ref<InventoryCharacterCard> hero, bool maze) {
        auto data = std::make_shared<LevelUpSceneData>();
        data->characterInventoryCard = hero;
        data->currentShowCards = heroes;
        data->onlyMazeView = maze;
        SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
        EXPECT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
        RunFor(300);
        return dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    };
    LevelUpScene* screen = open(heroes[0], true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Maze);
    const auto node = [&](std::string_view name) { return screen->GetNode()->FindDeep(name); };
    EXPECT_FALSE(node("viewMazeInactive")->ActiveInHierarchy());
    EXPECT_FALSE(node("levelSection")->ActiveInHierarchy());
    EXPECT_TRUE(node("gearRow")->ActiveInHierarchy()) << "the gear is shown, read only";
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));

    screen = open(heroes[next], false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Normal);
    EXPECT_TRUE(screen->GetNode()->FindDeep("viewMazeInactive")->ActiveInHierarchy());
    Tap("btnStory");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Library);
    // The first page holds the hero's gear and levels, and its tab says so.
    const auto gearCaption = Drive::Driver::TextOf(Driver().FindVisible("btnGear"));
    ASSERT_TRUE(gearCaption);
    EXPECT_EQ(*gearCaption, "Gear");
    Tap("btnGear");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Normal);
    EXPECT_EQ(LevelUpScene::levelUpCharacterCard, heroes[next]);
    // Paging the library and going back returns to the owned hero, for the gear screens too.
    Tap("btnStory");
    Tap("btnNext");
    ASSERT_NE(LevelUpScene::levelUpCharacterCard, heroes[next]);
    // The story pages through the configured heroes in the table's order, not through the
    // owned heroes the screen was opened with.
    const auto& rows = GameData::Config().FollowerCharacter;
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
        return r && r->followerId == heroes[next]->characterId;
    });
    ASSERT_TRUE(row != rows.end() && row + 1 != rows.end());
    EXPECT_EQ(LevelUpScene::levelUpCharacterCard->characterId, (*(row + 1))->followerId);
    EXPECT_TRUE(LevelUpScene::levelUpCharacterCard->genId.empty());
    // Paging holds input for a moment, so one tap pages once.
    try {
        Tap("btnNext");
        ADD_FAILURE() << "a second page at once";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("does not take presses"), std::string::npos)
            << error.what();
    }
    RunFor(400);
    Tap("btnBack");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Normal);
    EXPECT_EQ(LevelUpScene::levelUpCharacterCard, heroes[next]);
    Tap("btnBack");
}

// A hero on loan keeps its level section, the price and the reason, without the button; the
// next own hero of the list has the button again.
TEST_F(HeroScreens, AHeroOnLoanShowsItsLevelSectionWithoutTheButton) {
    StartVeteran();
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power);
    ASSERT_GE(heroes.size(), 2U);
    heroes[0]->isTrialHero = true;
    heroes[1]->isTrialHero = false;
    auto* screen = OpenHeroScreen(heroes[0], heroes);
    ASSERT_NE(screen, nullptr);
    const auto node = [&](std::string_view name) { return screen->GetNode()->FindDeep(name); };
    EXPECT_TRUE(node("levelSection")->ActiveInHierarchy());
    EXPECT_TRUE(node("priceContainer")->ActiveInHierarchy());
    EXPECT_FALSE(node("btnLevelUp")->ActiveInHierarchy());
    Tap("btnNext");
    ASSERT_TRUE(RunUntil([&] { return LevelUpScene::levelUpCharacterCard == heroes[1]; }));
    RunFor(400);
    EXPECT_TRUE(node("btnLevelUp")->ActiveInHierarchy());
    Tap("btnBack");
}

// A level that teaches a skill's next level shows it at once, on the page the player levels on.
TEST_F(HeroScreens, ALevelThatTeachesASkillShowsItAtOnce) {
    StartVeteran();
    const std::string passiveLevels = GameData::Config().GameplayConfig->levelPassiveSkill;
    const auto skillAt = [&](int level) {
        return CharacterModel::GetLevelSkillByLevelChar(level, passiveLevels);
    };
    // A hero a few affordable levels below its passive skill's next level.
    Engine::Ref<InventoryCharacterCard> hero;
    int taps = 0;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) {
        if (hero || card->isTrialHero || !SkillSlot::HasPassiveSkill(card->characterId)) continue;
        for (int k = 1; k <= 12 && !hero; ++k) {
            if (!LevelUpRules::CheckCanLevelUp(*card, card->level + k - 1).canLevelUp) break;
            if (skillAt(card->level + k) != skillAt(card->level)) {
                hero = card;
                taps = k;
            }
        }
    }
    ASSERT_TRUE(hero) << "the veteran has a hero close to a passive skill's level";
    const int taught = skillAt(hero->level + taps);
    ShowDetail(hero);
    auto* screen = dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    const auto passive = screen->GetNode()->FindDeep("skillPassive")->Get<SkillSlot>();
    for (int tap = 0; tap < taps; ++tap) {
        Tap("btnLevelUp");
        RunFor(200);
    }
    EXPECT_EQ(passive->SkillId(), Engine::FormatText("{0}-P{1}", hero->characterId, taught));
}

// An owned hero's story shows the hero at its best with the account's bonuses, and so do the
// stat details it opens.
TEST_F(HeroScreens, AnOwnedHerosStoryDetailsCountTheAccountsBonuses) {
    StartVeteran();
    const auto hero = FindHero("L", [](const InventoryCharacterCard& card) {
        return card.characterId != Utilities::GetHeroTrialId();
    });
    ASSERT_TRUE(hero);
    ShowDetail(hero);
    Tap("btnStory");
    RunFor(300);
    CharacterInfo best;
    best.CharacterId = hero->characterId;
    best.GenId = hero->genId;
    best.Level = Utilities::GetMaxLevelByCharacterId(hero->characterId);
    best.Star = Utilities::GetMaxCharacterStar(hero->characterId);
    const BonusStatList own = CalculatorCombatPower::GetAllStats(best);
    best.GenId.clear();
    const BonusStatList bare = CalculatorCombatPower::GetAllStats(best);
    const auto text = [](const BonusStatList& stats, StatType type) {
        return CalculatorCombatPower::ToStringFormat(type, StatValue(stats, type));
    };
    ASSERT_NE(text(own, StatType::MaxHp), text(bare, StatType::MaxHp))
        << "the veteran's bonuses show in the hit points";
    Tap("btnInfo");
    ASSERT_TRUE(RunUntil([this] { return Shown(PopupCharacterStatInfo::kScene); }));
    RunFor(300);
    // The first line is the hit points.
    EXPECT_EQ(
        Drive::Driver::TextOf(Driver().FindVisible("viewContainer/viewTemplate/valueText[0]")),
        text(own, StatType::MaxHp));
}

TEST_F(HeroScreens, TheUpgradeReminderPointsAtTheFirstHerosLongPress) {
    StartVeteran();
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    // The reminder has just pointed at the roster's tab.
    tutorial->remindTutorial = true;
    tutorial->remindTutorialStep = 2;
    OpenRoster();
    if (tutorial->remindTutorialStep == 2) Tap("tabHeroes");
    RunFor(300);
    EXPECT_EQ(tutorial->remindTutorialStep, 3);
    EXPECT_TRUE(tutorial->IsOnShowHighLightOnly());
    // Any press ends the hint.
    Tap("tabLibrary");
    EXPECT_FALSE(tutorial->IsOnShowHighLightOnly());
    // Shown once: the next showing of the list points at nothing.
    Tap("tabHeroes");
    RunFor(300);
    EXPECT_EQ(tutorial->remindTutorialStep, 3);
    EXPECT_FALSE(tutorial->IsOnShowHighLightOnly());
    tutorial->remindTutorial = false;
}

// At the intro's gear stage the list jumps to Isolde's row, wherever she stands in it, so the
// tutorial's highlight falls on her card in view.
TEST_F(HeroScreens, TheGearLessonBringsIsoldesRowIntoView) {
    StartVeteran();
    // A new player's Isolde, just summoned at level 1: the weakest hero, at the list's foot.
    const auto first = OwnedHeroes::GetAllCharacterCards().front();
    auto isolde = OwnedHeroes::Copy(*first);
    isolde->genId = "isolde-1";
    isolde->characterId = "LH12";
    isolde->level = 1;
    isolde->star = 1;
    GameData::Save().inventory->characterCards.Set(isolde->genId, isolde);
    OpenRoster();
    auto* roster = SceneManager::Instance().Find(std::string(FormationScene::kScene));
    ASSERT_NE(roster, nullptr);
    Engine::Node& node = *roster->GetNode();
    auto* scroll = node.FindDeep("heroScroll")->Get<Engine::ScrollView>().get();
    ASSERT_NE(scroll, nullptr);
    GameData::Save().lb->currentAreaStage = TutorialManager::AreaEquipmentItem;
    Tap("tabLibrary");
    RunFor(100);
    Tap("tabHeroes");
    RunFor(100);
    std::shared_ptr<Engine::Node> card;
    for (const auto& child : node.FindDeep("heroScroll")->Require("content")->Children()) {
        const auto view = child->Get<CharacterCardViewItem>();
        if (view && child->ActiveSelf() && view->GetCharacterId() == "LH12") card = child;
    }
    ASSERT_TRUE(card);
    const Engine::Rect viewport = scroll->GetNode()->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect shown = card->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_GE(shown.y, viewport.y - 1);
    EXPECT_LE(shown.y + shown.height, viewport.y + viewport.height + 1);
}

// Past the roster, the reminder points at the level-up button of a hero the player can level;
// a hero the player cannot pay for ends the reminder.
TEST_F(HeroScreens, TheUpgradeReminderPointsAtTheLevelUpButtonWhileALevelIsAffordable) {
    StartVeteran();
    TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    const auto hero = FindHero("L", [](const auto& c) { return c.level < 200 && !c.isTrialHero; });
    const auto next = FindHero("E", [](const auto& c) { return c.level < 200 && !c.isTrialHero; });
    ASSERT_TRUE(hero && next);
    ASSERT_TRUE(LevelUpRules::CheckCanLevelUp(*hero, hero->level).canLevelUp);
    tutorial->remindTutorial = true;
    tutorial->remindTutorialStep = 3;
    ASSERT_NE(OpenHeroScreen(hero, {hero, next}), nullptr);
    EXPECT_TRUE(tutorial->IsOnShowHighLightOnly());
    // Any press ends the hint; without gold the next hero cannot level and the reminder ends.
    ServerManager::Instance().UpdateInventoryItem("CUR1", 0);
    Tap("btnNext");
    RunFor(500);
    EXPECT_FALSE(tutorial->IsOnShowHighLightOnly());
    EXPECT_FALSE(tutorial->remindTutorial);
}

TEST_F(HeroScreens, TheLibraryGlidesToAnUnclaimedRewardAndOpensAHeroAtItsBest) {
    StartVeteran();
    OpenRoster();
    Tap("tabLibrary");
    RunFor(1500);
    auto* roster = SceneManager::Instance().Find(FormationScene::kScene);
    ASSERT_NE(roster, nullptr);
    auto panel = roster->GetNode()->FindDeep("panelLibrary")->Get<LibraryPanel>();
    ASSERT_TRUE(panel);
    const std::vector<std::string> catalogue = panel->Catalogue();
    ASSERT_FALSE(catalogue.empty());
    // The first hero in display order whose library reward waits.
    std::string unclaimed;
    for (const auto& id : catalogue) {
        const auto* entry = GameData::Save().library->unlockedCharacters.Find(id);
        if (entry && *entry && !(*entry)->claimedReward) {
            unclaimed = id;
            break;
        }
    }
    EXPECT_EQ(panel->JumpTarget(), unclaimed);
    if (!unclaimed.empty()) EXPECT_GT(panel->JumpRow(), 0);

    // The reach filter keeps the far heroes only.
    Tap("filterLibraryRange/Tab[2]");
    RunFor(300);
    for (const auto& id : panel->Catalogue())
        EXPECT_EQ(GameData::Config().FollowerCharacterRef.Get(id)->distanceAttack, -1) << id;
    Tap("filterLibraryRange/Tab[0]");
    RunFor(300);
    EXPECT_EQ(panel->Catalogue(), catalogue);

    // The first card opens its hero's library page at the best star, paging through everyone.
    Tap("card0[0]");
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(300);
    auto* detail = dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->CurrentView(), LevelUpScene::ViewType::Library);
    const auto shown = LevelUpScene::levelUpCharacterCard;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->characterId, catalogue.front());
    EXPECT_EQ(shown->star, Utilities::GetMaxCharacterStar(shown->characterId));
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));
}

// The trial hero's story leads into the trial; a stage's lobby is left by the back key, the
// board and the overview too: the hero screen comes back as it was, the menu's bars away from its
// own buttons, which the lobby had put up again as it closed.
TEST_F(HeroScreens, TheStoryComesBackWholeAfterATrialStagesLobbyIsLeft) {
    StartVeteran();
    const std::string trialHero = Utilities::GetHeroTrialId();
    ASSERT_FALSE(trialHero.empty()) << "the veteran's save has a hero trial";
    TapRosterTab();
    RunFor(1000);
    std::string card;
    Client().Scenes().FindDeep("heroScroll")->Visit(false, [&](const Engine::Node& node) {
        if (node.Name().starts_with(trialHero + "-")) card = node.Name();
        return card.empty();
    });
    ASSERT_FALSE(card.empty()) << "the roster lists the trial hero " << trialHero;
    Tap(card + "/button");
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpScene::kScene); }));
    RunFor(500);
    Tap("btnStory");
    RunFor(500);
    const auto menuBars = [this] {
        std::string shown;
        for (const char* bar : {"topRoot", "botRoot"}) {
            const auto node = Client().Scenes().FindDeep(bar);
            if (node && node->ActiveInHierarchy()) shown += std::string(" ") + bar;
        }
        return shown;
    };
    ASSERT_EQ(menuBars(), "") << "the hero screen shows without the menu";
    Tap("btnAdventure");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_popupHeroTrialBountiful"); }));
    RunFor(500);
    Tap("startButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_HeroTrialBountifulDetail"); }));
    RunFor(1000);
    Tap("challengeButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_popupHeroTrialStageEnemies"); }));
    Tap("btnBegin");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_lobbyBattle3D"); }));
    RunFor(2500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Shown("s_HeroTrialBountifulDetail"); }));
    RunFor(500);
    for (int i = 0; i < 3 && !Shown(LevelUpScene::kScene); ++i) {
        Back();
        RunFor(1000);
    }
    ASSERT_TRUE(Shown(LevelUpScene::kScene)) << SceneManager::Instance().Top()->SceneName();
    EXPECT_EQ(menuBars(), "") << "the menu is back over the hero screen";
    const auto adventure = Client().Scenes().FindDeep("btnAdventure");
    ASSERT_TRUE(adventure);
    EXPECT_TRUE(Client().Ui().IsReachable(*adventure)) << "the trial's button takes taps";
}

// The story's reward is the configured library reward, whatever the answer carries, and the
// screen takes no taps while it is shown.
// The trial hero's story offers the trial in place of the page tabs; when the trial ends there,
// its button goes and the empty bar behind the tabs with it.
TEST_F(HeroScreens, AnEndedTrialTakesItsButtonAndTheEmptyTabBarFromTheStory) {
    StartVeteran();
    const std::string trialHero = Utilities::GetHeroTrialId();
    ASSERT_FALSE(trialHero.empty()) << "the veteran's save has a hero trial";
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = trialHero;
    card->level = 1;
    card->star = 1;
    auto* screen = OpenHeroScreen(card, {card}, true);
    ASSERT_NE(screen, nullptr);
    Engine::Node& node = *screen->GetNode();
    ASSERT_FALSE(node.FindDeep("viewTabs")->ActiveSelf());
    screen->hideAdventureButton();
    EXPECT_FALSE(node.FindDeep("btnAdventure")->ActiveInHierarchy());
    EXPECT_FALSE(node.FindDeep("bottomBG")->ActiveSelf());

    // A hero whose tabs show keeps the bar.
    Back();
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));
    ShowDetail(OwnedHeroes::GetAllCharacterCards().front());
    auto* again = dynamic_cast<LevelUpScene*>(SceneManager::Instance().Top());
    ASSERT_NE(again, nullptr);
    again->hideAdventureButton();
    EXPECT_TRUE(again->GetNode()->FindDeep("bottomBG")->ActiveSelf());
}

TEST_F(HeroScreens, AStorysRewardShowsTheConfiguredRewardWithTheScreenLocked) {
    StartVeteran();
    std::string unclaimed;
    Engine::Ref<InventoryCharacterCard> hero;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) {
        const auto* entry = GameData::Save().library->unlockedCharacters.Find(card->characterId);
        if (entry && *entry && !(*entry)->claimedReward) {
            unclaimed = card->characterId;
            hero = card;
            break;
        }
    }
    ASSERT_TRUE(hero) << "the veteran owns a hero whose story reward waits";
    Answer("/api/v{version}/marketplace/game/library/claim-reward", 200,
           R"({"itemsReward":{"CUR1":1}})");
    auto data = std::make_shared<LevelUpSceneData>();
    data->characterInventoryCard = hero;
    data->onlyLibraryView = true;
    SceneManager::Instance().AsyncView(std::string(LevelUpScene::kScene), true, data);
    ASSERT_TRUE(RunUntil([] {
        auto* popup =
            dynamic_cast<PopupReward*>(SceneManager::Instance().Find(PopupReward::kScene));
        return popup && popup->GetNode()->ActiveInHierarchy() && !popup->Rows().empty();
    }));
    auto* popup = dynamic_cast<PopupReward*>(SceneManager::Instance().Find(PopupReward::kScene));
    std::vector<std::string> shown;
    for (const auto& row : popup->Rows())
        for (const auto& item : row.rewardItem)
            shown.push_back(item->itemId + "x" + std::to_string(int(item->number)));
    std::vector<std::string> configured;
    for (const Item& item : GameData::Config().FeatureConstant->libraryReward)
        configured.push_back(item.itemId + "x" + std::to_string(int(item.number)));
    EXPECT_EQ(shown, configured);
    auto* detail = SceneManager::Instance().Find(LevelUpScene::kScene);
    EXPECT_FALSE(detail->ActivingEvent());
    EXPECT_TRUE(GameData::Save().library->unlockedCharacters.At(unclaimed)->claimedReward);
}

TEST_F(HeroScreens, TheSkillStoryAndDetailsPagesLeadBackTheWayTheyCame) {
    StartVeteran();
    const auto heroes =
        Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(), SortStyle::Power);
    ASSERT_GE(heroes.size(), 2U);
    const auto hero = heroes[1];
    auto* screen = OpenHeroScreen(hero, heroes);
    ASSERT_NE(screen, nullptr);
    const auto node = [&](std::string_view name) { return screen->GetNode()->FindDeep(name); };
    const auto text = [&](std::string_view name) {
        return node(name)->Get<Engine::Label>()->Text();
    };

    // A word on a page, shown there.
    const auto says = [](Engine::Node& panel, std::string_view words) {
        const std::function<bool(Engine::Node&)> walk = [&](Engine::Node& at) {
            const auto label = at.Get<Engine::Label>();
            if (at.ActiveInHierarchy() && label && label->Text() == words) return true;
            for (const auto& child : at.Children())
                if (walk(*child)) return true;
            return false;
        };
        return walk(panel);
    };
    EXPECT_TRUE(node("markNormal")->ActiveInHierarchy());
    EXPECT_FALSE(node("aura")->ActiveInHierarchy());
    const std::string ownPower = text("powerText");
    EXPECT_FALSE(says(*node("panelBot"), "Maximum form")) << "the player's own hero, as it stands";
    Tap("btnSkill");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Skill);
    EXPECT_TRUE(node("skillView")->ActiveInHierarchy());
    EXPECT_TRUE(node("markSkill")->ActiveInHierarchy());
    EXPECT_FALSE(node("markNormal")->ActiveInHierarchy());
    EXPECT_TRUE(node("aura")->ActiveInHierarchy()) << "the aura turns behind the skill page";
    EXPECT_FALSE(node("levelSection")->ActiveInHierarchy());
    EXPECT_FALSE(text("activeSkillName").empty());
    EXPECT_FALSE(text("activeSkillText").empty());
    const std::string ownStars = text("starText");

    // The library shows the hero at its best; its details page keeps that, without the tabs.
    Tap("btnStory");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Library);
    const std::string best =
        Engine::FormatText("★ {0}", Utilities::GetMaxCharacterStar(hero->characterId));
    EXPECT_EQ(text("starText"), best);
    // The story stands under the hero's title, the one the header shows.
    EXPECT_FALSE(text("storyText").empty());
    EXPECT_FALSE(text("storyTitle").empty());
    EXPECT_EQ(text("storyTitle"), text("titleText"));
    EXPECT_TRUE(says(*node("panelBot"), "Maximum form"));
    Tap("btnLibraryDetails");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Skill);
    EXPECT_TRUE(screen->IsDetailsLibrary());
    EXPECT_EQ(text("starText"), best);
    EXPECT_FALSE(node("viewTabs")->ActiveInHierarchy());
    // Its stats stand on a panel of their own: the hero at its best, without gear.
    EXPECT_TRUE(node("panelBotDetails")->ActiveInHierarchy());
    EXPECT_FALSE(node("panelBot")->ActiveInHierarchy());
    EXPECT_FALSE(node("bottomButton")->ActiveInHierarchy());
    EXPECT_FALSE(text("detailsPowerText").empty());
    EXPECT_NE(text("detailsPowerText"), ownPower);
    EXPECT_EQ(text("detailsLevelText"),
              std::to_string(Utilities::GetMaxLevelByCharacterId(hero->characterId)));
    EXPECT_TRUE(says(*node("panelBotDetails"), "Maximum form")) << "the hero at its best says so";

    Tap("btnBack");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Library);
    Tap("btnBack");
    EXPECT_EQ(screen->CurrentView(), LevelUpScene::ViewType::Normal);
    EXPECT_EQ(LevelUpScene::levelUpCharacterCard, hero);
    EXPECT_EQ(text("starText"), Engine::FormatText("★ {0}", hero->star));
    Tap("btnSkill");
    EXPECT_EQ(text("starText"), ownStars);
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));
}

TEST_F(HeroScreens, ALevelPaidWithEssenceShowsWhatTheHeroGained) {
    StartVeteran();
    // Levels from 200 on cost essence; this hero stands just below, at a star that allows it.
    const auto hero = FindHero("L", [](const auto& c) { return !c.isTrialHero; });
    ASSERT_TRUE(hero);
    // The cap follows the team's other strong heroes, so the whole team stands there.
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) {
        card->star = std::max(card->star, 11);
        card->level = 199;
    }
    ASSERT_TRUE(LevelUpRules::CheckCanLevelUp(*hero, hero->level).needsConfirmation);
    auto* screen = OpenHeroScreen(hero);
    ASSERT_NE(screen, nullptr);
    const auto node = [&](std::string_view name) { return screen->GetNode()->FindDeep(name); };
    const auto text = [&](std::string_view name) {
        return node(name)->Get<Engine::Label>()->Text();
    };

    ASSERT_TRUE(screen->LastCheck().canLevelUp) << screen->LastCheck().errorKey;
    Tap("btnLevelUp");
    ASSERT_TRUE(RunUntil([this] { return BoxShown(); })) << "the essence is asked for first";
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&] { return node("mainPanel")->ActiveInHierarchy(); }));
    EXPECT_EQ(screen->Sync().ShownLevel(), 200);
    CharacterInfo before(*hero);
    before.Level = 199;
    CharacterInfo after = before;
    after.Level = 200;
    const auto attack = [](const CharacterInfo& info) {
        return CalculatorCombatPower::ToStringFormat(
            StatType::Attack,
            StatValue(CalculatorCombatPower::GetAllStats(info), StatType::Attack));
    };
    EXPECT_EQ(text("confirmAttackText"), attack(before));
    EXPECT_EQ(text("confirmUpgradeAttackText"), attack(after));
    EXPECT_NE(text("confirmPowerText"), text("confirmUpgradePowerText"));
    // The gains rise only once the comparison is closed.
    EXPECT_FALSE(node("effectText")->ActiveSelf());
    EXPECT_EQ(text("levelValueText"), "199")
        << "the screen shows the new level after the comparison";
    // The panel covers the screen, and a level asked for meanwhile (a held button) is ignored.
    screen->OnHoldLevelUp();
    RunFor(300);
    EXPECT_EQ(screen->Sync().ShownLevel(), 200);
    Tap("btnCloseMainPanel");
    EXPECT_FALSE(node("mainPanel")->ActiveInHierarchy());
    RunFor(100);
    EXPECT_TRUE(node("effectText")->ActiveSelf());
    EXPECT_NE(text("effectText").find("+"), std::string::npos) << text("effectText");
    TakeErrors();
}

// The pieces a hero wears, without the empty places.
std::vector<std::string> Worn(const InventoryCharacterCard& hero) {
    std::vector<std::string> worn;
    for (const std::string& id : hero.equipments)
        if (!id.empty()) worn.push_back(id);
    return worn;
}

TEST_F(HeroScreens, GearComesOffAndGoesBackOnByTapsAndARestartShowsIt) {
    StartVeteran();
    // The hero in a full set: what it wears are the best free pieces once taken off.
    const auto hero =
        FindHero("", [](const auto& c) { return !c.isTrialHero && Worn(c).size() >= 4; });
    ASSERT_TRUE(hero) << "the veteran has a hero in a full set";
    const std::string genId = hero->genId;
    const auto before = Worn(*hero);
    ShowDetail(hero);

    Tap("btnRemoveGear");
    EXPECT_TRUE(Worn(*hero).empty()) << "taken off at once";
    ASSERT_TRUE(RunUntil([this] { return !SentTo("/equipment-card/un-equip-all").empty(); }));
    RunFor(500);
    // Nothing left to take off: no second request.
    Tap("btnRemoveGear");
    RunFor(500);
    EXPECT_TRUE(SentTo("/equipment-card/un-equip-all").empty());

    // The freed pieces are the best free ones: one tap puts them back.
    Tap("btnEquipGear");
    const auto after = Worn(*hero);
    EXPECT_EQ(after.size(), before.size());
    std::vector<std::string> sent;
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& message : SentTo("/equipment-card/mass-equip"))
            sent.push_back(message.body);
        return !sent.empty();
    }));
    EXPECT_NE(sent[0].find(genId), std::string::npos) << sent[0];
    for (const std::string& piece : after) EXPECT_NE(sent[0].find(piece), std::string::npos);
    RunFor(500);
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpScene::kScene); }));
    Restart();
    ReachHome();
    EXPECT_EQ(Worn(*OwnedHeroes::Find(genId)), after);
}

TEST_F(HeroScreens, ARefusedRemovalBringsTheServersGearBack) {
    StartVeteran();
    const auto hero =
        FindHero("", [](const auto& c) { return !c.isTrialHero && !Worn(c).empty(); });
    ASSERT_TRUE(hero);
    const std::string genId = hero->genId;
    const auto before = Worn(*hero);
    ASSERT_NE(OpenHeroScreen(hero), nullptr);
    EXPECT_EQ(Control("fault /api/marketplace/game/equipment-card/un-equip-all 500"), "ok");
    Tap("btnRemoveGear");
    EXPECT_TRUE(Worn(*hero).empty());
    // The error policy refreshes the save from the server, which still has the gear on.
    const auto restored = [&] {
        const auto again = OwnedHeroes::Find(genId);
        return again && Worn(*again) == before;
    };
    for (int step = 0; step < 5 && !restored(); ++step) {
        RunUntil([&] { return restored() || BoxShown(); });
        if (BoxShown()) Tap("confirmButton");
    }
    TakeErrors();
    EXPECT_TRUE(restored());
}

// The one-tap equip sends the hero's whole worn list as it stands, empty places included: a
// shorter list would tell the server of fewer places than the hero holds.
TEST_F(HeroScreens, OneTapEquipSendsTheWholeWornListEmptyPlacesToo) {
    StartVeteran();
    // The melee hero in a Relic blade; a Tier1 blade and a crown lie free (t0000006, t0000007).
    const auto hero =
        FindHero("", [](const auto& c) { return Worn(c) == std::vector<std::string>{"t0000005"}; });
    ASSERT_TRUE(hero);
    hero->equipments = {"t0000005", "", ""};
    ShowDetail(hero);
    // What the server's answer carries is merged, as the removal's is.
    Answer("/api/v{version}/marketplace/game/equipment-card/mass-equip", 200,
           R"({"rewardItems": {"CUR2": 4321}})");
    Tap("btnEquipGear");
    // The blade's place takes the better blade, the first empty one the crown.
    const std::vector<std::string> expected{"t0000006", "t0000007", ""};
    EXPECT_EQ(hero->equipments, expected);
    std::vector<std::string> sent;
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& message : SentTo("/equipment-card/mass-equip")) {
            const boost::json::value body = boost::json::parse(message.body);
            for (const auto& id : body.at("equipmentIds").as_array())
                sent.emplace_back(id.as_string());
        }
        return !sent.empty();
    }));
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(RunUntil([] { return Held("CUR2") == 4321; })) << Held("CUR2");
}

TEST(MazeEquipment, EveryEntryOfAnIdAndALevelCountsAsAPiece) {
    const auto pieces = LevelUpScene::MazeEquipment(
        {"EQ-W-01-12", "", "EQA02-3", "broken", "EQH03-", "-4", "EQJ04-x"});
    ASSERT_EQ(pieces.size(), 2U);
    EXPECT_EQ(pieces[0].equipmentId, "EQ-W-01");
    EXPECT_EQ(pieces[0].level, 12);
    EXPECT_EQ(pieces[1].equipmentId, "EQA02");
    EXPECT_EQ(pieces[1].level, 3);
}

}  // namespace
}  // namespace Velkar::Testing
