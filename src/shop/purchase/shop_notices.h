// The notices the purchase flows give: the loading overlay and the rewards of a grant.
#pragma once

#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "records/core/items.h"

namespace Velkar::ShopNotices {

// The blocking loading overlay, held under a screen's key.
void ShowLoading(std::string key, std::string text = {});
void HideLoading(std::string key);
// Opens the reward popup with the rewards under a translated title, until it is closed.
Engine::Task<> ShowRewards(DicItem rewards, std::string titleKey);

}  // namespace Velkar::ShopNotices
