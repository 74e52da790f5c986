// The small text and number rules the widgets share: short amounts, cost colours, the hours of
// timed chests, star counts and the race read from a hero id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/heroes/hero_enums.h"

namespace Velkar::WidgetTexts {

inline constexpr std::string_view kEnoughColour = "white";
inline constexpr std::string_view kNotEnoughColour = "#FF3300";
inline constexpr std::string_view kExchangeEnoughColour = "#00FF0A";

// The shared short amount: below 100,000 every digit, then whole groups of three dropped for
// "K", "M" or "B".
std::string ShortMoney(double amount);
// The amount of an item cell or a price: the shared short amount, cut to a whole number
// ("99999", "100K", "1234K").
std::string Amount(double amount);
// A cell's amount: Amount, empty for an amount of 0.
std::string CellAmount(float amount);
// The float as plain text without grouping or suffix (1 gives "1", 2.5 gives "2.5").
std::string PlainNumber(float value);

// "+100%" for a multiple of 2.
std::string BonusText(int multiple);

// Cost labels, their amounts as Amount writes them: "<color=white>5</color>" when `owned`
// covers `amount`, red otherwise.
std::string PriceText(float amount, float owned);
// Owned first, required second, the owned part coloured: "<color=#FF3300>3</color>/10".
std::string CostText(float require, float owned);
// "3/10" without colour.
std::string NormalCostText(float amount, float owned);
// The exchange form: owned in green when it covers the amount, red otherwise, plain numbers.
std::string ExchangeText(float amount, float owned);

// The hours of a timed chest ("2", "8", "24"), or empty for any other item.
std::string_view ChestHours(std::string_view itemId);

// Star pictures shown beside frames: grades 11 to 15 add one to five.
int FixNumberStarView(int star);
// Star pictures of the big card: (star - 1) mod 5 + 1, none for 0.
int BigCardStars(int star);
// The race named by a hero id's second letter; Human for anything else.
RaceCharacterType RaceFromHeroId(std::string_view id);
// A race written by its exact name ("Beast"; "beast" is none).
std::optional<RaceCharacterType> RaceByExactName(std::string_view text);
// The lowest star a configured hero of this rarity is shown with.
int MinimumStar(RarityCharacter rarity);

}  // namespace Velkar::WidgetTexts
