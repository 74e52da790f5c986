/*
 * Answers a socket.io client by peeling one layer per method: OnClientText removes the transport
 * digit, OnPacket the socket.io digit, and OnEvent reads the namespace, ack id and JSON. Connect
 * must run first, because incoming text is ignored until the session is open. A login stores the
 * user id that the base class exposes, and a logout clears it again. Other events are logged and
 * get no answer.
 */
#include "sandbox/socket/socketio_session.h"

#include <boost/json/serialize.hpp>
#include <cctype>

#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

// Transport packets are one digit: 0 open, 1 close, 2 ping, 3 pong, 4 message. A message
// carries a socket.io packet, again led by one digit: 0 connect, 1 disconnect, 2 event, 3 ack.

void SocketIoSession::Connect() {
    // Set before the handshake, since SendText drops text while the session is closed.
    open = true;
    sessionId = server.GetState().RandomText(
        20, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    SendText("0" + json::serialize(json::object{{"sid", sessionId},
                                                {"upgrades", json::array{}},
                                                {"pingInterval", PingIntervalMs},
                                                {"pingTimeout", PingTimeoutMs}}));
    // Message digit 4 plus connect digit 0: the default namespace is joined without the client
    // asking.
    SendText("40");
}

void SocketIoSession::OnClientText(std::string_view text) {
    if (!open || text.empty()) return;
    switch (text.front()) {
        case '1':
            return Close();
        case '2':
            return SendText("3" + std::string(text.substr(1)));  // "2probe" → "3probe"
        case '4':
            return OnPacket(text.substr(1));
        case '5':
            return;  // upgrade: already on the websocket
        default:
            Log(fmt::format("socket.io: unknown packet {}", text.substr(0, 1)));
    }
}

void SocketIoSession::OnPacket(std::string_view packet) {
    if (packet.empty()) return;
    switch (packet.front()) {
        case '0':
            // The default namespace is joined at the handshake; any other one is joined here.
            if (packet.size() > 1 && packet[1] == '/') SendText("4" + std::string(packet));
            return;
        case '1':
            return Close();
        case '2':
            return OnEvent(packet.substr(1));
        default:
            return;
    }
}

void SocketIoSession::OnEvent(std::string_view packet) {
    // "[nsp,]<ack id>[<name>, <argument>]"
    std::string nsp;
    if (!packet.empty() && packet.front() == '/') {
        const auto comma = packet.find(',');
        // For "/chat,7[...]" nsp becomes "/chat,", comma included, ready to be put back into the
        // ack. Without a comma, npos + 1 wraps to 0, so nsp stays empty and the whole packet is
        // dropped as unreadable.
        nsp = std::string(packet.substr(0, comma + 1));
        packet.remove_prefix(comma == std::string_view::npos ? packet.size() : comma + 1);
    }
    std::size_t digits = 0;
    // The ack id is optional: "7[...]" gives "7" and "[...]" gives an empty id. The cast keeps
    // isdigit defined for bytes above 127.
    while (digits < packet.size() && std::isdigit(static_cast<unsigned char>(packet[digits])))
        ++digits;
    const std::string ackId(packet.substr(0, digits));
    const auto json = ParseJson(packet.substr(digits));
    if (!json || !json->is_array() || json->get_array().empty() ||
        !json->get_array()[0].is_string()) {
        Log("socket.io: unreadable event");
        return;
    }
    const json::array& items = json->get_array();
    const std::string event(items[0].get_string());
    json::object argument;
    if (items.size() > 1) {
        // Clients send the argument as an object, some as the object's JSON text.
        if (items[1].is_object()) {
            argument = items[1].get_object();
        } else if (items[1].is_string()) {
            if (auto inner = ParseJson(items[1].get_string()); inner && inner->is_object()) {
                argument = inner->get_object();
            }
        }
    }
    if (event != "login" && event != "logout") {
        Log(fmt::format("socket.io: event {} ignored", event));
        return;
    }
    if (event == "login") {
        userId = TextOf(argument, "uid");
        versionId = TextOf(argument, "versionId");
    }
    Log(fmt::format("socket.io: {} of user {}", event, TextOf(argument, "uid")));
    // The text 427["login",{"uid":"u1","checkId":5}] is answered by 437[{"checkId":5}] and then
    // 42["login",{"checkId":5}]. The first goes out only when the client gave an ack id, the
    // second either way.
    const std::string reply =
        json::serialize(json::object{{"checkId", IntOf(argument, "checkId")}});
    if (!ackId.empty()) SendText("43" + nsp + ackId + "[" + reply + "]");
    Emit(event, reply);
    if (event == "logout") userId.clear();
}

void SocketIoSession::Emit(std::string_view event, std::string argumentJson) {
    // The name is serialized, which quotes and escapes it, but argumentJson is inserted as it
    // stands and must already be valid JSON.
    SendText(fmt::format("42[{},{}]", json::serialize(json::value(event)), argumentJson));
}

bool SocketIoSession::ForceDisconnect(int disconnectType) {
    // Emit gives no sign that a closed session dropped its text, so the result is decided here.
    if (!open) return false;
    Emit("forceDisconnect",
         json::serialize(json::object{{"checkId", 0}, {"disconnectType", disconnectType}}));
    return true;
}

}  // namespace Velkar::Sandbox
