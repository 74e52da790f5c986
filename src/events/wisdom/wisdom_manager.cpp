/*
 * Loads the event's data, sends its claims and answers the questions the screens ask about it. A
 * load turns the wire answer into plain structs held in one optional, and while that is empty
 * claims do nothing and most of the rules throw. The quest, milestone and chest claims run through
 * one shared routine that merges the server's answer into the held data. Current points and medals
 * are read from the inventory by the rules, while the chest badge uses the points stored with the
 * event. The milestone rules stop at the first row out of reach, so they rely on rows in ascending
 * order.
 */
#include "events/wisdom/wisdom_manager.h"

#include <cmath>
#include <stdexcept>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "events/quests/all_quest_util.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "records/shop/bundle_config.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/quests/all_quest_manager.h"

namespace Velkar {

namespace {

// Cuts the fraction off, so 12.9 counts as 12 and a player never reaches a milestone by rounding.
// Without a save the amount is 0.
int Whole(std::string_view item) {
    const User* save = GameData::TrySave();
    if (!save) return 0;
    return static_cast<int>(std::trunc(UserSaveUtilities::GetItemAmount(*save, item)));
}

// Throws instead of answering null, so callers must check that data is loaded. The reference leads
// into the manager's data and dies when RefreshData or SetData replaces it.
const ChallengeWisdomData& Held() {
    const auto* manager = TheChallengeOfWisdomManager::TryInstance();
    if (!manager || !manager->GetData())
        throw std::logic_error("the challenge of wisdom has no data");
    return manager->GetData()->challengeWisdom;
}

}  // namespace

ChallengeWisdomQuestData ChallengeWisdomQuestData::From(const ChallengeWisdomQuestResponse& quest) {
    return {.questId = quest.questId,
            .questType = quest.questType,
            .progressNumber = quest.progressNumber,
            .requireNumber = quest.requireNumber,
            .isClaimed = quest.isClaimed,
            .rewards = quest.rewards,
            .requires_ = quest.requires_};
}

// The text id and kGroup form the key under which UpdateData later marks the quest as claimed, so
// both places must build it the same way. The rewards are not carried over.
Engine::Ref<QuestUnitData> ChallengeWisdomQuestData::ExportToUnitQuest() const {
    auto unit = Engine::MakeRef<QuestUnitData>();
    unit->id = std::to_string(questId);
    unit->type = questType;
    unit->group = std::string(TheChallengeOfWisdomManager::kGroup);
    unit->progress = progressNumber;
    unit->requiredNumber = requireNumber;
    unit->requires_ = requires_;
    unit->isClaimed = isClaimed;
    return unit;
}

// Copies the answer into plain values, skipping null pages, quests, milestones and chests so that
// later code needs no null tests. Server order is kept, which the milestone rules and the chest
// flags in UpdateData depend on.
ChallengeWisdomManagerData ChallengeWisdomManagerData::From(
    const ChallengeWisdomDataResponse& answer) {
    ChallengeWisdomData data{.endTime = answer.endTime,
                             .wisdomPoint = answer.wisdomPoint,
                             .honorMedalExp = answer.honorMedalExp,
                             .isPremium = answer.isPremium};
    for (const auto& page : answer.pages) {
        if (!page) continue;
        ChallengeWisdomPageQuestData held{
            .page = page->page, .isUnlock = page->isUnlock, .timeUnlock = page->timeUnlock};
        for (const auto& quest : page->quests)
            if (quest) held.quests.push_back(ChallengeWisdomQuestData::From(*quest));
        data.pages.push_back(std::move(held));
    }
    for (const auto& row : answer.milestones)
        if (row)
            data.milestones.push_back({.id = row->id,
                                       .milestone = row->milestone,
                                       .freeRewards = row->freeRewards,
                                       .premiumRewards = row->premiumRewards,
                                       .isClaimed = row->isClaimed});
    for (const auto& chest : answer.specialMilestones)
        if (chest)
            data.specialMilestonesData.push_back(
                {.point = chest->point, .rewards = chest->rewards, .isClaimed = chest->isClaimed});
    return {.challengeWisdom = std::move(data)};
}

// ---- Loads ----

Engine::Task<> TheChallengeOfWisdomManager::InitData() {
    // Keeps the manager alive while the task waits, as the code after the wait still uses its
    // members.
    auto keep = Self<TheChallengeOfWisdomManager>();
    const User* save = GameData::TrySave();
    // Sends nothing when data is already held, there is no save, or the player's events do not
    // include this one.
    if (data || !save ||
        !UserSaveUtilities::EventAvailble(*save, static_cast<int>(EventId::ChallengeWisdom)))
        co_return;
    const auto answer = co_await ServerManager::Instance().UserApiGet<ChallengeWisdomResponse>(
        std::string(kDataPath));
    // An answer can succeed and still carry no event, so both cases are tested before the pointer
    // is followed.
    if (answer.Failed() || !answer.challengeWisdom) {
        Engine::LogInfo(Engine::LogChannel::Events, "challenge of wisdom not loaded: {}",
                        answer.errorMessage);
        co_return;
    }
    data = ChallengeWisdomManagerData::From(*answer.challengeWisdom);
    PushQuests();
}

// Sends the quests of every page, locked ones included. Without a quest manager or data it does
// nothing.
void TheChallengeOfWisdomManager::PushQuests() const {
    AllQuestManager* quests = AllQuestManager::TryInstance();
    if (!quests || !data) return;
    std::vector<Engine::Ref<QuestUnitData>> units;
    for (const auto& page : data->challengeWisdom.pages)
        for (const auto& quest : page.quests) units.push_back(quest.ExportToUnitQuest());
    quests->UpdateQuest(units);
}

Engine::Task<bool> TheChallengeOfWisdomManager::GetProgressData() {
    auto keep = Self<TheChallengeOfWisdomManager>();
    if (data) co_return true;
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await server.UserApiGet<ChallengeWisdomResponse>(std::string(kDataPath));
    // Three outcomes share the false answer: a refusal after its box, a load that filled the data,
    // and a success without an event, which leaves it empty. Callers must look at GetData to tell
    // them apart.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
    } else if (answer.challengeWisdom) {
        data = ChallengeWisdomManagerData::From(*answer.challengeWisdom);
    }
    co_return false;
}

Engine::Task<> TheChallengeOfWisdomManager::RefreshData() {
    auto keep = Self<TheChallengeOfWisdomManager>();
    // Needed because GetProgressData returns at once while data is held. Until the new answer
    // arrives, and after a failed load, the manager is empty and the rules that go through Held
    // throw.
    data.reset();
    co_await GetProgressData();
}

// ---- Claims ----

template <class REQUEST>
Engine::Task<TheChallengeOfWisdomManager::ClaimAnswer> TheChallengeOfWisdomManager::Claim(
    REQUEST request, std::string path, bool post, bool milestone) {
    auto keep = Self<TheChallengeOfWisdomManager>();
    if (!data) co_return std::nullopt;
    ServerManager& server = ServerManager::Instance();
    const ClaimChallengeWisdomRewardsResponse answer =
        post ? co_await server.UserApiPost<ClaimChallengeWisdomRewardsResponse>(std::move(request),
                                                                                std::move(path))
             : co_await server.UserApiGet<ClaimChallengeWisdomRewardsResponse>(std::move(path));
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return std::nullopt;
    }
    // Set only after a successful milestone claim; quest and chest claims leave it as it was.
    if (milestone) isClaimAll = true;
    UpdateData(answer);
    AnalyticManager::AnalyticEarnCurrency(answer.rewards,
                                          std::string(Feature::challenge_of_wisdom));
    co_return answer;
}

Engine::Task<TheChallengeOfWisdomManager::ClaimAnswer> TheChallengeOfWisdomManager::ClaimQuest(
    int questId) {
    return Claim(ClaimChallengeWisdomQuestRequest{.questId = questId}, std::string(kClaimQuestPath),
                 true, false);
}

Engine::Task<TheChallengeOfWisdomManager::ClaimAnswer> TheChallengeOfWisdomManager::ClaimMilestone(
    std::vector<int> milestones) {
    return Claim(ClaimChallengeWisdomMilestoneRequest{.milestones = std::move(milestones)},
                 std::string(kClaimMilestonePath), true, true);
}

Engine::Task<TheChallengeOfWisdomManager::ClaimAnswer>
TheChallengeOfWisdomManager::ClaimSpecialReward() {
    // With post false only the path is sent; the empty request is there just to settle the
    // template's type.
    return Claim(ClaimChallengeWisdomQuestRequest{}, std::string(kClaimSpecialPath), false, false);
}

void TheChallengeOfWisdomManager::UpdateData(const ClaimChallengeWisdomRewardsResponse& response) {
    // Runs before the amounts are read at the end, so that whatever it changes in the save is
    // already in place for Whole.
    if (ServerManager::HasInstance()) ServerManager::Instance().HandleRewardResponse(response);
    // Tested again here, although Claim did so earlier, because the data may have been dropped
    // while the request was under way.
    if (!data) return;
    ChallengeWisdomData& held = data->challengeWisdom;
    if (response.specialClaimed) {
        auto& chests = held.specialMilestonesData;
        // Flags match chests by position, up to the shorter list. With three chests and flags 1, 0
        // the first becomes claimed, the second unclaimed, and the third keeps its state.
        for (size_t i = 0; i < response.specialClaimed->size() && i < chests.size(); ++i)
            chests[i].isClaimed = (*response.specialClaimed)[i] != 0;
    }
    if (response.milestoneClaimed) {
        // These are row ids, not positions or flags. A listed row becomes claimed, an unlisted one
        // is unchanged, and an unknown id has no effect.
        for (int id : *response.milestoneClaimed)
            for (auto& row : held.milestones)
                if (row.id == id) row.isClaimed = true;
    }
    if (response.quests) {
        if (AllQuestManager* quests = AllQuestManager::TryInstance())
            for (const auto& quest : *response.quests)
                if (quest)
                    quests->SetClaimed(kGroup, std::to_string(quest->questId), quest->isClaimed);
    }
    // An amount missing from the answer is taken from the inventory: an answer of 120 stores 120,
    // while no answer with 118.7 held stores 118.
    held.wisdomPoint = response.wisdomPoint ? *response.wisdomPoint : Whole(kWisdomPoint);
    held.honorMedalExp = response.honorMedalPoint ? *response.honorMedalPoint : Whole(kHonorMedal);
}

// ---- Badge ----

bool TheChallengeOfWisdomManager::CheckReddotIsClaim() const {
    return data && (HaveAnyChestClaimed() || HaveAnyQuestClaimed());
}

// Despite the name, true means that a chest is waiting to be claimed. With 50 points, an unclaimed
// chest at 40 or at exactly 50 gives true, one at 60 does not.
bool TheChallengeOfWisdomManager::HaveAnyChestClaimed() const {
    if (!data) return false;
    for (const auto& chest : data->challengeWisdom.specialMilestonesData)
        if (!chest.isClaimed && chest.point <= data->challengeWisdom.wisdomPoint) return true;
    return false;
}

// Limits the question to quests on unlocked pages, so a quest on a locked page cannot light the
// badge. The ids are in the text form used by ExportToUnitQuest.
bool TheChallengeOfWisdomManager::HaveAnyQuestClaimed() const {
    if (!data) return false;
    std::vector<std::string> ids;
    for (const auto& page : data->challengeWisdom.pages)
        if (page.isUnlock)
            for (const auto& quest : page.quests) ids.push_back(std::to_string(quest.questId));
    return AllQuestUtil::HaveAnyQuestClaimYet(kGroup, &ids);
}

// Changes only the held copy, and does nothing without data; the next load replaces it with the
// server's value.
void TheChallengeOfWisdomManager::SetPremium(bool isPremium) {
    if (data) data->challengeWisdom.isPremium = isPremium;
}

// ---- Rules ----

const std::vector<ChallengeWisdomPageQuestData>& TheChallengeOfWisdomUtil::GetPageQuestDatas() {
    return Held().pages;
}
const ChallengeWisdomPageQuestData& TheChallengeOfWisdomUtil::GetPageData(int day) {
    // The day is a position from 0 in the loaded list, not the page's own number. A position past
    // the end throws, and so does a negative one, which turns into a huge index.
    return Held().pages.at(static_cast<size_t>(day));
}
const std::vector<ChallengeWisdomQuestData>& TheChallengeOfWisdomUtil::GetQuestPage(int day) {
    return GetPageData(day).quests;
}
const std::vector<ChallengeWisdomSpecialMilestoneData>&
TheChallengeOfWisdomUtil::GetSpecialMilestoneRewardData() {
    return Held().specialMilestonesData;
}
const std::vector<ChallengeWisdomMilestoneData>& TheChallengeOfWisdomUtil::GetMilstoneFromServer() {
    return Held().milestones;
}
std::int64_t TheChallengeOfWisdomUtil::GetEndTime() {
    return Held().endTime;
}
bool TheChallengeOfWisdomUtil::isPremium() {
    return Held().isPremium;
}
int TheChallengeOfWisdomUtil::GetWisdomPoint() {
    return Whole(TheChallengeOfWisdomManager::kWisdomPoint);
}
int TheChallengeOfWisdomUtil::GetHonorMedal() {
    return Whole(TheChallengeOfWisdomManager::kHonorMedal);
}

std::vector<int> TheChallengeOfWisdomUtil::GetListClaimed() {
    std::vector<int> ids;
    for (const auto& row : Held().milestones)
        if (row.isClaimed) ids.push_back(row.id);
    return ids;
}

// Compares only the medals held with the row's threshold; the claimed flag is not looked at. An
// unknown id is logged and answers false.
bool TheChallengeOfWisdomUtil::CanClaimMilestone(int id) {
    for (const auto& row : Held().milestones)
        if (row.id == id) return GetHonorMedal() >= row.milestone;
    Engine::LogInfo(Engine::LogChannel::Events, "challenge of wisdom: no milestone {}", id);
    return false;
}

std::vector<int> TheChallengeOfWisdomUtil::ListCanClaimAll(const ChallengeWisdomData& data,
                                                           int experience) {
    std::vector<int> ids;
    for (const auto& row : data.milestones) {
        // Ends the search instead of skipping the row, so rows must ascend. With 25 medals and
        // rows at 10, 20 and 30, the first two are considered and the loop stops at 30.
        if (row.milestone > experience) break;
        if (!row.isClaimed) ids.push_back(row.id);
    }
    return ids;
}

std::vector<int> TheChallengeOfWisdomUtil::GetListCanClaimAll() {
    return ListCanClaimAll(Held(), GetHonorMedal());
}

// Adds the rewards of reached milestones to the bundle's items. Example with 25 medals and no
// pass: a claimed row at 10 adds only its premium rewards, as the free ones are already taken, an
// unclaimed row at 20 adds both kinds, and a row at 30 ends the loop.
std::vector<Item> TheChallengeOfWisdomUtil::CurrentReward(const ChallengeWisdomData& data,
                                                          int experience,
                                                          std::vector<Item> bundleItems) {
    std::vector<Item> total = std::move(bundleItems);
    for (const auto& row : data.milestones) {
        if (row.milestone > experience) break;
        if (data.isPremium) {
            // With the pass owned, a claimed row has nothing left to give, so it is skipped whole.
            if (row.isClaimed) continue;
            Utilities::AddItemsToTotalItem(total, row.freeRewards);
            Utilities::AddItemsToTotalItem(total, row.premiumRewards);
        } else {
            if (!row.isClaimed) Utilities::AddItemsToTotalItem(total, row.freeRewards);
            Utilities::AddItemsToTotalItem(total, row.premiumRewards);
        }
    }
    return total;
}

std::vector<Item> TheChallengeOfWisdomUtil::GetCurrentReward() {
    std::vector<Item> bundle;
    if (const ConfigAll* config = GameData::TryConfig())
        if (const auto* row =
                config->IAPConfigRef.Find(std::string(TheChallengeOfWisdomManager::kWisdomPoint));
            row && *row)
            bundle = Utilities::ParseStringToListItem((*row)->item);
    std::vector<Item> total;
    // Passing the bundle through the same merge sums repeated ids within it before the milestone
    // rewards are added.
    Utilities::AddItemsToTotalItem(total, bundle);
    return CurrentReward(Held(), GetHonorMedal(), std::move(total));
}

// Covers the whole track: neither the medals held nor the claimed flags matter here, unlike in
// CurrentReward.
std::vector<Item> TheChallengeOfWisdomUtil::GetAllReward() {
    std::vector<Item> total;
    for (const auto& row : Held().milestones) {
        Utilities::AddItemsToTotalItem(total, row.freeRewards);
        Utilities::AddItemsToTotalItem(total, row.premiumRewards);
    }
    return total;
}

}  // namespace Velkar
