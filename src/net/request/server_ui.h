// What the server service needs from the layers above it: boxes, overlays and the restart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"

namespace Velkar {

// The look of the touch blocker: a full-screen layer that swallows touches while `active`.
struct TouchBlockerView {
    bool active = false;
    float opacity = 0;
    std::string label;  // the animated "retry connecting" text; empty when none is shown
};

// The screens, texts and game flow that the server service drives but does not own. app/ binds
// the real screens; until then the service runs with a quiet stand-in (boxes confirm at once).
class ServerUi {
public:
    virtual ~ServerUi() = default;

    // The localised text of `key`, and of `key` formatted with `arguments` ({0}, {1}, ...).
    virtual std::string Localize(std::string_view key) = 0;
    virtual std::string LocalizeFormat(std::string_view key,
                                       const std::vector<std::string>& arguments) = 0;

    // A message box with one confirm button; ends when the player confirms it.
    virtual Engine::Task<> ShowMessageBox(std::string title, std::string body,
                                          std::string confirm) = 0;
    // The maintenance notice; ends when the player closes it.
    virtual Engine::Task<> ShowMaintenanceBox() = 0;
    // The loading overlay with a text, kept under a key until hidden by that key.
    virtual void ShowLoadingPopup(std::string key, std::string text) = 0;
    virtual void HideLoadingPopup(std::string key) = 0;

    // The touch blocker changed; `HasBlockerLabel` says whether its layer has a text label.
    virtual void ShowTouchBlocker(const TouchBlockerView& view) = 0;
    virtual bool HasBlockerLabel() const = 0;

    // The mailbox reloads at its next update (a successful answer said new mail waits).
    virtual void ForceInboxLoad() = 0;
    // After a resynchronised player record: rebuild what reads the save, and close every open
    // screen when `closeScenes`.
    virtual void OnProfileResynced(bool closeScenes) = 0;

    // The restart: tears the running game down (listeners, per-login managers, battle, screens),
    // then loads the start scene in the account-switch mode in place of every loaded scene.
    virtual Engine::Task<> TearDownGame() = 0;
    virtual Engine::Task<> LoadStartScene() = 0;
};

// The stand-in used until app/ binds the screens: texts are their keys, boxes confirm at once,
// and the restart steps log that they have nothing to do.
class QuietServerUi final : public ServerUi {
public:
    std::string Localize(std::string_view key) override { return std::string(key); }
    std::string LocalizeFormat(std::string_view key,
                               const std::vector<std::string>& arguments) override;
    Engine::Task<> ShowMessageBox(std::string title, std::string body,
                                  std::string confirm) override;
    Engine::Task<> ShowMaintenanceBox() override;
    void ShowLoadingPopup(std::string, std::string) override {}
    void HideLoadingPopup(std::string) override {}
    void ShowTouchBlocker(const TouchBlockerView&) override {}
    bool HasBlockerLabel() const override { return false; }
    void ForceInboxLoad() override;
    void OnProfileResynced(bool closeScenes) override;
    Engine::Task<> TearDownGame() override;
    Engine::Task<> LoadStartScene() override;
};

}  // namespace Velkar
