// Whether a player's name could be read as a hero's, for tests of the sample players: a name one
// letter from a hero's reads as a misspelt hero in a list of friends or applicants.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::Testing {

// The hero's name, as shown, that `playerName` equals or is one letter from (a letter added,
// dropped or changed, in any letter case); empty when it reads as nobody's.
std::string HeroNameLike(std::string_view playerName);

}  // namespace Velkar::Testing
