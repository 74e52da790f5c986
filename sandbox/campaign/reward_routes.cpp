// The idle-chest event, the wall of honour's ladders and their milestone rewards, the
// free-reward ads and the ad team buff.

#include <algorithm>
#include <array>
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

namespace RewardError {
inline constexpr int UnknownLadder = 4400;
inline constexpr int UnknownReward = 4403;
inline constexpr int WatchMore = 4404;
}  // namespace RewardError

constexpr std::int64_t kIdleEventMultiple = 2;
constexpr std::int64_t kAdBuffMs = 30 * 60'000;
constexpr std::int64_t kAdsPerBuff = 3;

// A ladder of the wall of honour: its milestones and how the player's score is read.
struct Ladder {
    std::string_view name;      // the progression name the client sends
    std::string_view table;     // the configuration table of its milestones
    std::string_view scoreKey;  // "stage" for the stage ladder, else "score"
    std::string_view tower;     // the tower whose floors count, empty for the stage ladder
};

constexpr std::array<Ladder, 5> kLadders{{
    {"stageProgression", "StageProgression", "stage", ""},
    {"humanProgression", "HumanProgression", "score", "human"},
    {"beastProgression", "BeastProgression", "score", "beast"},
    {"machineProgression", "MachineProgression", "score", "machine"},
    {"worldTowerProgression", "WorldTowerProgression", "score", "world"},
}};

const Ladder* FindLadder(std::string_view name) {
    for (const Ladder& ladder : kLadders)
        if (ladder.name == name) return &ladder;
    return nullptr;
}

// The milestones of a ladder: from its table, else every tenth floor (or every tenth stage of
// each area) with gems that grow with it.
std::vector<std::pair<std::int64_t, ItemList>> Milestones(const Server& server,
                                                          const Ladder& ladder) {
    std::vector<std::pair<std::int64_t, ItemList>> out;
    for (const json::value& row : ConfigRows(server, ladder.table)) {
        if (row.is_object())
            out.emplace_back(IntOf(row.as_object(), ladder.scoreKey),
                             ParseItems(TextOf(row.as_object(), "reward")));
    }
    if (!out.empty()) return out;
    for (int step = 1; step <= 10; ++step) {
        const std::int64_t score = ladder.tower.empty() ? step * 1000 + 10 : step * 10;
        out.emplace_back(score, ItemList{{"CUR2", 100.0 * step}});
    }
    return out;
}

std::int64_t Score(const Account& account, const Ladder& ladder) {
    const json::object& save = account.save;
    if (ladder.tower.empty()) {
        const auto* lb = save.if_contains("lb");
        return lb && lb->is_object() ? IntOf(lb->as_object(), "currentAreaStage") : 0;
    }
    const auto* tower = save.if_contains("tower");
    if (!tower || !tower->is_object()) return 0;
    const auto* infos = tower->as_object().if_contains("towerInfos");
    if (!infos || !infos->is_array()) return 0;
    for (const json::value& info : infos->as_array()) {
        if (!info.is_object()) continue;
        std::string type = TextOf(info.as_object(), "type");
        std::transform(type.begin(), type.end(), type.begin(), ::tolower);
        if (type.find(ladder.tower) != std::string::npos) return IntOf(info.as_object(), "floors");
    }
    return 0;
}

json::array& Claimed(Account& account, const Ladder& ladder) {
    return ArrayAt(account.Feature("wallOfHonor"), ladder.name);
}

bool IsClaimed(Account& account, const Ladder& ladder, std::int64_t score) {
    for (const json::value& v : Claimed(account, ladder))
        if (v.is_int64() && v.as_int64() == score) return true;
    return false;
}

json::object PlayerEntry(const Account& account, bool claimed) {
    const auto* progress = account.save.if_contains("progress");
    const json::object none;
    const json::object& p = progress && progress->is_object() ? progress->as_object() : none;
    return {{"userId", account.id},
            {"nickName", TextOf(account.save, "name")},
            {"currentLevel", IntOf(p, "currentLevel", 1)},
            {"avatarId", TextOf(p, "avatarId")},
            {"frameId", TextOf(p, "avatarFrameId")},
            {"timestamp", 0},
            {"claimed", claimed}};
}

// Every milestone the player has reached, held by the first player of this sandbox to reach
// it; the player's own claim shows in `claimed`.
json::object LadderStatus(Context& context, const Ladder& ladder) {
    Account& self = context.Player();
    json::object data;
    json::object dataList;
    for (const auto& [score, reward] : Milestones(context.server, ladder)) {
        json::array holders;
        for (Account* other : context.server.GetState().Accounts()) {
            if (Score(*other, ladder) >= score)
                holders.push_back(PlayerEntry(*other, IsClaimed(self, ladder, score)));
        }
        if (holders.empty()) continue;
        const std::string key = std::to_string(score);
        json::object first = holders.front().as_object();
        first["claimed"] = IsClaimed(self, ladder, score);
        data[key] = std::move(first);
        dataList[key] = std::move(holders);
    }
    return {{"data", std::move(data)}, {"dataList", std::move(dataList)}};
}

HttpResponse ClaimLadderReward(Context& context) {
    const Ladder* ladder = FindLadder(TextOf(context.Body(), "progressionName"));
    if (ladder == nullptr)
        return Refuse(400, RewardError::UnknownLadder, "STRING_LADDER_NOT_FOUND");
    const std::int64_t score = IntOf(context.Body(), "score");
    Account& account = context.Player();
    for (const auto& [milestone, reward] : Milestones(context.server, *ladder)) {
        if (milestone != score) continue;
        if (IsClaimed(account, *ladder, score)) return RefuseAlreadyClaimed();
        if (Score(account, *ladder) < score)
            return RefuseNotReached("STRING_MILESTONE_NOT_REACHED");
        Claimed(account, *ladder).push_back(score);
        json::object& wall = ObjectAt(account.save, "wallOfHonor");
        wall[ladder->name] = IntOf(wall, ladder->name) + 1;
        ItemChange items(account);
        items.Grant(reward);
        json::object gained;
        for (const auto& [id, amount] : reward) gained[id] = NumberOf(gained, id) + amount;
        json::object members{{"itemsGet", gained}, {"currentReward", gained}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    return Refuse(400, RewardError::UnknownReward, "STRING_MILESTONE_NOT_FOUND");
}

HttpResponse ClaimAllLadderRewards(Context& context) {
    Account& account = context.Player();
    ItemList gains;
    json::object claimedScores;
    json::object& wall = ObjectAt(account.save, "wallOfHonor");
    for (const Ladder& ladder : kLadders) {
        const std::int64_t reached = Score(account, ladder);
        for (const auto& [score, reward] : Milestones(context.server, ladder)) {
            if (score > reached || IsClaimed(account, ladder, score)) continue;
            Claimed(account, ladder).push_back(score);
            wall[ladder.name] = IntOf(wall, ladder.name) + 1;
            for (const auto& gain : reward) gains.push_back(gain);
        }
        claimedScores[ladder.name] = Claimed(account, ladder);
    }
    if (gains.empty()) return RefuseNotReached("STRING_NOTHING_TO_CLAIM");
    ItemChange items(account);
    items.Grant(gains);
    json::object members{{"claimedScores", std::move(claimedScores)}};
    items.WriteTo(members);
    return Ok(context, std::move(members));
}

// ---- Ad team buff: every third ad watched starts half an hour of the buff ----

HttpResponse ViewBuffAd(Context& context) {
    json::object& buff = context.Player().Feature("adBuff");
    buff["buffAdNumber"] = IntOf(buff, "buffAdNumber") + 1;
    return Ok(context, {{"buffAdNumber", IntOf(buff, "buffAdNumber")}});
}

HttpResponse EarnBuff(Context& context) {
    json::object& buff = context.Player().Feature("adBuff");
    if (IntOf(buff, "buffAdNumber") < kAdsPerBuff)
        return Refuse(400, RewardError::WatchMore, "STRING_WATCH_MORE_ADS");
    buff["buffAdNumber"] = IntOf(buff, "buffAdNumber") - kAdsPerBuff;
    buff["buffLastTime"] = std::max(context.Now(), IntOf(buff, "buffLastTime")) + kAdBuffMs;
    return Ok(context, {{"buffLastTime", IntOf(buff, "buffLastTime")},
                        {"buffAdNumber", IntOf(buff, "buffAdNumber")}});
}

}  // namespace

void RegisterRewardRoutes(Router& router) {
    router.Get(GameRoute("/idle-reward/event/config"), Access::Session, [](Context& context) {
        return Ok(context, {{"IdleRewardEventConfig",
                             json::array{json::object{{"multiple", kIdleEventMultiple}}}}});
    });
    router.Post(GameRoute("/progression/status"), Access::Session, [](Context& context) {
        const Ladder* ladder = FindLadder(TextOf(context.Body(), "progressionName"));
        if (ladder == nullptr)
            return Refuse(400, RewardError::UnknownLadder, "STRING_LADDER_NOT_FOUND");
        return Ok(context, LadderStatus(context, *ladder));
    });
    router.Get(
        GameRoute("/progression/check-unclaimed-reward"), Access::Session, [](Context& context) {
            json::object data;
            for (const Ladder& ladder : kLadders) {
                bool waiting = false;
                const std::int64_t reached = Score(context.Player(), ladder);
                for (const auto& [score, reward] : Milestones(context.server, ladder))
                    waiting = waiting ||
                              (score <= reached && !IsClaimed(context.Player(), ladder, score));
                data[ladder.name] = waiting;
            }
            return Ok(context, {{"data", std::move(data)}});
        });
    router.Post(GameRoute("/progression/claim-reward"), Access::Session, ClaimLadderReward);
    router.Post(GameRoute("/progression/all/claim-reward"), Access::Session, ClaimAllLadderRewards);
    router.Post(GameRoute("/user/formation/view-buff-ad"), Access::Session, ViewBuffAd);
    router.Post(GameRoute("/user/formation/buff"), Access::Session, EarnBuff);
}

}  // namespace Velkar::Sandbox
