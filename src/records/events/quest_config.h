// Configuration rows of daily, weekly and campaign quests.
#pragma once

#include "records/core/items.h"

namespace Velkar {

enum class CampaignQuestType {
    Unknown = -1,
    CompleteStage = 0,
    CompleteArea = 1,
    ReachHeroLevel = 2,
    ReachPlayerLevel = 3,
    ReachVIPLevel = 4,
    LinkAccount = 5,
    VisitFanpage = 6,
};
VELKAR_ENUM(CampaignQuestType, Unknown, CompleteStage, CompleteArea, ReachHeroLevel,
            ReachPlayerLevel, ReachVIPLevel, LinkAccount, VisitFanpage)
VELKAR_EXACT_ENUM_JSON(CampaignQuestType)

// A quest type and the battle result screens that offer it (1 = shown).
struct QuestType {
    std::string type;
    std::string status;
    int showInCampain = 0;
    int showInTower = 0;
    int showInDuneon = 0;
    int showInArena = 0;
    VELKAR_RECORD(QuestType, type, status, showInCampain, showInTower, showInDuneon, showInArena)
};

struct DailyQuestConfig {
    std::string id;
    std::string type;
    int requireNumber = 0;
    int point = 0;
    VELKAR_RECORD(DailyQuestConfig, id, type, requireNumber, point)
};

struct WeeklyQuestConfig {
    std::string id;
    std::string type;
    int requireNumber = 0;
    int point = 0;
    VELKAR_RECORD(WeeklyQuestConfig, id, type, requireNumber, point)
};

// A points chest of the daily quests.
struct DailyQuestReward {
    int requirePoint = 0;
    ListItemFromConfig reward;
    ListItemFromConfig deepBottomExplorerRewards;
    VELKAR_RECORD(DailyQuestReward, requirePoint, reward, deepBottomExplorerRewards)
};

// A points chest of the weekly quests.
struct WeeklyQuestReward {
    int requirePoint = 0;
    ListItemFromConfig reward;
    VELKAR_RECORD(WeeklyQuestReward, requirePoint, reward)
};

// One quest of a campaign chain; `reward` is item-list text.
struct CampaignQuestConfig {
    std::string campaignQuestId;
    CampaignQuestType typeCampaign = CampaignQuestType::CompleteStage;
    int requireNumber = 0;
    std::string reward;
    VELKAR_RECORD(CampaignQuestConfig, campaignQuestId, typeCampaign, requireNumber, reward)
};

// A milestone of the collect-heroes event.
struct CollectHeroesQuestConfig {
    std::string id;
    std::string quests;
    float milestone = 0;
    ListItemFromConfig rewards;
    VELKAR_RECORD(CollectHeroesQuestConfig, id, quests, milestone, rewards)
};

}  // namespace Velkar
