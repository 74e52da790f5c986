// The battle socket: the sandbox fights the server's battles itself. Streamed battles ("initbattle"
// ... "startbattle") are stepped on the sandbox's clock and sent as paced action lists; replayed
// battles ("init-simulate-...") are fought at once and sent whole.
#include <fmt/format.h>
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>
#include <map>
#include <memory>

#include "sandbox/battle/fight.h"
#include "sandbox/battle/replay.h"
#include "sandbox/campaign/grand_routes.h"
#include "sandbox/core/account_level.h"
#include "sandbox/core/clock.h"
#include "sandbox/core/content.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/events/quest_counts.h"
#include "sandbox/guild/boss_fight.h"
#include "sandbox/heroes/hero_tables.h"
#include "sandbox/maze/maze_battle.h"
#include "sandbox/maze/pass_routes.h"
#include "sandbox/modes/arena_offer.h"
#include "sandbox/register.h"
#include "sandbox/social/friend_routes.h"
#include "sandbox/socket/session.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Real milliseconds between two steps of a streamed battle. A step moves the fight by this time
// multiplied by the battle's time scale: at the default scale of 1.5, one tick covers 0.2 * 1.5 =
// 0.3 fight seconds.
constexpr std::int64_t TickMs = 200;
// Counted in fight seconds, so a faster time scale also brings the syncs closer together on the
// real clock.
constexpr double SyncEverySeconds = 1.0;
// Fight seconds per step of a battle that is fought at once. No clock is involved: a fight of 90
// seconds is run in about 900 steps inside one call.
constexpr double ReplayStepSeconds = 0.1;
// The values of "state" in an "initbattle" message that stand for a campaign stage and a tower
// floor. OnInit compares them before it asks GuildBoss::IsGuildBoss, so a guild boss state must
// differ from both or it would be fought as one of these.
constexpr int BossLoopState = 1;
constexpr int TowerState = 3;
// Account experience a won campaign stage gives.
constexpr double StageWinExperience = 50;
// A guild boss takes damage for the whole battle: its health is the damage ladder's, not its own.
constexpr double kGuildBossHealth = 1e12;
// Sent as "errorCode" by both kinds of battle, and as "status" too by the replayed ones.
constexpr int RefusedCode = 400;
constexpr std::size_t kArenaHistoryKept = 20;
constexpr double kHunterPointsPerWin = 10;
constexpr double kHunterPointsPerLoss = 3;
constexpr double kHunterTokensPerWin = 15;

// ---- Content ----

std::shared_ptr<const json::object> Config(Server& server) {
    return server.GetContent().Object("config/ALL_CONFIG.json");
}

// Accepts a table in either of two shapes: a single object, or a list whose first entry is the
// row. An empty list, a first entry that is no object and an absent table give null, so callers
// need a default. The pointer leads into `config` and lives no longer than it.
const json::object* FirstRow(const json::object& config, std::string_view table) {
    const auto* rows = config.if_contains(table);
    if (rows == nullptr) return nullptr;
    if (rows->is_object()) return &rows->get_object();
    if (rows->is_array() && !rows->get_array().empty() && rows->get_array()[0].is_object())
        return &rows->get_array()[0].get_object();
    return nullptr;
}

// Length of a battle in fight seconds, shared by streamed and replayed fights. It falls back to 90
// when the table or its field is absent.
double BattleLength(const json::object& config) {
    const json::object* row = FirstRow(config, "GameplayConfig");
    return row != nullptr ? NumberOf(*row, "battleTime", 90) : 90;
}

// Finds a campaign stage by walking the map's rows until an id matches, so the first of two equal
// ids counts. The row belongs to `config`: keep the document's shared pointer for as long as the
// row is used.
const json::object* StageRow(const json::object& config, int stage) {
    const auto* rows = config.if_contains("WorldMapConfig");
    if (rows == nullptr || !rows->is_array()) return nullptr;
    for (const auto& row : rows->get_array()) {
        if (row.is_object() && IntOf(row.get_object(), "id") == stage) return &row.get_object();
    }
    return nullptr;
}

// The stage after `stage` in the world map; without the map, the next number. A player who has
// cleared nothing yet (a stage before the first row) fights the first stage next.
int NextStage(const json::object& config, int stage) {
    // With rows 1001, 1002 and 1003: stage 0 gives 1001, stage 1001 gives 1002, and 1003, the last
    // one, gives 1003 again. A stage that no row holds and that is not before the first, such as
    // 1500, gives 1501. The order of the rows counts, not the order of their numbers.
    const auto* rows = config.if_contains("WorldMapConfig");
    if (rows == nullptr || !rows->is_array()) return stage + 1;
    bool found = false;
    bool first = true;
    for (const auto& row : rows->get_array()) {
        if (!row.is_object()) continue;
        const int id = static_cast<int>(IntOf(row.get_object(), "id"));
        // The previous row was the stage asked for, so this one follows it, whatever its number
        // is.
        if (found) return id;
        if (first && stage < id) return id;
        first = false;
        if (id == stage) found = true;
    }
    // Found but with nothing after it means the last stage of the map, which stays the highest one
    // that may be fought.
    return found ? stage : stage + 1;
}

// Splits at dashes and spaces alike: "CH01-20-3" becomes hero CH01, level 20, star 3. Parts after
// the third are ignored, which is how a campaign scale or a trial hero's gear group drops out. A
// missing level or star leaves the default of FightSlot.
FightSlot ParseSlot(std::string_view text, bool boss = false) {
    FightSlot slot;
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == '-' || c == ' ') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    // The last part has no separator after it, so it is pushed here. This also makes sure that
    // `parts` has a first entry, even for an empty text.
    parts.push_back(part);
    slot.heroId = parts[0];
    if (parts.size() > 1) slot.level = std::atoi(parts[1].c_str());
    // std::atoi gives 0 for text that is no number; the lower bound turns that into one star.
    if (parts.size() > 2) slot.star = std::max(1, std::atoi(parts[2].c_str()));
    slot.boss = boss;
    return slot;
}

// A team written "id-level-star[-scale]" per slot, slots split by ";"; an empty entry is an
// empty slot, and the campaign marks its boss by a scale of 2.
std::vector<FightSlot> TeamOf(const std::string& list) {
    // The result has five slots whatever the list holds: "A-1-1;;B-1-1" fills slots 0 and 2 and
    // leaves the other three empty, and entries after the fifth are dropped. Callers index the
    // team from 0 to 4 without checking its size.
    std::vector<FightSlot> enemies(5);
    size_t index = 0;
    size_t start = 0;
    while (index < 5) {
        const size_t end = list.find(';', start);
        const std::string entry =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!entry.empty()) enemies[index] = ParseSlot(entry, entry.ends_with("-2"));
        ++index;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return enemies;
}

}  // namespace

std::vector<FightSlot> StageEnemies(const json::object& config, int stage) {
    const json::object* row = StageRow(config, stage);
    if (row == nullptr) {
        // A stage the map lacks still has a fight: a team that grows with the stage number.
        std::vector<FightSlot> enemies(5);
        // Uses the last three digits of the stage number: stage 1005 gives level 1 + 5 * 2 = 11,
        // for three heroes of one star in the first three slots.
        const int level = 1 + (stage % 1000) * 2;
        for (int i = 0; i < 3; ++i) enemies[i] = {"CH01", level, 1, false};
        return enemies;
    }
    // The stage's fight team; the idle team for a stage that names none.
    const std::string fight = TextOf(*row, "listFollowerIdBoss");
    return TeamOf(fight.empty() ? TextOf(*row, "listFollowerId") : fight);
}

namespace {

// A tower floor fights the team its configuration row names (row id "type-floor"), the one the
// lobby showed; a floor the table lacks fights a team that grows with the floor.
std::vector<FightSlot> TowerEnemies(const json::object& config, const std::string& type,
                                    int floor) {
    if (const auto* rows = config.if_contains("TowerConfig"); rows && rows->is_array()) {
        const std::string id = type + "-" + std::to_string(floor);
        for (const auto& row : rows->get_array()) {
            if (row.is_object() && TextOf(row.get_object(), "id") == id)
                return TeamOf(TextOf(row.get_object(), "enemy"));
        }
    }
    std::vector<FightSlot> enemies(5);
    // Without a row, floor 7 gives level 5 + 28 = 33, min(5, 2 + 2) = 4 enemies and star 1 + 0 =
    // 1. Floor 12 gives level 53, five enemies, since 2 + 4 is cut to the size of the team, and
    // two stars. The two hero kinds take turns by slot.
    const int level = 5 + floor * 4;
    for (int i = 0; i < std::min(5, 2 + floor / 3); ++i)
        enemies[i] = {i % 2 == 0 ? "CM01" : "CB02", level, 1 + floor / 10, false};
    return enemies;
}

}  // namespace

ItemList TowerPrize(const json::object& config, const std::string& type, int floor) {
    if (const auto* rows = config.if_contains("TowerConfig"); rows && rows->is_array()) {
        const std::string id = type + "-" + std::to_string(floor);
        for (const auto& row : rows->get_array()) {
            if (!row.is_object() || TextOf(row.get_object(), "id") != id) continue;
            ItemList prize = ParseItems(TextOf(row.get_object(), "reward"));
            // A reward list may name an item with an amount of zero; dropping it here keeps it out
            // of both the grant and the list the client is shown.
            std::erase_if(prize, [](const auto& item) { return item.second <= 0; });
            return prize;
        }
    }
    // Floor 7 without a row pays 700.
    return {{"CUR1", 100.0 * floor}};
}

namespace {

// The player's formation: the save's hero card ids, empty slots kept.
std::vector<std::string> FormationIds(json::object& save) {
    std::vector<std::string> ids;
    const json::value* formation = save.if_contains("formationHeroes");
    const json::array* list = nullptr;
    // The formation comes in two shapes: the list of ids itself, or an object that holds the list
    // as "mainFormation". Both are read into `list`; with neither, the result is five empty ids.
    if (formation != nullptr && formation->is_array()) list = &formation->get_array();
    if (formation != nullptr && formation->is_object()) {
        const auto* main = formation->get_object().if_contains("mainFormation");
        if (main != nullptr && main->is_array()) list = &main->get_array();
    }
    if (list != nullptr) {
        for (const auto& id : *list)
            ids.push_back(id.is_string() ? std::string(id.get_string()) : "");
    }
    // Pads a short formation with empty ids and cuts a long one, so callers can match ids to the
    // five fight slots by index.
    ids.resize(5);
    return ids;
}

}  // namespace

// Joins two parts of the save: the formation gives card ids by slot, and the inventory gives the
// card behind an id. A slot whose id is empty or matches no card stays empty, so the team keeps
// its positions. The hero kind in the fight slot is the card's "followerId"; the card's own id is
// needed to find its gear.
std::vector<FightSlot> PlayerTeam(json::object& save) {
    std::vector<FightSlot> team(5);
    json::array& heroes = ArrayAt(ObjectAt(save, "inventory"), "heroResponseDtos");
    const std::vector<std::string> ids = FormationIds(save);
    for (size_t i = 0; i < ids.size(); ++i) {
        for (const auto& hero : heroes) {
            if (!hero.is_object() || TextOf(hero.get_object(), "id") != ids[i] || ids[i].empty())
                continue;
            const json::object& card = hero.get_object();
            team[i] = {TextOf(card, "followerId"), static_cast<int>(IntOf(card, "level", 1)),
                       static_cast<int>(IntOf(card, "star", 1)), false, GearOfCard(save, ids[i])};
        }
    }
    return team;
}

namespace {

// A hero-trial stage's configuration row by its number, or null.
const json::object* TrialStageRow(const json::object& config, std::int64_t stage) {
    const json::value* rows = config.if_contains("HeroTrialStageConfig");
    if (rows == nullptr || !rows->is_array()) return nullptr;
    // The number is compared as text, so stage 12 matches a row whose stage reads "12" but not
    // "012".
    for (const auto& row : rows->get_array())
        if (row.is_object() && TextOf(row.get_object(), "stage") == std::to_string(stage))
            return &row.get_object();
    return nullptr;
}

// A trial hero list, one slot per ";" entry; a gear group after the star is not fought with.
std::vector<FightSlot> TrialSlots(std::string_view list) {
    std::vector<FightSlot> slots;
    size_t start = 0;
    // The bound is inclusive so that a list ending in ";" still gets its last, empty slot. An
    // empty list gives one empty slot. The number of slots follows the list, so the caller resizes
    // the result where it needs five.
    while (start <= list.size()) {
        const size_t end = list.find(';', start);
        const std::string_view entry = list.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        slots.push_back(entry.empty() ? FightSlot{} : ParseSlot(entry));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return slots;
}

// The trial's fight: the heroes the player placed, at the levels the stage lends them (an own
// hero at its card's), against the stage's bots.
bool TrialTeams(const json::object& config, json::object& save, const json::object& body,
                std::vector<FightSlot>& players, std::vector<FightSlot>& enemies) {
    // An unknown stage returns false before either team is touched. OnSimulate does not look at
    // the result, so the formation and the mirrored opponent it has already set up are then what
    // fights.
    const json::object* row = TrialStageRow(config, IntOf(body, "heroTrialStage"));
    if (row == nullptr) return false;
    // Both lists go into one pool: the heroes the stage lends and the ones it requires. A placed
    // hero is looked up in it by kind, and where a kind occurs twice the later entry wins, so a
    // required hero overrides a lent one.
    std::vector<FightSlot> lent = TrialSlots(TextOf(*row, "trialHeroes"));
    for (const FightSlot& slot : TrialSlots(TextOf(*row, "heroRequired"))) lent.push_back(slot);
    // The formation is thrown away here: from now on the team is what the message places. Entries
    // with an index outside 0 to 4 or without a hero are skipped and leave their slot empty.
    players.assign(5, FightSlot{});
    const json::value* heroes = body.if_contains("heroes");
    if (heroes != nullptr && heroes->is_array()) {
        for (const auto& hero : heroes->get_array()) {
            if (!hero.is_object()) continue;
            const std::int64_t index = IntOf(hero.get_object(), "index", -1);
            const std::string id = TextOf(hero.get_object(), "followerId");
            if (index < 0 || index >= 5 || id.empty()) continue;
            FightSlot slot{id, 1, 1, false};
            for (const FightSlot& offered : lent)
                if (offered.heroId == id) slot = offered;
            // Level 1 is the mark of a hero not found in the pool, because the slot started at
            // that level. The player's own card of this kind then gives level and star; without
            // such a card the hero fights at level 1 with one star. A pool entry that is itself
            // level 1 takes this path as well.
            if (slot.level == 1) {
                for (const auto& card : ArrayAt(ObjectAt(save, "inventory"), "heroResponseDtos"))
                    if (card.is_object() && TextOf(card.get_object(), "followerId") == id)
                        slot = {id, static_cast<int>(IntOf(card.get_object(), "level", 1)),
                                static_cast<int>(IntOf(card.get_object(), "star", 1)), false};
            }
            players[static_cast<size_t>(index)] = slot;
        }
    }
    enemies = TrialSlots(TextOf(*row, "botFormation"));
    // Brings the bots to the five slots that the rest of the code expects: missing ones become
    // empty, extra ones are cut.
    enemies.resize(5);
    return true;
}

// A grand level's team, hired heroes included, from the level's own records.
std::vector<FightSlot> GrandPlayers(Server& server, Account& account, const std::string& level) {
    std::vector<FightSlot> team(5);
    const json::array members = GrandTeam(server, account, level);
    for (size_t i = 0; i < members.size() && i < team.size(); ++i) {
        if (!members[i].is_object()) continue;
        const json::object& hero = members[i].get_object();
        team[i] = {TextOf(hero, "followerId"), static_cast<int>(IntOf(hero, "level", 1)),
                   static_cast<int>(IntOf(hero, "star", 1)), false};
    }
    return team;
}

// The team buffs a side earns: the same-race row of the most heroes it fills.
json::object TeamBuffs(const json::object& config, const std::vector<FightSlot>& team) {
    std::vector<std::string> heroes;
    for (const FightSlot& slot : team) heroes.push_back(slot.heroId);
    const std::vector<std::string> earned = TeamBuffIds(config, heroes);
    json::array ids;
    for (const std::string& id : earned) ids.emplace_back(id);
    return {{"listIdBuff", std::move(ids)}, {"ListBonusStat", TeamBuffBonuses(config, earned)}};
}

// ---- One streamed battle ----

struct StreamedBattle {
    int state = BossLoopState;
    int stage = 0;
    std::string towerType;
    int floor = 0;
    // Filled for guild bosses alone; a text here is also the test by which the code tells such a
    // battle from the others.
    std::string shadowId;
    // Guild bosses: the chests the boss has thrown so far.
    int chestsDropped = 0;
    // A revive is offered when `canUseRevive` is set and `revived` is not, so once per battle at
    // most. While `waitingRevive` is set the ticks go on but the fight stands still until the
    // client answers.
    bool canUseRevive = false;
    bool revived = false;
    bool waitingRevive = false;
    bool started = false;
    bool paused = false;
    double timeScale = 1.5;
    // The fight time at which the next "SyncTime" is due, not a time of day.
    double nextSync = SyncEverySeconds;
    std::unique_ptr<Fight> fight;
    // The pending step, or 0 when there is none. Tick sets it to 0 as soon as its timer has fired,
    // so Forget does not cancel a timer that is already spent.
    Clock::TimerId timer = 0;
};

// Holds the streamed battles, one per connection, and the handlers of their messages. A battle is
// made by OnInit, set going by OnStart, and then kept moving by a chain of ticks: Schedule sets a
// timer, the timer calls Tick, and Tick calls Schedule again until the fight is over. Pausing,
// reviving and the time scale just change fields that the next tick reads. An instance must be
// owned by a shared_ptr, because Schedule takes a weak pointer to it. OnSimulate stands apart and
// leaves the map alone.
class Battles : public std::enable_shared_from_this<Battles> {
public:
    void OnInit(SocketContext& context);
    void OnTimeScale(SocketContext& context);
    void OnStart(SocketContext& context);
    void OnPause(SocketContext& context);
    void OnPlaySkill(SocketContext& context);
    void OnRevive(SocketContext& context);
    void OnQuit(SocketContext& context);
    void OnSimulate(SocketContext& context);

private:
    using Key = const SocketSession*;
    StreamedBattle* Find(SocketContext& context);
    void Forget(Server& server, Key key);
    void Schedule(Server& server, std::weak_ptr<SocketSession> session, std::string userId);
    void Tick(Server& server, const std::shared_ptr<SocketSession>& session,
              const std::string& userId);
    void Finish(Server& server, SocketSession& session, Account& account, StreamedBattle& battle);

    // Keyed by the address of the session, which is compared but not followed. References into the
    // map stay valid while other battles come and go, but not after their own entry is erased.
    std::map<Key, StreamedBattle> battles;
};

// The record is serialized on its own first and then travels as a string under "data", so the
// client has to parse twice: {"playerWin":true} arrives as text inside the outer message, not as a
// nested object.
void Send(SocketSession& session, std::string_view type, const json::object& record) {
    session.Push("Battle",
                 json::serialize(json::object{{"type", type}, {"data", json::serialize(record)}}));
}

void SendActions(SocketSession& session, const json::array& actions) {
    // A step in which nothing happened sends no message at all.
    if (actions.empty()) return;
    json::array list;
    for (const auto& action : actions) {
        // The action's kind is lifted out beside the action itself. at() throws when
        // "CharacterAction" is absent, so an action added to a list must carry it, as those made
        // by ActionRecord are expected to.
        list.push_back(
            json::object{{"actionType", action.at("CharacterAction")}, {"jsonData", action}});
    }
    Send(session, "ListAction", {{"actions", std::move(list)}});
}

json::object Refusal(std::string_view message) {
    return {{"errorCode", RefusedCode}, {"errorMessage", message}, {"success", false}};
}

StreamedBattle* Battles::Find(SocketContext& context) {
    const auto found = battles.find(&context.session);
    return found == battles.end() ? nullptr : &found->second;
}

// The one way to drop a battle together with its pending timer. It does nothing for a session
// without a battle, so it can be called freely, but any StreamedBattle reference or pointer of
// that session is dead afterwards.
void Battles::Forget(Server& server, Key key) {
    const auto found = battles.find(key);
    if (found == battles.end()) return;
    if (found->second.timer != 0) server.GetClock().Cancel(found->second.timer);
    battles.erase(found);
}

// Returns the record of one tower type in the save, adding one at floor 1 when there is none yet.
// The reference points into the list, so a call that adds another type can leave an earlier
// reference dangling.
json::object& TowerInfo(json::object& save, const std::string& type) {
    json::array& infos = ArrayAt(ObjectAt(save, "tower"), "towerInfos");
    for (auto& info : infos) {
        if (info.is_object() && TextOf(info.get_object(), "type") == type) return info.get_object();
    }
    infos.push_back(
        json::object{{"type", type}, {"floors", 1}, {"lstHeroId", json::array{}}, {"times", 0}});
    return infos.back().get_object();
}

void Battles::OnInit(SocketContext& context) {
    // A connection has one battle at a time: a new request drops the running one before anything
    // is checked, so a refusal below leaves the player with no battle at all.
    Forget(context.server, &context.session);
    const json::object empty;
    const json::object& body = context.body.is_object() ? context.body.get_object() : empty;
    json::object& save = context.account.save;
    // `config` refers into the shared document; this local pointer keeps the document alive while
    // the function uses it.
    const auto configDocument = Config(context.server);
    const json::object& config = *configDocument;
    StreamedBattle battle;
    battle.state = static_cast<int>(IntOf(body, "state"));
    battle.canUseRevive = BoolOf(body, "canUseRevive");
    std::vector<FightSlot> players = PlayerTeam(save);
    const bool noTeam = std::all_of(players.begin(), players.end(),
                                    [](const FightSlot& s) { return s.heroId.empty(); });
    if (noTeam) return Send(context.session, "Init", Refusal("STRING_FORMATION_EMPTY"));

    std::vector<FightSlot> enemies(5);
    if (battle.state == BossLoopState) {
        battle.stage = static_cast<int>(IntOf(body, "battleAreaStage"));
        const int cleared = static_cast<int>(IntOf(ObjectAt(save, "lb"), "currentAreaStage"));
        // The player may fight any stage up to the one after the last cleared, older ones
        // included. With 1001 cleared and 1002 next in the map, 1002 is accepted and 1003 is
        // refused.
        if (battle.stage > NextStage(config, cleared))
            return Send(context.session, "Init", Refusal("STRING_STAGE_LOCKED"));
        enemies = StageEnemies(config, battle.stage);
    } else if (battle.state == TowerState) {
        battle.towerType = TextOf(body, "towerType");
        // The floor comes from the save, not from the message, so the client chooses the tower but
        // not how high it fights. It is kept in the battle because TowerRecord raises the save's
        // floor before it looks up the prize.
        battle.floor = static_cast<int>(IntOf(TowerInfo(save, battle.towerType), "floors", 1));
        enemies = TowerEnemies(config, battle.towerType, battle.floor);
    } else if (GuildBoss::IsGuildBoss(battle.state)) {
        battle.shadowId = TextOf(body, "shadowId");
        const std::string refusal =
            GuildBoss::CheckFight(context.server, context.account, battle.state);
        if (!refusal.empty()) return Send(context.session, "Init", Refusal(refusal));
        // The boss stands alone in the fourth slot at level 1 with one star; its health is
        // replaced once the fight is built.
        enemies[3] = {battle.shadowId, 1, 1, true};
    } else {
        return Send(context.session, "Init", Refusal("STRING_UNKNOWN_BATTLE"));
    }
    const AccountBonuses bonuses = BonusesOf(config, context.account);
    // The dice are seeded with the server's time, cut to 32 bits, so the same teams can fight
    // differently at another moment. The account's bonuses go to the fight along with both teams.
    battle.fight =
        std::make_unique<Fight>(config, players, enemies, BattleLength(config),
                                static_cast<std::uint32_t>(context.server.Now()), &bonuses);
    if (!battle.shadowId.empty()) {
        // Has to follow the building of the fight, which makes the units. Both health values are
        // set, so the boss starts at full health.
        for (FightUnit& unit : battle.fight->Units()) {
            if (unit.enemy && unit.boss) unit.maxHp = unit.hp = kGuildBossHealth;
        }
    }
    json::object init{{"errorCode", 0}, {"errorMessage", ""}, {"success", true}};
    // A slot is written as text, empty for an empty slot: a player's hero as "CH01-20-3", an enemy
    // with a scale behind it, "CH01-20-3-1", or "-2" for a boss. The keys run from p1 and e1 while
    // the slots count from 0. A guild boss leaves the five enemy texts empty and is named by
    // "shadowId" instead.
    for (size_t i = 0; i < 5; ++i) {
        init[fmt::format("p{}", i + 1)] =
            players[i].heroId.empty()
                ? ""
                : fmt::format("{}-{}-{}", players[i].heroId, players[i].level, players[i].star);
        const bool guildBoss = !battle.shadowId.empty();
        init[fmt::format("e{}", i + 1)] =
            enemies[i].heroId.empty() || guildBoss
                ? ""
                : fmt::format("{}-{}-{}-{}", enemies[i].heroId, enemies[i].level, enemies[i].star,
                              enemies[i].boss ? 2 : 1);
    }
    init["totalPlayerCp"] = battle.fight->Power(false);
    init["totalEnemyCp"] = battle.fight->Power(true);
    init["shadowId"] = battle.shadowId;
    init["cooldownSkill"] = battle.fight->Cooldowns();
    init["playersBuff"] = TeamBuffs(config, players);
    init["enemiesBuff"] = TeamBuffs(config, enemies);
    // The quests count a campaign or tower fight when it is accepted, as the client does.
    if (battle.state == BossLoopState || battle.state == TowerState) {
        CountQuestActivity(
            context.server, context.account,
            battle.state == BossLoopState ? "StartCampaignBattle" : "StartTowerBattle");
        context.server.GetState().MarkChanged();
    }
    // Stored after the checks have passed. The battle does not move yet: no timer runs until
    // "startbattle" arrives.
    battles[&context.session] = std::move(battle);
    Send(context.session, "Init", init);
}

// Works before and after the start, and the next tick uses the new value. The battle takes the
// scale clamped to 0 to 4, while the answer repeats the number as it was sent. At 0 the ticks go
// on but fight time stands still.
void Battles::OnTimeScale(SocketContext& context) {
    const double scale =
        context.body.is_object() ? NumberOf(context.body.get_object(), "timeScale", 1) : 1;
    if (StreamedBattle* battle = Find(context)) battle->timeScale = std::clamp(scale, 0.0, 4.0);
    Send(context.session, "ScaleTime", {{"timeScale", scale}});
}

void Battles::OnStart(SocketContext& context) {
    StreamedBattle* battle = Find(context);
    // A repeated start must not get through: it would set off a second chain of ticks on the same
    // battle, which would then run at double speed.
    if (battle == nullptr || battle->started) return;
    battle->started = true;
    Schedule(context.server, context.session.weak_from_this(), context.account.id);
}

void Battles::OnPause(SocketContext& context) {
    // Ticks keep coming while the battle is paused, they just skip the step, so nothing has to be
    // rescheduled on resuming. A message without an object as its body ends the pause.
    if (StreamedBattle* battle = Find(context))
        battle->paused = context.body.is_object() && BoolOf(context.body.get_object(), "pause");
}

void Battles::OnPlaySkill(SocketContext& context) {
    StreamedBattle* battle = Find(context);
    // A skill is taken once the battle has started. Its actions are sent right away and not held
    // back for the next tick, and when PlaySkill returns false nothing is sent.
    if (battle == nullptr || !battle->started || !context.body.is_object()) return;
    json::array actions;
    if (battle->fight->PlaySkill(TextOf(context.body.get_object(), "characterId"), actions))
        SendActions(context.session, actions);
}

void Battles::OnRevive(SocketContext& context) {
    StreamedBattle* battle = Find(context);
    // An answer counts while the offer is open; a late or repeated one is ignored, so the team
    // cannot be revived twice.
    if (battle == nullptr || !battle->waitingRevive) return;
    battle->waitingRevive = false;
    const bool revive = context.body.is_object() && BoolOf(context.body.get_object(), "hasRevived");
    // Declining ends the battle here and now. Finish erases it and cancels the tick that is still
    // pending, so `battle` must not be used afterwards.
    if (!revive) return Finish(context.server, context.session, context.account, *battle);
    battle->revived = true;
    json::array actions;
    // No new timer is needed: the ticks went on during the wait, and the next one steps the fight
    // again.
    battle->fight->RevivePlayers(actions);
    SendActions(context.session, actions);
}

void Battles::OnQuit(SocketContext& context) {
    Forget(context.server, &context.session);
}

// Sets the timer for one more tick. The session is held weakly and the player by id, so either may
// go away before the timer fires; Tick looks the account up again.
void Battles::Schedule(Server& server, std::weak_ptr<SocketSession> session, std::string userId) {
    const auto locked = session.lock();
    if (!locked) return;
    // operator[] would add a blank battle, without a fight, for a session that has none. Call this
    // just while the session's battle is in the map, and never after Finish or Forget.
    StreamedBattle& battle = battles[locked.get()];
    // Weak: neither the sandbox nor the connection is kept alive by a pending step.
    std::weak_ptr<Battles> self = weak_from_this();
    battle.timer = server.GetClock().After(TickMs, [self, &server, session, userId] {
        const auto owner = self.lock();
        if (!owner) return;
        const auto alive = session.lock();
        // A closed connection ends the chain: its battle is erased and no further tick is set, so
        // an abandoned fight is not settled.
        if (!alive || !alive->IsOpen()) {
            if (alive) owner->battles.erase(alive.get());
            return;
        }
        owner->Tick(server, alive, userId);
    });
}

// Each chest milestone the damage reaches throws a chest out of the boss, carrying the gems
// and ore dropped so far.
void DropChests(Server& server, StreamedBattle& battle, json::array& actions) {
    // Compares the milestones the total damage has reached with the chests already thrown. One big
    // hit can pass several: with 2 thrown and 5 reached, the loop sends chests 3, 4 and 5 in this
    // one tick, each with the totals up to its own number.
    const int reached =
        GuildBoss::ChestsReached(server, battle.state, battle.fight->DamageDealt(false));
    for (; battle.chestsDropped < reached; ++battle.chestsDropped) {
        for (const FightUnit& unit : battle.fight->Units()) {
            if (!unit.enemy || !unit.boss) continue;
            json::object drop = ActionRecord(unit.id, "DropReward");
            drop["TeamId"] = 1;
            drop["Rewards"] = GuildBoss::DropTotals(battle.chestsDropped + 1);
            actions.push_back(std::move(drop));
        }
    }
}

// One step of the battle: move the fight, send what happened, sync the clock, then see whether it
// ended. The checks come after the actions are sent, so the client sees the last blow before the
// result.
void Battles::Tick(Server& server, const std::shared_ptr<SocketSession>& session,
                   const std::string& userId) {
    const auto found = battles.find(session.get());
    if (found == battles.end()) return;
    StreamedBattle& battle = found->second;
    battle.timer = 0;
    Account* account = server.GetState().FindById(userId);
    // The account was looked up by id because it may have gone since the timer was set; the battle
    // is then dropped without a result.
    if (account == nullptr) return Forget(server, session.get());
    if (!battle.paused && !battle.waitingRevive) {
        json::array actions;
        // At a scale of 2 this is 200 / 1000 * 2 = 0.4 fight seconds.
        battle.fight->Step(static_cast<double>(TickMs) / 1000.0 * battle.timeScale, actions);
        // The chests are added to the same list before it is sent, so they reach the client
        // together with the hits that earned them.
        if (!battle.shadowId.empty()) DropChests(server, battle, actions);
        SendActions(*session, actions);
        // One sync per tick is enough to keep up: at the highest scale, 4, a tick covers 0.8 fight
        // seconds, less than the one second between syncs.
        if (battle.fight->Time() >= battle.nextSync) {
            battle.nextSync += SyncEverySeconds;
            Send(
                *session, "SyncTime",
                {{"timeBattleRemain", std::max(0.0, battle.fight->Length() - battle.fight->Time())},
                 {"cooldownSkill", battle.fight->Cooldowns()}});
        }
        // Must be asked before Over(): a defeat that can still be undone would otherwise be
        // settled as a loss with no offer made. After one revive the condition no longer holds,
        // and a second defeat goes on to the other branch.
        if (battle.fight->PlayersDefeated() && battle.canUseRevive && !battle.revived) {
            battle.waitingRevive = true;
            Send(*session, "WaitingToRevive", {});
        } else if (battle.fight->Over()) {
            Finish(server, *session, *account, battle);
            // A fight ends on the clock, not on a message of the player's: what follows a change
            // of the player (the campaign quests a cleared stage moves, the power kept) runs here.
            server.PlayerChanged(*account);
            server.GetState().SaveIfChanged();
            // Finish has erased the battle, so `battle` is dangling and the Schedule below must
            // not run: it would put a blank battle in the map and step a fight that does not
            // exist.
            return;
        }
    }
    Schedule(server, session, userId);
}

// Settles a campaign fight and builds the answer. A win moves the progress, pays the stage's
// reward and gives account experience; a loss pays nothing but still gets the full record. The
// level and experience fields are read after the payment, so that they show the new state.
json::object StageRecord(Server& server, Account& account, StreamedBattle& battle, bool won,
                         const json::object& config) {
    json::object& save = account.save;
    json::object record{{"errorMessage", nullptr}, {"errorCode", 0}, {"httpCode", 200}};
    ItemChange items(account);
    json::object& lb = ObjectAt(save, "lb");
    json::object& progress = ObjectAt(save, "progress");
    if (won) {
        // Progress moves forward alone: winning an older stage again pays its reward but does not
        // set the player back.
        if (battle.stage > IntOf(lb, "currentAreaStage")) lb["currentAreaStage"] = battle.stage;
        ItemList reward;
        if (const json::object* row = StageRow(config, battle.stage)) {
            // The reward reads like "CUR1-500;CUR2-20": entries split by ";", the item id before
            // the first dash and the amount after it. An item id can therefore hold no dash
            // itself. Entries without a dash, such as the empty one a trailing ";" would leave,
            // are skipped.
            const std::string text = TextOf(*row, "bossReward");
            size_t start = 0;
            while (start < text.size()) {
                const size_t end = text.find(';', start);
                const std::string entry =
                    text.substr(start, end == std::string::npos ? std::string::npos : end - start);
                const size_t dash = entry.find('-');
                if (dash != std::string::npos)
                    reward.emplace_back(entry.substr(0, dash), std::atof(entry.c_str() + dash + 1));
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        items.Grant(reward);
        AddAccountExperience(config, account, StageWinExperience);
        CountQuestActivity(server, account, "WinBossBattle");
    }
    // The team's reward record appears with its first revive.
    std::int64_t reviveUsed = 0;
    if (const auto* team = progress.if_contains("teamReward"); team && team->is_object())
        reviveUsed = IntOf(team->get_object(), "reviveUsed");
    // The count grows once per battle in which a revive was used, won or lost. Without one the
    // save is not touched, and the record reports the count as it stood.
    if (battle.revived) ObjectAt(progress, "teamReward")["reviveUsed"] = ++reviveUsed;
    items.WriteTo(record);
    record["currentAreaStage"] = IntOf(lb, "currentAreaStage");
    record["items"] = record["rewards"];
    record["idleReward"] = json::object{};
    record["startIdleTime"] = server.Now();
    record["newLevel"] = std::max<std::int64_t>(1, IntOf(progress, "currentLevel", 1));
    record["currentExp"] = IntOf(progress, "currentExp");
    record["battleId"] = fmt::format("{}-{}", account.id, server.Now());
    record["rewardPiggyBank"] = 0;
    record["ultimateHero"] = won ? battle.fight->PlayerCasts() : 0;
    record["moreResponse"] = json::object{{"reports", battle.fight->Reports()}};
    record["hasRevived"] = battle.revived;
    record["reviveUsed"] = reviveUsed;
    return record;
}

// Settles a tower fight and builds the answer. A win opens the next floor and pays for the one
// just fought; a loss leaves the floor where it was, so the same team is met again.
json::object TowerRecord(Account& account, StreamedBattle& battle, bool won,
                         const json::object& config) {
    json::object record{{"errorMessage", nullptr}, {"errorCode", 0}, {"httpCode", 200}};
    json::object& info = TowerInfo(account.save, battle.towerType);
    ItemChange items(account);
    if (won) {
        info["floors"] = IntOf(info, "floors", 1) + 1;
        info["times"] = IntOf(info, "times") + 1;
        // Uses the floor stored at the start of the battle. The save's own value was raised two
        // lines up and would pay for the next floor.
        items.Grant(TowerPrize(config, battle.towerType, battle.floor));
    }
    items.WriteTo(record);
    record["items"] = record["rewardItems"];
    record["resetTower"] = false;
    record["towerData"] = ObjectAt(account.save, "tower");
    record["rewardPiggyBank"] = 0;
    record["ultimateHero"] = won ? battle.fight->PlayerCasts() : 0;
    record["moreResponse"] = json::object{{"reports", battle.fight->Reports()}};
    record["hasRevived"] = battle.revived;
    record["reviveUsed"] = 0;
    return record;
}

// A hero's report key as the logs write it: "hero-level-star".
json::object ReportsOf(const Fight& fight, bool enemy) {
    // The three numbers under a hero's key stand in a fixed order: damage dealt, health restored,
    // damage taken.
    json::object reports;
    for (const FightUnit& unit : fight.Units()) {
        if (unit.enemy != enemy || unit.heroId.empty()) continue;
        reports[unit.SlotText()] = json::array{unit.dealt, unit.healed, unit.taken};
    }
    return reports;
}

// A guild boss fight is settled by the damage done, not by winning, so no result is passed on.
// GuildBoss::EndRecord does the settling; the fight reports and the damage are added to its record
// here.
json::object ShadowRecord(Server& server, Account& account, StreamedBattle& battle) {
    json::array formation;
    for (const std::string& id : FormationIds(account.save)) formation.push_back(json::value(id));
    const std::int64_t damage = battle.fight->DamageDealt(false);
    json::object record =
        GuildBoss::EndRecord(server, account, battle.state, battle.shadowId, damage, formation,
                             ReportsOf(*battle.fight, false), ReportsOf(*battle.fight, true));
    record["moreResponse"] =
        json::object{{"reports", battle.fight->Reports()}, {"damageDeal", damage}};
    return record;
}

// Ends a battle in a fixed order: the result goes out first as "EndGame", then the rewards are
// settled, then "EndBattle" carries their record. It is reached from Tick when the fight is over
// and from OnRevive when the player declines.
void Battles::Finish(Server& server, SocketSession& session, Account& account,
                     StreamedBattle& battle) {
    const bool won = battle.fight->PlayerWon();
    Send(session, "EndGame", {{"playerWin", won}});
    const auto configDocument = Config(server);
    const json::object& config = *configDocument;
    json::object end;
    if (battle.state == BossLoopState) {
        end["endBossBattleResponse"] = StageRecord(server, account, battle, won, config);
    } else if (battle.state == TowerState) {
        end["endTowerBattleResponse"] = TowerRecord(account, battle, won, config);
        if (won) CountQuestActivity(server, account, "WinTowerBattle");
    } else {
        end["endShadowBattleResponse"] = ShadowRecord(server, account, battle);
    }
    server.GetState().MarkChanged();
    Send(session, "EndBattle", end);
    // Comes last because it destroys `battle`, which the lines above still read. Callers must
    // treat their own reference as gone too.
    Forget(server, &session);
}

// ---- Replayed battles ----

std::vector<FightSlot> OpponentTeam(const std::vector<FightSlot>& players, std::string_view seed) {
    // The opponent mirrors the player's team, a little stronger or weaker by its id.
    std::vector<FightSlot> team = players;
    // Folds the text into a number from 0 to 6 and moves the levels by that minus 3, so by -3 to
    // +3. For "ab": 97 % 7 = 6, then (6 * 31 + 98) % 7 = 4, so heroes gain one level. The same
    // text gives the same shift each time. Levels do not drop below 1; stars and gear stay as the
    // player has them.
    int shift = 0;
    for (const char c : seed) shift = (shift * 31 + c) % 7;
    for (FightSlot& slot : team) {
        if (!slot.heroId.empty()) slot.level = std::max(1, slot.level + shift - 3);
    }
    return team;
}

std::string FormationText(const Fight& fight, bool enemy) {
    std::vector<std::string> slots(5);
    for (const FightUnit& unit : fight.Units()) {
        if (unit.enemy != enemy) continue;
        // Unit ids are numbers in text: 0 to 4 for the player's side and 5 to 9 for the enemy's,
        // so enemy unit "7" belongs in slot 2. std::stoi throws on an id that does not begin with
        // a number.
        const int index = std::stoi(unit.id) - (enemy ? 5 : 0);
        if (index >= 0 && index < 5) slots[index] = unit.SlotText();
    }
    std::string text;
    // Empty slots keep their place between the separators, so the text has four ";" whatever the
    // team.
    for (size_t i = 0; i < slots.size(); ++i) text += (i > 0 ? ";" : "") + slots[i];
    return text;
}

// A side's part of an arena report: each hero under "hero-level-star" (the fight's own id after
// it, so that two alike heroes keep a row each) with what it dealt, healed and took.
json::object SideReport(const Fight& fight, bool enemy) {
    json::object side;
    for (const FightUnit& unit : fight.Units()) {
        if (unit.enemy != enemy || unit.heroId.empty()) continue;
        side[unit.SlotText() + "-" + unit.id] = json::array{unit.dealt, unit.healed, unit.taken};
    }
    return side;
}

// Settles a replayed fight by the message it came from and builds the "endData" the client shows.
// Each branch writes its record under a key of its own. The last branch takes any destination not
// named above it, which for the registered topics is the grand adventure.
json::object ReplayEnd(Server& server, Account& account, const std::string& destination, bool won,
                       const Fight& fight, const json::object& body) {
    const std::int64_t now = server.Now();
    json::object end{{"playerWin", won}};
    json::object battle{{"reports", fight.Reports()}};
    json::object record{
        {"errorMessage", nullptr}, {"errorCode", 0}, {"httpCode", 200}, {"moreResponse", battle}};
    ItemChange items(account);
    if (destination == "init-simulate-arena-battle") {
        SettleRivalAttack(server, account, TextOf(body, "enemyId"));
        json::object& pvp = ObjectAt(account.save, "pvp");
        // A win is worth 15 points and a loss costs 10. The rating stops at 0, while the change is
        // reported in full: a player at 4 who loses ends at 0 and the record says -10.
        const int change = won ? 15 : -10;
        pvp["arenaElo"] = std::max<std::int64_t>(0, IntOf(pvp, "arenaElo") + change);
        record["pvpElo"] = pvp["arenaElo"];
        record["atkEloChange"] = change;
        record["defEloChange"] = -change;
        // The beaten defender loses what the attacker won, and the other way round.
        MoveDefenderElo(server, account, TextOf(body, "enemyId"), -change);
        record["freeTicket"] = IntOf(pvp, "freeTicket");
        record["ticket"] = ItemAmount(account, "CUR7");
        json::array& history = ArrayAt(pvp, "history");
        // The newest fight goes to the front, so the resize below cuts the oldest.
        history.insert(history.begin(), json::object{{"attackerWin", won},
                                                     {"startAt", now},
                                                     {"eloChange", change},
                                                     {"defenderUserId", TextOf(body, "enemyId")},
                                                     {"attackerReport", SideReport(fight, false)},
                                                     {"defenderReport", SideReport(fight, true)},
                                                     {"attackerCp", fight.Power(false)},
                                                     {"defenderCp", fight.Power(true)},
                                                     {"idHeadGearAttacker", ""},
                                                     {"idHeadGearDefender", ""},
                                                     {"attackerUserId", account.id},
                                                     {"enemyName", ""},
                                                     {"enemyLevel", 0},
                                                     {"enemyAvatar", ""}});
        if (history.size() > kArenaHistoryKept) history.resize(kArenaHistoryKept);
        record["history"] = history;
        record["resultFindMatch"] = NextArenaOffer(account);
        end["endArenaBattleResponse"] = record;
    } else if (destination == "init-simulate-friend-battle") {
        end["endFriendBattleResponse"] =
            json::object{{"status", 0}, {"error", ""}, {"moreResponse", battle}};
    } else if (destination == "init-simulate-tokens-hunter-battle") {
        // Every fight takes a chance; a win earns milestone points and hunter tokens, a loss a
        // few points.
        json::object& hunter = account.Feature("tokensHunter");
        // The count stops at 0 and is taken for wins and losses alike.
        hunter["chance"] = std::max(0.0, NumberOf(hunter, "chance") - 1);
        if (won) {
            items.Grant({{"CUR1", 500.0},
                         {"CUR_MILESTONE_001", kHunterPointsPerWin},
                         {"CUR_TOKEN_H_001", kHunterTokensPerWin},
                         {"CUR_TOKEN_B_001", kHunterTokensPerWin},
                         {"CUR_TOKEN_M_001", kHunterTokensPerWin}});
        } else {
            items.Grant({{"CUR_MILESTONE_001", kHunterPointsPerLoss}});
        }
        items.WriteTo(record);
        record["isPlayerWin"] = won;
        end["endTokensHunterBattleResponse"] = record;
    } else if (destination == "init-simulate-arcane-maze-battle") {
        // A won fight pays what its slot showed as the reward.
        if (won) items.Grant(MazeSlotRewards(account, body));
        if (won) AddMazePassPoints(account, now, kMazePassPointsPerWin);
        items.WriteTo(record);
        record["isPlayerWin"] = won;
        // Copied in after WriteTo, so a field of the same name from MazeBattleEnd replaces the one
        // written before.
        for (auto& [key, value] : MazeBattleEnd(account, body, won)) record[key] = value;
        end["endArcaneMazeBattleResponse"] = record;
    } else if (destination == "init-simulate-hero-trial-battle") {
        record["isPlayerWin"] = won;
        record["stage"] = IntOf(body, "heroTrialStage");
        json::object& trial = account.Feature("heroTrial");
        if (won && trial.contains("stages") && trial.at("stages").is_array()) {
            for (json::value& stage : trial["stages"].as_array()) {
                // A stage counts once: one already won is skipped, so fighting it again raises
                // neither the total nor the quests.
                if (!stage.is_object() ||
                    IntOf(stage.as_object(), "stage") != IntOf(body, "heroTrialStage") ||
                    BoolOf(stage.as_object(), "hasWon"))
                    continue;
                stage.as_object()["hasWon"] = true;
                trial["totalStageWin"] = IntOf(trial, "totalStageWin") + 1;
            }
            // The trial's quests share one measure, the number of different stages won, so they
            // get the same total.
            for (json::value& quest : ArrayAt(trial, "quests"))
                if (quest.is_object()) quest.as_object()["progress"] = trial["totalStageWin"];
        }
        end["endHeroTrialBattleResponse"] = record;
    } else {
        if (won) items.Grant({{"CUR1", 400.0}});
        items.WriteTo(record);
        record["isPlayerWin"] = won;
        end["endGrandAdventureBattleResponse"] = record;
    }
    return end;
}

}  // namespace

std::shared_ptr<const json::object> SharedConfig(Server& server) {
    return Config(server);
}

json::object ConfigDocument(Server& server) {
    // Copies the whole document, so changes made by the caller do not reach the shared one. Use
    // SharedConfig where reading is enough.
    return *Config(server);
}

// Builds the fight, runs it to its end and records it: the state before the first step, the
// actions with their times, and the result. The fight itself is handed back as well, because the
// caller still reads damage, power and reports from it. Nothing is paid or saved here.
ReplayedBattle FightReplay(const json::object& config, const std::string& playerId,
                           const std::vector<FightSlot>& players, std::vector<FightSlot> enemies,
                           const std::string& opponent, std::uint32_t seed,
                           const AccountBonuses* playerBonuses) {
    ReplayedBattle replay;
    replay.fight = std::make_unique<Fight>(config, players, std::move(enemies),
                                           BattleLength(config), seed, playerBonuses);
    Fight& fight = *replay.fight;
    // No messages can arrive during a fight run in one go, so the player's side has to act by
    // itself.
    fight.autoPlayers = true;
    // Cooldowns and health are taken before the first step: the client starts its replay from
    // them, and after the loop they would show the end of the fight.
    const json::object cooldowns = fight.Cooldowns();
    json::object currentHp;
    json::object maxHp;
    for (const FightUnit& unit : fight.Units()) {
        currentHp[unit.id] = static_cast<std::int64_t>(unit.hp);
        maxHp[unit.id] = static_cast<std::int64_t>(unit.maxHp);
    }
    json::array actionTimes;
    while (!fight.Over()) {
        json::array actions;
        fight.Step(ReplayStepSeconds, actions);
        // Rounded, not cut, because sums of 0.1 are not exact in binary: adding it eight times in
        // doubles gives 0.7999999999999999, which would be cut to 799 ms instead of 800. Actions
        // of one step share one time.
        const auto ms = static_cast<std::int64_t>(std::llround(fight.Time() * 1000));
        for (auto& action : actions)
            actionTimes.push_back(json::object{{"time", ms}, {"action", std::move(action)}});
    }
    const bool won = fight.PlayerWon();
    const json::object team{{"userId", playerId},
                            {"combatPower", fight.Power(false)},
                            {"formation", FormationText(fight, false)},
                            {"equipment", ""},
                            {"outfit", ""},
                            {"buffs", TeamBuffs(config, players).at("listIdBuff")}};
    const json::object enemyTeam{{"userId", opponent},
                                 {"combatPower", fight.Power(true)},
                                 {"formation", FormationText(fight, true)},
                                 {"equipment", ""},
                                 {"outfit", ""},
                                 {"buffs", json::array{}}};
    replay.won = won;
    replay.battleData =
        json::object{{"initData", json::object{{"playerData", team},
                                               {"enemyData", enemyTeam},
                                               {"cooldownSkill", cooldowns},
                                               {"currentHp", currentHp},
                                               {"maxHp", maxHp}}},
                     {"heroActions", json::object{{"actionTimes", std::move(actionTimes)}}},
                     {"endData", json::object{{"playerWin", won}}}};
    return replay;
}

std::vector<FightSlot> TeamOfCards(json::object& save, const std::vector<std::string>& ids) {
    std::vector<FightSlot> team(5);
    json::array& heroes = ArrayAt(ObjectAt(save, "inventory"), "heroResponseDtos");
    // Ids after the fifth are ignored and a short list leaves the remaining slots empty. The slot
    // follows the position of the id in the list, not the order of the cards.
    for (size_t i = 0; i < ids.size() && i < team.size(); ++i) {
        if (ids[i].empty()) continue;
        for (const auto& hero : heroes) {
            if (!hero.is_object() || TextOf(hero.get_object(), "id") != ids[i]) continue;
            const json::object& card = hero.get_object();
            team[i] = {TextOf(card, "followerId"), static_cast<int>(IntOf(card, "level", 1)),
                       static_cast<int>(IntOf(card, "star", 1)), false, GearOfCard(save, ids[i])};
        }
    }
    return team;
}

std::vector<FightSlot> MirroredTeam(const std::vector<FightSlot>& players, std::string_view seed) {
    return OpponentTeam(players, seed);
}

namespace {

// The dice of a replayed fight come from the fight itself: its kind, its opponent and how many
// of its kind the player has fought. So what else the player did before, and when, changes
// nothing, and a fight tried again rolls anew.
std::uint32_t ReplayDice(Account& account, std::string_view kind, std::string_view opponent) {
    // The counter is kept per kind of fight in the account's feature state and goes up here, so
    // calling this has an effect: call it once per fight.
    json::object& counts = account.Feature("replayedFights");
    const std::string key(kind);
    const std::int64_t fought = IntOf(counts, key) + 1;
    counts[key] = fought;
    // The 32-bit FNV-1a hash over the kind, the opponent and the count. Unsigned arithmetic wraps
    // around, as the hash needs. The cast to unsigned char keeps bytes above 127 from being
    // sign-extended, so the dice do not depend on whether char is signed.
    std::uint32_t dice = 2166136261U;
    const auto mix = [&dice](std::string_view text) {
        for (const char c : text) dice = (dice ^ static_cast<unsigned char>(c)) * 16777619U;
    };
    mix(kind);
    mix(opponent);
    mix(std::to_string(fought));
    return dice;
}

// Runs a whole replayed battle in one call: choose the player's team, take the arena ticket,
// choose the enemy, fight, send the recording, settle, send the result. The enemy starts as a
// mirror of the player's team, and the blocks below replace it where the kind of fight has its
// own. If they find nothing to put in its place, the mirror stays.
void Battles::OnSimulate(SocketContext& context) {
    const json::object empty;
    const json::object& body = context.body.is_object() ? context.body.get_object() : empty;
    const auto refuse = [&context](std::string_view message) {
        Send(context.session, "Simulate",
             {{"errorCode", RefusedCode}, {"status", RefusedCode}, {"error", message}});
    };
    json::object& save = context.account.save;
    std::vector<FightSlot> players =
        context.destination == "init-simulate-grand-adventure-battle"
            ? GrandPlayers(context.server, context.account, TextOf(body, "level"))
            : PlayerTeam(save);
    // Stands before the ticket is taken, so a player without a team is refused at no cost.
    if (std::all_of(players.begin(), players.end(),
                    [](const FightSlot& s) { return s.heroId.empty(); }))
        return refuse("STRING_FORMATION_EMPTY");
    if (context.destination == "init-simulate-arena-battle") {
        json::object& pvp = ObjectAt(save, "pvp");
        ItemChange items(context.account);
        // A free ticket goes first; the paid item is touched when none is left. If that payment
        // fails too, the fight is refused before anything is rolled or recorded.
        if (IntOf(pvp, "freeTicket") > 0) {
            pvp["freeTicket"] = IntOf(pvp, "freeTicket") - 1;
        } else if (!items.Pay({{"CUR7", 1.0}})) {
            return refuse("STRING_NOT_ENOUGH_TICKET");
        }
    }
    const auto configDocument = Config(context.server);
    const json::object& config = *configDocument;
    const std::string opponent = TextOf(body, "enemyId");
    std::vector<FightSlot> enemies =
        OpponentTeam(players, opponent.empty() ? context.destination : opponent);
    // An arena opponent fights with the team its offer showed, so both show one power.
    if (context.destination == "init-simulate-arena-battle") {
        std::vector<FightSlot> offered = ArenaOpponentTeam(context.account, opponent);
        if (std::any_of(offered.begin(), offered.end(),
                        [](const FightSlot& s) { return !s.heroId.empty(); }))
            enemies = std::move(offered);
    }
    // A friendly battle is fought by the two teams the lobby showed: the player's friendly team
    // and the friend's, without gear, as the friend's record names them.
    if (context.destination == "init-simulate-friend-battle") {
        // Replaces the formation the mirror was made from. When the friend is unknown or has no
        // team, that earlier mirror remains the enemy.
        players = TeamOfCards(save, FriendlyFormation(context.account));
        if (Account* other = context.server.GetState().FindById(opponent)) {
            std::vector<FightSlot> team = TeamOfCards(other->save, FriendBattleTeam(*other));
            for (FightSlot& slot : team) slot.gear = {};
            if (std::ranges::any_of(team, [](const FightSlot& s) { return !s.heroId.empty(); }))
                enemies = std::move(team);
        }
    }
    if (context.destination == "init-simulate-hero-trial-battle")
        TrialTeams(config, save, body, players, enemies);
    // A maze fight is against the guards of its slot, not a mirror of the team.
    if (context.destination == "init-simulate-arcane-maze-battle") {
        std::vector<FightSlot> guards = MazeEnemies(context.account, body);
        if (!guards.empty()) enemies = std::move(guards);
    }
    if (context.destination == "init-simulate-grand-adventure-battle") {
        // A grand tile's enemies are its own, from the level's records.
        const json::array standing =
            GrandEnemies(context.server, context.account, TextOf(body, "level"));
        if (!standing.empty()) {
            // Clears the mirrored team first, so that no mirrored hero is left in a slot the level
            // does not fill.
            enemies.assign(5, FightSlot{});
            for (size_t i = 0; i < standing.size() && i < enemies.size(); ++i) {
                const json::object& hero = standing[i].get_object();
                enemies[i] = {TextOf(hero, "followerId"), static_cast<int>(IntOf(hero, "level", 1)),
                              static_cast<int>(IntOf(hero, "star", 1)), false};
            }
        }
    }
    const AccountBonuses bonuses = BonusesOf(config, context.account);
    ReplayedBattle replay =
        FightReplay(config, context.account.id, players, std::move(enemies), opponent,
                    ReplayDice(context.account, context.destination, opponent), &bonuses);
    Fight& fight = *replay.fight;
    const bool won = replay.won;
    json::object battleData = std::move(replay.battleData);
    // The recording is sent before the rewards are settled, and the result follows in a message of
    // its own, "EndSimulate".
    Send(context.session, "Simulate",
         {{"errorCode", 0},
          {"status", 0},
          {"error", ""},
          {"enemyData", json::object{{"userId", opponent}, {"nickName", "Rival " + opponent}}},
          {"battleData", std::move(battleData)}});
    json::object end =
        ReplayEnd(context.server, context.account, context.destination, won, fight, body);
    if (context.destination == "init-simulate-grand-adventure-battle")
        GrandBattleEnd(context.server, context.account, body, won,
                       end["endGrandAdventureBattleResponse"].as_object());
    context.server.GetState().MarkChanged();
    Send(context.session, "EndSimulate",
         {{"status", 0}, {"error", ""}, {"endData", std::move(end)}});
}

}  // namespace

// Runs at sign-in and after a change of the player, and works the sum out anew from the cards, so
// no earlier error can build up. Cards are counted whether or not they stand in a formation.
void KeepCombatPower(Server& server, Account& account) {
    const auto configDocument = SharedConfig(server);
    if (!configDocument || !configDocument->contains("FollowerCharacter")) return;
    const json::object& config = *configDocument;
    // Blessed heroes fight and count at the level their totem slot lends them.
    LendTotemLevels(server, account);
    const AccountBonuses bonuses = BonusesOf(config, account);
    std::int64_t total = 0;
    for (const auto& entry : ArrayAt(ObjectAt(account.save, "inventory"), "heroResponseDtos")) {
        if (!entry.is_object()) continue;
        const json::object& card = entry.get_object();
        const PowerHero hero{TextOf(card, "followerId"), static_cast<int>(IntOf(card, "level", 1)),
                             static_cast<int>(IntOf(card, "star", 1)),
                             GearOfCard(account.save, TextOf(card, "id"))};
        total += HeroPower(config, hero, &bonuses);
    }
    account.save["combatPower"] = total;
}

void RegisterBattleRoutes(Router& router) {
    router.OnSignIn(KeepCombatPower);
    router.OnPlayerChanged(KeepCombatPower);
    // One object serves all connections and tells them apart by session. The handlers below share
    // ownership of it, so it lives as long as the router keeps them; a plain object would not do,
    // since Schedule needs weak_from_this.
    auto battles = std::make_shared<Battles>();
    const auto bind = [&router, battles](std::string name,
                                         void (Battles::*handler)(SocketContext&)) {
        router.OnSocket(std::move(name), [battles, handler](SocketContext& context) {
            ((*battles).*handler)(context);
        });
    };
    bind("initbattle", &Battles::OnInit);
    bind("timescale", &Battles::OnTimeScale);
    bind("startbattle", &Battles::OnStart);
    bind("pausestatus", &Battles::OnPause);
    bind("playskill", &Battles::OnPlaySkill);
    bind("revive-battle", &Battles::OnRevive);
    bind("quitbattle", &Battles::OnQuit);
    for (const char* topic :
         {"init-simulate-arena-battle", "init-simulate-tokens-hunter-battle",
          "init-simulate-friend-battle", "init-simulate-arcane-maze-battle",
          "init-simulate-hero-trial-battle", "init-simulate-grand-adventure-battle"}) {
        // The topics share one handler, which tells them apart by the destination of the message.
        // A new topic therefore also needs its own branch in OnSimulate and ReplayEnd, spelled
        // exactly as here, or it is settled as a grand adventure fight.
        bind(topic, &Battles::OnSimulate);
    }
}

}  // namespace Velkar::Sandbox
