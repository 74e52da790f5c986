/*
 * Turns amounts, stars and ids into the short texts and values that widgets display. Most cost
 * labels write their numbers through Amount, and the exchange label uses PlainNumber instead. The
 * coloured ones return rich-text markup, so they need a label that interprets colour tags.
 */
#include "widgets/common/widget_texts.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "core/progress/progress_utils.h"
#include "core/text/number_format.h"
#include "engine/values/number.h"

namespace Velkar::WidgetTexts {

std::string ShortMoney(double amount) {
    return NumberFormatUtil::FormatMoney(amount);
}

std::string Amount(double amount) {
    return ShortMoney(amount);
}

std::string CellAmount(float amount) {
    if (amount == 0) return {};
    return Amount(static_cast<double>(amount));
}

std::string PlainNumber(float value) {
    return Engine::FloatText(value);
}

std::string BonusText(int multiple) {
    // The multiple includes the base amount, so 100 is taken off: 3 gives "+200%" and 1 gives
    // "+0%".
    return fmt::format("+{}%", multiple * 100 - 100);
}

std::string PriceText(float amount, float owned) {
    const std::string_view colour = owned >= amount ? kEnoughColour : kNotEnoughColour;
    return fmt::format("<color={}>{}</color>", colour, Amount(amount));
}

// The required amount comes first here, whereas the other cost helpers take it as `amount`; both
// are floats, so swapped arguments compile. Owning exactly the requirement counts as enough.
std::string CostText(float require, float owned) {
    const std::string_view colour = require <= owned ? kEnoughColour : kNotEnoughColour;
    return fmt::format("<color={}>{}</color>/{}", colour, Amount(owned), Amount(require));
}

std::string NormalCostText(float amount, float owned) {
    return Amount(owned) + "/" + Amount(amount);
}

std::string ExchangeText(float amount, float owned) {
    const std::string_view colour = amount <= owned ? kExchangeEnoughColour : kNotEnoughColour;
    return fmt::format("<color={}>{}</color>/{}", colour, PlainNumber(owned), PlainNumber(amount));
}

// The views point at string literals, so they stay valid after the call.
std::string_view ChestHours(std::string_view itemId) {
    if (itemId == "ITEM014" || itemId == "ITEM017" || itemId == "ITEM024") return "2";
    if (itemId == "ITEM015" || itemId == "ITEM018" || itemId == "ITEM025") return "8";
    if (itemId == "ITEM016" || itemId == "ITEM019" || itemId == "ITEM026") return "24";
    return {};
}

int FixNumberStarView(int star) {
    // Grade 10 and below gives 0, 12 gives 2, and anything above 15 stays at 5.
    return std::clamp(star - 10, 0, 5);
}

int BigCardStars(int star) {
    // Stars repeat in cycles of five: 5 gives 5, 6 starts again at 1, and 10 gives 5. Subtracting
    // before the modulo keeps multiples of five from becoming 0.
    return star <= 0 ? 0 : (star - 1) % 5 + 1;
}

RaceCharacterType RaceFromHeroId(std::string_view id) {
    // Guards the read of the second character below, which is matched in upper case only.
    if (id.size() < 2) return RaceCharacterType::Human;
    switch (id[1]) {
        case 'B':
            return RaceCharacterType::Beast;
        case 'I':
            return RaceCharacterType::Immortal;
        case 'M':
            return RaceCharacterType::Machine;
        case 'T':
            return RaceCharacterType::Transcended;
        default:
            return RaceCharacterType::Human;
    }
}

std::optional<RaceCharacterType> RaceByExactName(std::string_view text) {
    static constexpr std::pair<std::string_view, RaceCharacterType> names[] = {
        {"Machine", RaceCharacterType::Machine},   {"Beast", RaceCharacterType::Beast},
        {"Human", RaceCharacterType::Human},       {"Transcended", RaceCharacterType::Transcended},
        {"Immortal", RaceCharacterType::Immortal}, {"Unknown", RaceCharacterType::Unknown}};
    for (const auto& [name, race] : names)
        if (name == text) return race;
    return std::nullopt;
}

int MinimumStar(RarityCharacter rarity) {
    if (rarity == RarityCharacter::Elite) return 2;
    if (rarity == RarityCharacter::Legendary) return 4;
    return 1;
}

}  // namespace Velkar::WidgetTexts
