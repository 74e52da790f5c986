/*
 * Keeps the challenge mode's working state: the stages with their stars and conditions, the star
 * milestones and the claimed set, all built from the save and the config. Init has to run before
 * the lookups give anything, and it builds again once the save holds a different challenge record.
 * After a battle, BattleResult judges the conditions on a copy of the stage, and StageUpdate
 * writes a stage record into both the state and the save. The remaining functions parse the
 * config's texts, keep the formation and work out the season's time.
 */
#include "modes/challenge/challenge_util.h"

#include <algorithm>
#include <charconv>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "modes/common/mode_screen.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kHourMs = 60LL * 60 * 1000;
constexpr std::int64_t kMinuteMs = 60LL * 1000;
// Wait until the time text is next written: a minute while it shows days or hours, a second once
// it shows seconds.
constexpr double kSlowWriteMs = 60'000;
constexpr double kFastWriteMs = 1'000;

struct State {
    bool built = false;
    // The save's record the stages were built from; a new one (another log-in, a new season
    // sent by the server) builds them again.
    Ref<ChallengeMode> source;
    // Sum of the stages' stars, held for quick reading. Init counts it afresh and StageUpdate
    // adjusts it, so other code that changes a stored stage's stars leaves it stale until the next
    // Init.
    int stars = 0;
    std::map<int, ChallengeDetaiData> stages;
    std::map<int, ChallengeMilestoneData> milestones;
    // Filled from the save's rewardClaimed and written back there by MilestoneClaimedUpdate.
    std::set<int> claimed;
};

State& Current() {
    static State state;
    return state;
}

// Null without a save or without a challenge record in it; callers treat that as a mode without
// data.
ChallengeMode* Mode() {
    User* save = GameData::TrySave();
    return save && save->challenge ? save->challenge.TryGet() : nullptr;
}

// Empty parts are dropped, so "a;;b;" gives a and b, and an empty text gives an empty list.
std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no separator left, find returns npos, which min cuts to the text's end; start then
        // passes the size and the loop ends.
        const std::size_t end = std::min(text.find(by, start), text.size());
        std::string part(text.substr(start, end - start));
        if (!part.empty()) parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// Reads leading digits and ignores what follows: "12x" gives 12. A text that doesn't start with a
// number, or one too large for an int, leaves 0.
int ToInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A race name the table does not know counts as the first race.
std::set<RaceCharacterType> Races(std::string_view text) {
    std::set<RaceCharacterType> races;
    for (const std::string& name : Split(text, ';'))
        races.insert(
            Engine::ParseEnum<RaceCharacterType>(name).value_or(RaceCharacterType::Machine));
    return races;
}

// The config row must not be null, since its conditions are read here.
ChallengeDetaiData MakeDetail(int stage, const std::string& id, int flags,
                              Ref<ChallengeDetailConfig> row) {
    ChallengeDetaiData detail;
    detail.Stage = stage;
    detail.ChallengeId = id;
    const auto stars = ChallengeUtil::ParseStars(flags);
    detail.Star1 = stars[0];
    detail.Star2 = stars[1];
    detail.Star3 = stars[2];
    detail.Request1 = {row->condition1, row->value1};
    detail.Request2 = {row->condition2, row->value2};
    detail.Request3 = {row->condition3, row->value3};
    // Moved last, because the lines above still read through row.
    detail.config = std::move(row);
    return detail;
}

}  // namespace

// Set when a battle is started from the stage screen; 0 before that and after Reset.
int ChallengeUtil::CurrentStage = 0;

// ---- A stage --------------------------------------------------------------------------------

int ChallengeDetaiData::StarFlags() const {
    return ChallengeUtil::MergeStars(Star1, Star2, Star3);
}

// The first stage is open from the start. Others need the stage numbered one lower to be known and
// passed, so a gap in the numbers locks the stage after it.
bool ChallengeDetaiData::Lock() const {
    if (Stage < 2) return false;
    const ChallengeDetaiData* before = ChallengeUtil::StageGet(Stage - 1);
    return !before || !before->IsPass();
}

// Gives a text key, not the text: for ChallengeId "12" and index 2 it ends in "_12_2". Callers
// translate it.
std::string ChallengeDetaiData::RequestText(int index) const {
    return "STRING_CHALLENGE_DESCRIPTION_" + ChallengeId + "_" + std::to_string(index);
}

std::vector<CharacterInfo> ChallengeDetaiData::Enemies() const {
    return config ? ChallengeUtil::ParseEnemies(config->enemies) : std::vector<CharacterInfo>{};
}

// Stars are only ever added here, so a weaker later win takes none away.
void ChallengeDetaiData::StarUpdate(bool s1, bool s2, bool s3) {
    Star1 = Star1 || s1;
    Star2 = Star2 || s2;
    Star3 = Star3 || s3;
}

bool ChallengeMilestoneData::IsClaimed() const {
    return ChallengeUtil::MilestoneClaimed(ID);
}

bool ChallengeMilestoneData::CanClaim() const {
    return !IsClaimed() && ChallengeUtil::currentStars() >= ID;
}

// ---- The season -----------------------------------------------------------------------------

void ChallengeUtil::Init() {
    State& state = Current();
    const ChallengeMode* mode = Mode();
    const ConfigAll* config = GameData::TryConfig();
    // A different record means the old stages, milestones and claims no longer hold. This also
    // ends the life of every pointer that StageGet has given out.
    if (state.built && mode && mode != state.source.TryGet()) state = State();
    // Without save or config the state stays unbuilt, and the next call tries again.
    if (!state.built && mode && config) {
        state.built = true;
        state.source = GameData::TrySave()->challenge;
        for (const auto& [id, stage] : mode->stages) {
            if (!stage) continue;
            const Ref<ChallengeDetailConfig> row =
                config->ChallengeDetailConfigRef.Get(stage->challengeId, {});
            if (!row) {
                Engine::LogInfo(Engine::LogChannel::Events, "no challenge definition {}",
                                stage->challengeId);
                // A stage without a definition is left out altogether, so it counts neither in the
                // ladder nor in MaxStars.
                continue;
            }
            state.stages[stage->stageId] =
                MakeDetail(stage->stageId, stage->challengeId, stage->starFlags, row);
        }
        state.claimed = std::set<int>(mode->rewardClaimed.begin(), mode->rewardClaimed.end());
        // Milestones are keyed by the stars they need; of two rows with the same requirement the
        // later one wins.
        for (const auto& row : config->ChallengeRewardConfig)
            if (row) state.milestones[row->starRequire] = {row->starRequire, row->rewards};
    }
    // Runs on every call, built or not, so the total matches the stages again.
    state.stars = 0;
    for (const auto& [stage, detail] : state.stages) state.stars += detail.Stars();
}

void ChallengeUtil::Reset() {
    Current() = State();
    CurrentStage = 0;
}

int ChallengeUtil::currentStars() {
    return Current().stars;
}

const std::map<int, ChallengeDetaiData>& ChallengeUtil::stageDetails() {
    return Current().stages;
}

const std::map<int, ChallengeMilestoneData>& ChallengeUtil::milestones() {
    return Current().milestones;
}

// The pointer leads into the stored state, so changes through it are lasting. It becomes invalid
// when Init rebuilds or Reset clears the state and should not be kept.
ChallengeDetaiData* ChallengeUtil::StageGet(int stage) {
    auto found = Current().stages.find(stage);
    return found == Current().stages.end() ? nullptr : &found->second;
}

int ChallengeUtil::StarAt(int stage) {
    const ChallengeDetaiData* detail = StageGet(stage);
    return detail ? detail->Stars() : 0;
}

int ChallengeUtil::MaxStars() {
    return static_cast<int>(Current().stages.size()) * 3;
}

// Bit 0 is the first star, bit 1 the second and bit 2 the third: 5 gives first and third. Higher
// bits are ignored, and MergeStars is the reverse.
std::array<bool, 3> ChallengeUtil::ParseStars(int flags) {
    return {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
}

int ChallengeUtil::MergeStars(bool s1, bool s2, bool s3) {
    return (s1 ? 1 : 0) | (s2 ? 2 : 0) | (s3 ? 4 : 0);
}

int ChallengeUtil::MergeStars(const std::array<bool, 3>& stars) {
    return MergeStars(stars[0], stars[1], stars[2]);
}

// Each entry is an id, a dash and a level factor, with entries parted by semicolons. The level is
// the factor times the save's levelMain: at levelMain 61, "h1-0.5" gives 30.5, which half-even
// rounding makes 30. An entry without a dash or with an unreadable factor gets level 0.
std::vector<CharacterInfo> ChallengeUtil::ParseEnemies(std::string_view text) {
    const ChallengeMode* mode = Mode();
    const int levelMain = mode ? mode->levelMain : 0;
    std::vector<CharacterInfo> enemies;
    for (const std::string& entry : Split(text, ';')) {
        const std::size_t dash = entry.find('-');
        CharacterInfo enemy;
        enemy.CharacterId = entry.substr(0, dash);
        enemy.number = 1;
        double factor = 0;
        if (dash != std::string::npos) {
            const std::string value = entry.substr(dash + 1);
            std::from_chars(value.data(), value.data() + value.size(), factor);
        }
        enemy.Level = Engine::RoundHalfEven(factor * levelMain);
        enemy.Star = kEnemyStar;
        enemies.push_back(std::move(enemy));
    }
    return enemies;
}

std::vector<CharacterInfo> ChallengeUtil::EnemiesGet(int stage) {
    const ChallengeDetaiData* detail = StageGet(stage);
    return detail ? detail->Enemies() : std::vector<CharacterInfo>{};
}

// The stage is ignored, so all stages share one saved formation.
std::string ChallengeUtil::FormationId(int) {
    return std::string(kFormation);
}

std::vector<std::string> ChallengeUtil::FormationGet(int stage) {
    const User* save = GameData::TrySave();
    if (!save) return {};
    std::vector<std::string> list;
    const ChallengeMode* mode = Mode();
    // A saved challenge formation is taken even if it is empty; the main formation serves only
    // when none was ever saved.
    const std::vector<std::string>* saved =
        mode ? mode->formations.Find(FormationId(stage)) : nullptr;
    if (saved)
        list = *saved;
    else if (save->formationHeroes)
        list = save->formationHeroes->mainFormation;
    // Heroes the player no longer owns leave their place empty.
    for (std::string& id : list) {
        // Empty places and placeholder ids are not cards, so they skip the ownership check.
        // Clearing an id instead of erasing it keeps the other heroes at their positions.
        if (id.empty() || id.find(kMainPlaceholder) != std::string::npos) continue;
        if (!save->inventory || !save->inventory->characterCards.Contains(id)) id.clear();
    }
    return list;
}

void ChallengeUtil::FormationSave(int stage, std::vector<std::string> list) {
    if (ChallengeMode* mode = Mode()) mode->formations.Set(FormationId(stage), std::move(list));
}

// Turns the season's Unix milliseconds into ticks and adds the epoch offset.
std::int64_t ChallengeUtil::SeasonTickEnd() {
    const ChallengeMode* mode = Mode();
    return (mode ? mode->timeEnd : 0) * kTicksPerMs + kEpochTicks;
}

// The epoch offset is in both terms and cancels out. Without a challenge record the end counts as
// Unix time 0, so the result is negative and reads as an ended season.
std::int64_t ChallengeUtil::SeasonTickRemain() {
    return SeasonTickEnd() - (GameData::ServerUnixMsNow() * kTicksPerMs + kEpochTicks);
}

// ---- Milestones -----------------------------------------------------------------------------

bool ChallengeUtil::MilestoneClaimed(int id) {
    return Current().claimed.contains(id);
}

std::set<int> ChallengeUtil::MilestoneRemain() {
    std::set<int> remain;
    for (const auto& [id, milestone] : Current().milestones)
        if (!MilestoneClaimed(id)) remain.insert(id);
    return remain;
}

// Without ids it sums all unclaimed milestones, including those not reached yet; an empty list
// gives an empty sum. Unknown ids are skipped, and an id given twice is counted twice.
MapItem ChallengeUtil::MilestoneRewards(std::optional<std::vector<int>> ids) {
    std::vector<int> wanted;
    if (ids) {
        wanted = *ids;
    } else {
        const std::set<int> remain = MilestoneRemain();
        wanted.assign(remain.begin(), remain.end());
    }
    MapItem sum;
    for (const int id : wanted) {
        const auto found = Current().milestones.find(id);
        if (found == Current().milestones.end()) continue;
        // Amounts of the same item add up: 100 from one milestone and 50 from another become 150.
        for (const Item& item : Utilities::ParseStringToListItem(found->second.Rewards))
            sum.data.Set(item.itemId, sum.data.Get(item.itemId, 0) + item.number);
    }
    return sum;
}

bool ChallengeUtil::MilestoneClaimedUpdate(const std::vector<int>& ids) {
    bool added = false;
    // The insert stands before the || so that it runs for every id, even after one was already
    // added.
    for (const int id : ids) added = Current().claimed.insert(id).second || added;
    // The save gets the whole set too, because a rebuild in Init reads the claims from there.
    if (ChallengeMode* mode = Mode(); mode && added)
        mode->rewardClaimed.assign(Current().claimed.begin(), Current().claimed.end());
    return added;
}

std::vector<int> ChallengeUtil::MilestoneClaimable() {
    std::vector<int> ids;
    for (const auto& [id, milestone] : Current().milestones)
        if (milestone.CanClaim()) ids.push_back(id);
    return ids;
}

// ---- Results --------------------------------------------------------------------------------

ChallengeDetaiData* ChallengeUtil::StageUpdate(const ChallengeStage& stage) {
    ChallengeDetaiData* detail = StageGet(stage.stageId);
    // An answer for a stage number that now holds another challenge is refused, and nothing is
    // changed.
    if (!detail || detail->ChallengeId != stage.challengeId) return nullptr;
    if (ChallengeMode* mode = Mode()) {
        Ref<ChallengeStage>& stored = mode->stages[stage.stageId];
        if (!stored) stored = Engine::MakeRef<ChallengeStage>();
        *stored = stage;
    }
    // Takes the stage's old stars out of the total before they are overwritten and adds the new
    // ones after: with a total of 10, a stage going from 1 star to 3 gives 12.
    Current().stars -= detail->Stars();
    const auto stars = ParseStars(stage.starFlags);
    // Replaces the stars instead of merging as StarUpdate does, so the given record can also take
    // stars away.
    detail->Star1 = stars[0];
    detail->Star2 = stars[1];
    detail->Star3 = stars[2];
    Current().stars += detail->Stars();
    return detail;
}

// Tests a single condition and does not look at who won; BattleResult does that first. Limits
// count as met when exactly reached.
bool ChallengeUtil::Judge(const ChallengeRequest& request, const ChallengeBattle& battle) {
    std::set<RaceCharacterType> races;
    std::set<std::string> heroes;
    for (const ChallengeMember& member : battle.side) {
        races.insert(member.race);
        // A member with customSkin still counts for races and team size, but not as a named hero.
        if (!member.customSkin) heroes.insert(member.heroId);
    }
    switch (request.Type) {
        case ChallengeCondition::FinishBattle:
            return true;
        case ChallengeCondition::AllSurvive:
            return std::none_of(battle.side.begin(), battle.side.end(),
                                [](const ChallengeMember& m) { return m.died; });
        case ChallengeCondition::OnlyRace:
            // One race in the whole team, and it must be among those listed; a team of two listed
            // races fails.
            return races.size() == 1 && Races(request.Value).contains(*races.begin());
        case ChallengeCondition::HaveRace: {
            const auto wanted = Races(request.Value);
            return std::all_of(wanted.begin(), wanted.end(),
                               [&](RaceCharacterType race) { return races.contains(race); });
        }
        case ChallengeCondition::BeforeTime:
            // Time used is the battle's length minus what was left: 90 seconds with 35 left is 55,
            // which meets a limit of 60.
            return battle.battleSeconds - battle.timeLeftSeconds <=
                   static_cast<float>(ToInt(request.Value));
        case ChallengeCondition::TotalChar:
            return static_cast<int>(battle.side.size()) <= ToInt(request.Value);
        case ChallengeCondition::LimitActiveSkillTime:
            return battle.activeSkillsPlayed <= ToInt(request.Value);
        case ChallengeCondition::WithEquipmentType: {
            const auto prefixes = Split(request.Value, ';');
            // Each listed prefix needs at least one equipped id that starts with it; one item may
            // serve several prefixes.
            return std::all_of(prefixes.begin(), prefixes.end(), [&](const std::string& prefix) {
                return std::any_of(battle.equippedIds.begin(), battle.equippedIds.end(),
                                   [&](const std::string& id) { return id.starts_with(prefix); });
            });
        }
        case ChallengeCondition::HaveCharAND: {
            const auto wanted = Split(request.Value, ';');
            // An empty list is met by any team here, whereas in the OR case below it is met by
            // none.
            return std::all_of(wanted.begin(), wanted.end(),
                               [&](const std::string& id) { return heroes.contains(id); });
        }
        case ChallengeCondition::HaveCharOR: {
            const auto wanted = Split(request.Value, ';');
            return std::any_of(wanted.begin(), wanted.end(),
                               [&](const std::string& id) { return heroes.contains(id); });
        }
    }
    // A condition type outside the cases above earns no star.
    return false;
}

std::optional<ChallengeDetaiData> ChallengeUtil::BattleResult(int stage,
                                                              const ChallengeBattle& battle) {
    ChallengeDetaiData* detail = StageGet(stage);
    if (!detail) {
        Engine::LogInfo(Engine::LogChannel::Events, "no challenge stage {}", stage);
        return std::nullopt;
    }
    // Judged on a copy, so the stored stage and the star total stay as they are until StageUpdate.
    ChallengeDetaiData result = *detail;
    // A lost battle gives the stage back with the stars it already had.
    if (!battle.isWin) return result;
    // New stars join the old ones: a stage with flags 1 whose second condition is now met comes
    // back with flags 3.
    result.StarUpdate(Judge(result.Request1, battle), Judge(result.Request2, battle),
                      Judge(result.Request3, battle));
    return result;
}

ChallengeUtil::Remain ChallengeUtil::RemainParts(std::int64_t remainTicks) {
    // An ended season is marked by an empty key. Exactly 0 is not ended yet and still shows 00
    // minutes and 00 seconds.
    if (remainTicks < 0) return {};
    const std::int64_t ms = remainTicks / kTicksPerMs;
    // The two largest units are kept and the rest is cut off: 26 hours and 30 minutes give 1 day
    // and 2 hours, while 3,545,000 ms give "59" and "05". What passes both tests lies between an
    // hour and a day.
    if (ms >= kDayMs)
        return {"STRING_CHALLENGE_REMAIN_DAYS", std::to_string(ms / kDayMs),
                std::to_string((ms % kDayMs) / kHourMs), kSlowWriteMs};
    if (ms < kHourMs)
        return {"STRING_CHALLENGE_REMAIN_MINUTES", Engine::FormatText("{0:D2}", ms / kMinuteMs),
                Engine::FormatText("{0:D2}", (ms % kMinuteMs) / 1000), kFastWriteMs};
    return {"STRING_CHALLENGE_REMAIN_HOURS", std::to_string(ms / kHourMs),
            std::to_string((ms % kHourMs) / kMinuteMs), kSlowWriteMs};
}

std::string ChallengeUtil::RemainText(std::int64_t remainTicks) {
    const Remain remain = RemainParts(remainTicks);
    if (remain.key.empty()) return "End of Time";
    return Engine::FormatText(ScreenTexts::Tr(remain.key), remain.first, remain.second);
}

}  // namespace Velkar
