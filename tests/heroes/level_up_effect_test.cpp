#include <gtest/gtest.h>

#include "heroes/detail/level_up_scene.h"
#include "heroes/power/combat_power.h"

namespace Velkar {
namespace {

TEST(LevelUpEffectTest, AStatLineIsColouredAndSignedByItsGainCutToOneDecimal) {
    struct Case {
        StatType type;
        float amount;
        bool shown;
        const char* colour;
        const char* sign;
    } cases[] = {
        {StatType::Attack, 12.37F, true, "#00FF0A", "+"},
        {StatType::Defence, -3.0F, true, "#FF3300", ""},
        // A gain below a tenth is cut to nothing: it shows, but not as a rise.
        {StatType::MaxHp, 0.04F, true, "#FF3300", ""},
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
        EXPECT_TRUE(line.ends_with(std::string(c.sign) +
                                   CalculatorCombatPower::ToStringFormat(c.type, c.amount) +
                                   "</color>"))
            << line;
    }
}

}  // namespace
}  // namespace Velkar
