// The challenge of wisdom: the event's data of one login, its four requests, the merge of claim
// answers and the badge test; and the rules the screens ask of the loaded data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/events/wisdom_wire.h"

namespace Velkar {

struct QuestUnitData;

struct ChallengeWisdomQuestData {
    int questId = 0;
    std::string questType;
    int progressNumber = 0;
    int requireNumber = 0;
    bool isClaimed = false;
    std::vector<Item> rewards;
    std::vector<std::string> requires_;

    static ChallengeWisdomQuestData From(const ChallengeWisdomQuestResponse& quest);
    // The keyed record of the pushed-quest table, group "ChallengeWisdom".
    Engine::Ref<QuestUnitData> ExportToUnitQuest() const;
};

struct ChallengeWisdomPageQuestData {
    int page = 0;
    std::vector<ChallengeWisdomQuestData> quests;
    bool isUnlock = false;
    std::int64_t timeUnlock = 0;
};

struct ChallengeWisdomMilestoneData {
    int id = 0;
    int milestone = 0;
    std::vector<Item> freeRewards;
    std::vector<Item> premiumRewards;
    bool isClaimed = false;
};

struct ChallengeWisdomSpecialMilestoneData {
    int point = 0;
    std::vector<Item> rewards;
    bool isClaimed = false;
};

struct ChallengeWisdomData {
    std::int64_t endTime = 0;
    std::vector<ChallengeWisdomPageQuestData> pages;
    std::vector<ChallengeWisdomMilestoneData> milestones;
    std::vector<ChallengeWisdomSpecialMilestoneData> specialMilestonesData;
    int wisdomPoint = 0;
    int honorMedalExp = 0;
    bool isPremium = false;
};

struct ChallengeWisdomManagerData {
    ChallengeWisdomData challengeWisdom;
    static ChallengeWisdomManagerData From(const ChallengeWisdomDataResponse& answer);
};

class TheChallengeOfWisdomManager : public Engine::Object,
                                    public SingletonIngameHandler<TheChallengeOfWisdomManager> {
public:
    static constexpr std::string_view kGroup = "ChallengeWisdom";
    static constexpr std::string_view kWisdomPoint = "CWP";
    static constexpr std::string_view kHonorMedal = "HME";
    static constexpr std::string_view kDataPath = "/api/v{version}/game/challenge-wisdom";
    static constexpr std::string_view kClaimQuestPath =
        "/api/v{version}/game/challenge-wisdom/quest/claim";
    static constexpr std::string_view kClaimMilestonePath =
        "/api/v{version}/game/challenge-wisdom/milestone/claim";
    static constexpr std::string_view kClaimSpecialPath =
        "/api/v{version}/game/challenge-wisdom/special-rewards/claim";

    // The game entry's load, only while the player's events list the challenge; a refusal
    // leaves the manager empty and says nothing. It also hands the quests to the pushed-quest
    // table.
    Engine::Task<> InitData();
    // True when data was held already; a load answers false, and a refused one shows the box.
    Engine::Task<bool> GetProgressData();
    // Drops the data and loads it again (after the pass is bought).
    Engine::Task<> RefreshData();
    const std::optional<ChallengeWisdomManagerData>& GetData() const { return data; }

    // Each claim answers nothing without data, and nothing after a refusal (after the box).
    using ClaimAnswer = std::optional<ClaimChallengeWisdomRewardsResponse>;
    Engine::Task<ClaimAnswer> ClaimQuest(int questId);
    Engine::Task<ClaimAnswer> ClaimMilestone(std::vector<int> milestones);
    // The server decides which special chests the claim opens.
    Engine::Task<ClaimAnswer> ClaimSpecialReward();

    bool IsClaimAll() const { return isClaimAll; }
    void UpdateData(const ClaimChallengeWisdomRewardsResponse& response);
    bool CheckReddotIsClaim() const;
    bool HaveAnyChestClaimed() const;
    bool HaveAnyQuestClaimed() const;
    void SetPremium(bool isPremium);
    // For tests and the gallery.
    void SetData(std::optional<ChallengeWisdomManagerData> value) { data = std::move(value); }

private:
    template <class REQUEST>
    Engine::Task<ClaimAnswer> Claim(REQUEST request, std::string path, bool post, bool milestone);
    void PushQuests() const;

    std::optional<ChallengeWisdomManagerData> data;
    // Set by the first milestone claim of the login and kept.
    bool isClaimAll = false;
};

// Questions about the loaded data; the caller makes sure it is loaded (else they throw).
class TheChallengeOfWisdomUtil : public SingletonIngameHandler<TheChallengeOfWisdomUtil> {
public:
    static const std::vector<ChallengeWisdomPageQuestData>& GetPageQuestDatas();
    static const ChallengeWisdomPageQuestData& GetPageData(int day);
    static const std::vector<ChallengeWisdomQuestData>& GetQuestPage(int day);
    static const std::vector<ChallengeWisdomSpecialMilestoneData>& GetSpecialMilestoneRewardData();
    static const std::vector<ChallengeWisdomMilestoneData>& GetMilstoneFromServer();
    static std::int64_t GetEndTime();
    static bool isPremium();
    // Whole amounts of the inventory.
    static int GetWisdomPoint();
    static int GetHonorMedal();
    static std::vector<int> GetListClaimed();
    static bool CanClaimMilestone(int id);
    // The unclaimed milestones up to the first one above the experience held.
    static std::vector<int> GetListCanClaimAll();
    static std::vector<int> ListCanClaimAll(const ChallengeWisdomData& data, int experience);
    // What buying the pass gives at once.
    static std::vector<Item> GetCurrentReward();
    static std::vector<Item> CurrentReward(const ChallengeWisdomData& data, int experience,
                                           std::vector<Item> bundleItems);
    // Every free and premium reward of the track, equal ids summed.
    static std::vector<Item> GetAllReward();
};

}  // namespace Velkar
