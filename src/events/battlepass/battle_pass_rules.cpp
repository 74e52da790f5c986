/*
 * Turns pass, quest and config records into display decisions, without touching widgets or keeping
 * state between calls. The level cells compare points and claim counts, with the free and premium
 * rows sharing one helper. A page's button comes from a fixed order of checks that ends in a look
 * at its quests. Go targets come from a constant table of quest types.
 */
#include "events/battlepass/battle_pass_rules.h"

#include <cmath>

#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"

namespace Velkar::BattlePassRules {

namespace {

// A track's cells at a level: locked below its points, else claimable and ticked once claimed.
LevelCells TrackCells(const BattlePassReponse& pass, int index, int pointLevel, int claimed) {
    LevelCells cells;
    // Points equal to the requirement open the level: at 100 needed, 99 is locked and 100 is not.
    // A locked cell leaves claimable false.
    if (pass.point < pointLevel) {
        cells.lock = true;
        cells.overlay = true;
        return cells;
    }
    cells.lock = false;
    cells.claimable = true;
    // claimed is a count from the first level, so 3 ticks indexes 0, 1 and 2 but not 3. claimable
    // stays true on ticked levels: it says the level is reached, not that a reward is waiting.
    cells.check = cells.overlay = cells.faint = index < claimed;
    return cells;
}

}  // namespace

LevelCells FreeCells(const BattlePassReponse& pass, int index, int pointLevel) {
    return TrackCells(pass, index, pointLevel, pass.freeClaimed);
}

LevelCells PremiumCells(const BattlePassReponse& pass, int index, int pointLevel) {
    // Without premium the points do not matter: the cell is darkened, never claimable, and its
    // lock is left unset.
    if (!pass.isUnlockPremium) {
        LevelCells cells;
        cells.overlay = true;
        return cells;
    }
    return TrackCells(pass, index, pointLevel, pass.premiumClaimed);
}

// The group is compared as well as the id, so a quest of another group with the same id is passed
// over. The result points into the list and is valid only as long as its entry.
const UnitQuest* FindPageQuest(const AllQuestList* quests, std::string_view id) {
    if (!quests) return nullptr;
    for (const auto& quest : quests->quests)
        if (quest && quest->group == QuestGroup::BattlePass && quest->id == id)
            return quest.TryGet();
    return nullptr;
}

bool CheckQuestID(const AllQuestList* quests, std::string_view id) {
    const UnitQuest* quest = FindPageQuest(quests, id);
    return quest && quest->IsHaveRedot();
}

bool CheckFinishBattlePassPage(const PageBattlePass& page, const AllQuestList* quests) {
    // Without this an empty page would pass the loop below and count as finished.
    if (page.quests.empty()) return false;
    for (const auto& quest : page.quests)
        if (!quest || !CheckQuestID(quests, quest->id)) return false;
    return true;
}

// The order of checks matters, as the first that applies wins. A claimed page shows nothing even
// if premium is off, and premium comes before the page's own unlock. At level 7 with passLevel 10
// the result is LockLevel even if all quests are done; from level 10 on the quests decide.
PageButton PageState(const BattlePassReponse& pass, const PageBattlePass& page,
                     const BattlePassGroupQuestConfig& row, const AllQuestList* quests) {
    if (page.isClaimed) return PageButton::None;
    if (!pass.isUnlockPremium) return PageButton::Unlock;
    if (!page.isUnlock) return PageButton::Buy;
    if (pass.level < row.passLevel) return PageButton::LockLevel;
    return CheckFinishBattlePassPage(page, quests) ? PageButton::Claim : PageButton::InProgress;
}

namespace {

// The types are views, so they must refer to text that lives as long as the table, as string
// literals do.
struct Route {
    std::vector<std::string_view> types;
    GoTarget target;
};

// Checks the unlock unless told otherwise; only the Battle route turns that off.
GoTarget Feature(std::string key, bool checkUnlock = true) {
    return {GoTarget::Kind::Feature, std::move(key), checkUnlock};
}

// Built on the first call and kept for the rest of the program, so references to it stay valid.
const std::vector<Route>& Routes() {
    static const std::vector<Route> routes = {
        {{"PurchaseFromDungeonStore", "PurchaseFromStore", "SpendCurrency"}, Feature("heroStore")},
        {{"WinBattleWithRarityHero", "PlayUsingHero", "WinBattlePVE", "WinBossBattle",
          "WinBattleWithRaceA", "WinBattleWithHeroAlive", "StartBattlePVE",
          "WinBattleWithRaceARaceB", "WinBattleUnderSeconds", "CompleteArea", "CompleteStage",
          "StartBattleWithRarityHero", "UltimateHero"},
         Feature("Battle", false)},
        {{"UseFastReward"}, Feature("godspeed")},
        {{"CompleteArena", "WinBattlePVP", "StartBattlePVP", "WinArenaBattle", "ReachEloArena",
          "StartArenaBattle"},
         Feature("arena")},
        {{"SummonHeroesWithDiamonds", "CollectHero", "SummonHero"}, Feature("gacha")},
        {{"WinTowerBattle", "StartTowerBattle", "CompleteHumanTower", "CompleteFactionTower",
          "CompleteMachineTower", "CompleteWorldTower", "CompleteBeastTower"},
         Feature("generalTower")},
        {{"AscendHero"}, Feature("starUpgrade")},
        {{"CollectCurrency", "CollectLoot"}, Feature("idleLoot")},
        {{"LevelUpHero", "LevelUpEquipment", "UpgradeHero", "ReachHeroLevel", "UpgradeEquipment"},
         Feature("roster")},
        {{"EndShadowHuntBattle", "EndDungeonBattle"}, Feature("dungeon")},
        {{"StartBountyQuest"}, Feature("bounty")},
        {{"FillHeroPowerTotem", "OpenSlotPowerTotem"}, Feature("totem")},
        {{"StartCampaignBattle"}, Feature("challenge")},
        {{"GetPiggyBank", "ReachVIPLevel", "MaxPiggyBank", "ReachPlayerLevel", "GetFreeOffer",
          "CollectDiamonds"},
         {GoTarget::Kind::Shop, "", false}},
        {{"LinkAccount"}, {GoTarget::Kind::LinkAccount, "", false}},
        {{"VisitFanpage"}, {GoTarget::Kind::Fanpage, "fanpagefacebook", false}},
    };
    return routes;
}

}  // namespace

// Matches the whole type, case included, and returns a copy. An unknown or empty type gives
// nullopt, which the caller must handle.
std::optional<GoTarget> GoTargetOf(std::string_view questType) {
    for (const Route& route : Routes())
        for (std::string_view type : route.types)
            if (type == questType) return route.target;
    return std::nullopt;
}

// Fractions are cut, not rounded: a with 10 and b with 2.9 gives "a-10;b-2;". An empty map gives
// an empty text.
std::string RewardText(const Engine::OrderedMap<std::string, float>& granted) {
    std::string text;
    for (const auto& [id, amount] : granted)
        text += id + "-" + std::to_string(static_cast<long long>(std::trunc(amount))) + ";";
    return text;
}

}  // namespace Velkar::BattlePassRules
