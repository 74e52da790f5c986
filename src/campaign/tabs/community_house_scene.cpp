/*
 * Builds one table entry per feature on awake, and wires the taps and refreshes the badges and
 * buttons from that table. Opening the page and coming back to it both refresh first and check the
 * tutorial after, so the button a tutorial points at already has its visibility set.
 */
#include "campaign/tabs/community_house_scene.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "heroes/union/union_scenes.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {

void CommunityHouseScene::OnAwake() {
    configs = {
        {FeatureType::Union, btnUnion.Ptr().get(), true, "Union", reddotUnion.Ptr().get(), "union"},
        {FeatureType::ElderTree, btnElderTree.Ptr().get(), true, "ElderTree",
         reddotElderTree.Ptr().get(), "elderTree"},
    };
    for (const FeatureConfig& config : configs) {
        // The handler keeps its own copy of the type, so it does not depend on the table entry
        // after the loop.
        const FeatureType type = config.featureType;
        config.mainButton->onClick = [this, type] { OnTapFeature(type); };
    }
    backButton->onClick = [this] { OnKeyBack(); };
}

void CommunityHouseScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    RefreshView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::None);
    CheckTutorial();
    IsAsyncComplete = true;
}

void CommunityHouseScene::OnTopView() {
    Controller::OnTopView();
    RefreshView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ActiveShowSetting(OverlayShowSetting::None);
    CheckTutorial();
}

void CommunityHouseScene::RefreshView() {
    const bool signedIn = GameData::TrySave() && GameData::TryConfig();
    // The registry is brought up to date before the loop below reads single badges from it.
    if (signedIn) ReddotManager::Instance().CheckReddot(ReddotName::ComminutiyHouse);
    for (const FeatureConfig& config : configs) {
        if (config.reddot) {
            // A name that matches no ReddotName leaves the badge hidden.
            const auto name = Engine::ParseEnum<ReddotName>(config.reddotName);
            config.reddot->SetVisible(signedIn && config.haveReddot && name &&
                                      ReddotManager::Instance().HaveReddot(*name));
        }
        // A locked feature's button disappears altogether here, and without a save and config both
        // buttons are hidden.
        if (!config.unlockName.empty())
            config.mainButton->GetNode()->SetActive(
                signedIn && Utilities::CheckUnlockFeature(config.unlockName));
    }
}

void CommunityHouseScene::OnTapFeature(FeatureType type) {
    // Anything but Union is logged as ElderTree, while anything but ElderTree opens the union
    // below; a third type needs its own case in both places.
    const std::string name = type == FeatureType::Union ? "Union" : "ElderTree";
    AnalyticManager::AnalyticsSelectContent(name, name);
    if (type == FeatureType::ElderTree) {
        (void)SceneManager::Instance().AsyncView("s_elderTree", true, nullptr);
        return;
    }
    (void)UnionScene::Open();
}

void CommunityHouseScene::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive("elderTree")) return;
    tutorial->ShowStageTutorial("elderTree", 3, btnElderTree->GetNode());
    // Saved as soon as the step is shown, without waiting for the tap.
    tutorial->SaveCompletedFeaturePart("elderTree", 999);
}

}  // namespace Velkar
