/*
 * Carries heroes through breeding: Breed turns two of them into one or two locked eggs, Unlock
 * turns an egg into a box, and Open turns boxes into new heroes. Eggs, box stacks and the roster
 * live in the save's "inventory", while the drawn grades and the id counters live in the account's
 * "breed" feature. The egg id links the two: Breed files the grade under it and Unlock takes it
 * out again. Each handler makes its refusals before it adds or removes eggs, boxes or heroes.
 */
#include "sandbox/summons/breed_routes.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr int kBadBreed = 4210;
constexpr int kNoEgg = 4211;
constexpr int kNoBox = 4212;
constexpr int kRosterFull = 4203;
// Both limits are tested in Breed: a hero with 5 breedings is refused, while one at exactly level
// 30 is accepted.
constexpr std::int64_t kMaxBreedTimes = 5;
constexpr std::int64_t kMinBreedLevel = 30;
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::string_view kFee = "VELK";

constexpr std::string_view kBreedPath = "/api/v{version}/marketplace/turning-nft/breed-box";
constexpr std::string_view kUnlockPath = "/api/v{version}/marketplace/turning-nft/unlock";
constexpr std::string_view kOpenPath = "/api/v{version}/marketplace/gacha/open-box-game";

// A hero as the client's own records name its members.
json::object ClientHero(const json::object& hero) {
    // The equipments, signature and isTrialHero members are fixed values, not read from the hero.
    return {{"genId", TextOf(hero, "id")},
            {"characterId", TextOf(hero, "followerId")},
            {"star", IntOf(hero, "star")},
            {"level", IntOf(hero, "level")},
            {"breedTimes", IntOf(hero, "breedTimes")},
            {"createdAt", IntOf(hero, "createdAt")},
            {"locked", BoolOf(hero, "locked")},
            {"equipments", json::array()},
            {"signature", nullptr},
            {"artifactId", TextOf(hero, "artifactId")},
            {"isTrialHero", false}};
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets a trailing separator yield a last empty part: "a;" gives "a" and "", and empty
    // text gives one empty part. The callers here that read "name-number" entries skip such parts
    // for lack of a dash.
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) break;
        start = end + 1;
    }
    return parts;
}

const json::object* RowAt(const Server& server, std::string_view table, std::int64_t index) {
    const json::array& rows = ConfigRows(server, table);
    // Out-of-range indexes and rows that are not objects both give null, so callers must check
    // before they read. The pointer refers to the config's own row.
    if (index < 0 || index >= static_cast<std::int64_t>(rows.size())) return nullptr;
    const json::value& row = rows[static_cast<std::size_t>(index)];
    return row.is_object() ? &row.as_object() : nullptr;
}

std::int64_t GroupOf(std::int64_t star) {
    // Pairs the stars: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give 2.
    return (star - 1) / 2;
}

// "COMMON-70;ELITE-25;LEGENDARY-5": one grade drawn by its percent.
std::string DrawGrade(std::string_view chances, std::mt19937_64& random) {
    std::vector<std::pair<std::string, double>> grades;
    double total = 0;
    for (const std::string& entry : Split(chances, ';')) {
        const std::size_t dash = entry.find('-');
        if (dash == std::string::npos) continue;
        const double percent = std::atof(entry.c_str() + dash + 1);
        grades.emplace_back(entry.substr(0, dash), percent);
        total += percent;
    }
    if (grades.empty() || total <= 0) return "Common";
    // The draw runs over the actual total, so the percents need not add up to 100. With 70, 25 and
    // 5, a pick of 80 passes the first grade, leaving 10, which is below 25 and chooses ELITE. The
    // last grade stands ready in case rounding lets the pick pass them all.
    double pick = std::uniform_real_distribution<double>(0, total)(random);
    std::string chosen = grades.back().first;
    for (const auto& [grade, percent] : grades) {
        if (pick < percent) {
            chosen = grade;
            break;
        }
        pick -= percent;
    }
    // The box grades carry the hero rarities' names.
    std::string name = chosen.substr(0, 1);
    for (std::size_t i = 1; i < chosen.size(); ++i)
        name += static_cast<char>(std::tolower(chosen[i]));
    return name;
}

std::int64_t NextId(Account& account, std::string_view counter) {
    json::object& breed = account.Feature("breed");
    // A counter not yet stored starts from 1000, so its first id is 1001. Eggs and stacks count
    // separately and may share a number.
    const std::int64_t next = IntOf(breed, counter, 1000) + 1;
    breed[counter] = next;
    return next;
}

std::int64_t ExtraChance(const Server& server, std::int64_t breedTimes) {
    // The hero's breed count is the row index; a count beyond the table adds nothing.
    const json::object* row = RowAt(server, "DropBoxX2Config", breedTimes);
    return row ? IntOf(*row, "dropsRateExtra") : 0;
}

HttpResponse Breed(Context& context) {
    Account& account = context.Player();
    const std::string firstId = TextOf(context.Body(), "firstHeroId");
    const std::string secondId = TextOf(context.Body(), "secondHeroId");
    json::object* first = FindHero(account, firstId);
    json::object* second = FindHero(account, secondId);
    // Comparing the ids keeps a hero from being bred with itself.
    if (first == nullptr || second == nullptr || firstId == secondId) {
        return Refuse(400, kBadBreed, "STRING_BOX_FACTORY_NO_HERO");
    }
    for (const json::object* hero : {first, second}) {
        if (IntOf(*hero, "breedTimes") >= kMaxBreedTimes || IntOf(*hero, "level") < kMinBreedLevel)
            return Refuse(400, kBadBreed, "STRING_BOX_FACTORY_NO_HERO");
    }
    // The first hero's star picks the row, and the second's must then be listed in its
    // starRequire, so swapping the heroes can change the outcome. With a first star of 3, row 1 is
    // read, and "3;4" there would admit a second star of 3 or 4.
    const json::object* row =
        RowAt(context.server, "BreedBoxConfigs", GroupOf(IntOf(*first, "star")));
    if (row == nullptr) return Refuse(400, kBadBreed, "STRING_BOX_FACTORY_NO_HERO");
    const std::vector<std::string> allowed = Split(TextOf(*row, "starRequire"), ';');
    if (std::find(allowed.begin(), allowed.end(), std::to_string(IntOf(*second, "star"))) ==
        allowed.end()) {
        return Refuse(400, kBadBreed, "STRING_BOX_FACTORY_NO_HERO");
    }
    // Reads entries of the form "item-amount", split at the first dash, so an item id cannot
    // contain one.
    ItemList cost;
    for (const std::string& entry : Split(TextOf(*row, "cost"), ';')) {
        const std::size_t dash = entry.find('-');
        if (dash != std::string::npos)
            cost.emplace_back(entry.substr(0, dash), std::atof(entry.c_str() + dash + 1));
    }
    ItemChange change(account);
    // Payment is the last step that can refuse; from here on the eggs are certain and no refund is
    // needed.
    if (!change.Pay(cost)) return RefuseNotEnough();
    std::mt19937_64& random = context.server.GetState().Random();
    // The two heroes' extras count half each: a base of 10 with extras of 4 and 6 gives 10 + 10 *
    // 0.5 = 15, so a draw below 15 out of 100 makes two eggs.
    const double doubleChance =
        static_cast<double>(IntOf(*row, "percentX2Box")) +
        static_cast<double>(ExtraChance(context.server, IntOf(*first, "breedTimes")) +
                            ExtraChance(context.server, IntOf(*second, "breedTimes"))) *
            0.5;
    const int eggs = std::uniform_real_distribution<double>(0, 100)(random) < doubleChance ? 2 : 1;
    const json::object* locking = RowAt(context.server, "lockingEggBoxConfig", 0);
    // A missing row or member means 24 hours. The end time is stored with the egg, so later config
    // changes do not move it.
    const std::int64_t lockHours = locking ? IntOf(*locking, "lockingTime", 24) : 24;
    json::array& saved = ArrayAt(ObjectAt(account.save, "inventory"), "eggBoxes");
    json::array made;
    for (int i = 0; i < eggs; ++i) {
        const std::int64_t id = NextId(account, "egg");
        json::object egg{{"eggBoxId", id}, {"timeOpen", context.Now() + lockHours * kHourMs}};
        // What each egg becomes is drawn now and kept from the player until it is unlocked.
        ObjectAt(account.Feature("breed"), "grades")[std::to_string(id)] =
            DrawGrade(TextOf(*row, "percenType"), random);
        saved.push_back(egg);
        made.push_back(std::move(egg));
    }
    (*first)["breedTimes"] = IntOf(*first, "breedTimes") + 1;
    (*second)["breedTimes"] = IntOf(*second, "breedTimes") + 1;
    // Lists only the items in the cost, not the whole stock.
    json::object remain;
    for (const auto& [id, amount] : cost) remain[id] = ItemAmount(account, id);
    json::object members{{"eggBoxs", made},
                         {"itemsRemain", remain},
                         {"isSuccess", true},
                         {"remainHeroes", json::array{ClientHero(*first), ClientHero(*second)}}};
    return Ok(context, std::move(members));
}

json::object BoxOfGrade(std::string_view grade) {
    // Any grade other than Legendary or Elite gets id 1, the same as Common.
    const int id = grade == "Legendary" ? 3 : grade == "Elite" ? 2 : 1;
    return {{"name", std::string(grade) + " Box"},
            {"boxId", id},
            {"typeBoxResponseDto",
             {{"id", id}, {"type", grade}, {"desc", std::string(grade) + " hero box"}}}};
}

HttpResponse Unlock(Context& context) {
    Account& account = context.Player();
    const std::int64_t eggId = IntOf(context.Body(), "eggBoxId");
    json::object& inventory = ObjectAt(account.save, "inventory");
    json::array& eggs = ArrayAt(inventory, "eggBoxes");
    const auto egg = std::find_if(eggs.begin(), eggs.end(), [&](const json::value& entry) {
        return entry.is_object() && IntOf(entry.as_object(), "eggBoxId") == eggId;
    });
    if (egg == eggs.end()) return Refuse(400, kNoEgg, "STRING_EGG_NOT_FOUND");
    const std::int64_t remaining = IntOf(egg->as_object(), "timeOpen") - context.Now();
    ItemChange change(account);
    // Only an egg still locked costs a fee; once timeOpen is reached, unlocking is free.
    if (remaining > 0) {
        const json::object* locking = RowAt(context.server, "lockingEggBoxConfig", 0);
        // Raised to at least 1, so the division below cannot be by zero.
        const double unit = locking ? static_cast<double>(std::max<std::int64_t>(
                                          1, IntOf(*locking, "unitVelkPerHour", 1)))
                                    : 1;
        const double hours = static_cast<double>(remaining) / static_cast<double>(kHourMs);
        // Started units count in full: with 2.5 hours left, a unit of 1, a cost of 10 and a base
        // fee of 5, the fee is 3 * 10 + 5 = 35. Without a config row it is 0.
        const double fee =
            std::ceil(hours / unit) * static_cast<double>(locking ? IntOf(*locking, "cost") : 0) +
            static_cast<double>(locking ? IntOf(*locking, "baseFee") : 0);
        if (!change.Pay({{std::string(kFee), fee}})) return RefuseNotEnough();
    }
    json::object& grades = ObjectAt(account.Feature("breed"), "grades");
    const std::string key = std::to_string(eggId);
    // The grade is copied before its entry is erased. An egg with no recorded grade counts as
    // Common.
    const std::string grade = grades.contains(key) ? TextOf(grades, key) : "Common";
    grades.erase(key);
    eggs.erase(egg);
    json::array& stacks = ArrayAt(inventory, "itemBoxResponseDtos");
    json::object* stack = nullptr;
    // Boxes are stacked by grade, so an existing stack of this grade is reused; if several match,
    // the last one is taken.
    for (json::value& entry : stacks) {
        if (!entry.is_object()) continue;
        json::object& box = ObjectAt(entry.as_object(), "box");
        if (TextOf(ObjectAt(box, "typeBoxResponseDto"), "type") == grade)
            stack = &entry.as_object();
    }
    if (stack == nullptr) {
        // The new stack starts at 0 because the increment below serves new and existing stacks
        // alike. Its address is taken only after push_back, which can move the array's elements.
        stacks.push_back(
            {{"id", NextId(account, "stack")}, {"box", BoxOfGrade(grade)}, {"numberBox", 0}});
        stack = &stacks.back().as_object();
    }
    (*stack)["numberBox"] = IntOf(*stack, "numberBox") + 1;
    json::object remain{{std::string(kFee), ItemAmount(account, kFee)}};
    json::object members{
        {"itemsRemain", remain},
        {"resultUnlock",
         {{"id", IntOf(*stack, "id")}, {"box", BoxOfGrade(grade)}, {"numberBox", 1}}},
        {"isSuccess", true},
        {"itemBoxs", stacks}};
    return Ok(context, std::move(members));
}

json::object NewHero(State& state, std::string followerId, std::int64_t star) {
    return NewHeroRecord("b" + state.RandomText(12, "0123456789abcdef"), std::move(followerId),
                         star, 1, 0);
}

HttpResponse Open(Context& context) {
    Account& account = context.Player();
    const std::int64_t stackId = IntOf(context.Body(), "boxItemId");
    const std::int64_t qty = IntOf(context.Body(), "qty");
    json::object& inventory = ObjectAt(account.save, "inventory");
    json::array& stacks = ArrayAt(inventory, "itemBoxResponseDtos");
    const auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const json::value& entry) {
        return entry.is_object() && IntOf(entry.as_object(), "id") == stackId;
    });
    // The end test must come first, as the last one reads through the iterator. A quantity below 1
    // or above the stack's count is refused whole.
    if (stack == stacks.end() || qty < 1 || qty > IntOf(stack->as_object(), "numberBox")) {
        return Refuse(400, kNoBox, "STRING_BOX_NOT_FOUND");
    }
    json::array& roster = ArrayAt(inventory, "heroResponseDtos");
    // All the heroes must fit or none is made: with 98 in the roster, a limit of 100 and a
    // quantity of 3, 101 is over and no box is spent.
    if (static_cast<std::int64_t>(roster.size()) + qty > IntOf(inventory, "maxSlotChar", 100)) {
        return Refuse(400, kRosterFull, "ERROR_INVENTORY_FULL");
    }
    const std::string grade =
        TextOf(ObjectAt(ObjectAt(stack->as_object(), "box"), "typeBoxResponseDto"), "type");
    // A box holds a hero of its grade's rarity, at the star a summon brings that rarity.
    const std::int64_t star = grade == "Legendary" ? 4 : grade == "Elite" ? 3 : 1;
    std::vector<std::string> pool;
    for (const json::value& row : ConfigRows(context.server, "FollowerCharacter")) {
        if (!row.is_object()) continue;
        const json::object& hero = row.as_object();
        const std::string race = TextOf(hero, "race");
        // Heroes of these two races stay out of the pool even when their rarity matches the grade.
        if (TextOf(hero, "rarity") == grade && race != "Immortal" && race != "Transcended")
            pool.push_back(TextOf(hero, "followerId"));
    }
    // An empty pool would make pool.size() - 1 wrap round to a huge index, so one fixed hero
    // stands in.
    if (pool.empty()) pool.push_back("CH01");
    State& state = context.server.GetState();
    json::array heroes;
    for (std::int64_t i = 0; i < qty; ++i) {
        // Each box draws independently from the same pool, so one request can bring the same
        // follower more than once.
        const auto pick =
            std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(state.Random());
        json::object hero = NewHero(state, pool[pick], star);
        RecordInLibrary(context.server, account, pool[pick], static_cast<int>(star));
        // The reply's copy is built before the hero is moved into the roster, which leaves the
        // local object unusable.
        heroes.push_back(ClientHero(hero));
        roster.push_back(std::move(hero));
    }
    json::object& left = stack->as_object();
    left["numberBox"] = IntOf(left, "numberBox") - qty;
    // Erasing ends the life of both left and stack, so neither may be used after this line. Empty
    // stacks do not stay in the inventory.
    if (IntOf(left, "numberBox") <= 0) stacks.erase(stack);
    json::object members{
        {"heroResponseDtos", heroes}, {"itemsRemain", json::object()}, {"isSuccess", true}};
    return Ok(context, std::move(members));
}

}  // namespace

// All three handlers start from context.Player(), and each is registered with session access.
void RegisterBreedRoutes(Router& router) {
    router.Post(std::string(kBreedPath), Access::Session, Breed);
    router.Post(std::string(kUnlockPath), Access::Session, Unlock);
    router.Post(std::string(kOpenPath), Access::Session, Open);
}

}  // namespace Velkar::Sandbox
