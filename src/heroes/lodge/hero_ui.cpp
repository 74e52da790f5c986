/*
 * Gives the hero screens their lookups, item totals and toasts. RowOf and Sprite answer null while
 * the configuration or the resource manager is absent, so callers must test the result, whereas
 * CardIn throws.
 */
#include "heroes/lodge/hero_ui.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "records/core/items.h"
#include "records/heroes/hero_config.h"
#include "screens/assets/resource_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar::HeroUi {

const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

const Engine::Sprite* Sprite(std::string_view name) {
    ResourceManager* resources = ResourceManager::TryInstance();
    return resources ? resources->LoadSprite(name) : nullptr;
}

// Searches direct children only and returns the first card found; a card nested deeper counts as
// missing.
CharacterCardViewItem& CardIn(const Engine::Node& box) {
    for (const auto& child : box.Children()) {
        if (auto card = child->Get<CharacterCardViewItem>()) return *card;
    }
    throw std::runtime_error("no hero card in " + box.Name());
}

// Amounts of a repeated id are added to its first entry: A 2, B 1, A 3 becomes A 5, B 1.
DicItem Summed(const std::vector<Item>& items) {
    DicItem total;
    for (const Item& item : items) {
        if (float* held = total.Find(item.itemId)) {
            *held += item.number;
        } else {
            total.Set(item.itemId, item.number);
        }
    }
    return total;
}

void MidToast(std::string text) {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) {
        menu->PopupMidToastMessage(std::move(text));
        return;
    }
    ToastMessageController::Show(std::move(text));
}

}  // namespace Velkar::HeroUi
