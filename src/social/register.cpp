#include "social/register.h"

#include <fstream>
#include <sstream>

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "screens/gallery/gallery.h"
#include "social/avatar/avatar_ui.h"
#include "social/mail/inbox_manager.h"
#include "social/reddot/catalogue/catalogue.h"
#include "social/reddot/reddot_manager.h"
#include "social/reddot/reddot_support.h"
#include "social/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

void RegisterSocial(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    // The registry and the manager table live for the process; clients come and go.
    static bool processWide = false;
    if (!processWide) {
        processWide = true;
        ReddotManager::Instance().AddCatalogue(AddAllReddots);
        auto& managers = SingleTonInGameHandleManager::Instance();
        managers.RegisterManager<ReddotSupport>("ReddotSupport");
        managers.RegisterManager<ReddotUtil>("ReddotUtil");
        managers.RegisterManager<ModifiedValueChecker>("ModifiedValueChecker");
    }

    layouts.RegisterController<AvatarUi>("AvatarUi");
    layouts.RegisterController<TutorialManager>("TutorialManager");
    const auto script = layouts.Root().parent_path() / "config" / "local_config.json";
    TutorialManager::SetScript(TutorialManager::LoadScript(ReadText(script)));
    InboxManager::Drop();
    InboxManager::Create(Engine::Loop::Current());
    (void)scenes;
    (void)gallery;
}

}  // namespace Velkar
