// The wall of honour's per-login service: the one combined answer (each ladder's leader, board
// and milestones) cached for a minute, and the plain rules the wall's screens draw with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/modes/progression_config.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

struct ConfigAll;
struct User;
struct UserProgressionData;
struct WohResponse;

class WoHManager : public Engine::Object, public SingletonIngameHandler<WoHManager> {
public:
    // Seconds a fetched answer serves the screens before the server is asked again.
    static constexpr double kCacheSeconds = 60;

    WoHManager();

    // At the game entry: the cached answer when it is fresh (the force mark is ignored), else a
    // fetch; a failure shows nothing.
    Engine::Task<std::shared_ptr<WohResponse>> InitData();
    // For every wall screen: the cached answer when fresh and not forced, else a fetch; a
    // failure shows the error box and yields none, leaving the cache as it was.
    Engine::Task<std::shared_ptr<WohResponse>> GetWallOfHonorData();
    // The next GetWallOfHonorData asks the server.
    void ForceCallAtNext() { needForceAtNextCall = true; }
    // The cached answer without any check; null before the first good fetch.
    const std::shared_ptr<WohResponse>& WohResponse() const { return cacheRespone; }

    // Real seconds since start, the clock of the cache.
    static double RealSeconds();

private:
    Engine::Task<std::shared_ptr<::Velkar::WohResponse>> Fetch(bool showError);
    bool Fresh(bool honourForce) const;

    std::shared_ptr<::Velkar::WohResponse> cacheRespone;
    double timeToCache = 0;
    bool needForceAtNextCall = false;
};

// The wall's rules, free of screens.
namespace WoHRules {

// The five ladders in the order the wall shows them: stage, human, beast, machine, world tower.
const std::vector<ProgressionType>& WallOrder();
std::string LadderName(ProgressionType ladder);
// The leader-board key of a ladder ("currentAreaStage" for the stage ladder).
LeaderBoardIndex BoardKey(ProgressionType ladder);
ReddotName Badge(ProgressionType ladder);
bool IsFaction(ProgressionType ladder);
// The race of a faction ladder's icon ("Human", "Beast", "Machine"); empty for the others.
std::string_view RaceName(ProgressionType ladder);
// A ladder score as shown: "{area}-{stage}" for the stage ladder, the number for the others.
std::string PointsText(ProgressionType ladder, int point);
// Milestones listed for a ladder: its table's rows, for the stage and world-tower ladders only
// the rows whose target is a stage of the world map.
int MilestoneCount(const ConfigAll& config, ProgressionType ladder);
// The target of the milestone at `index` of the ladder's table (a score, or a stage id); 0 past
// the table's end.
int MilestoneScore(const ConfigAll& config, ProgressionType ladder, int index);
// The milestone's description: the ladder's text formatted with its target.
std::string MilestoneText(const ConfigAll& config, ProgressionType ladder, int index);
// The first index whose holder is present and not claimed; 0 when there is none.
int JumpTarget(const std::vector<Ref<UserProgressionData>>& datas);
// The player's own score on a ladder; the world tower reads the "all" tower's floors.
int OwnScore(const User& save, ProgressionType ladder);
// "hh:mm:ss" and "UTC:yyyy/mm/dd" of a completion time in Unix ms, in UTC.
std::string CompletionTime(std::int64_t unixMs);
std::string CompletionDate(std::int64_t unixMs);
// Rewards summed by item id in order of first appearance.
DicItem SumById(const std::vector<Item>& items);

}  // namespace WoHRules

}  // namespace Velkar
