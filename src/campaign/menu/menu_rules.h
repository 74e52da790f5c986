// The arithmetic of the menu's header (short amount texts and the experience bar) and the team
// a skipped tutorial starts with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velkar {

struct DicCharacterCard;

// Above 99999, trailing zeros are cut exactly ("1200K", "5M", "3B"); every other number is
// grouped by thousands ("123,456").
std::string ExactShortText(std::int64_t number);
// The experience bar's width: full at the last level, otherwise experience over the need,
// never below 0 and not capped above 1.
float ExpBarScale(std::int64_t totalExp, std::int64_t expNeed, bool atMaxLevel);
// The team a skipped tutorial starts with: the first five different heroes of the roster in its
// order, padded with empty slots to five.
std::vector<std::string> SkipFormation(const DicCharacterCard& cards);

}  // namespace Velkar
