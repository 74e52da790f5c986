// A signed-in service on the virtual clock with a two-map grand adventure level in the
// configuration, the grand managers made, and helpers that write level answers.
#pragma once

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_util.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {

// Level "7": map "A" (3 x 2, start at 1-0) and map "B" (2 x 1, start at 0-0).
//   A row 1:  SmallReward  NormalEnemy  HealingPotion
//   A row 0:  Empty        Empty        Campsite
//   B row 0:  Empty        Boss
// Level "8" has no map of its own and asks for half of level 7.
inline constexpr std::string_view kGrandConfig = R"({
  "AdventureMap": [
    {"mapId": "A", "row": "2", "col": "3", "rewards": "CUR2-100;CUR1-500", "startColumn": "1",
     "startRow": "0", "relic": "Legendary-10;Rare-90"},
    {"mapId": "B", "row": "1", "col": "2", "rewards": "CUR2-200", "startColumn": "0",
     "startRow": "0"}],
  "AdventureCell": [
    {"mapId": "A", "column": "0", "row": "0", "type": "Empty"},
    {"mapId": "A", "column": "1", "row": "0", "type": "Empty"},
    {"mapId": "A", "column": "2", "row": "0", "type": "Campsite"},
    {"mapId": "A", "column": "0", "row": "1", "type": "SmallReward", "rewards": "CUR1-300;CUR2-5"},
    {"mapId": "A", "column": "1", "row": "1", "type": "NormalEnemy", "rewards": "CUR5-40"},
    {"mapId": "A", "column": "2", "row": "1", "type": "HealingPotion", "percentHealing": "0.3"},
    {"mapId": "B", "column": "0", "row": "0", "type": "Empty"},
    {"mapId": "B", "column": "1", "row": "0", "type": "Boss"}],
  "GrandLevelConfig": [
    {"level": "7", "mapId": "A;B", "unlockStage": "2005", "unlockLevel": ""},
    {"level": "8", "mapId": "B", "unlockStage": "3001", "unlockLevel": "7-0.5"},
    {"level": "9", "mapId": "B", "unlockStage": "3001", "unlockLevel": "42-0.5"}],
  "GrandCellTypeConfig": [
    {"cellType": "Empty", "callServerWhenUnlock": false, "statusAfterUnlock": "Completed",
     "title": "T_EMPTY", "content": "C_EMPTY", "sprite": "tile_empty"},
    {"cellType": "NormalEnemy", "callServerWhenUnlock": true, "statusAfterUnlock": "Ready",
     "title": "T_ENEMY", "content": "C_ENEMY", "sprite": "tile_enemy"},
    {"cellType": "Boss", "callServerWhenUnlock": true, "statusAfterUnlock": "Ready",
     "isNeedReloadLevelListWhenUnlock": true, "sprite": "tile_boss"},
    {"cellType": "SmallReward", "callServerWhenUnlock": false,
     "checkReceivedRewardWhenUnlock": true, "statusWhenReceivedReward": "Completed",
     "callServerIfReceivedRewardWhenUnlock": true, "statusAfterUnlock": "Ready",
     "sprite": "tile_chest"},
    {"cellType": "HealingPotion", "callServerWhenUnlock": true, "statusAfterUnlock": "Ready"},
    {"cellType": "Campsite", "callServerWhenUnlock": true, "statusAfterUnlock": "Ready"}]
})";

// One cell of a map as the server's answer writes it, with x the column and y the row. The
// defaults stand for a cell nobody has touched: its status is "Ready" and its reward is still
// there. The members are filled by position in the tests, so a change of their order changes what
// those lists mean.
struct SlotSpec {
    int x = 0;
    int y = 0;
    std::string type;
    std::string status = "Ready";
    bool receivedReward = false;
    // Goes in behind a comma after the last member, so it must be complete "name":value text with
    // no comma at either end. Left empty, it adds neither text nor comma.
    std::string extra;  // more members, written as they stand
};

// Gives one bare JSON object; the caller adds the array brackets and the commas between heroes.
// The health is a share of the full bar, so 0.5 comes back as HpPercent 0.5. The ids are written
// without escaping and must hold no quotes or backslashes.
inline std::string Hero(const std::string& id, const std::string& follower, float hp) {
    return fmt::format(
        R"({{"id":"{}","followerId":"{}","level":50,"star":5,"currentHp":{},"cooldown":0.25}})", id,
        follower, hp);
}

inline std::string Slots(const std::vector<SlotSpec>& slots) {
    std::string out = "[";
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotSpec& s = slots[i];
        // The comma goes in front of each slot but the first, so a single slot or an empty list
        // still gives valid JSON. Doubled braces come out as single ones, and a bool prints as
        // true or false, which is how JSON spells it.
        out += fmt::format(
            R"({}{{"status":"{}","position":{{"x":{},"y":{}}},"type":"{}","receivedReward":{}{}}})",
            i > 0 ? "," : "", s.status, s.x, s.y, s.type, s.receivedReward,
            s.extra.empty() ? "" : "," + s.extra);
    }
    return out + "]";
}

// The level as a fresh player finds it on map A, or with the given slots of map A.
inline std::string LevelAnswer(std::vector<SlotSpec> mapA = {}, int currentStage = 0,
                               std::string position = R"({"x":1,"y":0})", int potions = 0,
                               bool mapAReward = false) {
    // An empty list stands for the default map, so a level whose map A has no slots at all cannot
    // be asked for here.
    if (mapA.empty()) {
        // The completed cell is the one the default position stands on, 1-0. A caller who passes
        // another position usually wants slots to match, because nothing here ties the two
        // together.
        mapA = {
            {0, 0, "Empty"},
            {1, 0, "Empty", "Completed"},
            {2, 0, "Campsite", "Ready", false,
             R"("campsiteHeroes":[)" + Hero("c1", "CB01", 1) + "," + Hero("c2", "CM02", 1) + "]"},
            {0, 1, "SmallReward"},
            {1, 1, "NormalEnemy", "Ready", false, R"("enemies":[)" + Hero("e1", "CI01", 1) + "]"},
            {2, 1, "HealingPotion"}};
    }
    const std::vector<SlotSpec> mapB = {{0, 0, "Empty", "Completed"}, {1, 0, "Boss"}};
    // The position goes in as raw JSON and must be a whole object. The stage is independent of it:
    // passing 1 alone makes map B current but leaves the player at 1-0. Of the two heroes h1 is in
    // the fixture's save and h2 is not, which is how the tests get one owned and one hired hero.
    return fmt::format(
        R"({{"userId":"u1","level":7,"currentStage":{},"formation":["h1","h2"],)"
        R"("heroes":[{},{}],"healingPotionNumber":{},"relics":["R1"],"currentPosition":{},)"
        R"("stages":[{{"stage":0,"mapId":"A","columnNumber":3,"rowNumber":2,"receivedReward":{},)"
        R"("slots":{}}},{{"stage":1,"mapId":"B","columnNumber":2,"rowNumber":1,)"
        R"("receivedReward":false,"slots":{}}}]}})",
        currentStage, Hero("h1", "LH11", 1), Hero("h2", "CH01", 0.5f), potions, position,
        mapAReward, Slots(mapA), Slots(mapB));
}

// The indexes of the grand tables alone (the whole preparation asks for every table).
inline void IndexGrandTables(ConfigAll& config) {
    // Reading the JSON fills the row lists; the lookups by key go through these Ref tables, so
    // this has to run after ReadJson and again if rows are added. A cell's key is map, column, row
    // in that order: "A-2-1" is the healing potion, while "A-1-2" does not exist.
    for (const auto& row : config.AdventureMap) config.AdventureMapRef.Set(row->mapId, row);
    for (const auto& row : config.AdventureCell)
        config.AdventureCellRef.Set(fmt::format("{0}-{1}-{2}", row->mapId, row->column, row->row),
                                    row);
    for (const auto& row : config.GrandLevelConfig) config.GrandLevelConfigRef.Set(row->level, row);
    for (const auto& row : config.GrandCellTypeConfig)
        config.GrandCellTypeConfigRef.Set(row->cellType, row);
}

// Sets up process-wide state (the game data and the manager registry) for one test and takes it
// down again, so tests on this fixture must not run side by side in one process.
class GrandFixture : public NetFixture {
protected:
    GrandFixture() : uiSystem(loop) {
        // Marks translated text: "T_ENEMY" becomes "<T_ENEMY>", so a test can tell a text that
        // went through the translator from a bare key.
        uiSystem.SetTranslator([](std::string_view key) { return "<" + std::string(key) + ">"; });
        auto config = std::make_shared<ConfigAll>();
        Engine::ReadJson(kGrandConfig, *config);
        IndexGrandTables(*config);
        save = Engine::MakeRef<User>();
        save->inventory = Engine::MakeRef<InventoryData>();
        auto owned = Engine::MakeRef<InventoryCharacterCard>();
        // The one hero the player owns. A level hero whose id is not in this inventory, such as
        // h2, is taken as hired when the level is loaded.
        owned->genId = "h1";
        owned->characterId = "LH11";
        save->inventory->characterCards.Set("h1", owned);
        // The service and GameData get the same save and the same configuration, and both are in
        // place before the managers are registered and initialised below. Whatever a manager reads
        // while starting is then already there.
        service->SaveData = save;
        service->DataConfigs = Engine::Ref<ConfigAll>(config);
        GameData::SetConfig(config);
        GameData::SetSave(save);
        auto& registry = SingleTonInGameHandleManager::Instance();
        // The registry outlives a single test, so it is emptied before this test's managers are
        // registered.
        registry.ClearRegistrations();
        registry.RegisterManager<GrandManager>("GrandManager");
        registry.RegisterManager<GrandUtil>("GrandUtil");
        registry.Init();
        registry.OnInitDataComplete();
    }
    ~GrandFixture() override {
        // This body runs before the members and the base fixture are destroyed, so the
        // registrations go while the save and the UI system still exist.
        SingleTonInGameHandleManager::Instance().ClearRegistrations();
        GameData::Clear();
    }

    GrandManager& Manager() { return GrandManager::Instance(); }
    GrandUtil& Util() { return GrandUtil::Instance(); }

    // Runs a task to its end and gives its result.
    template <class T>
    T Run(Engine::Task<T> task) {
        // The result may be read only once the task is done, so Finish has to come first.
        Finish(task);
        return task.Result();
    }

    // Loads level 7 from the given answer.
    void Load(std::string answer = LevelAnswer()) {
        // The answer is queued before the call that asks for it. This load is request 0, so in a
        // test that begins with Load() the first request of its own is Body(1). A failed assertion
        // here ends this helper but not the test that called it.
        http.Answer(200, std::move(answer));
        ASSERT_TRUE(Run(Manager().GetLevelDetail("7")));
    }

    // The JSON body of the i-th request sent.
    std::string Body(size_t index) const { return http.sent.at(index).body; }

    // Built on the event loop of the base fixture, which exists by then because a base is
    // constructed before the members.
    Engine::UiSystem uiSystem;
    Engine::Ref<User> save;
};

}  // namespace Velkar::Testing
