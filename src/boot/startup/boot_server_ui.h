// The server service's boxes, overlays and restart, bound to the game's screens.
#pragma once

#include "net/request/server_ui.h"
#include "screens/common/screen_texts.h"

namespace Velkar {

// Shows the request core's boxes through the message box and restarts into the start scene.
class BootServerUi final : public ServerUi {
public:
    std::string Localize(std::string_view key) override;
    std::string LocalizeFormat(std::string_view key,
                               const std::vector<std::string>& arguments) override;
    Engine::Task<> ShowMessageBox(std::string title, std::string body,
                                  std::string confirm) override;
    Engine::Task<> ShowMaintenanceBox() override;
    void ShowLoadingPopup(std::string key, std::string text) override;
    void HideLoadingPopup(std::string key) override;
    void ShowTouchBlocker(const TouchBlockerView& view) override;
    bool HasBlockerLabel() const override { return false; }
    void ForceInboxLoad() override;
    void OnProfileResynced(bool closeScenes) override;
    Engine::Task<> TearDownGame() override;
    Engine::Task<> LoadStartScene() override;
};

using ScreenTexts::Tr;

}  // namespace Velkar
