#pragma once

#include <boost/json/value.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/core/http.h"

namespace Velkar::Sandbox {

class Server;
struct Account;
class SocketSession;

/// Which token a route accepts in "x-access-token".
enum class Access {
    Public,       // none: static files, bundles, the sandbox's own control line
    Environment,  // the environment's access token (sent before and beside a session)
    Session,      // a signed-in player's session token
    Any,          // either; the player is known when it is a session token
};

/// What a route handler gets: the request, its path parameters, its JSON body and the player.
struct Context {
    Server& server;
    const HttpRequest& request;
    std::map<std::string, std::string> params;
    boost::json::value body;     // null for an empty body
    Account* account = nullptr;  // set for a session token

    const std::string& Param(const std::string& name) const;
    /// The body as an object; an empty object when the body is not one.
    const boost::json::object& Body() const;
    /// The signed-in player; throws when the route did not require a session.
    Account& Player() const;
    /// Unix ms of the sandbox's clock.
    std::int64_t Now() const;
    /// Marks the state as changed by a request that would not count as one (a GET).
    void Changed() const;
};

/// What a socket destination handler gets: the authenticated player and the message body.
struct SocketContext {
    Server& server;
    SocketSession& session;
    Account& account;
    std::string destination;
    boost::json::value body;
};

using RouteHandler = std::function<HttpResponse(Context&)>;
using SocketHandler = std::function<void(SocketContext&)>;
using AccountHook = std::function<void(Server&, Account&)>;

/// The table of everything the sandbox answers: HTTP routes by method and path pattern,
/// socket destinations, and the hooks features hang on shared moments (a new day).
class Router {
public:
    struct Route {
        std::string method;
        std::vector<std::string> segments;  // "{name}" captures one segment
        Access access = Access::Session;
        RouteHandler handler;
        std::string pattern;
    };
    struct Match {
        const Route* route = nullptr;
        std::map<std::string, std::string> params;
        bool pathKnown = false;  // some route has this path, perhaps with another method
    };

    /// `pattern` is a path as the client writes it; "v{version}" stands for the build's
    /// version segment, "{name}" for a parameter. A method and pattern given twice throws.
    void Add(std::string method, std::string_view pattern, Access access, RouteHandler handler);
    void Get(std::string_view pattern, Access access, RouteHandler handler);
    void Post(std::string_view pattern, Access access, RouteHandler handler);

    Match Find(std::string_view method, std::string_view path) const;
    const std::vector<Route>& Routes() const { return routes; }

    /// A STOMP destination under "/app/<session>/", for authenticated sessions.
    void OnSocket(std::string destination, SocketHandler handler);
    const SocketHandler* FindSocket(std::string_view destination) const;

    /// Called the first time a player asks for the day's refresh on a new server day.
    void OnNewDay(AccountHook hook);
    const std::vector<AccountHook>& NewDayHooks() const { return newDayHooks; }
    /// Called at every sign-in, before the player's record is answered.
    void OnSignIn(AccountHook hook);
    const std::vector<AccountHook>& SignInHooks() const { return signInHooks; }
    /// Called after every POST that a signed-in player's request changed something with, so
    /// that what the server counts from the player's state (quest progress, power) follows.
    void OnPlayerChanged(AccountHook hook);
    const std::vector<AccountHook>& PlayerChangedHooks() const { return playerChangedHooks; }

private:
    std::vector<Route> routes;
    std::map<std::string, SocketHandler, std::less<>> socketHandlers;
    std::vector<AccountHook> newDayHooks;
    std::vector<AccountHook> signInHooks;
    std::vector<AccountHook> playerChangedHooks;
};

/// The build version that clients put into "v{version}".
inline constexpr std::string_view ApiVersion = "2.20.0";
/// Where the game's own REST calls live, as the client writes it.
inline constexpr std::string_view GamePath = "/api/v{version}/marketplace/game";
/// GamePath followed by `rest` ("/mail-box").
std::string GameRoute(std::string_view rest);
/// Replaces every "v{version}" with the version segment the client sends.
std::string ExpandVersion(std::string_view path);

}  // namespace Velkar::Sandbox
