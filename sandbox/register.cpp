/*
 * Hands one router to each feature's registration function in turn, in a fixed order. The
 * functions live in their features' own sources and are declared in the header, so a new feature
 * needs both a declaration there and a call here. Without the call the program still builds, but
 * the feature's routes are not added by this function.
 */
#include "sandbox/register.h"

namespace Velkar::Sandbox {

void RegisterAllRoutes(Router& router) {
    RegisterBootRoutes(router);
    RegisterSocialRoutes(router);
    RegisterServiceRoutes(router);
    RegisterNetRoutes(router);
    RegisterEquipmentRoutes(router);
    RegisterItemRoutes(router);
    RegisterEventsRoutes(router);
    RegisterBattleRoutes(router);
    RegisterHeroesRoutes(router);
    RegisterShopRoutes(router);
    // Adds new-day and sign-in handlers besides its routes, so it has to run before the first
    // sign-in for those to take effect.
    RegisterShopProgressRoutes(router);
    RegisterSummonsRoutes(router);
    RegisterWorldMapRoutes(router);
    RegisterHeroProgressionRoutes(router);
    RegisterCampaignRoutes(router);
    RegisterGrandRoutes(router);
    RegisterLoginEventRoutes(router);
    RegisterTimedEventRoutes(router);
    RegisterStoreRoutes(router);
    RegisterBattlePassRoutes(router);
    RegisterRewardRoutes(router);
    RegisterModesRoutes(router);
    RegisterTrainingRoutes(router);
    RegisterHonourRoutes(router);
    RegisterTokensHunterRoutes(router);
    RegisterPrizeHuntRoutes(router);
    RegisterIslandRoutes(router);
    RegisterDeepBottomExplorerRoutes(router);
    RegisterChallengeRoutes(router);
    RegisterGuildBossRoutes(router);
    RegisterGuildRoutes(router);
    RegisterGuildActivityRoutes(router);
    RegisterMazeRoutes(router);
    RegisterLuckyBeeRoutes(router);
    RegisterWisdomRoutes(router);
    RegisterTreasureRoutes(router);
    RegisterMazePassRoutes(router);
    RegisterFortuneWheelRoutes(router);
}

}  // namespace Velkar::Sandbox
