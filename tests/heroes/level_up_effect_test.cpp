#include <gtest/gtest.h>

#include "heroes/detail/level_up_scene.h"
#include "records/battle/stat_types.h"

namespace Velkar {
namespace {

TEST(LevelUpEffectTest, AStatLineIsColouredSignedAndWrittenByItsGainCutToOneDecimal) {
    struct Case {
        StatType type;
        float amount;
        bool shown;
        const char* colour;
        // What follows the stat's name: the sign and the gain cut to one decimal.
        const char* value;
    } cases[] = {
        {StatType::Attack, 12.37F, true, "#00FF0A", "+12"},
        {StatType::Defence, -3.0F, true, "#FF3300", "-3"},
        // A gain below a tenth is cut to nothing: it shows, but not as a rise, and as 0.
        {StatType::MaxHp, 0.04F, true, "#FF3300", "0"},
        {StatType::AttackRate, 0.047F, true, "#FF3300", "0"},
        // A quarter of critical chance is cut to a fifth before it is written as a percentage.
        {StatType::Critical, 0.25F, true, "#00FF0A", "+20%"},
        {StatType::Attack, 0.0F, false, "", ""},
        // Kinds without a shown name make no line.
        {StatType::Cooldown, 5.0F, false, "", ""},
        {StatType::HpPercent, 0.2F, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::string line = "stale";
        EXPECT_EQ(LevelUpScene::GetStringStat(c.type, c.amount, line), c.shown);
        if (!c.shown) {
            EXPECT_TRUE(line.empty());
            continue;
        }
        EXPECT_TRUE(line.starts_with(std::string("<color=") + c.colour + "> ")) << line;
        EXPECT_TRUE(line.ends_with(std::string(" ") + c.value + "</color>")) << line;
    }
}

}  // namespace
}  // namespace Velkar
