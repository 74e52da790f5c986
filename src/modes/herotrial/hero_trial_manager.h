// The hero trial's per-login state: the cached event (stages, chests, quests), its claims, the
// win bookkeeping after a battle and the wait that ends the lent hero's loan; and the builder of
// a stage's teams for the battle lobby.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "records/core/record_types.h"
#include "records/net/base_response.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

struct HeroTrialResponse;
struct HeroTrialClaimStageResponse;
struct HeroTrialClaimQuestResponse;
struct UserHeroTrialStageResponse;
struct HeroTrialBotEquipmentConfig;

// The trial's arithmetic on the cached event, apart from any screen or request.
namespace HeroTrialRules {
// Stages the final chest asks for.
inline constexpr int kStagesForTreasure = 10;

// A claimed stage chest: the stages numbered `answeredStage` are marked claimed and their rewards
// taken off the summed stage rewards; a claim above the stage count is the treasure chest, which
// is marked claimed and emptied.
void ApplyStageClaim(HeroTrialResponse& event, int stageId, int answeredStage);
// A won battle: the first stage numbered `stageId` is won, the total grows and every quest
// counts the total.
void ApplyWin(HeroTrialResponse& event, int stageId);
// The board's scroll target: two cards before the first stage not won (the first card when
// fewer lie before it); a stage won after it clears the target again. -1 when there is none.
int ScrollTarget(const std::vector<Ref<UserHeroTrialStageResponse>>& stages);
int CountWon(const std::vector<Ref<UserHeroTrialStageResponse>>& stages);
// A won stage whose chest waits, or the treasure chest ready and not taken.
bool HasChestToClaim(const HeroTrialResponse& event);
// A quest that reached its count and is not claimed.
bool HasQuestToClaim(const HeroTrialResponse& event);
}  // namespace HeroTrialRules

class HeroTrialManager : public Engine::Object, public SingletonIngameHandler<HeroTrialManager> {
public:
    // The cache stays fresh this long (real time).
    static constexpr float kCacheSeconds = 60;

    HeroTrialManager();

    // For the game entry: the cache while fresh, else a load; a failure yields null and shows
    // nothing.
    Engine::Task<std::shared_ptr<HeroTrialResponse>> InitData();
    // InitData for the game entry's joint wait, which takes no result.
    Engine::Task<> LoadAtEntry();
    // For the screens: as InitData, but a forced call skips the cache; a failure shows the error
    // box and yields null.
    Engine::Task<std::shared_ptr<HeroTrialResponse>> GetHeroTrialData();
    void ForceCallAtNext() { needForceAtNextCall = true; }
    // The cached event, or null before the first load.
    const std::shared_ptr<HeroTrialResponse>& CachedResponse() const { return cacheRespone; }

    // Claims a stage chest, or the treasure chest by its id; null on a refusal, which shows
    // nothing.
    Engine::Task<std::shared_ptr<HeroTrialClaimStageResponse>> GetRewardInStage(int stageId);
    Engine::Task<std::shared_ptr<HeroTrialClaimQuestResponse>> GetRewardInQuest(int questId);
    // After a won trial battle.
    void setWinForStage(int stageId);

    // The end-of-loan wait, started afresh after the game entry and each profile refresh.
    void StartRun(Engine::CancellationToken token);
    Engine::Task<> Run(double seconds, Engine::CancellationToken token);
    void Stop();

    void OnAllSingleTonInitCompleted() override;
    void OnRefreshProfileData() override;

    // Tests and the gallery put an event in place as if it had been loaded.
    void SetCacheForTest(std::shared_ptr<HeroTrialResponse> event);

protected:
    void OnDispose() override;

private:
    Engine::Task<std::shared_ptr<HeroTrialResponse>> Load(bool useCache, bool showError);
    bool CacheFresh() const;
    void Restart();

    std::shared_ptr<HeroTrialResponse> cacheRespone;
    float timeToCache = 0;
    bool needForceAtNextCall = false;
    std::unique_ptr<Engine::CancellationSource> currentToken;
};

// Builds a trial stage's teams from its configuration row for the battle lobby.
class HeroTrailUtil : public SingletonIngameHandler<HeroTrailUtil> {
public:
    static constexpr std::size_t kFormationSlots = 5;

    // The stage's bot team; five empty positions for a stage without a row.
    CharacterInfoList GetEnemyFormation(const std::string& stageId) const;
    // The stage's lent heroes, then those it requires, each with its hero id as instance id.
    CharacterInfoList GetAllHeroes(const std::string& stageId) const;
    // The hero lent to the player, if any.
    bool TryGetHeroTrialId(std::string& id) const;

    // "id-level-star[-group];..." with "-" or a blank inside an entry; an empty entry is an empty
    // position. An entry whose level or star is no number is read as an empty position.
    static CharacterInfoList ParseStringToListCharacterInfo(std::string_view text);
    // The same with the bots' gear groups given, not taken from the loaded configuration.
    static CharacterInfoList ParseStringToListCharacterInfo(
        std::string_view text, const Index<std::string, HeroTrialBotEquipmentConfig>* groups);
};

}  // namespace Velkar
