/*
 * Keeps the last mystical treasure answer from the server and derives from it the badges, chest
 * progress and shop rows. Requests go through the manager; a claim or exchange that succeeds is
 * written into the cached records, so views see it without another load. The utilities hold the
 * rules and read the same cache through the manager's instance. A refused request is logged and
 * given to the caller as null.
 */
#include "events/treasure/treasure_manager.h"

#include <algorithm>
#include <cmath>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/ui_image.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/overlay/loading_session.h"
#include "services/events/event_helper.h"

namespace Velkar {

namespace {

// UpdateTreasureSpecial looks for these two marks inside a claimed id to tell row chests from
// column chests.
constexpr std::string_view kRow = "ROW";
constexpr std::string_view kColumn = "COL";
constexpr std::string_view kPoints = "TMP";

// Falls back to the event clock when there is no time manager yet.
bool AfterNow(std::int64_t time) {
    return TimeManager::HasInstance() ? TimeManager::Instance().AfterNow(time)
                                      : time > EventHelper::ServerNow();
}

// Drops the fraction toward zero: 2.9 becomes 2.
int Whole(float amount) {
    return static_cast<int>(std::trunc(amount));
}

// The request and path are taken by value, so the coroutine owns them while it waits. Callers must
// test the result before they touch the cache.
template <class RESPONSE, class REQUEST>
Engine::Task<Engine::Ref<RESPONSE>> Post(REQUEST request, std::string path) {
    const RESPONSE answer = co_await ServerManager::Instance().UserApiPost<RESPONSE>(
        std::move(request), std::move(path));
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events, "mystical treasure refused: {}",
                        answer.errorMessage);
        co_return Engine::Ref<RESPONSE>{};
    }
    co_return Engine::MakeRef<RESPONSE>(answer);
}

// Matches the quest's own index field, not its place in the list. The pointer belongs to the tab
// and must not outlive it.
const MysticalTreasureTabQuestResponseDto* QuestOf(const MysticalTreasureTabResponse& tab,
                                                   int index) {
    for (const auto& quest : tab.quests)
        if (quest && quest->index == index) return quest.TryGet();
    return nullptr;
}

// A quest at 5 of 5 that is not yet taken counts; one at 4 of 5 does not.
bool QuestToClaim(const MysticalTreasureTabResponse& tab) {
    for (const auto& quest : tab.quests)
        if (quest && !quest->isClaimed && quest->progressNumber >= quest->requiredNumber)
            return true;
    return false;
}

// The chests come from the caller, but ChestWon counts their quests in the manager's cached tab
// with this index, so both should come from the same answer.
bool ChestToClaim(const std::vector<Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>>& chests,
                  int treasureIndex) {
    for (const auto& chest : chests)
        if (chest && !chest->isClaimed && MysticalTreasureUtils::ChestWon(*chest, treasureIndex))
            return true;
    return false;
}

bool SpecialToClaim(const MysticalTreasureTabResponse& tab) {
    return tab.specialBonus && !tab.specialBonus->isClaimed &&
           MysticalTreasureUtils::SpecialWon(tab);
}

}  // namespace

// ---- Manager ----

Engine::Task<Engine::Ref<MysticalTreasureResponse>> MysticalTreasureManager::InitData() {
    auto keep = Self<MysticalTreasureManager>();
    // The window decides whether the cached answer may stand in for a request, and is told whether
    // there is one at all.
    if (window.Serves(static_cast<bool>(cacheRespone))) co_return cacheRespone;
    const auto answer = co_await ServerManager::Instance().UserApiGet<MysticalTreasureResponse>(
        std::string(kDataPath));
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::Events, "mystical treasure not loaded: {}",
                        answer.errorMessage);
        // The earlier cache stays in place and the window is not marked as loaded, though this
        // caller gets null.
        co_return Engine::Ref<MysticalTreasureResponse>{};
    }
    // Each load makes a new record. A Ref taken from an earlier answer still works but no longer
    // sees the claims and exchanges written afterwards.
    cacheRespone = Engine::MakeRef<MysticalTreasureResponse>(answer);
    window.Loaded();
    co_return cacheRespone;
}

Engine::Task<> MysticalTreasureManager::InitAtStart() {
    auto keep = Self<MysticalTreasureManager>();
    // The result is dropped, so a refusal does not stop the start.
    co_await InitData();
}

Engine::Task<Engine::Ref<ClaimMysticalTreasureQuestResponseDto>>
MysticalTreasureManager::claimQuest(int treasureIndex, int questIndex) {
    auto keep = Self<MysticalTreasureManager>();
    Engine::Ref<ClaimMysticalTreasureQuestResponseDto> answer;
    {
        // The braces end the loading session as soon as the answer is in, before the cache is
        // changed.
        LoadingSession loading;
        answer = co_await Post<ClaimMysticalTreasureQuestResponseDto>(
            ClaimMysticalTreasureQuestRequestDto{.treasureIndex = treasureIndex,
                                                 .questIndex = questIndex},
            std::string(kClaimQuestPath));
    }
    // Chest progress counts claimed quests, so this mark can also complete a row or column chest.
    if (answer) UpdateQuest(treasureIndex, questIndex);
    co_return answer;
}

Engine::Task<Engine::Ref<ClaimMysticalTreasureSpecialResponseDto>>
MysticalTreasureManager::claimTreasure(int treasureIndex, std::string treasureSpecialIndex) {
    auto keep = Self<MysticalTreasureManager>();
    auto answer = co_await Post<ClaimMysticalTreasureSpecialResponseDto>(
        ClaimMysticalTreasureSpecialRequestDto{.treasureIndex = treasureIndex,
                                               .specialId = std::move(treasureSpecialIndex)},
        std::string(kClaimSpecialPath));
    // The answer, not the id that was asked for, says which chests are now taken.
    if (answer) UpdateTreasureSpecial(treasureIndex, *answer);
    co_return answer;
}

Engine::Task<Engine::Ref<ExchangeItemMysticalTreasureResponseDto>>
MysticalTreasureManager::exchangeItem(int exchangeItemId, int amount) {
    auto keep = Self<MysticalTreasureManager>();
    auto answer = co_await Post<ExchangeItemMysticalTreasureResponseDto>(
        ExchangeItemMysticalTreasureRequestDto{.exchangeItemId = exchangeItemId, .amount = amount},
        std::string(kExchangePath));
    if (answer) UpdateExchangeItem(*answer);
    co_return answer;
}

// Gives an empty tab rather than null for an unknown index or an empty cache, so callers can read
// it without a check. Anything written to that empty tab is lost, since the cache does not hold
// it.
Engine::Ref<MysticalTreasureTabResponse> MysticalTreasureManager::GetTreasureTab(
    int idTreasure) const {
    if (cacheRespone)
        for (const auto& tab : cacheRespone->treasures)
            if (tab && tab->treasureIndex == idTreasure) return tab;
    return Engine::MakeRef<MysticalTreasureTabResponse>();
}

// Sorted by quest index. When two quests share an index, emplace keeps the first. The values are
// the cached records themselves, not copies of them.
std::map<int, Engine::Ref<MysticalTreasureTabQuestResponseDto>>
MysticalTreasureManager::getDictionaryFromQuest(int idTreasure) const {
    std::map<int, Engine::Ref<MysticalTreasureTabQuestResponseDto>> quests;
    for (const auto& quest : GetTreasureTab(idTreasure)->quests)
        if (quest) quests.emplace(quest->index, quest);
    return quests;
}

// Takes a position from 0, while the shop's rows carry offer ids from 1, so the exchange screen
// passes the id less one.
Engine::Ref<MysticalTreasureItemsExchangeResponseDto> MysticalTreasureManager::getItemExchange(
    int index) const {
    if (!cacheRespone || index < 0 || index >= static_cast<int>(cacheRespone->itemsExchange.size()))
        throw std::out_of_range("no mystical treasure offer at " + std::to_string(index));
    return cacheRespone->itemsExchange[static_cast<size_t>(index)];
}

// Without a cached event this is 0, which the exchange screen shows as unlimited.
std::int64_t MysticalTreasureManager::getEndTime() const {
    return cacheRespone ? cacheRespone->endTime : 0;
}

// The list is a copy but its Refs point at the cached tabs, so a change through them reaches the
// cache.
std::vector<Engine::Ref<MysticalTreasureTabResponse>> MysticalTreasureManager::getTreasureTabList()
    const {
    return cacheRespone ? cacheRespone->treasures
                        : std::vector<Engine::Ref<MysticalTreasureTabResponse>>{};
}

// An unknown id gives an empty chest record instead of null.
Engine::Ref<MysticalTreasureSpecialRewardsResponseDto> MysticalTreasureManager::GetChestInRowBonus(
    const MysticalTreasureTabResponse& tab, const std::string& idChest) {
    for (const auto& chest : tab.rowsBonus)
        if (chest && chest->id == idChest) return chest;
    return Engine::MakeRef<MysticalTreasureSpecialRewardsResponseDto>();
}

Engine::Ref<MysticalTreasureSpecialRewardsResponseDto>
MysticalTreasureManager::GetChestInColumnBonus(const MysticalTreasureTabResponse& tab,
                                               const std::string& idChest) {
    for (const auto& chest : tab.columnsBonus)
        if (chest && chest->id == idChest) return chest;
    return Engine::MakeRef<MysticalTreasureSpecialRewardsResponseDto>();
}

// Writes through the Ref into the cached quest and stops at the first match; an unknown quest
// changes nothing.
void MysticalTreasureManager::UpdateQuest(int treasureIndex, int questIndex) {
    for (const auto& quest : GetTreasureTab(treasureIndex)->quests) {
        if (quest && quest->index == questIndex) {
            quest->isClaimed = true;
            return;
        }
    }
}

void MysticalTreasureManager::UpdateTreasureSpecial(
    int treasureIndex, const ClaimMysticalTreasureSpecialResponseDto& response) {
    const auto tab = GetTreasureTab(treasureIndex);
    // One claim may return several ids. An id holding ROW marks row chests, one holding COL marks
    // column chests, and any other marks the tab's special bonus. ROW is tested first, so it wins
    // if an id holds both.
    for (const std::string& id : response.specialClaimed) {
        if (id.find(kRow) != std::string::npos) {
            for (const auto& chest : tab->rowsBonus)
                if (chest && chest->id == id) chest->isClaimed = true;
        } else if (id.find(kColumn) != std::string::npos) {
            for (const auto& chest : tab->columnsBonus)
                if (chest && chest->id == id) chest->isClaimed = true;
        } else if (tab->specialBonus) {
            tab->specialBonus->isClaimed = true;
        }
    }
}

// The answer's limit is not taken: the offer keeps its own.
void MysticalTreasureManager::UpdateExchangeItem(
    const ExchangeItemMysticalTreasureResponseDto& response) {
    if (!cacheRespone) return;
    for (const auto& offer : cacheRespone->itemsExchange) {
        if (!offer || offer->id != response.itemExchangeId) continue;
        // The server's count replaces the cached one and is not added to it: 2 cached and 5
        // answered leaves 5.
        offer->timesExchange = response.timesExchange;
        offer->isLimit = response.isLimit;
    }
}

// ---- Rules ----

Engine::Task<Engine::Ref<MysticalTreasureResponse>>
MysticalTreasureUtils::getMysticalTreasureData() {
    auto keep = Self<MysticalTreasureUtils>();
    MysticalTreasureManager& manager = MysticalTreasureManager::Instance();
    // Must come before InitData, which could otherwise give back the cached answer without asking
    // the server.
    manager.ForceCallAtNext();
    co_return co_await manager.InitData();
}

// Both the server's flag and the unlock time must agree: a tab flagged as unlocked stays
// unavailable while its time is still to come.
bool MysticalTreasureUtils::IsAvailablePage(const MysticalTreasureTabResponse& tab) {
    return tab.isUnlock && !AfterNow(tab.timeUnlock);
}

int MysticalTreasureUtils::getProgressNumberChest(
    const MysticalTreasureSpecialRewardsResponseDto& chest, int treasureIndex) {
    const MysticalTreasureManager* manager = MysticalTreasureManager::TryInstance();
    if (!manager) return 0;
    const auto tab = manager->GetTreasureTab(treasureIndex);
    int done = 0;
    for (int index : chest.questIndexes) {
        const auto* quest = QuestOf(*tab, index);
        // Finished but unclaimed quests do not count. For a chest over quests 1, 2 and 3 with 1
        // and 2 claimed, the result is 2. An index with no quest in the tab adds nothing either,
        // so such a chest stays short of its total.
        if (quest && quest->isUnlock && quest->isClaimed) ++done;
    }
    return done;
}

bool MysticalTreasureUtils::ChestWon(const MysticalTreasureSpecialRewardsResponseDto& chest,
                                     int treasureIndex) {
    // Compares with the number of quests listed: 2 of 3 is not won, 3 of 3 is. A chest that lists
    // no quests counts as won.
    return getProgressNumberChest(chest, treasureIndex) >=
           static_cast<int>(chest.questIndexes.size());
}

bool MysticalTreasureUtils::SpecialWon(const MysticalTreasureTabResponse& tab) {
    // Uses the tab's own completed count rather than counting the claimed quests, as the row and
    // column chests do.
    return tab.questCompleted >= static_cast<int>(tab.quests.size());
}

bool MysticalTreasureUtils::CheckPageRedot(const MysticalTreasureTabResponse& tab) {
    // A page that cannot be opened yet shows no badge, whatever its quests and chests say.
    if (!IsAvailablePage(tab)) return false;
    return QuestToClaim(tab) || ChestToClaim(tab.rowsBonus, tab.treasureIndex) ||
           ChestToClaim(tab.columnsBonus, tab.treasureIndex) || SpecialToClaim(tab);
}

bool MysticalTreasureUtils::CheckRedotForQuest(const MysticalTreasureResponse& response) {
    for (size_t i = 0; i < response.treasures.size(); ++i) {
        const auto& tab = response.treasures[i];
        if (!tab || !QuestToClaim(*tab)) continue;
        // Stores the tab's position in the list, from 0, not its treasureIndex. It is written only
        // when a tab is found, and the search ends at the first one. The chest and special checks
        // below work the same way with their own fields.
        idQuestHaveReward = static_cast<int>(i);
        return true;
    }
    return false;
}

bool MysticalTreasureUtils::CheckRedotForChest(const MysticalTreasureResponse& response) {
    for (size_t i = 0; i < response.treasures.size(); ++i) {
        const auto& tab = response.treasures[i];
        // Row and column chests share one stored position, so it does not tell which kind was
        // found.
        if (!tab || !(ChestToClaim(tab->rowsBonus, tab->treasureIndex) ||
                      ChestToClaim(tab->columnsBonus, tab->treasureIndex)))
            continue;
        idChestHaveReward = static_cast<int>(i);
        return true;
    }
    return false;
}

bool MysticalTreasureUtils::CheckRedotForSpecialTreasure(const MysticalTreasureResponse& response) {
    for (size_t i = 0; i < response.treasures.size(); ++i) {
        const auto& tab = response.treasures[i];
        if (!tab || !SpecialToClaim(*tab)) continue;
        idSpecialChestHaveReward = static_cast<int>(i);
        return true;
    }
    return false;
}

// A price equal to the points held does not light the badge.
bool MysticalTreasureUtils::CheckReddotForExchangeItem(const MysticalTreasureResponse& response) {
    const int held = GetCurrencyAmount(std::string(kPoints));
    // An offer used up to its limit is skipped. With 20 points held, a price of 19 lights the
    // badge and 20 does not; a price of 19.5 is cut to 19 and does.
    for (const auto& offer : response.itemsExchange)
        if (offer && offer->timesExchange != offer->limit && Whole(offer->price.number) < held)
            return true;
    return false;
}

int MysticalTreasureUtils::getNumberTabHaveReward() {
    if (const auto* manager = MysticalTreasureManager::TryInstance();
        manager && manager->GetCacheMysticalTreasureRespone()) {
        const MysticalTreasureResponse& cache = *manager->GetCacheMysticalTreasureRespone();
        // Called for the positions they store, so their answers are not read.
        CheckRedotForChest(cache);
        CheckRedotForQuest(cache);
        CheckRedotForSpecialTreasure(cache);
    }
    // The lowest position wins: a chest at 2, a quest at 0 and a special bonus at 1 give tab 0.
    return std::min({idChestHaveReward, idQuestHaveReward, idSpecialChestHaveReward});
}

// Empty when no event is cached. Null offers are left out, so a row's place in this list can
// differ from its offer's place in the cache.
std::vector<ItemExchangeModel> MysticalTreasureUtils::ListExchangeItem() {
    std::vector<ItemExchangeModel> rows;
    const auto* manager = MysticalTreasureManager::TryInstance();
    if (!manager || !manager->GetCacheMysticalTreasureRespone()) return rows;
    for (const auto& offer : manager->GetCacheMysticalTreasureRespone()->itemsExchange) {
        if (!offer) continue;
        ItemExchangeModel row;
        // The exchange screen gets this id back on a click and uses it to find the offer and to
        // name it in the request.
        row.index = offer->id;
        row.exchangeMaxLimit = offer->limit;
        row.currentExchangeTime = offer->timesExchange;
        row.exchangeItemList = {offer->price};
        row.reward = offer->reward;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Pieces 1, 3, 13 and 15 are the corners of a grid of three columns and five rows. Treasure 2 uses
// effpack2_1 for piece 3 and effpack2_2 for piece 5.
std::string MysticalTreasureUtils::CoverSprite(int treasureIndex, int questIndex) {
    const bool corner = questIndex == 1 || questIndex == 3 || questIndex == 13 || questIndex == 15;
    return "effpack" + std::to_string(treasureIndex) + (corner ? "_1" : "_2");
}

void MysticalTreasureUtils::loadSpriteForFade(Engine::UiImage& image, int treasureIndex,
                                              int questIndex) {
    image.SetSprite(CoverSprite(treasureIndex, questIndex));
    // One corner picture serves all four corners. Piece 15 shows it unturned, 3 flips it top to
    // bottom, 13 flips it left to right, and 1 does both. The zero turn is applied to the other
    // pieces too, which clears what an image kept from an earlier use.
    glm::vec3 turn{0};
    if (questIndex == 1) turn = {180, 180, 0};
    if (questIndex == 3) turn = {180, 0, 0};
    if (questIndex == 13) turn = {0, 180, 0};
    image.GetNode()->SetLocalEulerDegrees(turn);
}

int MysticalTreasureUtils::GetCurrencyAmount(const std::string& key) {
    const User* save = GameData::TrySave();
    // No save, no inventory and no such item all end as null here, and the method then answers 0.
    const float* held = save && save->inventory ? save->inventory->items.Find(key) : nullptr;
    if (!held) {
        Engine::LogInfo(Engine::LogChannel::Events, "the inventory holds no {}", key);
        return 0;
    }
    // Fractions are dropped, so 7.8 held counts as 7.
    return Whole(*held);
}

}  // namespace Velkar
