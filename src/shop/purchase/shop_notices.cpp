#include "shop/purchase/shop_notices.h"

#include "boot/startup/boot_server_ui.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "screens/overlay/toast_message.h"

namespace Velkar::ShopNotices {

void Toast(std::string_view key) {
    ToastText(Tr(key));
}

void ToastText(std::string text) {
    LogInfo(Engine::LogChannel::Scenes, "toast: {}", text);
    auto* toast = ToastMessageController::TryInstance();
    if (toast == nullptr) {
        toast = &ToastMessageController::Create(Engine::LayoutLoader::Current(),
                                                Engine::SceneLoader::Current());
    }
    toast->PopupToastMessage(std::move(text));
}

Engine::Task<> ShowRewards(DicItem rewards, std::string titleKey) {
    LogInfo(Engine::LogChannel::Scenes, "{} rewards under {}", rewards.Size(), titleKey);
    Pending("screens", "show the reward popup");
    co_return;
}

}  // namespace Velkar::ShopNotices
