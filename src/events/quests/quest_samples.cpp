/*
 * Builds quest records from constants. Two tables feed both sides: SampleQuestConfig turns their
 * types, needs and points into configuration rows, while SampleQuestSave turns the same ids,
 * counts and claims into a player's save. The ids must agree between the two, and so must the
 * campaign quests, which are written out separately in both functions. Rows go into the lists
 * first and are indexed by IndexQuestTables last.
 */
#include "events/quests/quest_samples.h"

#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"

namespace Velkar {

namespace {

// One row serves both builders: id, type and need go to the configuration; id, count and claim go
// to the save.
struct SampleQuest {
    const char* id;
    const char* type;
    int require;
    int acquired;
    bool claimed;
};

// Covers the states a row can be in: D1 is claimed at 3 of 2, D2 waits for its claim at 3 of 3,
// and D4 is under way at 2 of 5.
constexpr SampleQuest kDaily[] = {
    {"D1", "CollectLoot", 2, 3, true},    {"D2", "StartCampaignBattle", 3, 3, false},
    {"D3", "SummonHero", 1, 0, false},    {"D4", "LevelUpHero", 5, 2, false},
    {"D5", "UseFastReward", 1, 1, false}, {"D6", "PurchaseFromStore", 1, 0, false},
};
constexpr SampleQuest kWeekly[] = {
    {"W1", "CollectLoot", 20, 12, false},
    {"W2", "SummonHero", 10, 10, false},
    {"W3", "WinBossBattle", 5, 5, true},
    {"W4", "LevelUpEquipment", 10, 3, false},
};
// A quest's points equal the step between chests, so the one claimed quest of a group pays for its
// first chest: 20 of 20 daily, 25 of 25 weekly.
constexpr int kDailyPoint = 20;
constexpr int kWeeklyPoint = 25;
constexpr std::int64_t kDayMs = 86'400'000;

// Entries are keyed by quest id and hold only the count and the claim, as type and need live in
// the configuration.
Engine::Ref<GroupQuest> Group(const SampleQuest* quests, std::size_t count, std::int64_t reset) {
    auto group = Engine::MakeRef<GroupQuest>();
    for (std::size_t i = 0; i < count; ++i) {
        auto progress = Engine::MakeRef<QuestProgress>();
        progress->acquireNumber = quests[i].acquired;
        progress->isClaimed = quests[i].claimed;
        group->progress.Set(quests[i].id, progress);
    }
    group->resetTime = reset;
    return group;
}

// Unlike the daily and weekly entries, a campaign quest carries its type and need in the save
// itself.
Engine::Ref<UnitQuest> Campaign(const char* id, const char* type, int progress, int required) {
    auto quest = Engine::MakeRef<UnitQuest>();
    quest->id = id;
    quest->type = type;
    quest->group = QuestGroup::Campaign;
    quest->progress = progress;
    quest->requiredNumber = required;
    return quest;
}

}  // namespace

// Reads the lists as they stand now: rows added later are not indexed until this runs again, and
// an empty list adds nothing.
void IndexQuestTables(ConfigAll& config) {
    for (const auto& row : config.DailyQuestConfig) config.DailyQuestConfigRef.Set(row->id, row);
    for (const auto& row : config.WeeklyQuestConfig) config.WeeklyQuestConfigRef.Set(row->id, row);
    for (const auto& row : config.CampaignQuestConfig)
        config.CampaignQuestConfigRef.Set(row->campaignQuestId, row);
    for (const auto& row : config.QuestType) config.QuestTypeRef.Set(row->type, row);
    for (const auto& row : config.WorldMapConfig) config.WorldMapConfigRef.Set(row->id, row);
    for (const auto& row : config.UnlockConfig) config.UnlockConfigRef.Set(row->feature, row);
    for (const auto& row : config.GuildSkillConfig) config.GuildSkillConfigRef.Set(row->id, row);
    for (const auto& row : config.GuildLevel) config.GuildLevelRef.Set(row->level, row);
    for (const auto& row : config.ItemConfig) config.ItemConfigRef.Set(row->itemId, row);
}

std::shared_ptr<ConfigAll> SampleQuestConfig() {
    auto config = std::make_shared<ConfigAll>();
    for (const SampleQuest& quest : kDaily) {
        auto row = Engine::MakeRef<DailyQuestConfig>();
        row->id = quest.id;
        row->type = quest.type;
        row->requireNumber = quest.require;
        row->point = kDailyPoint;
        config->DailyQuestConfig.push_back(row);
    }
    for (const SampleQuest& quest : kWeekly) {
        auto row = Engine::MakeRef<WeeklyQuestConfig>();
        row->id = quest.id;
        row->type = quest.type;
        row->requireNumber = quest.require;
        row->point = kWeeklyPoint;
        config->WeeklyQuestConfig.push_back(row);
    }
    const char* dailyRewards[] = {"CUR1", "CUR2", "CUR8", "CUR1", "CUR2"};
    for (int i = 0; i < 5; ++i) {
        auto chest = Engine::MakeRef<DailyQuestReward>();
        // The needs rise, 20, 40, 60, 80 and 100, because the quest screen takes the last chest's
        // need as the full length of its bar.
        chest->requirePoint = (i + 1) * kDailyPoint;
        chest->reward.emplace_back(dailyRewards[i], i % 2 == 0 ? 20000.0f : 50.0f);
        config->DailyQuestReward.push_back(chest);
        auto weekly = Engine::MakeRef<WeeklyQuestReward>();
        weekly->requirePoint = (i + 1) * kWeeklyPoint;
        // The item list runs backwards for the weekly chests: the first holds 100 of CUR2, the
        // second 80000 of CUR1.
        weekly->reward.emplace_back(dailyRewards[4 - i], i % 2 == 0 ? 100.0f : 80000.0f);
        config->WeeklyQuestReward.push_back(weekly);
    }
    const struct {
        const char* id;
        CampaignQuestType type;
        int require;
        const char* reward;
    } campaign[] = {
        {"C1", CampaignQuestType::CompleteStage, 1010, "CUR2-100;CUR1-5000"},
        {"C2", CampaignQuestType::CompleteArea, 3000, "CUR8-2"},
        {"C3", CampaignQuestType::ReachPlayerLevel, 20, "CUR2-300"},
        {"C4", CampaignQuestType::LinkAccount, 1, "CUR2-200"},
    };
    for (const auto& entry : campaign) {
        auto row = Engine::MakeRef<CampaignQuestConfig>();
        row->campaignQuestId = entry.id;
        row->typeCampaign = entry.type;
        row->requireNumber = entry.require;
        row->reward = entry.reward;
        config->CampaignQuestConfig.push_back(row);
    }
    const std::pair<const char*, RarityItem> items[] = {{"CUR1", RarityItem::Yellow},
                                                        {"CUR2", RarityItem::Purple},
                                                        {"CUR5", RarityItem::Blue},
                                                        {"CUR6", RarityItem::Blue},
                                                        {"CUR8", RarityItem::Purple}};
    for (const auto& [id, rarity] : items) {
        auto row = Engine::MakeRef<ItemConfig>();
        row->itemId = id;
        row->rarity = rarity;
        config->ItemConfig.push_back(row);
    }
    constexpr int kAreas = 4;
    constexpr int kStages = 20;
    for (int area = 1; area <= kAreas; ++area) {
        for (int stage = 1; stage <= kStages; ++stage) {
            auto row = Engine::MakeRef<WorldMapConfig>();
            // Area and stage share one number: area 2, stage 15 is 2015, where the sample save
            // stands. Stages stay below 1000, so no two ids clash.
            row->id = area * 1000 + stage;
            config->WorldMapConfig.push_back(row);
        }
    }
    // Has to follow the last push_back, since the indexes are built from the filled lists.
    IndexQuestTables(*config);
    return config;
}

Engine::Ref<User> SampleQuestSave() {
    auto save = Engine::MakeRef<User>();
    save->quest = Engine::MakeRef<QuestData>();
    save->quest->isUnlockTodayQuest = true;
    constexpr std::int64_t kSampleNow = 1'767'225'600'000;  // 2026-01-01
    // A third of a day is 28,800,000 ms, so the daily reset lies eight hours after the sample
    // moment and the weekly one four days after it.
    save->quest->dailyQuest = Group(kDaily, std::size(kDaily), kSampleNow + kDayMs / 3);
    save->quest->weeklyQuest = Group(kWeekly, std::size(kWeekly), kSampleNow + 4 * kDayMs);
    save->lb = Engine::MakeRef<LbData>();
    save->lb->currentAreaStage = 2015;
    save->allQuest = Engine::MakeRef<AllQuestList>();
    // C1 has reached its need and the others have not; C2 stands at 2015 of 3000, the same number
    // as currentAreaStage. The needs repeat those in SampleQuestConfig, so a change belongs in
    // both places.
    save->allQuest->quests = {
        Campaign("C1", "CompleteStage", 1010, 1010), Campaign("C2", "CompleteArea", 2015, 3000),
        Campaign("C3", "ReachPlayerLevel", 14, 20), Campaign("C4", "LinkAccount", 0, 1)};
    return save;
}

}  // namespace Velkar
