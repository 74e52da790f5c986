// The per-login managers of a signed-in player, as the game makes them on entering.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_util.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "campaign/tower/tower_util.h"
#include "campaign/worldmap/world_map_util.h"
#include "core/local/local_data.h"
#include "core/local/tutorial_local_data.h"
#include "core/registry/ingame_registry.h"
#include "core/text/race_text.h"
#include "core/util/item_util.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "events/list/event_util.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_push.h"
#include "events/timed/consumption_manager.h"
#include "events/treasure/treasure_manager.h"
#include "events/wisdom/wisdom_manager.h"
#include "guild/service/guild_manager.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/popular/popular_heroes.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/union/union_manager.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "modes/arena/arena_manager.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/honour/woh_manager.h"
#include "modes/island/island_manager.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "net/flags/flag_manager.h"
#include "net/realtime/push_receivers.h"
#include "services/battle_model/character_info.h"
#include "services/gear/better_equipment.h"
#include "services/maze/maze_runtime_data.h"
#include "services/quests/all_quest_manager.h"
#include "services/reddot/reddot_support.h"
#include "shop/features/first_purchase_gift.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/shop_button.h"
#include "shop/vip/monthly_vip.h"
#include "social/ban/banned_user_manager.h"
#include "social/friends/friend_manager.h"
#include "summons/data/hero_tavern_util.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "tests/support/flow_fixture.h"
#include "widgets/prices/shop_plus_badge.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar::Testing {
namespace {

// Adds nothing to FlowFixture; it gives the test a suite name of its own, under which it is listed
// and can be filtered.
class LoginRegistryFlow : public FlowFixture {};

// Tells whether the login registry holds a manager of type T at the moment of the call. T appears
// in no parameter, so it cannot be deduced and each caller has to name it, which is also why the
// headers of all these managers are included above.
template <class T>
bool Made() {
    // The pointer is only compared with null and then dropped, so the result is a snapshot that
    // does not follow later changes. The test is worth something only while GetSingleTon answers
    // null for a type that was not made; a lookup that created the manager on demand would turn
    // every row true.
    return SingleTonInGameHandleManager::Instance().GetSingleTon<T>() != nullptr;
}

// Entering the game makes one of each manager of the game and nothing else; the table's order,
// which every hook follows, is the game's own whatever order the features register in.
TEST_F(LoginRegistryFlow, EnteringTheGameMakesEveryManagerOnce) {
    // Has to come before the table: the Made calls run while the array is being filled, so a table
    // built earlier would record the registry as it stood before the player entered the game.
    ReachHome();
    // One row for each manager expected after login, 72 in all. The text is used only in the
    // failure message and nothing ties it to the type beside it, so change both together. A
    // manager added to or removed from the login set needs its row added or removed here, or the
    // count at the end no longer agrees. Keep each type to a single row, since a repeated one
    // would raise the expected count without a second manager behind it. The order of the rows
    // affects only the order in which missing names are printed.
    const std::pair<const char*, bool> managers[] = {
        {"WSAcanmaze", Made<WSAcanmaze>()},
        {"BannedUserManager", Made<BannedUserManager>()},
        {"UnionMessageHandler", Made<UnionMessageHandler>()},
        {"IAPUtil", Made<IAPUtil>()},
        {"ArcaneMazeRuntimeData", Made<ArcaneMazeRuntimeData>()},
        {"FastRewardLocalData", Made<FastRewardLocalData>()},
        {"FeatureCheckUnlockLocalData", Made<FeatureCheckUnlockLocalData>()},
        {"FirstPurchaseGiftLocalData", Made<FirstPurchaseGiftLocalData>()},
        {"FormationLocalData", Made<FormationLocalData>()},
        {"ModifiedValueChecker", Made<ModifiedValueChecker>()},
        {"ShopPlusButtonLocalData", Made<ShopPlusButtonLocalData>()},
        {"TutorialLocalData", Made<TutorialLocalData>()},
        {"FlashSaleMessageHandler", Made<FlashSaleMessageHandler>()},
        {"HeroTrialManager", Made<HeroTrialManager>()},
        {"LuckyBeeManager", Made<LuckyBeeManager>()},
        {"LuckyBeeUtil", Made<LuckyBeeUtil>()},
        {"MysticalTreasureManager", Made<MysticalTreasureManager>()},
        {"MysticalTreasureUtils", Made<MysticalTreasureUtils>()},
        {"WSQuest", Made<WSQuest>()},
        {"WoHManager", Made<WoHManager>()},
        {"CheckCharacterHaveNewEquipmentSingleton",
         Made<CheckCharacterHaveNewEquipmentSingleton>()},
        {"CheckWorldMapRewardSingleton", Made<CheckWorldMapRewardSingleton>()},
        {"GuildRuntimeData", Made<GuildRuntimeData>()},
        {"IdleChestRewardResponsitory", Made<IdleChestRewardResponsitory>()},
        {"RewardAnimationSingletonIngameHandle", Made<RewardAnimationSingletonIngameHandle>()},
        {"GuildManager", Made<GuildManager>()},
        {"GuildNotificationHandler", Made<GuildNotificationHandler>()},
        {"FriendManager", Made<FriendManager>()},
        {"FriendNotificationHandler", Made<FriendNotificationHandler>()},
        {"FlagManager", Made<FlagManager>()},
        {"RaceCharacterUtil", Made<RaceCharacterUtil>()},
        {"WorldMapUtil", Made<WorldMapUtil>()},
        {"TowerUtil", Made<TowerUtil>()},
        {"TokenHunterUtil", Made<TokenHunterUtil>()},
        {"TheChallengeOfWisdomManager", Made<TheChallengeOfWisdomManager>()},
        {"TheChallengeOfWisdomUtil", Made<TheChallengeOfWisdomUtil>()},
        {"TeamUtil", Made<TeamUtil>()},
        {"RegalUtil", Made<RegalUtil>()},
        {"PopularHeroesManager", Made<PopularHeroesManager>()},
        {"PopularHeroesUtil", Made<PopularHeroesUtil>()},
        {"MonthlyVipManager", Made<MonthlyVipManager>()},
        {"MazeBattlePassManager", Made<MazeBattlePassManager>()},
        {"ItemUtil", Made<ItemUtil>()},
        {"ImmortalIslandManager", Made<ImmortalIslandManager>()},
        {"ImmortalIslandUtil", Made<ImmortalIslandUtil>()},
        {"IAPProgressMessageHandler", Made<IAPProgressMessageHandler>()},
        {"IAPProgressPlayerManager", Made<IAPProgressPlayerManager>()},
        {"HeroTrailUtil", Made<HeroTrailUtil>()},
        {"GrandManager", Made<GrandManager>()},
        {"GrandUtil", Made<GrandUtil>()},
        {"HeroTavernUtil", Made<HeroTavernUtil>()},
        {"FriendUtil", Made<FriendUtil>()},
        {"FortuneWheelManager", Made<FortuneWheelManager>()},
        {"FortuneWheelUtil", Made<FortuneWheelUtil>()},
        {"EventUtil", Made<EventUtil>()},
        {"ReddotSupport", Made<ReddotSupport>()},
        {"ReddotUtil", Made<ReddotUtil>()},
        {"ConsumptionManager", Made<ConsumptionManager>()},
        {"ConsumptionUtil", Made<ConsumptionUtil>()},
        {"UnionManager", Made<UnionManager>()},
        {"UnionUtil", Made<UnionUtil>()},
        {"ElderTreeManager", Made<ElderTreeManager>()},
        {"ElderTreeMessageHandler", Made<ElderTreeMessageHandler>()},
        {"ElderTreeUtil", Made<ElderTreeUtil>()},
        {"BannedUserMessageHandler", Made<BannedUserMessageHandler>()},
        {"ArenaManager", Made<ArenaManager>()},
        {"ArenaUtil", Made<ArenaUtil>()},
        {"AllQuestManager", Made<AllQuestManager>()},
        {"AllQuestUtil", Made<AllQuestUtil>()},
        {"RegalBattlePassShopManager", Made<RegalBattlePassShopManager>()},
        {"TwistedBountyBattlePassShopManager", Made<TwistedBountyBattlePassShopManager>()},
        {"FlashSaleManager", Made<FlashSaleManager>()},
    };
    // Names are gathered first instead of checking row by row, so one run reports all the absent
    // managers together.
    std::vector<std::string> missing;
    for (const auto& [name, made] : managers)
        if (!made) missing.push_back(name);
    // Comparing with an empty list makes the failure message print the missing names themselves,
    // where a check on the size would give only a number. It is an EXPECT, so the count below is
    // still checked after a failure here.
    EXPECT_EQ(missing, std::vector<std::string>{});
    // The rows above can only show that something is absent; this catches a manager that was made
    // but is not listed. With all 72 rows present, a count of 73 means one extra. The two checks
    // need each other: if one listed manager were missing and one unlisted were made, the count
    // would still be 72, and only the list of names would show it. The expected number comes from
    // the array itself, so it follows the table when rows change.
    EXPECT_EQ(SingleTonInGameHandleManager::Instance().Count(), std::size(managers));
}

}  // namespace
}  // namespace Velkar::Testing
