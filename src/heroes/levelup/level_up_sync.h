// The level-ups of the hero shown on the detail screen: applied on the client at once and sent
// to the server in one request per sync.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar {

struct InventoryCharacterCard;
struct InventoryData;
struct MainCharacterData;

class LevelUpSync {
public:
    // Makes `card` the shown hero; its level is the synced level and nothing is pending.
    // Whatever was pending for the previous hero must have been synced first.
    void Show(Engine::Ref<InventoryCharacterCard> card);
    const Engine::Ref<InventoryCharacterCard>& Card() const { return card; }
    // The level shown: the card's level plus the pending levels.
    int ShownLevel() const { return shownLevel; }
    int PendingLevels() const { return levelUpTemp; }

    // One level on the client: the cost leaves the inventory now and the level is pending.
    void ApplyLevel(const std::vector<Item>& cost);

    // Brings the card, its power, the totem, the account power and the quest counter level with
    // the shown level and sends the pending levels and a changed lock flag. The requests run on
    // by themselves; the task is for whoever wants to wait for them.
    Engine::Task<> SyncData(bool lockWanted, bool showFlashSale = false);
    // The same for the main character, whose level the save keeps in its own record and which
    // stands in no totem.
    Engine::Task<> SyncMainCharacter(MainCharacterData& mainCharacter);

    // The requests of one sync, on values taken when the sync began.
    static Engine::Task<> UpdateData(std::string characterGenId, int levelTemp, bool updateLock,
                                     bool valueBlock, bool showFlashSale);

private:
    // When the player's record was fetched again while levels waited (the error policy does so
    // after a refusal), the fetched hero and inventory hold neither the levels nor what they
    // cost, and the server takes them only now: they go onto the fetched record first. False
    // when the hero is gone from it, and the levels with it.
    bool CarryPendingOntoFetchedRecord(int levels, bool mainCharacter);

    Engine::Ref<InventoryCharacterCard> card;
    int shownLevel = 0;
    int levelUpTemp = 0;
    // What the pending levels cost, and the inventory it was taken from.
    std::vector<Item> pendingCost;
    Engine::Ref<InventoryData> pendingInventory;
};

}  // namespace Velkar
