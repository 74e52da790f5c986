// The challenge mode's season: a ladder of stages with three star conditions each, the star
// total and its milestones, the stages' enemy teams, the mode's formation and the judgement of a
// won battle's stars.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/core/items.h"
#include "records/core/record_types.h"
#include "records/heroes/hero_enums.h"
#include "records/modes/challenge_config.h"

namespace Velkar {

struct CharacterInfo;
struct ChallengeStage;

struct ChallengeRequest {
    ChallengeCondition Type = ChallengeCondition::FinishBattle;
    std::string Value;
};

// One stage of the season as the save holds it, with its definition.
struct ChallengeDetaiData {
    int Stage = 0;
    std::string ChallengeId;
    bool Star1 = false;
    bool Star2 = false;
    bool Star3 = false;
    ChallengeRequest Request1;
    ChallengeRequest Request2;
    ChallengeRequest Request3;
    Ref<ChallengeDetailConfig> config;

    int Stars() const { return int(Star1) + int(Star2) + int(Star3); }
    int StarFlags() const;
    bool IsPass() const { return Stars() > 0; }
    // Stage 1 is always open; a later one opens once the stage before it has a star.
    bool Lock() const;
    std::string RequestText(int index) const;
    std::string RequestText1() const { return RequestText(1); }
    std::string RequestText2() const { return RequestText(2); }
    std::string RequestText3() const { return RequestText(3); }
    std::vector<CharacterInfo> Enemies() const;
    void StarUpdate(bool s1, bool s2, bool s3);
};

struct ChallengeMilestoneData {
    int ID = 0;
    std::string Rewards;
    bool IsClaimed() const;
    bool CanClaim() const;
};

// One member of the player's side in a finished battle.
struct ChallengeMember {
    std::string heroId;
    RaceCharacterType race = RaceCharacterType::Machine;
    // The main character wears a skin of its own and is no hero of the roster.
    bool customSkin = false;
    bool died = false;
};

// What the star conditions look at in a finished battle.
struct ChallengeBattle {
    std::vector<ChallengeMember> side;
    std::vector<std::string> equippedIds;
    int activeSkillsPlayed = 0;
    bool isWin = false;
    float timeLeftSeconds = 0;
    float battleSeconds = 0;
};

class ChallengeUtil {
public:
    static constexpr std::string_view kFormation = "challenge";
    static constexpr std::string_view kMainPlaceholder = "main00";
    static constexpr int Environment = -7;
    static constexpr int kEnemyStar = 10;
    static constexpr std::int64_t kTicksPerMs = 10'000;
    // Ticks from the year 1 to the Unix epoch.
    static constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;

    static void Init();
    // Forgets the stages and milestones, so that the next Init builds them from the save again.
    static void Reset();
    static int currentStars();
    static const std::map<int, ChallengeDetaiData>& stageDetails();
    static const std::map<int, ChallengeMilestoneData>& milestones();
    static int CurrentStage;

    static ChallengeDetaiData* StageGet(int stage);
    static int StarAt(int stage);
    static int MaxStars();

    static std::array<bool, 3> ParseStars(int flags);
    static int MergeStars(bool s1, bool s2, bool s3);
    static int MergeStars(const std::array<bool, 3>& stars);
    static std::vector<CharacterInfo> ParseEnemies(std::string_view text);
    static std::vector<CharacterInfo> EnemiesGet(int stage);

    static std::string FormationId(int stage);
    static std::vector<std::string> FormationGet(int stage);
    static void FormationSave(int stage, std::vector<std::string> list);

    static std::int64_t SeasonTickEnd();
    static std::int64_t SeasonTickRemain();

    static bool MilestoneClaimed(int id);
    static std::set<int> MilestoneRemain();
    static MapItem MilestoneRewards(std::optional<std::vector<int>> ids = std::nullopt);
    static bool MilestoneClaimedUpdate(const std::vector<int>& ids);
    // The milestones that can be claimed now, in ascending order.
    static std::vector<int> MilestoneClaimable();

    static ChallengeDetaiData* StageUpdate(const ChallengeStage& stage);
    static std::optional<ChallengeDetaiData> BattleResult(int stage, const ChallengeBattle& battle);
    // Whether one condition is met by a won battle.
    static bool Judge(const ChallengeRequest& request, const ChallengeBattle& battle);

    // The season's time left as the stage screen writes it: the text key with its two numbers
    // and when to write it next; no key once the season is over.
    struct Remain {
        std::string key;
        std::string first;
        std::string second;
        double nextWriteMs = 0;
    };
    static Remain RemainParts(std::int64_t remainTicks);
    // "End of Time" once over.
    static std::string RemainText(std::int64_t remainTicks);
};

}  // namespace Velkar
