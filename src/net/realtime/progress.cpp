/*
 * Runs the realtime connection as a chain of stages, where each StartProgress returns the next
 * stage, or null to end the chain. The usual path is INIT, CONNECT, AUTHENTICATE, READY. A
 * connection lost in READY goes through RECONNECT and REAUTHENTICATE back to READY, or to ERROR
 * during a battle. Socket events enter through InvokeListener, which records those the stage
 * listens for, and the waiting routine acts on the record at its next check. Up to ERROR, a
 * cancelled token ends the chain without a next stage.
 */
#include "net/realtime/progress.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "net/realtime/rocket_server.h"
#include "net/request/response_parser.h"
#include "net/request/server_ui.h"

namespace Velkar {

namespace {

constexpr std::string_view kUnableToConnect = "SERVER_UNABLE_TO_CONNECT_SERVER";
constexpr std::string_view kForbidden = "STRING_API_ERROR_403";
constexpr std::string_view kNetworkError = "STRING_NETWORK_ERROR";

// The clock for the answer deadline and the keep-alive interval. Both compare two readings of it,
// so they must not be mixed with the game time that the reconnect delay uses.
double RealNowMs() {
    return Engine::Loop::Current().Time().RealTimeMs();
}

// Waits, one check per frame, until the stage recorded an event, `extra` holds or the chain
// is cancelled.
Engine::Task<> WaitForEvent(std::shared_ptr<BaseProgress> stage, Engine::CancellationToken token,
                            std::function<bool()> extra = {}) {
    // The captured `stage` keeps the stage alive while the wait runs. An event recorded before the
    // wait starts ends it at the first check, so a stage that wants only later events must clear
    // its record first.
    co_await Engine::WaitUntil([stage, token, extra] {
        return token.IsCanceled() || !stage->CurrentTrigger().empty() || (extra && extra());
    });
}

}  // namespace

// ---- Base -------------------------------------------------------------------------------------

void BaseProgress::InvokeListener(std::string_view type, const std::string& data) {
    // The list comes from the stage itself, so the same event can end one stage and pass another
    // unnoticed. An event that is not listed leaves the earlier record as it was.
    const auto listened = ListListener();
    if (std::ranges::find(listened, type) == listened.end()) return;
    currentTrigger = std::string(type);
    dataTrigger = data;
}

// ---- INIT -------------------------------------------------------------------------------------

std::string InitProgress::GetProgess() const {
    return std::string(TypeProgress::INIT);
}

Engine::Task<std::shared_ptr<BaseProgress>> InitProgress::StartProgress(
    Engine::CancellationToken token) {
    // The flag stays set, so a ConnectToServer() call made before this wait begins still counts.
    co_await Engine::WaitUntil([this, token] { return triggerConnect || token.IsCanceled(); });
    if (token.IsCanceled()) co_return nullptr;
    co_return Engine::Make<ConnectProgress>(*rocketServer);
}

// ---- CONNECT ----------------------------------------------------------------------------------

std::string ConnectProgress::GetProgess() const {
    return std::string(TypeProgress::CONNECT);
}

// Both events end the wait in StartProgress: Error ends the chain with the client's error set,
// Opened lets the connect frame go out.
std::vector<std::string_view> ConnectProgress::ListListener() const {
    return {TypeListener::Opened, TypeListener::Error};
}

Engine::Task<std::shared_ptr<BaseProgress>> ConnectProgress::StartProgress(
    Engine::CancellationToken token) {
    if (token.IsCanceled()) co_return nullptr;
    const std::string session = rocketServer->GetClientSession();
    rocketServer->OpenSocket();
    co_await WaitForEvent(Self<BaseProgress>(), token);
    if (token.IsCanceled()) co_return nullptr;
    if (currentTrigger == TypeListener::Error) {
        rocketServer->SetError(rocketServer->Localize(kUnableToConnect));
        co_return nullptr;
    }
    // Written only after Opened was recorded, since the frame needs an open socket. The stage does
    // not wait for a reply to it; the next stage goes on to subscribe and authenticate.
    rocketServer->WriteFrame(StompSerializer::Write(StompSerializer::Connect(session)), "connect");
    co_return Engine::Make<AuthenticateProgress>(*rocketServer);
}

// ---- AUTHENTICATE and REAUTHENTICATE ------------------------------------------------------------

std::string AuthenticateProgress::GetProgess() const {
    return std::string(TypeProgress::AUTHENTICATE);
}

std::string ReAuthenticateProgress::GetProgess() const {
    return std::string(TypeProgress::REAUTHENTICATE);
}

// Opened is not listed because the socket is already open when this stage starts. Messages are not
// listed either: InvokeListener below handles them apart, so they never become the trigger.
std::vector<std::string_view> AuthenticateProgress::ListListener() const {
    return {TypeListener::Closed, TypeListener::Error};
}

// Success and refusal arrive by different ways: the server's answer fills `result` through the
// subscribed handler, while a lost socket sets `currentTrigger`. The wait ends on either, on
// cancellation or at the deadline, and the checks after it sort out which one it was.
Engine::Task<std::shared_ptr<BaseProgress>> AuthenticateProgress::StartProgress(
    Engine::CancellationToken token) {
    if (token.IsCanceled()) co_return nullptr;
    // The answer comes to this stage's own handler; a weak hold, since the client keeps its
    // handlers longer than a stage lives.
    std::weak_ptr<AuthenticateProgress> weak = Self<AuthenticateProgress>();
    // After a reconnection the handler of the earlier authentication stage is still registered,
    // and its weak pointer no longer leads to a waiting stage. It is removed before this stage
    // adds its own.
    rocketServer->UnSubscribe(TypeMessage::AUTHENTICATION);
    rocketServer->Subscribe(
        TypeMessage::AUTHENTICATION, [weak](RocketServer&, const RocketMessage& message) {
            const auto stage = weak.lock();
            const auto* answer = std::get_if<ReceiveAuthenticationMessage>(&message);
            if (!stage || answer == nullptr) return;
            AuthenticateResult result;
            // The flag is kept but does not decide: only an error text refuses, so an answer
            // with `success` false and no text goes on to READY.
            result.completed = answer->success.value_or(true);
            if (!answer->errorMessage.empty()) {
                result.error = answer->errorMessage;
            }
            // Setting `result` is what ends the wait below; the handler itself does not move the
            // chain on.
            stage->result = std::move(result);
        });
    const std::string session = rocketServer->GetClientSession();
    rocketServer->WriteFrame(StompSerializer::Write(StompSerializer::Subscribe(session)),
                             "subscribe");
    UserToken body;
    body.setData(rocketServer->UserTokenText(), rocketServer->UserId());
    // Not awaited: it writes its frame at its first check, after the subscribe frame.
    (void)rocketServer->SendAuthenticate(body, std::string(RocketDestination::Authentication));

    // A server that took the connection but never answers would hold the sign-in for ever:
    // past the bound the stage ends as a connection that could not be made.
    const double deadline = RealNowMs() + kAnswerTimeoutMs;
    // The deadline is fixed once, before the wait: started at 2,000 ms, the stage gives up at the
    // first check at or after 17,000 ms.
    co_await WaitForEvent(Self<BaseProgress>(), token, [this, deadline] {
        return result.has_value() || RealNowMs() >= deadline;
    });
    if (token.IsCanceled()) co_return nullptr;
    // Tests for the missing answer and not for the clock, so an answer that arrives just as the
    // deadline passes still counts.
    if (!result && currentTrigger.empty()) {
        Engine::LogWarning(Engine::LogChannel::Socket,
                           "realtime: no authentication answer within {:.0f} ms", kAnswerTimeoutMs);
        co_return Fail(rocketServer->Localize(kUnableToConnect));
    }
    // A recorded close or error is looked at before the answer, so a socket lost in the same frame
    // as a good answer still fails the stage.
    if (currentTrigger == TypeListener::Closed) co_return Fail(rocketServer->Localize(kForbidden));
    if (currentTrigger == TypeListener::Error) {
        co_return Fail(rocketServer->Localize(kUnableToConnect));
    }
    // `result` is set here: the branches above returned for a missing answer and for both events
    // that this stage can record.
    if (result->error && !result->error->empty()) co_return Fail(*result->error);
    co_return Engine::Make<ReadyProgress>(*rocketServer);
}

// Messages are read as they arrive, in two steps: the envelope gives the type, then its `data`
// text is read as the answer. Other types are ignored while authenticating, and so is an answer
// that comes before StartProgress has subscribed. Dispatch then runs the handler that fills
// `result`.
void AuthenticateProgress::InvokeListener(std::string_view type, const std::string& data) {
    BaseProgress::InvokeListener(type, data);
    if (type != TypeListener::Messsage) return;
    try {
        std::vector<Engine::JsonError> errors;
        ReceiveMessage message;
        Engine::ReadJson(data, message, ResponseParser::GetResponseDeserializeSettings(errors));
        if (message.type != TypeMessage::AUTHENTICATION ||
            !rocketServer->HasSubscriber(message.type)) {
            return;
        }
        ReceiveAuthenticationMessage answer;
        Engine::ReadJson(message.data, answer,
                         ResponseParser::GetResponseDeserializeSettings(errors));
        rocketServer->Dispatch(message.type, answer);
    } catch (const std::exception&) {
        // A message that cannot be read is dropped and the stage keeps waiting, so without a later
        // answer it ends at the deadline.
        Engine::LogDebug(Engine::LogChannel::Socket, "Loi khi parse: {}", data);
    }
}

std::shared_ptr<BaseProgress> AuthenticateProgress::Fail(std::string error) {
    rocketServer->SetError(std::move(error));
    return nullptr;
}

// The client's error is not set here because the constructor of ShowErrorProgress does it.
std::shared_ptr<BaseProgress> ReAuthenticateProgress::Fail(std::string error) {
    return Engine::Make<ShowErrorProgress>(*rocketServer, std::move(error));
}

// ---- READY ------------------------------------------------------------------------------------

std::string ReadyProgress::GetProgess() const {
    return std::string(TypeProgress::READY);
}

std::vector<std::string_view> ReadyProgress::ListListener() const {
    return {TypeListener::Closed, TypeListener::Error};
}

void ReadyProgress::InvokeListener(std::string_view type, const std::string& body) {
    BaseProgress::InvokeListener(type, body);
    // Only queued here; routing happens in the loop of StartProgress, so messages are handled in
    // order of arrival and at one known point of the frame.
    if (type == TypeListener::Messsage) data.push_back(body);
}

// Each turn of the loop sends a keep-alive if one is due, routes what has queued up and then gives
// the frame back. It leaves on a recorded close or error, or on cancellation.
Engine::Task<std::shared_ptr<BaseProgress>> ReadyProgress::StartProgress(
    Engine::CancellationToken token) {
    rocketServer->OnReady.Emit();
    while (!token.IsCanceled() && currentTrigger.empty()) {
        const double now = RealNowMs();
        // After a keep-alive at 1,000 ms the next goes out in the first frame at or after 26,000
        // ms. The start value of -30,000 makes the first one due even at time 0.
        if (now >= lastTimeSend + kDelaySendMs) {
            lastTimeSend = now;
            (void)rocketServer->Send(SendPing{}, std::string(RocketDestination::KeepAlive));
        }
        std::deque<std::string> taken;
        // Swapped out first because routing a message may lead to new ones being queued, which
        // would disturb a loop over `data` itself. Those wait for the next turn.
        taken.swap(data);
        for (const std::string& body : taken) rocketServer->RouteMessage(body);
        // Routing can run handlers that cancel the chain or close the socket, so both are checked
        // again before another frame is spent.
        if (!currentTrigger.empty() || token.IsCanceled()) break;
        co_await Engine::NextFrame();
    }
    if (token.IsCanceled()) co_return nullptr;
    // A lost connection is retried quietly only outside a battle; during one the player gets the
    // message box and the restart.
    if (rocketServer->InBattle()) {
        co_return Engine::Make<ShowErrorProgress>(*rocketServer, std::string(kNetworkError));
    }
    co_return Engine::Make<ReConnectProgress>(*rocketServer);
}

// ---- RECONNECT --------------------------------------------------------------------------------

std::string ReConnectProgress::GetProgess() const {
    return std::string(TypeProgress::RECONNECT);
}

std::vector<std::string_view> ReConnectProgress::ListListener() const {
    return {TypeListener::Opened, TypeListener::Error};
}

// One attempt per stage: a failed opening returns a new ReConnectProgress, which runs these steps
// from the top, delay included. The number of attempts has no limit here; cancellation ends them.
Engine::Task<std::shared_ptr<BaseProgress>> ReConnectProgress::StartProgress(
    Engine::CancellationToken token) {
    if (token.IsCanceled()) co_return nullptr;
    rocketServer->EndMessageWaits();
    rocketServer->OnBusy.Emit();
    // Game time: the attempts pause while the game is frozen.
    co_await Engine::Delay(kRetryDelayMs);
    // The delay does not watch the token, so a cancellation during it takes effect here, before a
    // socket is opened.
    if (token.IsCanceled()) co_return nullptr;
    const std::string session = rocketServer->GetClientSession();
    // Only what the new opening brings decides: an error the old connection still reported
    // during the delay is not this attempt's failure.
    currentTrigger.clear();
    dataTrigger.clear();
    rocketServer->OpenSocket();
    co_await WaitForEvent(Self<BaseProgress>(), token);
    if (token.IsCanceled()) co_return nullptr;
    if (currentTrigger == TypeListener::Error)
        co_return Engine::Make<ReConnectProgress>(*rocketServer);
    rocketServer->WriteFrame(StompSerializer::Write(StompSerializer::Connect(session)), "connect");
    co_return Engine::Make<ReAuthenticateProgress>(*rocketServer);
}

// ---- ERROR ------------------------------------------------------------------------------------

ShowErrorProgress::ShowErrorProgress(RocketServer& rocket, std::string error,
                                     std::shared_ptr<BaseProgress> nextProgress)
    : BaseProgress(rocket), error(std::move(error)), nextProgress(std::move(nextProgress)) {
    // Error and status are set on construction, so they can be read from the client before the
    // message box opens. The member is used because the parameter has been moved from.
    rocket.SetError(this->error);
    rocket.SetStatus(400);
}

std::string ShowErrorProgress::GetProgess() const {
    return std::string(TypeProgress::ERROR);
}

// Takes no notice of the token: once started, it goes on through the message box to the restart.
Engine::Task<std::shared_ptr<BaseProgress>> ShowErrorProgress::StartProgress(
    Engine::CancellationToken) {
    std::string text = error;
    // `error` may be a text key, as READY passes it, or finished text from a failed
    // reauthentication. Only the former is looked up.
    if (text.starts_with("STRING_")) text = rocketServer->Localize(text);
    co_await rocketServer->Ui().ShowMessageBox(rocketServer->Localize("STRING_ALERT"), text,
                                               rocketServer->Localize("STRING_OK"));
    // The restart outlives this client: take what it needs before the drop.
    auto restart = RocketServer::Services().restartGame;
    // `rocketServer` must not be used after this line.
    RocketServer::DisposeInstance();
    if (restart) {
        co_await restart();
    } else {
        co_await RocketServer::RestartGame();
    }
    co_return nullptr;
}

}  // namespace Velkar
