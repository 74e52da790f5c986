// The server service's own exchanges: the feature flags, the server list and the server switch.
// The sandbox is one game server, so the list holds one area with that one server.

#include <array>

#include <fmt/format.h>

#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr int ServerGood = 2;

struct GameServer {
    int id;
    // Points to a string literal, which lets GameServers be a constexpr array.
    const char* name;
    bool isNew;
};
// The sandbox plays two game servers; a player has one account on each server they entered.
constexpr std::array GameServers{GameServer{1, "Drumvale 1", false},
                                 GameServer{2, "Drumvale 2", true}};

// The accounts of one player on different servers share a realm: the first account's id.
std::string RealmOf(Account& account) {
    json::object& service = account.Feature("service");
    // Written the first time it is asked for and kept from then on. An account opened by the
    // switch route gets its realm set there; left to this line it would take its own id and no
    // longer match the player's other account.
    if (TextOf(service, "realm").empty()) service["realm"] = account.id;
    return TextOf(service, "realm");
}

// A save without a serverId counts as being on the first server in the list, number 1.
int ServerOf(const Account& account) {
    return static_cast<int>(IntOf(account.save, "serverId", GameServers.front().id));
}

// Looks through all accounts for one with the same realm and the wanted server. The player's own
// account is a candidate too, so asking for the current server finds it. Null means the player has
// not entered that server.
Account* OnServer(Context& context, Account& player, int serverId) {
    const std::string realm = RealmOf(player);
    for (Account* account : context.server.GetState().Accounts()) {
        if (RealmOf(*account) == realm && ServerOf(*account) == serverId) return account;
    }
    return nullptr;
}

// The account is const, so sections are looked up with if_contains and not with ObjectAt, which
// would add missing ones. A missing section leaves empty text or 0 in the answer.
json::object PlayerOn(const Account& account) {
    const json::object& save = account.save;
    json::object player{{"avatarId", ""}, {"frameId", ""}, {"name", TextOf(save, "name")}};
    if (const auto* inventory = save.if_contains("inventory");
        inventory && inventory->is_object()) {
        if (const auto* main = inventory->get_object().if_contains("mainCharacter");
            main && main->is_object()) {
            player["avatarId"] = TextOf(main->get_object(), "avatarId");
            player["frameId"] = TextOf(main->get_object(), "frameId");
        }
    }
    // Placed after the lookup so that it covers both a missing main character and a saved but
    // empty avatar; an empty frame is left as it is.
    if (player["avatarId"].as_string().empty()) player["avatarId"] = "CHAR_CH01";
    const auto* progress = save.if_contains("progress");
    player["level"] =
        progress && progress->is_object() ? IntOf(progress->get_object(), "currentLevel") : 0;
    const auto* lb = save.if_contains("lb");
    player["stage"] = lb && lb->is_object() ? IntOf(lb->get_object(), "currentAreaStage") : 0;
    return player;
}

json::object ServerEntry(Context& context, const GameServer& server) {
    json::object entry{
        {"serverId", server.id}, {"serverName", server.name}, {"status", ServerGood}, {"url", ""},
        {"socketUrl", ""},       {"isNew", server.isNew},     {"isOnServer", false}};
    // isOnServer turns true for every server where the player has an account, not just the one
    // being played. For the others userLoginInfo is left out.
    if (const Account* there = OnServer(context, context.Player(), server.id)) {
        entry["userLoginInfo"] = PlayerOn(*there);
        entry["isOnServer"] = true;
    }
    return entry;
}

}  // namespace

void RegisterServiceRoutes(Router& router) {
    // Every feature is switched on in the sandbox.
    router.Get(GameRoute("/feature-flag"), Access::Session, [](Context& context) {
        return Ok(context, {{"featureFlagsData", json::object{}}});
    });

    router.Get(GameRoute("/server"), Access::Session, [](Context& context) {
        json::array servers;
        for (const GameServer& server : GameServers)
            servers.push_back(ServerEntry(context, server));
        json::array areas{
            json::object{{"areaName", "STRING_AREA_SANDBOX"}, {"listServer", servers}}};
        return Ok(context,
                  {{"status", 200}, {"message", ""}, {"error", ""}, {"listServer", areas}});
    });

    // The player's account on the chosen server, made on the first visit.
    router.Post(GameRoute("/account/server/switch"), Access::Session, [](Context& context) {
        const int target = static_cast<int>(IntOf(context.Body(), "serverId"));
        const auto known = std::ranges::find(GameServers, target, &GameServer::id);
        // Refused before the search below, so a number outside GameServers cannot lead to a new
        // account.
        if (known == GameServers.end()) return Refuse(404, ErrorCode::NotFound, "No such server");
        Account& player = context.Player();
        Account* there = OnServer(context, player, target);
        if (there == nullptr) {
            const std::string realm = RealmOf(player);
            there =
                &context.server.GetState().CreateAccount("", context.server.StartingSave("fresh"));
            // OnServer matches on serverId and realm together, so both must be set on the new
            // account; otherwise a later switch could miss it and open another. The rest comes
            // from the "fresh" starting save, with the name alone carried over from the player.
            there->save["serverId"] = target;
            there->save["name"] = TextOf(player.save, "name");
            there->Feature("service")["realm"] = realm;
            context.server.Log(
                fmt::format("player {} entered server {} as {}", player.id, target, there->id));
        }
        context.Changed();
        // The reply names the account on the chosen server. Choosing the server the player is
        // already on returns their own accountId and creates nothing.
        return Ok(
            context,
            {{"status", 200}, {"message", ""}, {"error", ""}, {"accountId", there->accountId}});
    });
}

}  // namespace Velkar::Sandbox
