/*
 * Runs the frame around the lodge's three panels: opening picks a tab, and OnTapToggle then shows
 * that tab's panel, hides the other two and offers the tab's tutorial. Leaving stops the current
 * music and arms a one-time listener that starts the music of the screen reached next.
 */
#include "heroes/lodge/spirit_lodge_scene.h"

#include "heroes/analytics/hero_analytics.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/navigator/feature_navigator.h"
#include "services/tutorial/tutorial_manager.h"

namespace Velkar {

void SpiritLodgeScene::OnAwake() {
    btnBack->onClick = Call(&SpiritLodgeScene::OnKeyBack);
    toggleList->onTabChanged = Call(&SpiritLodgeScene::OnTapToggle);
}

void SpiritLodgeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    ShowOverlayMenu(false);
    const std::string tab = data ? data->URLTapIndex : std::string();
    // Only "0" and "2" are matched; anything else, including opening without data, lands on
    // retire.
    const int index = tab == "0" ? kTabReset : tab == "2" ? kTabRevert : kTabRetire;
    toggleList->SelectWithoutNotify(index);
    // All panels go off first, so the chosen one is switched from off to on by OnTapToggle. The
    // bar was moved without notifying, hence the direct call.
    panelReset->SetActive(false);
    panelRetire->SetActive(false);
    panelRevert->SetActive(false);
    OnTapToggle(index);
}

void SpiritLodgeScene::OnTapToggle(int index) {
    static constexpr const char* kContent[] = {"f_reset", "f_retire", "f_revert"};
    // The index reads kContent here and the tutorial's arrays below, so values outside 0 to 2 must
    // stop at this point.
    if (index < 0 || index > kTabRevert) return;
    HeroAnalytics::SelectContent(kContent[index], kContent[index]);
    if (toggleList->Selected() != index) toggleList->SelectWithoutNotify(index);
    panelReset->SetActive(index == kTabReset);
    panelRetire->SetActive(index == kTabRetire);
    panelRevert->SetActive(index == kTabRevert);
    ShowFirstVisitTutorial(index);
}

void SpiritLodgeScene::ShowFirstVisitTutorial(int index) {
    // Each tab's first visit points at a tab: reset at retire, retire at reset, revert at itself.
    static constexpr std::string_view kFeature[] = {TutorialManager::FeatureFirstGachaReset,
                                                    TutorialManager::FeatureFirstGachaRetire,
                                                    TutorialManager::FeatureFirstGachaRevert};
    static constexpr int kPointsAt[] = {kTabRetire, kTabReset, kTabRevert};
    TutorialManager* tutorial = TutorialManager::Instance();
    const std::string feature(kFeature[index]);
    if (!tutorial || !tutorial->HasFeatureTrigger(feature)) return;
    const auto tabs = toggleList->TabList();
    if (kPointsAt[index] >= static_cast<int>(tabs.size())) return;
    // The callback holds its own copy of the feature name and fetches the manager again, because
    // it can run after this method has returned.
    tutorial->ShowFeatureTutorial(feature, 0, tabs[kPointsAt[index]]->GetNode(), [feature] {
        TutorialManager* manager = TutorialManager::Instance();
        if (!manager) return;
        manager->SaveCompletedFeaturePart(feature, TutorialManager::kFinished);
        manager->RemoveFeatureTrigger(feature);
    });
}

void SpiritLodgeScene::OnKeyBack() {
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    // Connected before Controller::OnKeyBack, so that a navigation raised while leaving is already
    // heard.
    gotoListener =
        FeatureNavigator::Instance().onGotoFeature.Connect([this](const std::string& key) {
            // Disconnecting on the first key keeps later navigations from changing the music
            // again.
            gotoListener.Disconnect();
            OnGotoSuccess(key);
        });
    ShowOverlayMenu(true);
    Controller::OnKeyBack();
}

void SpiritLodgeScene::OnGotoSuccess(const std::string& featureName) {
    auto* sound = SoundManager::TryInstance();
    if (!sound) return;
    if (featureName == "s_base_menu") sound->SetBgm(BgmId::ENV_Camp);
    if (featureName == "s_levelup2") sound->SetBgm(BgmId::Roster);
}

}  // namespace Velkar
