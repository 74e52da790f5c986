// Gear screens played by taps against the sandbox: change, level-up, tier-up and reroll, each
// ending with the client's save and the sandbox's in agreement, and a refused change.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <boost/json.hpp>

#include "app/game.h"
#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/screens/change_equipment_scene.h"
#include "equipment/screens/equipment_info_detail_view.h"
#include "equipment/screens/equipment_info_scene.h"
#include "equipment/screens/equipment_slot.h"
#include "equipment/screens/equipment_stats.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/screens/reset_faction_popup.h"
#include "equipment/upgrade/equipment_strengthen_scene.h"
#include "equipment/upgrade/equipment_upgrade_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/power/combat_power.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

// The veteran's first melee hero wears t0000001 (a Tier2 blade at its cap with its faction),
// t0000002 (a Relic crown), t0000003 (a Tier3 aegis bound to it) and t0000004 (a Tier1 sigil).
class EquipmentFlow : public FlowFixture {
protected:
    void SetUp() override {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp() && GameData::TrySave(); }));
    }
    // The upgrade popup of one piece, open.
    EquipmentUpgradeV2Scene& OpenUpgrade(const std::string& genId) {
        auto open = std::make_shared<EquipmentUpgradeV2Scene::EquipmentUpgradeV2SceneData>();
        open->inventoryEquipmentCard = Inventory().equipmentCards.At(genId);
        (void)SceneManager::Instance().Popup(std::string(EquipmentUpgradeV2Scene::kScene), open);
        Wait(EquipmentUpgradeV2Scene::kScene);
        return *dynamic_cast<EquipmentUpgradeV2Scene*>(
            SceneManager::Instance().Find(EquipmentUpgradeV2Scene::kScene));
    }

    InventoryData& Inventory() { return *GameData::Save().inventory; }
    Engine::Ref<InventoryCharacterCard> Wearer(const std::string& genId) {
        for (const auto& entry : Inventory().characterCards) {
            const auto& list = entry.second->equipments;
            if (std::find(list.begin(), list.end(), genId) != list.end()) return entry.second;
        }
        return {};
    }
    InventoryEquipmentCard& Piece(const std::string& genId) {
        return *Inventory().equipmentCards.At(genId);
    }

    // The sandbox's copy of a piece and of the heroes' worn lists.
    boost::json::object ServerPiece(const std::string& genId) {
        for (auto* account : Server().GetState().Accounts())
            for (const auto& piece : account->save.at("inventory").at("equipmentCards").as_array())
                if (piece.at("id").as_string() == genId) return piece.as_object();
        return {};
    }
    std::vector<std::string> ServerWorn(const std::string& heroGenId) {
        std::vector<std::string> ids;
        for (auto* account : Server().GetState().Accounts())
            for (const auto& hero : account->save.at("inventory").at("heroResponseDtos").as_array())
                if (hero.at("id").as_string() == heroGenId)
                    for (const auto& id : hero.at("equipmentCardIds").as_array())
                        ids.emplace_back(id.as_string());
        return ids;
    }

    // A layout of the equipment screens placed alone in a scene of its own, `size` units large.
    std::shared_ptr<Engine::Node> Host(const std::string& layout, const std::string& size) {
        auto scene = Client().Scenes().CreateScene("host-" + layout);
        auto host = Client().Layouts().LoadString(
            "<Canvas sortOrder=\"100\"><Box anchor=\"center\" size=\"" + size +
                "\"><Include layout=\"equipment/" + layout + "\" name=\"hosted\"/></Box></Canvas>",
            "test/" + layout + "_host.xml");
        scene->Root()->AddChild(host);
        RunFor(100);
        return host->FindDeep("hosted");
    }

    bool Shown(const std::string& node) {
        const auto found = Client().Scenes().FindDeep(node);
        return found && found->ActiveInHierarchy();
    }

    void OpenInfo(const std::string& genId) {
        auto open = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
        open->inventoryEquipmentCard = Inventory().equipmentCards.At(genId);
        open->inventoryCharacterCard = Wearer(genId);
        open->equipType = EquipmentUtils::Config(Piece(genId).equipmentId).typeEquip;
        (void)SceneManager::Instance().PopupAndClose(std::string(EquipmentInfoV2Scene::kScene),
                                                     open);
        Wait(EquipmentInfoV2Scene::kScene);
    }
    const EquipmentInfoDetailView& Detail() {
        return dynamic_cast<EquipmentInfoV2Scene*>(
                   SceneManager::Instance().Find(EquipmentInfoV2Scene::kScene))
            ->Detail();
    }
};

TEST_F(EquipmentFlow, StatLinesShowTheBaseWithItsGainAndAHerosShareOfItsBonuses) {
    EquipmentConfigP3 config;
    config.listStats = {{StatType::Attack, 780}, {StatType::MaxHp, 4800}};
    config.multiStats = {{StatType::Attack, 0.04f}, {StatType::MaxHp, 0.05f}};
    EXPECT_EQ(
        EquipmentInfoDetailView::AttributeLines(
            config, {{StatType::MaxHp, 4800}, {StatType::Attack, 1000}}),
        (std::vector<std::string>{"Attack: 780 <color=#8BEAE5>+220</color>", "Health: 4800"}));
    EXPECT_EQ(EquipmentInfoDetailView::HeroStatLines(
                  config, {{StatType::Attack, 5000}, {StatType::MaxHp, 120000}}),
              (std::vector<std::string>{"Attack: 4% <color=#8BEAE5>(+200)</color>",
                                        "Health: 5% <color=#8BEAE5>(+6000)</color>"}));
    // A stat the hero lacks gives nothing.
    EXPECT_EQ(EquipmentInfoDetailView::HeroStatLines(config, {})[1],
              "Health: 5% <color=#8BEAE5>(+0)</color>");
}

TEST_F(EquipmentFlow, AFactionPieceCountsItsBonusOnlyOnAHeroOfThatFaction) {
    // The blade carries its wearer's faction: 780 + 780 x 0.08 x 25, plus a tenth of the base.
    OpenInfo("t0000001");
    EXPECT_TRUE(Detail().IsBonusOn());
    EXPECT_NEAR(StatValue(Detail().BonusStats(), StatType::Attack), 780 + 1560 + 78, 1);
    ASSERT_EQ(Detail().ShownAttributes().size(), 1u);
    EXPECT_TRUE(Detail().ShownAttributes()[0].starts_with("Attack: 780 <color=#8BEAE5>+16"));
    EXPECT_FALSE(Shown("bonusHeroStats"));
    Back();
    ASSERT_TRUE(RunUntil([] {
        return !SceneManager::Instance().Find("s_equipmentInfoV2")->GetNode()->ActiveInHierarchy();
    }));
    // The crown carries another faction: its levels count, its bonus does not.
    OpenInfo("t0000002");
    EXPECT_FALSE(Detail().IsBonusOn());
    EXPECT_NEAR(StatValue(Detail().BonusStats(), StatType::MaxHp), 4800 + 4608, 1);
}

TEST_F(EquipmentFlow, APieceBoundToItsWearerListsWhatItsPercentsGiveThatHero) {
    OpenInfo("t0000003");
    EXPECT_TRUE(Detail().IsBonusOn());
    EXPECT_TRUE(Shown("heroBonusFrame"));
    const auto stats = CalculatorCombatPower::GetAllStats(CharacterInfo(*Wearer("t0000003")));
    EXPECT_EQ(Detail().ShownHeroStats(),
              (std::vector<std::string>{
                  "Attack: 4% <color=#8BEAE5>(+" +
                      CalculatorCombatPower::ToStringFormat(
                          StatType::Attack, StatValue(stats, StatType::Attack) * 0.04f) +
                      ")</color>",
                  "Health: 5% <color=#8BEAE5>(+" +
                      CalculatorCombatPower::ToStringFormat(
                          StatType::MaxHp, StatValue(stats, StatType::MaxHp) * 0.05f) +
                      ")</color>"}));
}

TEST_F(EquipmentFlow, ChangingToAnotherHerosPieceSwapsThemOnBothSides) {
    const auto lead = Wearer("t0000002");
    ASSERT_TRUE(lead);
    OpenInfo("t0000002");
    Tap("btnChange");
    Wait("S_ChangeEquipment");
    // The list is as tall as its few rows, so the window has no bare half under them; a longer
    // one stops at its tallest and scrolls.
    auto* chooser = dynamic_cast<SceneChangeEquipment*>(
        SceneManager::Instance().Find(SceneChangeEquipment::kScene));
    ASSERT_TRUE(chooser);
    const std::size_t rows = chooser->Rows().size();
    ASSERT_GT(rows, 0u);
    ASSERT_LE(rows, 4u);
    RunFor(100);
    EXPECT_FLOAT_EQ(
        chooser->GetNode()->FindDeep("scroller")->Get<Engine::RectTransform>()->Size().y,
        float(rows) * 200 + float(rows - 1) * 16);
    EXPECT_FLOAT_EQ(SceneChangeEquipment::ListHeight(8, 200), 980);
    // Worn pieces come first: the crown another hero wears heads the list.
    const auto other = Wearer("e00000002");
    ASSERT_TRUE(other);
    Tap("changeButton[0]");
    RunUntil([] { return !SceneManager::Instance().Find("s_equipmentInfoV2"); });
    EXPECT_NE(std::find(lead->equipments.begin(), lead->equipments.end(), "e00000002"),
              lead->equipments.end());
    EXPECT_NE(std::find(other->equipments.begin(), other->equipments.end(), "t0000002"),
              other->equipments.end());
    EXPECT_EQ(ServerWorn(lead->genId), lead->equipments);
    EXPECT_EQ(ServerWorn(other->genId), other->equipments);
}

TEST_F(EquipmentFlow, ARefusedRemovalChangesNothingOnEitherSide) {
    const auto lead = Wearer("t0000002");
    const auto before = lead->equipments;
    OpenInfo("t0000002");
    Answer("/api/v{version}/marketplace/game/equipment-card/change", 400,
           R"({"errorMessage":"EQUIPMENT_NOT_FIT","errorCode":2003})");
    Tap("btnRemove");
    // The error policy takes over (a resynchronisation of the save from the server).
    RunFor(5'000);
    TakeErrors();
    EXPECT_EQ(Wearer("t0000002")->equipments, before);
    EXPECT_EQ(ServerWorn(lead->genId), before);
}

// A Tier2 blade below its cap cannot climb: its requirements show. They are that piece's, and
// the next piece opened does not find them over it.
TEST_F(EquipmentFlow, ARequirementLeftOpenDoesNotComeBackOverTheNextPiece) {
    Piece("t0000001").level = 20;
    OpenInfo("t0000001");
    Tap("btnStrengthen");
    ASSERT_TRUE(Shown("requirePopup"));
    SceneManager::Instance().Close(std::string(EquipmentInfoV2Scene::kScene));
    RunFor(500);
    OpenInfo("t0000002");
    EXPECT_FALSE(Shown("requirePopup"));
}

// The plain Iron Sword (EQW1) holds Attack 20 and grows by a tenth of it a level: 22 at level 1
// and 30 at level 5. Its older definition gives its line the Human faction.
TEST_F(EquipmentFlow, TheStatsPanelShowsLevelOnesValueWithTheGainAndTheFaction) {
    const auto host = Host("equipment_stats", "600,500");
    auto stats = host->Get<EquipmentStats>();
    stats->Init("EQW1", 5);
    ASSERT_TRUE(stats->Row(StatType::Attack));
    EXPECT_TRUE(stats->Row(StatType::Attack)->main->ActiveSelf());
    EXPECT_EQ(stats->Row(StatType::Attack)->statText->Text(), "22 (<color=#00FF0A>+8</color>)");
    for (StatType other : {StatType::MaxHp, StatType::Defence, StatType::Critical})
        EXPECT_FALSE(stats->Row(other)->main->ActiveSelf());
    EXPECT_TRUE(stats->FactionShown());
    EXPECT_EQ(host->FindDeep("factionTitleText")->Get<Engine::Label>()->Text(),
              "Human faction bonus");
    // At level 1 there is no gain to show.
    stats->Init("EQW1", 1);
    EXPECT_EQ(stats->Row(StatType::Attack)->statText->Text(), "22");
}

// A hit is critical when Critical x 100 reaches a draw of 100: jewelry adds a chance, as the
// heroes hold theirs (0.12 is 12%). The lead's Tier1 sigil t0000004 at level 5: 0.04 at level 1's
// base, grown by 0.08 of it a level, 0.04 + 0.04 x 0.08 x 5.
TEST_F(EquipmentFlow, JewelryAddsCriticalOnTheHeroesScale) {
    BonusStatList plus, percent;
    CalculatorCombatPower::GetBonusStatByEquipment("JFT1", 5, plus, percent);
    EXPECT_NEAR(StatValue(plus, StatType::Critical), 0.056f, 1e-5f);
    for (const auto& row : GameData::Config().EquipmentConfigP3) {
        BonusStatList capped;
        CalculatorCombatPower::CalculatorBonusEquipmentByLevel(row->maxLevel, capped,
                                                               row->listStats, row->statPerLevel);
        EXPECT_LT(StatValue(capped, StatType::Critical), 0.5f) << row->equipmentId;
    }
}

// The veteran's main character wears m0000001 to m0000003 in its weapon, armour and headgear slots.
TEST_F(EquipmentFlow, TheMainCharactersArmourIsNeitherFoodNorAHerosToTake) {
    EXPECT_EQ(GameData::Save().inventory->mainCharacter->armorInventoryId, "m0000002");
    EXPECT_TRUE(InventoryCharacterCardUtilitites::CheckCharactorWearItem("m0000002"));
    const int level = Piece("t0000002").level;
    LevelUpEquipmentRequest feed;
    feed.equipmentId = "t0000002";
    feed.listEquipmentMaterials = {"m0000002"};
    auto fed = EquipmentRequests::LevelupEquipment(feed);
    ASSERT_TRUE(RunUntil([&fed] { return fed.IsDone(); }));
    EXPECT_TRUE(fed.Result().Failed());
    MassEquipmentRequest take;
    take.characterId = Wearer("t0000005")->genId;
    take.equipmentIds = {"t0000005", "m0000003"};
    auto taken = EquipmentRequests::AutoEquipGear(take);
    ASSERT_TRUE(RunUntil([&taken] { return taken.IsDone(); }));
    EXPECT_TRUE(taken.Result().Failed());
    RunFor(5'000);
    TakeErrors();
    EXPECT_FALSE(ServerPiece("m0000002").empty()) << "the armour is still there";
    EXPECT_EQ(ServerPiece("t0000002").at("level").as_int64(), level);
    EXPECT_EQ(ServerWorn(Wearer("t0000005")->genId), (std::vector<std::string>{"t0000005"}));
}

TEST_F(EquipmentFlow, FeedingATierPieceAsksFirstWithTheStonesItWouldHaveGivenBack) {
    OpenUpgrade("t0000002");
    // The spare close Tier1 blade, fed whole, at the end of the list.
    auto scroll = Client().Scenes().FindDeep("foodScroll")->Get<Engine::ScrollView>();
    const auto blade = Client().Scenes().FindDeep("food_t0000006");
    ASSERT_TRUE(blade);
    const auto button = blade->FindDeep("foodButton");
    for (float y = 1; y >= -0.01f && !Client().Ui().IsReachable(*button); y -= 0.1f) {
        scroll->SetVerticalNormalizedPosition(y);
        RunFor(50);
    }
    Tap("food_t0000006/Box/foodButton");
    const auto& screen = *dynamic_cast<EquipmentUpgradeV2Scene*>(
        SceneManager::Instance().Find(EquipmentUpgradeV2Scene::kScene));
    TakeSent();
    Tap("btnEnhance");
    ASSERT_TRUE(Shown("popupUpgrade"));
    ASSERT_EQ(screen.Notice().Items().size(), 1u);
    EXPECT_EQ(screen.Notice().Items()[0].itemId, "MAT_RS_T1_02");
    EXPECT_EQ(screen.Notice().Items()[0].number, 1);
    // Cancel takes it back without a request; confirming sends the level-up.
    Tap("btnNoticeCancel");
    EXPECT_FALSE(Shown("popupUpgrade"));
    EXPECT_TRUE(TakeSent().empty());
    Tap("btnEnhance");
    Tap("btnNoticeConfirm");
    ASSERT_TRUE(RunUntil([this] { return !Inventory().equipmentCards.Find("t0000006"); }));
    EXPECT_TRUE(ServerPiece("t0000006").empty());
}

// The stat lines show their new values only once food is chosen, and auto-select aims at the
// next level.
TEST_F(EquipmentFlow, TheStatsShowTheirNewValuesOnlyWithFood) {
    const auto& screen = OpenUpgrade("t0000002");
    const int level = Piece("t0000002").level;
    const auto statNode = Client().Scenes().FindDeep("stats");
    ASSERT_TRUE(statNode);
    const auto lines = [&](bool withNewValue) {
        int count = 0;
        for (const auto& line : statNode->Children())
            if (line->ActiveSelf() && line->Require("newGroup")->ActiveSelf() == withNewValue)
                ++count;
        return count;
    };
    EXPECT_GT(lines(false), 0);
    EXPECT_EQ(lines(true), 0);
    EXPECT_FALSE(screen.NewStars().GetNode()->ActiveSelf()) << "no food, no new stars";
    Tap("btnAutoSelect");
    EXPECT_EQ(screen.Preview().level, level + 1) << "auto-select aims at the next level";
    EXPECT_GT(lines(true), 0);
    EXPECT_EQ(lines(false), 0);
    // The new stars are lit to the level after the one the food reaches.
    EXPECT_TRUE(screen.NewStars().GetNode()->ActiveSelf());
    EXPECT_EQ(screen.NewStars().Lit(), level + 2);
}

// A piece whose cap passes ten shows a star for each level in two rows, inside the panel, the
// reached levels lit.
TEST_F(EquipmentFlow, ALevelCapPastTenWrapsItsStarsIntoTwoRows) {
    const auto& screen = OpenUpgrade("t0000002");
    const int cap = EquipmentUtils::Config(Piece("t0000002").equipmentId).maxLevel;
    ASSERT_EQ(cap, 20) << "the sample piece is a Relic of cap 20";
    const EquipmentStarsView& stars = screen.CurrentStars();
    EXPECT_EQ(stars.Shown(), 20);
    EXPECT_EQ(stars.Lit(), Piece("t0000002").level);
    EXPECT_EQ(stars.Columns(), 10);
    Client().Ui().UpdateLayout();
    const auto row = stars.GetNode()->Require("stars");
    const Engine::Rect box = row->Get<Engine::RectTransform>()->WorldRect();
    std::vector<float> heights;
    for (const auto& star : row->Children()) {
        if (!star->ActiveSelf()) continue;
        const Engine::Rect r = star->Get<Engine::RectTransform>()->WorldRect();
        EXPECT_GE(r.x, box.x - 0.5f);
        EXPECT_LE(r.Right(), box.Right() + 0.5f);
        EXPECT_GE(r.y, box.y - 0.5f);
        EXPECT_LE(r.Top(), box.Top() + 0.5f);
        if (std::find(heights.begin(), heights.end(), r.y) == heights.end()) heights.push_back(r.y);
    }
    EXPECT_EQ(heights.size(), 2U) << "two rows of ten";
}

TEST_F(EquipmentFlow, LevelUpFeedsHammersAndBothSavesAgree) {
    const int before = Piece("t0000002").level;
    OpenUpgrade("t0000002");
    Tap("btnAutoSelect");
    Tap("btnEnhance");
    RunUntil([this, before] { return Piece("t0000002").level > before; });
    EXPECT_EQ(Piece("t0000002").level, before + 1);
    EXPECT_EQ(ServerPiece("t0000002").at("level").as_int64(), Piece("t0000002").level);
    EXPECT_EQ(ServerPiece("t0000002").at("exp").as_int64(), Piece("t0000002").exp);
}

TEST_F(EquipmentFlow, TierUpTurnsThePieceIntoTheNextTier) {
    auto open = std::make_shared<EquipmentStrengthenScene::EquipmentStrengthenSceneData>();
    open->inventoryEquipmentCard = Inventory().equipmentCards.At("t0000001");
    open->inventoryCharacterCard = Wearer("t0000001");
    (void)SceneManager::Instance().Popup(std::string(EquipmentStrengthenScene::kScene), open);
    Wait(EquipmentStrengthenScene::kScene);
    Tap("btnStrengthen");
    // A step into Tier3 asks first.
    Tap("noticeConfirm");
    RunUntil([this] { return Piece("t0000001").equipmentId == "WFT3"; });
    Tap("popUpButton");
    EXPECT_EQ(Piece("t0000001").equipmentId, "WFT3");
    EXPECT_EQ(ServerPiece("t0000001").at("equipmentId").as_string(), "WFT3");
}

TEST_F(EquipmentFlow, RerollKeepsTheRolledFaction) {
    const auto before = Piece("t0000004").bonusFaction;
    OpenInfo("t0000004");
    Tap("btnReset");
    Tap("resetButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("buttonGroup2"); }));
    Tap("saveButton");
    RunUntil([this, before] { return Piece("t0000004").bonusFaction != before; });
    EXPECT_NE(Piece("t0000004").bonusFaction, before);
    EXPECT_EQ(ServerPiece("t0000004").at("bonusFaction").as_int64(),
              static_cast<int>(Piece("t0000004").bonusFaction));
}

TEST_F(EquipmentFlow, ARollOutsideTheCandidatesStillEndsTheCycle) {
    const int own = static_cast<int>(Piece("t0000004").bonusFaction);
    OpenInfo("t0000004");
    Tap("btnReset");
    Answer("/api/v{version}/marketplace/game/equipment-card/reset-faction", 200,
           fmt::format(R"({{"bonusFaction":{}}})", own));
    Tap("resetButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("buttonGroup2"); }, 30'000));
    auto popup = Client().Scenes().FindDeep("resetFactionPopup")->Get<PopupResetEquipmentFaction>();
    EXPECT_EQ(popup->Highlighted(), -1) << "its own faction is no candidate";
    EXPECT_FALSE(popup->Rolling());
}

TEST_F(EquipmentFlow, AfterARefusedRollTheRollButtonIsBack) {
    OpenInfo("t0000004");
    Tap("btnReset");
    // A refusal whose box leaves the screens open.
    Answer("/api/v{version}/marketplace/game/equipment-card/reset-faction", 401,
           R"({"errorMessage":"NOT_ALLOWED","errorCode":0})");
    Tap("resetButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("confirmButton"); }));
    Tap("confirmButton");
    TakeErrors();
    EXPECT_TRUE(Shown("resetButton"));
    EXPECT_EQ(ServerPiece("t0000004").at("bonusFaction").as_int64(),
              static_cast<int>(Piece("t0000004").bonusFaction));
}

// The veteran's first ranged hero wears only t0000005; t0000007 is a free close crown.
TEST_F(EquipmentFlow, AnEmptySlotEquipsThePieceThePlayerPicks) {
    const auto second = Wearer("t0000005");
    ASSERT_TRUE(second);
    auto slot = Host("equipment_slot", "220,220")->Get<EquipmentSlot>();
    int refreshed = 0;
    slot->Init({.equipType = EquipType::Headgear, .characterCard = second}, {},
               [&refreshed] { ++refreshed; });
    Tap("slotButton");
    Wait("S_ChangeEquipment");
    Tap("changeButton[0]");
    ASSERT_TRUE(RunUntil([&refreshed] { return refreshed > 0; }));
    EXPECT_EQ(Wearer("t0000007"), second);
    EXPECT_EQ(ServerWorn(second->genId), second->equipments);
    EXPECT_EQ(slot->Model().equipmentCard, Inventory().equipmentCards.At("t0000007"));
}

TEST_F(EquipmentFlow, OneTapEquipPutsOnTheBetterFreePiecesAndTheServerAgrees) {
    const auto second = Wearer("t0000005");
    auto& suggester = CheckCharacterHaveNewEquipmentSingleton::Instance();
    ASSERT_TRUE(suggester.EquipNewPower(*second));
    MassEquipmentRequest request;
    request.characterId = second->genId;
    request.equipmentIds = second->equipments;
    auto sent = EquipmentRequests::AutoEquipGear(request);
    ASSERT_TRUE(RunUntil([&sent] { return sent.IsDone(); }));
    EXPECT_FALSE(sent.Result().Failed());
    // The Tier1 close blade beats its Relic one; the free close crown fills the empty slot.
    EXPECT_EQ(Wearer("t0000006"), second);
    EXPECT_EQ(Wearer("t0000007"), second);
    EXPECT_EQ(ServerWorn(second->genId), second->equipments);
}

}  // namespace
}  // namespace Velkar::Testing
