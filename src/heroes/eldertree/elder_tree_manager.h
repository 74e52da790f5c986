// The elder tree service: local level-ups with their batched sync, the branch reset, the spirit
// claim, the push handler of the unclaimed spirits, and the tree as a bonus source.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "net/realtime/notification_handler.h"
#include "records/heroes/progression_wire.h"
#include "services/power/bonus_adder.h"

namespace Velkar {

struct BaseResponse;
struct ElderTreeResponse;

// Receives "ElderTree": the whole list of spirits still to claim.
class ElderTreeMessageHandler
    : public NotificationModelHandler<ElderTreeMessageHandler, ElderTreeMessage> {
public:
    static constexpr std::string_view kType = "ElderTree";
    std::string GetTypeMessage() const override { return std::string(kType); }

protected:
    void HandleMessage(ElderTreeMessage e) override;
};

// An Object, so that a sync running at log-out keeps it alive until the sync ends.
class ElderTreeManager : public Engine::Object, public SingletonIngameHandler<ElderTreeManager> {
public:
    static constexpr std::string_view kAnalyticsFeature = "elderTree";

    void OnStart() override;
    void OnRefreshProfileData() override;

    std::vector<Engine::Ref<ElderTreeResponse>>* GetElderTreeData() const;
    std::vector<Engine::Ref<ElderTreeSpiritResponse>>* GetElderTreeSpiritData() const;
    void UpdateElderTreeSpiritData(ElderTreeMessage e);

    // Pay, raise the saved level and queue the change; the caller has checked the rules.
    void LevelUpPoolLocal();
    void LevelUpBranchLocal(RaceCharacterType race);
    void LevelUpBranchLocal(const std::string& nodeId);

    // Sends every queued run, one request each, in order; false (and the tree screens closed)
    // when one is refused.
    Engine::Task<bool> LevelUpSync();
    Engine::Task<bool> LevelUpSync(ElderTreeLevelUpRequest request);
    // The server's envelope, or none when it refused.
    Engine::Task<std::shared_ptr<BaseResponse>> ResetSkill(RaceCharacterType currentRace);
    Engine::Task<std::shared_ptr<BaseResponse>> ClaimAllSpirit();

    const std::vector<std::pair<std::string, int>>& Pending() const { return tempNeedSync; }

protected:
    void OnDispose() override;

private:
    void Queue(const std::string& nodeId);

    std::vector<std::pair<std::string, int>> tempNeedSync;
};

// The tree's bonus for every hero (the pool) and for each race (its branch). A snapshot of the
// levels it was built from.
class ElderTreeBonusAdder : public IBonusAdder {
public:
    ElderTreeBonusAdder() = default;
    explicit ElderTreeBonusAdder(const std::vector<Engine::Ref<ElderTreeResponse>>* levels);
    static std::shared_ptr<ElderTreeBonusAdder> BuildFromSave();

    void AddToTotal(std::vector<BonusStat>& totalPlus,
                    std::vector<BonusStat>& totalPercentBonus) const override;
    void AddToTotalWithRange(RangeType rangeType, std::vector<BonusStat>& totalPlus,
                             std::vector<BonusStat>& totalPercent) const override;
    void AddToTotalWithRace(RaceCharacterType race, std::vector<BonusStat>& totalPlus,
                            std::vector<BonusStat>& totalPercent) const override;

    int PoolLevel() const { return poolLevel; }

private:
    int poolLevel = 0;
    std::map<RaceCharacterType, int> raceLevel;
};

}  // namespace Velkar
