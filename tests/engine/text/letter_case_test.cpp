// The letter case of ids and names: ASCII letters change, every other byte stays.
#include <gtest/gtest.h>

#include "engine/text/letter_case.h"

namespace Velkar::Engine {
namespace {

TEST(LetterCase, OnlyAsciiLettersChangeCase) {
    const struct {
        std::string_view text, lower, upper;
    } cases[] = {
        {"Leader", "leader", "LEADER"},
        {"guild_Role-01", "guild_role-01", "GUILD_ROLE-01"},
        {"", "", ""},
        // "Ärger Ωmega": the UTF-8 bytes of Ä and Ω pass unchanged.
        {"\xC3\x84rger \xCE\xA9mega", "\xC3\x84rger \xCE\xA9mega", "\xC3\x84RGER \xCE\xA9MEGA"},
        {std::string_view("a\0B", 3), std::string_view("a\0b", 3), std::string_view("A\0B", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToLowerAscii(c.text), c.lower) << c.text;
        EXPECT_EQ(ToUpperAscii(c.text), c.upper) << c.text;
    }
}

}  // namespace
}  // namespace Velkar::Engine
