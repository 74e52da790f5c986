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
            self->StartRoutine(self->TutorialConfirmStep());
        });
}

Engine::Task<> GachaCinamatic::TutorialConfirmStep() {
    // A new Legendary hero turned over shows its own view first, over the cards: the step that
    // asks for Confirm waits until the player has closed it, so that it never points at a
    // button hidden under the view nor keeps the view's own tap from the player.
    co_await Engine::WaitUntil([this] { return cardsInteractable && CanConfirm(); });
    TutorialManager* tutorial = RunningTutorial();
    if (!tutorial) co_return;
    const std::string feature(kFeature);
    tutorial->ShowStageTutorial(feature, kConfirmStep, btnConfirm->GetNode(), [feature] {
        if (TutorialManager* last = TutorialManager::Instance())
            last->SaveCompletedFeaturePart(feature, kConfirmStep);
    });
}

void GachaCinamatic::OnSupportButtonTutorialClick() {
    btnSupport->GetNode()->SetActive(false);
    OnTapCard(0);
    ShowFinished();
}

}  // namespace Velkar
