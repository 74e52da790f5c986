/*
 * Works out the camp's answers from the records and numbers passed in: quest order, chest state
 * and place, whether something waits to be claimed, and the route of a go button. The functions
 * keep no state. The claim check uses the same chest functions as the page, so both agree on what
 * is claimable. Routes are plain data, and opening the screen is left to the caller.
 */
#include "modes/training/training_camp_rules.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/values/number.h"
#include "records/core/core_config.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"

namespace Velkar {

namespace TrainingCampRules {

// Makes one pass over the quests per status. For the order Complete, Uncomplete, Claimed, the
// quests A uncomplete, B claimed, C and D complete come out as C, D, A, B. Null entries and quests
// whose status is not in order are dropped; a status listed twice would repeat its quests.
std::vector<Ref<QuestUnitModel>> GetSortedListQuest(const std::vector<Ref<QuestUnitModel>>& quests,
                                                    const std::vector<QuestStatus>& order) {
    std::vector<Ref<QuestUnitModel>> sorted;
    for (const QuestStatus status : order)
        for (const auto& quest : quests)
            if (quest && StatusOf(*quest) == status) sorted.push_back(quest);
    return sorted;
}

// Points are tested before the flag, so a chest marked claimed still counts as NotClaimable at 10
// points when it needs 20. Exactly 20 is enough.
ChestStatus GetClaimRewardStatus(int points, bool isClaim, int pointRequire) {
    if (points < pointRequire) return ChestStatus::NotClaimable;
    return isClaim ? ChestStatus::Claimed : ChestStatus::Claimable;
}

// A text that does not parse gives 0, and a chest at 0 counts as reached from the start.
int PointOf(const ChestRewardConfig& row) {
    return Engine::ParseInt32(row.point).value_or(0);
}

// On a bar 500 wide with a maximum of 100, a chest at 20 sits at (0.2 - 0.5) * 500 = -150 and the
// one at 100 at +250, the right end.
float ChestOffset(int chestPoint, int maxRequirePoint, float barWidth) {
    if (maxRequirePoint <= 0) return 0;
    return (static_cast<float>(chestPoint) / static_cast<float>(maxRequirePoint) - 0.5F) * barWidth;
}

// An ended camp has nothing to claim, even with reached chests left; endTime equal to now counts
// as ended.
bool HasSomethingToClaim(const TrainingCampData& camp, const Table<ChestRewardConfig>& chests,
                         std::int64_t now) {
    if (camp.endTime <= now) return false;
    for (const auto& page : camp.pages)
        if (page && TrainingCampHelper::CheckPageRedot(*page, now)) return true;
    // Flags and chest rows are paired by index, so the loop stops at the shorter of the two.
    for (std::size_t i = 0; i < camp.specialClaimed.size() && i < chests.size(); ++i) {
        if (!chests[i]) continue;
        if (GetClaimRewardStatus(camp.point, camp.specialClaimed[i] != 0, PointOf(*chests[i])) ==
            ChestStatus::Claimable)
            return true;
    }
    return false;
}

GoRoute GoRouteOf(TrainingCampGo kind) {
    using G = TrainingCampGo;
    // The unlock check is on unless a route turns it off, as the Battle route and StartArenaBattle
    // do. FightInArenaPvp leads to the same arena with the check on.
    const auto feature = [](std::string name, bool check = true) {
        return GoRoute{GoKind::Feature, std::move(name), check};
    };
    switch (kind) {
        case G::CompleteArea:
        case G::BeVictoriousInTheCampaign:
            return feature("Battle", false);
        case G::SummonHeroEliteOrHigher:
        case G::SummonHeroAtSpiritLodge:
        case G::SummonHero:
            return feature("gacha");
        case G::AscensionHero:
            return feature("starUpgrade");
        case G::UseFastReward:
            return feature("godspeed");
        case G::LevelUpHero:
        case G::EnhancementEquipment:
        case G::LevelUpEquipment:
            return feature("roster");
        case G::AcquireDailyQuestPoint:
            return {GoKind::QuestScreen, {}, true};
        case G::PurchaseAtTheStore:
        case G::PurchaseFromStore:
            return feature("heroStore");
        case G::CollectIdleChest:
        case G::CollectLoot:
            return feature("idleLoot");
        case G::CompleteBountyBoard:
            return feature("bounty");
        case G::FightInShadowHunt:
            return feature("dungeon");
        case G::FightInArenaPvp:
            return feature("arena");
        case G::StartArenaBattle:
            return feature("arena", false);
        case G::ReachLevelWithLowestLevelHeroTotem:
        case G::PossessHeroesAtTheTotem:
            return feature("totem");
        case G::RetireCommonHeroes:
            return feature("spiritLodge");
        case G::SendFriendPoint:
            return {GoKind::FriendScreen, {}, true};
        case G::DonateGuild:
            return {GoKind::GuildDonate, {}, true};
        case G::DefeatMazeBoss1stFloor:
            return feature("arcanemaze");
        case G::FightGuildSoloBoss:
            return {GoKind::GuildHunt, {}, true};
        case G::LevelUpSkillGuild:
            return {GoKind::GuildSkill, {}, true};
        case G::PurchaseFromGuildStore:
            return {GoKind::GuildStore, {}, true};
        case G::FightGuildTeamBoss:
            return {GoKind::GuildBossTeam, {}, true};
        // The empty route has kind Nothing, on which the page writes a log line and stays open. A
        // new kind of quest lands here until it gets a case.
        default:
            // The maze's later floors, the step-up progress and the map have no screen to go to.
            return {};
    }
}

}  // namespace TrainingCampRules
}  // namespace Velkar
