/*
 * Plays the host and its server for the quest panel from a fixed table of sample quests. Opening
 * the sheet puts the matching records into AllQuestManager and then reloads the panel, which calls
 * back for data and claims. Points and claimed chests live in the sheet, so each GetData is a
 * fresh snapshot that reflects earlier claims.
 */
#include "events/quests/panel/quest_panel_sheet.h"

#include "records/events/quest_save.h"
#include "services/quests/all_quest_manager.h"

namespace Velkar {

namespace {

struct SampleQuest {
    const char* day;
    const char* id;
    const char* type;
    int progress;
    int required;
    bool claimed;
    std::vector<Item> rewards;
};

const std::vector<SampleQuest>& SampleQuests() {
    // Day d1 covers three states of a row: cw-1 is claimed, cw-2 is complete at 10 of 10, and cw-3
    // is unfinished at 3005 of 5001.
    static const std::vector<SampleQuest> quests = {
        {"d1", "cw-1", "BeVictoriousInTheCampaign", 3, 3, true, {{"CUR1", 5000}, {"CWP", 20}}},
        {"d1", "cw-2", "SummonHero", 10, 10, false, {{"CUR2", 120}, {"CWP", 30}}},
        {"d1", "cw-3", "CompleteArea", 3005, 5001, false, {{"CUR3", 40}, {"CWP", 40}}},
        {"d2", "cw-4", "AscendHero", 1, 3, false, {{"CUR1", 8000}, {"CWP", 30}}},
        {"d2", "cw-5", "SummonHero", 4, 20, false, {{"CUR2", 200}, {"CWP", 50}}},
        {"d3", "cw-6", "BeVictoriousInTheCampaign", 0, 10, false, {{"CUR1", 12000}, {"CWP", 40}}},
        {"d4", "cw-7", "SummonHero", 0, 30, false, {{"CUR2", 300}, {"CWP", 60}}},
        {"d4", "cw-8", "AscendHero", 0, 5, false, {{"CUR2", 150}, {"CWP", 60}}},
        {"d5", "cw-9", "CompleteArea", 0, 8001, false, {{"CUR3", 80}, {"CWP", 80}}},
    };
    return quests;
}

}  // namespace

void QuestPanelSheet::HoldSampleQuests() {
    AllQuestManager* keeper = AllQuestManager::TryInstance();
    if (!keeper) return;
    std::vector<Engine::Ref<QuestUnitData>> records;
    for (const SampleQuest& quest : SampleQuests()) {
        auto record = Engine::MakeRef<QuestUnitData>();
        record->id = quest.id;
        record->type = quest.type;
        // Must equal what GetGroup answers, since the panel looks its records up by that group.
        record->group = std::string(kGroup);
        record->progress = quest.progress;
        record->requiredNumber = quest.required;
        record->requires_ = {std::to_string(quest.required)};
        record->isClaimed = quest.claimed;
        records.push_back(record);
    }
    keeper->UpdateQuest(records);
}

void QuestPanelSheet::OnAwake() {
    Controller::OnAwake();
    btnBack->onClick = Call(&QuestPanelSheet::OnKeyBack);
    questPanel->Delegate = this;
}

void QuestPanelSheet::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    // The records go in before the reload, because the panel reads each quest's live state from
    // them.
    HoldSampleQuests();
    questPanel->ReloadView();
}

QuestPanelData QuestPanelSheet::GetData() {
    QuestPanelData data;
    data.mileStonePoint = Item(std::string(kPoints), static_cast<float>(points));
    // Targets, chestRewards and chestsClaimed run in parallel: a new chest needs an entry in all
    // three and a higher loop bound.
    const int targets[] = {50, 100, 200, 400};
    const std::vector<Item> chestRewards[] = {
        {{"CUR1", 10000}}, {{"CUR2", 100}}, {{"CUR3", 60}}, {{"CUR2", 500}, {"CUR3", 150}}};
    for (int i = 0; i < 4; ++i)
        data.mileStoneList.push_back({targets[i], chestRewards[i], chestsClaimed[size_t(i)]});
    for (const char* day : {"d1", "d2", "d3", "d4", "d5"}) {
        // Text order is enough for one-digit days: d3 is open, d4 is locked.
        const bool unlocked = std::string(day) <= "d3";
        data.pageList.push_back({day, unlocked});
        // The bare lookup creates an empty list, so a day has its key even without quests.
        data.dictPageListQuest[day];
    }
    for (const SampleQuest& quest : SampleQuests())
        data.dictPageListQuest[quest.day].push_back({quest.id, quest.rewards});
    return data;
}

Engine::Task<std::optional<BaseResponse>> QuestPanelSheet::OnClaim(std::string questId) {
    if (refuseClaims) co_return std::nullopt;
    BaseResponse answer;
    for (const SampleQuest& quest : SampleQuests()) {
        if (quest.id != questId) continue;
        for (const Item& item : quest.rewards) {
            answer.rewards.Set(item.itemId, item.number);
            // Points also go into the sheet's own balance: claiming cw-2 takes 120 to 150, which
            // the next GetData reports.
            if (item.itemId == kPoints) points += static_cast<int>(item.number);
        }
    }
    co_return answer;
}

Engine::Task<std::optional<BaseResponse>> QuestPanelSheet::OnClaimChest(int index) {
    if (refuseClaims || index < 0 || index >= static_cast<int>(chestsClaimed.size()))
        co_return std::nullopt;
    chestsClaimed[size_t(index)] = true;
    BaseResponse answer;
    const QuestPanelData data = GetData();
    for (const Item& item : data.mileStoneList[size_t(index)].rewards)
        answer.rewards.Set(item.itemId, item.number);
    co_return answer;
}

}  // namespace Velkar
