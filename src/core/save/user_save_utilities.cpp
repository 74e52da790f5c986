/*
 * Answers questions about the player's save, often against the held configuration, and draws
 * heroes from the save's random pools. Most parts of the save may be absent, and the queries then
 * give a plain answer such as 0, false or an empty list. The draws are stricter: they throw
 * PoolExhausted when ids or percentages run out. Ids and percentages are used up from the front of
 * their pools, so callers can test with EnoughIdRandomFor or wait with WaitForEnoughIdRandomFor
 * before they draw.
 */
#include "core/save/user_save_utilities.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "core/save/feature_formations.h"
#include "core/state/game_data.h"
#include "engine/task/wait.h"
#include "records/boot/account_save.h"
#include "records/boot/ads_config.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/shop/bundle_config.h"
#include "records/social/social_save.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_save.h"

namespace Velkar::UserSaveUtilities {

namespace {

// The pvp ticket that a free ticket stands in for.
constexpr std::string_view arenaTicket = "CUR7";
// GetAllListFormation reads the towers in this order, whatever order the save holds them in.
constexpr std::string_view formationTowers[] = {"all", "human", "beast", "machine"};

bool Filled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

float GetItemAmount(const User& data, std::string_view itemId) {
    if (!data.inventory) return 0;
    const float* amount = data.inventory->items.Find(std::string(itemId));
    return amount ? *amount : 0;
}

Engine::OrderedMap<std::string, float> GetItemAmount(const User& data,
                                                     const std::vector<std::string>& itemIds) {
    Engine::OrderedMap<std::string, float> amounts;
    // An id the player does not hold still gets an entry, with amount 0.
    for (const auto& id : itemIds) amounts.Set(id, GetItemAmount(data, id));
    return amounts;
}

bool EnoughItem(const User& data, std::string_view itemId, float value) {
    // An item the player never had counts as 0, so a price of 0 passes and any positive price
    // fails.
    return value <= GetItemAmount(data, itemId);
}

bool EnoughItems(const User& data, const std::vector<Item>& items) {
    return std::all_of(items.begin(), items.end(), [&](const Item& item) {
        return EnoughItem(data, item.itemId, item.number);
    });
}

// Stops at the first shortfall, so the result holds at most one item, with the full number
// required and not the missing difference. It is cleared first and therefore empty on success.
bool EnoughItems(const User& data, const std::vector<Item>& items,
                 std::vector<Item>& resultNotEnough) {
    resultNotEnough.clear();
    for (const Item& item : items) {
        if (!EnoughItem(data, item.itemId, item.number)) {
            resultNotEnough.push_back(item);
            return false;
        }
    }
    return true;
}

bool HaveEnoughTicketPvp(const User& data) {
    // One free ticket is enough on its own; the inventory is read only when there is none.
    if (data.pvp && data.pvp->freeTicket >= 1) return true;
    return GetItemAmount(data, arenaTicket) >= 1;
}

bool IsFullPiggyBank(const User& data) {
    const auto& config = GameData::Config();
    if (!config.PiggyBankConfig || !data.progress) return false;
    return data.progress->piggyBank >= config.PiggyBankConfig->maxAmount;
}

// Sets `remain` on both outcomes. With 3 revives a day and 1 used it is 2; with 4 used it is held
// at 0 instead of going negative. Without the ad configuration the daily number is 0, so no revive
// is left.
bool EnoughTimeToRevive(const User& data, int& remain) {
    const auto& config = GameData::Config();
    const int daily = config.AdConstConfig ? config.AdConstConfig->reviveDaily : 0;
    const int used =
        data.progress && data.progress->teamReward ? data.progress->teamReward->reviveUsed : 0;
    remain = std::max(0, daily - used);
    return remain > 0;
}

// The tower named "all" has no limit, and a tower without a record in the save has not reached
// one. Without TowerConstant the limit is 0, so a recorded tower counts as limited from 0 times
// on.
bool IsLimitChallengeTower(const User& data, std::string_view towerName) {
    if (towerName == "all" || !data.tower) return false;
    const auto* tower = data.tower->towerInfos.Find(std::string(towerName));
    if (!tower || !*tower) return false;
    const auto& config = GameData::Config();
    const int limit = config.TowerConstant ? config.TowerConstant->limit : 0;
    return (*tower)->times >= limit;
}

bool IsSeventDayEventAvailable(const User& data) {
    constexpr int daysOfTheEvent = 7;
    // A save without the login record counts as available, because no day has been claimed in it.
    if (!data.eventData || !data.eventData->sevenDaysLogin) return true;
    return data.eventData->sevenDaysLogin->dayClaimed <= daysOfTheEvent;
}

bool EventAvailble(const User& data, int eventId) {
    if (!data.events) return false;
    return std::any_of(
        data.events->eventList.begin(), data.events->eventList.end(),
        [&](const auto& unit) { return unit && static_cast<int>(unit->eventId) == eventId; });
}

// One filled sign-in id is enough, and so is a pass with either an email or a passcode. A field
// that is present but holds empty text does not count.
bool AccountLinked(const User& data) {
    if (!data.accountLogin) return false;
    const auto& login = *data.accountLogin;
    if (Filled(login.facebookId) || Filled(login.gameCenterId) || Filled(login.googleId)) {
        return true;
    }
    return login.drumvalePass &&
           (Filled(login.drumvalePass->email) || Filled(login.drumvalePass->passcode));
}

Engine::Ref<InventoryCharacterCard> GetOwner(const User& data, std::string_view equipmentGenId) {
    // An empty id must be refused here, since it would match the first card with an empty entry
    // among its equipment.
    if (equipmentGenId.empty() || !data.inventory) return {};
    for (const auto& entry : data.inventory->characterCards) {
        const auto& card = entry.second;
        if (!card) continue;
        if (std::find(card->equipments.begin(), card->equipments.end(), equipmentGenId) !=
            card->equipments.end()) {
            return card;
        }
    }
    return {};
}

// Unlike GetOwner, this does not refuse an empty id, which matches the first slot whose card id is
// empty.
Engine::Ref<TotemSlot> GetTotemSlotByGenId(const User& data, std::string_view genId) {
    if (!data.totem) return {};
    for (const auto& slot : data.totem->totemSlotList) {
        if (slot && slot->characterCardId == genId) return slot;
    }
    return {};
}

std::vector<std::string> AllFollowerIds(const User& data) {
    std::vector<std::string> ids;
    if (!data.inventory) return ids;
    for (const auto& entry : data.inventory->characterCards) {
        if (!entry.second) continue;
        const auto& id = entry.second->characterId;
        // Several cards may share one hero, so each hero id is listed once, at the place of its
        // first card.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

// Counts cards and not distinct heroes: three cards of one hero add 3. A card whose hero is not in
// the configuration is passed over.
int CountHero(const User& data, int rarity) {
    if (!data.inventory) return 0;
    const auto& heroes = GameData::Config().FollowerCharacterRef;
    int count = 0;
    for (const auto& entry : data.inventory->characterCards) {
        if (!entry.second) continue;
        const auto* hero = heroes.Find(entry.second->characterId);
        if (hero && static_cast<int>((*hero)->rarity) == rarity) ++count;
    }
    return count;
}

namespace {

// Every configured hero id, marked when the player owns a card of it.
Engine::OrderedMap<std::string, bool> OwnedHeroes(const User& data) {
    Engine::OrderedMap<std::string, bool> owned;
    for (const auto& hero : GameData::Config().FollowerCharacter) {
        if (hero) owned.Set(hero->followerId, false);
    }
    if (data.inventory) {
        for (const auto& entry : data.inventory->characterCards) {
            if (!entry.second) continue;
            // Marks only heroes already entered from the configuration, so a card of an unknown
            // hero adds no entry and cannot upset the counts.
            if (bool* mark = owned.Find(entry.second->characterId)) *mark = true;
        }
    }
    return owned;
}

// Owned and missing heroes together make up the configured ones. With 40 configured and cards of
// 12 of them, `true` gives 12 and `false` gives 28, however many copies the player has.
int CountOwned(const User& data, bool wanted) {
    int count = 0;
    for (const auto& entry : OwnedHeroes(data)) count += entry.second == wanted ? 1 : 0;
    return count;
}

}  // namespace

int CountHeroIdentify(const User& data) {
    return CountOwned(data, true);
}

int RemainHeroIdentify(const User& data) {
    return CountOwned(data, false);
}

// The formations features keep stand between the profile's and the towers'.
std::vector<std::vector<std::string>> GetAllListFormation(const User& data) {
    // Formations are copied with their empty slots. A missing part of the save adds no entry, so a
    // position in the answer does not tell which formation it is.
    std::vector<std::vector<std::string>> formations;
    if (data.formationHeroes) formations.push_back(data.formationHeroes->mainFormation);
    if (data.pvp) {
        formations.push_back(data.pvp->attackFormation);
        formations.push_back(data.pvp->defenceFormation);
    }
    if (data.profile) formations.push_back(data.profile->primaryHeroes);
    for (const FeatureFormation place :
         {FeatureFormation::FriendBattle, FeatureFormation::ArcaneMaze,
          FeatureFormation::TokensHunter}) {
        if (const auto* formation = FeatureFormations::Find(place))
            formations.push_back(*formation);
    }
    if (data.tower) {
        for (const auto name : formationTowers) {
            const auto* tower = data.tower->towerInfos.Find(std::string(name));
            if (tower && *tower) formations.push_back((*tower)->lstHeroId);
        }
    }
    return formations;
}

// A hero who stands in three formations appears three times; only empty slots are dropped.
std::vector<std::string> AllCharacterInFormations(const User& data) {
    std::vector<std::string> heroes;
    for (const auto& formation : GetAllListFormation(data)) {
        for (const auto& id : formation) {
            if (!id.empty()) heroes.push_back(id);
        }
    }
    return heroes;
}

// A formation with no slots at all also counts as empty.
bool IsEmptyFormation(const std::vector<std::string>& formation) {
    return std::all_of(formation.begin(), formation.end(),
                       [](const std::string& id) { return id.empty(); });
}

void Join(std::vector<Item>& items, const std::vector<Item>& itemJoin) {
    for (const Item& add : itemJoin) {
        const auto same = std::find_if(items.begin(), items.end(),
                                       [&](const Item& item) { return item.itemId == add.itemId; });
        if (same != items.end()) {
            same->number += add.number;
        } else {
            items.emplace_back(add.itemId, add.number);
        }
    }
    // Runs after all additions, so amounts that cancel out disappear: A 3 joined with A -3 and B 2
    // leaves only B 2. Entries that were 0 before the join go too.
    std::erase_if(items, [](const Item& item) { return item.number == 0; });
}

// Unlike the list version, this keeps an entry whose sum is 0.
void Join(DicItem& items, const DicItem& itemJoin) {
    for (const auto& entry : itemJoin) items[entry.first] += entry.second;
}

// Changes the caller's items and returns the same list for chaining; MultiClone leaves its source
// as it was.
std::vector<Item>& MultiSelf(std::vector<Item>& items, int multi) {
    for (Item& item : items) item.number *= static_cast<float>(multi);
    return items;
}

std::vector<Item> MultiClone(const std::vector<Item>& items, int multi) {
    std::vector<Item> copies;
    copies.reserve(items.size());
    for (const Item& item : items) {
        copies.emplace_back(item.itemId, item.number * static_cast<float>(multi));
    }
    return copies;
}

std::vector<Item> ConvertToList(const Engine::OrderedMap<std::string, float>& items) {
    std::vector<Item> list;
    for (const auto& entry : items) list.emplace_back(entry.first, entry.second);
    return list;
}

std::vector<std::string> IdRandom(User& data, int amount) {
    // Returns before the pool is looked at, so asking for nothing works even on a save without
    // pools.
    if (amount <= 0) return {};
    // The size is checked before anything is taken, so a failed call leaves the pool whole, and
    // the iterator arithmetic below cannot run past its end. Taking 2 from a, b, c returns a, b
    // and leaves c.
    if (!data.randomPool || data.randomPool->idPool.size() < static_cast<size_t>(amount)) {
        throw PoolExhausted(fmt::format("the id pool holds fewer than {} ids", amount));
    }
    auto& pool = data.randomPool->idPool;
    std::vector<std::string> taken(pool.begin(), pool.begin() + amount);
    pool.erase(pool.begin(), pool.begin() + amount);
    return taken;
}

float TakePercent(std::vector<float>& percentPool) {
    if (percentPool.empty()) throw PoolExhausted("the percentage pool is empty");
    const float percent = percentPool.front();
    // A percentage is removed as it is handed out, so no two draws share one.
    percentPool.erase(percentPool.begin());
    return percent;
}

bool EnoughIdRandomFor(const User& data, RandomKind kind, int amount) {
    // Without pools only a request for nothing can be met.
    if (!data.randomPool) return amount <= 0;
    const auto& pools = *data.randomPool;
    // A negative amount is raised to 0 first; cast directly, it would become a huge size and the
    // checks would fail.
    const auto n = static_cast<size_t>(std::max(amount, 0));
    if (pools.idPool.size() < n) return false;
    switch (kind) {
        case RandomKind::Gacha:
            // GachaRandom draws twice for a normal card, once for the tier and once for the hero,
            // so 10 cards need 10 ids and 20 rates.
            return pools.gachaRates.size() >= 2 * n;
        case RandomKind::Equipment:
            return pools.consumableEquipmentRates.size() >= 2 * n;
        case RandomKind::Hero:
            return pools.consumableHeroRates.size() >= 2 * n;
        case RandomKind::TableHero:
            return pools.consumableHeroTableRates.size() >= 2 * n;
        case RandomKind::UniqueHero:
            return true;
    }
    return false;
}

Engine::Task<> WaitForEnoughIdRandomFor(Engine::Ref<User> data, RandomKind kind, int amount) {
    const auto n = static_cast<size_t>(std::max(amount, 0));
    // Looks the pool up again on each check, because it may be missing at first or replaced while
    // the task waits.
    const auto pools = [data] { return data->randomPool.TryGet(); };
    co_await Engine::WaitUntil([pools, n] { return pools() && pools()->idPool.size() >= n; });
    // This kind needs ids only, so there are no rates to wait for.
    if (kind == RandomKind::UniqueHero) co_return;
    const size_t rates = kind == RandomKind::Gacha ? 2 * n : n;
    co_await Engine::WaitUntil([pools, kind, rates] {
        const RandomPool* pool = pools();
        if (!pool) return false;
        switch (kind) {
            case RandomKind::Gacha:
                return pool->gachaRates.size() >= rates;
            case RandomKind::Equipment:
                return pool->consumableEquipmentRates.size() >= rates;
            case RandomKind::Hero:
                return pool->consumableHeroRates.size() >= rates;
            case RandomKind::TableHero:
                return pool->consumableHeroTableRates.size() >= rates;
            case RandomKind::UniqueHero:
                return true;
        }
        return true;
    });
}

namespace {

// A hero drawn among the rows of a drop table whose hero has `rarity` (and `star`, when given),
// weighted by the whole part of each row's weight.
template <class Row>
const Row* DrawDrop(const std::vector<Engine::Ref<Row>>& rows, RarityCharacter rarity,
                    std::optional<int> star, std::vector<float>& rates) {
    const auto& heroes = GameData::Config().FollowerCharacterRef;
    Engine::OrderedMap<size_t, float> weights;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Weights are keyed by row position, so two rows of the same hero stay separate choices
        // and the drawn key leads straight back to its row. Empty rows and rows of unknown heroes
        // are left out.
        const auto& row = rows[i];
        const auto* hero = row ? heroes.Find(row->characterId) : nullptr;
        if (!hero || (*hero)->rarity != rarity || (star && row->star != *star)) continue;
        // A weight of 12.7 counts as 12, and one of 0.9 counts as 0.
        weights.Set(i, std::trunc(row->charWeight));
    }
    const auto chosen = Random(weights, rates);
    // The pointer refers to a row of the table passed in, not to a copy; null means nothing was
    // drawn.
    return chosen ? rows[*chosen].TryGet() : nullptr;
}

// Only builds the card at level 1; it does not put it into the inventory.
Engine::Ref<InventoryCharacterCard> NewCard(const std::string& heroId, int star,
                                            std::string genId) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = heroId;
    card->genId = std::move(genId);
    card->level = 1;
    card->star = star;
    return card;
}

}  // namespace

// Draws cards and uses up ids and rates, but neither stores the cards nor raises gachaTimes. The
// caller has to do both, or the next call would run the first-time draw again.
std::vector<Engine::Ref<InventoryCharacterCard>> GachaRandom(User& data, int amount) {
    const auto& config = GameData::Config();
    if (!data.randomPool) throw PoolExhausted("the save has no random pools");
    auto& rates = data.randomPool->gachaRates;
    std::vector<Engine::Ref<InventoryCharacterCard>> cards;
    // The first gacha hands out the whole first-time table, whatever the amount. If its rows add
    // up to 10, a request for 12 gives those 10 and 2 normal draws, and a request for 1 still
    // gives 10.
    if (data.gacha && data.gacha->gachaTimes == 0) {
        Engine::OrderedMap<std::string, int> remaining;
        int total = 0;
        for (const auto& row : config.FirstTimeGacha) {
            remaining.Set(row->id, row->number);
            total += row->number;
        }
        const auto ids = IdRandom(data, total);
        for (int i = 0; i < total; ++i) {
            Engine::OrderedMap<std::string, float> weights;
            for (const auto& [id, left] : remaining) {
                // Rows with something left are equally likely, and a used-up row drops out. With A
                // 2 and B 1, two draws of A leave only B for the third, so the table's numbers are
                // met exactly, in random order.
                if (left > 0) weights.Set(id, 1);
            }
            const auto rowId = Random(weights, rates);
            if (!rowId) break;
            --remaining.At(*rowId);
            const auto rarity = config.FirstTimeGachaRef.At(*rowId)->rarity;
            // The star is left open here and comes from the drawn row; the normal draw below fixes
            // it through the tier.
            const auto* drop = DrawDrop(config.FirstTimeDropRate, rarity, std::nullopt, rates);
            if (drop) cards.push_back(NewCard(drop->characterId, drop->star, ids[i]));
        }
        amount = std::max(0, amount - total);
    }
    // Nothing more is drawn when the first-time table has covered the request.
    if (amount <= 0) return cards;
    Engine::OrderedMap<size_t, float> shares;
    for (size_t i = 0; i < config.GachaPercentage.size(); ++i) {
        shares.Set(i, config.GachaPercentage[i]->percent);
    }
    // All ids are taken before the first rate is drawn, so a shortage of ids throws with the rates
    // for these cards still unused.
    const auto ids = IdRandom(data, amount);
    for (int i = 0; i < amount; ++i) {
        const auto position = Random(shares, rates);
        if (!position) break;
        const auto& tier = *config.GachaPercentage[*position];
        const auto* drop = DrawDrop(config.NormalDropRate, tier.rarity, tier.star, rates);
        // The id is matched by draw number, so a draw without a matching hero gives no card and
        // its id goes unused; the answer may then be shorter than the amount.
        if (drop) cards.push_back(NewCard(drop->characterId, drop->star, ids[i]));
    }
    return cards;
}

}  // namespace Velkar::UserSaveUtilities
