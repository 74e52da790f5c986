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
VELKAR_EXACT_ENUM_JSON(QuestGroup)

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
    QuestGroup group = QuestGroup::Unknown;  // an unknown group name reads as Unknown
    int progress = 0;
    int requiredNumber = 0;
    std::vector<std::string> requires_;  // "requires" on the wire
    bool isClaimed = false;

    // Complete and not yet claimed: the quest's badge.
    bool IsHaveRedot() const { return progress >= requiredNumber && !isClaimed; }

    VELKAR_RECORD(UnitQuest, id, type, group, progress, requiredNumber, requires_, isClaimed)
};

// The quests of every group in server order, as the save holds them.
struct AllQuestList {
    std::vector<Ref<UnitQuest>> quests;

    // Puts `quest` in the place of the first entry of its id and group; the list never grows.
    void UpdateQuest(const Ref<UnitQuest>& quest) {
        for (auto& entry : quests) {
            if (entry && entry->id == quest->id && entry->group == quest->group) {
                entry = quest;
                return;
            }
        }
    }
    std::vector<Ref<UnitQuest>> GetListQuestByGroup(QuestGroup group) const {
        std::vector<Ref<UnitQuest>> found;
        for (const auto& entry : quests)
            if (entry && entry->group == group) found.push_back(entry);
        return found;
    }
    std::vector<Ref<UnitQuest>> GetListQuestByGroupWithoutClaim(QuestGroup group) const {
        std::vector<Ref<UnitQuest>> found;
        for (const auto& entry : quests)
            if (entry && entry->group == group && !entry->isClaimed) found.push_back(entry);
        return found;
    }
    bool CheckRedotQuestGroup(QuestGroup group) const {
        for (const auto& entry : quests)
            if (entry && entry->group == group && entry->IsHaveRedot()) return true;
        return false;
    }

    VELKAR_RECORD(AllQuestList, quests)
};

// A pushed quest as the keyed quest table holds it; the group is its name ("Daily").
struct QuestUnitData {
    std::string id;
    std::string type;
    std::string group;
    int progress = 0;
    int requiredNumber = 0;
    std::vector<std::string> requires_;  // "requires" on the wire
    bool isClaimed = false;

    bool IsComplete() const { return progress >= requiredNumber; }

    VELKAR_RECORD(QuestUnitData, id, type, group, progress, requiredNumber, requires_, isClaimed)
};

VELKAR_CUSTOM_JSON(DicCampaignQuestType)
VELKAR_CUSTOM_JSON(DicQuestProgress)

}  // namespace Velkar
