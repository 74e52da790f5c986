// Save sections of the PvP and challenge modes: arena, prize hunt, wall of honour, challenge
// mode, training camp and hero trial.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// One arena battle as the history and the combat report show it. The reports map a hero key
// ("id-level-star") to damage dealt, heal and damage taken.
struct PvpReport {
    bool attackerWin = false;
    std::int64_t startAt = 0;
    int eloChange = 0;
    std::string defenderUserId;
    OrderedMap<std::string, std::vector<std::int64_t>> attackerReport;
    OrderedMap<std::string, std::vector<std::int64_t>> defenderReport;
    std::int64_t attackerCp = 0;
    std::int64_t defenderCp = 0;
    std::string idHeadGearAttacker;
    std::string idHeadGearDefender;
    std::string attackerUserId;
    std::string enemyName;
    int enemyLevel = 0;
    std::string enemyAvatar;
    VELKAR_RECORD(PvpReport, attackerWin, startAt, eloChange, defenderUserId, attackerReport,
                  defenderReport, attackerCp, defenderCp, idHeadGearAttacker, idHeadGearDefender,
                  attackerUserId, enemyName, enemyLevel, enemyAvatar)
};

// The arena section. The four slot ids are taken from `equipmentCardIds` when it is read.
struct ArenaData {
    std::vector<std::string> defenceFormation;
    std::vector<std::string> attackFormation;
    int freeTicket = 0;
    std::string weaponInventoryId;
    std::string armorInventoryId;
    std::string headGearInventoryId;
    std::string trinketInventoryId;
    std::vector<Ref<PvpReport>> history;
    std::int64_t timeReceiveDailyReward = 0;
    std::string currentSeason;
    std::int64_t timeStartSeason = 0;
    std::int64_t timeEndSeason = 0;
    int buyTicketTimes = 0;
    int arenaElo = 0;
    int multipleReward = 0;
    std::vector<std::string> equipmentCardIds;
    VELKAR_RECORD(ArenaData, defenceFormation, attackFormation, freeTicket, weaponInventoryId,
                  armorInventoryId, headGearInventoryId, trinketInventoryId, history,
                  timeReceiveDailyReward, currentSeason, timeStartSeason, timeEndSeason,
                  buyTicketTimes, arenaElo, multipleReward, equipmentCardIds)
};

// One prize-hunt room's day.
struct ClaimReward {
    std::string roomId;
    int totalWinToday = 0;
    bool claimed = false;
    VELKAR_RECORD(ClaimReward, roomId, totalWinToday, claimed)
};

// Room days by room id. The server sends a list of ClaimReward.
struct DicPrizeHuntClaimReward : OrderedMap<std::string, Ref<ClaimReward>> {
    using OrderedMap<std::string, Ref<ClaimReward>>::OrderedMap;
};

struct PrizeHuntData {
    std::vector<std::string> attackFormation;
    std::vector<std::string> attackEquipmentIds;
    std::int64_t resetTime = 0;
    DicPrizeHuntClaimReward claimRewards;
    VELKAR_RECORD(PrizeHuntData, attackFormation, attackEquipmentIds, resetTime, claimRewards)
};

// The wall of honour as the server sends it: milestone claims per ladder.
struct WallOfHonor {
    std::int64_t humanProgression = 0;
    std::int64_t beastProgression = 0;
    std::int64_t machineProgression = 0;
    std::int64_t stageProgression = 0;
    std::int64_t worldTowerProgression = 0;
    VELKAR_RECORD(WallOfHonor, humanProgression, beastProgression, machineProgression,
                  stageProgression, worldTowerProgression)
};

// Milestone claims per ladder name, read from the server's WallOfHonor.
struct WoHData {
    OrderedMap<std::string, float> currentReward;
    VELKAR_RECORD(WoHData, currentReward)
};

// A cleared challenge stage; bits 0 to 2 of `starFlags` are its three stars.
struct ChallengeStage {
    int stageId = 0;
    std::string challengeId;
    int starFlags = 0;
    VELKAR_RECORD(ChallengeStage, stageId, challengeId, starFlags)
};

struct ChallengeMode {
    std::int64_t timeStart = 0;
    std::int64_t timeEnd = 0;
    OrderedMap<int, Ref<ChallengeStage>> stages;
    std::vector<int> rewardClaimed;
    OrderedMap<std::string, std::vector<std::string>> formations;
    int levelMain = 0;
    VELKAR_RECORD(ChallengeMode, timeStart, timeEnd, stages, rewardClaimed, formations, levelMain)
};

// A quest of a training-camp or guild-mission page.
struct QuestUnitModel {
    std::string id;
    std::string type;
    int progressNumber = 0;
    bool isClaimed = false;
    int requiredNumber = 0;
    VELKAR_RECORD(QuestUnitModel, id, type, progressNumber, isClaimed, requiredNumber)
};

// One day page; it opens at `timeUnlock`.
struct DayTraining {
    int page = 0;
    std::vector<Ref<QuestUnitModel>> quests;
    bool isUnlock = false;
    std::int64_t timeUnlock = 0;
    VELKAR_RECORD(DayTraining, page, quests, isUnlock, timeUnlock)
};

struct TrainingCampData {
    std::vector<Ref<DayTraining>> pages;
    std::int64_t endTime = 0;
    int point = 0;
    ListBool specialClaimed;
    VELKAR_RECORD(TrainingCampData, pages, endTime, point, specialClaimed)
};

// The hero lent by the hero trial and when the loan ends.
struct UserHeroTrialResponse {
    std::string followerId;
    std::int64_t timeEndTrial = 0;
    VELKAR_RECORD(UserHeroTrialResponse, followerId, timeEndTrial)
};

VELKAR_CUSTOM_JSON(ArenaData)
VELKAR_CUSTOM_JSON(DicPrizeHuntClaimReward)
VELKAR_CUSTOM_JSON(WoHData)

}  // namespace Velkar
