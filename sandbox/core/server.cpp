#include "sandbox/core/server.h"

#include <algorithm>

#include <boost/json/serialize.hpp>
#include <charconv>
#include <fstream>
#include <iostream>

#include "sandbox/core/clock.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/maintenance.h"
#include "sandbox/core/reply.h"
#include "sandbox/register.h"
#include "sandbox/socket/socketio_session.h"
#include "sandbox/socket/stomp_session.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr std::string_view ControlPath = "/sandbox/command";
constexpr std::string_view StompPath = "/ws";
constexpr std::string_view SocketIoPath = "/socket.io/";

std::vector<std::string_view> Words(std::string_view line, std::size_t most,
                                    std::string_view& rest) {
    std::vector<std::string_view> words;
    while (words.size() < most) {
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        if (line.empty()) break;
        const auto space = line.find(' ');
        words.push_back(line.substr(0, space));
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    rest = line;
    return words;
}

std::optional<std::int64_t> Number(std::string_view word) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    std::int64_t out = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return out;
}

}  // namespace

Server::Server(ServerOptions options, Clock& clock)
    : options(std::move(options)),
      clock(clock),
      content(this->options.contentFolders),
      state(this->options.dataFolder, this->options.seed) {
    state.Load();
    router.Post(ControlPath, Access::Public, [](Context& context) {
        return FileReply("text/plain", context.server.Command(context.request.body));
    });
    RegisterAllRoutes(router);
}

Server::~Server() {
    for (auto& weak : sessions) {
        if (const auto session = weak.lock()) session->Close();
    }
    state.SaveIfChanged();
}

std::int64_t Server::Now() const {
    return clock.Now() + timeOffset;
}

void Server::Log(std::string_view line) const {
    if (options.log) {
        options.log(line);
    } else {
        std::cerr << line << '\n';
    }
}

HttpResponse Server::Handle(const HttpRequest& request) {
    const std::string path(request.Path());
    const Router::Match match = router.Find(request.method, path);
    if (match.route == nullptr) {
        const int status = match.pathKnown ? 405 : 404;
        Log(fmt::format("{} {} {} {}", request.method, path, status,
                        match.pathKnown ? "method not allowed" : "unknown path"));
        return Refuse(status, status,
                      match.pathKnown ? "Method not allowed" : "Unknown path " + path);
    }
    std::optional<FaultPlan::Planned> planned;
    if (path != ControlPath) planned = faults.Take(path);
    if (planned && planned->answer) {
        Log(fmt::format("{} {} {} (planned answer)", request.method, path,
                        planned->answer->status));
        return *planned->answer;
    }
    const bool refusal =
        planned && planned->mode &&
        (*planned->mode == FaultMode::Status401 || *planned->mode == FaultMode::Status403 ||
         *planned->mode == FaultMode::Status500 || *planned->mode == FaultMode::Status503);
    if (refusal) {
        // A refusal for maintenance takes the server down for a while from now on.
        if (*planned->mode == FaultMode::Status503) {
            boost::json::object& maintenance = state.Global(MaintenanceFeature);
            maintenance["until"] = std::max(IntOf(maintenance, "until", 0), Now() + MaintenanceMs);
        }
        HttpResponse response = FaultPlan::Spoil(*planned->mode, {});
        Log(fmt::format("{} {} {} (fault {})", request.method, path, response.status,
                        FaultModeName(*planned->mode)));
        return response;
    }
    HttpResponse response = Route(request, path, match);
    state.SaveIfChanged();
    if (planned && planned->mode) {
        response = FaultPlan::Spoil(*planned->mode, std::move(response));
        if (response.delivery == Delivery::Held) response.heldTicket = faults.Hold(path);
        Log(fmt::format("  answer spoilt: fault {}", FaultModeName(*planned->mode)));
    }
    return response;
}

HttpResponse Server::Route(const HttpRequest& request, const std::string& path,
                           const Router::Match& match) {
    const Router::Route& route = *match.route;
    const std::string token = request.Header("x-access-token");
    Account* account = state.FindByToken(token);
    const bool environment = !token.empty() && token == state.AccessToken();

    const auto refuse = [&](int status, int code, std::string_view message) {
        Log(fmt::format("{} {} {} refused: {}", request.method, path, status, message));
        return Refuse(status, code, message);
    };
    const auto refuseSession = [&] {
        if (token.empty()) return refuse(401, ErrorCode::Unauthorized, "Missing access token");
        if (environment) return refuse(401, ErrorCode::Unauthorized, "Sign in first");
        if (state.FindByPreviousToken(token) != nullptr) {
            return refuse(401, ErrorCode::SessionTakenOver, "STRING_LOGGED_IN_ANOTHER_DEVICE");
        }
        return refuse(403, 403, "Unknown session token");
    };
    switch (route.access) {
        case Access::Public:
            break;
        case Access::Environment:
            if (!environment) return refuse(401, ErrorCode::Unauthorized, "Invalid access token");
            break;
        case Access::Session:
            if (account == nullptr) return refuseSession();
            break;
        case Access::Any:
            if (account == nullptr && !environment) return refuseSession();
            break;
    }

    json::value body = nullptr;
    if (!request.body.empty() && route.pattern != ControlPath) {
        auto parsed = ParseJson(request.body);
        if (!parsed) return refuse(400, ErrorCode::BadRequest, "Malformed JSON body");
        body = std::move(*parsed);
    }
    Context context{*this, request, match.params, std::move(body), account};
    HttpResponse response;
    try {
        response = route.handler(context);
    } catch (const std::exception& error) {
        Log(fmt::format("{} {} handler failed: {}", request.method, path, error.what()));
        response = Refuse(500, 500, error.what());
    }
    if (request.method == "POST" && response.status < 400) {
        state.MarkChanged();
        if (context.account != nullptr) PlayerChanged(*context.account);
    }
    Log(fmt::format("{} {} {} {}B{}", request.method, path, response.status, response.body.size(),
                    context.account ? " user " + context.account->id : std::string{}));
    return response;
}

std::shared_ptr<SocketSession> Server::OpenSocket(std::string_view target,
                                                  SocketOutbound outbound) {
    const std::string_view path = target.substr(0, target.find('?'));
    std::shared_ptr<SocketSession> session;
    if (path == StompPath) {
        session = std::make_shared<StompSession>(*this, std::move(outbound));
    } else if (path == SocketIoPath || path == SocketIoPath.substr(0, SocketIoPath.size() - 1)) {
        session = std::make_shared<SocketIoSession>(*this, std::move(outbound));
    } else {
        Log(fmt::format("socket {} 404 unknown path", path));
        return nullptr;
    }
    Forget();
    sessions.push_back(session);
    Log(fmt::format("socket {} opened", path));
    return session;
}

void Server::Forget() {
    std::erase_if(sessions, [](const std::weak_ptr<SocketSession>& weak) {
        const auto session = weak.lock();
        return session == nullptr || !session->IsOpen();
    });
}

void Server::PlayerChanged(Account& account) {
    for (const AccountHook& hook : router.PlayerChangedHooks()) {
        try {
            hook(*this, account);
        } catch (const std::exception& error) {
            Log(fmt::format("follow-up of a change of user {} failed: {}", account.id,
                            error.what()));
        }
    }
}

int Server::Push(std::string_view userId, std::string_view type, std::string_view dataJson) {
    int reached = 0;
    Forget();
    for (auto& weak : sessions) {
        const auto session = weak.lock();
        if (session && session->UserId() == userId && session->Push(type, dataJson)) ++reached;
    }
    return reached;
}

int Server::DropSockets(std::string_view userId) {
    int dropped = 0;
    Forget();
    for (auto& weak : std::vector(sessions)) {
        const auto session = weak.lock();
        if (session && (userId.empty() || session->UserId() == userId)) {
            session->Close();
            ++dropped;
        }
    }
    Forget();
    return dropped;
}

int Server::ForceDisconnect(std::string_view userId, int disconnectType) {
    int reached = 0;
    Forget();
    for (auto& weak : sessions) {
        const auto session = weak.lock();
        if (session && (userId.empty() || session->UserId() == userId) &&
            session->ForceDisconnect(disconnectType)) {
            ++reached;
        }
    }
    return reached;
}

std::string Server::Command(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    std::string_view rest;
    const auto words = Words(line, 3, rest);
    const auto error = [&](std::string_view why) {
        Log(fmt::format("command \"{}\": {}", line, why));
        return "error: " + std::string(why);
    };
    if (words.empty()) return error("empty command");
    const std::string_view verb = words[0];
    const auto all = [](std::string_view who) { return who == "all" ? std::string_view{} : who; };
    std::string result = "ok";
    if (verb == "answer" && words.size() >= 3) {
        const auto status = Number(words[2]);
        if (!status) return error("the status must be a number");
        const std::string body = std::string(rest);
        if (!body.empty() && !ParseJson(body)) return error("the answer is not JSON");
        HttpResponse answer;
        answer.status = static_cast<int>(*status);
        answer.body = body;
        faults.Answer(words[1], std::move(answer));
    } else if (verb == "fault" && words.size() >= 3) {
        const auto mode = ParseFaultMode(words[2]);
        if (!mode) return error("unknown fault mode");
        const auto count = rest.empty() ? std::optional<std::int64_t>(1) : Number(rest);
        if (!count || *count < 1) return error("the count must be a positive number");
        faults.Fail(words[1], *mode, static_cast<int>(*count));
    } else if (verb == "release" && words.size() >= 2) {
        result = fmt::format("ok {}", faults.Release(words[1]));
    } else if (verb == "monkey" && words.size() >= 2) {
        if (words[1] == "off") {
            faults.Monkey(0, 0);
        } else {
            const auto percent = Number(words[1]);
            const auto seed = words.size() >= 3 ? Number(words[2]) : std::optional<std::int64_t>(1);
            if (!percent || !seed) return error("monkey PERCENT [SEED]");
            faults.Monkey(static_cast<int>(*percent), static_cast<std::uint64_t>(*seed));
        }
    } else if (verb == "clear") {
        faults.Clear();
    } else if (verb == "push" && words.size() >= 3) {
        const std::string data = rest.empty() ? std::string("{}") : std::string(rest);
        if (!ParseJson(data)) return error("the data is not JSON");
        result = fmt::format("ok {}", Push(words[1], words[2], data));
    } else if (verb == "kick" && words.size() >= 2) {
        result = fmt::format("ok {}", DropSockets(all(words[1])));
    } else if (verb == "force" && words.size() >= 3) {
        const auto type = Number(words[2]);
        if (!type) return error("force USER TYPE");
        result = fmt::format("ok {}", ForceDisconnect(all(words[1]), static_cast<int>(*type)));
    } else if (verb == "time" && words.size() >= 2) {
        const auto shift = Number(words[1]);
        if (!shift) return error("time +MS");
        ShiftTime(*shift);
    } else {
        return error("unknown command");
    }
    Log(fmt::format("command \"{}\": {}", line.substr(0, 200), result));
    return result;
}

json::object Server::StartingSave(std::string_view name) const {
    const auto text = content.Read(fmt::format("saves/{}.json", name));
    if (!text) {
        Log(fmt::format("no starting save \"{}\"", name));
        return {};
    }
    auto json = ParseJson(*text);
    if (!json || !json->is_object()) {
        Log(fmt::format("starting save \"{}\" is not a JSON object", name));
        return {};
    }
    return std::move(json->get_object());
}

std::string Server::Settings() const {
    const std::string& base = options.publicBase;
    const std::string socketBase = base.starts_with("https://")
                                       ? "wss://" + base.substr(8)
                                       : "ws://" + base.substr(base.find("://") + 3);
    const json::object settings{
        {"sandbox", true},
        {"environment", "PRO"},
        {"accessToken", state.AccessToken()},
        {"hosts", json::object{{"api", base},
                               {"socket", socketBase + std::string(StompPath)},
                               {"socketIo", base},
                               {"bundles", base},
                               {"maintenance", base + "/maintenance"},
                               {"marketplace", base + "/marketplace/"}}},
    };
    return json::serialize(settings);
}

void Server::WriteSettings(const std::filesystem::path& file) const {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    const std::filesystem::path aside = std::filesystem::path(file) += ".tmp";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << Settings() << '\n';
        if (!out) throw std::runtime_error("cannot write " + aside.string());
    }
    std::filesystem::rename(aside, file);
}

}  // namespace Velkar::Sandbox
