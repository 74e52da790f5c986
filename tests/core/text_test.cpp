// Short number texts, star colours and the checks of typed names and addresses.
#include <gtest/gtest.h>

#include "core/text/number_format.h"
#include "core/text/race_text.h"
#include "core/text/validation.h"
#include "core_fixture.h"
#include "engine/log/log.h"

namespace Velkar {
namespace {

using namespace NumberFormatUtil;

// The suffix comes from cutting, not rounding: 9'999'999 gives "9999K" where rounding would give
// "10000K". FormatMoney prints plain digits below 100'000 and moves from K to M only at
// 10'000'000, so up to four digits can stand before the K. A negative amount gets no suffix at
// all.
TEST(NumberFormat, CutsToTheirSuffixWithoutRounding) {
    struct Case {
        // A plain function pointer lets one table drive several formatters; a formatter can join
        // it only if it takes a double and returns a std::string.
        std::string (*format)(double);
        double number;
        const char* text;
    };
    // The formatters differ in where suffixes begin and how fractions show. FormatItemAmount
    // starts its K at 10'000. FormatMoney2 uses a decimal comma and keeps few digits: 12.34 gives
    // "12,3" and 999.99 gives "999". FormatMoneyForVipPoint cuts millions to one decimal after a
    // dot and drops a zero there, so 12'045'678 gives "12M", not "12.0M".
    const Case cases[] = {
        {FormatMoney, 99'999.9, "99999"},
        {FormatMoney, 100'000, "100K"},
        {FormatMoney, 9'999'999, "9999K"},
        {FormatMoney, 10'000'000, "10M"},
        {FormatMoney, 12'345'678'901, "12B"},
        {FormatMoney, -5'000'000, "-5000000"},
        {FormatItemAmount, 9'999.9, "9999"},
        {FormatItemAmount, 10'000, "10K"},
        {FormatItemAmount, 99'999, "99K"},
        {FormatItemAmount, 9'999'999, "9999K"},
        {FormatItemAmount, 12'345'678'901, "12B"},
        {FormatMoney2, 0, "0"},
        {FormatMoney2, 0.01, "0,01"},
        {FormatMoney2, 0.1, "0,1"},
        {FormatMoney2, 1, "1"},
        {FormatMoney2, 10.5, "10,5"},
        {FormatMoney2, 12.34, "12,3"},
        {FormatMoney2, 999.99, "999"},
        {FormatMoney2, 1'000, "1K"},
        {FormatMoney2, 123'456, "123K"},
        {FormatMoney2, 1'234'567, "1M"},
        {FormatMoney2, 1e12, "1000B"},
        {FormatMoneyForVipPoint, 9'999, "9999"},
        {FormatMoneyForVipPoint, 10'000, "10K"},
        {FormatMoneyForVipPoint, 10'000'000, "10M"},
        {FormatMoneyForVipPoint, 10'500'000, "10.5M"},
        {FormatMoneyForVipPoint, 123'456'789, "123.4M"},
        {FormatMoneyForVipPoint, 12'045'678, "12M"},
    };
    // Each row fails on the same source line, so the number is added to the message to tell the
    // rows apart.
    for (const auto& test : cases) {
        EXPECT_EQ(test.format(test.number), test.text) << test.number;
    }
    // A float holds 99'999.5 exactly, so "99999" shows the formatter's own cut and not a loss in
    // the argument.
    EXPECT_EQ(FormatCombatPower(99'999.5F), "99999");
    EXPECT_EQ(FormatCombatPower(100'000), "100K");
    // This variant shortens from the thousands on, so 1'500 is already "1K", while
    // FormatCombatPower still prints 99'999 in full. It also reaches T, and 10^15 stays there as
    // "1000T".
    EXPECT_EQ(FormatCombatPowerAll(999), "999");
    EXPECT_EQ(FormatCombatPowerAll(1'500), "1K");
    EXPECT_EQ(FormatCombatPowerAll(999'999'999), "999M");
    EXPECT_EQ(FormatCombatPowerAll(1'000'000'000'000'000), "1000T");
}

// The array holds one colour per corner: 0 and 1 take the top colour, 3 the bottom one. Levels 0
// and 16 lie outside the starred range and give default colours.
TEST(StarColours, GradientFromLevelTenAndWhiteOutside) {
    TextColour top;
    TextColour bottom;
    // ASSERT stops the test if a reference colour fails to parse; otherwise the corners would be
    // compared with a default value.
    ASSERT_TRUE(ColorUtilitites::ParseHtmlColour("#C0AEFA", top));
    ASSERT_TRUE(ColorUtilitites::ParseHtmlColour("#EDE6FC", bottom));
    const auto twelve = ColorUtilitites::GetRarityStarTextColor(12);
    EXPECT_EQ(twelve[0], top);
    EXPECT_EQ(twelve[1], top);
    EXPECT_EQ(twelve[3], bottom);
    for (const int level : {0, 16}) {
        for (const auto& corner : ColorUtilitites::GetRarityStarTextColor(level)) {
            EXPECT_EQ(corner, TextColour{});
        }
    }
}

// The colours come from config rows, so these tests need the fixture's Hold to supply them.
class RaceTextTest : public CoreFixture {};

TEST_F(RaceTextTest, PeoplesAreColouredByTheirRow) {
    // Only Human gets a row, which leaves Transcended as the case without a colour.
    Hold(R"("RaceCharacterConfig": [{"race": "Human", "color": "FFAA00"}])");
    const RaceCharacterUtil util;
    // No text table here, so the key shows as it stands.
    EXPECT_EQ(util.GetTextWithColor(RaceCharacterType::Human),
              "<color=#FFAA00>STRING_RACE_HUMAN</color>");
    // Without a row the text comes back bare, with no empty colour tag around it.
    EXPECT_EQ(util.GetTextWithColor(RaceCharacterType::Transcended), "STRING_RACE_TRANSCENDED");
    EXPECT_EQ(ColorUtilitites::DictRarityTextColor().Size(), 15u);
}

class ValidationTest : public CoreFixture {
protected:
    // The limits are given as JSON strings, not numbers. A minimum of 4 is what makes "abc" fail
    // and "abcd" pass as guild names below, although "abc" is a valid profile name.
    void SetUp() override {
        Hold(R"("GuildConstant": [{"minNameLength": "4", "maxNameLength": "12"}],
                "BanWords": [{"word": "bad"}])");
    }
};

TEST_F(ValidationTest, NamesAndIntros) {
    using namespace Utilities;
    const Engine::CaptureLog log;
    // Profile names run from 3 to 16 characters, and both limits are tried from each side. A space
    // may stand inside, even doubled, but not at either end. The accented name has six letters, so
    // it fails for its letter and not for its length; the underscore fails likewise.
    const std::pair<const char*, bool> names[] = {
        {"ab", false},
        {"abc", true},
        {"abcdefghijklmnop", true},
        {"abcdefghijklmnopq", false},
        {" abc", false},
        {"abc ", false},
        {"a  bc", true},
        {"Nguy\xE1\xBB\x85n", false},
        {"ab_c", false},
        {"", false},
    };
    for (const auto& [name, valid] : names) EXPECT_EQ(IsProfileNameValid(name), valid) << name;
    EXPECT_FALSE(IsGuildNameValid("abc"));
    EXPECT_TRUE(IsGuildNameValid("abcd"));
    // The intro limit of 150 is inclusive. The two short texts below are far under it, so they
    // fail for what they contain, and an empty intro is refused as well.
    EXPECT_TRUE(IsProfileIntroValid(std::string(150, 'a')));
    EXPECT_FALSE(IsProfileIntroValid(std::string(151, 'a')));
    EXPECT_FALSE(IsProfileIntroValid("hi, there"));
    EXPECT_FALSE(IsProfileIntroValid("two\nlines"));
    EXPECT_FALSE(IsProfileIntroValid(""));
    // The emoji takes four bytes in UTF-8 and is one code point, so the 2 shows that neither of
    // those is being counted: it lies beyond U+FFFF and needs a surrogate pair.
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji, two units
    // A banned word matches only as a whole word between spaces and in the same case. Punctuation
    // counts as part of the word, so "bad!" does not match "bad".
    EXPECT_TRUE(ContainBanWords("so bad"));
    EXPECT_FALSE(ContainBanWords("badly"));
    EXPECT_FALSE(ContainBanWords("bad!"));
    EXPECT_FALSE(ContainBanWords("BAD"));
}

TEST(Email, NeedsALocalPartAndAProperDomain) {
    const std::pair<const char*, bool> addresses[] = {
        {"player@drumvale.com", true},
        {"Player.One@Drumvale.COM", true},
        {"@ab.cd", false},
        {"a@b.cd", false},
        {"a@bc.d", false},
        {".a@bc.de", false},
        {"a.@bc.de", false},
        {"a..b@bc.de", false},
        {"a b@bc.de", false},
        {"\"a b\"@bc.de", true},
        {"plain", false},
    };
    for (const auto& [address, valid] : addresses) {
        EXPECT_EQ(Utilities::CheckMail(address), valid) << address;
    }
}

}  // namespace
}  // namespace Velkar

namespace Velkar {
namespace {

// Unlike the cutting formatters, this one rounds: 123'456 is 123.456K and shows as "123.46K".
// Larger scaled values get fewer decimals, three for 1.234K and two here.
TEST(NumberFormat, ScaledWithDecimalsBySize) {
    EXPECT_EQ(NumberFormatUtil::FormatNumberv2(1'234), "1.234K");
    EXPECT_EQ(NumberFormatUtil::FormatNumberv2(123'456), "123.46K");
    EXPECT_EQ(NumberFormatUtil::FormatNumberv2(5.5F), "5.5");
}

TEST(Palette, ComponentsOverTwoFiftySixAndTeamBuffLines) {
    // Components are divided by 256, so a full 255 gives 255 / 256 = 0.99609375 and does not reach
    // 1.
    EXPECT_FLOAT_EQ(ColorUtilitites::ParseColor(255, 0, 0).r, 0.99609375F);
    TextColour border;
    // One call yields two colours: the text colour is returned and the matching border is written
    // through the pointer.
    const TextColour red = ColorUtilitites::GetRed(&border);
    EXPECT_EQ(red, ColorUtilitites::ParseColor(255, 51, 0));
    EXPECT_EQ(border, ColorUtilitites::ParseColor(68, 41, 14));
    // Cooldown has no text key, which is why the buff line below leaves it out.
    EXPECT_EQ(StatTypeUtilities::GetStaticName(StatType::Cooldown), "");
    const auto translate = [](std::string_view key) {
        return key == "STRING_ATK" ? std::string("Attack") : std::string("Health");
    };
    // The capture has to exist before the call below, or the error logged for Cooldown would be
    // missed.
    const Engine::CaptureLog log;
    // Values are fractions shown as percentages, so 0.1 becomes 10%. The skipped Cooldown leaves
    // no gap or extra tab between its neighbours, and each entry keeps its trailing space, the
    // last one included.
    EXPECT_EQ(Utilities::GetInfoTeamBuff(
                  {{StatType::Attack, 0.1F}, {StatType::Cooldown, 1}, {StatType::MaxHp, 0.05F}},
                  translate),
              "Attack +10% \tHealth +5% ");
    EXPECT_TRUE(log.Contains("no team buff text", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Velkar
