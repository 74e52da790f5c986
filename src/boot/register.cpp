// The start-up scenes, their controllers and gallery entries.

#include <optional>

#include "boot/boot_services.h"
#include "boot/loading/loading_scene.h"
#include "boot/login/auto_login.h"
#include "boot/startup/check_internet.h"
#include "boot/startup/init_scene.h"
#include "boot/startup/start_scene.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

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

Engine::Task<> ShowStartSample() {
    BootRuntime::Ensure();
    stillPicture = true;
    const auto scene = Engine::SceneLoader::Current().Load("s_start");
    stillPicture = false;
    auto screen = scene->Root()->GetInChildren<StartScene>();
    co_await Engine::NextFrame();
    if (screen) screen->ShowSample(64);
    co_await Engine::NextFrame();
}

}  // namespace

const BootServices& BootServices::Current() {
    if (!current) throw std::logic_error("the start-up services are not set");
    return *current;
}

void BootServices::Set(BootServices services) {
    current = std::move(services);
}
void BootServices::Clear() {
    current.reset();
}

void RegisterBoot(BootServices services) {
    BootServices::Set(std::move(services));
    auto& layouts = Engine::LayoutLoader::Current();
    auto& scenes = Engine::SceneLoader::Current();
    layouts.RegisterController<InitScene>("InitScene");
    layouts.RegisterController<StartSceneRoot>("StartScene");
    layouts.RegisterController<LoadingScene>("LoadingScene");
    layouts.RegisterController<MainGameScene>("MainGameScene");
    layouts.RegisterController<CheckInternet>("CheckInternet");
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
    add("s_loading", "boot/s_loading", "moves on by itself");
    add("s_mainGame", "boot/s_mainGame", "holds the idle battle and shows nothing of its own");
    // The campaign's overlay menu takes this name once it exists; until then a plain home.
    const bool placeholder = !scenes.IsRegistered(HomePlaceholder::kScene);
    if (placeholder) {
        layouts.RegisterController<HomePlaceholder>("HomePlaceholder");
        layouts.RegisterScene(scenes, std::string(HomePlaceholder::kScene),
                              "boot/home_placeholder");
    }

    if (!gallery) return;
    if (start) gallery->Add("s_start", [] { return ShowStartSample(); }, Gallery::From::Nothing);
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
