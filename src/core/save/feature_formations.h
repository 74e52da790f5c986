// The formations that features keep outside the save: the friendly battle's, the maze run's and
// the tokens hunter's. Each feature binds a reader for its place; the save queries list them in a
// fixed order, whichever feature registered first.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Velkar {

enum class FeatureFormation { FriendBattle, ArcaneMaze, TokensHunter };

namespace FeatureFormations {

// The reader answers the feature's formation, to read or change in place, or none while the
// feature holds no data.
using Reader = std::function<std::vector<std::string>*()>;

void Bind(FeatureFormation place, Reader reader);
std::vector<std::string>* Find(FeatureFormation place);
// Drops every reader (the end of a run, and tests).
void Clear();

}  // namespace FeatureFormations

}  // namespace Velkar
