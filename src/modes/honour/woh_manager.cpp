/*
 * Fetches the wall-of-honour data and keeps the last good answer for a limited time, and holds the
 * rules that turn a ladder into its names, badges, scores and texts. InitData and
 * GetWallOfHonorData share one cache: each returns it while Fresh allows and otherwise goes
 * through Fetch, which replaces it only on success. They differ in that InitData fails quietly and
 * ignores a forced refresh, while GetWallOfHonorData shows an error box and honours it. The
 * WoHRules functions keep no changing state and work only on the config, save or values passed in.
 */
#include "modes/honour/woh_manager.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>
#include <ctime>

#include "core/config/config_queries.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/text/format.h"
#include "engine/time/clock.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

// ---- The service ----------------------------------------------------------------------------

WoHManager::WoHManager() : timeToCache(RealSeconds()) {}

// Reads the loop's real-time clock, so 2500 ms gives 2.5. Without a running loop the result is 0,
// so values are only good for measuring spans within one run.
double WoHManager::RealSeconds() {
    const auto* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().RealTimeMs() / 1000.0 : 0;
}

// An empty cache is never fresh. A pending forced refresh counts only for callers that pass
// honourForce, and an answer exactly kCacheSeconds old is already stale.
bool WoHManager::Fresh(bool honourForce) const {
    if (!cacheRespone) return false;
    if (honourForce && needForceAtNextCall) return false;
    return RealSeconds() - timeToCache < kCacheSeconds;
}

Engine::Task<std::shared_ptr<WohResponse>> WoHManager::InitData() {
    if (Fresh(false)) co_return cacheRespone;
    co_return co_await Fetch(false);
}

// The result is null after a failed request, so callers must test it, as the leader board does.
Engine::Task<std::shared_ptr<WohResponse>> WoHManager::GetWallOfHonorData() {
    if (Fresh(true)) co_return cacheRespone;
    co_return co_await Fetch(true);
}

Engine::Task<std::shared_ptr<WohResponse>> WoHManager::Fetch(bool showError) {
    auto answer = std::make_shared<::Velkar::WohResponse>(co_await ModeRequests::WoHData());
    if (answer->Failed()) {
        if (showError) {
            // Waited for, so the caller gets its null only once the error box call has finished.
            co_await ServerManager::Instance().ShowErrorBox(*answer);
        } else {
            Engine::LogInfo(Engine::LogChannel::General,
                            "There was an error while retrieving the wall of honour");
        }
        // The earlier answer and its time are left untouched, so a failure neither clears the
        // cache nor extends its life.
        co_return nullptr;
    }
    cacheRespone = answer;
    timeToCache = RealSeconds();
    // Only the call that honours the forced refresh clears it. A quiet InitData fetch leaves the
    // flag set, and the next GetWallOfHonorData still goes to the server.
    if (showError) needForceAtNextCall = false;
    co_return answer;
}

// ---- Rules ----------------------------------------------------------------------------------

namespace WoHRules {

namespace {

constexpr int kStageDivisor = 1000;

// An index outside the table or an empty row gives 0, so callers need no range check of their own.
template <class Row>
int ScoreAt(const Table<Row>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size()) || !table[index]) return 0;
    return table[index]->score;
}

// Separate from ScoreAt because the stage table keeps its target in stage, not in score.
int StageAt(const ConfigAll& config, int index) {
    const auto& table = config.StageProgression;
    if (index < 0 || index >= static_cast<int>(table.size()) || !table[index]) return 0;
    return table[index]->stage;
}

std::tm Utc(std::int64_t unixMs) {
    // Whole seconds only: the division drops the milliseconds, so 1999 becomes 1.
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm parts{};
    // Fills the caller's own struct, unlike gmtime with its shared buffer, and gives UTC whatever
    // the device's time zone.
    gmtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

const std::vector<ProgressionType>& WallOrder() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ProgressionType> order{
        ProgressionType::stageProgression, ProgressionType::humanProgression,
        ProgressionType::beastProgression, ProgressionType::machineProgression,
        ProgressionType::worldTowerProgression};
    return order;
}

// The enumerator's name is the key under which the leader board looks up its ladder in the
// server's answer, so renaming an enumerator would break that lookup.
std::string LadderName(ProgressionType ladder) {
    return Engine::EnumName(ladder);
}

// The reverse of WoHLeaderBoardScene::GetProgressionType for the five ladders; the two have to
// change together.
LeaderBoardIndex BoardKey(ProgressionType ladder) {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return LeaderBoardIndex::humanScore;
        case ProgressionType::beastProgression:
            return LeaderBoardIndex::beastScore;
        case ProgressionType::machineProgression:
            return LeaderBoardIndex::machineScore;
        case ProgressionType::stageProgression:
            return LeaderBoardIndex::currentAreaStage;
        case ProgressionType::worldTowerProgression:
            return LeaderBoardIndex::worldTowerScore;
    }
    return LeaderBoardIndex::currentAreaStage;
}

ReddotName Badge(ProgressionType ladder) {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return ReddotName::WallOrHonorHuman;
        case ProgressionType::beastProgression:
            return ReddotName::WallOrHonorBeast;
        case ProgressionType::machineProgression:
            return ReddotName::WallOrHonorMachine;
        case ProgressionType::stageProgression:
            return ReddotName::WallOrHonorStage;
        case ProgressionType::worldTowerProgression:
            return ReddotName::WallOrHonorWorld;
    }
    // A value outside the enumerators gets the wall's general badge.
    return ReddotName::WallOrHonor;
}

// Derived from RaceName, so giving a ladder a race name also moves it to the faction layout with
// its race icon.
bool IsFaction(ProgressionType ladder) {
    return !RaceName(ladder).empty();
}

// The spelling matters: a leader-board row parses this text as a RaceCharacterType, and a name
// that does not match would come out as Unknown.
std::string_view RaceName(ProgressionType ladder) {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return "Human";
        case ProgressionType::beastProgression:
            return "Beast";
        case ProgressionType::machineProgression:
            return "Machine";
        default:
            return {};
    }
}

std::string PointsText(ProgressionType ladder, int point) {
    // Stage scores carry two numbers in one: 12005 gives 12005 / 1000 = 12 and 12005 % 1000 = 5,
    // shown as "12-5" without padding. Other ladders show the plain number.
    if (ladder == ProgressionType::stageProgression)
        return Engine::FormatText("{0}-{1}", point / kStageDivisor, point % kStageDivisor);
    return std::to_string(point);
}

int MilestoneCount(const ConfigAll& config, ProgressionType ladder) {
    const auto onMap = [&config](int stage) {
        return config.WorldMapConfigRef.Find(stage) != nullptr;
    };
    switch (ladder) {
        case ProgressionType::humanProgression:
            return static_cast<int>(config.HumanProgression.size());
        case ProgressionType::beastProgression:
            return static_cast<int>(config.BeastProgression.size());
        case ProgressionType::machineProgression:
            return static_cast<int>(config.MachineProgression.size());
        case ProgressionType::stageProgression:
            // Counts only rows whose stage exists on the world map; empty rows are skipped. With
            // ten rows of which two name stages not on the map, the count is 8.
            return static_cast<int>(
                std::count_if(config.StageProgression.begin(), config.StageProgression.end(),
                              [&onMap](const auto& row) { return row && onMap(row->stage); }));
        case ProgressionType::worldTowerProgression:
            // Floor targets are no stage ids, so the map's test would leave nothing: every row
            // of the table is listed.
            return static_cast<int>(config.WorldTowerProgression.size());
    }
    return 0;
}

// Gives the target of one milestone in the ladder's own unit, and 0 for an index that is out of
// range.
int MilestoneScore(const ConfigAll& config, ProgressionType ladder, int index) {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return ScoreAt(config.HumanProgression, index);
        case ProgressionType::beastProgression:
            return ScoreAt(config.BeastProgression, index);
        case ProgressionType::machineProgression:
            return ScoreAt(config.MachineProgression, index);
        case ProgressionType::stageProgression:
            return StageAt(config, index);
        case ProgressionType::worldTowerProgression:
            return ScoreAt(config.WorldTowerProgression, index);
    }
    return 0;
}

std::string MilestoneText(const ConfigAll& config, ProgressionType ladder, int index) {
    const int score = MilestoneScore(config, ladder, index);
    switch (ladder) {
        case ProgressionType::humanProgression:
            return Engine::FormatText(ScreenTexts::Tr("STRING_WOH_HUMAN"), score);
        case ProgressionType::beastProgression:
            return Engine::FormatText(ScreenTexts::Tr("STRING_WOH_BEAST"), score);
        case ProgressionType::machineProgression:
            return Engine::FormatText(ScreenTexts::Tr("STRING_WOH_MACHINE"), score);
        case ProgressionType::stageProgression:
            // The stage target goes through PointsText first, so the text shows "12-5" and not
            // 12005.
            return Engine::FormatText(ScreenTexts::Tr("STRING_WOH_STAGE"),
                                      PointsText(ladder, score));
        case ProgressionType::worldTowerProgression:
            return Engine::FormatText(ScreenTexts::Tr("STRING_WOH_WORLD"), score);
    }
    return {};
}

// Finds the first milestone not yet claimed, passing over empty entries: claimed, empty, unclaimed
// gives 2. An empty list or one with everything claimed gives 0, the same as when the first entry
// is unclaimed.
int JumpTarget(const std::vector<Ref<UserProgressionData>>& datas) {
    for (std::size_t i = 0; i < datas.size(); ++i)
        if (datas[i] && !datas[i]->claimed) return static_cast<int>(i);
    return 0;
}

int OwnScore(const User& save, ProgressionType ladder) {
    const LbData* lb = save.lb.TryGet();
    switch (ladder) {
        case ProgressionType::humanProgression:
            // A save without a lb block counts as score 0.
            return lb ? lb->humanScore : 0;
        case ProgressionType::beastProgression:
            return lb ? lb->beastScore : 0;
        case ProgressionType::machineProgression:
            return lb ? lb->machineScore : 0;
        case ProgressionType::stageProgression:
            return lb ? lb->currentAreaStage : 0;
        case ProgressionType::worldTowerProgression: {
            // The tower score comes from the save's tower section and not from lb. It is the floor
            // count under the "all" key, or 0 if the section or that entry is absent.
            if (!save.tower) return 0;
            const Ref<TowerInfo>* all = save.tower->towerInfos.Find("all");
            return all && *all ? (*all)->floors : 0;
        }
    }
    return 0;
}

// Pads each part to two digits: 3661000 ms is 3661 s, shown as "01:01:01".
std::string CompletionTime(std::int64_t unixMs) {
    const std::tm parts = Utc(unixMs);
    return Engine::FormatText("{0:D2}:{1:D2}:{2:D2}", parts.tm_hour, parts.tm_min, parts.tm_sec);
}

std::string CompletionDate(std::int64_t unixMs) {
    const std::tm parts = Utc(unixMs);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions. A time of 0 gives
    // "UTC:1970/01/01".
    return Engine::FormatText("UTC:{0:D2}/{1:D2}/{2:D2}", parts.tm_year + 1900, parts.tm_mon + 1,
                              parts.tm_mday);
}

// Merges repeated items into one total per id: the same id with 10 and then 15 ends at 25. An
// empty list gives an empty result.
DicItem SumById(const std::vector<Item>& items) {
    DicItem sum;
    for (const Item& item : items) {
        const float* had = sum.Find(item.itemId);
        // Set replaces the stored value, so the old amount has to be added in. had points into
        // sum, and is read before Set can change it.
        sum.Set(item.itemId, (had ? *had : 0.f) + item.number);
    }
    return sum;
}

}  // namespace WoHRules

}  // namespace Velkar
