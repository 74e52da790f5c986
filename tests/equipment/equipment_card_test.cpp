#include <string>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/ui/graphics/label.h"
#include "equipment/register.h"
#include "equipment/screens/equipment_card_view.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "tests/equipment/equipment_fixture.h"
#include "tests/screens/screen_fixture.h"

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

}  // namespace
}  // namespace Velkar::Testing
