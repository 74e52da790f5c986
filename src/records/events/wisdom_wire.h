// The challenge of wisdom as the server sends it: pages of quests opened by time, the special
// chests of wisdom points and the pass milestones of honour-medal experience; and its claims.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

struct ChallengeWisdomQuestResponse {
    int questId = 0;
    std::string questType;
    int progressNumber = 0;
    int requireNumber = 0;
    bool isClaimed = false;
    std::vector<Item> rewards;
    std::vector<std::string> requires_;  // "requires" on the wire
    VELKAR_RECORD(ChallengeWisdomQuestResponse, questId, questType, progressNumber, requireNumber,
                  isClaimed, rewards, requires_)
};

struct ChallengeWisdomPageQuestResponse {
    int page = 0;
    std::vector<Ref<ChallengeWisdomQuestResponse>> quests;
    bool isUnlock = false;
    std::int64_t timeUnlock = 0;
    VELKAR_RECORD(ChallengeWisdomPageQuestResponse, page, quests, isUnlock, timeUnlock)
};

// A pass milestone: `milestone` is the honour-medal experience it needs.
struct ChallengeWisdomMilestoneResponse {
    int id = 0;
    int milestone = 0;
    std::vector<Item> freeRewards;
    std::vector<Item> premiumRewards;
    bool isClaimed = false;
    VELKAR_RECORD(ChallengeWisdomMilestoneResponse, id, milestone, freeRewards, premiumRewards,
                  isClaimed)
};

// A special chest of the quest page: `point` is the wisdom points it needs.
struct ChallengeWisdomSpecialMilestoneResponse {
    int point = 0;
    std::vector<Item> rewards;
    bool isClaimed = false;
    VELKAR_RECORD(ChallengeWisdomSpecialMilestoneResponse, point, rewards, isClaimed)
};

struct ChallengeWisdomDataResponse {
    std::int64_t endTime = 0;
    std::vector<Ref<ChallengeWisdomPageQuestResponse>> pages;
    std::vector<Ref<ChallengeWisdomMilestoneResponse>> milestones;
    std::vector<Ref<ChallengeWisdomSpecialMilestoneResponse>> specialMilestones;
    int wisdomPoint = 0;
    int honorMedalExp = 0;
    bool isPremium = false;
    VELKAR_RECORD(ChallengeWisdomDataResponse, endTime, pages, milestones, specialMilestones,
                  wisdomPoint, honorMedalExp, isPremium)
};

struct ChallengeWisdomResponse : BaseResponse {
    Ref<ChallengeWisdomDataResponse> challengeWisdom;
    VELKAR_RECORD_DERIVED(ChallengeWisdomResponse, BaseResponse, challengeWisdom)
};

struct ClaimChallengeWisdomQuestRequest {
    int questId = 0;
    VELKAR_RECORD(ClaimChallengeWisdomQuestRequest, questId)
};

struct ClaimChallengeWisdomMilestoneRequest {
    std::vector<int> milestones;
    VELKAR_RECORD(ClaimChallengeWisdomMilestoneRequest, milestones)
};

// The answer of every claim. An absent list or number means that nothing of it changed.
struct ClaimChallengeWisdomRewardsResponse : BaseResponse {
    std::optional<ListBool> specialClaimed;
    std::optional<std::vector<int>> milestoneClaimed;
    int page = 0;
    std::optional<std::vector<Ref<ChallengeWisdomQuestResponse>>> quests;
    std::optional<int> honorMedalPoint;
    std::optional<int> wisdomPoint;
    VELKAR_RECORD_DERIVED(ClaimChallengeWisdomRewardsResponse, BaseResponse, specialClaimed,
                          milestoneClaimed, page, quests, honorMedalPoint, wisdomPoint)
};

}  // namespace Velkar
