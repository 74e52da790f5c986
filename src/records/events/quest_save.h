// Save sections of quests: daily, weekly and campaign progress and the server-pushed quests.
#pragma once

#include "records/core/items.h"
#include "records/events/quest_config.h"

namespace Velkar {

enum class QuestGroup {
    Unknown = -1,
    BattlePass = 0,
    TrainingCamp = 1,
    Daily = 2,
    Weekly = 3,
    Campaign = 4,
    CollectHeroes = 5,
    Vip = 6,
    GuildGloriousMission = 7,
    ChallengeWisdom = 8,
};
VELKAR_ENUM(QuestGroup, Unknown, BattlePass, TrainingCamp, Daily, Weekly, Campaign, CollectHeroes,
            Vip, GuildGloriousMission, ChallengeWisdom)

struct QuestProgress {
    int acquireNumber = 0;
    bool isClaimed = false;
    VELKAR_RECORD(QuestProgress, acquireNumber, isClaimed)
};

// The server form of one quest's progress.
struct QuestProgressResponseDto : QuestProgress {
    std::string questConfigId;
    VELKAR_RECORD_DERIVED(QuestProgressResponseDto, QuestProgress, questConfigId)
};

// Progress by quest id. The server sends a list of QuestProgressResponseDto.
struct DicQuestProgress : OrderedMap<std::string, Ref<QuestProgress>> {
    using OrderedMap<std::string, Ref<QuestProgress>>::OrderedMap;
};

// The server form of one campaign chain's counter.
struct CampaignQuestResponseDto {
    std::string id;
    CampaignQuestType type = CampaignQuestType::CompleteStage;
    int number = 0;
    VELKAR_RECORD(CampaignQuestResponseDto, id, type, number)
};

// Counters by campaign chain. The server sends a list of CampaignQuestResponseDto.
struct DicCampaignQuestType : OrderedMap<CampaignQuestType, int> {
    using OrderedMap<CampaignQuestType, int>::OrderedMap;
};

// One quest group: progress, claimed chests and the next reset.
struct GroupQuest {
    DicQuestProgress progress;
    ListBool claimReward;
    std::int64_t resetTime = 0;
    VELKAR_RECORD(GroupQuest, progress, claimReward, resetTime)
};

struct QuestData {
    bool isUnlockTodayQuest = false;
    DicCampaignQuestType campaignQuest;
    Ref<GroupQuest> dailyQuest;
    Ref<GroupQuest> weeklyQuest;
    VELKAR_RECORD(QuestData, isUnlockTodayQuest, campaignQuest, dailyQuest, weeklyQuest)
};

// A server-pushed quest.
struct UnitQuest {
    std::string id;
    std::string type;
    QuestGroup group = QuestGroup::BattlePass;
    int progress = 0;
    int requiredNumber = 0;
    std::vector<std::string> requires_;  // "requires" on the wire
    bool isClaimed = false;
    VELKAR_RECORD(UnitQuest, id, type, group, progress, requiredNumber, requires_, isClaimed)
};

struct AllQuestList {
    std::vector<Ref<UnitQuest>> quests;
    VELKAR_RECORD(AllQuestList, quests)
};

VELKAR_CUSTOM_JSON(DicCampaignQuestType)
VELKAR_CUSTOM_JSON(DicQuestProgress)

}  // namespace Velkar
