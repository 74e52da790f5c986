// The notices the purchase flows give: a toast of a text key and the rewards of a grant.
#pragma once

#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar::ShopNotices {

// Shows the translated text of `key` as a toast.
void Toast(std::string_view key);
// Shows an already translated text as a toast.
void ToastText(std::string text);
// The blocking loading overlay, held under a screen's key.
void ShowLoading(std::string key, std::string text = {});
void HideLoading(std::string key);
// Opens the reward popup with the rewards under a translated title, until it is closed.
Engine::Task<> ShowRewards(DicItem rewards, std::string titleKey);

}  // namespace Velkar::ShopNotices
