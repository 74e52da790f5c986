// The server service's own exchanges: the feature flags, the server list and the server switch.
// The sandbox is one game server, so the list holds one area with that one server.

#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"
#include "sandbox/register.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr int SandboxServerId = 1;
constexpr int ServerGood = 2;

json::object ThisServer(Context& context) {
    const json::object& save = context.Player().save;
    json::object player{{"avatarId", ""}, {"frameId", ""}, {"name", TextOf(save, "name")}};
    const auto* progress = save.if_contains("progress");
    player["level"] =
        progress && progress->is_object() ? IntOf(progress->get_object(), "currentLevel") : 0;
    const auto* lb = save.if_contains("lb");
    player["stage"] = lb && lb->is_object() ? IntOf(lb->get_object(), "currentAreaStage") : 0;
    return {{"serverId", SandboxServerId},
            {"serverName", "Drumvale 1"},
            {"status", ServerGood},
            {"url", ""},
            {"socketUrl", ""},
            {"userLoginInfo", player},
            {"isNew", false},
            {"isOnServer", true}};
}

}  // namespace

void RegisterServiceRoutes(Router& router) {
    const std::string game = "/api/v{version}/marketplace/game";

    // Every feature is switched on in the sandbox.
    router.Get(game + "/feature-flag", Access::Session, [](Context& context) {
        return Ok(context, {{"featureFlagsData", json::object{}}});
    });

    router.Get(game + "/server", Access::Session, [](Context& context) {
        json::array servers{ThisServer(context)};
        json::array areas{json::object{{"areaName", "Sandbox"}, {"listServer", servers}}};
        return Ok(context,
                  {{"status", 200}, {"message", ""}, {"error", ""}, {"listServer", areas}});
    });

    router.Post(game + "/account/server/switch", Access::Session, [](Context& context) {
        if (IntOf(context.Body(), "serverId") != SandboxServerId)
            return Refuse(404, ErrorCode::NotFound, "No such server");
        return Ok(context, {{"status", 200},
                            {"message", ""},
                            {"error", ""},
                            {"accountId", context.Player().accountId}});
    });
}

}  // namespace Velkar::Sandbox
