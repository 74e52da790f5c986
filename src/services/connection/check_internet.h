// The connectivity watchdog: pings the game server every few seconds and, when a ping fails,
// covers the screen with an alert offering to try again or to restart.
#pragma once

#include <cstdint>

#include "engine/scene/binding.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "screens/manager/controller.h"

namespace Velkar {

class CheckInternet : public Controller {
public:
    static constexpr std::string_view kScene = "s_checkInternet";
    static constexpr std::string_view kLayout = "boot/check_internet";
    static constexpr std::string_view kPingPath = "/api/marketplace/game/server/ping";
    // Real time: a paused battle stops game time, and the watchdog must not stop with it.
    static constexpr double kPingSpacingMs = 4000;
    static constexpr double kTryAgainDelayMs = 2000;
    // A ping that is not answered in this time counts as failed, so the alert shows.
    static constexpr int kPingTimeOutSeconds = 8;

    std::string SceneName() const override { return std::string(kScene); }

    // The watchdog of the running client, loaded on first use onto the persistent scene.
    static CheckInternet& Instance();
    static CheckInternet* TryInstance();

    // Starts the ping cycle; a cycle that runs already is kept and no second one starts.
    void StartCheckInternet();
    // Ends the running cycle (a battle holds the connection itself).
    void StopCheckInternet();
    void TryAgain();
    Engine::Task<> RestartGame();

    bool IsRunning() const { return running; }
    bool IsAlertShown() const;
    // Shows the alert as a failed ping leaves it, without pinging (a still picture).
    void ShowSample();
    std::int64_t PingsSent() const { return pingsSent; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> CheckInternetConnection(std::uint64_t cycle);
    Engine::Task<> TryAgainAfterPause(std::uint64_t cycle);
    void SetAlertShown(bool shown);

    VELKAR_BIND(Engine::Node, arlertPopup);
    VELKAR_BIND(Button, tryAgainButton);
    VELKAR_BIND(Button, restartButton);

    bool running = false;
    std::uint64_t cycleNumber = 0;
    std::int64_t pingsSent = 0;
};

}  // namespace Velkar
