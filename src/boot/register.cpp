// The start-up scenes, their controllers and gallery entries.

#include <optional>

#include "boot/account/enter_your_email.h"
#include "boot/account/popup_fill_account.h"
#include "boot/account/popup_link_account.h"
#include "boot/account/popup_switch_account.h"
#include "boot/account/social_login.h"
#include "boot/boot_services.h"
#include "boot/character/custom_character_view.h"
#include "boot/character/look_rules.h"
#include "boot/dev/choose_server_scene.h"
#include "boot/dev/gm_tools.h"
#include "boot/dev/performance_checking.h"
#include "boot/intro/cinematic_intro.h"
#include "boot/loading/loading_scene.h"
#include "boot/locale/localized_text.h"
#include "boot/locale/popup_language.h"
#include "boot/login/auto_login.h"
#include "boot/login/login_account.h"
#include "boot/server/popup_switch_server.h"
#include "boot/settings/popup_community.h"
#include "boot/settings/popup_gift_code.h"
#include "boot/settings/setting_scene.h"
#include "boot/startup/boot_server_ui.h"
#include "boot/startup/circle_loading.h"
#include "boot/startup/init_scene.h"
#include "boot/startup/start_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/ads/item_watch_ads.h"
#include "services/connection/check_internet.h"
#include "services/links/outside_links.h"
#include "services/locale/localization_manager.h"
#include "services/rating/store_rating.h"

namespace Velkar {
namespace {

std::optional<BootServices> current;
// The gallery's picture of the start screen holds still: no log-in chain rides on it.
bool stillPicture = false;

// The start screen's controller drives the downloads; the log-in chain rides on the same root.
class StartSceneRoot : public StartScene {
protected:
    void OnAwake() override {
        StartScene::OnAwake();
        if (stillPicture) return;
        auto chain = GetNode()->Add<AutoLogin>();
        chain->startScene = this;
    }
};

// The gallery's picture of the loading scene holds still too: it builds no home.
class LoadingSceneRoot : public LoadingScene {
protected:
    void OnAwake() override {
        LoadingScene::OnAwake();
        holdStill = stillPicture;
    }
    void OnStart() override {
        if (!holdStill) LoadingScene::OnStart();
    }

private:
    bool holdStill = false;
};

Engine::Task<> Open(std::string scene) {
    co_await Gallery::Screens().Popup(std::move(scene));
}

// The gift-code popup after the server refused a code.
Engine::Task<> ShowRefusedCode() {
    auto* node = Gallery::Screens().Top()->GetNode();
    node->FindDeep("inputGiftCode")->Get<Engine::TextField>()->SetText("SPRING2026");
    node->FindDeep("invalidText")->Get<Engine::Label>()->SetText(Tr("STRING_GIFT_CODE_EXPIRED"));
    co_return;
}

Engine::Task<> OpenEmail(bool switchMode) {
    auto data = std::make_shared<EnterYourEmail::EnterEmailData>();
    data->isSwitchAccount = switchMode;
    co_await Gallery::Screens().Popup(std::string(EnterYourEmail::kScene), data);
}

Engine::Task<> OpenView(std::string scene) {
    co_await Gallery::Screens().Popup(std::move(scene));
}

// The e-mail screen at its passcode step, three digits typed.
Engine::Task<> ShowPasscodeStep() {
    auto* node = Gallery::Screens().Top()->GetNode();
    node->FindDeep("pnEnterEmail")->SetActive(false);
    node->FindDeep("pnPasscode")->SetActive(true);
    node->FindDeep("txtPassCodeHaveBeenSent")
        ->Get<Engine::Label>()
        ->SetText(
            Engine::FormatText(Tr("STRING_PASSCODE_HAVE_BEEN_SENT_TO"), "mira@drumvale.example"));
    node->FindDeep("inputPassCode")->Get<Engine::TextField>()->SetText("482");
    co_return;
}

// The server popup asking whether to move to the new server.
Engine::Task<> AskServerSwitch() {
    co_await Engine::DelayRealtime(500);
    auto* node = Gallery::Screens().Top()->GetNode();
    if (auto server = node->FindDeep("server2")) {
        server->FindDeep("selectButton")->Get<Engine::Button>()->onClick();
    }
    co_await Engine::DelayRealtime(800);
}

// The intro a moment into its first scene, the caption shown.
Engine::Task<> ShowIntro() {
    // The opening ends only with the cinematic, so the picture does not wait for it; it waits
    // for the first scene to stand clear of the black with its caption.
    (void)CinematicIntroScene::ShowCinematic();
    co_await Engine::WaitUntil([] {
        const auto* intro = dynamic_cast<const CinematicIntroScene*>(
            Gallery::Screens().Find(CinematicIntroScene::kScene));
        return intro && intro->IsPlayingCinematic() && intro->BlackAlpha() == 0 &&
               intro->CaptionAlpha() == 1;
    });
}

// The e-mail screen as the change-account button opens it.
Engine::Task<> ShowSwitchMode() {
    auto* screen = dynamic_cast<EnterYourEmail*>(Gallery::Screens().Top());
    auto data = std::make_shared<EnterYourEmail::EnterEmailData>();
    data->isSwitchAccount = true;
    if (screen) screen->OnActive(data);
    co_return;
}

// Character creation with the ranger chosen, the figure turned a little.
Engine::Task<> ShowCharacterCreation() {
    // The screen reports itself complete only once a character is saved: do not wait for it.
    (void)Gallery::Screens().Popup(std::string(CustomCharacterView::kScene));
    co_await Engine::WaitUntil([] {
        auto* top = Gallery::Screens().Top();
        return top && top->SceneName() == CustomCharacterView::kScene;
    });
    if (auto* screen = dynamic_cast<CustomCharacterView*>(Gallery::Screens().Top())) {
        screen->GetNode()->FindDeep("toggleRanger")->Get<Engine::Toggle>()->SetIsOn(true);
    }
    co_await Engine::DelayRealtime(300);
}

// Its look page: a name typed, a female figure with the third face and the second skin.
Engine::Task<> ShowCharacterLook() {
    auto* screen = dynamic_cast<CustomCharacterView*>(Gallery::Screens().Top());
    if (!screen) co_return;
    auto* node = screen->GetNode();
    node->FindDeep("nextButton")->Get<Engine::Button>()->onClick();
    node->FindDeep("nameInputField")->Get<Engine::TextField>()->SetText("Mira Ashdown");
    node->FindDeep("toggleFemale")->Get<Engine::Toggle>()->SetIsOn(true);
    node->FindDeep("faceToggleTemplate3")->Get<Engine::Toggle>()->SetIsOn(true);
    if (auto skin = node->FindDeep("skinColorToggleTemplate2")) {
        skin->Get<Engine::Toggle>()->SetIsOn(true);
    }
    co_await Engine::DelayRealtime(300);
}

// The developer panel telling that an action has no server request behind it.
Engine::Task<> ShowDevNotice() {
    if (auto* panel = GMTools::Instance()) panel->ShowMessage("Tutorial skipped");
    co_await Engine::DelayRealtime(700);
}

// The log console with a command run, as a tester leaves it.
Engine::Task<> ShowDevConsole() {
    if (auto* panel = GMTools::Instance()) {
        panel->ToggleConsole();
        panel->RunCommand("help");
        panel->RunCommand("timeScale 1");
    }
    co_await Engine::DelayRealtime(300);
}

// The performance scene with its heroes running.
Engine::Task<> ShowPerformance() {
    co_await Gallery::Screens().Popup(std::string(PerformanceChecking::kScene));
    Gallery::Screens()
        .Top()
        ->GetNode()
        ->FindDeep("toggleEffect1")
        ->Get<Engine::Toggle>()
        ->SetIsOn(true);
    co_await Engine::DelayRealtime(500);
}

// The settings screen with its credits shown.
Engine::Task<> ShowCredits() {
    Gallery::Screens().Top()->GetNode()->FindDeep("panelCredit")->SetActive(true);
    co_return;
}

Engine::Task<> ShowStartSample() {
    BootRuntime::Ensure();
    // The first scene has built the texts by the time the start screen shows.
    const BootServices& services = BootServices::Current();
    if (!LocalizationManager::TryInstance() && services.shippedTexts) {
        (void)LocalizationManager::InitFromDocument(services.shippedTexts());
    }
    stillPicture = true;
    const auto scene = Engine::SceneLoader::Current().Load("s_start");
    stillPicture = false;
    auto screen = scene->Root()->GetInChildren<StartScene>();
    co_await Engine::NextFrame();
    if (screen) screen->ShowSample(64);
    co_await Engine::NextFrame();
}

// The loading scene as it covers the building of the home: the drum and the turning dots.
Engine::Task<> ShowLoadingStill() {
    BootRuntime::Ensure();
    stillPicture = true;
    Engine::SceneLoader::Current().Load("s_loading");
    stillPicture = false;
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
}

// The loading scene as a failed step leaves it: the failure's text and the continue button.
Engine::Task<> ShowLoadingError() {
    if (const auto scene = Engine::SceneLoader::Current().Find("s_loading")) {
        if (auto screen = scene->Root()->GetInChildren<LoadingScene>()) {
            screen->StartRoutine(screen->ShowError("The server clock could not be read."));
        }
    }
    co_await Engine::NextFrame();
}

// The connectivity alert over the home screen, as a failed ping leaves it.
Engine::Task<> ShowConnectivityAlert() {
    CheckInternet::Instance().ShowSample();
    co_await Engine::NextFrame();
}

// The start screen's log-in panel as a device with a linked account sees it.
// The log-in panel; after a log-out it also offers to carry on with this device's account.
Engine::Task<> ShowLoginPanel(bool signedOut) {
    co_await ShowStartSample();
    auto scene = Engine::SceneLoader::Current().Find("s_start");
    if (!scene) co_return;
    if (auto panel = scene->Root()->GetInChildren<LoginAccount>(true)) panel->Open(signedOut);
    co_await Engine::NextFrame();
}

// The log-in panel's passcode step, once a code went out.
Engine::Task<> ShowLoginPasscode() {
    co_await ShowStartSample();
    auto scene = Engine::SceneLoader::Current().Find("s_start");
    if (!scene) co_return;
    if (auto panel = scene->Root()->GetInChildren<LoginAccount>(true)) {
        panel->ShowSentSample("mira@drumvale.example");
    }
    co_await Engine::NextFrame();
}

}  // namespace

const BootServices& BootServices::Current() {
    if (!current) throw std::logic_error("the start-up services are not set");
    return *current;
}

void BootServices::Set(BootServices services) {
    current = std::move(services);
    Utilities::SetStoreReview(current->review);
    OutsideLinks::SetLinkOpener(current->links);
}
void BootServices::Clear() {
    current.reset();
    Utilities::SetStoreReview(nullptr);
    OutsideLinks::SetLinkOpener(nullptr);
}

void RegisterBoot(BootServices services) {
    BootServices::Set(std::move(services));
    OverlayMenu::openGMTool = &GMTools::Show;
    DescribeClassKitLooks();
    auto& layouts = Engine::LayoutLoader::Current();
    auto& scenes = Engine::SceneLoader::Current();
    LocalizedText::RegisterTag(layouts);
    layouts.RegisterController<InitScene>("InitScene");
    layouts.RegisterController<StartSceneRoot>("StartScene");
    layouts.RegisterController<LoadingSceneRoot>("LoadingScene");
    layouts.RegisterController<MainGameScene>("MainGameScene");
    layouts.RegisterController<CheckInternet>("CheckInternet");
    layouts.RegisterController<CircleLoading>("CircleLoading");
    layouts.RegisterController<PopupLanguageScene>("PopupLanguageScene");
    layouts.RegisterController<PopupLanguageData>("PopupLanguageData");
    layouts.RegisterController<SettingScene>("SettingScene");
    layouts.RegisterController<PopupGiftCode>("PopupGiftCode");
    layouts.RegisterController<PopupCommunity>("PopupCommunity");
    layouts.RegisterController<PopupStoreReview>("PopupStoreReview");
    layouts.RegisterController<HyperLinkButton>("HyperLinkButton");
    layouts.RegisterController<EnterYourEmail>("EnterYourEmail");
    layouts.RegisterController<LoginAccount>("LoginAccount");
    layouts.RegisterController<CinematicIntroScene>("CinematicIntroScene");
    layouts.RegisterController<PopupSwitchServerScene>("PopupSwitchServerScene");
    layouts.RegisterController<PNChooseServer>("PNChooseServer");
    layouts.RegisterController<UIAreaItem>("UIAreaItem");
    layouts.RegisterController<ServerSlotItem>("ServerSlotItem");
    layouts.RegisterController<PopupLinkAccountScene>("PopupLinkAccountScene");
    layouts.RegisterController<PopupSwitchAccountScene>("PopupSwitchAccountScene");
    layouts.RegisterController<PopupFillAccountScene>("PopupFillAccountScene");
    layouts.RegisterController<CustomCharacterView>("CustomCharacterView");
    layouts.RegisterController<GMTools>("GMTools");
    layouts.RegisterController<ItemWatchAds>("ItemWatchAds");
    layouts.RegisterController<PopupWatchAds>("PopupWatchAds");
    layouts.RegisterController<ChooseServerScene>("ChooseServerScene");
    layouts.RegisterController<PerformanceChecking>("PerformanceChecking");
    ResetSocialProviders();
    const std::pair<std::string_view, const char*> views[] = {
        {EnterYourEmail::kScene, "boot/s_enterEmail"},
        {PopupLinkAccountScene::kScene, "boot/s_popupLinkAccount"},
        {PopupSwitchAccountScene::kScene, "boot/s_popupSwitchAccount"},
        {CinematicIntroScene::kScene, "boot/s_cinematicIntro"},
        {CustomCharacterView::kScene, "boot/s_character_customize"},
        {GMTools::kScene, "boot/s_gmTools"},
        {ChooseServerScene::kScene, "boot/s_chooseServer"},
        {PerformanceChecking::kScene, "boot/s_performance"},
        {PopupWatchAds::kScene, "boot/s_popupwatchads"},
    };
    for (const auto& [scene, layout] : views) {
        layouts.RegisterScene(scenes, std::string(scene), layout);
    }
    const std::pair<std::string_view, const char*> screens[] = {
        {PopupLanguageScene::kScene, "boot/s_popupLanguage"},
        {SettingScene::kScene, "boot/s_setting"},
        {PopupGiftCode::kScene, "boot/s_popupGiftCode"},
        {PopupCommunity::kScene, "boot/s_popupCommunity"},
        {PopupStoreReview::kScene, "boot/s_popupStoreReview"},
        {PopupSwitchServerScene::kScene, "boot/s_popupSwitchServer"},
        {PopupFillAccountScene::kScene, "boot/s_PopupFillAccount"},
    };
    for (const auto& [scene, layout] : screens) {
        layouts.RegisterScene(scenes, std::string(scene), layout);
    }
    auto* gallery = Gallery::TryCurrent();
    // A name taken already (a test's own stand-in) keeps its scene.
    const auto add = [&](const char* scene, const char* layout, const char* skip) {
        if (scenes.IsRegistered(scene)) return false;
        layouts.RegisterScene(scenes, scene, layout);
        if (gallery && skip) gallery->Skip(scene, skip);
        return true;
    };
    add("s_init", "boot/s_init", "moves on to the start screen by itself");
    const bool start = add("s_start", "boot/s_start", nullptr);
    const bool loading = add("s_loading", "boot/s_loading", nullptr);
    add("s_mainGame", "boot/s_mainGame", "holds the idle battle and shows nothing of its own");
    // The campaign's overlay menu takes this name once it exists; until then a plain home.
    const bool placeholder = !scenes.IsRegistered(HomePlaceholder::kScene);
    if (placeholder) {
        layouts.RegisterController<HomePlaceholder>("HomePlaceholder");
        layouts.RegisterScene(scenes, std::string(HomePlaceholder::kScene),
                              "boot/home_placeholder");
    }

    if (!gallery) return;
    for (const auto& [scene, layout] : screens) {
        gallery->Add(std::string(scene), [name = std::string(scene)] { return Open(name); });
    }
    gallery->Add(std::string(EnterYourEmail::kScene), [] { return OpenEmail(false); });
    gallery->AddState(std::string(EnterYourEmail::kScene), "passcode",
                      [] { return ShowPasscodeStep(); });
    gallery->AddState(std::string(EnterYourEmail::kScene), "switch",
                      [] { return ShowSwitchMode(); });
    gallery->Add(std::string(CinematicIntroScene::kScene), [] { return ShowIntro(); });
    gallery->Add(std::string(CustomCharacterView::kScene), [] { return ShowCharacterCreation(); });
    for (const std::string_view dev :
         {GMTools::kScene, ChooseServerScene::kScene, PopupWatchAds::kScene}) {
        gallery->Add(std::string(dev), [name = std::string(dev)] { return OpenView(name); });
    }
    gallery->AddState(std::string(GMTools::kScene), "notice", [] { return ShowDevNotice(); });
    gallery->AddState(std::string(GMTools::kScene), "console", [] { return ShowDevConsole(); });
    gallery->Add(std::string(PerformanceChecking::kScene), [] { return ShowPerformance(); });
    gallery->AddState(std::string(CustomCharacterView::kScene), "look",
                      [] { return ShowCharacterLook(); });
    gallery->Add(std::string(PopupLinkAccountScene::kScene),
                 [] { return OpenView(std::string(PopupLinkAccountScene::kScene)); });
    gallery->Add(std::string(PopupSwitchAccountScene::kScene),
                 [] { return OpenView(std::string(PopupSwitchAccountScene::kScene)); });
    gallery->AddState(std::string(PopupSwitchServerScene::kScene), "confirm",
                      [] { return AskServerSwitch(); });
    gallery->AddState(std::string(PopupGiftCode::kScene), "refused",
                      [] { return ShowRefusedCode(); });
    gallery->AddState(std::string(SettingScene::kScene), "credits", [] { return ShowCredits(); });
    if (start) {
        gallery->Add("s_start", [] { return ShowStartSample(); }, Gallery::From::Nothing);
        gallery->AddState("s_start", "login", [] { return ShowLoginPanel(false); });
        gallery->AddState("s_start", "signedout", [] { return ShowLoginPanel(true); });
        gallery->AddState("s_start", "passcode", [] { return ShowLoginPasscode(); });
    }
    if (loading) {
        gallery->Add("s_loading", [] { return ShowLoadingStill(); }, Gallery::From::Nothing);
        gallery->AddState("s_loading", "error", [] { return ShowLoadingError(); });
    }
    gallery->Add("check_internet", [] { return ShowConnectivityAlert(); });
    if (placeholder) {
        gallery->Add(
            std::string(HomePlaceholder::kScene),
            []() -> Engine::Task<> {
                BootRuntime::Ensure();
                auto* manager = SceneManager::TryInstance();
                if (!manager)
                    manager = SceneManager::Create(Engine::SceneLoader::Current(), {}).get();
                manager->InitOverlayMainMenu();
                co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
            },
            Gallery::From::Nothing);
    }
}

}  // namespace Velkar
