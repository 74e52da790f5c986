// Purchase-progress packages: the bundles of the progress tabs, each unlocked by the player's
// own progress (VIP level, campaign area, tower floor, a hero's stars, a step-up offer's steps).
// A bundle's `conditionUnlock` names its milestone as "kind-number", hero bundles add the hero
// ("star-3-LH01"); bought packages are counted in the player's shop state.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/register.h"
#include "sandbox/shop/progress_packages.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Also sent by ClaimVipQuest when the quest is not found.
constexpr int kUnknownType = 4120;
constexpr int kUnknownHero = 4121;
// Stands in until the player picks a hero through ChooseStepUpHero.
constexpr std::string_view kStepUpDefaultHero = "LH12";

// The parsed form of a conditionUnlock. A condition without a number or a hero leaves 0 and empty
// text in their places.
struct Milestone {
    std::string kind;
    std::int64_t number = 0;
    std::string hero;
};

// Splits at the first two hyphens: "star-3-LH01" gives kind "star", number 3 and hero "LH01",
// while "vip-5" leaves the hero empty.
Milestone MilestoneOf(const std::string& condition) {
    Milestone milestone;
    const auto first = condition.find('-');
    milestone.kind = condition.substr(0, first);
    // With no hyphen, substr has already taken the whole text as the kind. Going on would add 1 to
    // npos, which wraps to 0, and read the number from the start of the text.
    if (first == std::string::npos) return milestone;
    const auto second = condition.find('-', first + 1);
    // atoll stops at the first character that is not a digit, so "3-LH01" reads as 3; text without
    // leading digits gives 0.
    milestone.number = std::atoll(condition.c_str() + first + 1);
    if (second != std::string::npos) milestone.hero = condition.substr(second + 1);
    return milestone;
}

// The lists hold one entry per purchase, so an id that appears twice was bought twice. Entries
// that are not strings add 0.
std::int64_t Count(const json::array& list, const std::string& id) {
    std::int64_t times = 0;
    for (const json::value& entry : list) times += entry.is_string() && entry.as_string() == id;
    return times;
}

// Times a package was taken, by the save's purchase history of its tab; a sandbox state from
// before that history counted them apart, and each purchase is written to both.
std::int64_t Bought(Account& account, const std::string& id, const std::string& shop) {
    const json::object& history = ObjectAt(ObjectAt(account.save, "iapData"), "totalBuyTimes");
    const auto* list = history.if_contains(shop);
    const std::int64_t kept = list && list->is_array() ? Count(list->as_array(), id) : 0;
    // The larger count, not the sum, because a purchase stands in both lists: 2 and 2 mean two
    // purchases, not four. An older state with 0 in the history and 1 here still counts as 1.
    return std::max(kept, Count(ArrayAt(account.Feature("shop"), "progressBought"), id));
}

// The entry of type "all" holds the floor the player stands at, so one is taken off: floors 21
// means 20 cleared. Without such an entry the result is 0.
std::int64_t TowerFloorsCleared(Account& account) {
    for (const json::value& info : ArrayAt(ObjectAt(account.save, "tower"), "towerInfos")) {
        if (info.is_object() && TextOf(info.as_object(), "type") == "all")
            return IntOf(info.as_object(), "floors") - 1;
    }
    return 0;
}

// A hero may be owned as several cards, so the highest star count wins. A card matches by either
// of its two ids, and a hero the player does not own gives 0.
std::int64_t HeroStars(Account& account, const std::string& hero) {
    std::int64_t best = 0;
    for (const json::value& card :
         ArrayAt(ObjectAt(account.save, "inventory"), "heroResponseDtos")) {
        if (!card.is_object()) continue;
        const json::object& entry = card.as_object();
        if (TextOf(entry, "characterId") == hero || TextOf(entry, "followerId") == hero)
            best = std::max(best, IntOf(entry, "star"));
    }
    return best;
}

// Compares the milestone with the player's current state, read from the save at each call. The
// step is passed in because it comes from purchases, and StepUpStep has to walk the config to find
// it.
bool Reached(Account& account, const Milestone& milestone, std::int64_t step) {
    json::object& save = account.save;
    if (milestone.kind == "vip")
        return IntOf(ObjectAt(save, "progress"), "currentLevelVip") >= milestone.number;
    // The division drops the last three digits of the stage: 12034 becomes 12, which meets
    // "area-12" but not "area-13".
    if (milestone.kind == "area")
        return IntOf(ObjectAt(save, "lb"), "currentAreaStage") / 1000 >= milestone.number;
    if (milestone.kind == "floor") return TowerFloorsCleared(account) >= milestone.number;
    if (milestone.kind == "star") return HeroStars(account, milestone.hero) >= milestone.number;
    if (milestone.kind == "step") return milestone.number <= step;
    // Kinds not listed above end here as not reached, among them "all" and the empty kind of a row
    // without a condition.
    return false;
}

// The step the step-up offer stands at: one past the steps bought so far.
std::int64_t StepUpStep(Account& account, const Server& server) {
    // Starts at 1, so the first step is open before any purchase. The highest bought step decides:
    // with steps 1 and 2 bought the result is 3, and a bought step 3 gives 4 even if an earlier
    // one is missing.
    std::int64_t step = 1;
    for (const json::value& row : ConfigRows(server, "IAPPlayerProgressConfig")) {
        if (!row.is_object() || TextOf(row.as_object(), "shop") != "PlayerStepUpProgress") continue;
        const std::string id = TextOf(row.as_object(), "id");
        const Milestone milestone = MilestoneOf(TextOf(row.as_object(), "conditionUnlock"));
        if (Bought(account, id, "PlayerStepUpProgress") > 0)
            step = std::max(step, milestone.number + 1);
    }
    return step;
}

// Turns one config row into the package the client sees, joining the row's fixed data with the
// player's purchases and progress. The caller works out the step once and passes it in for all its
// rows.
json::object Package(Account& account, const Server& server, const json::object& row,
                     std::int64_t step) {
    const std::string id = TextOf(row, "id");
    const Milestone milestone = MilestoneOf(TextOf(row, "conditionUnlock"));
    // At least 1, because a limit of 0 would make times >= limit true with no purchase at all and
    // show the package as bought.
    const std::int64_t limit = std::max<std::int64_t>(1, IntOf(row, "timesPurchase"));
    const std::int64_t times = Bought(account, id, TextOf(row, "shop"));
    const bool unlocked = Reached(account, milestone, step);
    json::array items;
    for (const auto& [item, amount] : ParseItems(TextOf(row, "item")))
        items.push_back(json::object{{"itemId", item}, {"number", amount}});
    json::object condition;
    // The number is sent as text under the name of its kind: "star-3-LH01" becomes {"star": "3"}.
    // The hero is not repeated here; the group carries it as heroShop.
    if (!milestone.kind.empty()) condition[milestone.kind] = std::to_string(milestone.number);
    const bool stepUp = TextOf(row, "shop") == "PlayerStepUpProgress";
    (void)server;
    return {{"packageId", id},
            {"isUnlock", unlocked},
            {"isBought", times >= limit},
            {"isDisable", stepUp && !unlocked && milestone.kind == "step"},
            {"isSpecial", milestone.kind == "all"},
            {"isFree", TextOf(row, "price") == "Free"},
            {"limit", limit},
            {"timePurchase", times},
            {"items", std::move(items)},
            {"conditionUnlock", std::move(condition)}};
}

// Collects the rows of one shop tab from all three tables, in table order and then row order,
// which is also the order of the packages in the reply. The pointers refer to the server's config
// rows and not to copies.
std::vector<const json::object*> RowsOf(const Server& server, std::string_view type) {
    std::vector<const json::object*> rows;
    for (std::string_view table :
         {"IAPConfig", "IAPPlayerProgressConfig", "IAPPlayerHeroProgressConfig"}) {
        for (const json::value& row : ConfigRows(server, table)) {
            if (row.is_object() && TextOf(row.as_object(), "shop") == type)
                rows.push_back(&row.as_object());
        }
    }
    return rows;
}

// Builds one tab's reply. For "PlayerHeroProgress" the hero picks which rows belong to the group;
// for the other types it is just reported as heroShop and filters nothing.
json::object Group(Account& account, const Server& server, std::string_view type,
                   const std::string& hero, std::int64_t now) {
    const std::int64_t step = StepUpStep(account, server);
    json::array packages;
    for (const json::object* row : RowsOf(server, type)) {
        const Milestone milestone = MilestoneOf(TextOf(*row, "conditionUnlock"));
        if (type == "PlayerHeroProgress" && milestone.hero != hero) continue;
        packages.push_back(Package(account, server, *row, step));
    }
    const bool stepUp = type == "PlayerStepUpProgress";
    // resetTime is the end of the running seven-day period, in milliseconds. With now at
    // 1,000,000,000, dividing by 604,800,000 gives 1, adding 1 gives 2, and the reset falls at
    // 1,209,600,000. A time exactly on a boundary moves on to the next one.
    return {{"heroShop", hero},
            {"startTime", 0},
            {"endTime", 0},
            {"resetTime", stepUp ? (now / (7 * 86'400'000) + 1) * 7 * 86'400'000 : 0},
            {"isDisable", false},
            {"isSpecial", false},
            {"packages", std::move(packages)}};
}

std::string StepUpHero(Account& account) {
    const std::string chosen = TextOf(account.Feature("shop"), "stepUpHero");
    return chosen.empty() ? std::string(kStepUpDefaultHero) : chosen;
}

HttpResponse ProgressOfType(Context& context) {
    const std::string type = context.Param("type");
    static constexpr std::array<std::string_view, 4> kTypes{
        "PlayerAreaProgress", "PlayerTowerProgress", "PlayerStepUpProgress", "PlayerVipProgress"};
    // Without this check an unknown type would match no rows and be answered as an empty group.
    // "PlayerHeroProgress" is refused here as well, since it needs one group per hero, which
    // HeroProgress builds.
    if (std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end())
        return Refuse(400, kUnknownType, "STRING_PROGRESS_TYPE_UNKNOWN");
    Account& account = context.Player();
    const std::string hero = type == "PlayerStepUpProgress" ? StepUpHero(account) : "";
    return Ok(context,
              {{"progressShopType", type},
               {"packageData", Group(account, context.server, type, hero, context.Now())}});
}

// Here packageData is an array with one group per hero, where ProgressOfType sends a single group.
HttpResponse HeroProgress(Context& context) {
    Account& account = context.Player();
    std::vector<std::string> heroes;
    for (const json::object* row : RowsOf(context.server, "PlayerHeroProgress")) {
        const std::string hero = MilestoneOf(TextOf(*row, "conditionUnlock")).hero;
        // A hero has several rows but should give one group. The linear search keeps the heroes in
        // the order the config first names them, which a sorted set would lose.
        if (std::find(heroes.begin(), heroes.end(), hero) == heroes.end()) heroes.push_back(hero);
    }
    json::array groups;
    for (const std::string& hero : heroes)
        groups.push_back(Group(account, context.server, "PlayerHeroProgress", hero, context.Now()));
    return Ok(context, {{"progressShopType", "PlayerHeroProgress"}, {"packageData", groups}});
}

HttpResponse SelectableHeroes(Context& context) {
    json::array heroes;
    for (const json::value& row : ConfigRows(context.server, "FollowerCharacter")) {
        if (row.is_object() && TextOf(row.as_object(), "rarity") == "Legendary")
            heroes.push_back(json::string(TextOf(row.as_object(), "followerId")));
    }
    return Ok(context, {{"heroes", std::move(heroes)}});
}

HttpResponse ChooseStepUpHero(Context& context) {
    const std::string hero = TextOf(context.Body(), "itemId");
    // Checked before the choice is stored, because StepUpHero later returns the stored id without
    // looking it up again.
    if (ConfigRow(context.server, "FollowerCharacter", "followerId", hero) == nullptr)
        return Refuse(400, kUnknownHero, "STRING_HERO_NOT_FOUND");
    Account& account = context.Player();
    account.Feature("shop")["stepUpHero"] = hero;
    // The group is built for the hero just chosen, but the reply carries its packages alone,
    // without heroShop or resetTime.
    json::object group =
        Group(account, context.server, "PlayerStepUpProgress", hero, context.Now());
    return Ok(context, {{"packageData", group["packages"]}});
}

// ---- Monthly VIP cards ----

constexpr int kNoOpenClaim = 4122;
constexpr std::int64_t kCardDays = 30;
constexpr std::int64_t kSampleDaysUsed = 10;

// Returns a pointer into the save, so the claim can lower the card's counter in place; null when
// the player has no card of that type.
json::object* CardOf(Account& account, std::string_view type) {
    for (json::value& card : ArrayAt(ObjectAt(account.save, "progress"), "monthlyVip")) {
        if (card.is_object() && TextOf(card.as_object(), "type") == type) return &card.as_object();
    }
    return nullptr;
}

// The daily reward of a card at the player's VIP level (level 1 at VIP 0).
ItemList CardReward(Account& account, const Server& server, std::string_view type) {
    // Rows are matched by exact level, so VIP 0 has to be turned into 1 before the search.
    std::int64_t level = IntOf(ObjectAt(account.save, "progress"), "currentLevelVip");
    if (level == 0) level = 1;
    const std::string table =
        type == "Premium" ? "MonthlyVipPremiumRewardConfig" : "MonthlyVipNormalRewardConfig";
    for (const json::value& row : ConfigRows(server, table)) {
        if (row.is_object() && IntOf(row.as_object(), "level") == level)
            return ParseItems(TextOf(row.as_object(), "rewards"));
    }
    return {};
}

HttpResponse ClaimMonthlyCard(Context& context) {
    Account& account = context.Player();
    const std::string type = TextOf(context.Body(), "type");
    json::object* card = CardOf(account, type);
    // One answer covers both a missing card and a card whose claim for the day is already used.
    if (card == nullptr || IntOf(*card, "remainingTimesClaimMonthlyVip") < 1)
        return Refuse(400, kNoOpenClaim, "STRING_MONTHLY_VIP_NOTHING_TO_CLAIM");
    (*card)["remainingTimesClaimMonthlyVip"] = IntOf(*card, "remainingTimesClaimMonthlyVip") - 1;
    ItemChange items(account);
    // The reward is looked up before FollowVipPoints runs, so it is the one for the level held
    // before this claim. FollowVipPoints has to come after the grant, because the reward may hold
    // VIP points that raise the level.
    items.Grant(CardReward(account, context.server, type));
    FollowVipPoints(context, account);
    json::object members;
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// Each server day opens one claim on every card still running.
void OpenCardClaims(Server& server, Account& account) {
    for (json::value& card : ArrayAt(ObjectAt(account.save, "progress"), "monthlyVip")) {
        if (!card.is_object()) continue;
        json::object& state = card.as_object();
        // The counter is set to 1, not raised, so unclaimed days do not add up. A card past its
        // end is left alone, and a claim opened earlier stays open.
        if (IntOf(state, "timeEndMonthlyVip") > server.Now())
            state["remainingTimesClaimMonthlyVip"] = 1;
    }
}

// The sample save's card holds no times; it began ten days before the first sign-in.
void DateSampleCards(Server& server, Account& account) {
    for (json::value& card : ArrayAt(ObjectAt(account.save, "progress"), "monthlyVip")) {
        if (!card.is_object()) continue;
        json::object& state = card.as_object();
        // This runs at every sign-in, so a card with either time set is skipped; without that, its
        // thirty days would start again each time.
        if (IntOf(state, "timeStartMonthlyVip") != 0 || IntOf(state, "timeEndMonthlyVip") != 0)
            continue;
        // Half a day into its eleventh day, so that twenty whole days are left.
        const std::int64_t start = server.Now() - kSampleDaysUsed * 86'400'000 + 43'200'000;
        state["timeStartMonthlyVip"] = start;
        // The start lies 9.5 days back, so the end falls 20.5 days ahead.
        state["timeEndMonthlyVip"] = start + kCardDays * 86'400'000;
    }
}

// ---- VIP quests ----

constexpr int kQuestNotReached = 4123;

HttpResponse ClaimVipQuest(Context& context) {
    Account& account = context.Player();
    // Read as a number and turned into text, because the ids in the save and in the config are
    // compared as text.
    const std::string questId = std::to_string(IntOf(context.Body(), "questId"));
    json::object* quest = nullptr;
    for (json::value& entry : ArrayAt(ObjectAt(account.save, "allQuest"), "quests")) {
        if (entry.is_object() && TextOf(entry.as_object(), "group") == "Vip" &&
            TextOf(entry.as_object(), "id") == questId)
            quest = &entry.as_object();
    }
    // The save holds the quest's state and the config its required level and rewards, so a claim
    // needs both.
    const json::object* row = ConfigRow(context.server, "VipQuestConfig", "id", questId);
    if (quest == nullptr || row == nullptr)
        return Refuse(400, kUnknownType, "STRING_QUEST_NOT_FOUND");
    // Tested before the level, so a repeated claim gets this answer whatever the level, and
    // nothing is granted twice.
    if (BoolOf(*quest, "isClaimed")) return RefuseAlreadyClaimed();
    // Taken from the player's progress and not from the quest's own "progress" member, which is
    // brought up to date at the claim.
    const std::int64_t level = IntOf(ObjectAt(account.save, "progress"), "currentLevelVip");
    if (level < IntOf(*row, "requireNumber"))
        return Refuse(400, kQuestNotReached, "STRING_REACH_THE_VIP_LEVEL");
    (*quest)["isClaimed"] = true;
    (*quest)["progress"] = level;
    ItemChange items(account);
    items.Grant(ParseItems(TextOf(*row, "rewards")));
    // The quest is copied into the reply here, after isClaimed and progress were set, so the
    // client receives the new state.
    json::object members{{"quests", json::array{*quest}}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

// Builds the same package the shop tab shows and reads its isUnlock, so a purchase check and the
// display cannot disagree about a milestone.
bool ProgressPackageReached(Account& account, const Server& server, const json::object& bundle) {
    return BoolOf(Package(account, server, bundle, StepUpStep(account, server)), "isUnlock");
}

// Goes through the rows of all heroes, since one waiting free package is enough to light the flag.
void MarkHeroProgressFlag(const Server& server, Account& account) {
    bool waiting = false;
    const std::int64_t step = StepUpStep(account, server);
    for (const json::object* row : RowsOf(server, "PlayerHeroProgress")) {
        const json::object package = Package(account, server, *row, step);
        waiting = waiting || (BoolOf(package, "isFree") && BoolOf(package, "isUnlock") &&
                              !BoolOf(package, "isBought"));
    }
    // Written in both cases, so the flag also goes out once the last free package has been taken.
    ObjectAt(account.save, "redDot")["PlayerHeroProgress"] = waiting;
}

json::object ProgressGroup(Account& account, const Server& server, std::string_view type,
                           std::int64_t now) {
    // Types other than the step-up offer go on with an empty hero. For "PlayerHeroProgress" that
    // would keep just the rows whose condition names no hero.
    const std::string hero = type == "PlayerStepUpProgress" ? StepUpHero(account) : "";
    return Group(account, server, type, hero, now);
}

void RegisterShopProgressRoutes(Router& router) {
    router.Post(GameRoute("/quest/claim-vip-quest"), Access::Session, ClaimVipQuest);
    router.Post(GameRoute("/claim/monthly-vip-reward"), Access::Session, ClaimMonthlyCard);
    // A card without times has an end of 0 and is passed over by the daily handler; it can open
    // claims once DateSampleCards has dated it at a sign-in.
    router.OnNewDay(OpenCardClaims);
    router.OnSignIn(DateSampleCards);
    // Refreshes the flag at sign-in from the current stars and purchases, so a value left in the
    // save from earlier is replaced.
    router.OnSignIn(MarkHeroProgressFlag);
    router.Get(GameRoute("/iap-player-progress/progress-type/{type}"), Access::Session,
               ProgressOfType);
    router.Get(GameRoute("/iap-player-progress/hero-progress"), Access::Session, HeroProgress);
    router.Get(GameRoute("/iap-player-progress/get-selectable-item"), Access::Session,
               SelectableHeroes);
    router.Post(GameRoute("/iap-player-progress/update-step-up-selected-item"), Access::Session,
                ChooseStepUpHero);
}

}  // namespace Velkar::Sandbox
