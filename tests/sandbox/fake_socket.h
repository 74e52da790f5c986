/*
 * Plays the client's side of a sandbox socket without a network: the constructor opens a session
 * on the server and connects it, Say hands it STOMP frames as text, and the readers decode the
 * newest text that came back. `received` joins the two directions: the session's callback appends
 * to it, and the readers look only at its end.
 */
#pragma once

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/socket/stomp.h"

namespace Velkar::Sandbox::Testing {

/// A socket client in process: what the sandbox sends lands in `received`.
struct FakeSocket {
    std::vector<std::string> received;
    bool closed = false;
    std::shared_ptr<SocketSession> session;

    FakeSocket(Server& server, std::string target) {
        // Both callbacks capture this, so the object must stay where it was built while the
        // session can still send.
        session = server.OpenSocket(
            target, SocketOutbound{
                        [this](std::string text) { received.push_back(std::move(text)); },
                        [this] { closed = true; },
                    });
        // A session can be null here, and Say does not check for it, so a test that may be refused
        // has to look at `session` first.
        if (session) session->Connect();
    }
    void Say(const StompFrame& frame) { session->OnClientText(WriteStomp(frame)); }
    StompFrame Last() const {
        // At least one text must have arrived, because back() on an empty vector is undefined.
        const auto frames = ReadStomp(received.back());
        return frames.empty() ? StompFrame{} : frames.front();
    }
    // The {type, data} of the last MESSAGE, with data read from its JSON text.
    std::pair<std::string, boost::json::object> LastPush() const {
        const auto body = ParseJson(Last().body);
        if (!body || !body->is_object()) return {};
        const auto data = ParseJson(TextOf(body->get_object(), "data"));
        return {TextOf(body->get_object(), "type"),
                data && data->is_object() ? data->get_object() : boost::json::object{}};
    }

    // Connects, subscribes and signs in as the player, as the client's socket does.
    void SignIn(const std::string& token, const std::string& userId) {
        const std::string session = "5f1c2e8a-0000-4000-8000-00000000beef";
        Say(StompFrame{"CONNECT"}.With("login", session));
        Say(StompFrame{"SUBSCRIBE"}.With("destination", "/topic/" + session).With("id", "s"));
        StompFrame frame{"MESSAGE"};
        // The body is written before the headers because content-length is taken from its size in
        // bytes.
        frame.body = boost::json::serialize(
            boost::json::object{{"token", token}, {"userId", std::stoll(userId)}});
        frame.With("destination", "/app/" + session + "/authentication")
            .With("content-type", "application/json;charset=UTF-8")
            .With("content-length", std::to_string(frame.body.size()));
        Say(frame);
    }
};

}  // namespace Velkar::Sandbox::Testing
