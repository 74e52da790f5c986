// The stages of the realtime client's connection.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace Velkar {

class RocketServer;

// One stage of the connection. It does its work, waits for what it needs and names the next
// stage, or none to end the chain. A stage records the socket events it listens for; socket
// events reach it on the main loop, and it reads the record at its next check.
class BaseProgress : public Engine::Object {
public:
    explicit BaseProgress(RocketServer& rocketServer) : rocketServer(&rocketServer) {}

    virtual std::string GetProgess() const = 0;
    virtual Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) = 0;
    virtual std::vector<std::string_view> ListListener() const { return {}; }
    // Records `type` when this stage listens for it; a later recorded event replaces an earlier
    // one, so a socket that reports an error and then its close is acted on as closed.
    virtual void InvokeListener(std::string_view type, const std::string& data);

    const std::string& CurrentTrigger() const { return currentTrigger; }

protected:
    // The client outlives its stages: the chain that runs them is its own routine.
    RocketServer* rocketServer;
    std::string currentTrigger;
    std::string dataTrigger;
};

// Waits until it is told to connect.
class InitProgress final : public BaseProgress {
public:
    using BaseProgress::BaseProgress;
    std::string GetProgess() const override;
    Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) override;
    void ConnectToServer() { triggerConnect = true; }

private:
    bool triggerConnect = false;
};

// Opens the websocket and sends the connect frame.
class ConnectProgress final : public BaseProgress {
public:
    using BaseProgress::BaseProgress;
    std::string GetProgess() const override;
    Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) override;
    std::vector<std::string_view> ListListener() const override;
};

// The answer to an authentication message.
struct AuthenticateResult {
    bool completed = false;
    std::optional<std::string> error;
};

// Subscribes to the player's topic and authenticates; both the first time and after a
// reconnection, which differ only in what a failure leads to.
class AuthenticateProgress : public BaseProgress {
public:
    using BaseProgress::BaseProgress;
    std::string GetProgess() const override;
    Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) override;
    std::vector<std::string_view> ListListener() const override;
    void InvokeListener(std::string_view type, const std::string& data) override;

    // How long the stage waits for the server's answer once the socket is open.
    static constexpr double kAnswerTimeoutMs = 15'000;

protected:
    // Where a failure leads: the first authentication ends the chain with the client's error
    // set; a later one shows the error and restarts.
    virtual std::shared_ptr<BaseProgress> Fail(std::string error);

    std::optional<AuthenticateResult> result;
};

class ReAuthenticateProgress final : public AuthenticateProgress {
public:
    using AuthenticateProgress::AuthenticateProgress;
    std::string GetProgess() const override;

protected:
    std::shared_ptr<BaseProgress> Fail(std::string error) override;
};

// Connected: sends the keep-alive and routes pushed messages.
class ReadyProgress final : public BaseProgress {
public:
    static constexpr double kDelaySendMs = 25'000;

    using BaseProgress::BaseProgress;
    std::string GetProgess() const override;
    Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) override;
    std::vector<std::string_view> ListListener() const override;
    void InvokeListener(std::string_view type, const std::string& data) override;

private:
    std::deque<std::string> data;
    // Real time in ms; the first keep-alive goes out at once.
    double lastTimeSend = -30'000;
};

// Waits, then opens the same address again.
class ReConnectProgress final : public BaseProgress {
public:
    static constexpr double kRetryDelayMs = 3000;

    using BaseProgress::BaseProgress;
    std::string GetProgess() const override;
    Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) override;
    std::vector<std::string_view> ListListener() const override;
};

// Tells the player the connection is lost, drops the client and restarts the game.
class ShowErrorProgress final : public BaseProgress {
public:
    ShowErrorProgress(RocketServer& rocket, std::string error,
                      std::shared_ptr<BaseProgress> nextProgress = nullptr);
    std::string GetProgess() const override;
    Engine::Task<std::shared_ptr<BaseProgress>> StartProgress(
        Engine::CancellationToken token) override;

private:
    std::string error;
    std::shared_ptr<BaseProgress> nextProgress;
};

}  // namespace Velkar
