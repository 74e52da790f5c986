// The maze battle pass: a season's track of levels fed by points earned in maze battles, each
// level with a free and a premium reward. The server keeps the pass and decides every claim;
// this manager fetches the season's configuration and the player's record, keeps them in its
// answer cache and sends the two commands: choose a reward set, and claim what is due.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/maze/maze_pass.h"

namespace Velkar {

namespace MazeBattlePass {

// A level's reward text as items; an empty text is no reward.
std::vector<Item> ParseRewards(const std::string& text);

// The rows of set `setNumber`, in track order: the row at place i is level i.
std::vector<const MazeBattlePassRewardConfig*> RowsOfSet(const MazeBattlePassConfigResponse& config,
                                                         int setNumber);
// Levels of the chosen set whose points are reached.
int ReachedLevels(const MazeBattlePassConfigResponse& config,
                  const MazeBattlePassDataResponse& data);
// Something is due: a reached level whose free reward, or (with premium) premium reward, is
// not claimed yet. With no set chosen no row matches.
bool HasRewardDue(const MazeBattlePassConfigResponse& config,
                  const MazeBattlePassDataResponse& data);
// Free and premium rewards of the chosen set's levels (only the reached ones when
// `reachedOnly`), summed by id in the order of first appearance.
std::vector<Item> SumRewards(const MazeBattlePassConfigResponse& config,
                             const MazeBattlePassDataResponse& data, bool reachedOnly);

}  // namespace MazeBattlePass

class MazeBattlePassManager : public Engine::Object,
                              public SingletonIngameHandler<MazeBattlePassManager> {
public:
    using Config = Engine::Ref<MazeBattlePassConfigResponse>;
    using PlayerData = Engine::Ref<MazeBattlePassDataResponse>;

    static constexpr std::string_view Key_ConFig = "Config";
    static constexpr std::string_view Key_PlayerData = "PlayerData";
    static constexpr std::string_view kFeature = "mazeBattlePass";

    // The game entry's load: the configuration, then the player's record.
    Engine::Task<> InitData();
    Engine::Task<> InitConfig();
    Engine::Task<> InitPlayerData();
    // The cached entry when fresh, else fetched (and cached when the server answers).
    Engine::Task<Config> GetConfig();
    Engine::Task<PlayerData> GetPlayerData(bool needRefresh);
    // The cached entries only, never fetched.
    Config GetConfigLoaded();
    PlayerData GetDataLoaded();

    // The pass button of the maze shows while the feature is open and the season runs.
    bool CheckBattlePassActive();
    // The shop's maze pass badge.
    bool CheckRedot();

    // Sends the set's place; the answer, or none when refused (logged, no box). The caller has
    // written the set into the cached record already.
    Engine::Task<PlayerData> SetReward(int selectItem);
    // Claims everything due; a refusal shows the error box and gives none. A success marks the
    // record stale, so the next read fetches it.
    Engine::Task<std::optional<ClaimMazeBattlePassDataResponse>> ClaimReward();

    Engine::Task<std::vector<Item>> GetAllItemRewardConfig();
    Engine::Task<std::vector<Item>> GetCurentRewardConfig();

    void SetChangeProgressData(const std::string& key);
    // Keeps a record that came with something else (the shop's tab); none empties the entry.
    void MannualSetData(const std::string& type, PlayerData response);

    std::string RegisterName() const { return "MazeBattlePassManager"; }

protected:
    void OnDispose() override {}

private:
    Engine::Task<std::vector<Item>> Rewards(bool reachedOnly);

    Temporary temporary;
};

}  // namespace Velkar
