/*
 * Edits a handful of stored preferences through a form and restarts the game with them. Opening
 * the screen writes defaults if no server address is stored, then copies the store into the
 * controls. Changing the log-in type is stored at once, while the text fields and the toggle are
 * stored on confirming. Each refresh goes from the store to the controls through BindData, so code
 * that changes a stored choice must call it afterwards for the form to follow.
 */
#include "boot/dev/choose_server_scene.h"

#include "boot/boot_services.h"
#include "boot/dev/dev_rules.h"
#include "core/restart/restart_teardown.h"
#include "engine/scene/scene.h"
#include "platform/storage/preferences.h"
#include "records/net/net_enums.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

// The log-in types in value order, so that an option's index is the type's value.
constexpr const char* kLoginTypes[] = {"GC", "GG", "FB", "GUEST", "TEST", "DRUMVALE"};
// Stops the build when the labels and the enum differ in length. It cannot see a wrong order,
// which must be kept by hand.
static_assert(std::size(kLoginTypes) == static_cast<std::size_t>(AccountType::DRUMVALE) + 1);
// The dropdown and the preferences work with plain integers, so the enum values are converted once
// here.
constexpr int kFacebook = static_cast<int>(AccountType::FB);
constexpr int kGuest = static_cast<int>(AccountType::GUEST);
constexpr int kGameCenter = static_cast<int>(AccountType::GC);
constexpr int kTest = static_cast<int>(AccountType::TEST);

}  // namespace

// Looked up on each call, so a store set in `preferences` takes effect without reopening the
// screen, and the start-up services are not needed then.
Platform::Preferences& ChooseServerScene::Store() const {
    if (preferences) return *preferences;
    return *BootServices::Current().preferences;
}

void ChooseServerScene::OnAwake() {
    errorText->GetNode()->SetActive(false);
    loginTypeDropdown->SetOptions({std::begin(kLoginTypes), std::end(kLoginTypes)});
    rootNewFlow->SetActive(false);
    // Captures nothing, since the screen is closed by its name.
    closeButton->onClick = [] { SceneManager::Instance().Close(std::string(kScene)); };
}

void ChooseServerScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // An empty address marks a device without stored choices; the defaults must be written before
    // the controls are filled.
    if (Store().GetString(kUrlServer).empty()) OnTapDefault();
    BindData();
    confirmButton->onClick = Call(&ChooseServerScene::OnTapConfirm);
    defaultButton->onClick = Call(&ChooseServerScene::OnTapDefault);
    loginTypeDropdown->onValueChanged = [this](int index) { OnChangeLoginType(index); };
    localConfigPanel->SetActive(true);
    versionInputField->GetNode()->SetActive(true);
    IsAsyncComplete = true;
}

// Overwrites four choices and leaves the version key alone, then refreshes the form from the
// store.
void ChooseServerScene::OnTapDefault() {
    Platform::Preferences& store = Store();
    store.SetString(kUrlServer, kDefaultServerUrl);
    store.SetString(kUserName, kDefaultTestUser);
    store.SetInt(kUseLocalConfig, 1);
    store.SetInt(kLoginType, kGuest);
    BindData();
}

// The setters without notification matter: OnChangeLoginType calls this method, so a notifying
// dropdown would call back into it.
void ChooseServerScene::BindData() {
    const Platform::Preferences& store = Store();
    urlInputField->SetTextWithoutNotify(store.GetString(kUrlServer));
    versionInputField->SetTextWithoutNotify(store.GetString(kVersionKey));
    userNameInputField->SetTextWithoutNotify(store.GetString(kUserName));
    localConfigToggle->SetIsOnWithoutNotify(store.GetInt(kUseLocalConfig) == 1);
    // A device with no stored type shows GUEST.
    loginTypeDropdown->SetValueWithoutNotify(store.GetInt(kLoginType, kGuest));
    buildInfoText->SetText(BuildInfoText());
    // Read from the dropdown after it was set above, so the panel follows the stored type.
    userNamePanel->SetActive(loginTypeDropdown->Value() == kTest);
}

void ChooseServerScene::OnChangeLoginType(int index) {
    if (index == kFacebook) {
        // Choosing GUEST runs this handler again, which stores it.
        loginTypeDropdown->SetValue(kGuest);
        // Set after SetValue, because the nested run for GUEST hides the error text; the other way
        // round the message would vanish at once.
        errorText->SetText("Only support TEST, GUEST and GG now");
        errorText->GetNode()->SetActive(true);
        return;
    }
    errorText->GetNode()->SetActive(false);
    Store().SetInt(kLoginType, index);
    BindData();
}

void ChooseServerScene::OnNewFlowClick() {
    rootNewFlow->SetActive(!rootNewFlow->ActiveSelf());
}

// Everything is stored before the checks, so the early return for the kGameCenter type with an
// empty user name keeps the choices but does not restart.
void ChooseServerScene::OnTapConfirm() {
    Platform::Preferences& store = Store();
    const int type = loginTypeDropdown->Value();
    store.SetString(kUrlServer, urlInputField->Text());
    store.SetString(kUserName, userNameInputField->Text());
    store.SetInt(kUseLocalConfig, localConfigToggle->IsOn() ? 1 : 0);
    store.SetInt(kLoginType, type);
    store.SetString(kVersionKey, versionInputField->Text());
    if (type == kGameCenter && userNameInputField->Text().empty()) return;
    if (type == kTest) store.SetInt(kIsFirstLoginDone, 1);
    (void)StartAgain();
}

// Free of the screen, which the teardown destroys on the way.
Engine::Task<> ChooseServerScene::StartAgain() {
    // The first scene takes the place of everything that runs: the game starts over.
    co_await Utilities::OnRestartGame();
    // Loaded after the teardown has finished. Being static, the coroutine holds no pointer to the
    // screen and can still run this step once the screen is gone.
    co_await Engine::SceneLoader::Current().LoadAsync("s_init");
}

}  // namespace Velkar
