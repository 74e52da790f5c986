/*
 * Decides what the player meets at a feature that is switched off, needs a newer app or is still
 * locked. A maintenance flag is looked at first and answered with a toast; an outdated version
 * comes next and leads through the update box to the store step. LoadFeatureFlagUI prepares the
 * flagged buttons and their covers, while FeatureGate and TapLockedTab answer at the moment of
 * use.
 */
#include "campaign/menu/overlay_menu.h"

#include <string>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/sound/sound_ids.h"
#include "services/links/outside_links.h"
#include "services/menu/menu_texts.h"

// The menu's answers to a closed or outdated feature; apart from the menu's other parts because
// the message box and the configuration records both name a hyperlink.
namespace Velkar {

Engine::Task<bool> OverlayMenu::FeatureGate(std::string key) {
    // Holds the menu alive while the update box is awaited.
    auto keep = Self<OverlayMenu>();
    if (!isOpenFeatureFlag(key)) {
        PopupToastMessage(MenuTexts::Tr("STRING_FEATUREFLAG_MAINTAIN"));
        co_return false;
    }
    if (isSuitableVersion(key)) co_return true;
    co_await OverlayMessageBox::Instance().ShowPopupForceUpdate();
    OutsideLinks::ShowPopupAndroidUpdate();
    co_return false;
}

void OverlayMenu::LoadFeatureFlagUI() {
    listFeaturesFlag.clear();
    const std::pair<FeatureFlag, Button*> flagged[] = {
        {FeatureFlag::Quest, questButton.Ptr().get()},
        {FeatureFlag::Events, eventsButton.Ptr().get()},
        {FeatureFlag::BattlePass, battlePass.Ptr().get()}};
    for (const auto& [feature, button] : flagged) {
        Engine::Node& control = *button->GetNode();
        std::shared_ptr<Engine::Node> cover;
        // The last child whose name starts with "block" wins. A button without one is still
        // listed, with a null cover.
        for (const auto& child : control.Children())
            if (child->Name().starts_with("block")) cover = child;
        // A closed feature's cover answers the tap with the reason.
        if (cover) {
            cover->Get<Button>()->onClick = [this] {
                PopupToastMessage(MenuTexts::Tr("STRING_FEATUREFLAG_MAINTAIN"));
            };
        }
        listFeaturesFlag.push_back({feature, &control, cover.get()});
    }
    FeatureFlags::LoadFeatureFlagUI(listFeaturesFlag, GameData::TrySave());
}

Engine::Task<> OverlayMenu::TapLockedTab(int tab) {
    auto keep = Self<OverlayMenu>();
    // Any tab other than Base is answered with the mode flags and texts.
    const bool camp = tab == int(MainTab::Base);
    if (camp ? isFeatureFlagCamp : isFeatureFlagMode) {
        PopupToastMessage(MenuTexts::Tr("STRING_FEATUREFLAG_MAINTAIN"));
        co_return;
    }
    if (camp ? isVersionFeatureFlagCamp : isVersionFeatureFlagMode) {
        co_await OverlayMessageBox::Instance().ShowPopupForceUpdate();
        OutsideLinks::ShowPopupAndroidUpdate();
        co_return;
    }
    PlayUiSound(camp ? UiClipId::UI_select_Camp : UiClipId::UI_select_Mission);
    PopupToastMessage(MenuTexts::UnlockTextOfFeature(camp ? "camp" : "mode"));
}

}  // namespace Velkar
