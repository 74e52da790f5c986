// The quest types every quest and every activity report carries, as the server spells them.
#pragma once

#include <string_view>

namespace Velkar::QuestDefine::QuestType {

// Spells each quest type once, as a compile-time view of a string literal, so that code names a
// constant instead of repeating the text. The quest records keep their type as a std::string,
// which compares directly with these views and can be assigned from them, while constructing a
// string from one must be written out. Equality is exact and case-sensitive, so the literal is
// what counts and the identifier is free to differ from it, as several here do. The views own
// nothing, yet they stay valid for the whole run because literals do. The enclosing namespace
// QuestDefine keeps the inner name QuestType apart from the struct Velkar::QuestType.
inline constexpr std::string_view ADD_FRIEND = "AddFriend";
// "AscensionHero" and "AscendHero" are two separate types; a handler for one doesn't match the
// other.
inline constexpr std::string_view ASCENSION_HERO = "AscensionHero";
inline constexpr std::string_view ASCEND_HERO = "AscendHero";
inline constexpr std::string_view ACQUIRE_DAILY_QUEST_POINT = "AcquireDailyQuestPoint";
inline constexpr std::string_view BE_VICTORIOUS_IN_THE_CAMPAIGN = "BeVictoriousInTheCampaign";
inline constexpr std::string_view COLLECT_CURRENCY = "CollectCurrency";
inline constexpr std::string_view COLLECT_IDLE_CHEST = "CollectIdleChest";
inline constexpr std::string_view COLLECT_LOOT = "CollectLoot";
inline constexpr std::string_view COLLECT_HERO = "CollectHero";
inline constexpr std::string_view COLLECT_DIAMONDS = "CollectDiamonds";
inline constexpr std::string_view COLLECT_GUILD_COIN = "CollectGuildCoin";
inline constexpr std::string_view COMPLETE_BOUNTY_BOARD = "CompleteBountyBoard";
// This text is also the start of the three per-floor texts below, so match it by equality: a
// prefix test would take "CompleteFloorMaze1stFloor" for it too.
inline constexpr std::string_view COMPLETE_FLOOR_MAZE = "CompleteFloorMaze";
// The same spelling as the CampaignQuestType enumerator, as with CompleteArea, the three
// Reach...Level types, LinkAccount and VisitFanpage. Changing one side alone would make the two
// vocabularies differ.
inline constexpr std::string_view COMPLETE_STAGE = "CompleteStage";
inline constexpr std::string_view COMPLETE_AREA = "CompleteArea";
// The text says "Area" twice where the identifier says ARENA. It begins with "CompleteArea", not
// with "CompleteArena", which matters when searching logs or data for it.
inline constexpr std::string_view COMPLETE_ARENA_WITH_CURRENT_ARENA = "CompleteAreaWithCurrentArea";
inline constexpr std::string_view COMPLETE_WORLD_TOWER = "CompleteWorldTower";
inline constexpr std::string_view COMPLETE_HUMAN_TOWER = "CompleteHumanTower";
inline constexpr std::string_view COMPLETE_BEAST_TOWER = "CompleteBeastTower";
inline constexpr std::string_view COMPLETE_MACHINE_TOWER = "CompleteMachineTower";
inline constexpr std::string_view COMPLETE_FACTION_TOWER = "CompleteFactionTower";
inline constexpr std::string_view COMPLETE_ARENA = "CompleteArena";
inline constexpr std::string_view COMPLETE_FLOOR_MAZE_1ST_FLOOR = "CompleteFloorMaze1stFloor";
// The ordinals in the texts run 1st, 2st, 3rd, so a key put together from a floor number by the
// usual English rule would miss the second one. Use the constants.
inline constexpr std::string_view COMPLETE_FLOOR_MAZE_2ST_FLOOR = "CompleteFloorMaze2stFloor";
inline constexpr std::string_view COMPLETE_FLOOR_MAZE_3ST_FLOOR = "CompleteFloorMaze3rdFloor";
inline constexpr std::string_view COLLECT_POINT_FORTUNE_WHEEL_MILESTONE =
    "CollectPointFortuneWheelMilestone";
inline constexpr std::string_view DONATE_GUILD = "DonateGuild";
inline constexpr std::string_view DEFEAT_MAZE_BOSS_1ST_FLOOR = "DefeatMazeBoss1stFloor";
inline constexpr std::string_view DEFEAT_MAZE_BOSS_3RD_FLOOR = "DefeatMazeBoss3rdFloor";
inline constexpr std::string_view DRAW_AT_FORTUNEWHEEL = "DrawAtFortuneWheel";
inline constexpr std::string_view ENHANCEMENT_EQUIPMENT = "EnhancementEquipment";
inline constexpr std::string_view END_SHADOW_HUNT_BATTLE = "EndShadowHuntBattle";
inline constexpr std::string_view END_DUNGEON_BATTLE = "EndDungeonBattle";
inline constexpr std::string_view FIGHT_IN_SHADOW_HUNT = "FightInShadowHunt";
// Here the ending is "Pvp", while the StartBattle and WinBattle types end in "PVP"; a
// case-sensitive comparison keeps them apart.
inline constexpr std::string_view FIGHT_IN_ARENA_PVP = "FightInArenaPvp";
inline constexpr std::string_view FIGHT_GUILD_SOLO_BOSS = "FightGuildSoloBoss";
inline constexpr std::string_view FIGHT_GUILD_TEAM_BOSS = "FightGuildTeamBoss";
inline constexpr std::string_view FILL_HERO_POWER_TOTEM = "FillHeroPowerTotem";
inline constexpr std::string_view GET_PIGGY_BANK = "GetPiggyBank";
inline constexpr std::string_view GET_FREE_OFFER = "GetFreeOffer";
inline constexpr std::string_view JOIN_GUILD = "JoinGuild";
inline constexpr std::string_view MAX_PIGGY_BANK = "MaxPiggyBank";
inline constexpr std::string_view LEVEL_UP_HERO = "LevelUpHero";
inline constexpr std::string_view LEVEL_UP_SKILL_GUILD = "LevelUpSkillGuild";
inline constexpr std::string_view LEVEL_UP_EQUIPMENT = "LevelUpEquipment";
// The identifier has a single C, but the text is "LinkAccount", the same as the campaign
// enumerator.
inline constexpr std::string_view LINK_ACOUNT = "LinkAccount";
inline constexpr std::string_view OPEN_SLOT_POWER_TOTEM = "OpenSlotPowerTotem";
// The text begins with "Play", not "Player", so it can't be derived from the identifier.
inline constexpr std::string_view PLAYER_USING_HERO = "PlayUsingHero";
inline constexpr std::string_view POSSESS_HEROES_AT_THE_TOTEM = "PossessHeroesAtTheTotem";
inline constexpr std::string_view PURCHASE_AT_THE_STORE = "PurchaseAtTheStore";
inline constexpr std::string_view PURCHASE_FROM_MAZE_STORE = "PurchaseFromMazeStore";
// Not a general form of the maze, guild and dungeon store types: each is a text of its own, and so
// is "PurchaseAtTheStore". Code that wants any purchase has to test for each of them.
inline constexpr std::string_view PURCHASE_FROM_STORE = "PurchaseFromStore";
inline constexpr std::string_view PURCHASE_FROM_GUILD_STORE = "PurchaseFromGuildStore";
inline constexpr std::string_view PURCHASE_FROM_DUNGEON_STORE = "PurchaseFromDungeonStore";
inline constexpr std::string_view RAISE_LOWERST_HERO_TO_LEVEL_IN_TOTEM =
    "RaiseLowestHeroToLevelInTotem";
inline constexpr std::string_view REACH_LEVEL_WITH_LOWEST_LEVEL_HERO_TOTEM =
    "ReachLevelWithLowestLevelHeroTotem";
inline constexpr std::string_view RETIRE_COMMON_HEROES = "RetireCommonHeroes";
inline constexpr std::string_view REACH_ELO_ARENA = "ReachEloArena";
inline constexpr std::string_view REACH_HERO_LEVEL = "ReachHeroLevel";
inline constexpr std::string_view REACH_PLAYER_LEVEL = "ReachPlayerLevel";
// "VIP" stays in capitals in the text; "ReachVipLevel" would not match.
inline constexpr std::string_view REACH_VIP_LEVEL = "ReachVIPLevel";
inline constexpr std::string_view START_BOSS_GUILD_HUNT = "StartBossGuildHunt";
inline constexpr std::string_view START_CAMPAIGN_BATTLE = "StartCampaignBattle";
inline constexpr std::string_view START_TOWER_BATTLE = "StartTowerBattle";
inline constexpr std::string_view START_BOUNTY_QUEST = "StartBountyQuest";
inline constexpr std::string_view START_BATTLE_WITH_RARITY_HERO = "StartBattleWithRarityHero";
inline constexpr std::string_view START_BATTLE_PVE = "StartBattlePVE";
inline constexpr std::string_view START_BATTLE_PVP = "StartBattlePVP";
inline constexpr std::string_view START_ARENA_BATTLE = "StartArenaBattle";
inline constexpr std::string_view SPEND_CURRENCY = "SpendCurrency";
// The three summon types that follow all start with this text, "SummonHeroesWithDiamonds"
// included, so only a whole-string comparison singles out the plain one.
inline constexpr std::string_view SUMMON_HERO = "SummonHero";
// The text ends in "Lodge", unlike the identifier.
inline constexpr std::string_view SUMMON_HERO_AT_SPIRIT_LOADE = "SummonHeroAtSpiritLodge";
inline constexpr std::string_view SUMMON_HERO_ELITE_OR_HIGHER = "SummonHeroEliteOrHigher";
inline constexpr std::string_view SUMMON_HEROES_WITH_DIAMONDS = "SummonHeroesWithDiamonds";
inline constexpr std::string_view SEND_FRIEND_POINT = "SendFriendPoint";
inline constexpr std::string_view USE_FAST_REWARD = "UseFastReward";
inline constexpr std::string_view ULTIMATE_HERO = "UltimateHero";
inline constexpr std::string_view UPGRADE_HERO = "UpgradeHero";
inline constexpr std::string_view UPGRADE_EQUIPMENT = "UpgradeEquipment";
inline constexpr std::string_view VISIT_FANPAGE = "VisitFanpage";
inline constexpr std::string_view WIN_ARCANE_MAZE_BOSS = "WinArcaneMazeBoss";
inline constexpr std::string_view WIN_BATTLE_WITH_RARITY_HERO = "WinBattleWithRarityHero";
// A prefix of the two-race text on the next line: "WinBattleWithRaceARaceB" would pass a
// starts-with test for this type.
inline constexpr std::string_view WIN_BATTLE_WITH_RACE_A = "WinBattleWithRaceA";
inline constexpr std::string_view WIN_BATTLE_WITH_RACE_A_RACE_B = "WinBattleWithRaceARaceB";
inline constexpr std::string_view WIN_BATTLE_UNDER_SECONDS = "WinBattleUnderSeconds";
// The text has the singular "Hero", though the identifier has HEROES.
inline constexpr std::string_view WIN_BATTLE_WITH_HEROES_ALIVE = "WinBattleWithHeroAlive";
inline constexpr std::string_view WIN_BOSS_BATTLE = "WinBossBattle";
inline constexpr std::string_view WIN_TOWER_BATTLE = "WinTowerBattle";
inline constexpr std::string_view WIN_ARENA_BATTLE = "WinArenaBattle";
inline constexpr std::string_view WIN_BATTLE_PVE = "WinBattlePVE";
inline constexpr std::string_view WIN_BATTLE_PVP = "WinBattlePVP";

}  // namespace Velkar::QuestDefine::QuestType
