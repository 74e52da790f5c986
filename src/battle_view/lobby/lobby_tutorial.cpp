// The intro tutorial's steps in the campaign lobby: the first two heroes placed by taps, the
// new hero placed and dragged one slot on, the third hero placed, and the pointer on the battle
// button at the first boss stage.
#include <algorithm>
#include <string>
#include <utility>

#include "battle_view/lobby/lobby_stage.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/panel.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {
namespace {

// The stage whose battle button the pointer waits on, before the third intro fight.
constexpr int kHandPointStage = 1002;
constexpr int kFirstStage = 1001;
// The new hero of the summon reveal, dragged one slot on; and the hero of the last lobby step.
constexpr std::string_view kRevealedHero = "LH12";
constexpr std::string_view kThirdHero = "EH03";
// The drag goes from the slot the new hero lands in to the next one.
constexpr int kDragFrom = 2;
constexpr int kDragTo = 3;
constexpr glm::vec3 kDragMessageOffset{0, -100, 0};
constexpr float kPointerBackground = 0.6f;

int ClearedStage() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

int IntroPart() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial ? tutorial->tutorialPart : 0;
}

// The two heroes of the first lobby step: the ids before the first "-" of the first two
// entries of the default followers ("CH01-1;CH02-1").
std::pair<std::string, std::string> DefaultFollowers() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !config->GameplayConfig) return {};
    const std::string& list = config->GameplayConfig->defaultFollower;
    const auto heroOf = [](std::string_view entry) {
        return std::string(entry.substr(0, entry.find('-')));
    };
    const auto split = list.find(';');
    if (split == std::string::npos) return {heroOf(list), {}};
    const std::string_view rest = std::string_view(list).substr(split + 1);
    return {heroOf(std::string_view(list).substr(0, split)),
            heroOf(rest.substr(0, rest.find(';')))};
}

}  // namespace

bool SceneLobbyBattle3D::TutorialStartsEmpty() const {
    return currentData->battleState == BattleState::BossLoop && IntroPart() == 2 &&
           Utilities::GetNextAreaStage(ClearedStage()) == kFirstStage;
}

bool SceneLobbyBattle3D::TutorialKeepsPlacedHeroes() const {
    const int part = IntroPart();
    return part == 2 || part == 4 || part == 5 || part == 6;
}

void SceneLobbyBattle3D::OnCardHold() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    // A hold during the lobby steps is no answer to the step, and opens nothing.
    if (TutorialKeepsPlacedHeroes() || tutorial->IsFeatureTutorialActive("gacha"))
        tutorial->IgnoreHoldButtonAtNext = true;
}

std::vector<std::string> SceneLobbyBattle3D::TutorialHeroes() const {
    if (currentData->battleState != BattleState::BossLoop || ClearedStage() == kHandPointStage)
        return {};
    switch (IntroPart()) {
        case TutorialManager::IntroPartCombat: {
            auto [first, second] = DefaultFollowers();
            return {std::move(first), std::move(second)};
        }
        case TutorialManager::BattleAgain:
            return {std::string(kRevealedHero)};
        case TutorialManager::BattleAgainWithPapaPart:
            return {std::string(kThirdHero)};
        default:
            return {};
    }
}

void SceneLobbyBattle3D::MoveTutorialHeroesFirst(std::vector<Ref<CharacterInfo>>& heroes) const {
    // A card further down than the list's window is neither drawn nor touched, and the overlay
    // lets no finger scroll to it: the heroes a step points at open the list, in its order.
    const std::vector<std::string> wanted = TutorialHeroes();
    for (auto id = wanted.rbegin(); id != wanted.rend(); ++id) {
        const auto found = std::find_if(heroes.begin(), heroes.end(),
                                        [&](const auto& hero) { return hero->CharacterId == *id; });
        if (found == heroes.end()) continue;
        std::rotate(heroes.begin(), found, found + 1);
    }
}

void SceneLobbyBattle3D::MakeRoomForTutorialHero(std::string_view heroId) {
    // The step asks for the hero to be placed, and its press is the only one the overlay lets
    // through. A copy of her already in the line (stored before a restart in the middle of the
    // intro) would make the press take her out, and any other copy's card takes none: she steps
    // out. A full line would make the press do nothing: its last hero who may leave steps out.
    bool changed = false;
    for (int slot = 0; slot < kFormationSlots; ++slot) {
        const auto* hero = currentData->playerHeroes.Find(currentPlayerFormation[size_t(slot)]);
        if (!hero || !*hero || (*hero)->CharacterId != heroId) continue;
        stage->Remove(slot);
        currentPlayerFormation[size_t(slot)].clear();
        changed = true;
    }
    if (std::none_of(currentPlayerFormation.begin(), currentPlayerFormation.end(),
                     [](const std::string& genId) { return genId.empty(); })) {
        const std::vector<int> leaving = SlotsToReset(
            currentPlayerFormation, currentData->requireList, currentData->playerHeroes);
        if (!leaving.empty()) {
            stage->Remove(leaving.back());
            currentPlayerFormation[size_t(leaving.back())].clear();
            changed = true;
        }
    }
    if (changed) RefreshAll();
}

Engine::Node* SceneLobbyBattle3D::CardButtonOfHero(std::string_view heroId) const {
    for (size_t i = 0; i < shownCards.size(); ++i) {
        const auto* hero = currentData->playerHeroes.Find(shownCards[i]);
        if (!hero || !*hero || (*hero)->CharacterId != heroId) continue;
        // Only a card whose press places the hero answers the step: one that cannot be pressed,
        // or that would take her out, would hold the overlay with nothing to press.
        const CardStatus status =
            GetCardStatus(shownCards[i], currentPlayerFormation, currentData->playerHeroes);
        if (!status.choosable || !cardPool[i]->ActiveInHierarchy()) continue;
        const auto group = cardPool[i]->Get<Engine::CanvasGroup>();
        if (group && (!group->interactable || !group->blocksRaycasts)) continue;
        auto card = cardPool[i]->GetInChildren<CharacterCardViewItem>(true);
        if (!card || !card->Button().IsInteractable()) continue;
        return card->Button().GetNode();
    }
    Engine::LogDebug(Engine::LogChannel::General,
                     "the tutorial hero {} has no card in the lobby list that places her", heroId);
    return nullptr;
}

void SceneLobbyBattle3D::TutorialTask() {
    if (currentData->battleState != BattleState::BossLoop) return;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    Engine::Node& battle = *btnBattle->GetNode();
    if (ClearedStage() == kHandPointStage) {
        btnBack->GetNode()->SetActive(false);
        tutorial->ShowHandPointNotTurnOff(&battle, TutorialManager::Position_Left, "", "",
                                          kPointerBackground, false);
        return;
    }
    switch (tutorial->tutorialPart) {
        case TutorialManager::IntroPartCombat: {
            const auto [first, second] = DefaultFollowers();
            Engine::Node* firstCard = CardButtonOfHero(first);
            Engine::Node* secondCard = CardButtonOfHero(second);
            if (!firstCard || !secondCard) return;
            tutorial->SetHighlightObject(TutorialManager::IntroSelectChar1st, *firstCard);
            tutorial->SetHighlightObject(TutorialManager::IntroSelectChar2nd, *secondCard);
            tutorial->SetHighlightObject(TutorialManager::ContinuesCombatStar, battle);
            tutorial->ResumeTutorial(TutorialManager::IntroSelectChar1st);
            return;
        }
        case TutorialManager::ContinuesCombat:
            tutorial->SetHighlightObject(TutorialManager::ContinuesCombatStar, battle);
            tutorial->QuickCheckTutorial(TutorialManager::ContinuesCombat);
            return;
        case TutorialManager::BattleAgain: {
            MakeRoomForTutorialHero(kRevealedHero);
            Engine::Node* card = CardButtonOfHero(kRevealedHero);
            if (!card) return;
            tutorial->SetHighlightObject(TutorialManager::BattleSelectAzoni, *card);
            tutorial->SetHighlightObject(TutorialManager::BattleFighting, battle);
            tutorial->ResumeTutorial(TutorialManager::BattleSelectAzoni);
            // The drag step raises a cover of the touch zone that takes no tap itself, so the
            // finger's drag reaches the zone below it.
            if (tutorialDragCover) tutorialDragCover->Destroy();
            tutorialDragCover = draggableUI->AddChild(Engine::MakeUiNode("tutorialDragCover"));
            auto rect = tutorialDragCover->Get<Engine::RectTransform>();
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            tutorialDragCover->Add<Engine::Panel>()->colour = {1, 1, 1, 0};
            tutorialDragCover->Add<Button>()->SetInteractable(false);
            tutorial->SetHighlightObject(TutorialManager::BattleChangeSlot, *tutorialDragCover);
            return;
        }
        case TutorialManager::BattleAgainWithPapaPart: {
            MakeRoomForTutorialHero(kThirdHero);
            Engine::Node* card = CardButtonOfHero(kThirdHero);
            if (!card) return;
            tutorial->SetHighlightObject(TutorialManager::TapToSelectPapa, *card);
            tutorial->SetHighlightObject(TutorialManager::CanWaitToSee, battle);
            tutorial->ResumeTutorial(TutorialManager::TapToSelectPapa);
            return;
        }
        default:
            if (tutorial->IsFeatureTutorialActive("battleSpeedx2"))
                tutorial->ShowStageTutorial("battleSpeedx2", 2, &battle);
    }
}

void SceneLobbyBattle3D::CheckTutorialAfterEquip() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    switch (tutorial->tutorialPart) {
        case TutorialManager::IntroPartCombat:
            tutorial->ResumeTutorial(TutorialManager::IntroSelectChar2nd);
            return;
        case TutorialManager::BattleAgain: {
            const bool resumed = tutorial->ResumeTutorial(TutorialManager::BattleChangeSlot, [&] {
                tutorial->SetOffsetMessageBoxAtNext(kDragMessageOffset);
            });
            // From the slot the new hero landed in to the empty slot nearest it, as the battle
            // camera shows them.
            if (resumed) {
                const auto [from, to] = TutorialDragSlots();
                tutorial->SetDragDropIndicator(glm::vec3(SlotOnScreen(from), 0),
                                               glm::vec3(SlotOnScreen(to), 0));
            }
            tutorial->ResumeTutorial(TutorialManager::BattleFighting);
            return;
        }
        case TutorialManager::BattleAgainWithPapaPart:
            tutorial->ResumeTutorial(TutorialManager::CanWaitToSee);
            return;
        default:
            return;
    }
}

std::pair<int, int> SceneLobbyBattle3D::TutorialDragSlots() const {
    // A player who placed heroes of their own before the intro reached the lobby again (a
    // restart in its middle) finds the new hero elsewhere than the intro's own slot.
    const int slots = std::min<int>(kFormationSlots, int(currentPlayerFormation.size()));
    int from = -1;
    for (int i = 0; i < slots && from < 0; ++i) {
        const auto* hero = currentData->playerHeroes.Find(currentPlayerFormation[size_t(i)]);
        if (hero && *hero && (*hero)->CharacterId == kRevealedHero) from = i;
    }
    if (from < 0) return {kDragFrom, kDragTo};
    int to = -1;
    for (int distance = 1; distance < slots && to < 0; ++distance) {
        for (const int slot : {from + distance, from - distance}) {
            if (slot >= 0 && slot < slots && currentPlayerFormation[size_t(slot)].empty()) {
                to = slot;
                break;
            }
        }
    }
    // A full line: any neighbour, as a swap answers the step too.
    if (to < 0) to = from + 1 < slots ? from + 1 : from - 1;
    return {from, to};
}

void SceneLobbyBattle3D::TutorialAfterSwap() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    if (tutorial->tutorialPart == TutorialManager::IntroPartCombat) {
        tutorial->HideDragDropIndicator();
        if (tutorialDragCover) {
            if (auto cover = tutorialDragCover->Get<Button>(); cover && cover->onClick)
                cover->onClick();
        }
        CheckChangeFormation();
        tutorial->ResumeTutorial(TutorialManager::ContinuesCombatStar);
    } else if (tutorial->tutorialPart == TutorialManager::BattleAgain) {
        if (tutorialDragCover) {
            tutorial->RemoveHightlight(*tutorialDragCover);
            tutorialDragCover->Destroy();
            tutorialDragCover.reset();
        }
        tutorial->HideDragDropIndicator();
        tutorial->ResumeTutorial(TutorialManager::BattleFighting);
    }
}

void SceneLobbyBattle3D::CloseHandPointTutorial() {
    if (ClearedStage() != kHandPointStage) return;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->RemoveHightlight(*btnBattle->GetNode());
        tutorial->HideTutorialHandPoint();
    }
}

}  // namespace Velkar
