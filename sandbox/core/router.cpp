#include "sandbox/core/router.h"

#include <stdexcept>

#include "sandbox/core/server.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace {

std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> out;
    while (!path.empty()) {
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const auto slash = path.find('/');
        out.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash);
    }
    return out;
}

bool IsParam(const std::string& segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

}  // namespace

std::string ExpandVersion(std::string_view path) {
    constexpr std::string_view Marker = "v{version}";
    std::string out(path);
    for (auto at = out.find(Marker); at != std::string::npos; at = out.find(Marker, at)) {
        out.replace(at, Marker.size(), "v" + std::string(ApiVersion));
        at += ApiVersion.size() + 1;
    }
    return out;
}

std::string GameRoute(std::string_view rest) {
    return std::string(GamePath) + std::string(rest);
}

const std::string& Context::Param(const std::string& name) const {
    const auto it = params.find(name);
    if (it == params.end()) throw std::out_of_range("no path parameter " + name);
    return it->second;
}

const boost::json::object& Context::Body() const {
    static const boost::json::object Empty;
    return body.is_object() ? body.get_object() : Empty;
}

Account& Context::Player() const {
    if (account == nullptr) throw std::logic_error("route without a signed-in player");
    return *account;
}

std::int64_t Context::Now() const {
    return server.Now();
}

void Context::Changed() const {
    server.GetState().MarkChanged();
}

void Router::Add(std::string method, std::string_view pattern, Access access,
                 RouteHandler handler) {
    const std::string expanded = ExpandVersion(pattern);
    // Two features answering one request would hide one of them; say so at start instead.
    for (const Route& route : routes) {
        if (route.method == method && route.pattern == expanded) {
            throw std::logic_error("the sandbox route " + method + " " + expanded +
                                   " is registered twice");
        }
    }
    routes.push_back(
        Route{std::move(method), Split(expanded), access, std::move(handler), expanded});
}

void Router::Get(std::string_view pattern, Access access, RouteHandler handler) {
    Add("GET", pattern, access, std::move(handler));
}

void Router::Post(std::string_view pattern, Access access, RouteHandler handler) {
    Add("POST", pattern, access, std::move(handler));
}

Router::Match Router::Find(std::string_view method, std::string_view path) const {
    const std::vector<std::string> parts = Split(path);
    Match best;
    std::size_t bestParams = SIZE_MAX;
    for (const Route& route : routes) {
        if (route.segments.size() != parts.size()) continue;
        std::map<std::string, std::string> params;
        bool fits = true;
        for (std::size_t i = 0; i < parts.size() && fits; ++i) {
            const std::string& segment = route.segments[i];
            if (IsParam(segment)) {
                params[segment.substr(1, segment.size() - 2)] = PercentDecode(parts[i]);
            } else {
                fits = segment == parts[i];
            }
        }
        if (!fits) continue;
        best.pathKnown = true;
        // A literal segment beats a parameter: "/guild/mine" wins over "/guild/{guildId}".
        if (route.method == method && params.size() < bestParams) {
            best.route = &route;
            best.params = std::move(params);
            bestParams = best.params.size();
        }
    }
    return best;
}

void Router::OnSocket(std::string destination, SocketHandler handler) {
    if (socketHandlers.contains(destination)) {
        throw std::logic_error("the socket destination " + destination + " is registered twice");
    }
    socketHandlers[std::move(destination)] = std::move(handler);
}

const SocketHandler* Router::FindSocket(std::string_view destination) const {
    const auto it = socketHandlers.find(destination);
    return it == socketHandlers.end() ? nullptr : &it->second;
}

void Router::OnNewDay(AccountHook hook) {
    newDayHooks.push_back(std::move(hook));
}

void Router::OnSignIn(AccountHook hook) {
    signInHooks.push_back(std::move(hook));
}

void Router::OnPlayerChanged(AccountHook hook) {
    playerChangedHooks.push_back(std::move(hook));
}

}  // namespace Velkar::Sandbox
