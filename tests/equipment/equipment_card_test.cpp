#include <string>
#include <utility>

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
#include "services/gear/gear_card_view.h"
#include "tests/equipment/equipment_fixture.h"
#include "tests/screens/screen_fixture.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/item_views.h"
#include "widgets/register.h"

namespace Velkar::Testing {
namespace {

class EquipmentCardTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterEquipment(layouts, scenes, nullptr);
        GameData::SetConfig(ConfigParser::DeserializeConfigAll(
            "{" + std::string(kGearTables) + R"(,"ArtifactConfig": [)" +
            FillerArtifacts(7).substr(1) + "]}"));
        auto scene = scenes.CreateScene("cards");
        root = layouts.Load("equipment/equipment_card");
        scene->Root()->AddChild(root);
        Frame();
        card = root->Get<Gear::EquipmentCardViewV2>().get();
    }
    void TearDown() override { GameData::Clear(); }

    std::shared_ptr<Engine::Node> root;
    Gear::EquipmentCardViewV2* card = nullptr;
};

TEST_F(EquipmentCardTest, StarsBadgeAndMarksFollowThePiece) {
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
    for (const Case& c : cases) {
        card->SetItemView(c.id, c.level, c.race, c.hero);
        EXPECT_EQ(card->StarsShown(), c.shown) << c.id;
        EXPECT_EQ(card->StarsLit(), c.lit) << c.id;
        EXPECT_EQ(root->Find("tierBadge")->ActiveSelf(), c.badge) << c.id;
        EXPECT_EQ(root->Find("buffGroup")->ActiveSelf(), c.marks) << c.id;
    }
    EXPECT_TRUE(card->IsHaveBuffHero());
    EXPECT_TRUE(card->IsHaveBuffRace());
}

// A cap past ten wraps its stars into rows at most 54 units high together; the picture gives up
// what they take past the star row's own 36, so the stars sit under it, not over it.
TEST_F(EquipmentCardTest, ALongCapsStarRowsTakeTheirRoomFromThePicture) {
    const auto icon = [this] {
        const auto rect = root->FindDeep("itemIcon")->Get<Engine::RectTransform>();
        return std::pair{rect->SizeDelta().y, rect->AnchoredPosition().y};
    };
    card->SetItemView("SWR", 4, RaceCharacterType::Unknown, "");
    EXPECT_EQ(icon(), std::pair(116.0F, 8.0F)) << "one row: the picture as laid out";
    // Three rows of 17-unit stars a unit apart take 54, 18 past the row: the picture is 98
    // high and lifted by half of that.
    card->SetItemView("SWM", 7, RaceCharacterType::Unknown, "");
    EXPECT_EQ(icon(), std::pair(98.0F, 17.0F));
    card->SetItemView("SWT3", 6, RaceCharacterType::Unknown, "");
    EXPECT_EQ(icon(), std::pair(116.0F, 8.0F)) << "no stars: the picture whole again";
}

TEST_F(EquipmentCardTest, StatsAreThoseOfTheShownLevel) {
    // SWL: Attack 100 growing 10% a level.
    card->SetItemView("SWL", 3, RaceCharacterType::Unknown, "");
    ASSERT_EQ(card->BonusStats().size(), 1u);
    EXPECT_FLOAT_EQ(card->BonusStats()[0].Value, 130);
    card->SetItemView("SWL", 0, RaceCharacterType::Unknown, "");
    EXPECT_FLOAT_EQ(card->BonusStats()[0].Value, 100);
    card->SetItemView("HGL", 2, RaceCharacterType::Unknown, "");
    EXPECT_TRUE(card->BonusStats().empty()) << "no stats, no zero entries";
}

// Relic and the tiers share the sixth ground; an artifact has a seventh of its own.
TEST_F(EquipmentCardTest, AnArtifactStandsOnItsOwnGround) {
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
    RegisterWidgets(layouts, scenes, nullptr);
    auto cellNode = layouts.Load("widgets/all_item_view");
    root->Parent()->AddChild(cellNode);
    auto* cell = cellNode->Get<AllItemView>().get();
    struct Opened {
        std::string id;
        int level = -99;
        RaceCharacterType faction = RaceCharacterType::Unknown;
        std::string hero;
    } opened;
    struct Restore {
        decltype(EquipmentDetailOpener::Open) previous = EquipmentDetailOpener::Open;
        ~Restore() { EquipmentDetailOpener::Open = previous; }
    } restore;
    EquipmentDetailOpener::Open = [&opened](const std::string& id, int level,
                                            RaceCharacterType faction, const std::string& hero) {
        opened = {id, level, faction, hero};
    };
    const auto piece = [](int level, float amount) {
        auto item = Engine::MakeRef<EquipmentItem>("SWM", amount);
        item->level = level;
        item->bonusFaction = RaceCharacterType::Human;
        item->bonusHero = "LH11";
        return item;
    };
    cell->Init(Engine::Ref<Item>(piece(7, 1)));
    Frame();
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
    EXPECT_EQ(cellNode->FindDeep("equipmentGroupView")
                  ->Require("txtAmount")
                  ->Get<Engine::Label>()
                  ->Text(),
              "");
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

    cell->Init(Engine::Ref<Item>(piece(-3, 2)));
    Frame();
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
    EXPECT_EQ(opened.level, 0);
}

}  // namespace
}  // namespace Velkar::Testing
