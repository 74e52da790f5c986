/*
 * Keeps the player's event record in one cached response and supplies the calculations that the
 * mode's screens run on it. Bind registers a loader; each run of it makes a new manager, puts it
 * in place as the current one and fetches through InitData. Later fetches replace the cached
 * response only on success, so a failed one leaves the previous data readable. The rules at the
 * end work on what they are given, and treat a missing save or map entry as nothing owned, left or
 * claimed.
 */
#include "modes/tokens/tokens_hunter_manager.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>
#include <array>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "net/request/server_manager.h"
#include "records/battle/battle_end_records.h"
#include "records/core/user.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_wire.h"

namespace Velkar {

namespace {

// A local static is built on first use, so it does not depend on the order in which globals are
// initialised. It holds null until a loader has run.
std::shared_ptr<TokensHunterManager>& Current() {
    static std::shared_ptr<TokensHunterManager> manager;
    return manager;
}

// The manager lives for as long as its load runs, even when a later start-up replaces it.
Engine::Task<> Load(std::shared_ptr<TokensHunterManager> manager) {
    co_await manager->InitData();
}

const std::string kKey(TokensHunterManager::KEY_TOKENS_HUNTER);

}  // namespace

// ---- The service ----------------------------------------------------------------------------

void TokensHunterManager::Bind() {
    // Without a server service nothing is registered, so Bind has to run after that service
    // exists.
    if (!ServerManager::HasInstance()) return;
    ServerManager::Instance().SetFeatureLoader("tokensHunter", [] {
        auto manager = Engine::Make<TokensHunterManager>();
        // Made current before the fetch, so Instance already gives this manager while the request
        // is out. An older load that finishes late writes into its own manager's cache, not into
        // this one.
        Current() = manager;
        return Load(std::move(manager));
    });
}

// The caller does not own the result, and another start-up may replace the manager, so ask again
// after an await instead of keeping the pointer.
TokensHunterManager* TokensHunterManager::Instance() {
    return Current().get();
}

std::shared_ptr<TokensHunterDataResponse> TokensHunterManager::Data() const {
    return temporary.GetTempData<std::shared_ptr<TokensHunterDataResponse>>(kKey).value_or(nullptr);
}

const TokensHunterData* TokensHunterManager::Record() const {
    // The local pointer guards just this read. The returned record belongs to the cached response,
    // which the next Store replaces, so use it at once and do not hold it across an await.
    const auto data = Data();
    return data ? data->tokensHunterData.TryGet() : nullptr;
}

void TokensHunterManager::Store(std::shared_ptr<TokensHunterDataResponse> response) {
    // An answer without a record gets an empty one, so Record does not turn null after a
    // successful fetch. The response itself must not be null.
    if (!response->tokensHunterData)
        response->tokensHunterData = Engine::MakeRef<TokensHunterData>();
    temporary.SetData(kKey, std::move(response));
}

Engine::Task<> TokensHunterManager::InitData() {
    // Stored before the await, so that screens reading the record during the request find a
    // default one and not null.
    auto placeholder = std::make_shared<TokensHunterDataResponse>();
    placeholder->tokensHunterData = Engine::MakeRef<TokensHunterData>();
    temporary.SetData(kKey, placeholder);
    temporary.SetChange(kKey);
    // Null means that nothing was stored, so the placeholder stays in the cache.
    const auto fresh = co_await InitTokensHunterData();
    if (!fresh)
        Engine::LogInfo(Engine::LogChannel::General,
                        "There was an error while retrieving token hunter data");
}

// Takes no strong pointer of its own: during start-up Load holds the manager while InitData awaits
// this.
Engine::Task<std::shared_ptr<TokensHunterDataResponse>>
TokensHunterManager::InitTokensHunterData() {
    auto answer =
        std::make_shared<TokensHunterDataResponse>(co_await ModeRequests::GetTokensHunterData());
    if (answer->Failed()) co_return nullptr;
    Store(answer);
    co_return answer;
}

Engine::Task<std::shared_ptr<TokensHunterDataResponse>> TokensHunterManager::GetTokensHunterData() {
    // Callers reach the manager through a raw pointer, so the coroutine keeps it alive; otherwise
    // a start-up that replaces it during the request could destroy it before Store runs.
    auto keep = Self<TokensHunterManager>();
    auto answer =
        std::make_shared<TokensHunterDataResponse>(co_await ModeRequests::GetTokensHunterData());
    if (answer->Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(*answer);
        co_return nullptr;
    }
    Store(answer);
    co_return answer;
}

// ---- The opponent ---------------------------------------------------------------------------

std::vector<Ref<CharacterInfo>> TokenHunterUtil::GetEnemyFormation(
    const TokensHunterEnemyData& pvpData) {
    std::vector<Ref<CharacterInfo>> team;
    for (const auto& hero : pvpData.botFormations) {
        // The null entry keeps the positions aligned: slots hero, empty, hero give a team of three
        // with null in the middle.
        if (!hero) {
            team.emplace_back();
            continue;
        }
        auto info = Engine::MakeRef<CharacterInfo>();
        info->CharacterId = hero->characterId;
        info->Level = hero->level;
        info->Star = hero->star;
        // A piece is written "id" or "id-level".
        for (const std::string& piece : hero->equipments) {
            if (piece.empty()) continue;
            EquipmentInfo equipment;
            // The split is at the last dash, so an id may hold dashes itself: "A-B-3" gives id
            // "A-B" and level 3. Without a dash, npos makes substr take the whole piece.
            const auto dash = piece.rfind('-');
            equipment.equipmentId = piece.substr(0, dash);
            if (dash != std::string::npos) {
                const std::string level = piece.substr(dash + 1);
                // Only digits count as a level. "A-B" leaves "B" after the dash, fails this test
                // and becomes an id again as a whole, with the level left at its default; a piece
                // ending in a dash does the same.
                if (!level.empty() && std::all_of(level.begin(), level.end(), ::isdigit)) {
                    equipment.level = std::stoi(level);
                } else {
                    equipment.equipmentId = piece;
                }
            }
            info->Equipments.push_back(std::move(equipment));
        }
        team.push_back(info);
    }
    return team;
}

// ---- Rules ----------------------------------------------------------------------------------

namespace TokensHunterRules {

const std::vector<std::string>& TokenIds() {
    static const std::vector<std::string> ids{"CUR_TOKEN_H_001", "CUR_TOKEN_B_001",
                                              "CUR_TOKEN_M_001", "CUR_TOKEN_I_001",
                                              "CUR_TOKEN_T_001"};
    return ids;
}

float Owned(const User* save, std::string_view itemId) {
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0.f;
}

int BuyChancePriceRow(int times, int rows) {
    if (rows <= 0) return -1;
    // With 4 rows, 0 to 3 earlier purchases pick rows 0 to 3, and 4 or more pick row 3. A negative
    // count picks the last row too.
    return times >= 0 && times < rows ? times : rows - 1;
}

std::string AttemptsText(const TokensHunterData& record) {
    // The number is not capped, so 8 attempts read as 8 over 6.
    const float chance = record.chance;
    const std::string_view colour = chance > 0 ? kAttemptsLeftColour : kNoAttemptsColour;
    return Engine::FormatText("<color={0}>{1}</color>/{2}", std::string(colour), chance,
                              MATCHING_LIMIT);
}

// Despite its name, the map holds what is left: its value is returned as it stands and not
// subtracted from a limit.
int Remaining(const Engine::OrderedMap<std::string, int>& timesPurchase, const std::string& id) {
    const int* left = timesPurchase.Find(id);
    return left ? *left : 0;
}

bool CanExchange(const User* save, const TokensHunterShopConfig& row, int remaining) {
    // The limit is tested before the prices. Holding exactly the price is enough: at a price of
    // 30, 29 tokens fail and 30 pass. A row without prices depends on the limit alone.
    if (remaining < 1) return false;
    for (const Item& price : row.price)
        if (Owned(save, price.itemId) < price.number) return false;
    return true;
}

bool IsClaimed(const Engine::OrderedMap<std::string, bool>& claimed, int milestoneId) {
    // The map is keyed by decimal text, so milestone 7 is looked up as "7". An absent key and a
    // stored false both mean not claimed.
    const bool* taken = claimed.Find(std::to_string(milestoneId));
    return taken && *taken;
}

std::vector<std::string> ClaimableIds(const std::vector<Ref<TokensHunterMilestoneConfig>>& rows,
                                      const Engine::OrderedMap<std::string, bool>& claimed,
                                      float points) {
    std::vector<std::string> ids;
    // A threshold counts as reached at equality: with 20 points, rows at 10, 20 and 30 and the
    // first one claimed, only the id of the second is returned.
    for (const auto& row : rows)
        if (row && points >= static_cast<float>(row->milestone) && !IsClaimed(claimed, row->id))
            ids.push_back(std::to_string(row->id));
    return ids;
}

std::vector<Item> PremiumRewards(const std::vector<Ref<TokensHunterMilestoneConfig>>& rows,
                                 float points) {
    std::vector<Item> sum;
    for (const auto& row : rows) {
        if (!row) continue;
        // The comparison is strict. With 20 points and rows at 10 and 20 that each give 2 of one
        // item, the first adds 2 x 4 = 8 and the second 2 x 5 = 10, so the sum holds 18.
        const int multiple = points > static_cast<float>(row->milestone) ? kPremiumMultipleReached
                                                                         : kPremiumMultiple;
        for (const Item& reward : row->rewards) {
            // A plain search through the list keeps the items in the order they first appear.
            auto found = std::find_if(sum.begin(), sum.end(), [&reward](const Item& item) {
                return item.itemId == reward.itemId;
            });
            if (found == sum.end()) {
                sum.emplace_back(reward.itemId, reward.number * static_cast<float>(multiple));
            } else {
                found->number += reward.number * static_cast<float>(multiple);
            }
        }
    }
    return sum;
}

int RewardMultiple(bool hasPremium) {
    return hasPremium ? kPremiumMultiple : 1;
}

float SegmentFill(float points, int threshold, int nextThreshold) {
    const float span = static_cast<float>(nextThreshold - threshold);
    // Keeps the division below from a zero or negative span: such a segment is either full or
    // empty.
    if (span <= 0) return points >= static_cast<float>(nextThreshold) ? 1.f : 0.f;
    // Between 100 and 200, 150 points give 0.5, while 90 is held at 0 and 250 at 1.
    return std::clamp((points - static_cast<float>(threshold)) / span, 0.f, 1.f);
}

int RandomWaitSeconds(std::mt19937& random) {
    // This distribution includes both ends, so 3 and 9 can come up as well.
    std::uniform_int_distribution<int> seconds(kMinWaitSeconds, kMaxWaitSeconds);
    return seconds(random);
}

bool HasRotatingLight(int milestoneId) {
    // Matches milestone ids, not points. The last entry breaks the steps of five, so 30 gives
    // false and 31 true, and a divisibility test could not replace the list.
    static constexpr std::array<int, 6> lightRotateIndexList{5, 10, 15, 20, 25, 31};
    return std::find(lightRotateIndexList.begin(), lightRotateIndexList.end(), milestoneId) !=
           lightRotateIndexList.end();
}

}  // namespace TokensHunterRules

}  // namespace Velkar
