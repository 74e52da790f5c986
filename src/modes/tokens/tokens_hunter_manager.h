// The tokens hunter's state: the player's event record, fetched at start-up and again after
// every action; the conversion of a matched bot team into battle heroes; and the mode's plain
// rules (prices, attempts, milestones, the premium preview).
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/containers/temporary.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "engine/values/ordered_map.h"
#include "records/core/items.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

struct TokensHunterData;
struct TokensHunterDataResponse;
struct TokensHunterEnemyData;
struct TokensHunterMilestoneConfig;
struct TokensHunterShopConfig;
struct User;

// A plain object kept for the server service: every start-up makes a new one, whose record starts
// as a placeholder (event over, no attempts) until the first fetch answers.
class TokensHunterManager : public Engine::Object {
public:
    static constexpr std::string_view KEY_TOKENS_HUNTER = "KEY_TOKENS_HUNTER";

    // Lets the start-up's tokens-hunter load make the service.
    static void Bind();
    // The current service; null before the first start-up.
    static TokensHunterManager* Instance();

    // The cached record whatever its marks; never empty once InitData has started.
    std::shared_ptr<TokensHunterDataResponse> Data() const;
    // The record, or null when there is none yet.
    const TokensHunterData* Record() const;

    // Stores the placeholder, then fetches; a failure is only logged.
    Engine::Task<> InitData();
    // Fetches and caches; none on a failure, which shows nothing.
    Engine::Task<std::shared_ptr<TokensHunterDataResponse>> InitTokensHunterData();
    // Fetches and caches; a failure shows the error box and yields none, the cache kept.
    Engine::Task<std::shared_ptr<TokensHunterDataResponse>> GetTokensHunterData();

private:
    void Store(std::shared_ptr<TokensHunterDataResponse> response);

    Temporary temporary;
};

// The conversion the battle lobby uses for the tokens hunter's opponent.
class TokenHunterUtil : public SingletonIngameHandler<TokenHunterUtil> {
public:
    // One hero per bot slot in order; an empty slot stays empty.
    static std::vector<Ref<CharacterInfo>> GetEnemyFormation(const TokensHunterEnemyData& pvpData);
};

namespace TokensHunterRules {

inline constexpr std::string_view kMilestonePoints = "CUR_MILESTONE_001";
inline constexpr std::string_view kPremiumCurrency = "HG";
inline constexpr float kRerollPrice = 5;
inline constexpr int kPremiumMultiple = 5;
inline constexpr int kPremiumMultipleReached = 4;
// The fixed denominator of the attempts text, whatever was bought.
inline constexpr int MATCHING_LIMIT = 6;
inline constexpr int kMinWaitSeconds = 3;
inline constexpr int kMaxWaitSeconds = 9;
inline constexpr std::string_view kAttemptsLeftColour = "#00FF0A";
inline constexpr std::string_view kNoAttemptsColour = "#FF3300";

// The five hunter tokens, in the order the hub shows them.
const std::vector<std::string>& TokenIds();
float Owned(const User* save, std::string_view itemId);
// The price row of the attempt bought after `times` earlier ones: that row, past the table the
// last one; -1 for an empty table.
int BuyChancePriceRow(int times, int rows);
// "<color=#00FF0A>3</color>/6": the attempts left over MATCHING_LIMIT; red once no attempt is
// left.
std::string AttemptsText(const TokensHunterData& record);
// Exchanges still allowed on a row; a row the record does not name has none.
int Remaining(const Engine::OrderedMap<std::string, int>& timesPurchase, const std::string& id);
// True while the player owns every price item in full and the row has an exchange left.
bool CanExchange(const User* save, const TokensHunterShopConfig& row, int remaining);
bool IsClaimed(const Engine::OrderedMap<std::string, bool>& claimed, int milestoneId);
// The ids, as decimal text, of the rows reached and not claimed, in row order.
std::vector<std::string> ClaimableIds(const std::vector<Ref<TokensHunterMilestoneConfig>>& rows,
                                      const Engine::OrderedMap<std::string, bool>& claimed,
                                      float points);
// What the premium pass adds: each row's rewards times 5 while the points are at or below its
// threshold, times 4 above it, summed by item id in order of first appearance.
std::vector<Item> PremiumRewards(const std::vector<Ref<TokensHunterMilestoneConfig>>& rows,
                                 float points);
int RewardMultiple(bool hasPremium);
// The segment's fill between this threshold and the next, 0 to 1.
float SegmentFill(float points, int threshold, int nextThreshold);
// A whole number of seconds from 3 to 9.
int RandomWaitSeconds(std::mt19937& random);
// A milestone id whose reward cells show the rotating light.
bool HasRotatingLight(int milestoneId);

}  // namespace TokensHunterRules

}  // namespace Velkar
