// Start-up: the version checks, device sign-in, the player record, the configuration documents,
// the asset manifest and bundles, the server clock and the connectivity ping.

#include <cctype>
#include <cstdlib>

#include <boost/json/serialize.hpp>

#include "sandbox/boot/account.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/maintenance.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/register.h"
#include "sandbox/shop/sample_config.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Each name is also a file name under `config/` and the last part of a download address, so a
// renamed family needs its document renamed too.
constexpr std::array ConfigFamilies{"ALL_CONFIG", "ALL_SKILL_CONFIG", "LOCALIZATION"};
constexpr std::size_t DailyLoginsKept = 30;
// The campaign position of a player who has cleared nothing: area 1, stage 0.
constexpr std::int64_t FirstAreaStart = 1000;

// Points at the `/config/{name}` route registered below: ALL_CONFIG gives
// `/config/ALL_CONFIG.json`, which that route reads from the content as `config/ALL_CONFIG.json`.
std::string ConfigUrl(const Server& server, std::string_view family) {
    return fmt::format("{}/config/{}.json", server.PublicBase(), family);
}

// The record's presence proves nothing, since Link fills unlinked identities with null. A login
// counts once one of its ids or the e-mail holds text.
bool HasLinkedLogin(const Account& account) {
    const auto* login = account.save.if_contains("accountLogin");
    if (login == nullptr || !login->is_object()) return false;
    const json::object& links = login->get_object();
    if (!TextOf(links, "googleId").empty() || !TextOf(links, "gameCenterId").empty() ||
        !TextOf(links, "facebookId").empty()) {
        return true;
    }
    const auto* pass = links.if_contains("drumvalePass");
    return pass != nullptr && pass->is_object() && !TextOf(pass->get_object(), "email").empty();
}

// Runs once, on an account just made from a starting save. That save may already hold progress or
// a name, so those are filled in conditionally.
void StartNewPlayer(Account& account, std::int64_t now) {
    json::object& save = account.save;
    save["firstLogin"] = now;
    // A player who has cleared no stage yet starts idling with the account: nothing has been
    // earned before the first sign-in.
    json::object& idle = ObjectAt(ObjectAt(save, "progress"), "currentIdleReward");
    // Both must hold. A starting save at stage 1001, or one with idle time already noted, keeps
    // its own times.
    if (IntOf(ObjectAt(save, "lb"), "currentAreaStage") <= FirstAreaStart &&
        IntOf(idle, "totalIdleTime") == 0) {
        idle["startIdleTime"] = now;
        idle["totalIdleTime"] = now;
    }
    // Uses the last four characters of the id: "1234567" becomes "Player4567" and "42" becomes
    // "Player42". The size test matters because the subtraction is unsigned; for a short id it
    // would wrap and `substr` would throw.
    if (TextOf(save, "name").empty()) {
        save["name"] =
            "Player" + account.id.substr(account.id.size() > 4 ? account.id.size() - 4 : 0);
    }
}

// `lastLogin` tells the client when the player was here before this sign-in.
void NoteLogin(Account& account, std::int64_t now) {
    json::object& save = account.save;
    json::object& boot = account.Feature("boot");
    // Must come before `lastSignIn` is overwritten on the next line. With no earlier sign-in it
    // falls back to `firstLogin`, then to `now`, so a brand-new player gets the current time.
    save["lastLogin"] = IntOf(boot, "lastSignIn", IntOf(save, "firstLogin", now));
    boot["lastSignIn"] = now;
    json::array& logins = ArrayAt(save, "dailyLogin");
    // The empty test guards `back()`, which is undefined on an empty array, and the type test
    // guards `get_int64()`. A last entry of another type counts as a different day.
    const bool sameDay = !logins.empty() && logins.back().is_int64() &&
                         ServerDayStart(logins.back().get_int64()) == ServerDayStart(now);
    // One entry per server day, however often the player signs in. New ones go at the end and the
    // trim takes from the front, so the latest 30 remain, even if a save arrives with more.
    if (!sameDay) logins.push_back(now);
    while (logins.size() > DailyLoginsKept) logins.erase(logins.begin());
}

// Both limits are inclusive and count bytes of the text, so a letter outside ASCII uses up more
// than one.
constexpr std::size_t MinNameLength = 3;
constexpr std::size_t MaxNameLength = 16;

// Tells whether the inventory holds a card with this id. CustomizeMainCharacter relies on it to
// keep a request from equipping a card the player does not have.
bool OwnsCard(json::object& save, const std::string& genId) {
    for (const json::value& card : ArrayAt(ObjectAt(save, "inventory"), "equipmentCards")) {
        if (card.is_object() && TextOf(card.get_object(), "id") == genId) return true;
    }
    return false;
}

// All checks come before the first write to the character, so a refused request or a taken name
// leaves the old look, gear and name in place.
HttpResponse CustomizeMainCharacter(Context& context) {
    const json::object& body = context.Body();
    Account& account = context.Player();
    const std::string name = TextOf(body, "nickName");
    if (name.size() < MinNameLength || name.size() > MaxNameLength) {
        return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_NAME");
    }
    // The order is the slot order: weapon, armor and head gear land in card slots 0, 1 and 2
    // further down.
    const std::string gear[] = {TextOf(body, "weaponInventoryId"), TextOf(body, "armorInventoryId"),
                                TextOf(body, "headGearInventoryId")};
    for (const std::string& genId : gear) {
        // An empty id means nothing is worn in that slot and needs no card.
        if (!genId.empty() && !OwnsCard(account.save, genId)) {
            return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
        }
    }
    std::string wanted = name;
    // Folds ASCII case so that "Anna" and "ANNA" clash. The cast to unsigned char is required, as
    // `tolower` is undefined for negative values and bytes above 127 can be negative in a plain
    // char.
    for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Account* other : context.server.GetState().Accounts()) {
        std::string theirs = TextOf(other->save, "name");
        for (char& c : theirs) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The player's own account is passed over, so keeping the name or changing just its case
        // is allowed.
        if (other->id != account.id && theirs == wanted) {
            // A taken name is a normal answer with a flag, not an error as for a malformed one.
            return Ok(context, {{"duplicateName", true}});
        }
    }
    json::object& character = ObjectAt(ObjectAt(account.save, "inventory"), "mainCharacter");
    // The keys have the same names in the request and in the save. Each is written on every call,
    // so this replaces the whole look and does not merge with the old one.
    for (const char* key :
         {"faceId", "hairId", "eyeColorId", "hairColorId", "skinColorId", "tattooId",
          "tattooColorId", "weaponInventoryId", "armorInventoryId", "headGearInventoryId"}) {
        character[key] = TextOf(body, key);
    }
    // Anything other than 1 is stored as 0, so the save holds no other index.
    character["sexIndex"] = IntOf(body, "sexIndex", 0) == 1 ? 1 : 0;
    // Grows the list to four slots first, since the loop below assigns by index and needs slots 0
    // to 2 to exist. The fourth keeps what it had, or is an empty string.
    json::array& cards = ArrayAt(character, "equipmentCardIds");
    while (cards.size() < 4) cards.emplace_back("");
    for (std::size_t i = 0; i < 3; ++i) cards[i] = gear[i];
    account.save["name"] = name;
    return Ok(context, {{"duplicateName", false}});
}

// Sent as the error code in the body, next to HTTP status 404.
constexpr int kUnknownAdReward = 404;

// The free-ad reward row of the player's save, made when missing.
json::object& AdProgress(Account& account, const std::string& id) {
    // The returned reference points into the `progresses` array. Adding another row can move the
    // elements, so finish with one row before asking for the next.
    json::object& record = ObjectAt(ObjectAt(account.save, "progress"), "freeAdReward");
    json::array& rows = ArrayAt(record, "progresses");
    for (json::value& row : rows) {
        if (row.is_object() && TextOf(row.as_object(), "id") == id) return row.as_object();
    }
    rows.push_back(json::object{{"id", id}, {"acquireNumber", 0}, {"isClaimed", false}});
    return rows.back().as_object();
}

// One more watched ad for a row, never past what the row needs.
HttpResponse ViewFreeAd(Context& context) {
    // The configuration is looked up before the progress, so an unknown id is refused without
    // leaving a row in the save.
    const std::string id = TextOf(context.Body(), "id");
    const json::object* row = ConfigRow(context.server, "FreeAdRewardConfig", "id", id);
    if (row == nullptr) return Refuse(404, kUnknownAdReward, "STRING_INVALID_REQUEST");
    json::object& progress = AdProgress(context.Player(), id);
    const std::int64_t need = IntOf(*row, "requireNumber", 1);
    // With `requireNumber` 3, a count of 2 becomes 3 and a further view leaves it at 3. Watching
    // does not touch `isClaimed`; that is up to ClaimFreeAd.
    const std::int64_t watched = std::min(need, IntOf(progress, "acquireNumber", 0) + 1);
    progress["acquireNumber"] = watched;
    return Ok(context, {{"id", id},
                        {"acquireNumber", watched},
                        {"isClaimed", BoolOf(progress, "isClaimed", false)}});
}

// The reward of a full row, once.
HttpResponse ClaimFreeAd(Context& context) {
    const std::string id = TextOf(context.Body(), "id");
    const json::object* row = ConfigRow(context.server, "FreeAdRewardConfig", "id", id);
    if (row == nullptr) return Refuse(404, kUnknownAdReward, "STRING_INVALID_REQUEST");
    Account& account = context.Player();
    json::object& progress = AdProgress(account, id);
    // Both a repeated claim and a row that is not yet full are refused here, ahead of the grant,
    // so a refusal changes no items.
    if (BoolOf(progress, "isClaimed", false) ||
        IntOf(progress, "acquireNumber", 0) < IntOf(*row, "requireNumber", 1)) {
        return Refuse(400, ErrorCode::BadRequest, "STRING_INVALID_REQUEST");
    }
    const ItemList reward = ParseItems(TextOf(*row, "reward"));
    ItemChange items(account);
    items.Grant(reward);
    // Stored in the same row that the test above reads, which is what makes the reward a one-time
    // one.
    progress["isClaimed"] = true;
    json::object added;
    for (const auto& [item, amount] : reward) added[item] = amount;
    json::object members{{"itemsAdded", added}};
    items.WriteTo(members);
    json::object remain;
    // WriteTo may put a `rewardItems` object into the answer. Its content is repeated as
    // `itemsRemain`, which is an empty object when there is none.
    if (const auto* changed = members.if_contains("rewardItems"); changed && changed->is_object()) {
        remain = changed->as_object();
    }
    members["itemsRemain"] = remain;
    return Ok(context, std::move(members));
}

// Finds or makes the account, deals with a ban, then issues the token, notes the login, runs the
// hooks and builds the record. The record copies the save, so whatever has to reach the client
// must be written before it.
HttpResponse SignIn(Context& context) {
    State& state = context.server.GetState();
    const json::object& request = context.Body();
    const std::string accountId = TextOf(request, "accountId");
    const std::string deviceId = TextOf(request, "deviceId");
    Account* account = nullptr;
    // An account id takes precedence and the device id is then ignored. An unknown account id is
    // refused, while an unknown device id below gets a new account.
    if (!accountId.empty()) {
        account = state.FindByAccountId(accountId);
        if (account == nullptr) return Refuse(400, ErrorCode::AccountNotFound, "ACCOUNT_NOT_FOUND");
    } else {
        if (deviceId.empty()) return Refuse(400, ErrorCode::BadRequest, "A device id is needed");
        account = state.FindByDevice(deviceId);
        if (account == nullptr) {
            account = &state.CreateAccount(
                deviceId, context.server.StartingSave(context.server.DefaultSave()));
            // Sets `firstLogin`, which NoteLogin falls back on later in this same sign-in.
            StartNewPlayer(*account, context.Now());
            context.server.Log(fmt::format("new player {} from the {} save", account->id,
                                           context.server.DefaultSave()));
        }
    }
    // A banned account signs in to nothing: the answer names the account and its ban, and
    // holds no session. A ban whose end has passed is lifted.
    json::object& ban = ObjectAt(account->save, "banlockUser");
    if (BoolOf(ban, "isBan")) {
        const bool forGood = TextOf(ban, "status") == "PERMANENTLY";
        // A permanent ban ignores its end time. A timed one holds while the end lies ahead: with
        // an end of 5000 it still applies at 4999 and is lifted at 5000.
        if (forGood || IntOf(ban, "timeEndBan") > context.Now()) {
            return Ok(
                context,
                {{"id", account->id}, {"accountId", account->accountId}, {"banlockUser", ban}});
        }
        // Replaces the whole object, so the old status and end time go with the ban.
        ban = json::object{{"isBan", false}};
    }
    // Placed after the ban check, so a banned player leaves above without a token.
    const std::string token = state.Reissue(*account);
    NoteLogin(*account, context.Now());
    // The hooks get the account after its login is noted and before its record is made, so their
    // changes to the save are part of this answer.
    for (const AccountHook& hook : context.server.Routes().SignInHooks())
        hook(context.server, *account);
    // This route asks for no session, so the account found here is set on the context by hand
    // before the answer is built.
    context.account = account;
    return Ok(context, PlayerRecord(context, *account, token));
}

HttpResponse ConfigLinks(Context& context) {
    json::array list;
    for (const std::string_view family : ConfigFamilies) {
        // A family whose document can't be read is left out of the list, so the client is not sent
        // to an address that would answer 404.
        const auto text = context.server.GetContent().Read(fmt::format("config/{}.json", family));
        if (!text) continue;
        list.push_back(json::object{{"type", family},
                                    {"version", DocumentVersion(*text)},
                                    {"url", ConfigUrl(context.server, family)}});
    }
    return Ok(context, {{"listConfig", std::move(list)}});
}

HttpResponse Manifest(Context& context) {
    const Content& content = context.server.GetContent();
    // A baked manifest wins and is sent unchanged; the folder is not looked at then.
    if (const auto text = content.Read("bundles/ResourceManifest.txt")) {
        return FileReply("text/plain", *text);
    }
    // Without a baked manifest, one is made from the bundle folder: every bundle to download,
    // no resource ids (the baker's manifest names those).
    json::object bundles;
    for (const std::string& name : content.List("bundles")) {
        const auto bytes = content.Read("bundles/" + name);
        // A name that is listed but can't be read is skipped, so the manifest offers no bundle
        // without a hash and length.
        if (!bytes) continue;
        // Hash and length come from the bytes read just now, so a replaced bundle shows up in the
        // next manifest without a restart.
        bundles[name] = json::object{{"Hash", ContentHash(*bytes)},
                                     {"Length", static_cast<std::int64_t>(bytes->size())},
                                     {"IncludeType", 0}};
    }
    return FileReply("text/plain",
                     json::serialize(json::object{{"CurrentVersion", "1.0.0"},
                                                  {"CurrentBuildId", "1"},
                                                  {"BundleFiles", std::move(bundles)},
                                                  {"AssetResources", json::object{}}}));
}

HttpResponse RefreshTime(Context& context) {
    Account& account = context.Player();
    json::object& boot = account.Feature("boot");
    const std::int64_t today = ServerDayStart(context.Now());
    // The default of -1 lies below today's start, so an account's first refresh runs the hooks.
    // Later calls on the same day find an equal value and skip them, and so does a clock set back
    // to an earlier day.
    if (IntOf(boot, "lastRefreshDay", -1) < today) {
        boot["lastRefreshDay"] = today;
        // The hooks run before the sections are copied, so the answer already shows what the new
        // day changed.
        for (const AccountHook& hook : context.server.Routes().NewDayHooks()) {
            hook(context.server, account);
        }
        // Reported just when a new day was begun; other refreshes only read the save.
        context.Changed();
    }
    json::object answer;
    const auto* pvp = account.save.if_contains("pvp");
    // Falls back to 0 for a save with no arena section, so the member is present in each answer.
    answer["freeArenaTicket"] =
        pvp != nullptr && pvp->is_object() ? IntOf(pvp->get_object(), "freeTicket") : 0;
    // Sections are copied as they stand, and one that the save lacks is left out of the answer
    // instead of being sent as null.
    for (const std::string_view section :
         {"quest", "progress", "tower", "dungeon", "eventData", "store", "bounty", "challenge",
          "iapData", "battlePass", "flashSale", "pvp", "events", "guild"}) {
        if (const auto* value = account.save.if_contains(section)) answer[section] = *value;
    }
    return Ok(context, std::move(answer));
}

// The title fills both the `title` element and the heading. Neither argument is HTML-escaped; the
// callers pass fixed text.
HttpResponse Page(std::string_view title, std::string_view text) {
    return FileReply(
        "text/html; charset=utf-8",
        fmt::format("<!doctype html><title>{0}</title><h1>{0}</h1><p>{1}</p>", title, text));
}

}  // namespace

// Takes off the time since midnight. For 90,000,000 the remainder is 3,600,000 and the result
// 86,400,000. C++ gives a negative remainder for negative times, hence the added day and second
// modulo: -1 gives 86,399,999 and so -86,400,000, the start of the day before 1970.
std::int64_t ServerDayStart(std::int64_t nowMs) {
    const std::int64_t local = nowMs + ServerZoneOffsetMs;
    const std::int64_t dayStart = local - ((local % DayMs) + DayMs) % DayMs;
    return dayStart - ServerZoneOffsetMs;
}

json::object PlayerRecord(const Context& context, const Account& account,
                          std::string_view sessionToken) {
    // A copy, so the ids, time stamps and token written below go to the client and not into the
    // stored save.
    json::object record = account.save;
    record["id"] = account.id;
    // With no token the key is left out altogether, as in the profile answer.
    if (!sessionToken.empty()) record["tokenAccess"] = sessionToken;
    record["accountId"] = account.accountId;
    record["marketplaceId"] = account.marketplaceId;
    record["currentServerTimeWhenRequest"] = context.Now();
    record["currentServerTimeWhenRequestByTimezone"] = context.Now() + ServerZoneOffsetMs;
    record["isMaintenace"] = false;
    // Added just when missing, so the client finds both objects even for a save that has neither.
    if (!record.contains("redDot")) record["redDot"] = json::object{};
    if (!record.contains("artifacts")) record["artifacts"] = json::object{};
    return record;
}

void RegisterBootRoutes(Router& router) {
    RegisterAccountRoutes(router);
    router.Get(GameRoute("/version-control"), Access::Any, [](Context& context) {
        return Ok(context, {{"listVersionReview", json::array{}}});
    });

    router.Get(GameRoute("/force-version"), Access::Environment, [](Context& context) {
        // 1 is NONE: this build may play on.
        const json::array current{json::object{{"name", ApiVersion}, {"status", 1}}};
        return Ok(context, {{"mobileVersion", current}, {"iosVersion", current}});
    });

    router.Post(
        "/api/marketplace/game/anonymous/account/check-device", Access::Any, [](Context& context) {
            // A device account that only plays as a guest signs in by its device id;
            // one with a linked login must sign in through the log-in popup.
            const Account* account =
                context.server.GetState().FindByDevice(TextOf(context.Body(), "deviceId"));
            // An unknown device and a guest's device both answer false; SignIn then makes an
            // account for the first and finds that of the second.
            return Ok(context, {{"hasAccount", account != nullptr && HasLinkedLogin(*account)}});
        });

    router.Post("/api/v{version}/marketplace/custom/sign-in-game", Access::Environment, SignIn);
    // The maintenance notice's clock: the server's time and when the running maintenance ends
    // (already past when none runs, so the notice offers its retry at once).
    router.Post("/api/marketplace/game/user/server", Access::Any, [](Context& context) {
        const Account* account =
            context.server.GetState().FindByAccountId(TextOf(context.Body(), "accountId"));
        // Account ids are stored as text, but this answer sends a number. An unknown account gives
        // 0.
        const std::int64_t id = account ? std::strtoll(account->id.c_str(), nullptr, 10) : 0;
        // Without a stored end time this is 0, which lies far in the past.
        const std::int64_t until =
            IntOf(context.server.GetState().Global(MaintenanceFeature), "until", 0);
        return Ok(context, {{"id", id}, {"now", context.Now()}, {"finishMaintenanceTime", until}});
    });

    router.Post(GameRoute("/free-ad-reward/view"), Access::Session, ViewFreeAd);
    router.Post(GameRoute("/free-ad-reward/claim"), Access::Session, ClaimFreeAd);

    // The created main character: its look, its starting kit (cards the player owns) and name.
    router.Post(GameRoute("/main-character/customize"), Access::Session, CustomizeMainCharacter);

    // The same record as in the sign-in answer, but without a token.
    router.Get("/api/v{version}/marketplace/custom/profile", Access::Session, [](Context& context) {
        return Ok(context, PlayerRecord(context, context.Player()));
    });

    // The version in the path is not used: ConfigLinks reads the documents and reports the version
    // of each one's current text.
    router.Get("/api/marketplace/core-config/download-config-s3/version/{version}", Access::Any,
               ConfigLinks);

    // Builds the addresses without looking at the content, so unlike ConfigLinks it also names a
    // document that isn't there.
    router.Get("/api/v{version}/marketplace/core-config/download-all-config", Access::Any,
               [](Context& context) {
                   return Ok(
                       context,
                       {{"allConfigUrl", ConfigUrl(context.server, "ALL_CONFIG")},
                        {"localizationUrl", ConfigUrl(context.server, "LOCALIZATION")},
                        {"allSkillConfigUrl", ConfigUrl(context.server, "ALL_SKILL_CONFIG")}});
               });

    // `name` includes the extension, as ConfigUrl writes it.
    router.Get("/config/{name}", Access::Public, [](Context& context) {
        const auto text = context.server.GetContent().Read("config/" + context.Param("name"));
        if (!text) return Refuse(404, ErrorCode::NotFound, "No such document");
        return FileReply("application/json", *text);
    });

    // The live Android folder of the content host, where the client looks for its bundles.
    const std::string bundles = "/live/Android/data_v1";
    // One path segment below the folder, while bundles are two below it, so the two patterns don't
    // compete for a request.
    router.Get(bundles + "/ResourceManifest.txt", Access::Public, Manifest);

    // The version segment is accepted but ignored: whichever one the client asks for, it gets the
    // bundle now in the folder.
    router.Get(bundles + "/{version}/{name}", Access::Public, [](Context& context) {
        const auto bytes = context.server.GetContent().Read("bundles/" + context.Param("name"));
        if (!bytes) return Refuse(404, ErrorCode::NotFound, "No such bundle");
        return FileReply("application/octet-stream", *bytes);
    });

    router.Get(GameRoute("/refresh-time"), Access::Session, RefreshTime);

    // The two times are equal as long as the zone offset is 0.
    router.Get(GameRoute("/date-time-now"), Access::Any, [](Context& context) {
        return Ok(context,
                  {{"now", context.Now()}, {"nowByTimezone", context.Now() + ServerZoneOffsetMs}});
    });

    // An empty success answer is enough to show that the server can be reached.
    router.Get("/api/marketplace/game/server/ping", Access::Any,
               [](Context& context) { return Ok(context); });

    router.Get("/maintenance", Access::Public, [](Context&) {
        return Page("Drumvale", "The sandbox server is never down for maintenance.");
    });
    router.Get("/marketplace/", Access::Public, [](Context&) {
        return Page("Drumvale marketplace", "The marketplace is not open in the sandbox.");
    });
}

}  // namespace Velkar::Sandbox
