// The summon tutorial's steps in the summon hall and on its reveal: the single summon, the first
// card turned with the guide's help, the confirmation, and the way back.
#include "summons/screen/gacha_scene.h"

#include "engine/task/wait.h"
#include "services/tutorial/tutorial_manager.h"
#include "summons/reveal/gacha_cinematic.h"

namespace Velkar {
namespace {

constexpr std::string_view kFeature = "gacha";
constexpr int kSummonStep = 3;
constexpr int kTurnCardStep = 4;
constexpr int kConfirmStep = 5;
constexpr int kBackStep = 6;

TutorialManager* RunningTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->IsFeatureTutorialActive(kFeature) ? tutorial : nullptr;
}

}  // namespace

void GachaScene::CheckTutorial() {
    TutorialManager* tutorial = RunningTutorial();
    if (!tutorial) return;
    // Only the step that is next shows: the summon before the reveal, the way back after it.
    const std::string feature(kFeature);
    tutorial->ShowStageTutorial(feature, kSummonStep, btnSummon1->GetNode(), [] {});
    tutorial->ShowStageTutorial(feature, kBackStep, btnBack->GetNode(), [] {});
}

Engine::Task<> GachaCinamatic::TutorialSteps() {
    if (!RunningTutorial()) co_return;
    co_await Engine::WaitUntil([this] { return cardsInteractable; });
    TutorialManager* tutorial = RunningTutorial();
    if (!tutorial) co_return;
    btnSupport->GetNode()->SetActive(true);
    const std::string feature(kFeature);
    tutorial->ShowStageTutorial(
        feature, kTurnCardStep, btnSupport->GetNode(),
        [weak = std::weak_ptr<GachaCinamatic>(Self<GachaCinamatic>()), feature] {
            TutorialManager* running = TutorialManager::Instance();
            auto self = weak.lock();
            if (!running || !self) return;
            running->SaveCompletedFeaturePart(feature, kTurnCardStep);
            running->ShowStageTutorial(
                feature, kConfirmStep, self->btnConfirm->GetNode(), [feature] {
                    if (TutorialManager* last = TutorialManager::Instance())
                        last->SaveCompletedFeaturePart(feature, kConfirmStep);
                });
        });
}

void GachaCinamatic::OnSupportButtonTutorialClick() {
    btnSupport->GetNode()->SetActive(false);
    OnTapCard(0);
    ShowFinished();
}

}  // namespace Velkar
