// The roster's squad by taps and drags against the sandbox: places, pool, swap and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/legacy/equipment_card_view.h"
#include "equipment/legacy/equipment_info_scene.h"
#include "hero_flow_fixture.h"
#include "heroes/roster/formation_scene.h"
#include "heroes/squad/panel_squad_formation.h"
#include "heroes/stand/hero_stand.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/heroes/hero_save.h"

namespace Velkar::Testing {
namespace {

class SquadFlow : public HeroFlow {
protected:
    // The roster on its squad tab, as a tap leaves it.
    FormationScene* ShowSquadTab() {
        SceneManager::Instance().AsyncTabView(std::string(FormationScene::kScene));
        EXPECT_TRUE(RunUntil([] {
            return SceneManager::Instance().Find(std::string(FormationScene::kScene)) != nullptr;
        }));
        RunFor(500);
        Tap("tabSquad");
        RunFor(300);
        return dynamic_cast<FormationScene*>(
            SceneManager::Instance().Find(std::string(FormationScene::kScene)));
    }
    static bool InfoShown() {
        return SceneManager::Instance().CurrentSceneView() == EquipmentInfoScene::kScene;
    }
    // Taps a leader's gear card and waits for the older detail popup it opens.
    EquipmentInfoScene* TapLeaderPiece(const std::string& card) {
        Tap(card);
        EXPECT_TRUE(RunUntil(InfoShown));
        auto* info = dynamic_cast<EquipmentInfoScene*>(
            SceneManager::Instance().Find(std::string(EquipmentInfoScene::kScene)));
        EXPECT_TRUE(info && info->Card().InventoryEquipmentCard());
        return info && info->Card().InventoryEquipmentCard() ? info : nullptr;
    }
    PanelSquadFormation* OpenSquad() {
        auto* roster = ShowSquadTab();
        auto* panel =
            roster->GetNode()->FindDeep("panelFormation")->Get<PanelSquadFormation>().get();
        // The roster's tab starts the panel as it first shows it.
        EXPECT_TRUE(panel->GetNode()->ActiveInHierarchy());
        EXPECT_TRUE(panel->IsInit());
        return panel;
    }
    static std::vector<std::string> Placed(const PanelSquadFormation& panel) {
        std::vector<std::string> ids;
        for (const auto& card : panel.PlaceCards())
            ids.push_back(card->InventoryData ? card->InventoryData->genId : std::string());
        return ids;
    }
    static std::string SlotPath(const CharacterCardViewItem& card) {
        return "slot/" + card.GetNode()->Name();
    }
    static std::string PoolPath(const CharacterCardViewItem& card) {
        return "characterContainer/content/" + card.GetNode()->Name();
    }
    static std::vector<std::string> Saved() {
        return GameData::Save().formationHeroes->mainFormation;
    }
};

// The veteran taps the roster's tab and its squad tab: the five heroes of the campaign team stand
// in the five places with the team's power beside them, the race button opens the races' panel
// and its close shuts it, and the team buffs open their popup.
TEST_F(SquadFlow, TheSquadTabShowsTheTeamAndEveryButtonAnswers) {
    StartVeteran();
    Tap("tabFormation");
    ASSERT_TRUE(
        RunUntil([this] { return Settled() && Screens().CurrentTabView() == "s_formation"; }));
    RunFor(500);
    Tap("tabSquad");
    RunFor(500);
    const auto saved = Saved();
    const int team = int(std::count_if(saved.begin(), saved.end(),
                                       [](const std::string& genId) { return !genId.empty(); }));
    ASSERT_EQ(team, 5);
    const auto* panel = Driver().FindVisible("panelFormation").Get<PanelSquadFormation>().get();
    const auto cardsShown = [panel] {
        int shown = 0;
        for (const auto& card : panel->PlaceCards())
            shown += card->GetNode()->ActiveInHierarchy() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(cardsShown(), team);
    const auto power = [this] {
        const std::string shown = *Drive::Driver::TextOf(Driver().FindVisible("txtPlayerCp"));
        std::string digits;
        for (const char c : shown)
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        return digits.empty() ? 0LL : std::stoll(digits);
    };
    const long long full = power();
    EXPECT_GT(full, 0) << "the five show no power";

    Tap("btnRace");
    RunFor(300);
    EXPECT_NO_THROW(Driver().FindVisible("panelRace")) << "the race button opens nothing";
    Tap("btnCloseRacePanel");
    RunFor(300);
    EXPECT_THROW(Driver().FindVisible("panelRace"), Drive::DriveError);

    Tap("btnShowBuffPlayer");
    EXPECT_TRUE(RunUntil([] { return Shown("s_teamBuff"); }, 5'000)) << "on top is " << Top();
    Back();
    ASSERT_TRUE(RunUntil([] { return !Shown("s_teamBuff"); }, 5'000));

    // One hero out, and the power drops.
    Tap(SlotPath(*panel->PlaceCards()[0]));
    RunFor(300);
    EXPECT_EQ(cardsShown(), team - 1);
    EXPECT_LT(power(), full);
}

// A new player's squad tab: the two starters fill two places, the other three stay empty, and
// two heroes earn no buff, so the pips stay unlit; the hint that the squad is arranged elsewhere
// is gone.
TEST_F(SquadFlow, ANewPlayersSquadShowsEmptyPlacesAndUnlitPips) {
    UseSave("fresh");
    Start();
    ReachHome();
    SceneManager::Instance().AsyncTabView(std::string(FormationScene::kScene));
    ASSERT_TRUE(RunUntil([] {
        return SceneManager::Instance().Find(std::string(FormationScene::kScene)) != nullptr;
    }));
    RunFor(500);
    // The intro's guide covers the tabs at first.
    auto* roster = dynamic_cast<FormationScene*>(
        SceneManager::Instance().Find(std::string(FormationScene::kScene)));
    roster->OnToggleChange(FormationScene::kTabFormation);
    RunFor(300);
    Engine::Node& node = *roster->GetNode()->FindDeep("panelFormation");
    const auto cardsShown = [&] {
        int shown = 0;
        for (const auto& card : node.Get<PanelSquadFormation>()->PlaceCards())
            shown += card->GetNode()->ActiveInHierarchy() ? 1 : 0;
        return shown;
    };
    const auto pipsLit = [&] {
        int lit = 0;
        for (const auto& pip : node.FindDeep("playerBuffImages")->Children())
            lit += pip->Get<Engine::UiImage>()->colour.a > 0 ? 1 : 0;
        return lit;
    };
    EXPECT_EQ(cardsShown(), 2);
    EXPECT_EQ(pipsLit(), 0);
    EXPECT_NE(node.FindDeep("txtPlayerCp")->Get<Engine::Label>()->Text(), "0");
    EXPECT_FALSE(node.FindDeep("txtSquadHint")->ActiveSelf());
    EXPECT_TRUE(node.Get<PanelSquadFormation>()->TeamBuffIds().empty());
}

TEST_F(SquadFlow, ThePlayerArrangesTheSquadByTapsAndDragsAndARestartKeepsIt) {
    StartVeteran();
    PanelSquadFormation* panel = OpenSquad();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> before = Placed(*panel);
    ASSERT_EQ(before, Saved()) << "the places show the saved formation";
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(panel->StandOf(i), nullptr);
        EXPECT_EQ(panel->StandOf(i)->ShownId(), panel->PlaceCards()[i]->CurrentCharacterId)
            << "each placed hero stands behind its card";
    }

    // A full squad takes no pool hero. The outsider is the last pool hero of a kind not placed:
    // the pool glides to its end when shown.
    RunFor(200);
    std::shared_ptr<CharacterCardViewItem> outsider;
    for (const auto& [genId, card] : panel->PoolCards()) {
        const auto& places = panel->PlaceCards();
        const bool kindPlaced = std::any_of(places.begin(), places.end(), [&](const auto& p) {
            return p->CurrentCharacterId == card->CurrentCharacterId;
        });
        if (!kindPlaced &&
            (!outsider || card->GetNode()->SiblingIndex() > outsider->GetNode()->SiblingIndex()))
            outsider = card;
    }
    ASSERT_TRUE(outsider);
    Tap(PoolPath(*outsider));
    EXPECT_EQ(Placed(*panel), before);

    // Dragging place 0 onto place 3 swaps the two, stands included.
    const std::string first = panel->PlaceCards()[0]->CurrentCharacterId;
    Drag(SlotPath(*panel->PlaceCards()[0]), SlotPath(*panel->PlaceCards()[3]));
    std::vector<std::string> swapped = before;
    std::swap(swapped[0], swapped[3]);
    EXPECT_EQ(Placed(*panel), swapped);
    EXPECT_EQ(panel->StandOf(3)->ShownId(), first);

    // Taking place 1 out frees it for the outsider, whose other copies grey out.
    Tap(SlotPath(*panel->PlaceCards()[1]));
    EXPECT_FALSE(panel->PlaceCards()[1]->InventoryData);
    EXPECT_TRUE(panel->StandOf(1)->ShownId().empty());
    Tap(PoolPath(*outsider));
    swapped[1] = outsider->InventoryData->genId;
    EXPECT_EQ(Placed(*panel), swapped);
    EXPECT_TRUE(outsider->IsHighLight());

    // Leaving the tab sends the changed squad once, and the sandbox keeps it; leaving it again
    // with nothing changed sends nothing.
    TakeSent();
    Tap("tabHeroes");
    RunFor(1000);
    const auto sent = SentTo("/user/formation/change");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find(swapped[1]), std::string::npos) << sent[0].body;
    EXPECT_EQ(Saved(), swapped);
    EXPECT_FALSE(Await(panel->CheckChangeFormation()));
    Tap("tabSquad");
    Tap("tabHeroes");
    RunFor(500);
    EXPECT_TRUE(SentTo("/user/formation/change").empty()) << "an unchanged squad sends nothing";
    Restart();
    ReachHome();
    EXPECT_EQ(Saved(), swapped);
}

TEST_F(SquadFlow, OnePlacedCopyLocksTheOthersAndTheFilterLeavesThePlaces) {
    StartVeteran();
    PanelSquadFormation* panel = OpenSquad();
    ASSERT_NE(panel, nullptr);
    const auto& place = *panel->PlaceCards()[0];
    ASSERT_TRUE(place.InventoryData);
    // Every pool card of the placed hero's kind is greyed; no other is.
    for (const auto& [genId, card] : panel->PoolCards()) {
        const bool sameKind = card->CurrentCharacterId == place.CurrentCharacterId;
        const bool anyPlaced = std::any_of(
            panel->PlaceCards().begin(), panel->PlaceCards().end(),
            [&](const auto& p) { return p->CurrentCharacterId == card->CurrentCharacterId; });
        if (sameKind) EXPECT_FALSE(card->Button().Interactable()) << genId;
        if (!anyPlaced) EXPECT_TRUE(card->Button().Interactable()) << genId;
    }
    // Taking it out enables them again.
    const std::string kind = place.CurrentCharacterId;
    Tap(SlotPath(place));
    for (const auto& [genId, card] : panel->PoolCards()) {
        if (card->CurrentCharacterId == kind) EXPECT_TRUE(card->Button().Interactable()) << genId;
    }
    // A race filter hides the other races' pool cards and never a place.
    Tap("filterCharacterBar/Tab[2]");
    EXPECT_EQ(panel->CurrentFilter(), "Beast");
    int shown = 0;
    for (const auto& [genId, card] : panel->PoolCards()) shown += card->GetNode()->ActiveSelf();
    EXPECT_LT(shown, static_cast<int>(panel->PoolCards().size()));
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(panel->PlaceCards()[i]->GetNode()->ActiveSelf());
    Tap("filterCharacterBar/Tab[0]");
    for (const auto& [genId, card] : panel->PoolCards())
        EXPECT_TRUE(card->GetNode()->ActiveSelf()) << genId;
    // Each showing glides the pool to the normalised position (0, 0) over a tenth of a second.
    auto* pool = panel->GetNode()->FindDeep("characterContainer")->Get<Engine::ScrollView>().get();
    RunFor(200);
    pool->SetNormalizedPosition({0, 1});
    panel->ShowSquad();
    RunFor(50);
    const float halfway = pool->NormalizedPosition().y;
    EXPECT_GT(halfway, 0.05F);
    EXPECT_LT(halfway, 0.95F);
    RunFor(100);
    EXPECT_NEAR(pool->NormalizedPosition().y, 0, 1e-3);
}

TEST_F(SquadFlow, TheLeadersGearOpensItsPieceAndAnEmptySlotNothing) {
    StartVeteran();
    PanelSquadFormation* panel = OpenSquad();
    ASSERT_NE(panel, nullptr);
    const auto& main = *GameData::Save().inventory->mainCharacter;
    // Weapon, armour and headgear are worn; the trinket slot is empty.
    const std::vector<std::string> worn{main.weaponInventoryId, main.armorInventoryId,
                                        main.headGearInventoryId, ""};
    ASSERT_FALSE(worn[0].empty());
    EXPECT_EQ(panel->MainEquipmentShown(), worn);

    Tap("equipment3/tap");
    RunFor(500);
    EXPECT_FALSE(InfoShown());

    auto* info = TapLeaderPiece("equipment1/card/button");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Card().InventoryEquipmentCard()->genId, main.armorInventoryId);
    Back();
    EXPECT_TRUE(RunUntil([] { return !InfoShown(); }));
}

// The roster's squad tab, reached by taps, shows the leader's gear in
// its slots: each worn piece a card the player sees, which opens the older detail popup on the
// piece alone, so view only, with no actions; back, the slots are whole.
TEST_F(SquadFlow, TheLeadersGearShowsOnTheSquadTabReachedByTaps) {
    StartVeteran();
    ASSERT_NE(ShowSquadTab(), nullptr);
    const auto& main = *GameData::Save().inventory->mainCharacter;
    const std::string worn[] = {main.weaponInventoryId, main.armorInventoryId,
                                main.headGearInventoryId, main.trinketInventoryId};
    const auto slots = [] {
        auto* roster = SceneManager::Instance().Find(std::string(FormationScene::kScene));
        return roster->GetNode()->FindDeep("mainEquipmentSlots");
    };
    const auto expectWhole = [&] {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const auto slot = slots()->Require("equipment" + std::to_string(i));
            const auto card = slot->Require("card");
            EXPECT_EQ(card->ActiveInHierarchy(), !worn[i].empty());
            EXPECT_EQ(slot->Require("empty")->ActiveInHierarchy(), worn[i].empty());
            if (worn[i].empty()) continue;
            const Engine::Rect shown = card->Get<Engine::RectTransform>()->WorldRect();
            EXPECT_GT(shown.width, 80);
            EXPECT_GT(shown.height, 80);
        }
    };
    ASSERT_FALSE(worn[0].empty());
    ASSERT_TRUE(worn[3].empty());
    expectWhole();

    auto* info = TapLeaderPiece("equipment0/card/button");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Card().InventoryEquipmentCard()->genId, worn[0]);
    EXPECT_FALSE(info->GetNode()->FindDeep("groupButton")->ActiveInHierarchy());
    EXPECT_FALSE(info->GetNode()->FindDeep("groupCostRelic")->ActiveInHierarchy());
    Back();
    ASSERT_TRUE(RunUntil([] { return !InfoShown(); }));
    expectWhole();
}

// A hero screen held open from a place of the squad leads to the lodge; the heroes retired there
// leave the pool when the player comes back, so no card of it offers a hero the player no longer
// has.
TEST_F(SquadFlow, HeroesRetiredFromAPlacedHerosScreenLeaveThePool) {
    StartVeteran();
    PanelSquadFormation* panel = OpenSquad();
    ASSERT_NE(panel, nullptr);
    const auto& places = panel->PlaceCards();
    const auto leader = std::find_if(places.begin(), places.end(),
                                     [](const auto& card) { return card->InventoryData; });
    ASSERT_NE(leader, places.end());
    Hold(SlotPath(**leader), 1500);
    ASSERT_TRUE(RunUntil([] { return Shown("s_levelup2"); }));
    RunFor(300);
    Tap("btnRetire");
    ASSERT_TRUE(RunUntil([] { return Shown("s_spiritLodge"); }));
    RunFor(300);
    Tap("buttonAutoSelect");
    RunFor(300);
    std::vector<std::string> owned;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) owned.push_back(card->genId);
    Tap("buttonRetire");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupReward"); }));
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown("s_spiritLodge"); }));
    std::vector<std::string> gone;
    for (const std::string& id : owned) {
        if (!OwnedHeroes::Find(id)) gone.push_back(id);
    }
    ASSERT_FALSE(gone.empty());
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([] { return Shown("s_levelup2"); }));
    RunFor(300);
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && Screens().CurrentTabView() == "s_formation" && Top().empty();
    }));
    RunFor(500);
    size_t shown = 0;
    for (const auto& [genId, card] : panel->PoolCards()) {
        if (!card->GetNode()->ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_EQ(std::count(gone.begin(), gone.end(), card->InventoryData->genId), 0)
            << "the pool offers the retired " << card->InventoryData->genId;
    }
    EXPECT_EQ(shown, OwnedHeroes::GetAllCharacterCards().size());
}

}  // namespace
}  // namespace Velkar::Testing
