/*
 * Keeps a connection's open flag and timers; either way of closing clears the flag first, so
 * OnClosed runs at most once per opening and finds sends already blocked.
 */
#include "sandbox/socket/session.h"

#include "sandbox/core/server.h"

namespace Velkar::Sandbox {

SocketSession::SocketSession(Server& server, SocketOutbound outbound)
    : server(server), outbound(std::move(outbound)) {}

SocketSession::~SocketSession() = default;

void SocketSession::OnClientClosed() {
    if (!open) return;
    open = false;
    OnClosed();
}

void SocketSession::Close() {
    if (!open) return;
    open = false;
    OnClosed();
    if (outbound.close) outbound.close();
}

void SocketSession::SendText(std::string text) {
    if (open && outbound.send) outbound.send(std::move(text));
}

void SocketSession::Log(std::string_view line) const {
    server.Log(line);
}

void SocketSession::SetTimer(Clock::TimerId& slot, std::int64_t delayMs,
                             std::function<void()> action) {
    CancelTimer(slot);
    // The callback holds only a weak reference, so a pending timer neither keeps the session alive
    // nor runs on a destroyed or closed one. The session must be owned by a shared_ptr, or no
    // action runs.
    std::weak_ptr<SocketSession> self = weak_from_this();
    slot = server.GetClock().After(delayMs, [self, action = std::move(action)] {
        if (const auto alive = self.lock(); alive && alive->open) action();
    });
}

void SocketSession::CancelTimer(Clock::TimerId& slot) {
    if (slot != 0) server.GetClock().Cancel(slot);
    slot = 0;
}

}  // namespace Velkar::Sandbox
