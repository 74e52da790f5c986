// The sandbox's training camp: three day pages that open a day apart, their quests and points
// and the five milestone chests, all from the served configuration. Quests count what the
// sandbox keeps of the player: campaign stages cleared since the camp opened, areas cleared and
// arena fights; the other kinds wait for counters the sandbox does not keep.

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

constexpr int kPages = 3;
// Counted from the day the camp is built. The pages open on the first three days, which leaves the
// remaining days to finish quests and claim chests.
constexpr int kCampDays = 7;
constexpr int kPointsPerQuest = 2;
constexpr int kUnknown = 4502;

std::int64_t StageOf(Account& account) {
    return IntOf(ObjectAt(account.save, "lb"), "currentAreaStage");
}

// What the sandbox can count for a quest kind.
std::int64_t Counted(Account& account, const json::object& camp, std::string_view kind) {
    // Measured against the startStage saved when the camp was built, so earlier campaign progress
    // does not count. The floor keeps the result from going negative if the current stage is
    // lower.
    if (kind == "BeVictoriousInTheCampaign")
        return std::max<std::int64_t>(0, StageOf(account) - IntOf(camp, "startStage"));
    // The thousands of the stage number give the area, and the area being played is not yet
    // complete. Stage 3005 gives 3 - 1 = 2 areas. A number below 1000 would give -1 and is raised
    // to 0. Unlike campaign victories, this has no starting point and covers all the player's
    // progress.
    if (kind == "CompleteArea") return std::max<std::int64_t>(0, StageOf(account) / 1000 - 1);
    if (kind == "FightInArenaPvp" || kind == "StartArenaBattle")
        return static_cast<std::int64_t>(ArrayAt(ObjectAt(account.save, "pvp"), "history").size());
    // A kind that is not counted stays at 0, so its quest cannot be claimed while it requires more
    // than that.
    return 0;
}

const json::object* QuestRow(const Server& server, std::string_view id) {
    return ConfigRow(server, "TrainingCampQuestConfig", "id", id);
}

// Returns the stored camp, building it first if needed and refreshing unlocks and progress on each
// call. The claim handlers rely on that refresh and do not count anything themselves.
json::object& Camp(Context& context) {
    Account& account = context.Player();
    json::object& camp = ObjectAt(account.save, "trainingCamp");
    // A camp without an endTime is not treated as over; the tests on pages below decide whether it
    // gets rebuilt. They also ensure that the as_array call in the refresh loop cannot throw.
    const bool over = camp.contains("endTime") && IntOf(camp, "endTime") <= context.Now();
    if (over || !camp.contains("pages") || !camp.at("pages").is_array() ||
        camp.at("pages").as_array().empty()) {
        const std::int64_t start = ServerDayStart(context.Now());
        json::array pages;
        for (int page = 1; page <= kPages; ++page) {
            json::array quests;
            const std::string prefix = "TC" + std::to_string(page);
            for (const json::value& row : ConfigRows(context.server, "TrainingCampQuestConfig")) {
                if (!row.is_object()) continue;
                const std::string id = TextOf(row.as_object(), "id");
                // Keeps ids made of the page prefix plus exactly one more character. For page 1,
                // "TC13" is taken, while "TC1" and "TC112" are left out. A page can therefore not
                // hold ids with a two-digit quest number.
                if (id.rfind(prefix, 0) != 0 || id.size() != prefix.size() + 1) continue;
                // The quest is copied into the save, with the table's name column becoming the
                // type that Counted compares. The requirement is text in the table and is turned
                // into a number once, here, so later table edits do not alter a running camp.
                quests.push_back(json::object{
                    {"id", id},
                    {"type", TextOf(row.as_object(), "name")},
                    {"progressNumber", 0},
                    {"isClaimed", false},
                    {"requiredNumber", std::atoi(TextOf(row.as_object(), "required").c_str())}});
            }
            // Each page opens a day after the one before: page 1 at the start, page 2 one day
            // later, page 3 two days later. isUnlock is only a first value, and the loop below
            // sets it again from timeUnlock.
            pages.push_back(json::object{{"page", page},
                                         {"quests", std::move(quests)},
                                         {"isUnlock", page == 1},
                                         {"timeUnlock", start + (page - 1) * DayMs}});
        }
        json::array claimed;
        for (std::size_t i = 0;
             i < ConfigRows(context.server, "TrainingCampSpecialRewardsConfig").size(); ++i)
            claimed.push_back(false);
        // startStage is taken now as the zero point for campaign quests, and CampData removes it
        // before the camp is sent. The camp is replaced as a whole, so points and claims from the
        // last one are gone.
        camp = json::object{{"pages", std::move(pages)},
                            {"endTime", start + kCampDays * DayMs},
                            {"point", 0},
                            {"specialClaimed", std::move(claimed)},
                            {"startStage", StageOf(account)}};
        context.Changed();
    }
    for (json::value& page : camp["pages"].as_array()) {
        json::object& p = page.as_object();
        // Derived from the clock on each call, so a page opens without any job having to run at
        // that moment.
        p["isUnlock"] = IntOf(p, "timeUnlock") <= context.Now();
        for (json::value& quest : p["quests"].as_array()) {
            json::object& q = quest.as_object();
            // Progress is capped at the requirement: 12 counted towards 10 is shown as 10. The cap
            // does not disturb ClaimQuest, which only asks whether progress is below the
            // requirement.
            q["progressNumber"] =
                std::min(Counted(account, camp, TextOf(q, "type")), IntOf(q, "requiredNumber"));
        }
    }
    return camp;
}

json::object CampData(Context& context) {
    // Makes a copy, so the erase below leaves startStage in the save, where Counted still needs
    // it.
    json::object camp = Camp(context);
    camp.erase("startStage");
    return camp;
}

HttpResponse ClaimQuest(Context& context) {
    json::object& camp = Camp(context);
    if (IntOf(camp, "endTime") <= context.Now()) return RefuseNotReached("STRING_EVENT_HAS_END");
    const std::string id = TextOf(context.Body(), "questId");
    for (json::value& page : camp["pages"].as_array()) {
        for (json::value& quest : page.as_object()["quests"].as_array()) {
            json::object& q = quest.as_object();
            if (TextOf(q, "id") != id) continue;
            // Checked before progress, because quests on a locked page are counted too and may
            // already be complete.
            if (!BoolOf(page.as_object(), "isUnlock"))
                return RefuseNotReached("STRING_PAGE_LOCKED");
            if (BoolOf(q, "isClaimed")) return RefuseAlreadyClaimed();
            if (IntOf(q, "progressNumber") < IntOf(q, "requiredNumber"))
                return RefuseNotReached("STRING_QUEST_NOT_COMPLETE");
            // The quest lives in the save while its rewards live in the table, so the row may no
            // longer be there. The null test below covers this: the quest is still marked and its
            // points still added.
            const json::object* row = QuestRow(context.server, id);
            q["isClaimed"] = true;
            // These points are what ClaimChest compares with a chest's price. Five claimed quests
            // make 10.
            camp["point"] = IntOf(camp, "point") + kPointsPerQuest;
            ItemChange items(context.Player());
            items.Grant(ParseItems(row ? TextOf(*row, "rewards") : std::string()));
            json::object members{{"gloriousPoint", 0}};
            items.WriteTo(members);
            return Ok(context, std::move(members));
        }
    }
    return Refuse(400, kUnknown, "STRING_QUEST_NOT_FOUND");
}

HttpResponse ClaimChest(Context& context) {
    json::object& camp = Camp(context);
    if (IntOf(camp, "endTime") <= context.Now()) return RefuseNotReached("STRING_EVENT_HAS_END");
    const json::array& chests = ConfigRows(context.server, "TrainingCampSpecialRewardsConfig");
    // A missing index becomes -1 and falls into the same refusal as one outside the table.
    const std::int64_t index = IntOf(context.Body(), "index", -1);
    // The flags were sized when the camp was built. If the table has grown since, the loop below
    // adds false entries so that claimed[i] exists for every valid index.
    json::array& claimed = ArrayAt(camp, "specialClaimed");
    if (index < 0 || index >= static_cast<std::int64_t>(chests.size()) ||
        !chests[static_cast<std::size_t>(index)].is_object())
        return Refuse(400, kUnknown, "STRING_CHEST_NOT_FOUND");
    while (claimed.size() < chests.size()) claimed.push_back(false);
    const auto i = static_cast<std::size_t>(index);
    if (claimed[i].is_bool() && claimed[i].as_bool()) return RefuseAlreadyClaimed();
    const json::object& chest = chests[i].as_object();
    // The points are a threshold and are not used up. With 10 points, a chest asking for 4 and one
    // asking for 10 can both be opened, in either order.
    if (IntOf(camp, "point") < std::atoi(TextOf(chest, "point").c_str()))
        return RefuseNotReached("STRING_NOT_ENOUGH_POINTS");
    claimed[i] = true;
    ItemChange items(context.Player());
    items.Grant(ParseItems(TextOf(chest, "rewards")));
    json::object members{{"gloriousPoint", 0}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterTrainingRoutes(Router& router) {
    // Reading the camp is also what creates it on a player's first visit, or renews it after the
    // end, through Camp.
    router.Get(GameRoute("/training-camp/current-data"), Access::Session,
               [](Context& context) { return Ok(context, {{"trainingCamp", CampData(context)}}); });
    router.Post(GameRoute("/training-camp/claim-quest"), Access::Session, ClaimQuest);
    router.Post(GameRoute("/training-camp/claim-special"), Access::Session, ClaimChest);
}

}  // namespace Velkar::Sandbox
