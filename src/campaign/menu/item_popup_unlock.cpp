/*
 * Fills one unlock cell: the text key is built from the feature name, and the icon is the config's
 * own sprite or else the first built-in one with a matching name.
 */
#include "campaign/menu/item_popup_unlock.h"

#include <cctype>

#include "records/core/core_config.h"

namespace Velkar {

std::string ItemPopupUnlock::TextKeyOf(const std::string& feature) {
    std::string key = "STRING_CONTENT_UNLOCK_";
    // The cast matters because toupper is undefined for negative char values.
    for (char c : feature) key += char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void ItemPopupUnlock::InitItem(const UnlockConfig& config) {
    txtContent->SetTextKey(TextKeyOf(config.feature));
    if (!config.ItemShowPopup.empty()) {
        imgIcon->SetSprite(config.ItemShowPopup);
        return;
    }
    // A resource name no entry carries leaves the icon as it was.
    for (const LoadResourcesPopUp& resource : loadResources) {
        if (resource.name != config.loadResource) continue;
        imgIcon->SetSprite(resource.icon);
        return;
    }
}

}  // namespace Velkar
