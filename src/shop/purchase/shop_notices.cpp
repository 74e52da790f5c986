/*
 * Puts the purchase flows' notices on screen through the shared message box and the scene manager.
 * Showing and hiding the loading overlay must use the same key, and both do nothing while no
 * message box exists. ShowRewards returns at once for an empty grant.
 */
#include "shop/purchase/shop_notices.h"

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::ShopNotices {

using ScreenTexts::Tr;

void ShowLoading(std::string key, std::string text) {
    auto* box = OverlayMessageBox::TryInstance();
    if (box == nullptr) return;
    // Without a text the shorter overload is called, which leaves the wording to the message box.
    if (text.empty()) {
        box->ShowLoadingPopup(std::move(key));
    } else {
        box->ShowLoadingPopup(std::move(key), std::move(text));
    }
}

void HideLoading(std::string key) {
    if (auto* box = OverlayMessageBox::TryInstance()) box->HideLoadingPopup(std::move(key));
}

Engine::Task<> ShowRewards(DicItem rewards, std::string titleKey) {
    if (rewards.Empty()) co_return;
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    data->DictRewardItems = std::move(rewards);
    // Without a key the title keeps the popup data's own default.
    if (!titleKey.empty()) data->Title = Tr(titleKey);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), data);
}

}  // namespace Velkar::ShopNotices
