// A signed-in service on the virtual clock with a small quest configuration and save, and a
// text table for the quest sentences.
#pragma once

#include <map>
#include <string>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/ui/core/ui_system.h"
#include "events/quests/quest_manager.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/quests/all_quest_manager.h"
#include "tests/events/quest_tables.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {

class QuestFixture : public NetFixture {
protected:
    QuestFixture() : uiSystem(loop) {
        // The lookup reads texts at call time, so a test may fill the table after construction. A
        // key with no text comes back in angle brackets, which makes it easy to spot in a failed
        // comparison.
        uiSystem.SetTranslator([this](std::string_view key) {
            const auto found = texts.find(std::string(key));
            return found == texts.end() ? "<" + std::string(key) + ">" : found->second;
        });
        config = std::make_shared<ConfigAll>();
        // The three daily quests are worth 20 + 20 + 10 = 50 points together, enough for the
        // chests at 20 and 40 but not the one at 100.
        AddDaily("D1", "CollectLoot", 2, 20);
        AddDaily("D2", "SummonHero", 1, 20);
        AddDaily("D3", "CollectLoot", 5, 10);
        AddWeekly("W1", "CollectLoot", 10, 50);
        AddChest(20, "CUR1", 100);
        AddChest(40, "CUR2", 5);
        AddChest(100, "CUR8", 1);
        auto weeklyChest = Engine::MakeRef<WeeklyQuestReward>();
        weeklyChest->requirePoint = 50;
        weeklyChest->reward = {Item("CUR1", 1000), Item("RPB", 10), Item("CUR2", 3)};
        config->WeeklyQuestReward.push_back(weeklyChest);
        save = Engine::MakeRef<User>();
        save->quest = Engine::MakeRef<QuestData>();
        // OLD has progress but no configuration row, so code walking the saved progress meets an
        // id it cannot look up.
        save->quest->dailyQuest = Group({{"D1", 0}, {"D2", 0}, {"D3", 0}, {"OLD", 7}});
        save->quest->weeklyQuest = Group({{"W1", 0}});
        save->inventory = Engine::MakeRef<InventoryData>();
        save->allQuest = Engine::MakeRef<AllQuestList>();
        // A player in the first days: the weekly chest holds its regal pass points back.
        save->firstLogin = GameData::ServerUnixMsNow();
        Install();
    }
    ~QuestFixture() override {
        // The managers and GameData are process-wide and outlive a test; leaving them filled would
        // hand this save and configuration to the next one.
        SingleTonInGameHandleManager::Instance().ResetAll();
        GameData::Clear();
    }

    // Hands the same configuration and save to the service and to GameData, so a change made
    // through one is seen by the other. Call it again after adding rows or putting another object
    // in save or config, or the indexes and the other holders keep the old state.
    void Install() {
        IndexQuestTables(*config);
        service->SaveData = save;
        service->DataConfigs = Engine::Ref<ConfigAll>(config);
        GameData::SetConfig(config);
        GameData::SetSave(save);
    }

    void AddDaily(std::string id, std::string type, int require, int point) {
        auto row = Engine::MakeRef<DailyQuestConfig>();
        row->id = std::move(id);
        row->type = std::move(type);
        row->requireNumber = require;
        row->point = point;
        config->DailyQuestConfig.push_back(row);
    }
    void AddWeekly(std::string id, std::string type, int require, int point) {
        auto row = Engine::MakeRef<WeeklyQuestConfig>();
        row->id = std::move(id);
        row->type = std::move(type);
        row->requireNumber = require;
        row->point = point;
        config->WeeklyQuestConfig.push_back(row);
    }
    void AddChest(int points, std::string item, float amount) {
        auto chest = Engine::MakeRef<DailyQuestReward>();
        chest->requirePoint = points;
        chest->reward = {Item(std::move(item), amount)};
        config->DailyQuestReward.push_back(chest);
    }
    // Counts are keyed by the quest's configuration id; the claimed state is left at its default.
    static Engine::Ref<GroupQuest> Group(std::vector<std::pair<std::string, int>> counts) {
        auto group = Engine::MakeRef<GroupQuest>();
        for (auto& [id, count] : counts) {
            auto progress = Engine::MakeRef<QuestProgress>();
            progress->acquireNumber = count;
            group->progress.Set(id, progress);
        }
        return group;
    }
    // Starts the per-login managers over the save.
    void StartLogin() {
        auto& registry = SingleTonInGameHandleManager::Instance();
        // The registry is shared by the whole process and may still know the manager from an
        // earlier test, so registering is guarded while Init runs on each call.
        if (!registry.IsRegistered<AllQuestManager>())
            registry.RegisterManager<AllQuestManager>("AllQuestManager");
        registry.Init();
    }
    // An item the inventory has no entry for counts as 0, so a test can compare amounts before a
    // first reward.
    float Held(const std::string& item) const { return save->inventory->items.Get(item, 0.0f); }

    Engine::UiSystem uiSystem;
    std::map<std::string, std::string> texts;
    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
};

}  // namespace Velkar::Testing
