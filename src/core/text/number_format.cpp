/*
 * Turns numbers into short texts and supplies the colours and stat names shown beside them. Apart
 * from FormatNumberv2, the amount formatters work on a 64-bit whole number and drop digits from
 * it, so they cut; FormatNumberv2 scales a double and leaves the decimals to a pattern. Name
 * colours run from a star level through a table of HTML codes to parsed channels, with white when
 * a step fails. Team buff texts use the stat names' keys, where an empty key means the stat is
 * left out. The star table is built on first use and only read afterwards.
 */
#include "core/text/number_format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/values/number.h"

namespace Velkar {

namespace NumberFormatUtil {

namespace {

std::int64_t WholePart(double number) {
    if (std::isnan(number)) return 0;
    if (number >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (number <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(number);
}

// `digits` must hold more than `count` characters; callers check the size of the number first.
std::string Drop(const std::string& digits, size_t count, const char* suffix) {
    return digits.substr(0, digits.size() - count) + suffix;
}

}  // namespace

std::string CutDigits(std::int64_t number, std::int64_t fullBelow) {
    const std::string digits = fmt::format("{}", number);
    // The floor of 1000 guarantees at least four digits before three are dropped. Negative numbers
    // also leave here, so no minus sign is ever cut into. For 9999999 the next line gives "9999K".
    if (number < std::max<std::int64_t>(fullBelow, 1'000)) return digits;
    if (number < 10'000'000) return Drop(digits, 3, "K");
    if (number < 10'000'000'000) return Drop(digits, 6, "M");
    return Drop(digits, 9, "B");
}

std::string FormatMoney(double number) {
    return CutDigits(WholePart(number), 100'000);
}

std::string FormatItemAmount(double number) {
    return CutDigits(WholePart(number), 10'000);
}

std::string FormatCombatPower(float number) {
    if (number < 100'000) return fmt::format("{}", WholePart(number));
    return FormatMoney(number);
}

std::string FormatCombatPowerAll(std::int64_t combatPower) {
    static constexpr const char* suffixes[] = {"", "K", "M", "B", "T"};
    int steps = 0;
    // Integer division cuts at each step: 1999 becomes 1 and "K". The limit of four steps keeps
    // the index inside `suffixes`, so 10^15 stays at "1000T".
    while (combatPower >= 1000 && steps < 4) {
        combatPower /= 1000;
        ++steps;
    }
    return fmt::format("{}{}", combatPower, suffixes[steps]);
}

std::string FormatMoney2(double number) {
    // Works on the digits of the amount in hundredths, so the last two digits of `d` are the
    // decimals.
    const std::int64_t hundredths = WholePart(number * 100);
    const std::string d = fmt::format("{}", hundredths);
    const size_t length = d.size();
    if (hundredths <= 99'999) {
        std::string text;
        // Five digits mean 100 to 999.99, where three whole digits fill the room: 99999 gives
        // "999".
        if (length == 5) return d.substr(0, 3);
        if (length >= 3) {
            // Takes as many decimals as complete three digits: 123 gives "1,23" and 1234 gives
            // "12,3".
            text = d.substr(0, length - 2) + "," + d.substr(length - 2, 3 - (length - 2));
        } else {
            // Below one unit a single digit needs a leading zero: 5 gives "0,05", 50 gives "0,50".
            text = "0," + std::string(length == 1 ? "0" : "") + d;
        }
        while (!text.empty() && text.back() == '0') text.pop_back();
        // The zeros go first and stop at the mark, so whole zeros survive: "10,0" becomes "10,"
        // and then "10".
        if (!text.empty() && text.back() == ',') text.pop_back();
        return text;
    }
    // Eleven digits are the two decimals plus nine for "B". This must come before the suffix
    // lookup, whose index would pass the end of the table from 15 digits on.
    if (length >= 15) return d.substr(0, length - 11) + "B";
    static constexpr const char* suffixes[] = {"K", "M", "B"};
    // Lengths 6 to 8 take "K", 9 to 11 "M" and 12 to 14 "B", with one, two or three leading digits
    // in each group. For 12345 the hundredths are 1234500, seven digits, giving "12K".
    const char* suffix = suffixes[(length - 6) / 3];
    return d.substr(0, length % 3 + 1) + suffix;
}

std::string FormatMoneyForVipPoint(double number) {
    const std::int64_t value = WholePart(number);
    const std::string s = fmt::format("{}", value);
    if (value < 10'000) return s;
    if (value < 10'000'000) return Drop(s, 3, "K");
    if (value >= 10'000'000'000) return Drop(s, 9, "B");
    // Dropping five digits leaves the millions and one decimal: 12345678 gives "123" and so
    // "12.3M". A decimal of 0 is left out, so 12045678 gives "12M".
    const std::string t = s.substr(0, s.size() - 5);
    if (t.back() != '0') return t.substr(0, t.size() - 1) + "." + t.back() + "M";
    return Drop(s, 6, "M");
}

std::string FormatNumberv2(float number) {
    const char* suffix = "";
    double value = number;
    if (number >= 1e9F) {
        value = number / 1e9;
        suffix = "B";
    } else if (number >= 1e6F) {
        value = number / 1e6;
        suffix = "M";
    } else if (number >= 1e3F) {
        value = number / 1e3;
        suffix = "K";
    }
    // The scaled value picks the pattern, with fewer decimals as it grows: 123456 becomes 123.456
    // and takes two. The grouped pattern is reached only in the "B" range, from 10^12 up. Negative
    // numbers stay unscaled and take the last pattern.
    const char* pattern = value >= 1000  ? "#,##0"
                          : value >= 100 ? "0.##"
                          : value >= 10  ? "0.###"
                                         : "0.####";
    return Engine::FormatNumber(value, pattern) + suffix;
}

}  // namespace NumberFormatUtil

namespace ColorUtilitites {

bool ParseHtmlColour(const std::string& text, TextColour& colour) {
    std::string hex = text.starts_with('#') ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const auto value = std::strtoul(hex.substr(i * 2, 2).c_str(), nullptr, 16);
        // Needed because strtoul alone accepts signs and leading spaces and stops quietly at a
        // wrong character.
        const bool digits =
            hex.substr(i * 2, 2).find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!digits) return false;
        channels[i] = static_cast<unsigned>(value);
    }
    // Written only after all pairs parsed, so a failed call leaves `colour` as it was. Six digits
    // keep alpha at 255: "#FF3300" gives 1, 0.2, 0, 1.
    colour = {channels[0] / 255.0F, channels[1] / 255.0F, channels[2] / 255.0F,
              channels[3] / 255.0F};
    return true;
}

const Engine::OrderedMap<int, RarityTextColor>& DictRarityTextColor() {
    static const Engine::OrderedMap<int, RarityTextColor> table = [] {
        Engine::OrderedMap<int, RarityTextColor> rows;
        rows[1] = {"#97FD88"};
        for (const int level : {2, 3}) rows[level] = {"#1CD2FF"};
        for (const int level : {4, 5}) rows[level] = {"#F81FFF"};
        for (const int level : {6, 7}) rows[level] = {"#FAA01C"};
        for (const int level : {8, 9}) rows[level] = {"#F60351"};
        for (int level = 10; level <= 15; ++level) rows[level] = {"#C0AEFA", true, "#EDE6FC"};
        return rows;
    }();
    return table;
}

std::array<TextColour, 4> GetRarityStarTextColor(int level) {
    const TextColour white;
    const std::array<TextColour, 4> allWhite{white, white, white, white};
    const RarityTextColor* row = DictRarityTextColor().Find(level);
    if (!row) return allWhite;
    TextColour top;
    if (!ParseHtmlColour(row->color, top)) return allWhite;
    TextColour bottom = top;
    // Without a gradient the bottom equals the top. Level 10 runs from "#C0AEFA" at the top
    // corners to "#EDE6FC" at the bottom ones.
    if (row->useGradient && !ParseHtmlColour(row->gradientColor, bottom)) return allWhite;
    return {top, top, bottom, bottom};
}

TextColour ParseColor(float r, float g, float b) {
    // A component of 255 gives about 0.996, not 1, which is why these colours differ slightly from
    // the same values read by ParseHtmlColour.
    return {r / 256, g / 256, b / 256, 1};
}

namespace {
TextColour Border() {
    return ParseColor(68, 41, 14);
}
TextColour WithBorder(TextColour main, TextColour* border) {
    // Callers that need no border pass null.
    if (border) *border = Border();
    return main;
}
}  // namespace

TextColour GetDesDard() {
    return ParseColor(89, 40, 0);
}
TextColour GetDesLight(TextColour* border) {
    return WithBorder(ParseColor(248, 246, 242), border);
}
TextColour GetNormal(TextColour* border) {
    return WithBorder(ParseColor(248, 246, 242), border);
}
void GetTitleNormal(TextColour& upper, TextColour& lower) {
    upper = ParseColor(0, 255, 232);
    lower = ParseColor(4, 160, 255);
}
void GetTitleSpecial(TextColour& upper, TextColour& lower) {
    upper = ParseColor(255, 254, 134);
    lower = ParseColor(255, 165, 16);
}
TextColour GetOrange() {
    return ParseColor(230, 92, 0);
}
TextColour GetRed(TextColour* border) {
    return WithBorder(ParseColor(255, 51, 0), border);
}
TextColour GetGreen(TextColour* border) {
    return WithBorder(ParseColor(154, 230, 52), border);
}
TextColour GetLightOrange(TextColour* border) {
    return WithBorder(ParseColor(246, 223, 177), border);
}
TextColour GetCyan() {
    return ParseColor(0, 250, 255);
}
TextColour GetWhite() {
    // Set directly, as ParseColor would stay just below 1.
    return {1, 1, 1, 1};
}
TextColour GetLightGreen() {
    return ParseColor(152, 226, 51);
}
TextColour GetDarkGrey() {
    return ParseColor(105, 102, 102);
}
TextColour GetLightBlue() {
    return ParseColor(112, 239, 224);
}
TextColour GetLightBlack() {
    return ParseColor(50, 50, 50);
}

}  // namespace ColorUtilitites

namespace StatTypeUtilities {
std::string GetStaticName(StatType statType) {
    switch (statType) {
        case StatType::Attack:
            return "STRING_ATK";
        case StatType::Defence:
            return "STRING_DEF";
        case StatType::Critical:
            return "STRING_CRIT";
        case StatType::CriticalDamage:
            return "STRING_CRIT_DAMAGE";
        case StatType::MaxHp:
            return "STRING_HP";
        case StatType::AttackRate:
            return "STRING_ATTACK_RATE";
        default:
            return "";
    }
}
}  // namespace StatTypeUtilities

namespace Utilities {
std::string GetInfoTeamBuff(const std::vector<BonusStat>& stats,
                            const std::function<std::string(std::string_view)>& translate) {
    std::string text;
    for (const BonusStat& stat : stats) {
        // AttackRate has a name key but is treated here like a stat without one: it is logged and
        // skipped.
        const std::string key = stat.Type == StatType::AttackRate
                                    ? std::string()
                                    : StatTypeUtilities::GetStaticName(stat.Type);
        if (key.empty()) {
            Engine::LogError(Engine::LogChannel::General, "no team buff text for stat {}",
                             Engine::EnumName(stat.Type));
            continue;
        }
        // The value is a fraction: 0.25 is shown as "+25%".
        text += fmt::format("{} +{}% \t", translate(key),
                            Engine::FormatNumber(static_cast<double>(stat.Value) * 100, "F0"));
    }
    while (!text.empty() && text.back() == '\t') text.pop_back();
    // Only tabs were removed, so the space after the last "%" remains.
    return text;
}
}  // namespace Utilities

}  // namespace Velkar
