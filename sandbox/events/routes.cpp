// Quests: the daily and weekly groups the client counts and posts whole, the campaign quest
// chains that the server advances, and their daily and weekly resets.

#include <boost/json/serialize.hpp>

#include "sandbox/boot/player.h"
#include "sandbox/core/content.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/battlepass_routes.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr std::int64_t kDeepBottomExplorer = 11;

namespace QuestError {
inline constexpr int NotComplete = 4101;
inline constexpr int NotEnoughPoints = 4102;
inline constexpr int UnknownQuest = 4103;
}  // namespace QuestError

constexpr std::int64_t WeekMs = 7 * DayMs;

// The configuration tables the quests read, parsed from the served document.
std::shared_ptr<const json::object> ConfigTables(const Server& server) {
    return server.GetContent().Object("config/ALL_CONFIG.json");
}

const json::array& Table(const json::object& config, std::string_view name) {
    static const json::array none;
    const auto* table = config.if_contains(name);
    return table != nullptr && table->is_array() ? table->get_array() : none;
}

json::object Members(const ItemList& items) {
    json::object out;
    for (const auto& [id, amount] : items) {
        const double before = out.contains(id) ? out[id].as_double() : 0;
        out[id] = before + amount;
    }
    return out;
}

json::object& QuestSection(Account& account) {
    return ObjectAt(account.save, "quest");
}

// The saved group's progress by quest id: the save holds the server's list form.
json::object ProgressById(const json::object& group) {
    json::object byId;
    if (const auto* list = group.if_contains("progress"); list && list->is_array()) {
        for (const auto& entry : list->get_array()) {
            if (!entry.is_object()) continue;
            byId[TextOf(entry.get_object(), "questConfigId")] = entry;
        }
    }
    return byId;
}

json::array ProgressList(const json::object& byId) {
    json::array list;
    for (const auto& [id, entry] : byId) list.push_back(entry);
    return list;
}

bool Flag(const json::array& flags, std::size_t i) {
    return i < flags.size() && flags[i].is_bool() && flags[i].as_bool();
}

// Applies a posted group: counts as posted, claims only of complete quests, chests only within
// the points earned. Nothing changes when something is refused.
// While the deep-bottom explorer runs, a daily chest also pays its coins.
bool DeepBottomExplorerRuns(Account& account, std::int64_t now) {
    for (const json::value& value : ArrayAt(ObjectAt(account.save, "events"), "eventList")) {
        if (!value.is_object()) continue;
        const json::object& unit = value.as_object();
        const json::value* id = unit.if_contains("eventId");
        const bool explorer =
            id != nullptr && ((id->is_string() && id->as_string() == "DeepBottomExplorer") ||
                              IntOf(unit, "eventId") == kDeepBottomExplorer);
        if (explorer) return IntOf(unit, "endTime") > now;
    }
    return false;
}

HttpResponse SyncGroup(Context& context, std::string_view groupKey, std::string_view questTable,
                       std::string_view chestTable, bool daily) {
    Account& account = context.Player();
    const json::object& request = context.Body();
    const auto* posted = request.if_contains("questData");
    if (posted == nullptr || !posted->is_object())
        return Refuse(400, ErrorCode::BadRequest, "questData is missing");
    const json::object& group = posted->get_object();
    const auto* progress = group.if_contains("progress");
    if (progress == nullptr || !progress->is_object())
        return Refuse(400, ErrorCode::BadRequest, "progress must be an object keyed by quest id");

    const auto configDocument = ConfigTables(context.server);
    const json::object& config = *configDocument;
    json::object required;
    json::object points;
    for (const auto& row : Table(config, questTable)) {
        if (!row.is_object()) continue;
        const json::object& r = row.get_object();
        required[TextOf(r, "id")] = IntOf(r, "requireNumber");
        points[TextOf(r, "id")] = IntOf(r, "point");
    }
    json::object& section = QuestSection(account);
    json::object& saved = ObjectAt(section, groupKey);
    json::object byId = ProgressById(saved);
    int earned = 0;
    for (const auto& [id, value] : progress->get_object()) {
        if (!value.is_object()) continue;
        const json::object& entry = value.get_object();
        const std::int64_t acquired = IntOf(entry, "acquireNumber");
        const bool claimed = BoolOf(entry, "isClaimed");
        const bool wasClaimed = byId.contains(id) && BoolOf(byId[id].get_object(), "isClaimed");
        if (claimed && !wasClaimed && required.contains(id) && acquired < required[id].as_int64()) {
            return Refuse(400, QuestError::NotComplete, "QUEST_NOT_COMPLETE");
        }
        if (claimed && points.contains(id)) earned += static_cast<int>(points[id].as_int64());
    }
    const json::array& chests = Table(config, chestTable);
    const json::array* postedFlags = nullptr;
    if (const auto* flags = group.if_contains("claimReward"); flags && flags->is_array())
        postedFlags = &flags->get_array();
    const json::array savedFlags = saved.contains("claimReward") && saved["claimReward"].is_array()
                                       ? saved["claimReward"].get_array()
                                       : json::array{};
    ItemList granted;
    json::array newFlags;
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const bool want = postedFlags != nullptr && Flag(*postedFlags, i);
        const bool had = Flag(savedFlags, i);
        if (want && !had) {
            const json::object& chest = chests[i].get_object();
            if (earned < IntOf(chest, "requirePoint"))
                return Refuse(400, QuestError::NotEnoughPoints, "QUEST_NOT_ENOUGH_POINTS");
            for (auto& item : ParseItems(TextOf(chest, "reward"))) granted.push_back(item);
            if (daily && DeepBottomExplorerRuns(account, context.Now()))
                for (auto& item : ParseItems(TextOf(chest, "deepBottomExplorerRewards")))
                    granted.push_back(item);
        }
        newFlags.push_back(want || had);
    }
    // The list stays as long as the client keeps it: an absent flag is an unclaimed chest.
    const std::size_t kept = std::max(postedFlags ? postedFlags->size() : 0, savedFlags.size());
    while (newFlags.size() > kept && newFlags.back() == false) newFlags.pop_back();
    for (const auto& [id, value] : progress->get_object()) {
        if (!value.is_object()) continue;
        const json::object& entry = value.get_object();
        const bool wasClaimed = byId.contains(id) && BoolOf(byId[id].get_object(), "isClaimed");
        byId[id] = json::object{{"questConfigId", id},
                                {"acquireNumber", IntOf(entry, "acquireNumber")},
                                {"isClaimed", wasClaimed || BoolOf(entry, "isClaimed")}};
    }
    saved["progress"] = ProgressList(byId);
    saved["claimReward"] = std::move(newFlags);
    ItemChange change(account);
    change.Grant(granted);
    json::object answer;
    change.WriteTo(answer);
    answer["itemsRemain"] = Members(granted);
    // The chests' pass points fill the season as well as the inventory's count of them.
    std::int64_t passPoints = 0;
    for (const auto& [id, amount] : granted)
        if (id == kPassPointItem) passPoints += static_cast<std::int64_t>(amount);
    AddPassPoints(context.server, account, passPoints);
    answer["pointBattlePass"] = passPoints;
    if (daily) {
        answer["battlePass"] = account.save.contains("battlePass")
                                   ? PassRecord(context.server, account)
                                   : json::value(nullptr);
    }
    return Ok(context, std::move(answer));
}

// The player's value for a campaign chain, as the server counts it.
std::int64_t ChainValue(const Account& account, std::string_view type) {
    const json::object& save = account.save;
    const auto section = [&](std::string_view key) -> const json::object* {
        const auto* value = save.if_contains(key);
        return value != nullptr && value->is_object() ? &value->get_object() : nullptr;
    };
    if (type == "CompleteStage" || type == "CompleteArea") {
        const auto* lb = section("lb");
        return lb != nullptr ? IntOf(*lb, "currentAreaStage") : 0;
    }
    if (type == "ReachPlayerLevel") {
        const auto* progress = section("progress");
        return progress != nullptr ? IntOf(*progress, "currentLevel") : 0;
    }
    if (type == "ReachVIPLevel") {
        const auto* progress = section("progress");
        return progress != nullptr ? IntOf(*progress, "currentLevelVip") : 0;
    }
    if (type == "ReachHeroLevel") {
        std::int64_t best = 0;
        if (const auto* inventory = section("inventory")) {
            if (const auto* heroes = inventory->if_contains("heroResponseDtos");
                heroes && heroes->is_array()) {
                for (const auto& hero : heroes->get_array())
                    if (hero.is_object()) best = std::max(best, IntOf(hero.get_object(), "level"));
            }
        }
        return best;
    }
    if (type == "LinkAccount") {
        const auto* login = section("accountLogin");
        if (login == nullptr) return 0;
        for (const char* key : {"googleId", "gameCenterId", "facebookId"})
            if (!TextOf(*login, key).empty()) return 1;
        const auto* pass = login->if_contains("drumvalePass");
        return pass != nullptr && pass->is_object() && !TextOf(pass->get_object(), "email").empty()
                   ? 1
                   : 0;
    }
    return 0;
}

// A campaign quest as the save and the push carry it.
json::object CampaignQuest(const Account& account, const json::object& row) {
    const std::string type = TextOf(row, "typeCampaign");
    const std::int64_t value = ChainValue(account, type);
    return json::object{{"id", TextOf(row, "campaignQuestId")},
                        {"type", type},
                        {"group", "Campaign"},
                        {"progress", value},
                        {"requiredNumber", IntOf(row, "requireNumber")},
                        {"requires", json::array{}},
                        {"isClaimed", false}};
}

json::array& SavedQuests(Account& account) {
    return ArrayAt(ObjectAt(account.save, "allQuest"), "quests");
}

// The server cannot see a visit to the community page: the client completes that quest itself.
constexpr std::string_view kVisitFanpage = "VisitFanpage";

// Keeps the current quest of every campaign chain at the player's value and pushes the quests
// that moved, as the server does when a stage is cleared, a level gained or an account linked.
void FollowCampaignQuests(Server& server, Account& account) {
    json::array changed;
    for (auto& entry : SavedQuests(account)) {
        if (!entry.is_object()) continue;
        json::object& quest = entry.get_object();
        const std::string type = TextOf(quest, "type");
        if (TextOf(quest, "group") != "Campaign" || BoolOf(quest, "isClaimed") ||
            type == kVisitFanpage)
            continue;
        const std::int64_t value = ChainValue(account, type);
        if (value == IntOf(quest, "progress")) continue;
        quest["progress"] = value;
        changed.push_back(quest);
    }
    if (changed.empty()) return;
    const json::object data{{"userId", account.id}, {"quests", std::move(changed)}};
    server.Push(account.id, "QuestNotification", ToText(data));
}

HttpResponse ClaimCampaignQuest(Context& context) {
    Account& account = context.Player();
    const std::string questId = TextOf(context.Body(), "questId");
    json::array& quests = SavedQuests(account);
    json::object* quest = nullptr;
    for (auto& entry : quests) {
        if (!entry.is_object()) continue;
        json::object& q = entry.get_object();
        if (TextOf(q, "group") == "Campaign" && TextOf(q, "id") == questId) quest = &q;
    }
    if (quest == nullptr || BoolOf(*quest, "isClaimed"))
        return Refuse(400, QuestError::UnknownQuest, "QUEST_NOT_FOUND");
    // The server counts campaign quests itself: the player's state decides, not the record.
    const std::string type = TextOf(*quest, "type");
    const auto configDocument = ConfigTables(context.server);
    const json::object& config = *configDocument;
    const json::array& rows = Table(config, "CampaignQuestConfig");
    const json::object* row = nullptr;
    const json::object* next = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_object()) continue;
        const json::object& r = rows[i].get_object();
        if (row != nullptr && next == nullptr &&
            TextOf(r, "typeCampaign") == TextOf(*row, "typeCampaign"))
            next = &r;
        if (TextOf(r, "campaignQuestId") == questId) row = &r;
    }
    if (row == nullptr) return Refuse(400, QuestError::UnknownQuest, "QUEST_NOT_FOUND");
    json::object current = CampaignQuest(account, *row);
    if (type == kVisitFanpage) current["progress"] = IntOf(*row, "requireNumber");
    if (IntOf(current, "progress") < IntOf(*row, "requireNumber"))
        return Refuse(400, QuestError::NotComplete, "QUEST_NOT_COMPLETE");
    (*quest)["isClaimed"] = true;
    (*quest)["progress"] = current.at("progress");
    const ItemList granted = ParseItems(TextOf(*row, "reward"));
    ItemChange change(account);
    change.Grant(granted);
    json::object answer;
    change.WriteTo(answer);
    answer["itemsRemain"] = Members(granted);
    const auto* progress = account.save.if_contains("progress");
    answer["currentLevelVip"] = progress != nullptr && progress->is_object()
                                    ? IntOf(progress->get_object(), "currentLevelVip")
                                    : 0;
    answer["freeArenaTicket"] = 0;
    if (next != nullptr) {
        json::object nextQuest = CampaignQuest(account, *next);
        quests.push_back(nextQuest);
        answer["campaignQuest"] = std::move(nextQuest);
    } else {
        answer["campaignQuest"] = nullptr;
    }
    return Ok(context, std::move(answer));
}

// A new day empties the daily counts and chests; a new week the weekly ones. A group that
// never had a reset time only gets one.
void ResetGroups(Server& server, Account& account) {
    const std::int64_t now = server.Now();
    json::object& section = QuestSection(account);
    const auto reset = [&](std::string_view key, std::int64_t next) {
        json::object& group = ObjectAt(section, key);
        const std::int64_t due = IntOf(group, "resetTime");
        if (due != 0 && due <= now) {
            json::object byId = ProgressById(group);
            for (auto& [id, entry] : byId)
                entry =
                    json::object{{"questConfigId", id}, {"acquireNumber", 0}, {"isClaimed", false}};
            group["progress"] = ProgressList(byId);
            group["claimReward"] = json::array{};
        }
        if (due == 0 || due <= now) group["resetTime"] = next;
    };
    const std::int64_t tomorrow = ServerDayStart(now) + DayMs;
    reset("dailyQuest", tomorrow);
    reset("weeklyQuest", ServerDayStart(now) + WeekMs);
}

}  // namespace

void RegisterEventsRoutes(Router& router) {
    router.Post(GameRoute("/quest/sync-daily-quest"), Access::Session, [](Context& context) {
        return SyncGroup(context, "dailyQuest", "DailyQuestConfig", "DailyQuestReward", true);
    });
    router.Post(GameRoute("/quest/sync-weekly-quest"), Access::Session, [](Context& context) {
        return SyncGroup(context, "weeklyQuest", "WeeklyQuestConfig", "WeeklyQuestReward", false);
    });
    router.Post(GameRoute("/quest/claim-campaign-quest"), Access::Session, ClaimCampaignQuest);
    router.OnNewDay(ResetGroups);
    router.OnSignIn(FollowCampaignQuests);
    router.OnPlayerChanged(FollowCampaignQuests);
}

}  // namespace Velkar::Sandbox
