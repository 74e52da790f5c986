// The relic texts, the order of the bag, the rarity summary and the card row of the choice.
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "maze/relics/relic_screens.h"
#include "maze/relics/relic_views.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "services/roster/sorter.h"

namespace Velkar::Testing {
namespace {

// Checks relic texts, bag order and card positions against a small config written inline. The
// fixture parses that config, indexes its rows by id and installs it in the global GameData, where
// the static helpers under test can find it. The choice-row test needs no config, so it runs
// without the fixture.
class RelicRules : public ::testing::Test {
protected:
    RelicRules() {
        auto config = std::make_shared<ConfigAll>();
        Engine::ReadJson(R"({
          "MazeRelicConfig": [
            {"id": "R_RARE", "rarity": "Rare", "icon": "i1", "cpIncrease": "0.125", "targetIcon": "Far"},
            {"id": "R_LEG", "rarity": "Legendary", "icon": "i2", "cpIncrease": "0.05", "targetIcon": "All"},
            {"id": "A_ELITE", "rarity": "Elite", "icon": "i3", "cpIncrease": "0.07", "targetIcon": "Human"},
            {"id": "Z_ELITE", "rarity": "Elite", "icon": "i4", "cpIncrease": "0.02", "targetIcon": "Other"}],
          "RelicRarityConfig": [{"id": "Legendary", "nameColor": "#F9A125"}]
        })",
                         *config);
        for (const auto& row : config->MazeRelicConfig) config->MazeRelicsRef.Set(row->id, row);
        for (const auto& row : config->RelicRarityConfig)
            config->RelicRarityConfigRef.Set(row->id, row);
        GameData::SetConfig(config);
    }
    // GameData outlives the fixture, so the config is cleared here to keep it from reaching later
    // tests.
    ~RelicRules() override { GameData::Clear(); }
};

TEST_F(RelicRules, PowerColourAndTargetTexts) {
    struct Case {
        float cp;
        const char* text;
    };
    // The fraction becomes a percentage with at most one decimal: 0.12345 gives 12.345, shown as
    // 12.3, while 5.0 loses its zero. Zero keeps the plus sign.
    for (const Case& c : {Case{0.125f, "+12.5%"}, Case{0.05f, "+5%"}, Case{0.1f, "+10%"},
                          Case{0.12345f, "+12.3%"}, Case{0, "+0%"}})
        EXPECT_EQ(RelicTexts::PowerText(c.cp), c.text) << c.cp;
    EXPECT_EQ(RelicTexts::GetColor("Legendary"), "#F9A125");
    EXPECT_EQ(RelicTexts::GetColor("Rare"), "#FFFFFF") << "a rarity without a row is white";
    // Human gains a prefix, Far passes through unchanged and All yields no image name.
    EXPECT_EQ(RelicTexts::GetTargetImage("Human"), "Race_Human");
    EXPECT_EQ(RelicTexts::GetTargetImage("Far"), "Far");
    EXPECT_EQ(RelicTexts::GetTargetImage("All"), "");
    EXPECT_EQ(RelicTexts::Name("NOPE"), "") << "an unknown relic leaves the card as it was";
}

TEST_F(RelicRules, TheBagOrdersByRarityThenId) {
    // Z_ELITE is passed before A_ELITE, so keeping the input order within a rarity would fail. The
    // id without a row is kept and goes last.
    EXPECT_EQ(Sorter::SortRelic({"R_RARE", "NOPE", "Z_ELITE", "R_LEG", "A_ELITE"}),
              (std::vector<std::string>{"R_LEG", "A_ELITE", "Z_ELITE", "R_RARE", "NOPE"}));
}

TEST(RelicChoice, CardsAreCentredOnTheRow) {
    EXPECT_EQ(PopupChooseRelic::GetPositionXList(1), std::vector<float>{0});
    // Neighbours stand 345 apart and the row's middle is 0, so two cards sit half a step either
    // side, at 172.5.
    EXPECT_EQ(PopupChooseRelic::GetPositionXList(2), (std::vector<float>{-172.5f, 172.5f}));
    EXPECT_EQ(PopupChooseRelic::GetPositionXList(3), (std::vector<float>{-345, 0, 345}));
    EXPECT_TRUE(PopupChooseRelic::GetPositionXList(0).empty());
}

}  // namespace
}  // namespace Velkar::Testing
