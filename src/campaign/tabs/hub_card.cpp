/*
 * Turns a card's feature name and badge name into what the player sees, reading the save and
 * config afresh on each call.
 */
#include "campaign/tabs/hub_card.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "services/reddot/reddot_manager.h"

namespace Velkar {

void HubCard::ShowLock() const {
    // An empty feature name means nothing to unlock, so the card counts as open even before the
    // save and config exist.
    const bool unlocked = feature.empty() || (GameData::TryConfig() && GameData::TrySave() &&
                                              Utilities::CheckUnlockFeature(feature));
    if (lock) lock->SetActive(!unlocked);
    if (!button) return;
    // The grey look belongs to the button's parent, and is skipped when that has no canvas group.
    Engine::Node* card = button->GetNode()->Parent();
    if (auto group = card ? card->Get<Engine::CanvasGroup>() : nullptr) group->greyed = !unlocked;
}

void HubCard::ShowBadge() const {
    if (!reddot) return;
    reddot->SetVisible(badge != ReddotName::Unknown && GameData::TrySave() &&
                       ReddotManager::Instance().HaveReddot(badge));
}

}  // namespace Velkar
