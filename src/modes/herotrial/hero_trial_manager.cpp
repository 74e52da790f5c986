/*
 * Keeps one cached trial event and edits it in place, so claims and wins show without a new
 * request. Load fills the cache; the claim calls and setWinForStage then change it, partly through
 * HeroTrialRules, and leave it alone when it is empty. Separately, Restart cancels the previous
 * loan wait and starts another, whose Run takes the lent hero's card out of the save when the time
 * is up. HeroTrailUtil turns configuration text into stage teams and uses neither the cache nor
 * the wait.
 */
#include "modes/herotrial/hero_trial_manager.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>
#include <cmath>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/values/number.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "services/gear/equipment_utils.h"

namespace Velkar {

namespace {

// Without a current loop the time reads 0, so an event cached and checked outside a loop has age 0
// and counts as fresh.
float RealSeconds() {
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? static_cast<float>(loop->Time().RealTimeMs() / 1000.0) : 0.F;
}

// Each character of `separators` splits on its own and empty parts are kept: "a;;b" at ";" gives
// "a", "" and "b". The loop runs one step past the end to close the last part, so even an empty
// text yields one part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

CharacterInfoList EmptyTeam() {
    return CharacterInfoList(HeroTrailUtil::kFormationSlots);
}

// Null when the configuration is not loaded, the row is not found or the row is empty. The pointer
// is borrowed from the configuration, so use it at once and do not store it.
const HeroTrialStageConfig* StageRow(const std::string& stageId) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->HeroTrialStageConfigRef.Find(stageId) : nullptr;
    return row && *row ? row->Get() : nullptr;
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------

namespace HeroTrialRules {

void ApplyStageClaim(HeroTrialResponse& event, int stageId, int answeredStage) {
    // The requested id picks the branch and the answered number picks the stage. With 10 stages,
    // id 10 is a stage claim and id 11 the treasure chest.
    if (stageId <= static_cast<int>(event.stages.size())) {
        for (const auto& stage : event.stages) {
            if (!stage || stage->stage != answeredStage) continue;
            stage->isClaimed = true;
            for (const Item& reward : stage->rewards) {
                for (auto entry = event.allStagesReward.begin();
                     entry != event.allStagesReward.end();) {
                    if (entry->itemId == reward.itemId) {
                        // Rewards are subtracted on each call, so apply a claim once only. A sum
                        // of 50 less a reward of 20 leaves 30; a further 30 brings it to 0 and
                        // drops the entry.
                        entry->number -= reward.number;
                        if (entry->number <= 0) {
                            // erase returns the entry after the removed one, so the loop continues
                            // without the increment, which would skip an entry or step past the
                            // end.
                            entry = event.allStagesReward.erase(entry);
                            continue;
                        }
                    }
                    ++entry;
                }
            }
        }
        return;
    }
    if (event.treasureChest) {
        event.treasureChest->isClaimed = true;
        event.treasureChest->rewards.clear();
    }
}

void ApplyWin(HeroTrialResponse& event, int stageId) {
    for (const auto& stage : event.stages) {
        if (!stage || stage->stage != stageId) continue;
        stage->hasWon = true;
        ++event.totalStageWin;
        break;
    }
    // Progress is assigned, not increased: with a total of 4, every quest reads 4 whatever it held
    // before. This also runs when no stage matched, using the unchanged total.
    for (const auto& quest : event.quests)
        if (quest) quest->progress = event.totalStageWin;
}

int ScrollTarget(const std::vector<Ref<UserHeroTrialStageResponse>>& stages) {
    int target = -1;
    bool found = false;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
        const auto& stage = stages[static_cast<std::size_t>(i)];
        if (stage && stage->hasWon) {
            // Only the first stage not won can set the target, as `found` stays true. If indexes 0
            // to 4 are won and 5 is not, the target is 3; if index 6 is won as well, the target
            // returns to -1 and stays there even when index 7 is not won. A null entry counts as
            // not won.
            target = -1;
        } else if (!found) {
            found = true;
            target = std::max(0, i - 2);
        }
    }
    return target;
}

int CountWon(const std::vector<Ref<UserHeroTrialStageResponse>>& stages) {
    return static_cast<int>(
        std::count_if(stages.begin(), stages.end(), [](const auto& s) { return s && s->hasWon; }));
}

bool HasChestToClaim(const HeroTrialResponse& event) {
    const bool stage = std::any_of(event.stages.begin(), event.stages.end(),
                                   [](const auto& s) { return s && s->hasWon && !s->isClaimed; });
    // Wins are counted from the stages, not taken from totalStageWin. Nine won stages leave the
    // treasure closed and the tenth opens it.
    const bool treasure = event.treasureChest && !event.treasureChest->isClaimed &&
                          CountWon(event.stages) >= kStagesForTreasure;
    return stage || treasure;
}

bool HasQuestToClaim(const HeroTrialResponse& event) {
    return std::any_of(event.quests.begin(), event.quests.end(), [](const auto& quest) {
        return quest && !quest->isClaimed && quest->progress >= quest->requireNumber;
    });
}

}  // namespace HeroTrialRules

// ---- The service ----------------------------------------------------------------------------

HeroTrialManager::HeroTrialManager() : timeToCache(RealSeconds()) {}

bool HeroTrialManager::CacheFresh() const {
    // The null test is needed because the constructor already stamps the time while nothing is
    // cached. The limit is exclusive: an event exactly 60 seconds old is loaded again.
    return cacheRespone && RealSeconds() - timeToCache < kCacheSeconds;
}

Engine::Task<std::shared_ptr<HeroTrialResponse>> HeroTrialManager::InitData() {
    return Load(true, false);
}

Engine::Task<> HeroTrialManager::LoadAtEntry() {
    co_await InitData();
}

Engine::Task<std::shared_ptr<HeroTrialResponse>> HeroTrialManager::GetHeroTrialData() {
    // The flag is only read here. Load clears it after a success, so a forced call that fails
    // leaves the next one forced too.
    return Load(!needForceAtNextCall, true);
}

Engine::Task<std::shared_ptr<HeroTrialResponse>> HeroTrialManager::Load(bool useCache,
                                                                        bool showError) {
    if (useCache && CacheFresh()) co_return cacheRespone;
    auto answer = std::make_shared<HeroTrialResponse>(co_await ModeRequests::HeroTrialData());
    // A failed load returns null but keeps the earlier event and its time stamp, so CachedResponse
    // can still hold an older event.
    if (answer->Failed()) {
        if (showError) co_await ServerManager::Instance().ShowErrorBox(*answer);
        co_return nullptr;
    }
    // The cache gets a new object and the old one is not overwritten. Whoever still holds the
    // earlier pointer keeps the old event and misses later claims and wins.
    cacheRespone = answer;
    timeToCache = RealSeconds();
    // showError is true only for the screens' call. A load at game entry therefore leaves a
    // requested refresh pending.
    if (showError) needForceAtNextCall = false;
    co_return cacheRespone;
}

Engine::Task<std::shared_ptr<HeroTrialClaimStageResponse>> HeroTrialManager::GetRewardInStage(
    int stageId) {
    HeroTrialClaimStageRequest request;
    request.stage = stageId;
    auto answer = std::make_shared<HeroTrialClaimStageResponse>(
        co_await ModeRequests::HeroTrialClaimStage(request));
    if (answer->Failed()) co_return nullptr;
    // The cache is read after the wait, so the claim goes into the event held now, which another
    // load may have replaced since the request was sent.
    if (cacheRespone) HeroTrialRules::ApplyStageClaim(*cacheRespone, stageId, answer->stage);
    co_return answer;
}

Engine::Task<std::shared_ptr<HeroTrialClaimQuestResponse>> HeroTrialManager::GetRewardInQuest(
    int questId) {
    HeroTrialClaimQuestRequest request;
    request.questId = questId;
    auto answer = std::make_shared<HeroTrialClaimQuestResponse>(
        co_await ModeRequests::HeroTrialClaimQuest(request));
    if (answer->Failed()) co_return nullptr;
    if (cacheRespone) {
        for (const auto& quest : cacheRespone->quests)
            if (quest && quest->id == questId) quest->isClaimed = true;
    }
    co_return answer;
}

void HeroTrialManager::setWinForStage(int stageId) {
    if (cacheRespone) HeroTrialRules::ApplyWin(*cacheRespone, stageId);
}

void HeroTrialManager::SetCacheForTest(std::shared_ptr<HeroTrialResponse> event) {
    cacheRespone = std::move(event);
    timeToCache = RealSeconds();
}

// ---- The end of the loan --------------------------------------------------------------------

void HeroTrialManager::OnAllSingleTonInitCompleted() {
    Restart();
}

void HeroTrialManager::OnRefreshProfileData() {
    Restart();
}

void HeroTrialManager::Restart() {
    // Cancel before replacing: the assignment destroys the source that could stop the earlier
    // wait, which would then run on beside the new one.
    Stop();
    currentToken = std::make_unique<Engine::CancellationSource>();
    StartRun(currentToken->Token());
}

void HeroTrialManager::Stop() {
    if (currentToken) currentToken->Cancel();
}

void HeroTrialManager::OnDispose() {
    Stop();
    cacheRespone.reset();
}

void HeroTrialManager::StartRun(Engine::CancellationToken token) {
    const User* save = GameData::TrySave();
    if (!save || !save->heroTrial) return;
    try {
        // Both times are in milliseconds: 90,500 ms left gives 90.5 seconds. The value is negative
        // when the loan is already over.
        const double seconds =
            static_cast<double>(save->heroTrial->timeEndTrial - GameData::ServerUnixMsNow()) /
            1000.0;
        Run(seconds, token);
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::General, "hero trial: the loan's wait failed: {}",
                           error.what());
    }
}

Engine::Task<> HeroTrialManager::Run(double seconds, Engine::CancellationToken token) {
    // A loan already over when the wait begins is ended by the server, not here.
    const bool lessThanASecond = std::floor(seconds) < 1;
    try {
        co_await Engine::DelayRealtime(std::max(0.0, seconds) * 1000.0, token);
    } catch (const Engine::TaskCanceled&) {
        co_return;
    }
    if (token.IsCanceled() || lessThanASecond) co_return;
    // The save is fetched only after the wait, because a pointer taken before it could be out of
    // date by now.
    User* save = GameData::TrySave();
    if (!save || !save->inventory) co_return;
    std::string trialId;
    for (const auto& hero : save->inventory->heroResponseDtos) {
        if (hero && hero->isTrialHero) {
            trialId = hero->id;
            break;
        }
    }
    const auto& cards = save->inventory->characterCards;
    const bool anyTrial = std::any_of(cards.begin(), cards.end(), [](const auto& entry) {
        return entry.second && entry.second->isTrialHero;
    });
    if (anyTrial) {
        // The id comes from the first trial hero in heroResponseDtos, while the test above looks
        // at characterCards. The removal depends on both lists naming the same hero and on the
        // cards being keyed by that id.
        save->inventory->characterCards.Erase(trialId);
        Engine::LogInfo(Engine::LogChannel::General, "hero trial: the loan of {} ended", trialId);
    }
}

// ---- Stage teams ----------------------------------------------------------------------------

CharacterInfoList HeroTrailUtil::ParseStringToListCharacterInfo(std::string_view text) {
    const ConfigAll* config = GameData::TryConfig();
    return ParseStringToListCharacterInfo(
        text, config ? &config->HeroTrialBotEquipmentConfigsRef : nullptr);
}

CharacterInfoList HeroTrailUtil::ParseStringToListCharacterInfo(
    std::string_view text, const Index<std::string, HeroTrialBotEquipmentConfig>* groups) {
    CharacterInfoList heroes;
    // Each ";" separates two positions, so "7-10-3;;9-5-2" gives a hero, an empty position and a
    // hero. A trailing ";" adds one more empty position.
    for (std::string_view entry : SplitAny(text, ";")) {
        if (entry.empty()) {
            heroes.emplace_back();
            continue;
        }
        // "12-30-5-2" reads as hero 12, level 30, star 5 and gear group 2. Use a single separator:
        // in "12 - 30" the dash and both blanks each split, so the level would be read from an
        // empty part.
        const auto parts = SplitAny(entry, "- ");
        const auto level = parts.size() > 1 ? Engine::ParseInt32(parts[1]) : std::nullopt;
        const auto star = parts.size() > 2 ? Engine::ParseInt32(parts[2]) : std::nullopt;
        if (parts[0].empty() || !level || !star) {
            Engine::LogWarning(Engine::LogChannel::General,
                               "hero trial: the hero entry '{}' is malformed", entry);
            // The bad entry still takes its position, so the heroes after it do not move forward.
            heroes.emplace_back();
            continue;
        }
        auto hero = Engine::MakeRef<CharacterInfo>();
        hero->CharacterId = std::string(parts[0]);
        hero->Level = *level;
        hero->Star = *star;
        // Without loaded groups, or with an unknown group, the hero is still added, only without
        // gear from here.
        if (parts.size() > 3 && groups) {
            const auto* group = groups->Find(std::string(parts[3]));
            if (group && *group)
                hero->Equipments =
                    EquipmentUtils::ParseStringToListEquipmentInfo((*group)->equipment);
        }
        heroes.push_back(hero);
    }
    return heroes;
}

CharacterInfoList HeroTrailUtil::GetEnemyFormation(const std::string& stageId) const {
    const HeroTrialStageConfig* row = StageRow(stageId);
    // The fixed five positions apply only without a row. Otherwise the team is as long as the
    // row's text makes it.
    return row ? ParseStringToListCharacterInfo(row->botFormation) : EmptyTeam();
}

CharacterInfoList HeroTrailUtil::GetAllHeroes(const std::string& stageId) const {
    const HeroTrialStageConfig* row = StageRow(stageId);
    if (!row) return EmptyTeam();
    CharacterInfoList heroes = ParseStringToListCharacterInfo(row->trialHeroes);
    // Required heroes follow directly after the lent ones, empty positions included: three lent
    // entries and two required ones give five, with the required ones at indexes 3 and 4.
    for (auto& hero : ParseStringToListCharacterInfo(row->heroRequired)) heroes.push_back(hero);
    for (auto& hero : heroes)
        if (hero) hero->GenId = hero->CharacterId;
    return heroes;
}

bool HeroTrailUtil::TryGetHeroTrialId(std::string& id) const {
    const User* save = GameData::TrySave();
    if (!save || !save->heroTrial || save->heroTrial->followerId.empty()) {
        // Cleared so that a caller who ignores the result does not go on with an id from an
        // earlier call.
        id.clear();
        return false;
    }
    id = save->heroTrial->followerId;
    return true;
}

}  // namespace Velkar
