// What the server's answers change in the player save: item totals and deltas, account level,
// heroes, the library, the totem, formations and the repairs made after a reload.
#include "net/request/save_hooks.h"
#include "net/request/server_manager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/progress/tutorial_switches.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/shop/purchase_records.h"

namespace Velkar {

using Engine::LogChannel;
using Engine::Ref;

namespace {

// FixTutorialData compares with "<=", so stage 1004 itself does not count as past the intro; 1005
// is the first that does.
constexpr int kIntroDoneStage = 1004;
constexpr int kIntroDonePart = 999;
constexpr int kMainHeroCount = 5;
constexpr std::string_view kActiveFlag = "Active";

// Builds a new save card from the server's form of a hero. Some members change name on the way: id
// becomes genId, followerId becomes characterId and equipmentCardIds becomes equipments. A field
// added to both records has to be copied here too, or reward heroes and reloaded inventories lose
// it.
Ref<InventoryCharacterCard> CardFromHero(const InventoryHeroCard& hero) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = hero.id;
    card->characterId = hero.followerId;
    card->star = hero.star;
    card->level = hero.level;
    card->createdAt = hero.createdAt;
    card->breedTimes = hero.breedTimes;
    card->locked = hero.locked;
    card->equipments = hero.equipmentCardIds;
    card->signature = hero.signature;
    card->artifactId = hero.artifactId;
    card->isTrialHero = hero.isTrialHero;
    return card;
}

// Null covers both a missing key and a key whose reference is empty, so callers need one check
// only. The row stays owned by the index.
template <class Key, class Row>
const Row* Lookup(const Engine::OrderedMap<Key, Ref<Row>>& index, const Key& key) {
    const Ref<Row>* row = index.Find(key);
    return row && *row ? row->TryGet() : nullptr;
}

// The rows of a table, none when the document lacked it.
template <class Row>
const std::vector<Ref<Row>>& RowsOf(const std::vector<Ref<Row>>& table) {
    return table;
}

// The first row of that star wins. Null means no row sets a limit, and the totem code then applies
// its level without a cap.
const LevelLimit* LimitOfStar(const ConfigAll& configs, int star) {
    for (const auto& row : RowsOf(configs.LevelLimit))
        if (row && row->star == star) return row.TryGet();
    return nullptr;
}

// Replaces ids of a list by their mapped ids; true when any changed.
bool ReplaceIds(std::vector<std::string>& list,
                const Engine::OrderedMap<std::string, std::string>& map) {
    bool changed = false;
    for (std::string& id : list) {
        // An empty id marks a free slot and stays one, whatever the map holds.
        if (id.empty()) continue;
        if (const std::string* to = map.Find(id)) {
            id = *to;
            changed = true;
        }
    }
    return changed;
}

// The four slot ids of a record come from positions 0 to 3 of its equipment list.
template <class Record>
void FillEquipmentSlots(Record& record, const std::vector<std::string>& ids) {
    // Positions past the end of the list give an empty id, so a shorter list also clears slots:
    // two ids fill weapon and armor and empty head gear and trinket.
    auto at = [&](size_t i) { return i < ids.size() ? ids[i] : std::string(); };
    record.weaponInventoryId = at(0);
    record.armorInventoryId = at(1);
    record.headGearInventoryId = at(2);
    record.trinketInventoryId = at(3);
}

// Broadcasts one hero message (EventNewHero or EventLostHero) with the battle form of the cards.
template <class Message>
void AnnounceHeroes(const std::vector<Ref<InventoryCharacterCard>>& cards) {
    Message message;
    // The two messages name their list differently, and "if constexpr" compiles only the branch
    // whose member exists. The explicit reference return type matters: without it the cards would
    // go into a copy and the message would leave empty.
    auto& list = [&]() -> std::vector<Ref<CharacterInfo>>& {
        if constexpr (std::is_same_v<Message, EventNewHero>) {
            return message.newHeroes;
        } else {
            return message.heroes;
        }
    }();
    if (const auto& form = SaveHooks::Current().heroBattleForm) {
        for (const auto& card : cards)
            if (card) list.push_back(form(*card));
    }
    EventObsever::Instance().BroadcastEvent(message);
}

}  // namespace

// The one instance is created at the first call, so binding a hook does not depend on the order in
// which static objects are initialised.
SaveHooks& SaveHooks::Current() {
    static SaveHooks hooks;
    return hooks;
}

// Gives write access even from const methods. It throws rather than create a save, so methods that
// start with it can only run once SaveData is set.
User& ServerManager::Save() const {
    if (!SaveData) throw std::logic_error("there is no player save yet");
    return *SaveData;
}

const ConfigAll& ServerManager::Configs() const {
    if (!DataConfigs) throw std::logic_error("the configuration is not loaded yet");
    return *DataConfigs;
}

// Applies every reward kind of one answer to the save. An answer with an error message is dropped
// before the save is touched. The item values are new totals, not amounts to add, because they go
// to UpdateInventoryItem; SyncAddItem is the way in for amounts.
void ServerManager::HandleRewardResponse(const BaseResponse& response) {
    if (!response.errorMessage.empty()) return;
    User& save = Save();
    for (auto it = response.rewardItems.begin(); it != response.rewardItems.end(); ++it)
        UpdateInventoryItem(it->first, it->second);
    if (!response.rewardHeroes.empty()) {
        if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
        std::vector<Ref<InventoryCharacterCard>> added;
        for (const Ref<InventoryHeroCard>& hero : response.rewardHeroes) {
            if (!hero) continue;
            Ref<InventoryCharacterCard> card = CardFromHero(*hero);
            // Cards are keyed by genId, so a hero that is already owned has its card replaced
            // instead of standing in the inventory twice.
            save.inventory->characterCards.Set(card->genId, card);
            CheckUpdateLibrary(*card);
            added.push_back(card);
        }
        // The announcements wait until all heroes are stored, so a listener that reads the
        // inventory finds the whole batch. A list of nothing but null entries announces nothing.
        if (!added.empty()) {
            SaveHooks::Current().onRewardHeroes.Emit(added);
            AnnounceHeroes<EventNewHero>(added);
            OnNewHeroes.Emit(added);
        }
    }
    if (!response.rewardEquipments.Empty()) {
        if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
        for (auto it = response.rewardEquipments.begin(); it != response.rewardEquipments.end();
             ++it)
            save.inventory->equipmentCards.Set(it->first, it->second);
        OnEquipmentsRewarded.Emit();
    }
    for (const auto& artifact : response.rewardArtifacts) {
        if (artifact) save.artifacts.Set(artifact->id, artifact);
    }
    if (!response.avatarFrames.empty()) {
        if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
        for (const std::string& frame : response.avatarFrames)
            save.inventory->avatarFrames.push_back(frame);
    }
}

// Sets an item to a new total and works out the change for the listeners: with 30 held, a value of
// 50 is announced as total 50 and change 20. Both the event bus and the signal get the same
// numbers, after the save holds them.
void ServerManager::UpdateInventoryItem(const std::string& key, float value) {
    User& save = Save();
    if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
    DicItem& items = save.inventory->items;
    // A first-time item is entered with 0, so that At finds an entry and the whole amount is
    // reported as the change.
    if (!items.Contains(key)) items.Set(key, 0.0f);
    const float old = items.At(key);
    items.Set(key, value);
    EventObsever::Instance().BroadcastEvent(EventItemChange(key, value, value - old));
    OnInventoryItemChanged.Emit(key, value, value - old);
}

void ServerManager::UpDateItems(const Engine::OrderedMap<std::string, float>& updatedItems) {
    for (auto it = updatedItems.begin(); it != updatedItems.end(); ++it)
        UpdateInventoryItem(it->first, it->second);
}

// Adds amounts, which may be negative, to what the save holds. Experience is taken out of the item
// flow and ends in UpdateLevel, so it never becomes an inventory item here. The removing overloads
// for Item come through here as well.
void ServerManager::SyncAddItem(const Engine::OrderedMap<std::string, float>& items) {
    const ConfigAll& configs = Configs();
    double experience = 0;
    for (auto it = items.begin(); it != items.end(); ++it) {
        // Ids without a row in the item table are skipped. This check comes first, so experience
        // needs a row there too.
        if (!Lookup(configs.ItemConfigRef, it->first)) continue;
        if (it->first == kExperienceItem) {
            experience += it->second;
            continue;
        }
        const User& save = Save();
        const float current = save.inventory ? save.inventory->items.Get(it->first, 0.0f) : 0.0f;
        const float sum = current + it->second;
        // Totals stop at zero: 3 held and -5 to add leaves 0, not -2.
        UpdateInventoryItem(it->first, sum > 0 ? sum : 0.0f);
    }
    // Runs after the other items are stored. UpdateLevel ignores anything below 1, so a negative
    // amount of experience takes nothing away.
    UpdateLevel(Engine::TruncateToInt64(experience));
}

void ServerManager::SyncAddItem(const Item& item) {
    SyncAddItem(std::vector<Item>{item});
}

// Two entries of one item id in one reward both count: their amounts add up.
void ServerManager::SyncAddItem(const std::vector<Item>& items) {
    Engine::OrderedMap<std::string, float> map;
    for (const Item& item : items) map.Set(item.itemId, map.Get(item.itemId, 0.0f) + item.number);
    SyncAddItem(map);
}

void ServerManager::SyncRemoveItem(const Item& item) {
    SyncRemoveItem(std::vector<Item>{item});
}

void ServerManager::SyncRemoveItem(const std::vector<Item>& items) {
    Engine::OrderedMap<std::string, float> map;
    // Amounts are summed as negatives, so 2 and 3 of one id become a single change of -5,
    // announced once, and the floor at zero of SyncAddItem applies.
    for (const Item& item : items) map.Set(item.itemId, map.Get(item.itemId, 0.0f) - item.number);
    SyncAddItem(map);
}

// Unlike the overloads for Item, the map holds the totals that remain, not the amounts to take
// off: an entry of 40 leaves the player with 40.
void ServerManager::SyncRemoveItem(const Engine::OrderedMap<std::string, float>& items) {
    UpDateItems(items);
}

// Carries experience over as many levels as it pays for. The row of level + 1 holds what the step
// up to it costs. At level 3 with 80, adding 150, where level 4 needs 100 and level 5 needs 200:
// 230 covers the 100, leaving level 4 with 130, which stays below 200, so the result is level 4
// with 130.
void ServerManager::UpdateLevel(std::int64_t addExp) {
    if (addExp < 1) return;
    const ConfigAll& configs = Configs();
    const User& save = Save();
    int level = save.progress ? save.progress->currentLevel : 0;
    std::int64_t exp = save.progress ? save.progress->currentExp : 0;
    std::int64_t rest = addExp;
    while (true) {
        const AccountConfig* next = Lookup(configs.AccountConfigRef, level + 1);
        if (next == nullptr) {
            // At the top level the bar shows full: experience is what the last level needed.
            const auto& rows = RowsOf(configs.AccountConfig);
            // The last row is taken as the top level, so the table has to be in ascending order.
            // When the table is empty, level and experience stay as they were.
            if (!rows.empty() && rows.back()) {
                level = rows.back()->level;
                exp = rows.back()->expNeed;
            }
            break;
        }
        const std::int64_t total = exp + rest;
        if (total < next->expNeed) {
            exp = total;
            break;
        }
        rest = total - next->expNeed;
        exp = 0;
        ++level;
        // An exact hit ends here with the new level at 0 experience: 80 + 20 against a need of 100
        // leaves nothing to carry on.
        if (rest < 1) break;
    }
    UpdateLevelAccount(level, exp);
}

// Takes final values, not gains. Both fields are written before the announcements, so listeners
// never see a new level beside the old experience.
void ServerManager::UpdateLevelAccount(int level, std::int64_t exp) {
    User& save = Save();
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    save.progress->currentLevel = level;
    save.progress->currentExp = exp;
    EventObsever::Instance().BroadcastEvent(EventLvlChange(level, exp));
    OnLevelChanged.Emit(level, exp);
}

// Stores heroes and announces them, but leaves the library alone and does not emit onRewardHeroes;
// HandleRewardResponse does both for reward heroes. The cards go in first, so listeners find them
// in the inventory.
void ServerManager::HandleAddHeroes(const std::vector<Ref<InventoryCharacterCard>>& newHeroes) {
    User& save = Save();
    if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
    for (const auto& card : newHeroes) {
        if (card) save.inventory->characterCards.Set(card->genId, card);
    }
    if (newHeroes.empty()) return;
    AnnounceHeroes<EventNewHero>(newHeroes);
    OnNewHeroes.Emit(newHeroes);
}

// Unknown ids are skipped, and so is the second mention of one id, since its card is gone by then.
// If nothing was removed, nothing is announced. Formations are not cleaned here:
// UpdateAllFormationAfterRemoveCharacter does that.
void ServerManager::HandleRemoveHeroes(const std::vector<std::string>& removeIds) {
    User& save = Save();
    if (!save.inventory) return;
    std::vector<Ref<InventoryCharacterCard>> removed;
    for (const std::string& id : removeIds) {
        const Ref<InventoryCharacterCard>* card = save.inventory->characterCards.Find(id);
        if (card == nullptr) continue;
        // The reference is copied out before the erase, because the pointer leads into the map and
        // the announcements still need the card.
        removed.push_back(*card);
        save.inventory->characterCards.Erase(id);
    }
    if (removed.empty()) return;
    AnnounceHeroes<EventLostHero>(removed);
    OnLostHeroes.Emit(removed);
}

// Replaces the whole hero collection, so a hero that the given inventory does not list disappears
// from the save. No hero message goes out, as this is a reload and not a gain or a loss.
void ServerManager::UpdateInventoryCards(const InventoryData& inventory) {
    User& save = Save();
    if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
    DicCharacterCard cards;
    for (const auto& hero : inventory.heroResponseDtos) {
        if (hero) cards.Set(hero->id, CardFromHero(*hero));
    }
    save.inventory->characterCards = std::move(cards);
}

// Records the best star reached per character and credits the points for the improvement to the
// score of its race. With 10, 30 and 60 points for stars 1 to 3, going from best star 1 to 3 adds
// 60 - 10 = 50.
void ServerManager::CheckUpdateLibrary(const InventoryCharacterCard& characterCard) {
    User& save = Save();
    if (!save.library) save.library = Engine::MakeRef<LibraryData>();
    auto& unlocked = save.library->unlockedCharacters;
    if (!unlocked.Contains(characterCard.characterId)) {
        auto entry = Engine::MakeRef<LibraryItemData>();
        entry->followerId = characterCard.characterId;
        unlocked.Set(characterCard.characterId, entry);
    }
    LibraryItemData& entry = *unlocked.At(characterCard.characterId);
    const int star = characterCard.star;
    const int reached = entry.maxStarReach;
    // Another copy at the same or a lower star earns nothing, which keeps points from being
    // credited twice.
    if (reached >= star) return;
    entry.maxStarReach = star;
    const ConfigAll& configs = Configs();
    // Row 0 belongs to star 1, hence the "- 1" in the calls below.
    auto pointAt = [&](int position) {
        const auto& rows = RowsOf(configs.RacePoint);
        if (position < 0 || position >= static_cast<int>(rows.size())) return 0;
        const auto& row = rows[static_cast<size_t>(position)];
        return row ? row->point : 0;
    };
    const int oldPoints = reached < 1 ? 0 : pointAt(reached - 1);
    const int added = pointAt(star - 1) - oldPoints;
    const FollowerCharacter* hero = Lookup(configs.FollowerCharacterRef, characterCard.characterId);
    // A character without a config row keeps its library entry but has no known race, so no score
    // changes.
    if (hero == nullptr) return;
    if (!save.lb) save.lb = Engine::MakeRef<LbData>();
    switch (hero->race) {
        case RaceCharacterType::Machine:
            save.lb->machineScore += added;
            break;
        case RaceCharacterType::Beast:
            save.lb->beastScore += added;
            break;
        case RaceCharacterType::Human:
            save.lb->humanScore += added;
            break;
        default:
            break;
    }
}

// Works as a latch: once enabled, the flag stays on even if the heroes are gone later. The count
// has to exceed the configured amount, so with an amount of 10 it takes 11 heroes of the required
// star.
void ServerManager::CheckEnablePremiumRetire() {
    User& save = Save();
    if (!save.gacha) save.gacha = Engine::MakeRef<GachaData>();
    if (save.gacha->enablePremiumRetire) return;
    const ConfigAll& configs = Configs();
    if (!configs.GachaConstant || !save.inventory) return;
    int count = 0;
    for (auto it = save.inventory->characterCards.begin();
         it != save.inventory->characterCards.end(); ++it) {
        if (it->second && it->second->star >= configs.GachaConstant->minStarToEnablePremiumRetire)
            ++count;
    }
    save.gacha->enablePremiumRetire = count > configs.GachaConstant->minAmountToEnablePremiumRetire;
}

// Recomputes the totem from the inventory. The order of steps matters: blessed heroes get their
// own levels back, the best five are chosen, slots that no longer qualify are freed, and only then
// is the level of the weakest of the five lent to the heroes still in slots.
void ServerManager::RefreshTotem() {
    User& save = Save();
    if (!save.totem || !save.inventory) return;
    const ConfigAll& configs = Configs();
    auto& cards = save.inventory->characterCards;
    // The levels of the blessed heroes as they were, to tell whose level this changes.
    std::vector<std::pair<Ref<InventoryCharacterCard>, int>> blessed;
    // Ranking on lent levels would let a hero into the top five on a level that is not its own, so
    // originalLevel is put back first.
    for (const auto& slot : save.totem->totemSlotList) {
        if (!slot || slot->characterCardId.empty()) continue;
        if (const auto* card = cards.Find(slot->characterCardId); card && *card) {
            // The lent level has to be noted before the next line overwrites it; the comparison at
            // the end relies on it.
            blessed.emplace_back(*card, (*card)->level);
            (*card)->level = slot->originalLevel;
        }
    }
    std::vector<Ref<InventoryCharacterCard>> heroes;
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it->second) heroes.push_back(it->second);
    if (const auto& totemOrder = SaveHooks::Current().totemOrder) {
        heroes = totemOrder(heroes);
    } else {
        // Heroes of an active kind, highest level first; ties keep their inventory order.
        std::erase_if(heroes, [&](const Ref<InventoryCharacterCard>& hero) {
            const FollowerCharacter* row = Lookup(configs.FollowerCharacterRef, hero->characterId);
            return row == nullptr || row->flag != kActiveFlag;
        });
        std::vector<size_t> order(heroes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // std::sort does not keep the order of equal elements, so the index decides ties and the
        // result is the same on each run.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (heroes[a]->level != heroes[b]->level) return heroes[a]->level > heroes[b]->level;
            return a < b;
        });
        std::vector<Ref<InventoryCharacterCard>> sorted;
        for (size_t i : order) sorted.push_back(heroes[i]);
        heroes = std::move(sorted);
    }
    if (heroes.size() > kMainHeroCount) heroes.resize(kMainHeroCount);
    save.totem->mainHeroList.clear();
    for (const auto& hero : heroes) save.totem->mainHeroList.push_back(hero->genId);
    // The list runs from highest to lowest level, so the last hero is the weakest main hero, also
    // when there are fewer than five. With no heroes the level is 1.
    const int slotLevel = heroes.empty() ? 1 : heroes.back()->level;
    const std::set<std::string> main(save.totem->mainHeroList.begin(),
                                     save.totem->mainHeroList.end());
    for (const auto& slot : save.totem->totemSlotList) {
        if (!slot) continue;
        // Frees the slot of a hero that has left the inventory or is now one of the main five.
        // Such a main hero keeps the own level restored above.
        if (!cards.Contains(slot->characterCardId) || main.contains(slot->characterCardId))
            slot->characterCardId.clear();
    }
    for (const auto& slot : save.totem->totemSlotList) {
        if (!slot || slot->characterCardId.empty()) continue;
        InventoryCharacterCard& hero = *cards.At(slot->characterCardId);
        const LevelLimit* limit = LimitOfStar(configs, hero.star);
        // The star of the hero caps the lent level: with main heroes at 200, 180, 170, 160 and
        // 150, a hero whose star allows 120 gets 120, and one that allows 240 gets 150.
        hero.level = limit ? std::min(slotLevel, limit->maxLevel) : slotLevel;
    }
    // Runs once all levels are final and compares them with those at the start. A hero that went
    // from 150 to its own 40 and back to 150 is not reported; one that left its slot and stays at
    // 40 is.
    if (const auto& changed = SaveHooks::Current().heroLevelChanged)
        for (const auto& [hero, level] : blessed)
            if (hero->level != level) changed(hero->genId);
}

// Takes over the totem as the server computed it, without ranking heroes here. Slots are matched
// by position, and only as far as both lists reach. An empty main list is stored, but then slots
// and levels stay untouched.
void ServerManager::UpdateTotem(const TotemData& totem) {
    User& save = Save();
    if (!save.totem) save.totem = Engine::MakeRef<TotemData>();
    save.totem->mainHeroList = totem.mainHeroList;
    if (save.totem->mainHeroList.empty()) return;
    auto& slots = save.totem->totemSlotList;
    for (size_t i = 0; i < slots.size() && i < totem.totemSlotList.size(); ++i) {
        if (!slots[i] || !totem.totemSlotList[i]) continue;
        slots[i]->characterCardId = totem.totemSlotList[i]->characterCardId;
        slots[i]->originalLevel = totem.totemSlotList[i]->originalLevel;
        slots[i]->cooldown = totem.totemSlotList[i]->cooldown;
    }
    if (!save.inventory) return;
    const ConfigAll& configs = Configs();
    for (const auto& slot : slots) {
        if (!slot) continue;
        const auto* card = save.inventory->characterCards.Find(slot->characterCardId);
        if (card == nullptr || !*card) continue;
        // minLevel of the answer plays the part that the weakest main hero's level has in
        // RefreshTotem, with the same cap by star.
        const LevelLimit* limit = LimitOfStar(configs, (*card)->star);
        (*card)->level = limit ? std::min(totem.minLevel, limit->maxLevel) : totem.minLevel;
    }
}

// While a hero sits in a totem slot its card shows the lent level, so the slot's originalLevel is
// looked up first. For the rest, the card's level is their own. The id has to belong to an owned
// hero.
int ServerManager::GetOriginLevelCharacterByGenId(const std::string& characterGenId) const {
    const User& save = Save();
    if (save.totem) {
        for (const auto& slot : save.totem->totemSlotList)
            if (slot && slot->characterCardId == characterGenId) return slot->originalLevel;
    }
    return save.inventory->characterCards.At(characterGenId)->level;
}

bool ServerManager::RemoveSlotInFormation(std::vector<std::string>& formation,
                                          const std::vector<std::string>& removed) {
    bool changed = false;
    for (std::string& slot : formation) {
        if (slot.empty()) continue;
        if (std::find(removed.begin(), removed.end(), slot) != removed.end()) {
            // The slot is emptied, not erased, so the other heroes keep their positions: a, b, c
            // without b becomes a, empty, c.
            slot.clear();
            changed = true;
        }
    }
    return changed;
}

// Gathers the hero lists that have to follow when heroes vanish or change id; a new kind of
// formation belongs here or in extraFormations. The pointers lead into the live save, so use them
// at once and do not keep them while sections are replaced.
std::vector<std::vector<std::string>*> ServerManager::SavedFormations() {
    User& save = Save();
    std::vector<std::vector<std::string>*> lists;
    if (save.formationHeroes) lists.push_back(&save.formationHeroes->mainFormation);
    if (save.pvp) {
        lists.push_back(&save.pvp->attackFormation);
        lists.push_back(&save.pvp->defenceFormation);
    }
    if (save.profile) lists.push_back(&save.profile->primaryHeroes);
    if (extraFormations) {
        for (auto* list : extraFormations()) lists.push_back(list);
    }
    if (save.tower) {
        for (auto it = save.tower->towerInfos.begin(); it != save.tower->towerInfos.end(); ++it)
            if (it->second) lists.push_back(&it->second->lstHeroId);
    }
    if (save.dungeon) {
        for (auto it = save.dungeon->formations.begin(); it != save.dungeon->formations.end(); ++it)
            lists.push_back(&it.value());
    }
    return lists;
}

void ServerManager::UpdateAllFormationAfterRemoveCharacter(const std::vector<std::string>& genIds) {
    for (auto* formation : SavedFormations()) RemoveSlotInFormation(*formation, genIds);
}

bool ServerManager::ChangeIdOfSlot(std::vector<std::string>& slotList,
                                   const Engine::OrderedMap<std::string, std::string>& changeId) {
    return ReplaceIds(slotList, changeId);
}

// Each pair names the heroes used up and the one id that takes their place. With a and b turned
// into n, the formation a, b, c becomes n, empty, c.
void ServerManager::ChangeIdOfSlotInFormation(
    const std::vector<std::pair<std::vector<std::string>, std::string>>& accendIds) {
    Engine::OrderedMap<std::string, std::string> map;
    for (const auto& [olds, fresh] : accendIds)
        for (const std::string& old : olds) map.Set(old, fresh);
    for (auto* formation : SavedFormations()) {
        // A formation that already holds the new id loses the old one's place instead, so
        // that no hero stands in it twice.
        for (std::string& id : *formation) {
            if (id.empty()) continue;
            const std::string* to = map.Find(id);
            if (!to) continue;
            // Searched anew for each id, because an earlier replacement in the same formation may
            // just have put the new id in.
            const bool present =
                std::find(formation->begin(), formation->end(), *to) != formation->end();
            id = present ? std::string() : *to;
        }
    }
}

void ServerManager::UpdateAllEquipmentAfterBlacksmith(
    const std::vector<std::string>& removedEquipment, const std::string& newEquipment,
    bool& hasChangeMainEquipment) {
    Engine::OrderedMap<std::string, std::string> map;
    for (const std::string& id : removedEquipment) map.Set(id, newEquipment);
    User& save = Save();
    hasChangeMainEquipment = false;
    if (save.pvp) {
        hasChangeMainEquipment = ReplaceIds(save.pvp->equipmentCardIds, map);
        // The slot fields are derived from the list, so they are refilled after the ids change;
        // otherwise they would still name pieces that were used up.
        FillEquipmentSlots(*save.pvp, save.pvp->equipmentCardIds);
    }
    if (save.inventory && save.inventory->mainCharacter) {
        MainCharacterData& main = *save.inventory->mainCharacter;
        ReplaceIds(main.equipmentCardIds, map);
        FillEquipmentSlots(main, main.equipmentCardIds);
    }
}

void ServerManager::UpdatePointPiggyBank(int piggyPankPoint) {
    User& save = Save();
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    const ConfigAll& configs = Configs();
    const int maxAmount = configs.PiggyBankConfig ? configs.PiggyBankConfig->maxAmount : 0;
    const int old = save.progress->piggyBank;
    const int fresh = std::min(old + piggyPankPoint, maxAmount);
    save.progress->piggyBank = fresh;
    // Reported only on the step that fills the bank: with a maximum of 100, going from 90 by 20
    // stores 100 and reports it, and later additions do not report again.
    if (old < maxAmount && fresh >= maxAmount) OnQuestActivity.Emit("MaxPiggyBank", 1);
}

// Sets the count of each claimed quest to what its config row requires, since a claim implies the
// goal was met. Unclaimed quests and those without a row keep their count. Without a configuration
// it returns quietly, where Configs would throw.
void ServerManager::FixQuestData(const Ref<QuestData>& quest) {
    if (!DataConfigs || !quest) return;
    auto fill = [](const Ref<GroupQuest>& group, const auto& index) {
        if (!group) return;
        for (auto it = group->progress.begin(); it != group->progress.end(); ++it) {
            if (!it->second || !it->second->isClaimed) continue;
            if (const auto* row = Lookup(index, it->first))
                it->second->acquireNumber = row->requireNumber;
        }
    };
    fill(quest->dailyQuest, DataConfigs->DailyQuestConfigRef);
    fill(quest->weeklyQuest, DataConfigs->WeeklyQuestConfigRef);
}

void ServerManager::FixTutorialData() {
    // Switched off before the early return below, so it applies to players still in the intro as
    // well.
    TutorialSwitches::activeIdleLoot = false;
    User& save = Save();
    if (!save.lb || save.lb->currentAreaStage <= kIntroDoneStage) return;
    if (!save.tutorial) save.tutorial = Engine::MakeRef<TutorialData>();
    auto& features = save.tutorial->features;
    if (!features.Contains("intro")) features.Set("intro", 0);
    // Only raises the value: progress beyond 999 is kept.
    if (features.At("intro") < kIntroDonePart) features.Set("intro", kIntroDonePart);
}

void ServerManager::UpdateCombatPower(std::int64_t combatPower) {
    Save().combatPower = combatPower;
    EventObsever::Instance().BroadcastEvent(EventCombatPowerChange(combatPower));
    OnCombatPowerChanged.Emit(combatPower);
}

void ServerManager::AddEggBox(const std::vector<Ref<EggBox>>& eggBoxes) {
    User& save = Save();
    if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
    for (const auto& box : eggBoxes) save.inventory->eggBoxes.push_back(box);
}

// Gives every item of the table an entry, at 0 if the player has none, and leaves existing amounts
// alone. It works on the user passed in, not on the current save, and announces nothing. The
// configuration must be loaded, or it throws.
void ServerManager::UpdateUserData(User& user) {
    if (!user.inventory) user.inventory = Engine::MakeRef<InventoryData>();
    for (const auto& row : RowsOf(Configs().ItemConfig)) {
        if (row && !user.inventory->items.Contains(row->itemId))
            user.inventory->items.Set(row->itemId, 0.0f);
    }
}

void ServerManager::UpdateAfterIAP(const IAPConfirmResponse& response) {
    User& save = Save();
    if (!save.progress) save.progress = Engine::MakeRef<ProgressData>();
    if (!save.inventory) save.inventory = Engine::MakeRef<InventoryData>();
    ProgressData& progress = *save.progress;
    // Fields that the answer leaves out keep their saved value, so each one is tested before it is
    // copied.
    if (response.currentLevelVip) progress.currentLevelVip = *response.currentLevelVip;
    if (response.iapDataResponseDto) save.iapData = response.iapDataResponseDto;
    if (response.maxSlotChar) save.inventory->maxSlotChar = *response.maxSlotChar;
    if (response.bountyData) save.bounty = response.bountyData;
    if (response.paymentType) progress.paymentType = *response.paymentType;
    if (response.paymentPoint) progress.paymentPoint = *response.paymentPoint;
    if (response.battlePass) save.battlePass = response.battlePass;
    if (response.flashSale) save.flashSale = response.flashSale;
    if (response.monthlyVip) progress.monthlyVip = *response.monthlyVip;
    // Sent once, after all fields are in place, so listeners read the finished state.
    EventObsever::Instance().BroadcastEvent(EventBuyIAP());
}

}  // namespace Velkar
