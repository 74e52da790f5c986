// Per-user values kept only on this device, under keys that begin with the player's id so that
// several accounts on one device do not share them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/registry/ingame_registry.h"

namespace Velkar {

// The user id that begins every local key: the held save's id, or "user" before sign-in.
std::string LocalUserId();

// Shared body of the named local stores.
class LocalDataStore {
public:
    virtual ~LocalDataStore() = default;
    virtual std::string DataName() const = 0;

    // userId + "_" + DataName() + "_" + key.
    std::string BuildKey(std::string_view key) const;
    // Reads never fail: a missing or unreadable value gives the default.
    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value) const;
    std::int64_t GetLong(std::string_view key) const;
    void SetLong(std::string_view key, std::int64_t value) const;
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value) const;
};

// A named local store that is also a per-login manager.
template <class T>
class LocalData : public SingletonIngameHandler<T>, public LocalDataStore {};

// Fast-reward ads the player watched.
class FastRewardLocalData : public LocalData<FastRewardLocalData> {
public:
    std::string DataName() const override { return "fastReward"; }
    int AdsWatched() const { return GetInt("adsWatch"); }
    void SetAdsWatched(int value) const { SetInt("adsWatch", value); }
};

// For each feature, the features already announced as unlocked from it.
class FeatureCheckUnlockLocalData : public LocalData<FeatureCheckUnlockLocalData> {
public:
    std::string DataName() const override { return "featureCheckUnlock"; }
    static std::string GenFeatureKey(std::string_view feature);
    bool CheckFeatureIsCheckUnlock(std::string_view feature, std::string_view checkFeature) const;
    void SaveFeatureCheckedUnlock(std::string_view feature, std::string_view refFeature) const;
};

}  // namespace Velkar
