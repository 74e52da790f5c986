/*
 * Compares a player's name with the heroes' shown names, all in lower case, and gives back the
 * first hero in table order that is at most one edit away.
 */
#include "tests/support/hero_names.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"

namespace Velkar::Testing {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The fewest letters to add, drop or change to turn one text into the other.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // Just the row above is kept: previous[j] is the distance from the first i-1 letters of `a` to
    // the first j of `b`. For "lena" and "lina" the last cell is 1.
    std::vector<std::size_t> previous(b.size() + 1);
    // From an empty text, j letters take j additions.
    std::iota(previous.begin(), previous.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::vector<std::size_t> current(b.size() + 1);
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1,
                                   previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        }
        previous = std::move(current);
    }
    return previous[b.size()];
}

}  // namespace

std::string HeroNameLike(std::string_view playerName) {
    const std::string player = Lower(playerName);
    for (const auto& row : GameData::Config().FollowerCharacter) {
        const std::string hero = ScreenTexts::Tr("CHARACTER_" + row->followerId);
        // The untouched name is returned, not its lower-case copy.
        if (EditDistance(player, Lower(hero)) <= 1) return hero;
    }
    return {};
}

}  // namespace Velkar::Testing
