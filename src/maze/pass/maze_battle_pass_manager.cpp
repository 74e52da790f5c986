/*
 * Caches the season's configuration and the player's record under two keys and works out from them
 * which levels are reached, whether a reward is due and what the rewards add up to. GetConfig and
 * GetPlayerData go to the server when the cache cannot answer, while the Loaded getters and the
 * two checks read the cache alone. Rewards loads both and passes them to the stateless
 * MazeBattlePass functions. Requests hold the manager through Self while they wait, and test
 * IsDestroyed before they write to the cache.
 */
#include "maze/pass/maze_battle_pass_manager.h"

#include "core/progress/progress_utils.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "net/endpoints/endpoint_paths.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/net/request_records.h"

namespace Velkar {

namespace {

// The pass's paths, named as the environment table names them.
const std::string API_MazeBattlePassConfig = GameApi("/event/MazeBattlePass/config");
const std::string API_MazeBattlePassData = GameApi("/maze/battle-pass");
const std::string API_MazeBattlePassSetReward = GameApi("/maze/battle-pass/choose-set-reward");
const std::string API_MazeBattlePassClaimReward = GameApi("/maze/battle-pass/claim-reward");

// Merges by itemId with a linear search and keeps the order in which ids first appear. With 10 of
// id 5 held, adding 1 of id 7 and 3 of id 5 gives 13 of id 5, then 1 of id 7. Repeated ids inside
// `items` merge too, because `total` is searched anew for each item.
void AddInto(std::vector<Item>& total, const std::vector<Item>& items) {
    for (const Item& item : items) {
        bool added = false;
        for (Item& held : total) {
            if (held.itemId != item.itemId) continue;
            held.number += item.number;
            added = true;
            break;
        }
        if (!added) total.push_back(item);
    }
}

}  // namespace

// ---- Rules ----

std::vector<Item> MazeBattlePass::ParseRewards(const std::string& text) {
    if (text.empty()) return {};
    return Utilities::ParseStringToListItem(text);
}

// The pointers lead into the configuration's own list, so they are valid only while `config` lives
// and that list is unchanged. Nothing is sorted here: track order is simply the order of the
// configuration.
std::vector<const MazeBattlePassRewardConfig*> MazeBattlePass::RowsOfSet(
    const MazeBattlePassConfigResponse& config, int setNumber) {
    std::vector<const MazeBattlePassRewardConfig*> rows;
    for (const MazeBattlePassRewardConfig& row : config.MazeBattlePassRewardConfig)
        if (row.setNumber == setNumber) rows.push_back(&row);
    return rows;
}

int MazeBattlePass::ReachedLevels(const MazeBattlePassConfigResponse& config,
                                  const MazeBattlePassDataResponse& data) {
    int count = 0;
    // A level counts as reached when its points are equal to or below the player's. With levels at
    // 50, 100 and 200 and a player at 100, the result is 2.
    for (const MazeBattlePassRewardConfig* row : RowsOfSet(config, data.setNumber))
        if (row->point <= data.point) ++count;
    return count;
}

bool MazeBattlePass::HasRewardDue(const MazeBattlePassConfigResponse& config,
                                  const MazeBattlePassDataResponse& data) {
    const int reached = ReachedLevels(config, data);
    // The claimed fields are counts, compared with the count of reached levels; this relies on
    // levels being claimed in track order. With 3 reached, 3 free claimed and 1 premium claimed,
    // something is due only if premium is unlocked.
    return data.freeClaimed < reached || (data.isUnlockPremium && data.premiumClaimed < reached);
}

std::vector<Item> MazeBattlePass::SumRewards(const MazeBattlePassConfigResponse& config,
                                             const MazeBattlePassDataResponse& data,
                                             bool reachedOnly) {
    std::vector<Item> total;
    for (const MazeBattlePassRewardConfig* row : RowsOfSet(config, data.setNumber)) {
        // Skips the row rather than ending the loop, so the sum does not depend on the rows being
        // sorted by points. Neither the claimed counts nor the premium flag is consulted: the
        // totals describe what the levels hold, not what is still open.
        if (reachedOnly && row->point > data.point) continue;
        AddInto(total, ParseRewards(row->normalReward));
        AddInto(total, ParseRewards(row->premiumReward));
    }
    return total;
}

// ---- Loads ----

Engine::Task<> MazeBattlePassManager::InitData() {
    auto keep = Self<MazeBattlePassManager>();
    // InitConfig logs a failure and returns normally, so the record is requested even when the
    // configuration could not be loaded.
    co_await InitConfig();
    co_await InitPlayerData();
}

Engine::Task<> MazeBattlePassManager::InitConfig() {
    auto keep = Self<MazeBattlePassManager>();
    const auto answer = co_await ServerManager::Instance().UserApiGet<MazeBattlePassConfigResponse>(
        API_MazeBattlePassConfig);
    if (IsDestroyed()) co_return;
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events,
                        "There was an error while retrieving maze battle pass config data");
        co_return;
    }
    // Reached only on success, so a failed load leaves an earlier entry in place. Unlike
    // GetConfig, this load does not look at the cache first.
    temporary.SetData(std::string(Key_ConFig),
                      Engine::MakeRef<MazeBattlePassConfigResponse>(answer));
}

Engine::Task<> MazeBattlePassManager::InitPlayerData() {
    auto keep = Self<MazeBattlePassManager>();
    const auto answer = co_await ServerManager::Instance().UserApiGet<MazeBattlePassDataResponse>(
        API_MazeBattlePassData);
    if (IsDestroyed()) co_return;
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events,
                        "There was an error while retrieving battle battle pass player data");
        co_return;
    }
    temporary.SetData(std::string(Key_PlayerData),
                      Engine::MakeRef<MazeBattlePassDataResponse>(answer));
}

Engine::Task<MazeBattlePassManager::Config> MazeBattlePassManager::GetConfig() {
    auto keep = Self<MazeBattlePassManager>();
    if (Config cached = GetConfigLoaded()) co_return cached;
    const auto answer = co_await ServerManager::Instance().UserApiGet<MazeBattlePassConfigResponse>(
        API_MazeBattlePassConfig);
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events,
                        "There was an error while retrieving battle battle pass config");
        co_return Config{};
    }
    auto config = Engine::MakeRef<MazeBattlePassConfigResponse>(answer);
    // Only the cache write depends on the manager still being in use; the caller gets the fetched
    // configuration either way.
    if (!IsDestroyed()) temporary.SetData(std::string(Key_ConFig), config);
    co_return config;
}

Engine::Task<MazeBattlePassManager::PlayerData> MazeBattlePassManager::GetPlayerData(
    bool needRefresh) {
    auto keep = Self<MazeBattlePassManager>();
    // With `needRefresh` the cache is bypassed, as the purchase screen does after buying. If that
    // request fails the caller gets an empty reference, while the cached entry is left as it was.
    if (!needRefresh) {
        if (PlayerData cached = GetDataLoaded()) co_return cached;
    }
    const auto answer = co_await ServerManager::Instance().UserApiGet<MazeBattlePassDataResponse>(
        API_MazeBattlePassData);
    if (answer.Failed()) {
        Engine::LogInfo(
            Engine::LogChannel::Events,
            "There was no maze battle pass or error while retrieving maze battle pass data");
        co_return PlayerData{};
    }
    auto data = Engine::MakeRef<MazeBattlePassDataResponse>(answer);
    if (!IsDestroyed()) temporary.SetData(std::string(Key_PlayerData), data);
    co_return data;
}

MazeBattlePassManager::Config MazeBattlePassManager::GetConfigLoaded() {
    Config config;
    // When the cache has no usable entry, `config` stays empty, and that empty reference is what
    // sends GetConfig to the server.
    temporary.TryGetTempDataIfNoChange(std::string(Key_ConFig), config);
    return config;
}

MazeBattlePassManager::PlayerData MazeBattlePassManager::GetDataLoaded() {
    PlayerData data;
    temporary.TryGetTempDataIfNoChange(std::string(Key_PlayerData), data);
    return data;
}

// ---- Checks ----

bool MazeBattlePassManager::CheckBattlePassActive() {
    const PlayerData data = GetDataLoaded();
    // Until a record has been loaded the pass counts as inactive, since the season's end is known
    // only from the record.
    if (!data) return false;
    return Utilities::CheckUnlockFeature(kFeature) && TimeManager::HasInstance() &&
           TimeManager::Instance().AfterNow(data->endTime);
}

bool MazeBattlePassManager::CheckRedot() {
    const Config config = GetConfigLoaded();
    const PlayerData data = GetDataLoaded();
    // No request is made here, so the badge stays off until both entries are loaded. After a claim
    // has marked the record as changed, it stays off until the record is fetched again.
    if (!config || !data) return false;
    return MazeBattlePass::HasRewardDue(*config, *data);
}

// ---- Commands ----

Engine::Task<MazeBattlePassManager::PlayerData> MazeBattlePassManager::SetReward(int selectItem) {
    auto keep = Self<MazeBattlePassManager>();
    MazeBattlePassSetRewardRequest request;
    request.setNumber = selectItem;
    const auto answer = co_await ServerManager::Instance().UserApiPost<MazeBattlePassDataResponse>(
        request, API_MazeBattlePassSetReward);
    if (answer.Failed()) {
        Engine::LogError(Engine::LogChannel::Events,
                         "There was error while setting maze battle pass reward");
        co_return PlayerData{};
    }
    // The returned record is not cached here. The panel has already written the set number into
    // its own record and uses this result only to tell success from refusal.
    co_return Engine::MakeRef<MazeBattlePassDataResponse>(answer);
}

Engine::Task<std::optional<ClaimMazeBattlePassDataResponse>> MazeBattlePassManager::ClaimReward() {
    auto keep = Self<MazeBattlePassManager>();
    ServerManager& server = ServerManager::Instance();
    // The request names neither a level nor a column, so the row the player tapped does not narrow
    // the claim.
    auto answer =
        co_await server.UserApiPost<ClaimMazeBattlePassDataResponse>(API_MazeBattlePassClaimReward);
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    // A claim answer is of another type than the record and cannot replace it, so the entry is
    // only marked as changed. The panel's next Init then fetches the new claimed counts.
    if (!IsDestroyed()) SetChangeProgressData(std::string(Key_PlayerData));
    co_return answer;
}

Engine::Task<std::vector<Item>> MazeBattlePassManager::Rewards(bool reachedOnly) {
    auto keep = Self<MazeBattlePassManager>();
    const Config config = co_await GetConfig();
    const PlayerData data = co_await GetPlayerData(false);
    // An empty list therefore has several causes: a failed load, no set chosen yet, or, for the
    // reached levels, too few points.
    if (!config || !data) co_return std::vector<Item>{};
    co_return MazeBattlePass::SumRewards(*config, *data, reachedOnly);
}

Engine::Task<std::vector<Item>> MazeBattlePassManager::GetAllItemRewardConfig() {
    return Rewards(false);
}

Engine::Task<std::vector<Item>> MazeBattlePassManager::GetCurentRewardConfig() {
    return Rewards(true);
}

void MazeBattlePassManager::SetChangeProgressData(const std::string& key) {
    temporary.SetChange(key);
}

// `type` is the cache key. The value is a player record, so Key_PlayerData is the key under which
// GetDataLoaded will find it.
void MazeBattlePassManager::MannualSetData(const std::string& type, PlayerData response) {
    temporary.SetData(type, std::move(response));
}

}  // namespace Velkar
