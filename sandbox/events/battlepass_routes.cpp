// The battle pass season and the two point passes of the shop (regal and twisted bounty): their
// configuration, the player's records, the claims and set choices, and what their store
// products unlock.
#include "sandbox/events/battlepass_routes.h"

#include <algorithm>
#include <string>

#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace PassError {
inline constexpr int UnknownPage = 4310;
inline constexpr int PageLocked = 4311;
inline constexpr int LevelTooLow = 4312;
}  // namespace PassError

// A level every kPassPointsPerLevel points; three quest pages of three quests each.
constexpr int kPassLevels = 30;
constexpr int kPassPointsPerLevel = 100;
constexpr int kPassPages = 3;
constexpr int kQuestsPerPage = 3;
constexpr int kPassDays = 28;

// The pass quests of the pages, their types and how many each needs.
struct PassQuest {
    const char* id;
    const char* type;
    int required;
};
// Rows stand in page order and are found at (page - 1) * kQuestsPerPage + q, so page 2 takes BPQ4
// to BPQ6. Raising either constant without adding rows would leave null ids at the end of the
// array.
constexpr PassQuest kPassQuests[kPassPages * kQuestsPerPage] = {
    {"BPQ1", "CollectLoot", 5},         {"BPQ2", "UseFastReward", 3},
    {"BPQ3", "LevelUpHero", 20},        {"BPQ4", "SummonHero", 10},
    {"BPQ5", "StartBountyQuest", 6},    {"BPQ6", "WinBossBattle", 5},
    {"BPQ7", "LevelUpEquipment", 10},   {"BPQ8", "WinArenaBattle", 5},
    {"BPQ9", "StartCampaignBattle", 2},
};

// Builds the same "BPP_0n" ids that GrantPassProduct takes apart, so the two must change together.
std::string PageProduct(int page) {
    return "BPP_0" + std::to_string(page);
}

// Levels count from 1. Every fifth premium level pays 1 CUR8 and the others 60 CUR2, while the
// free track grows with the level: level 3 pays 15000 CUR1. The config and the claim both read
// from here, so what is shown and what is paid agree.
ItemList PassLevelReward(int level, bool premium) {
    if (premium) return {{level % 5 == 0 ? "CUR8" : "CUR2", level % 5 == 0 ? 1.0 : 60.0}};
    return {{"CUR1", 5000.0 * level}};
}

// Page 3, for example, pays 450 CUR2 and 3 CUR8.
ItemList PassPageReward(int page) {
    return {{"CUR2", 150.0 * page}, {"CUR8", 1.0 * page}};
}

// Spreads the pages evenly over the levels: 10, 20 and 30 for pages 1 to 3. Multiplying before
// dividing keeps integer rounding to the last step.
int PagePassLevel(int page) {
    return page * kPassLevels / kPassPages;
}

// Joins items as "id-amount" with semicolons between them, so the reward of page 1 reads
// "CUR2-150;CUR8-1". The cast drops any fraction, so amounts have to be whole to be shown in full.
std::string ItemText(const ItemList& items) {
    std::string out;
    for (const auto& [id, amount] : items)
        out += (out.empty() ? "" : ";") + id + "-" + std::to_string(static_cast<int>(amount));
    return out;
}

json::object PassConfig() {
    json::array levels;
    for (int level = 1; level <= kPassLevels; ++level) {
        // The "point" member is the running total, not the step from the level before: level 3
        // shows 300, the threshold at which Pass() reaches that level.
        levels.push_back(json::object{{"level", level},
                                      {"point", level * kPassPointsPerLevel},
                                      {"normalReward", ItemText(PassLevelReward(level, false))},
                                      {"premiumReward", ItemText(PassLevelReward(level, true))},
                                      {"premiumSpecialReward", ""}});
    }
    json::array pages;
    json::array quests;
    for (int page = 1; page <= kPassPages; ++page) {
        std::string ids;
        for (int q = 0; q < kQuestsPerPage; ++q) {
            const PassQuest& quest = kPassQuests[(page - 1) * kQuestsPerPage + q];
            ids += (ids.empty() ? "" : ";") + std::string(quest.id);
            // The amount a quest needs is not part of this config; EnsurePassQuests writes it to
            // the saved quest as "requiredNumber".
            quests.push_back(
                json::object{{"id", quest.id}, {"type", quest.type}, {"rangeCondition", ""}});
        }
        pages.push_back(json::object{{"page", std::to_string(page)},
                                     {"iapId", PageProduct(page)},
                                     {"comboIap", "BPPM_BPP_0" + std::to_string(page)},
                                     {"reward", ItemText(PassPageReward(page))},
                                     {"quests", ids},
                                     {"passLevel", PagePassLevel(page)}});
    }
    return {{"BattlePassInforConfig",
             json::array{json::object{{"season", "1"}, {"seasonName", "Season of Embers"}}}},
            {"BattlePassGroupQuestConfig", std::move(pages)},
            {"BattlePassServerConfig", std::move(levels)},
            {"PremiumquestConfig", std::move(quests)},
            {"PremiumBuyInforConfig", json::array()}};
}

json::array& SavedQuests(Account& account) {
    return ArrayAt(ObjectAt(account.save, "allQuest"), "quests");
}

// The pointer goes into the saved array, so it holds only until a quest is added there. Null means
// the save has no such pass quest.
json::object* PassQuestOf(Account& account, std::string_view id) {
    for (auto& entry : SavedQuests(account)) {
        if (!entry.is_object()) continue;
        json::object& quest = entry.as_object();
        if (TextOf(quest, "group") == "BattlePass" && TextOf(quest, "id") == id) return &quest;
    }
    return nullptr;
}

// Every quest of the pages stands in the player's pushed quests.
void EnsurePassQuests(Account& account) {
    for (const PassQuest& quest : kPassQuests) {
        // Only missing quests are added, which keeps the progress of the others and lets Pass()
        // call this every time. An entry already saved also keeps its old requiredNumber when the
        // table changes.
        if (PassQuestOf(account, quest.id)) continue;
        SavedQuests(account).push_back(json::object{{"id", quest.id},
                                                    {"type", quest.type},
                                                    {"group", "BattlePass"},
                                                    {"progress", 0},
                                                    {"requiredNumber", quest.required},
                                                    {"requires", json::array{}},
                                                    {"isClaimed", false}});
    }
}

// The "pages" member tells a built pass from an absent or partial one. The end time is not looked
// at, so an ended season still counts as a pass here.
bool HasPass(const Account& account) {
    const auto* pass = account.save.if_contains("battlePass");
    return pass && pass->is_object() && pass->as_object().contains("pages");
}

// The save's pass, made for a season of four weeks on first sight; a season that ended starts
// over. The level follows the points.
json::object& Pass(Server& server, Account& account) {
    json::object& save = account.save;
    const std::int64_t now = server.Now();
    // A sample pass (no end yet) gets its season here; an ended season starts over.
    if (HasPass(account) && IntOf(save.at("battlePass").as_object(), "endTime") == 0)
        save["battlePass"].as_object()["endTime"] = ServerDayStart(now) + kPassDays * DayMs;
    // HasPass has to come first, since at() throws when the save has no battlePass. An end time
    // equal to now already counts as ended.
    if (!HasPass(account) || IntOf(save.at("battlePass").as_object(), "endTime") <= now) {
        json::array pages;
        for (int page = 0; page < kPassPages; ++page) {
            json::array quests;
            for (int q = 0; q < kQuestsPerPage; ++q)
                quests.push_back(json::object{{"id", kPassQuests[page * kQuestsPerPage + q].id}});
            pages.push_back(json::object{
                {"quests", std::move(quests)}, {"isUnlock", false}, {"isClaimed", false}});
        }
        // The new season's quests start from nothing.
        for (auto& entry : SavedQuests(account)) {
            if (!entry.is_object() || TextOf(entry.as_object(), "group") != "BattlePass") continue;
            entry.as_object()["progress"] = 0;
            entry.as_object()["isClaimed"] = false;
        }
        // Replacing the whole object drops the old points, the premium and page unlocks and both
        // claim counters, so rewards left unclaimed at the season's end are gone.
        save["battlePass"] = json::object{{"pages", std::move(pages)},
                                          {"isUnlockPremium", false},
                                          {"level", 0},
                                          {"point", 0},
                                          {"endTime", ServerDayStart(now) + kPassDays * DayMs},
                                          {"freeClaimed", 0},
                                          {"premiumClaimed", 0}};
    }
    EnsurePassQuests(account);
    json::object& pass = save["battlePass"].as_object();
    // Integer division: 250 points give level 2, and 3000 or more stay at level 30. Working it out
    // on each call keeps the stored level in step with the points.
    pass["level"] = std::min<std::int64_t>(kPassLevels, IntOf(pass, "point") / kPassPointsPerLevel);
    return pass;
}

json::object& Pass(Context& context) {
    return Pass(context.server, context.Player());
}

// Each track keeps its own counter of the last level paid. At level 7 with freeClaimed 5 and
// premiumClaimed 0, a claim pays free levels 6 and 7; with premium unlocked it also pays premium
// levels 1 to 7, which come to 360 CUR2 and 1 CUR8.
HttpResponse ClaimPassLevels(Context& context) {
    json::object& pass = Pass(context);
    const std::int64_t level = IntOf(pass, "level");
    const bool premium = BoolOf(pass, "isUnlockPremium");
    ItemList gains;
    for (std::int64_t l = IntOf(pass, "freeClaimed") + 1; l <= level; ++l)
        for (const auto& gain : PassLevelReward(static_cast<int>(l), false)) gains.push_back(gain);
    if (premium) {
        for (std::int64_t l = IntOf(pass, "premiumClaimed") + 1; l <= level; ++l)
            for (const auto& gain : PassLevelReward(static_cast<int>(l), true))
                gains.push_back(gain);
    }
    if (gains.empty()) return RefuseNothingToClaim();
    pass["freeClaimed"] = level;
    // Left alone while premium is locked; moving it then would forfeit the premium levels a later
    // purchase still pays.
    if (premium) pass["premiumClaimed"] = level;
    ItemChange items(context.Player());
    items.Grant(gains);
    json::object updated;
    // Reports the amounts held after the grant, not the gains. An id that comes several times in
    // the gains ends up as one member.
    for (const auto& [id, amount] : gains) updated[id] = ItemAmount(context.Player(), id);
    json::object members{{"battlePass", pass}, {"updatedItems", std::move(updated)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// The refusals all come before the page is marked and the items are granted, so a refused claim
// can be tried again later.
HttpResponse ClaimPassPage(Context& context) {
    Account& account = context.Player();
    json::object& pass = Pass(context);
    const std::int64_t page = IntOf(context.Body(), "page");
    json::array& pages = ArrayAt(pass, "pages");
    // Pages count from 1 in the request and from 0 in the array, so this check must precede the
    // index below.
    if (page < 1 || page > static_cast<std::int64_t>(pages.size()))
        return Refuse(400, PassError::UnknownPage, "STRING_PAGE_NOT_FOUND");
    json::object& entry = pages[static_cast<std::size_t>(page - 1)].as_object();
    // Both unlocks are needed: a player who bought only "BPP_02" is refused until premium is
    // unlocked as well.
    if (!BoolOf(pass, "isUnlockPremium") || !BoolOf(entry, "isUnlock"))
        return Refuse(400, PassError::PageLocked, "STRING_PAGE_LOCKED");
    if (BoolOf(entry, "isClaimed")) return RefuseNothingToClaim();
    if (IntOf(pass, "level") < PagePassLevel(static_cast<int>(page)))
        return Refuse(400, PassError::LevelTooLow, "STRING_REACH_THE_PASS_LEVEL");
    for (const json::value& quest : ArrayAt(entry, "quests")) {
        const json::object* saved =
            quest.is_object() ? PassQuestOf(account, TextOf(quest.as_object(), "id")) : nullptr;
        // A page quest without a saved entry counts as not completed. The error code is the one
        // the level check uses, and the message tells the two apart.
        if (!saved || IntOf(*saved, "progress") < IntOf(*saved, "requiredNumber"))
            return Refuse(400, PassError::LevelTooLow, "QUEST_NOT_COMPLETE");
    }
    entry["isClaimed"] = true;
    const ItemList gains = PassPageReward(static_cast<int>(page));
    ItemChange items(account);
    items.Grant(gains);
    json::object updated;
    for (const auto& [id, amount] : gains) updated[id] = ItemAmount(account, id);
    json::object members{{"battlePass", pass}, {"updatedItems", std::move(updated)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void CountPassQuestActivity(Server& server, Account& account, std::string_view questType,
                            int amount) {
    // Asks HasPass instead of calling Pass(), so counting an activity does not create a pass or
    // restart a season. Amounts of zero or less are dropped, which keeps them from lowering
    // progress.
    if (amount <= 0 || !HasPass(account)) return;
    json::array changed;
    for (auto& entry : SavedQuests(account)) {
        if (!entry.is_object()) continue;
        json::object& quest = entry.as_object();
        if (TextOf(quest, "group") != "BattlePass" || TextOf(quest, "type") != questType) continue;
        const std::int64_t before = IntOf(quest, "progress");
        // Progress stops at what the quest needs: 4 of 5 plus 3 gives 5. Further activity leaves
        // it at 5, and the comparison below then keeps the finished quest out of the push.
        quest["progress"] = std::min(before + amount, IntOf(quest, "requiredNumber"));
        if (IntOf(quest, "progress") != before) changed.push_back(quest);
    }
    if (changed.empty()) return;
    const json::object data{{"userId", account.id}, {"quests", std::move(changed)}};
    server.Push(account.id, "QuestNotification", ToText(data));
}

void AddPassPoints(Server& server, Account& account, std::int64_t points) {
    if (points <= 0) return;
    // Comes before the points are added, because Pass() may start a new season and would wipe
    // points written earlier.
    json::object& pass = Pass(server, account);
    pass["point"] = IntOf(pass, "point") + points;
    // Pass() worked out the level from the old total, so it is done again here: 95 points plus 10
    // make 105, which is level 1. Points keep growing past the last level; only the level is
    // capped.
    pass["level"] = std::min<std::int64_t>(kPassLevels, IntOf(pass, "point") / kPassPointsPerLevel);
}

// The returned value is a copy, so changing it does not touch the save. Asking for it can still
// start or restart the season.
json::value PassRecord(Server& server, Account& account) {
    return Pass(server, account);
}

// "BPPM" unlocks premium alone, "BPP_02" unlocks page 2 alone, and "BPPM_BPP_02" does both.
bool GrantPassProduct(Context& context, std::string_view product) {
    if (GrantPassShopProduct(context, product)) return true;
    const std::string id(product);
    const bool premium = id == "BPPM" || id.rfind("BPPM_BPP_0", 0) == 0;
    int page = 0;
    // The offsets 10 and 5 are the lengths of the two prefixes. They differ at the fourth
    // character, so at most one matches. Without a digit after the prefix atoi gives 0, and a
    // plain page id is then declined below.
    if (id.rfind("BPPM_BPP_0", 0) == 0) page = std::atoi(id.c_str() + 10);
    if (id.rfind("BPP_0", 0) == 0) page = std::atoi(id.c_str() + 5);
    if (!premium && page == 0) return false;
    json::object& pass = Pass(context);
    if (premium) pass["isUnlockPremium"] = true;
    json::array& pages = ArrayAt(pass, "pages");
    if (page >= 1 && page <= static_cast<int>(pages.size()))
        pages[static_cast<std::size_t>(page - 1)].as_object()["isUnlock"] = true;
    return true;
}

void RegisterBattlePassRoutes(Router& router) {
    router.Get(GameRoute("/battle-pass/config"), Access::Session,
               [](Context& context) { return Ok(context, PassConfig()); });
    router.Get("/api/marketplace/game/battle-pass", Access::Session, [](Context& context) {
        // Although this is a GET, Pass() may start a season, add quests or refresh the level, so
        // the change is reported.
        context.Changed();
        return Ok(context, {{"battlePass", Pass(context)}});
    });
    router.Post(GameRoute("/battle-pass/claim/reward"), Access::Session, ClaimPassLevels);
    router.Post(GameRoute("/battle-pass/claim/page-reward"), Access::Session, ClaimPassPage);
    // The season and its quests are there from the first sign-in on.
    router.OnSignIn([](Server& server, Account& account) { Pass(server, account); });
    RegisterPassShopRoutes(router);
}

}  // namespace Velkar::Sandbox
