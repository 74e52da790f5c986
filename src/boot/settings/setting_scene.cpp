/*
 * Runs the settings screen: volumes, links, further popups, and the two account flows of logging
 * out and asking for deletion. OnAwake applies the feature flags, wires the controls and sets the
 * sliders from the sound manager, and OnActive shows the id of the current save. Slider changes go
 * straight to the sound manager. Logging out asks for confirmation and then hands over to
 * LogOutSequence, a free function that touches no member of the screen, because the teardown it
 * awaits unloads the screen.
 */
#include "boot/settings/setting_scene.h"

#include <array>

#include "boot/login/auto_login.h"
#include "boot/settings/popup_community.h"
#include "boot/startup/boot_server_ui.h"
#include "boot/startup/start_scene.h"
#include "core/restart/restart_teardown.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "net/realtime/rocket_server.h"
#include "net/request/http_request.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/loading/loading_manager.h"
#include "services/locale/localization_manager.h"

namespace Velkar {
namespace {

constexpr std::string_view kRedemptionCodeFlag = "redemptionCode";
constexpr std::string_view kDeleteAccountFlag = "deleteAccount";
// Turns the sound manager's seconds into milliseconds: 0.2 would become 200.
constexpr double kTapDelayMs = SoundManager::delay_time * 1000.0;

// Builds the data of a yes or no question. Callers pass text keys, except that the deletion flow
// passes an already translated message and flags it as such.
std::shared_ptr<PopupMessage::MessageData> Ask(std::string title, std::string message,
                                               std::string yes, std::string no) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = std::move(title);
    data->Message = std::move(message);
    data->Yes = std::move(yes);
    data->No = std::move(no);
    return data;
}

// Signs out and starts over at the start screen, which asks how to sign in again.
Engine::Task<> LogOutSequence() {
    if (auto* preferences = GameData::TryPreferences()) {
        preferences->SetInt(SettingScene::kFirstLoginDoneKey, 0);
        // The start screen then offers the ways to sign in instead of signing straight back.
        preferences->SetInt(AutoLogin::kSignedOutKey, 1);
    }
    auto& server = ServerManager::Instance();
    // The realtime client belongs to the account that leaves.
    RocketServer::DisposeInstance();
    server.ShowLoading(true);
    try {
        co_await Utilities::OnRestartGame();
    } catch (const Engine::TaskCanceled&) {
        // The game is closing, the server service with it, or another restart took the
        // teardown over and starts the game again itself: nothing failed, and nothing of this
        // flow is left to touch.
        throw;
    } catch (const std::exception& error) {
        // Any other failure is only logged, and the log-out carries on to the start screen, where
        // stopping here would leave the player on a half torn down game.
        Engine::LogWarning(Engine::LogChannel::Scenes, "the log-out teardown failed: {}",
                           error.what());
    }
    server.ShowLoading(false);
    // The loading type is set and the old account's token emptied before the start scene loads, so
    // that scene begins with both in place.
    LoadingManager::Instance().TypeLoading = LoadingManager::LoadingType::SwitchAccount;
    server.SetAuthorizationToken("");
    co_await Engine::SceneLoader::Current().LoadAsync(std::string(StartScene::kScene));
}

}  // namespace

// Escapes a value and then turns each plus sign in the result into %20, so an escaped "a+b" ends
// as "a%20b". The replacement holds no plus, so searching on from the same position still ends.
std::string SettingScene::EscapeUrlForMail(std::string_view address) {
    std::string escaped = HttpRequest::EscapeUrlValue(std::string(address));
    for (auto at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at)) {
        escaped.replace(at, 1, "%20");
    }
    return escaped;
}

void SettingScene::OnAwake() {
    FeatureFlagChecking();
    switchAccountButton->onClick = Call(&SettingScene::OnTapSwitchAccountButton);
    languageButton->onClick = Call(&SettingScene::OnTapLanguageButton);
    supportButton->onClick = Call(&SettingScene::OnTapSupportButton);
    termOfServiceButton->onClick = Call(&SettingScene::OnTapTermOfServiceButton);
    redemptionCodeButton->onClick = Call(&SettingScene::OnTapRedemptionCodeButton);
    communityButton->onClick = Call(&SettingScene::OnTapCommunityButton);
    creditsButton->onClick = Call(&SettingScene::OnTapCreditsButton);
    btnCloseCredit->onClick = Call(&SettingScene::OnTapClosePopupCredit);
    backButton->onClick = Call(&SettingScene::OnTapBackButton);
    btnSwitchServer->onClick = Call(&SettingScene::OnTapSelectServerButton);
    btnLinkAccount->onClick = Call(&SettingScene::OnTapLinkAccountButton);
    btnDeleteAccount->onClick = Call(&SettingScene::OnDeleteAccount);
    const auto& server = ServerManager::Instance();
    versionText->SetText(StartScene::TextVersion(server.NewVersion, server.NewNumber));
    BindData();
    panelCredit->SetActive(false);
}

void SettingScene::BindData() {
    musicSlider->onValueChanged = Call(&SettingScene::OnChangeMusicSlider);
    soundSlider->onValueChanged = Call(&SettingScene::OnChangeSoundSlider);
    if (auto* sound = SoundManager::TryInstance()) {
        // The handlers are already bound, so a plain set would call them and write the volumes
        // back; this only moves the handle. Without a sound manager the sliders stay as they are.
        musicSlider->SetValueWithoutNotify(sound->GetVolumeBgm());
        soundSlider->SetValueWithoutNotify(sound->GetVolumeFx());
    }
}

void SettingScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    ShowPlayerId();
    IsAsyncComplete = true;
}

void SettingScene::ShowPlayerId() {
    const User* save = GameData::TrySave();
    // Without a save the label is emptied rather than left with an earlier id.
    lastLoginIdText->SetText(save ? save->id : std::string());
}

void SettingScene::FeatureFlagChecking() {
    const User* save = GameData::TrySave();
    // The flags depend on the save's environment; with no save they are asked for under an empty
    // name.
    const FeatureFlagMap& flags =
        AnalyticManager::GetFirebaseConfigEnviroiment(save ? save->env : std::string());
    const std::array<std::pair<std::string_view, Engine::Button*>, 2> buttons{
        {{kRedemptionCodeFlag, &*redemptionCodeButton}, {kDeleteAccountFlag, &*btnDeleteAccount}}};
    for (const auto& [name, button] : buttons) {
        const auto found = flags.find(name);
        // Here the flag's own switch decides on every server.
        button->GetNode()->SetActive(found == flags.end() || found->second.isOpen);
    }
}

void SettingScene::OnChangeMusicSlider(float value) {
    if (auto* sound = SoundManager::TryInstance()) {
        // One slider drives three music volumes, and BindData reads back only the first, so the
        // three must be set together to stay in step with the handle.
        sound->SetVolumeBgm(value);
        sound->SetVolumeBgm2(value);
        sound->SetVolumeBgmNonloop(value);
    }
}

void SettingScene::OnChangeSoundSlider(float value) {
    if (auto* sound = SoundManager::TryInstance()) sound->SetVolumeFX(value);
}

void SettingScene::OnTapLanguageButton() {
    SceneManager::Instance().Popup("s_popupLanguage");
}

void SettingScene::OnTapSelectServerButton() {
    SceneManager::Instance().Popup("s_popupSwitchServer");
}

void SettingScene::OnTapLinkAccountButton() {
    // Shown in the popup band, over the overlay menu's bars.
    SceneManager::Instance().Popup("s_popupLinkAccount");
}

void SettingScene::OnTapRedemptionCodeButton() {
    SceneManager::Instance().Popup("s_popupGiftCode");
}

void SettingScene::OnTapCommunityButton() {
    SceneManager::Instance().Popup("s_popupCommunity");
}

void SettingScene::OnTapSupportButton() {
    OpenLinkAfterSound("fanpagefacebook");
}

void SettingScene::OnTapTermOfServiceButton() {
    OpenLinkAfterSound("termofservice");
}

// Plays the tap sound and waits for the delay before the link is opened. The key is taken by value
// because the routine goes on after its caller has returned.
Engine::Task<> SettingScene::OpenLinkAfterSound(std::string key) {
    PlayUiSound(UiClipId::tap_button);
    co_await Engine::DelayRealtime(kTapDelayMs);
    PopupCommunity::OpenHyperLink(key);
}

void SettingScene::OnTapCreditsButton() {
    panelCredit->SetActive(true);
}

void SettingScene::OnTapClosePopupCredit() {
    panelCredit->SetActive(false);
}

void SettingScene::OnTapBackButton() {
    OnKeyBack();
}

// Closes one layer at a time: with the credits panel open, the first press hides the panel, and
// only the next leaves the screen. The on-screen back button comes through here too, so both
// behave alike.
void SettingScene::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    if (panelCredit->ActiveSelf()) {
        panelCredit->SetActive(false);
        return;
    }
    Controller::OnKeyBack();
}

void SettingScene::OnTapSwitchAccountButton() {
    LogOut();
}

Engine::Task<> SettingScene::LogOut() {
    auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene),
        Ask("STRING_NOTICE", "STRING_CONFIRM_LOG_OUT", "STRING_CONFIRMATION", "STRING_CANCEL"));
    // A missing answer counts as a no. The flag is tested after the wait, so if two questions were
    // opened and both confirmed, the second one starts no further log-out.
    if (!answer || answer->Result != ReturnedData::YES || isLoggingOut) co_return;
    isLoggingOut = true;
    // The teardown unloads this screen, so the rest runs on its own.
    (void)LogOutSequence();
}

void SettingScene::OnDeleteAccount() {
    AskDeleteAccount();
}

Engine::Task<> SettingScene::AskDeleteAccount() {
    auto data = Ask("STRING_DELETE_ACCOUNT", Tr("STRING_DELETE_ACCOUNT_CONTENT"),
                    "STRING_MAIL_DELETE", "STRING_CANCEL");
    // The message has been through Tr already, so the popup must take it as finished text and not
    // as a key.
    data->MessageIsNotLocalization = true;
    data->template_ = 1;
    auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), data);
    // Anything but a clear yes, including no answer at all, ends the flow before a link is built.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const std::string link = PopupCommunity::LinkOf("facebookmeLink");
    // A link equal to its own key is taken to mean that no address is set, so nothing is opened.
    if (link == "facebookmeLink") co_return;
    // The link carries the request as a prefilled message; the client sends none of its own.
    std::string message = Tr("STRING_DELETE_ACCOUNT_MESSAGE");
    // Spaces cannot stand in an address, so "delete me" becomes "delete%20me". The search goes on
    // from the replaced spot, which now holds a percent sign.
    for (auto at = message.find(' '); at != std::string::npos; at = message.find(' ', at)) {
        message.replace(at, 1, "%20");
    }
    // The message is appended with nothing in between, so the configured link has to end exactly
    // where the message text begins.
    PopupCommunity::OpenAddress(link + message);
}

}  // namespace Velkar
