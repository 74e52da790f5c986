/*
 * Puts an item's icon and its short amount into a cell; without an icon manager or an icon, the
 * picture already there stays.
 */
#include "widgets/items/drumvale_item.h"

#include "core/text/number_format.h"
#include "screens/icons/icon_manager.h"

namespace Velkar {

void DrumvaleItem::SetView(const std::string& itemId, double amount) {
    if (auto* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* icon = icons->GetItemIcon(itemId)) imgMain->SetSprite(*icon);
    }
    txtMain->SetText(NumberFormatUtil::FormatMoney(amount));
}

}  // namespace Velkar
