// The veteran climbs a blade from Tier2 through Tier3 into Tier4 on the hero who wears it, by taps
// from the team tab: the step into Tier3 binds the blade to its wearer, whose name the result
// then shows, and the bound blade may take the next step. Auto-equip on a melee hero puts on every
// free piece that fits it and leaves empty only the slots nothing in the bag fits.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/state/game_data.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "equipment/screens/equipment_info_scene.h"
#include "equipment/upgrade/equipment_strengthen_scene.h"
#include "heroes/roster/formation_scene.h"
#include "records/core/save_records.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "services/gear/equipment_utils.h"
#include "services/reddot/reddot_manager.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

class GearTierJourney : public VeteranJourney {
protected:
    static InventoryEquipmentCard& Piece(const std::string& genId) {
        return *GameData::Save().inventory->equipmentCards.At(genId);
    }
    static Engine::Ref<InventoryCharacterCard> Wearer(const std::string& genId) {
        for (const auto& entry : GameData::Save().inventory->characterCards) {
            const auto& list = entry.second->equipments;
            if (std::find(list.begin(), list.end(), genId) != list.end()) return entry.second;
        }
        return {};
    }
    std::string Plain(std::string_view node) {
        const auto found = Client().Scenes().FindDeep(std::string(node));
        if (!found || !found->Get<Engine::Label>()) return "?";
        std::string plain;
        for (const auto& span : Engine::ParseRichText(found->Get<Engine::Label>()->Text()))
            plain += span.text;
        return plain;
    }
    // From the team tab, the hero's card, scrolled into reach as a player would.
    void OpenHero(const InventoryCharacterCard& hero) {
        TapShown("tabFormation");
        const std::string card = "heroScroll/content/" + hero.characterId + "-instanceId" +
                                 hero.genId + "-Star" + std::to_string(hero.star) + "/button";
        ASSERT_TRUE(RunUntil([&] { return Tree().find(card) != std::string::npos; })) << Tree();
        RunFor(500);
        Engine::Node& cell = Driver().FindVisible(card);
        auto scroll = Client().Scenes().FindDeep("heroScroll")->Get<Engine::ScrollView>();
        for (float y = 1; y >= -0.01f && !Client().Ui().IsReachable(cell); y -= 0.05f) {
            scroll->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        Tap(card);
        WaitShown("s_levelup2");
    }
    // A line of what is drawn ends in this path.
    bool Drawn(std::string_view path) {
        return Tree().find("/" + std::string(path) + " [") != std::string::npos;
    }
    // The hero's weapon slot, then the tier-up of the piece it shows.
    void OpenWeaponTierUp() {
        TapShown("weaponSlot/slotButton");
        WaitShown(EquipmentInfoV2Scene::kScene);
        TapShown("btnStrengthen");
        WaitShown(EquipmentStrengthenScene::kScene);
    }
    // One step: the tier-up button, the notice's confirm, then the result's attribute page.
    void StepUp(const std::string& genId, const std::string& into) {
        TapShown("btnStrengthen");
        TapShown("noticeConfirm");
        ASSERT_TRUE(RunUntil([&] { return Piece(genId).equipmentId == into; })) << Top();
        ASSERT_TRUE(RunUntil([this] {
            const auto page = Client().Scenes().FindDeep("attributePage");
            return page && page->ActiveInHierarchy();
        }));
        RunFor(300);
    }
};

TEST_F(GearTierJourney, ABladeRaisedIntoTierThreeIsBoundToItsWearerAndClimbsOn) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto wearer = Wearer("t0000001");
    ASSERT_TRUE(wearer);
    ASSERT_EQ(Piece("t0000001").equipmentId, "WFT2");
    ASSERT_TRUE(Piece("t0000001").bonusHero.empty());
    const std::string name = ScreenTexts::Tr("CHARACTER_" + wearer->characterId);

    OpenHero(*wearer);
    OpenWeaponTierUp();
    StepUp("t0000001", "WFT3");
    EXPECT_EQ(Plain("resultHeroTitle"), "Bonus for " + name);
    EXPECT_EQ(Piece("t0000001").bonusHero, wearer->characterId);
    TapShown("popUpButton");
    RunFor(500);

    // Tier3 to Tier4 asks that the blade be bound to its wearer: now it is.
    // The back key leaves the tier-up screen for the hero.
    Back();
    WaitShown("s_levelup2");
    OpenWeaponTierUp();
    StepUp("t0000001", "WFT4");
    EXPECT_EQ(Plain("resultHeroTitle"), "Bonus for " + name);
    TapShown("popUpButton");
    RunFor(500);
    EXPECT_TRUE(Client().Scenes().FindDeep("groupMaxTier")->ActiveInHierarchy());
    BackHome();
    ExpectTheServerKeptIt("the blade's tier");
}

TEST_F(GearTierJourney, AutoEquipFillsEverySlotAFreePieceFitsAndLeavesNoDotOnTheRest) {
    UseSave("veteran");
    Start();
    ReachHome();
    // Aldric fights close in. The bag's free close pieces are a Tier1 blade and a Relic helm;
    // its armour and jewels are all for ranged heroes, and the one close armour is the main
    // character's own.
    const auto aldric = GameData::Save().inventory->characterCards.At("h00000005");
    ASSERT_EQ(aldric->characterId, "LH11");
    OpenHero(*aldric);
    for (const char* slot : {"weaponSlot", "headgearSlot", "armorSlot", "jewelrySlot"})
        EXPECT_TRUE(Drawn(std::string(slot) + "/plusObject")) << slot << " starts empty";

    TapShown("btnEquipGear");
    ASSERT_TRUE(RunUntil([&] { return Drawn("weaponSlot/equipmentCardView"); })) << Tree();
    const std::vector<std::string> worn = aldric->equipments;
    EXPECT_NE(std::find(worn.begin(), worn.end(), "t0000006"), worn.end());
    EXPECT_NE(std::find(worn.begin(), worn.end(), "t0000007"), worn.end());
    EXPECT_TRUE(Drawn("weaponSlot/equipmentCardView/tierBadge")) << "the blade is a tier piece";
    struct Slot {
        const char* name;
        bool filled;
    };
    for (const Slot& slot : {Slot{"weaponSlot", true}, Slot{"headgearSlot", true},
                             Slot{"armorSlot", false}, Slot{"jewelrySlot", false}}) {
        const std::string name = slot.name;
        EXPECT_EQ(Drawn(name + "/equipmentCardView"), slot.filled) << name;
        EXPECT_EQ(Drawn(name + "/plusObject"), !slot.filled) << name;
        if (slot.filled) continue;
        // An empty slot wears no dot, and what it offers is exactly what auto-equip found: nothing.
        EXPECT_FALSE(Drawn(name + "/reddot")) << name;
        TapShown(name + "/slotButton");
        WaitShown("S_ChangeEquipment");
        EXPECT_NE(Tree().find(ScreenTexts::Tr("STRING_EQUIP_LIST_EQUIP_EMPTY")), std::string::npos)
            << name;
        Back();
        WaitShown("s_levelup2");
    }
    // Nothing better is left for the hero: the auto-equip mark is off.
    EXPECT_FALSE(Drawn("equipGearRedDot"));
    BackHome();
    ExpectTheServerKeptIt("the gear auto-equip put on");
}

// A one-tap equip the server refuses sends the game back to the save the server keeps: the team
// tab it closes back to shows its heroes tab's dot for the free pieces the hero wears again no
// longer, as the badge says.
TEST_F(GearTierJourney, AfterARefusedAutoEquipTheHeroesTabShowsTheDotOfTheGearLeftFree) {
    UseSave("veteran");
    Start();
    ReachHome();
    // Aldric fights close in and wears nothing; the bag's free Tier1 blade and Relic helm fit him.
    const auto aldric = GameData::Save().inventory->characterCards.At("h00000005");
    ASSERT_TRUE(aldric->equipments.empty() ||
                std::all_of(aldric->equipments.begin(), aldric->equipments.end(),
                            [](const std::string& piece) { return piece.empty(); }));
    // The ranged hero h00000008 takes the bag's other free pieces first, with the server's word.
    OpenHero(*GameData::Save().inventory->characterCards.At("h00000008"));
    TapShown("btnEquipGear");
    RunFor(1500);
    TapShown("btnBack");
    RunFor(1000);
    OpenHero(*aldric);
    Answer("/api/v{version}/marketplace/game/equipment-card/mass-equip", 500,
           R"({"errorMessage":"Internal server error","errorCode":500,"httpCode":500})");
    TapShown("btnEquipGear");
    // The refusal reloads the save and closes every screen back to the team tab.
    ASSERT_TRUE(RunUntil([this] {
        return AtTabRoot() && Screens()->CurrentTabView() == FormationScene::kScene &&
               !Screens()->ActiveShield() && !BoxShown();
    })) << Top();
    RunFor(1500);
    const auto kept = GameData::Save().inventory->characterCards.At("h00000005");
    for (const std::string& piece : kept->equipments)
        EXPECT_TRUE(piece.empty()) << "the server never put " << piece << " on Aldric";
    ASSERT_TRUE(ReddotManager::Instance().Evaluate(ReddotName::Heroes))
        << "the blade and the helm are free again for Aldric";
    const auto dot = Client().Scenes().FindDeep("heroesRedDot");
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->ActiveInHierarchy()) << "the heroes tab's dot is dark";
}

// The gear a slot offers is named at one size on every row, the rows of pieces no hero wears
// among them: a long name is drawn as large as a short one.
TEST_F(GearTierJourney, TheGearASlotOffersIsNamedAtOneSize) {
    UseSave("veteran");
    Start();
    ReachHome();
    // A hero wearing a Relic helm, whose slot offers the bag's other helms to change to.
    Engine::Ref<InventoryCharacterCard> wearer;
    for (const auto& [genId, hero] : GameData::Save().inventory->characterCards) {
        for (const std::string& piece : hero->equipments) {
            const auto* card = GameData::Save().inventory->equipmentCards.Find(piece);
            if (!card || !*card || wearer) continue;
            const auto& config = EquipmentUtils::Config((*card)->equipmentId);
            if (config.typeEquip == EquipType::Headgear &&
                config.rarity >= RarityEquipmentV2::Relic)
                wearer = hero;
        }
    }
    ASSERT_TRUE(wearer) << "no hero wears a Relic helm";
    OpenHero(*wearer);
    TapShown("headgearSlot/slotButton");
    TapShown("btnChange");
    WaitShown("S_ChangeEquipment");
    RunFor(500);
    Client().Ui().UpdateLayout();
    std::map<std::string, float> sizes;
    for (const auto& scene : Client().Scenes().Scenes()) {
        if (!scene->Root() || scene->Name() != "S_ChangeEquipment") continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && node.ActiveInHierarchy() && node.Name() == "txtEquipmentName") {
                std::string plain;
                for (const auto& span : Engine::ParseRichText(label->Text())) plain += span.text;
                sizes[plain] = label->Layout().fontSize;
            }
            return true;
        });
    }
    for (const char* piece : {"Dragonforged Helm", "Mythril Helm"})
        ASSERT_TRUE(sizes.contains(piece)) << "the slot does not offer " << piece << ": " << Tree();
    for (const auto& [piece, size] : sizes) EXPECT_EQ(size, sizes.at("Mythril Helm")) << piece;
}

// A worn tier piece's detail offers its actions with one gold button, and names them at one
// size: the faction's reroll is drawn as large as the tier-up beside it.
TEST_F(GearTierJourney, AWornPiecesDetailHasOneGoldActionAndNamesAllAtOneSize) {
    UseSave("veteran");
    Start();
    ReachHome();
    ASSERT_NE(Piece("t0000001").bonusFaction, RaceCharacterType::Unknown)
        << "the blade carries a faction to reroll";
    OpenHero(*Wearer("t0000001"));
    TapShown("weaponSlot/slotButton");
    WaitShown(EquipmentInfoV2Scene::kScene);
    RunFor(500);
    Client().Ui().UpdateLayout();
    std::vector<std::string> gold;
    std::map<std::string, float> sizes;
    for (const auto& scene : Client().Scenes().Scenes()) {
        if (!scene->Root() || scene->Name() != EquipmentInfoV2Scene::kScene) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto button = node.Get<Engine::Button>();
            if (!button || !node.ActiveInHierarchy()) return true;
            if (button->StyleName() == "primary") gold.push_back(node.Name());
            node.Visit(false, [&](const Engine::Node& child) {
                const auto label = child.Get<Engine::Label>();
                // The name, not the blank stand-in of a button that carries its own label.
                if (label && child.ActiveInHierarchy() &&
                    label->Text().find_first_not_of(' ') != std::string::npos)
                    sizes[node.Name()] = label->Layout().fontSize;
                return true;
            });
            return true;
        });
    }
    EXPECT_EQ(gold.size(), 1u) << "gold buttons: " << ::testing::PrintToString(gold);
    for (const char* button : {"btnStrengthen", "btnReset", "btnEnhance"})
        ASSERT_TRUE(sizes.contains(button)) << "the detail lacks " << button;
    EXPECT_EQ(sizes.at("btnReset"), sizes.at("btnStrengthen"));
    EXPECT_EQ(sizes.at("btnEnhance"), sizes.at("btnStrengthen"));
}

}  // namespace
}  // namespace Velkar::Testing
