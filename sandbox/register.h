/*
 * Declares a registration function per feature, all with the same shape, and the one function that
 * calls them all in the order listed here. Feature sources include this header and define their
 * own function; a function that is called but left undefined shows up as a link error, not a
 * compile error.
 */
#pragma once

namespace Velkar::Sandbox {

// A forward declaration is enough because the router is passed by reference here. A source that
// calls its methods needs the full class from the router's own header.
class Router;

/// Every feature's routes; the one list of them is sandbox/register.cpp.
void RegisterAllRoutes(Router& router);

// Keep each signature identical to its definition: a definition with other parameters would be a
// separate overload, and the call would fail to link.
void RegisterBootRoutes(Router& router);
void RegisterSocialRoutes(Router& router);
void RegisterServiceRoutes(Router& router);
void RegisterNetRoutes(Router& router);
void RegisterEquipmentRoutes(Router& router);
void RegisterItemRoutes(Router& router);
void RegisterEventsRoutes(Router& router);
void RegisterBattleRoutes(Router& router);
void RegisterHeroesRoutes(Router& router);
void RegisterShopRoutes(Router& router);
void RegisterShopProgressRoutes(Router& router);
void RegisterSummonsRoutes(Router& router);
void RegisterWorldMapRoutes(Router& router);
void RegisterHeroProgressionRoutes(Router& router);
void RegisterCampaignRoutes(Router& router);
void RegisterGrandRoutes(Router& router);
void RegisterLoginEventRoutes(Router& router);
void RegisterTimedEventRoutes(Router& router);
void RegisterStoreRoutes(Router& router);
void RegisterBattlePassRoutes(Router& router);
void RegisterRewardRoutes(Router& router);
void RegisterModesRoutes(Router& router);
void RegisterTrainingRoutes(Router& router);
void RegisterHonourRoutes(Router& router);
void RegisterTokensHunterRoutes(Router& router);
void RegisterPrizeHuntRoutes(Router& router);
void RegisterIslandRoutes(Router& router);
void RegisterDeepBottomExplorerRoutes(Router& router);
void RegisterChallengeRoutes(Router& router);
void RegisterGuildBossRoutes(Router& router);
void RegisterGuildRoutes(Router& router);
void RegisterGuildActivityRoutes(Router& router);
void RegisterMazeRoutes(Router& router);
void RegisterLuckyBeeRoutes(Router& router);
void RegisterWisdomRoutes(Router& router);
void RegisterTreasureRoutes(Router& router);
void RegisterMazePassRoutes(Router& router);
void RegisterFortuneWheelRoutes(Router& router);

}  // namespace Velkar::Sandbox
