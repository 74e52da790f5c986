/*
 * Checks which free pieces of gear are suggested to the heroes of the totem and how a one-tap puts
 * them on. A test builds a save with heroes, pieces and a totem; the suggester searches it and
 * keeps its suggestions for each hero and slot. Equipping writes piece ids into the hero's list.
 * Kept suggestions can fall behind the save, so the tests also follow the stale flag and the
 * recomputation that clears it.
 */
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "services/gear/better_equipment.h"
#include "tests/equipment/equipment_fixture.h"

namespace Velkar::Testing {
namespace {

using Suggester = CheckCharacterHaveNewEquipmentSingleton;

// Holds a save and a suggester of its own for each team, so no suggestions or stale flag carry
// over from another test.
class BetterEquipmentTest : public EquipmentFixture {
protected:
    // A hero is written as id, character and worn pieces; a piece as id, equipment, level, faction
    // and the character it is bound to, with later parts optional. The main heroes and the slots
    // name heroes by their id in the save, such as "a", not by their character.
    void HoldTeam(std::initializer_list<std::string_view> heroes,
                  std::initializer_list<std::string_view> pieces, std::vector<std::string> main,
                  std::vector<std::string> slots = {}) {
        Hold("", SaveWith(heroes, pieces));
        user->totem = Engine::MakeRef<TotemData>();
        user->totem->mainHeroList = std::move(main);
        for (auto& id : slots) {
            auto slot = Engine::MakeRef<TotemSlot>();
            slot->characterCardId = id;
            user->totem->totemSlotList.push_back(slot);
        }
        suggester = Engine::Make<Suggester>();
    }
    // "-" stands both for a hero without any entry and for a slot without a suggestion, so a test
    // cannot tell the two apart by it.
    std::string Suggested(const std::string& hero, EquipType type) {
        const auto* found = suggester->Current().Find(hero);
        if (!found) return "-";
        return found->Get(type, "-");
    }

    std::shared_ptr<Suggester> suggester;
};

TEST_F(BetterEquipmentTest, BoundPiecesWinAndOthersBoundAreNeverOffered) {
    // LH11 (Human, close) and LB05 (Beast, close) lead; the slot hero c is a ranged LH12.
    HoldTeam({"a:LH11:cur", "b:LB05", "c:LH12", "x:LH12"},
             {"cur:SWE:1", "mine:SWE:1:-1:LH11", "theirs:SWT4:1:-1:LB05", "gold:SWT1:9",
              "far:BWR:3", "head:HGL:1"},
             {"a", "b"}, {"c"});
    EXPECT_TRUE(suggester->HaveReddot());
    EXPECT_EQ(Suggested("a", EquipType::Weapon), "mine");    // bound to it beats a Tier1
    EXPECT_EQ(Suggested("a", EquipType::Headgear), "head");  // an empty slot takes the first
    EXPECT_EQ(Suggested("b", EquipType::Weapon), "theirs");
    // A ranged hero is offered the BWR piece, although the close-combat "gold" has the higher
    // level.
    EXPECT_EQ(Suggested("c", EquipType::Weapon), "far");
    EXPECT_EQ(Suggested("x", EquipType::Weapon), "-");  // not in the totem
    // Being outside the totem is what rules x out: "far" would suit it, as the one-tap below
    // shows.
    EXPECT_FALSE(suggester->HaveEquipNewPower("x"));
    EXPECT_FALSE(suggester->HaveEquipNewPower(""));
    EXPECT_FALSE(suggester->IsStale());

    // The one-tap of a hero outside the totem searches on demand.
    EXPECT_TRUE(suggester->EquipNewPower(Hero("x")));
    EXPECT_EQ(Hero("x").equipments, (std::vector<std::string>{"far"}));
    // The piece is on x by now, yet the suggestion for c still names it. Stored suggestions are
    // hints, to be checked again when they are used.
    EXPECT_EQ(Suggested("c", EquipType::Weapon), "far") << "kept until the next recomputation";
}

TEST_F(BetterEquipmentTest, StrongerTestDecidesInItsOrder) {
    Hold("");
    const auto piece = [](const char* id, int level, RaceCharacterType faction, const char* hero) {
        InventoryEquipmentCard card;
        card.equipmentId = id;
        card.level = level;
        card.bonusFaction = faction;
        card.bonusHero = hero;
        return card;
    };
    const auto& config = GameData::Config().EquipmentConfigP3Ref;
    const auto H = RaceCharacterType::Human, none = RaceCharacterType::Unknown;
    struct Case {
        InventoryEquipmentCard next, current;
        bool stronger;
        const char* why;
    };
    // The rows fix the order of the tests: bound to this hero, then rarity, then faction, then
    // level. In the first row level 9 loses to level 3 because the faction is compared earlier. A
    // full tie is not stronger, so equal pieces are not swapped back and forth.
    const Case cases[] = {
        {piece("SWL", 9, none, ""), piece("SWL", 3, H, ""), false, "the current has the faction"},
        {piece("SWL", 9, none, ""), piece("SWL", 3, none, ""), true, "higher level"},
        {piece("SWL", 3, H, ""), piece("SWL", 3, none, ""), true, "the candidate has the faction"},
        {piece("SWL", 3, none, ""), piece("SWL", 3, none, ""), false, "no better in anything"},
        {piece("SWE", 9, H, ""), piece("SWL", 1, none, ""), false, "lower rarity"},
        {piece("SWT1", 1, none, ""), piece("SWL", 1, H, ""), true, "higher rarity over faction"},
        {piece("SWL", 1, none, "LH11"), piece("SWL", 1, none, "LH11"), false, "both bound, equal"},
        {piece("SWT1", 1, none, "LH11"), piece("SWL", 1, none, "LH11"), true, "both bound, higher"},
        {piece("SWE", 1, none, "LH11"), piece("SWT4", 9, H, ""), true, "bound beats unbound"},
        {piece("SWT4", 9, H, ""), piece("SWE", 1, none, "LH11"), false, "the current is bound"},
    };
    for (const Case& c : cases) {
        // The cards carry no rarity; it comes from the configuration row of each piece, which is
        // why both rows are passed along.
        EXPECT_EQ(
            Suggester::IsNextEquipmentStronger(c.next, c.current, *config.At(c.next.equipmentId),
                                               *config.At(c.current.equipmentId), H, "LH11"),
            c.stronger)
            << c.why;
    }
}

TEST_F(BetterEquipmentTest, OneTapSkipsAPieceAnotherHeroTookSinceTheSearch) {
    HoldTeam({"a:LH11", "b:LB05"}, {"best:SWT1:1", "next:SWL:1"}, {"a", "b"});
    suggester->CheckCharacterReddot();
    ASSERT_EQ(Suggested("a", EquipType::Weapon), "best");
    ASSERT_EQ(Suggested("b", EquipType::Weapon), "best");  // nothing reserves a piece
    EXPECT_TRUE(suggester->EquipNewPower(Hero("a")));
    EXPECT_EQ(Hero("a").equipments, (std::vector<std::string>{"best"}));
    // b's stored suggestion is taken now: it gets the best piece still free instead.
    EXPECT_TRUE(suggester->EquipNewPower(Hero("b")));
    EXPECT_EQ(Hero("b").equipments, (std::vector<std::string>{"next"}));
    EXPECT_EQ(Hero("a").equipments, (std::vector<std::string>{"best"}));
    EXPECT_TRUE(suggester->IsStale());
    // a wears the best piece and only weaker or taken ones remain, so the one-tap reports that
    // nothing changed.
    EXPECT_FALSE(suggester->EquipNewPower(Hero("a"))) << "nothing better is left";
}

TEST_F(BetterEquipmentTest, WritingSuggestionsReplacesTheSlotOrFillsAGap) {
    // The list has fixed places: weapon, armour, headgear. The empty text between the commas keeps
    // the armour place, so "head" stays third.
    HoldTeam({"a:LH11:old,,head"}, {"old:SWE", "head:HGL", "new:SWL", "other:HGL"}, {"a"});
    Suggester::Suggestions result;
    result.Set(EquipType::Weapon, "new");
    EXPECT_TRUE(suggester->EquipNewEquipments(Hero("a"), result));
    EXPECT_EQ(Hero("a").equipments, (std::vector<std::string>{"new", "", "head"}));
    // The weapon is already on, so a second write of the same result changes nothing and returns
    // false.
    EXPECT_FALSE(suggester->EquipNewEquipments(Hero("a"), result));
    Suggester::Suggestions armour;
    // No piece "plate" is in the save: this call writes the ids it is given without looking them
    // up. The id fills the empty place and is not added at the end.
    armour.Set(EquipType::Armor, "plate");
    EXPECT_TRUE(suggester->EquipNewEquipments(Hero("a"), armour));
    EXPECT_EQ(Hero("a").equipments, (std::vector<std::string>{"new", "plate", "head"}));
}

TEST_F(BetterEquipmentTest, NewAndLostHeroesMakeTheSuggestionsStale) {
    HoldTeam({"a:LH11"}, {}, {"a"});
    // This call makes the suggester listen for hero events; the recomputation after it clears the
    // stale flag.
    suggester->OnAllSingleTonInitCompleted();
    suggester->CheckCharacterReddot();
    EXPECT_FALSE(suggester->IsStale());
    EventObsever::Instance().BroadcastEvent(EventLostHero{});
    EXPECT_TRUE(suggester->IsStale());
    // The flag has to be cleared before Dispose. Otherwise it would still be set from the lost
    // hero, and the last check could not show that the new event went unheard.
    suggester->CheckCharacterReddot();
    suggester->Dispose();
    EventObsever::Instance().BroadcastEvent(EventNewHero{});
    EXPECT_FALSE(suggester->IsStale()) << "no longer listening";
}

}  // namespace
}  // namespace Velkar::Testing
