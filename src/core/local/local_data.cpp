/*
 * Stores small values in the preferences under keys that carry the user id and the store's
 * DataName, so that users and stores keep separate entries. Reads work without preferences and
 * then give 0 or empty text. The feature store builds on GetString and SetString, keeping for each
 * feature a list of names joined by ";".
 */
#include "core/local/local_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "platform/storage/preferences.h"
#include "records/core/compact_text.h"
#include "records/core/user.h"

namespace Velkar {

// The id is looked up on each call, so keys move from "user" to the save's own id as soon as a
// save exists; a value written under one is not read under the other.
std::string LocalUserId() {
    const User* save = GameData::TrySave();
    return save ? save->id : std::string("user");
}

std::string LocalDataStore::BuildKey(std::string_view key) const {
    return fmt::format("{}_{}_{}", LocalUserId(), DataName(), key);
}

int LocalDataStore::GetInt(std::string_view key) const {
    const auto* preferences = GameData::TryPreferences();
    return preferences ? preferences->GetInt(BuildKey(key), 0) : 0;
}

void LocalDataStore::SetInt(std::string_view key, int value) const {
    Engine::LogDebug(Engine::LogChannel::Saves, "Local Save {} = {}", key, value);
    GameData::Preferences().SetInt(BuildKey(key), value);
}

std::int64_t LocalDataStore::GetLong(std::string_view key) const {
    // Longs are kept as decimal text, so a missing entry or text that is no number reads as 0.
    return Engine::ParseInt64(GetString(key)).value_or(0);
}

void LocalDataStore::SetLong(std::string_view key, std::int64_t value) const {
    Engine::LogDebug(Engine::LogChannel::Saves, "Local Save {} = {}", key, value);
    GameData::Preferences().SetString(BuildKey(key), fmt::format("{}", value));
}

std::string LocalDataStore::GetString(std::string_view key) const {
    const auto* preferences = GameData::TryPreferences();
    return preferences ? preferences->GetString(BuildKey(key), "") : std::string();
}

void LocalDataStore::SetString(std::string_view key, std::string_view value) const {
    Engine::LogDebug(Engine::LogChannel::Saves, "Local Save {} = {}", BuildKey(key), value);
    GameData::Preferences().SetString(BuildKey(key), value);
}

std::string FeatureCheckUnlockLocalData::GenFeatureKey(std::string_view feature) {
    return fmt::format("feature_{}", feature);
}

bool FeatureCheckUnlockLocalData::CheckFeatureIsCheckUnlock(std::string_view feature,
                                                            std::string_view checkFeature) const {
    const std::string stored = GetString(GenFeatureKey(feature));
    const auto pieces = CompactText::Split(stored, ";");
    // Whole pieces are compared, so a stored "arena2" does not count as "arena", which a substring
    // search would accept.
    return std::find(pieces.begin(), pieces.end(), checkFeature) != pieces.end();
}

void FeatureCheckUnlockLocalData::SaveFeatureCheckedUnlock(std::string_view feature,
                                                           std::string_view refFeature) const {
    const std::string key = GenFeatureKey(feature);
    const std::string stored = GetString(key);
    // An empty store splits into one empty piece, so the stored text begins with ";".
    auto pieces = CompactText::Split(stored, ";");
    // A name already stored leaves the text as it is, so repeats do not lengthen it. From an empty
    // store, saving "shop" gives ";shop", and "arena" after it gives ";shop;arena". A name must
    // not contain ";", or it would be read back as several.
    if (std::find(pieces.begin(), pieces.end(), refFeature) != pieces.end()) return;
    pieces.emplace_back(refFeature);
    SetString(key, fmt::format("{}", fmt::join(pieces, ";")));
}

}  // namespace Velkar
