// The prize hunt: the rooms of the served configuration with their occupancy, joining and
// leaving a room, the search (a bot like the player's team is found after a short wait and the
// battle is fought at once: the stakes change hands less the room's fee), its cancel, the day's
// wins per room and their chests, and the record of the last battles.

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/battle/replay.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/clock.h"
#include "sandbox/core/content.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"
#include "sandbox/socket/session.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

namespace HuntError {
// These codes travel as the status of socket replies; ClaimRoom also uses Unknown in its HTTP
// refusal.
inline constexpr int Unknown = 4601;
inline constexpr int NotInRoom = 4602;
inline constexpr int Searching = 4603;
inline constexpr int Team = 4604;
inline constexpr int Stake = 4605;
// The cancel came after the opponent was found.
inline constexpr int TooLate = 20017;
}  // namespace HuntError

// Time from the accepted search to the fight. During it the player can still cancel, leave or join
// another room.
constexpr std::int64_t kMatchMs = 2500;
// The fight's end follows its match as a battle message of its own, once the client has had
// the time to start the replay.
constexpr std::int64_t kEndAfterMatchMs = 8000;
// Match puts new reports in front, so cutting the list to this length drops the oldest.
constexpr std::size_t kHistoryKept = 20;
// TeamComplete asks for exactly this many filled places before a search may begin.
constexpr int kTeamSize = 5;
// The hunt's bots have numbers for ids, as players do, from here on: a range no signed-up
// player reaches.
constexpr std::int64_t kBotIds = 40'000'000;
constexpr std::string_view kBotNames[] = {"Grimtooth", "Vael the Swift", "Iron Marta",
                                          "Ossian",    "Kira Dawnblade", "The Pale Duke"};
// Names and faces are paired by position, and Match picks its index from the number of names. Both
// lists must therefore stay equally long and in the same order.
constexpr std::string_view kBotFaces[] = {"CHAR_LB05", "CHAR_LM06", "CHAR_EH04",
                                          "CHAR_LH12", "CHAR_CM01", "CHAR_EB04"};

// Returns null for an unknown room. Handlers look the room up again by id each time and do not
// keep the row.
const json::object* Room(const Server& server, std::string_view roomId) {
    return ConfigRow(server, "RoomConfig", "roomId", roomId);
}

json::object& Hunt(Account& account) {
    return ObjectAt(account.save, "prizeHunt");
}

// One entry per room, holding the wins of the day and whether the chest was taken. CountWin adds
// entries, ClaimRoom reads them, and the new-day hook empties the list.
json::array& Days(Account& account) {
    return ArrayAt(Hunt(account), "claimRewards");
}

// The fee share of a room: the number its fee text begins with ("5%" is 5).
double FeePercent(const json::object& room) {
    const std::string text = TextOf(room, "fee");
    try {
        // stod reads the leading number and ignores what follows. A negative fee is raised to 0,
        // so a winner is never paid more than the pot.
        return std::max(0.0, std::stod(text));
    } catch (const std::exception&) {
        // Text that does not begin with a number, or a number out of range, makes stod throw; the
        // room then takes no fee.
        return 0;
    }
}

// An entry that is not text becomes an empty id and is not dropped, so the others keep their
// places and TeamComplete sees the gap.
std::vector<std::string> Formation(Account& account) {
    std::vector<std::string> ids;
    for (const json::value& id : ArrayAt(Hunt(account), "attackFormation"))
        ids.push_back(id.is_string() ? std::string(id.get_string()) : std::string());
    return ids;
}

bool TeamComplete(Account& account) {
    const std::vector<std::string> ids = Formation(account);
    return static_cast<int>(ids.size()) == kTeamSize &&
           std::none_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); });
}

// Fills in status 0 and an empty error only where the record lacks them. ReplyError sets both
// itself, so its values pass through unchanged.
void Reply(SocketContext& context, std::string_view type, json::object record) {
    if (!record.contains("status")) record["status"] = 0;
    if (!record.contains("error")) record["error"] = "";
    context.session.Push(type, json::serialize(record));
}

void ReplyError(SocketContext& context, std::string_view type, int status,
                std::string_view message) {
    Reply(context, type, json::object{{"status", status}, {"error", message}});
}

// Where each player is: the room joined and a search under way.
struct Seat {
    std::string roomId;
    bool searching = false;
    // Zero means that no timer is waiting. StopSearch and the timer's own callback both set it
    // back to zero.
    Clock::TimerId timer = 0;
};

// Seats are kept by account id and only in memory, so joined rooms and searches are not part of
// the save.
struct Hunters {
    std::map<std::string, Seat> seats;

    int Present(const std::string& roomId) const {
        int present = 0;
        for (const auto& [user, seat] : seats) present += seat.roomId == roomId ? 1 : 0;
        return present;
    }
    // Cancels the waiting timer and clears the flag together. It also works on a seat without a
    // search, which is why joining and leaving call it unasked.
    void StopSearch(Server& server, Seat& seat) {
        if (seat.timer != 0) server.GetClock().Cancel(seat.timer);
        seat.timer = 0;
        seat.searching = false;
    }
};

// Players of the sample world sitting in each room besides the real ones.
int Regulars(const std::string& roomId) {
    int hash = 0;
    for (const char c : roomId) hash = (hash * 31 + c) % 97;
    return 3 + hash % 11;
}

// Raises the room's count for the day. The first win in a room has no entry yet and adds one with
// a count of 1 and the chest unclaimed.
void CountWin(Account& account, const std::string& roomId) {
    for (json::value& day : Days(account)) {
        if (!day.is_object() || TextOf(day.as_object(), "roomId") != roomId) continue;
        day.as_object()["totalWinToday"] = IntOf(day.as_object(), "totalWinToday") + 1;
        return;
    }
    Days(account).push_back(
        json::object{{"roomId", roomId}, {"totalWinToday", 1}, {"claimed", false}});
}

// Fights the match and settles the stakes; the search result the client receives.
// The match found for a search, and the end of its fight, which goes out later.
struct FoundMatch {
    json::object reply;
    json::object end;
};

// Runs the fight at once and settles everything in the save: stake, winnings, daily win and
// report. The two records it returns only tell the client about it, so the later end message
// changes nothing.
FoundMatch Match(Server& server, Account& account, const json::object& room) {
    const auto stakes = ParseItems(TextOf(room, "bet"));
    // The last item of the bet text is the one staked. A room without a bet is played for 0 of the
    // fallback item.
    const std::string itemId = stakes.empty() ? std::string("VELK") : stakes.back().first;
    const double stake = stakes.empty() ? 0 : stakes.back().second;
    const std::int64_t now = server.Now();
    // The bot changes with each second of server time. At 13000 ms the index is 13 % 6 = 1, so the
    // opponent is the second name and its id is 40000002.
    const std::size_t bot = static_cast<std::size_t>(now / 1000) % std::size(kBotNames);
    const std::string botId = std::to_string(kBotIds + static_cast<std::int64_t>(bot) + 1);
    const std::string name(kBotNames[bot]);
    const std::string face(kBotFaces[bot]);

    const std::vector<FightSlot> players = TeamOfCards(account.save, Formation(account));
    // This local must stay for the whole function, because config refers into the document it
    // holds.
    const auto configDocument = SharedConfig(server);
    const json::object& config = *configDocument;
    const AccountBonuses bonuses = BonusesOf(config, account);
    ReplayedBattle replay = FightReplay(config, account.id, players, MirroredTeam(players, botId),
                                        botId, static_cast<std::uint32_t>(now), &bonuses);
    // The bot's place in the list shifts its level from 2 below the player to 3 above. For a
    // player of level 1 the first bot would get -1, which is raised to 1.
    const int level =
        std::max(1, static_cast<int>(IntOf(ObjectAt(account.save, "progress"), "currentLevel", 1)) +
                        static_cast<int>(bot) - 2);

    const double pot = 2 * stake;
    const double percent = FeePercent(room);
    // The fee is taken from the whole pot. With a stake of 100 and 5 percent, the pot is 200, the
    // fee 10, and the winner is paid 190.
    const double fee = pot * percent / 100;
    const double earned = replay.won ? pot - fee : 0;
    ItemChange items(account);
    // The stake leaves first in either case, and a win then pays the pot less the fee. In the
    // example above a win adds 90 overall and a loss takes 100.
    items.Pay({{itemId, stake}});
    if (replay.won) items.Grant({{itemId, earned}});
    const std::string roomId = TextOf(room, "roomId");
    if (replay.won) CountWin(account, roomId);

    // The new report goes to the front, so the list runs from the newest battle to the oldest. Its
    // changeItem is the bare stake with a sign, without the fee.
    json::array& history = ArrayAt(Hunt(account), "history");
    history.insert(history.begin(), json::object{{"attackerWin", replay.won},
                                                 {"startAt", now},
                                                 {"eloChange", 0},
                                                 {"defenderUserId", botId},
                                                 {"attackerUserId", account.id},
                                                 {"attackerReport", json::object{}},
                                                 {"defenderReport", json::object{}},
                                                 {"attackerCp", replay.fight->Power(false)},
                                                 {"defenderCp", replay.fight->Power(true)},
                                                 {"idHeadGearAttacker", ""},
                                                 {"idHeadGearDefender", ""},
                                                 {"enemyName", name},
                                                 {"enemyLevel", level},
                                                 {"enemyAvatar", face},
                                                 {"changeItem", replay.won ? stake : -stake}});
    if (history.size() > kHistoryKept) history.resize(kHistoryKept);

    // The bet changes are the stake with opposite signs for the two sides; the fee shows only in
    // playerEarned and the fee members. The item amount is read after paying and granting, so it
    // is the final balance.
    json::object end{{"status", 0},
                     {"error", ""},
                     {"playerWin", replay.won},
                     {"itemBetId", itemId},
                     {"playerBetModify", replay.won ? stake : -stake},
                     {"enemyBetModify", replay.won ? -stake : stake},
                     {"enemyNickName", name},
                     {"enemyAvatarId", face},
                     {"enemyLevel", level},
                     {"playerEarned", earned},
                     {"feeNumber", replay.won ? fee : 0.0},
                     {"feePercent", percent},
                     {"items", json::object{{itemId, ItemAmount(account, itemId)}}},
                     {"listTriggerOffer", json::array{}}};
    json::object battle = std::move(replay.battleData);
    // Called after the payments, the win count and the report, so that one mark covers all changes
    // made here.
    server.GetState().MarkChanged();
    FoundMatch found;
    found.end = json::object{{"playerWin", replay.won}, {"endPzBattleResponse", std::move(end)}};
    found.reply = json::object{{"status", 0},
                               {"error", ""},
                               {"success", true},
                               {"enemy", json::object{{"nickName", name},
                                                      {"currentLevel", level},
                                                      {"userId", botId},
                                                      {"formation", ""},
                                                      {"equipment", ""},
                                                      {"outfit", ""},
                                                      {"avatarId", face}}},
                               {"battle", std::move(battle)}};
    return found;
}

void RegisterRoomMessages(Router& router) {
    // The handlers below share this one object. Each holds a copy of the pointer, so the seats
    // live as long as a handler does.
    auto hunters = std::make_shared<Hunters>();

    router.OnSocket("GetPzRoomInfo", [hunters](SocketContext& context) {
        json::object infos;
        for (const json::value& row : ConfigRows(context.server, "RoomConfig")) {
            if (!row.is_object()) continue;
            const std::string roomId = TextOf(row.as_object(), "roomId");
            // The number shown is the fixed crowd plus the real players whose seat is in this
            // room.
            infos[roomId] = json::object{{"roomId", roomId},
                                         {"online", Regulars(roomId) + hunters->Present(roomId)}};
        }
        Reply(context, "GetPzRoomInfo", json::object{{"roomInfos", std::move(infos)}});
    });

    router.OnSocket("JoinPzRoom", [hunters](SocketContext& context) {
        const std::string roomId =
            context.body.is_object() ? TextOf(context.body.as_object(), "roomId") : std::string();
        // Checked before the seat is touched: a wrong room id leaves the player in the old room
        // with any search still running.
        if (!Room(context.server, roomId))
            return ReplyError(context, "JoinPzRoom", HuntError::Unknown, "STRING_ROOM_NOT_FOUND");
        Seat& seat = hunters->seats[context.account.id];
        // A search belongs to the room it began in, so it ends before the seat moves. Otherwise
        // the old timer would fire and play for the old room's stake.
        hunters->StopSearch(context.server, seat);
        seat.roomId = roomId;
        Reply(context, "JoinPzRoom", json::object{{"roomId", roomId}});
    });

    router.OnSocket("LeavePzRoom", [hunters](SocketContext& context) {
        const auto found = hunters->seats.find(context.account.id);
        // Leaving without a seat is answered as a success too. The timer is cancelled before the
        // seat is erased, since its id is kept there.
        if (found != hunters->seats.end()) {
            hunters->StopSearch(context.server, found->second);
            hunters->seats.erase(found);
        }
        Reply(context, "LeavePzRoom", json::object{});
    });

    // Checks room, running search, team and stake in that order, then answers and starts the wait.
    // The stake is only checked here; Match takes it when the timer fires.
    router.OnSocket("PzStartFindMatch", [hunters](SocketContext& context) {
        constexpr std::string_view type = "PzStartFindMatch";
        Seat& seat = hunters->seats[context.account.id];
        const json::object* room = Room(context.server, seat.roomId);
        if (!room) return ReplyError(context, type, HuntError::NotInRoom, "STRING_PZ_NOT_IN_ROOM");
        if (seat.searching)
            return ReplyError(context, type, HuntError::Searching, "STRING_PZ_SEARCHING");
        if (!TeamComplete(context.account))
            return ReplyError(context, type, HuntError::Team,
                              "POPUP_PRIZEHUN_FORMATION_NOT_ENOUGH");
        const auto stakes = ParseItems(TextOf(*room, "bet"));
        if (!ItemChange(context.account).CanPay(stakes))
            return ReplyError(context, type, HuntError::Stake, "POPUP_NOT_ENOUGH_VELK_JOIN_ROOM");
        seat.searching = true;
        Reply(context, type, json::object{});
        Server& server = context.server;
        // The wait holds the session only weakly, so a pending search does not keep a closed
        // connection alive.
        const std::weak_ptr<SocketSession> session = context.session.weak_from_this();
        const std::string userId = context.account.id;
        const std::string roomId = seat.roomId;
        // The callback carries ids instead of references to the seat, account or room, and looks
        // them up again when it fires, because each may have changed or gone during the wait.
        seat.timer = server.GetClock().After(kMatchMs, [hunters, &server, session, userId, roomId] {
            const auto found = hunters->seats.find(userId);
            if (found == hunters->seats.end() || !found->second.searching) return;
            // Cleared before the checks below, so the player can search again even if this search
            // ends without a match.
            found->second.searching = false;
            found->second.timer = 0;
            Account* account = server.GetState().FindById(userId);
            const json::object* room = Room(server, roomId);
            const auto live = session.lock();
            // If the account, room or session is gone, no fight takes place and no stake is paid.
            if (!account || !room || !live) return;
            FoundMatch match = Match(server, *account, *room);
            live->Push("PzEndFindMatch", json::serialize(match.reply));
            const json::object ended{
                {"status", 0}, {"error", ""}, {"endData", std::move(match.end)}};
            // Counted from the match message, so the end arrives 2500 + 8000 = 10500 ms after the
            // search began. If the session has closed by then the message is dropped, but the
            // result is already settled.
            server.GetClock().After(kEndAfterMatchMs, [session, ended] {
                if (const auto still = session.lock()) {
                    // The data member is JSON text inside the JSON message, so the receiver has to
                    // parse it a second time.
                    still->Push("Battle",
                                json::serialize(json::object{{"type", "EndSimulate"},
                                                             {"data", json::serialize(ended)}}));
                }
            });
        });
    });

    router.OnSocket("CancelPzFindMatch", [hunters](SocketContext& context) {
        constexpr std::string_view type = "CancelPzFindMatch";
        const auto found = hunters->seats.find(context.account.id);
        // The same refusal covers a player without a seat, one who never searched, and one whose
        // match was just found: in all three there is no search left to stop.
        if (found == hunters->seats.end() || !found->second.searching)
            return ReplyError(context, type, HuntError::TooLate, "STRING_PZ_MATCH_FOUND");
        hunters->StopSearch(context.server, found->second);
        Reply(context, type, json::object{});
    });
}

// ---- The day's chests and the record ----

HttpResponse ClaimRoom(Context& context) {
    Account& account = context.Player();
    const std::string roomId = TextOf(context.Body(), "roomId");
    const json::object* room = Room(context.server, roomId);
    if (!room) return Refuse(400, HuntError::Unknown, "STRING_ROOM_NOT_FOUND");
    for (json::value& day : Days(account)) {
        if (!day.is_object() || TextOf(day.as_object(), "roomId") != roomId) continue;
        json::object& d = day.as_object();
        if (BoolOf(d, "claimed")) return RefuseAlreadyClaimed();
        if (IntOf(d, "totalWinToday") < IntOf(*room, "amountWin"))
            return RefuseNotReached("STRING_WIN_MORE_BATTLES");
        d["claimed"] = true;
        const ItemList reward = ParseItems(TextOf(*room, "rewardChest"));
        ItemChange items(account);
        items.Grant(reward);
        json::object added;
        json::object remain;
        for (const auto& [id, amount] : reward) {
            // Adds up amounts of the same item: a reward listing an id with 5 and again with 3
            // reports 8 added.
            added[id] = NumberOf(added, id) + amount;
            // Read after the grant, so it is the balance the player now has, chest included.
            remain[id] = ItemAmount(account, id);
        }
        json::object members{{"itemsAdded", std::move(added)}, {"itemsRemain", std::move(remain)}};
        items.WriteTo(members);
        return Ok(context, std::move(members));
    }
    // No entry for the room means no win there today, so the answer is the same as for too few
    // wins.
    return RefuseNotReached("STRING_WIN_MORE_BATTLES");
}

// Sample reports name the player "SELF" and give their time as an offset before now.
json::array& History(Context& context) {
    Account& account = context.Player();
    json::array& history = ArrayAt(Hunt(account), "history");
    for (json::value& entry : history) {
        if (!entry.is_object()) continue;
        json::object& report = entry.as_object();
        for (const char* side : {"attackerUserId", "defenderUserId"})
            if (TextOf(report, side) == "SELF") report[side] = account.id;
        // A negative time is an offset: -60000 read at 1000000 becomes 940000. The result is
        // stored and no longer negative, so later reads leave it alone and the report does not
        // move along with the clock.
        if (IntOf(report, "startAt") < 0)
            report["startAt"] = context.Now() + IntOf(report, "startAt");
    }
    // Reading the history can rewrite the stored reports, so the save is marked as changed.
    context.Changed();
    return history;
}

}  // namespace

void RegisterPrizeHuntRoutes(Router& router) {
    RegisterRoomMessages(router);
    router.Get(GameRoute("/prize-hunt/history"), Access::Session,
               [](Context& context) { return Ok(context, {{"history", History(context)}}); });
    router.Get(GameRoute("/prize-hunt/claim-reward/progress"), Access::Session,
               [](Context& context) {
                   // Sends the day's entries as stored. A room without a win has no entry here, so
                   // the client does not get a zero count for it.
                   return Ok(context, {{"claimRewardProgress", Days(context.Player())}});
               });
    router.Post(GameRoute("/prize-hunt/claim-reward"), Access::Session, ClaimRoom);
    // The sample days belong to the player's first day; every later day starts afresh.
    router.OnNewDay([](Server&, Account& account) {
        json::object& seen = account.Feature("prizeHunt");
        // The first call finds no flag and keeps the entries; it only sets the flag. From the
        // second call on the list is emptied, which resets both the win counts and the claimed
        // chests.
        if (BoolOf(seen, "dayStarted")) Days(account).clear();
        seen["dayStarted"] = true;
    });
}

}  // namespace Velkar::Sandbox
