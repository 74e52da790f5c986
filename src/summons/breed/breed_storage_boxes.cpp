/*
 * Lists the player's box stacks, asks how many boxes of a tapped stack to open, sends the request
 * and shows the heroes obtained. A tap stores the stack in eggOpen, and the popup's answer leads
 * to OpenEggBoxAsync, which reduces the stack only after the server has accepted. One hero is
 * revealed whole in the result layer shared through StorageTab, while other answers fill a grid
 * after a delay. The reveal runs as a cancellable routine, and the flags isShowingResultFx and
 * statFxShowed keep closing, skipping and the end of the effect from colliding.
 */
#include "summons/breed/breed_storage_boxes.h"
#include "net/endpoints/heroes/summon_requests.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <random>

#include "core/state/game_data.h"
#include "engine/animation/clip/animator.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/stand/hero_stand.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/summons/breed_config.h"
#include "records/summons/breed_records.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "summons/breed/breed_fx.h"
#include "summons/breed/breed_rules.h"
#include "summons/breed/breed_storage_common.h"
#include "summons/breed/breed_storage_result.h"
#include "summons/breed/popup_open_box.h"
#include "widgets/common/view_helpers.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/extend_lists.h"
#include "widgets/model3d/character_3d_model.h"

namespace Velkar {

using Engine::LogChannel;
using ScreenTexts::Tr;

namespace {

// Indexed by BreedRules::GradeIndex, as are the names below, so both tables must keep the order of
// BreedRules::kGrades.
constexpr std::string_view kGradeGlyphs[] = {"📦", "🎁", "👑"};
// The names a stack shows under its picture, by grade.
constexpr std::string_view kGradeNames[] = {"STRING_BREED_BOX_COMMON", "STRING_BREED_BOX_ELITE",
                                            "STRING_BREED_BOX_LEGENDARY"};

// A number from 0 to 9999, drawn anew for each key.
int KeySuffix() {
    return std::uniform_int_distribution<int>(0, 9'999)(Engine::SharedRandom());
}

}  // namespace

// Both callbacks are optional. The cell itself is reported first, then its stack.
void BoxOpenViewItem::Tapped() {
    if (OnClickedSelf) OnClickedSelf(*this);
    if (OnClicked) OnClicked(box);
}

void BoxOpenViewItem::InitEggBox(Engine::Ref<ItemBox> stack) {
    box = std::move(stack);
    if (!box) return;
    const int grade = BreedRules::GradeIndex(BreedRules::GradeOf(*box));
    boxID->SetText(grade < 0 ? std::string() : Tr(kGradeNames[grade]));
    // An unknown grade is -1 and must not reach the picture table, so only the cleared name is set
    // for it.
    if (grade < 0) return;
    // The frames are matched by position: child 0 belongs to grade 0 and so on, and exactly the
    // child at the grade's index is left active.
    int i = 0;
    for (const auto& frame : frames->Children()) frame->SetActive(i++ == grade);
    avatar->SetText(std::string(kGradeGlyphs[grade]));
    timeOpen->SetText(std::to_string(box->numberBox));
}

// Prepares the grid in order: the height for the number of heroes, then the key and cell
// callbacks, then the data those callbacks read. The heroes are stored first because Shown()
// counts them.
Engine::Task<> RewardHeroData::InitLockBox(
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes) {
    allCharacterCards = std::move(heroes);
    FitToHeroes(allCharacterCards.size());
    co_await Engine::NextFrame();
    resetScrollRect->InitView(
        [](const std::any& datum) {
            const auto* hero = std::any_cast<Engine::Ref<InventoryCharacterCard>>(&datum);
            // Equal heroes get keys of their own, so that each has its cell.
            return "ID Box-" + (hero && *hero ? (*hero)->genId : std::string()) +
                   std::to_string(KeySuffix());
        },
        [](const std::any& datum,
           std::shared_ptr<Engine::Node> cell) -> std::shared_ptr<Engine::Node> {
            const auto* hero = std::any_cast<Engine::Ref<InventoryCharacterCard>>(&datum);
            // A wrong type, an empty reference or a missing cell is answered with null instead of
            // a card.
            if (!hero || !*hero || !cell) return nullptr;
            auto card = cell->GetInChildren<CharacterCardViewItem>(true);
            if (!card) return nullptr;
            card->SetView((*hero)->characterId, (*hero)->star, 1, true);
            card->SetSelected(false);
            return cell;
        });
    co_await Engine::NextFrame();
    std::vector<std::any> data;
    // Each entry is stored as a Ref<InventoryCharacterCard>. The any_casts above ask for exactly
    // that type and would yield null for another.
    for (const auto& hero : allCharacterCards) data.emplace_back(hero);
    resetScrollRect->DataSet(std::move(data));
    ShowTextResult();
}

float RewardHeroData::ListHeight(std::size_t heroes) {
    // Rounds up to whole rows: 11 heroes give (11 + 4) / 5 = 3 rows, and no heroes give 0.
    const std::size_t rows = (heroes + kColumns - 1) / kColumns;
    return RowsFit{.rowHeight = kCell, .gap = kGap, .most = kMostRows}.Height(
        static_cast<int>(rows));
}

void RewardHeroData::FitToHeroes(std::size_t count) {
    FittedHeight::SetLayoutHeight(*resetScrollRect->GetNode(), ListHeight(count));
}

void RewardHeroData::ShowTextResult() {
    txtTitle->SetText(Tr("STRING_STAR_FACTORY_RESULT_TILE_OPEN_BOX"));
    txtResult->SetText(Tr("STRING_STAR_FACTORY_RESULT_CONTENT_OPEN_BOX"));
}

// ---- The box panel --------------------------------------------------------------------------

void PnOpenBox::OnAwake() {
    btnCloseMany->onClick = Call(&PnOpenBox::ClosePopupMany);
    manyBoxOpen->SetActive(false);
}

// Copies the list of references, not the stacks, so a count changed in the inventory is visible
// here as well. The callbacks are set before Filter hands over the first data. StorageTab marks
// the list as built only once this has finished.
Engine::Task<> PnOpenBox::InitLockBox() {
    allCharacterCards = BreedStorage::Inventory().itemBoxResponseDtos;
    co_await Engine::NextFrame();
    InitList<ItemBox>(
        [](const ItemBox& stack) { return stack.id; },
        [this](const Engine::Ref<ItemBox>& stack, std::shared_ptr<Engine::Node> cell) {
            return GetCharacterCardView(stack, std::move(cell));
        });
    co_await Engine::NextFrame();
    Filter("All");
}

// The filter text has no effect: every stack is listed whatever is passed.
void PnOpenBox::Filter(std::string_view /*race*/) {
    ShowEntries(allCharacterCards);
}

std::shared_ptr<Engine::Node> PnOpenBox::GetCharacterCardView(const Engine::Ref<ItemBox>& stack,
                                                              std::shared_ptr<Engine::Node> cell) {
    if (!stack || !cell) return nullptr;
    auto view = cell->GetInChildren<BoxOpenViewItem>(true);
    if (!view) return nullptr;
    view->InitEggBox(stack);
    view->OnClicked = [this](Engine::Ref<ItemBox> tapped) { OnCharacterCardClicked(tapped); };
    // The cell's name uses the same pattern as its list key, so stack "7" gives "ID Box-7" in both
    // places.
    cell->SetName(Engine::FormatText(BreedStorage::kCellKey, stack->id));
    view->SetHighlight(false);
    return cell;
}

// Runs after boxes were opened and whenever the tab is shown again. When a stack was used up, the
// inventory's list is shorter than the copy kept here, so the comparison fails and the list is
// rebuilt.
void PnOpenBox::RefreshLockBox() {
    const auto& saved = BreedStorage::Inventory().itemBoxResponseDtos;
    // The same stacks with other counts are only redrawn; a list the server replaced is rebuilt.
    if (saved == allCharacterCards) {
        allCharacterCards = saved;
        Filter("ALL");
        companionScrollRect->ScrollTo(1, 0);
        return;
    }
    // The lambda captures nothing and takes the panel as a parameter. Parameters are copied into
    // the coroutine's frame, whereas captures would be gone with the temporary lambda at the first
    // wait.
    StartRoutine([](PnOpenBox* self) -> Engine::Task<> {
        co_await self->InitLockBox();
        self->companionScrollRect->ScrollTo(1, 0);
    }(this));
}

std::vector<std::shared_ptr<BoxOpenViewItem>> PnOpenBox::Cells() const {
    std::vector<std::shared_ptr<BoxOpenViewItem>> cells;
    for (const auto& node : companionScrollRect->GetAllItemActiving()) {
        if (auto view = node->GetInChildren<BoxOpenViewItem>(true)) cells.push_back(view);
    }
    return cells;
}

std::size_t PnOpenBox::ManyHeroes() const {
    return herroReward->Shown();
}

// The routine takes no argument and reads the stack from eggOpen, so it has to be stored before
// the start.
void PnOpenBox::OnCharacterCardClicked(Engine::Ref<ItemBox> stack) {
    eggOpen = std::move(stack);
    StartRoutine(OnConfirmYesClickedOpenManyBoxAsync());
}

Engine::Task<> PnOpenBox::OnConfirmYesClickedOpenManyBoxAsync() {
    auto message = std::make_shared<PopupOpenBox::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = Tr("POPUP_CONFIRM_OPEN_BOX");
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    message->PureMessage = true;
    message->egg = eggOpen;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupOpenBox::kScene), message);
    // Result is the number of boxes to open, not a yes or no. A missing answer counts as 0, and
    // then nothing is sent.
    const int count = answer ? answer->Result : 0;
    if (count > 0) co_await OpenEggBoxAsync(count);
}

Engine::Task<> PnOpenBox::OpenEggBoxAsync(int number) {
    // A copy of its own, because another tap could replace eggOpen while the request is under way.
    // The count must come off the stack that was sent.
    const Engine::Ref<ItemBox> stack = eggOpen;
    if (!stack) co_return;
    OpenBoxRequest request;
    request.boxItemId = stack->id;
    request.qty = number;
    // On a refusal the stack keeps its count and the list is not refreshed.
    if (!co_await OpenBox(request)) co_return;
    BreedRules::TakeFromStack(BreedStorage::Inventory().itemBoxResponseDtos, stack, number);
    RefreshData();
}

// Answers whether the server accepted, not whether a result was shown. Without a result layer the
// heroes are still added and the answer is still true, so the caller takes the boxes off the
// stack.
Engine::Task<bool> PnOpenBox::OpenBox(OpenBoxRequest request) {
    ServerManager& server = ServerManager::Instance();
    const OpenBoxResponse answer = co_await SummonRequests::OpenBox(request);
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    Engine::LogInfo(LogChannel::Requests, "boxes opened: {} heroes",
                    answer.heroResponseDtos.size());
    // The heroes joined the player's roster on the server; the client's roster takes them too.
    server.HandleAddHeroes(answer.heroResponseDtos);
    for (const auto& hero : answer.heroResponseDtos) {
        if (hero) server.CheckUpdateLibrary(*hero);
    }
    // Exactly one hero that is not null gets the full view. Anything else goes to the grid, with
    // the effect playing until ShowHerroResult turns it off.
    if (answer.heroResponseDtos.size() == 1 && answer.heroResponseDtos.front()) {
        ShowResultPopup(*answer.heroResponseDtos.front());
    } else if (result != nullptr) {
        result->Effect().SetActive(true);
        StartRoutine(ShowHerroResult(answer.heroResponseDtos));
    }
    co_return true;
}

// Sets up the layer with the hero hidden and the effect running, then leaves the rest to
// RevealHero after 3.5 seconds. An exception on the way is logged and goes no further, so the
// opening itself still counts as done.
void PnOpenBox::ShowResultPopup(const InventoryCharacterCard& hero) {
    if (result == nullptr) return;
    try {
        result->TitleResult().SetText(Tr("STRING_STAR_FACTORY_RESULT_TILE_OPEN_BOX"));
        result->TitleContent().SetText(Tr("STRING_STAR_FACTORY_RESULT_CONTENT_OPEN_BOX"));
        result->HeroName().SetText(Tr("CHARACTER_" + hero.characterId));
        if (auto group = result->Content().Get<Engine::CanvasGroup>()) group->alpha = 0;
        result->ResultCharactor().SetActive(false);
        result->RootResultEgg().SetActive(false);
        result->Effect().SetActive(true);
        result->Popup().SetActive(true);
        // Kept in a member because the model is shown only later, in RevealHero.
        shownHero = hero.characterId;
        result->SetStar(hero.star);
        statFxShowed = false;
        // While this is set, StorageTab ignores the close button, so the popup stays open during
        // the effect.
        isShowingResultFx = true;
        SoundManager::PlayUi(UiClipId::starup_character, this);
        // An earlier reveal still waiting is cancelled first, or it would act on the new hero
        // ahead of time. The new source then gives this reveal a token that is not cancelled.
        if (pendingReveal) pendingReveal->Cancel();
        pendingReveal.emplace();
        StartRoutine(RevealHero());
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "box result not shown: {}", error.what());
    }
}

Engine::Task<> PnOpenBox::RevealHero() {
    // Taken before the wait, since a later result replaces pendingReveal. The copy still tells
    // whether this particular reveal was cancelled.
    const Engine::CancellationToken token = pendingReveal->Token();
    co_await Engine::DelayRealtime(BreedStorage::kRevealMs, token);
    if (token.IsCanceled()) co_return;
    result->ResultCharactor().SetActive(true);
    // The stand builds its model once it is awake, so only now that it is shown.
    result->ShowHero(shownHero);
    if (HeroStand* stand = result->Stand()) {
        // The model and its animator can each be absent. The hero is then shown without the attack
        // animation.
        if (Character3DModel* model = stand->Model(); model && model->BaseAnimator) {
            model->BaseAnimator->SetTrigger(CharacterAnimation::kTriggerAttack);
        }
    }
    DelayedShowStatFx(1);
    BreedFx::Reveal(result->Content());
    isShowingResultFx = false;
}

// Ends the effect once per result, after `seconds`; ShowResultPopup clears the flag for the next
// one. The flag is set before the wait, so a skip during that second does not start a second
// ending.
void PnOpenBox::DelayedShowStatFx(double seconds) {
    if (statFxShowed) return;
    statFxShowed = true;
    StartRoutine([](PnOpenBox* self, double wait) -> Engine::Task<> {
        if (wait > 0) co_await Engine::DelayRealtime(wait * 1000);
        if (self->result) self->result->Effect().SetActive(false);
        self->ShowStatFx();
    }(this, seconds));
}

void PnOpenBox::ShowStatFx() {
    isShowingResultFx = false;
    Engine::LogInfo(LogChannel::General, "box result shown");
}

// Cancelling comes first, so that a waiting RevealHero returns without going through its own
// steps. The effect is then ended with no delay.
void PnOpenBox::ResultPopupSkip() {
    if (pendingReveal) pendingReveal->Cancel();
    DelayedShowStatFx(0);
}

// The grid waits 3 seconds for the effect, which must be turned off before the grid is shown. The
// sound starts only after the heroes are in the list.
Engine::Task<> PnOpenBox::ShowHerroResult(std::vector<Engine::Ref<InventoryCharacterCard>> heroes) {
    co_await Engine::DelayRealtime(kManyHeroesMs);
    if (result) result->Effect().SetActive(false);
    manyBoxOpen->SetActive(true);
    co_await herroReward->InitLockBox(std::move(heroes));
    SoundManager::PlayUi(UiClipId::starup_character, this);
}

void PnOpenBox::ClosePopupMany() {
    if (result) result->Effect().SetActive(false);
    manyBoxOpen->SetActive(false);
}

}  // namespace Velkar
