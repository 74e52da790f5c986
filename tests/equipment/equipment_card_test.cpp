/*
 * Shows gear pieces on the equipment card and checks what the player sees: star count, badge,
 * marks, ground style and stats. The fixture puts a small gear configuration into GameData and
 * loads one card into a scene; a test then calls SetItemView and reads the result from the card's
 * getters or its nodes. The star-fitting test instead swaps in the installed game's configuration
 * and measures drawn rectangles on cards of its own. The last test drives the card through a
 * reward cell and catches what a tap opens with a temporary handler.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/install.h"
#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "equipment/register.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/gear_card_view.h"
#include "tests/equipment/equipment_fixture.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/drawn_rects.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/item_views.h"
#include "widgets/register.h"

namespace Velkar::Testing {
namespace {

// Holds one loaded card per test. The raw pointer card refers to a component of root, so it is
// usable only while root keeps that node alive.
class EquipmentCardTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterEquipment(layouts, scenes, nullptr);
        // The tables text has no outer braces, so they are added here together with the artifact
        // list. Each filler row begins with a comma; substr(1) drops the first one, which would
        // otherwise open the array and break the JSON.
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(
            "{" + std::string(kGearTables) + R"(,"ArtifactConfig": [)" +
            FillerArtifacts(7).substr(1) + "]}"));
        auto scene = scenes.CreateScene("cards");
        root = layouts.Load("equipment/equipment_card");
        scene->Root()->AddChild(root);
        Frame();
        card = root->Get<Gear::EquipmentCardViewV2>().get();
    }
    // The configuration lives in GameData's static state and not in the fixture, so it is cleared
    // before another test can read it.
    void TearDown() override { GameData::Clear(); }

    std::shared_ptr<Engine::Node> root;
    Gear::EquipmentCardViewV2* card = nullptr;
};

TEST_F(EquipmentCardTest, StarsBadgeAndMarksFollowThePiece) {
    // One showing of the card and what it must give. The star count comes from the piece's cap and
    // the lit count from the level: SWT1 has a cap of 10, so level 4 gives 10 shown and 4 lit.
    struct Case {
        const char* id;
        int level;
        RaceCharacterType race;
        const char* hero;
        int shown, lit;
        bool badge, marks;
    };
    const auto none = RaceCharacterType::Unknown;
    const Case cases[] = {
        {"SWT1", 4, none, "", 10, 4, true, false},    // T1 badge, 10 stars, 4 lit
        {"SWM", 7, none, "", 25, 7, false, false},    // a cap of 25 shows 25 stars, 7 lit
        {"SWR", 10, none, "", 10, 10, false, false},  // a Relic has no badge
        {"SWM", 0, none, "", 0, 0, false, false},     // level 0: no stars
        {"SWL", 0, none, "", 0, 0, false, false},     // level 0: no star row
        {"SWT3", 6, none, "", 0, 0, true, false},     // Tier3 and Tier4 show no stars
        {"SWE", 2, RaceCharacterType::Human, "LH11", 5, 2, false, true},
    };
    // The same card takes the rows in turn, so they also check that nothing stays behind: SWM at
    // level 0 must show no stars right after SWR showed ten.
    for (const Case& c : cases) {
        card->SetItemView(c.id, c.level, c.race, c.hero);
        EXPECT_EQ(card->StarsShown(), c.shown) << c.id;
        EXPECT_EQ(card->StarsLit(), c.lit) << c.id;
        EXPECT_EQ(root->Find("tierBadge")->ActiveSelf(), c.badge) << c.id;
        EXPECT_EQ(root->Find("buffGroup")->ActiveSelf(), c.marks) << c.id;
    }
    // These read what the last row left on the card, the SWE piece with a faction and a hero. A
    // row added after it without both would make them fail.
    EXPECT_TRUE(card->IsHaveBuffHero());
    EXPECT_TRUE(card->IsHaveBuffRace());
}

// The longest cap of the shipped gear, on the cards' sizes in the screens: every star is drawn
// inside the card's ground, clear of the frame's corner ornaments (an eighth of the side), of the
// tier badge, the bonus marks and the picture, and apart from every other star, in rows whose
// lengths differ by one at most.
TEST_F(EquipmentCardTest, TheLongestShippedCapsStarsFitInsideTheCard) {
    // Replaces the small configuration from SetUp with the installed one, so the caps tested are
    // those the game really has.
    GameData::SetConfig(ConfigParser::DeserializeConfigAll(
        ReadWholeFile(FindInstall().content / "config" / "ALL_CONFIG.json")));
    // Finds the highest cap among pieces that show stars; Tier3 and Tier4 are passed over because
    // they show none. The comparison is strict, so of several equal caps the first row wins. The
    // pointer refers into the held configuration and must not outlive it.
    const EquipmentConfigP3* longest = nullptr;
    for (const auto& row : GameData::Config().EquipmentConfigP3)
        if (row && !EquipmentUtils::IsTier3AndTier4(row->equipmentId) &&
            (!longest || row->maxLevel > longest->maxLevel))
            longest = row.Get();
    ASSERT_NE(longest, nullptr);
    // A shorter longest cap would make the fit easy and the test weak, so it stops here instead.
    ASSERT_GE(longest->maxLevel, 25) << "the shipped gear has caps of 25 and more";
    // A tier piece with both marks, to see the badge and the marks beside the stars as well.
    const EquipmentConfigP3* tiered = nullptr;
    // Tier2 has a badge and still shows stars, which Tier3 and Tier4 do not. With several such
    // rows the last one is taken.
    for (const auto& row : GameData::Config().EquipmentConfigP3)
        if (row && row->rarity == RarityEquipmentV2::Tier2) tiered = row.Get();
    ASSERT_NE(tiered, nullptr);

    // Each size gets a new host node of that side, and the card is loaded inside it and takes both
    // pieces one after the other.
    for (const float side : {150.0F, 200.0F, 300.0F}) {
        auto host = Engine::Make<Engine::Node>("host");
        auto hostRect = host->Add<Engine::RectTransform>();
        hostRect->SetSizeDelta({side, side});
        root->Parent()->AddChild(host);
        auto cardNode = layouts.Load("equipment/equipment_card");
        host->AddChild(cardNode);
        auto* shown = cardNode->Get<Gear::EquipmentCardViewV2>().get();
        for (const auto* piece : {longest, tiered}) {
            const std::string label =
                piece->equipmentId + " on a side of " + std::to_string(static_cast<int>(side));
            // Half the cap lights about half the stars: a cap of 25 gives level 12. The level must
            // stay above 0, since at 0 the card shows no stars at all.
            shown->SetItemView(piece->equipmentId, piece->maxLevel / 2, RaceCharacterType::Human,
                               "LH11");
            // The rectangles below are measured only after frames have run with the new piece on
            // the card.
            Frame(2);
            ASSERT_EQ(shown->StarsShown(), piece->maxLevel) << label;
            const Engine::Rect ground = DrawnRect(*cardNode->Require("background"));
            const Engine::Rect card = DrawnRect(*cardNode);
            // The ornament zone is a square of an eighth of the side: 25 units on a card of 200.
            // Both zones start at card.y, so they cover the two corners along that edge.
            const float corner = side / 8;
            const Engine::Rect corners[] = {{card.x, card.y, corner, corner},
                                            {card.Right() - corner, card.y, corner, corner}};
            std::vector<Engine::Rect> stars;
            std::map<float, int> rows;
            // The row also holds the template the stars are made from, and may hold inactive
            // children; neither is a visible star, so both are left out.
            for (const auto& child : cardNode->Require("starRow")->Children())
                if (!child->IsTemplate() && child->ActiveInHierarchy()) {
                    stars.push_back(DrawnRect(*child));
                    // Stars are grouped into rows by the rounded height of their centres, so tiny
                    // differences in layout do not split a row: 40.2 and 39.9 both count under 40.
                    ++rows[std::round(stars.back().Centre().y)];
                }
            ASSERT_EQ(stars.size(), static_cast<std::size_t>(piece->maxLevel)) << label;
            const Engine::Rect others[] = {DrawnRect(*cardNode->Require("tierBadge")),
                                           DrawnRect(*cardNode->FindDeep("buffRace")),
                                           DrawnRect(*cardNode->FindDeep("buffHero")),
                                           DrawnRect(*cardNode->Require("itemIcon"))};
            // Checks each star against the ground, the corner zones and the other elements, then
            // against the stars after it.
            for (std::size_t i = 0; i < stars.size(); ++i) {
                const Engine::Rect& star = stars[i];
                EXPECT_GE(star.width, 9.0F) << label << ": star " << i << " too small to read";
                EXPECT_TRUE(Inside(ground, star)) << label << ": star " << i;
                for (const auto& zone : corners)
                    EXPECT_FALSE(Overlap(zone, star)) << label << ": star " << i << " on a corner";
                // A rectangle without width covers nothing, so it is skipped and not tested for
                // overlap.
                for (const auto& other : others)
                    if (other.width > 0)
                        EXPECT_FALSE(Overlap(other, star)) << label << ": star " << i;
                // Starting at i + 1 compares each pair once and never a star with itself; 25 stars
                // make 300 pairs.
                for (std::size_t j = i + 1; j < stars.size(); ++j)
                    EXPECT_FALSE(Overlap(stars[i], stars[j])) << label << ": " << i << ", " << j;
            }
            // Compares rows by their number of stars, not by height. Rows of 9, 8 and 8 pass with
            // a difference of 1, while 10, 10 and 5 would fail with 5.
            const auto [shortest, longestRow] = std::minmax_element(
                rows.begin(), rows.end(),
                [](const auto& a, const auto& b) { return a.second < b.second; });
            EXPECT_LE(longestRow->second - shortest->second, 1) << label;
            EXPECT_FALSE(Overlap(DrawnRect(*cardNode->Require("itemIcon")), stars.front()))
                << label << ": the picture stands above the rows";
        }
        // Takes this size's card out of the scene before the next size is built.
        host->Destroy();
    }
}

// The gain is a share of the base for each level and does not compound: 100 + 100 x 0.1 x 3 is
// 130, where compounding would give 133.1. Level 0 gives the bare base.
TEST_F(EquipmentCardTest, StatsAreThoseOfTheShownLevel) {
    // SWL: Attack 100 growing 10% a level.
    card->SetItemView("SWL", 3, RaceCharacterType::Unknown, "");
    // Stops the test if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(card->BonusStats().size(), 1u);
    EXPECT_FLOAT_EQ(card->BonusStats()[0].Value, 130);
    card->SetItemView("SWL", 0, RaceCharacterType::Unknown, "");
    EXPECT_FLOAT_EQ(card->BonusStats()[0].Value, 100);
    // HGL has no stat fields in the test tables, so its list must be empty.
    card->SetItemView("HGL", 2, RaceCharacterType::Unknown, "");
    EXPECT_TRUE(card->BonusStats().empty()) << "no stats, no zero entries";
}

// Relic and the tiers share the sixth ground; an artifact has a seventh of its own.
TEST_F(EquipmentCardTest, AnArtifactStandsOnItsOwnGround) {
    // Puts a piece on the shared card and reads the style name its background then has, so grounds
    // are compared by name and not by pixels.
    const auto ground = [this](const char* id) {
        card->SetItemView(id, 1, RaceCharacterType::Unknown, "");
        return root->Find("background")->Get<Engine::Panel>()->styleName;
    };
    EXPECT_EQ(ground("SWR"), ground("SWT2"));
    EXPECT_EQ(ground("ART"), "rarityArtifact");
    EXPECT_NE(ground("SWR"), ground("ART"));
}

// A reward list's stack of pieces shows the gear card at the stack's level with its faction and
// bound hero, and opens the piece at that level (never below 0).
TEST_F(EquipmentCardTest, AnEquipmentStackShowsAndOpensItsPieceAsItIs) {
    // The cell's layout belongs to the widgets, which SetUp does not register, so this must come
    // before the load.
    RegisterWidgets(layouts, scenes, nullptr);
    auto cellNode = layouts.Load("widgets/all_item_view");
    root->Parent()->AddChild(cellNode);
    auto* cell = cellNode->Get<AllItemView>().get();
    // Records the last opening. The level starts at -99, so a handler that never ran cannot be
    // mistaken for one that opened level 0.
    struct Opened {
        std::string id;
        int level = -99;
        RaceCharacterType faction = RaceCharacterType::Unknown;
        std::string hero;
    } opened;
    // Puts the previous handler back when the test ends, also when a failed ASSERT returns early.
    // The handler set below writes to the local opened; as restore is declared after it, it is
    // destroyed first, and the handler is gone before opened is.
    struct Restore {
        decltype(EquipmentDetailOpener::Open) previous = EquipmentDetailOpener::Open;
        ~Restore() { EquipmentDetailOpener::Open = previous; }
    } restore;
    EquipmentDetailOpener::Open = [&opened](const std::string& id, int level,
                                            RaceCharacterType faction, const std::string& hero) {
        opened = {id, level, faction, hero};
    };
    // Makes a stack of the SWM piece, whose cap is 25, with a faction and a hero; only level and
    // amount vary.
    const auto piece = [](int level, float amount) {
        auto item = Engine::MakeRef<EquipmentItem>("SWM", amount);
        item->level = level;
        item->bonusFaction = RaceCharacterType::Human;
        item->bonusHero = "LH11";
        return item;
    };
    cell->Init(Engine::Ref<Item>(piece(7, 1)));
    Frame();
    // The cast gives null if the cell chose another kind of view, and the assertion then stops the
    // test.
    auto* group = dynamic_cast<EquipmentGroupCardView*>(cell->CurrentView());
    ASSERT_NE(group, nullptr);
    const auto cardNode = cellNode->FindDeep("equipmentGroupView")->Find("cardViewV2");
    ASSERT_TRUE(cardNode);
    auto* gear = cardNode->Get<Gear::EquipmentCardViewV2>().get();
    ASSERT_NE(gear, nullptr) << "the stack holds the gear screens' card";
    EXPECT_EQ(gear->StarsShown(), 25);
    EXPECT_EQ(gear->StarsLit(), 7);
    EXPECT_TRUE(gear->IsHaveBuffHero());
    EXPECT_TRUE(gear->IsHaveBuffRace());
    // An amount of 1 leaves the text blank; the stack of 2 further down shows its number.
    EXPECT_EQ(cellNode->FindDeep("equipmentGroupView")
                  ->Require("txtAmount")
                  ->Get<Engine::Label>()
                  ->Text(),
              "");
    // Calls the button's handler directly, without pointer input, so it tests what the tap does
    // and not whether the button can be reached.
    const auto tapGroup = [&] {
        cellNode->FindDeep("equipmentGroupView")
            ->Require("button")
            ->Get<Engine::Button>()
            ->onClick();
    };
    tapGroup();
    EXPECT_EQ(opened.id, "SWM");
    EXPECT_EQ(opened.level, 7);
    EXPECT_EQ(opened.faction, RaceCharacterType::Human);
    EXPECT_EQ(opened.hero, "LH11");

    // Reuses the cell with a level below 0 and an amount of 2, to test the lower limit and the
    // amount text together.
    cell->Init(Engine::Ref<Item>(piece(-3, 2)));
    Frame();
    // Compares component addresses: a second Init must refill the existing card, not build another
    // beside it.
    EXPECT_EQ(cellNode->FindDeep("equipmentGroupView")
                  ->Find("cardViewV2")
                  ->Get<Gear::EquipmentCardViewV2>()
                  .get(),
              gear)
        << "the cell keeps its one card";
    EXPECT_EQ(gear->StarsShown(), 0) << "a level below 0 shows as level 0";
    EXPECT_EQ(cellNode->FindDeep("equipmentGroupView")
                  ->Require("txtAmount")
                  ->Get<Engine::Label>()
                  ->Text(),
              "2");
    tapGroup();
    // The first tap left 7 here, so 0 shows both that the second tap opened the piece and that -3
    // was raised to 0.
    EXPECT_EQ(opened.level, 0);
}

}  // namespace
}  // namespace Velkar::Testing
