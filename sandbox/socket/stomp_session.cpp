/*
 * Runs the server side of a STOMP conversation. OnFrame refuses other commands until a CONNECT has
 * come, and OnSend picks the action from the last part of the destination. Authenticate ties the
 * session to an account, which later messages look up by user id and hand to the registered
 * handler. Everything sent as a MESSAGE needs a subscribed topic, and Push needs authentication as
 * well. Protocol errors are reported to the client and end the session.
 */
#include "sandbox/socket/stomp_session.h"

#include <boost/json/serialize.hpp>
#include <charconv>

#include "sandbox/core/json_util.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "sandbox/socket/stomp.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

constexpr std::string_view AuthenticationDestination = "authentication";
constexpr std::string_view ProbeDestination = "try_connect";
constexpr std::string_view KeepAliveDestination = "maaoforbjjqhiutdllqnndevji";
constexpr std::string_view TopicPrefix = "/topic/";
constexpr std::string_view AppPrefix = "/app/";

std::int64_t ParseMs(std::string_view text) {
    std::int64_t out = 0;
    // Text that is not a number leaves out at 0, and negative values are raised to 0, so both
    // count as no heart-beat.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return std::max<std::int64_t>(out, 0);
}

}  // namespace

void StompSession::Connect() {
    // Sends nothing, as in STOMP the client speaks first with CONNECT.
    open = true;
}

void StompSession::OnClientText(std::string_view text) {
    if (!open) return;
    for (const StompFrame& frame : ReadStomp(text)) {
        OnFrame(frame);
        // A frame can close the session, for example DISCONNECT; later frames in the same text are
        // then dropped.
        if (!open) return;
    }
}

void StompSession::OnFrame(const StompFrame& frame) {
    if (frame.command == "CONNECT" || frame.command == "STOMP") return OnConnect(frame);
    if (!connected) return SendError("CONNECT first");
    if (frame.command == "SUBSCRIBE") {
        const std::string destination = frame.Header("destination");
        if (!destination.starts_with(TopicPrefix)) return SendError("unknown destination");
        // There is one topic per session: a second SUBSCRIBE replaces the first, and UNSUBSCRIBE
        // clears it whatever id it names.
        topic = destination;
        subscriptionId = frame.Header("id");
        return;
    }
    if (frame.command == "UNSUBSCRIBE") {
        topic.clear();
        return;
    }
    // The game's client sends its messages with the command MESSAGE; SEND is the usual word.
    if (frame.command == "SEND" || frame.command == "MESSAGE") return OnSend(frame);
    if (frame.command == "DISCONNECT") {
        // The receipt must go out before Close, after which SendText does nothing.
        if (const auto receipt = frame.Header("receipt"); !receipt.empty()) {
            SendText(WriteStomp(StompFrame{"RECEIPT"}.With("receipt-id", receipt)));
        }
        return Close();
    }
    SendError("unknown command " + frame.command);
}

void StompSession::OnConnect(const StompFrame& frame) {
    login = frame.Header("login");
    connected = true;
    // Heart-beats as the protocol negotiates them: the client's "cx,cy" against ours.
    std::int64_t clientWants = 0;
    if (const auto beat = frame.Header("heart-beat"); !beat.empty()) {
        const auto comma = beat.find(',');
        if (comma != std::string::npos)
            clientWants = ParseMs(std::string_view(beat).substr(comma + 1));
    }
    // The number after the comma is the interval the client wants to receive at, and the slower
    // side wins: "0,5000" gives 10000, "0,20000" gives 20000, and "5000,0" gives 0, which starts
    // no beat.
    heartBeatMs = clientWants == 0 ? 0 : std::max(clientWants, HeartBeatMs);
    SendText(WriteStomp(StompFrame{"CONNECTED"}
                            .With("version", "1.2")
                            .With("heart-beat", fmt::format("{},{}", heartBeatMs, HeartBeatMs))
                            .With("session", login)
                            .With("server", "drumvale-sandbox")));
    if (heartBeatMs > 0) BeatHeart();
}

void StompSession::BeatHeart() {
    // Each timer fires once, so every beat arms the next. Capturing this is sound because SetTimer
    // runs the action only while it holds the session alive and open.
    SetTimer(heartBeatTimer, heartBeatMs, [this] {
        SendText("\n");
        BeatHeart();
    });
}

void StompSession::OnSend(const StompFrame& frame) {
    const std::string destination = frame.Header("destination");
    if (!destination.starts_with(AppPrefix)) return SendError("unknown destination");
    // "/app/<session>/<name>": the name is what the message is for.
    const std::string_view rest = std::string_view(destination).substr(AppPrefix.size());
    const auto slash = rest.find('/');
    // For "/app/42/a/b" the name is "a/b"; with no slash in the rest, the whole rest is the name.
    const std::string name(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
    if (name == AuthenticationDestination) return Authenticate(frame.body);
    if (name == ProbeDestination) return;
    if (name == KeepAliveDestination) {
        lastPing = server.Now();
        return;
    }
    if (!authenticated) {
        Log(fmt::format("socket: message to {} before authentication dropped", name));
        return;
    }
    const SocketHandler* handler = server.Routes().FindSocket(name);
    Account* account = server.GetState().FindById(userId);
    if (handler == nullptr || account == nullptr) {
        Log(fmt::format("socket: no handler for {}", name));
        return;
    }
    // A body that does not parse reaches the handler as JSON null, so handlers must cope with
    // that.
    SocketContext context{server, *this, *account, name, ParseJson(frame.body).value_or(nullptr)};
    // A handler that throws is logged and the connection stays up; PlayerChanged is skipped then,
    // but SaveIfChanged still runs.
    try {
        (*handler)(context);
        server.PlayerChanged(*account);
    } catch (const std::exception& error) {
        Log(fmt::format("socket: {} failed: {}", name, error.what()));
    }
    server.GetState().SaveIfChanged();
}

void StompSession::Authenticate(std::string_view body) {
    const auto json = ParseJson(body);
    const json::object empty;
    const json::object& request = json && json->is_object() ? json->get_object() : empty;
    Account* account = server.GetState().FindByToken(TextOf(request, "token"));
    const bool accepted = account != nullptr && TextOf(request, "userId") == account->id;
    // Assigned on every attempt, so a refused one also ends an earlier authentication and clears
    // the user id.
    authenticated = accepted;
    userId = accepted ? account->id : std::string{};
    Log(fmt::format("socket: authentication of user {} {}", TextOf(request, "userId"),
                    accepted ? "accepted" : "refused"));
    const json::object answer{{"errorCode", accepted ? 0 : 401},
                              {"errorMessage", accepted ? "" : "STRING_API_ERROR_403"},
                              {"success", accepted}};
    // The answer is serialized twice, so "data" is a string holding JSON text. It is dropped
    // without notice if the client has not subscribed yet.
    SendMessage(json::serialize(
        json::object{{"type", "Authentication"}, {"data", json::serialize(answer)}}));
}

bool StompSession::Push(std::string_view type, std::string_view dataJson) {
    if (!open || !authenticated || topic.empty()) return false;
    SendMessage(json::serialize(json::object{{"type", type}, {"data", dataJson}}));
    return true;
}

void StompSession::SendMessage(std::string body) {
    if (topic.empty()) return;
    StompFrame frame{"MESSAGE"};
    // The length is counted in bytes and read before the body is moved into the frame below;
    // swapping the two would declare the wrong size.
    frame.With("destination", topic)
        .With("content-type", "application/json;charset=UTF-8")
        .With("subscription", subscriptionId)
        .With("message-id", fmt::format("{}-{}", login, ++messageCount))
        .With("content-length", std::to_string(body.size()));
    frame.body = std::move(body);
    SendText(WriteStomp(frame));
}

void StompSession::SendError(std::string_view message) {
    Log(fmt::format("socket: protocol error: {}", message));
    SendText(WriteStomp(StompFrame{"ERROR"}.With("message", std::string(message))));
    Close();
}

void StompSession::OnClosed() {
    CancelTimer(heartBeatTimer);
}

}  // namespace Velkar::Sandbox
