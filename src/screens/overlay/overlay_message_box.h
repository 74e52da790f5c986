// The global message box and the blocking loading overlay: whole-run overlays above every
// screen, outside the screen stack. Every flow covers its server calls with the loading overlay
// and shows failures in the message box.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "records/core/hyper_link.h"
#include "records/social/social_save.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/overlay/popup_ban_user.h"

namespace Velkar::Engine {
class LayoutLoader;
class SceneLoader;
}  // namespace Velkar::Engine

namespace Velkar {

class OverlayMessageBox : public Engine::Component {
public:
    static constexpr std::string_view kLayout = "screens/overlay_message_box";
    // Above every screen and tooltip, below the transition shield.
    static constexpr int kSortOrder = 20000;
    static constexpr float kPanelAlpha = 0.78125f;
    static constexpr double kFadeSecondsPerAlpha = 0.5;

    // What one holder of the loading overlay asks for.
    struct LoadingData {
        std::string text;
        // Darkens the screen behind the overlay.
        bool isPanel = false;
    };

    // Loads the overlay into the persistent scene (once).
    static OverlayMessageBox& Create(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes);
    static OverlayMessageBox& Instance();
    static OverlayMessageBox* TryInstance();
    ~OverlayMessageBox() override;

    // The box with texts as given; ends when the player confirms. A second box waits its turn.
    Engine::Task<> Show(std::string title, std::string body, std::string confirm,
                        std::optional<HyperLink> hyperLink = std::nullopt);
    // The same with the three texts as text keys.
    Engine::Task<> ShowWithLocalize(std::string title, std::string body, std::string confirm,
                                    std::optional<HyperLink> hyperLink = std::nullopt);
    Engine::Task<> ShowPopupForceUpdate();
    // The update box for an update the player may put off; it reads as the forced one.
    Engine::Task<> ShowFlexileUpdate();
    Engine::Task<> ShowPopupNameInUse();
    Engine::Task<> ShowChangeNameSuccess();
    bool IsShowingBox() const { return initState == 0; }

    // The maintenance box: asks the server for its clock and the end of the maintenance, counts
    // down, offers the community pages, and ends when the player taps retry (shown once the
    // countdown is over).
    Engine::Task<> ShowPopupMainternance();
    // The same box from a clock already known: the server's time and the maintenance's end
    // (Unix milliseconds).
    Engine::Task<> ShowMaintenanceBox(std::int64_t now, std::int64_t finishMaintenanceTime);
    bool IsShowingMaintenance() const { return mainTainObject->ActiveSelf(); }
    // The remaining time as the box shows it ("02h:05m:09s").
    static std::string FormatTimeRemain(std::int64_t remainMs);
    // Community addresses (settings) and the device identity sent with the clock request: the
    // same id and model as the game's sign-in sends.
    std::string linkFacebook = "https://www.facebook.com/drumvale";
    std::string linkDiscord = "https://discord.gg/drumvale";
    std::string deviceId;
    std::string deviceModel;

    // The notice of a banned account with its id; in retry mode it offers Retry and Close, else
    // Confirm. Ends once the notice is done (the player acted, the ban ended or was lifted).
    Engine::Task<> ShowPopupBannedUser(BanLockUser data, std::string id, bool isRetry);
    bool isBannedUserPopupShown() const;
    PopupBanUser& BannedUser() { return *bannedUser; }

    // The loading overlay: shown while at least one holder is registered.
    void ShowLoadingPopup(BlockKey holder);
    void ShowLoadingPopup(BlockKey holder, std::string text);
    void ShowLoadingPopup(std::string text, bool isPanel, BlockKey holder);
    void ShowLoadingPopupWithTextLoading(BlockKey holder);
    // Registers a fresh key and returns it, for HideLoadingPopup.
    std::string ShowLoadingReturnSession();
    void HideLoadingPopup(const BlockKey& holder);
    std::size_t LoadingCount() const { return loadingHolders.size(); }
    // Who holds the overlay up, for diagnostics: text keys as they are, others as "(object)".
    std::vector<std::string> LoadingHolderNames() const;
    bool IsLoadingShown() const;
    float LoadingAlpha() const;

    void OnTapConfirm();
    void OnTapHyperLink();
    void OnTapHyperLinkDiscord();

    // Opens addresses for the link button (the platform's link opener).
    std::function<void(const std::string& address)> openLink;
    int InitState() const { return initState; }

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Node, boxObject);
    VELKAR_BIND(Label, titleText);
    VELKAR_BIND(Label, bodyText);
    VELKAR_BIND(Button, confirmButton);
    VELKAR_BIND(Button, hyperLinkButton);
    VELKAR_BIND(Engine::Node, loadingObject);
    VELKAR_BIND(Label, txt_loading);
    VELKAR_BIND(Panel, img_Panel);
    VELKAR_BIND(Engine::Node, loadingSpinner);
    VELKAR_BIND(Engine::Node, mainTainObject);
    VELKAR_BIND(Label, contentMaintainText);
    VELKAR_BIND(Label, timeremainText);
    VELKAR_BIND(Label, timeremain);
    VELKAR_BIND(Button, retryBtn);
    VELKAR_BIND(Button, facebookLinkBtn);
    VELKAR_BIND(Button, discordLinkBtn);
    VELKAR_BIND(PopupBanUser, bannedUser);

    struct Holder {
        BlockKey key;
        LoadingData data;
    };
    void RegisterLoading(BlockKey holder, LoadingData data);
    void OnLoadingRegisterUpdate(const LoadingData* data, std::size_t count);
    static Engine::Task<> FadeLoading(OverlayMessageBox* self, float to, std::uint64_t run);
    Engine::Task<> ShowBox(std::string title, std::string body, std::string confirm,
                           std::optional<HyperLink> hyperLink);

    void SetTimeView();
    static Engine::Task<> CountDown(OverlayMessageBox* self);

    int initState = -1;
    HyperLink hyperLinkDiscord;
    std::int64_t currentTime = 0;
    std::int64_t finishTime = 0;
    bool countdownRunning = false;
    std::uint64_t waitingBoxes = 0;
    // The tickets of the boxes asked for and not yet confirmed; the first is shown.
    std::deque<std::uint64_t> boxLine;
    std::optional<HyperLink> currentHyperLink;
    std::vector<Holder> loadingHolders;
    std::uint64_t fadeRun = 0;
};

}  // namespace Velkar
