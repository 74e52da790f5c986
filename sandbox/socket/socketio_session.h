#pragma once

#include "sandbox/socket/session.h"

namespace Velkar::Sandbox {

/// The notice channel: socket.io (protocol 3 of its transport) over a websocket, with the
/// events "login" and "logout", each answered with its "checkId", and the server's
/// "forceDisconnect".
class SocketIoSession final : public SocketSession {
public:
    static constexpr int PingIntervalMs = 25000;
    static constexpr int PingTimeoutMs = 5000;

    using SocketSession::SocketSession;

    void Connect() override;
    void OnClientText(std::string_view text) override;
    bool ForceDisconnect(int disconnectType) override;

    /// The version the client announced at log-in, empty before.
    const std::string& VersionId() const { return versionId; }

private:
    void OnPacket(std::string_view packet);
    void OnEvent(std::string_view packet);
    void Emit(std::string_view event, std::string argumentJson);

    std::string sessionId;
    std::string versionId;
};

}  // namespace Velkar::Sandbox
