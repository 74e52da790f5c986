/*
 * Fills the egg tab with countdown cells, unlocks a tapped egg for a fee and plays the result.
 * InitLockBox points the panel at the inventory's own egg list, and Update then keeps the times of
 * its cells fresh. A tap stores the egg in eggOpen and starts OnConfirmYesClickedAsync, which asks
 * with the fee from caculate, sends the request through OpenEggBox and drops the egg from the list
 * on success. The result appears in two timed steps, which a skip or a newer result cancels
 * through pendingReveal.
 */
#include "summons/breed/breed_storage_eggs.h"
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
#include "screens/common/label_text.h"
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

// How long the effect stays on after the reveal, in milliseconds; RevealResult waits this out as
// its second delay.
constexpr double kEffectAfterMs = 1000;

// Countdown and fee both subtract this from timeOpen, so the two must share unit and epoch.
// Without a time manager it gives 0, and the time left is then the whole of timeOpen.
std::int64_t NowMs() {
    return TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcNow() : 0;
}

}  // namespace

// Either callback may be unset, and calling an empty std::function throws, hence the two checks.
void EggBoxViewItem::Tapped() {
    if (OnClickedSelf) OnClickedSelf(*this);
    if (OnClicked) OnClicked(egg);
}

// A null egg leaves the labels as they were. The raw timeOpen written here is a placeholder:
// GetCharacterCardView calls UpdatextTime right after, which puts the countdown in the same label.
void EggBoxViewItem::InitEggBox(Engine::Ref<EggBox> value) {
    egg = std::move(value);
    if (!egg) return;
    boxID->SetText(ScreenTexts::WithColon(Tr("STRING_ID")) + std::to_string(egg->eggBoxId));
    timeOpen->SetText(std::to_string(egg->timeOpen));
}

void EggBoxViewItem::UpdatextTime() {
    if (!egg) return;
    // An egg whose time is up shows no time: it unlocks for nothing.
    const std::string left = BreedRules::EggCountdown(egg->timeOpen - NowMs());
    rootTime->SetActive(!left.empty());
    timeOpen->SetText(left);
}

Engine::Task<> PnEggBox::InitLockBox() {
    // Forgets the views of the previous fill, so Update touches only cells bound since then.
    listeggViews.clear();
    // Points at the live inventory list, not a copy, so an egg erased after its unlock is gone the
    // next time Filter shows the entries.
    allCharacterCards = &BreedStorage::Inventory().eggBoxes;
    co_await Engine::NextFrame();
    InitList<EggBox>([](const EggBox& egg) { return egg.eggBoxId; },
                     [this](const Engine::Ref<EggBox>& egg, std::shared_ptr<Engine::Node> cell) {
                         return GetCharacterCardView(egg, std::move(cell));
                     });
    co_await Engine::NextFrame();
    Filter("All");
}

// The race is ignored: every call shows the whole list, or an empty one before InitLockBox has set
// the pointer.
void PnEggBox::Filter(std::string_view /*race*/) {
    ShowEntries(allCharacterCards ? *allCharacterCards : std::vector<Engine::Ref<EggBox>>());
}

// Binds one cell to an egg and gives the cell back, or null when there is nothing to bind. An
// exception is logged and also ends in null, so one bad cell does not break off the filling of the
// list.
std::shared_ptr<Engine::Node> PnEggBox::GetCharacterCardView(const Engine::Ref<EggBox>& egg,
                                                             std::shared_ptr<Engine::Node> cell) {
    if (!egg || !cell) return nullptr;
    try {
        auto view = cell->GetInChildren<EggBoxViewItem>(true);
        if (!view) return nullptr;
        // A cell may be bound again to another egg; its view must stay in the list once, or Update
        // would refresh it twice a frame.
        if (std::find(listeggViews.begin(), listeggViews.end(), view) == listeggViews.end())
            listeggViews.push_back(view);
        view->InitEggBox(egg);
        view->OnClicked = [this](Engine::Ref<EggBox> tapped) { OnCharacterCardClicked(tapped); };
        cell->SetName(Engine::FormatText(BreedStorage::kCellKey, egg->eggBoxId));
        view->SetHighlight(false);
        view->UpdatextTime();
        return cell;
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "egg cell not made: {}", error.what());
        return nullptr;
    }
}

void PnEggBox::Update() {
    for (const auto& cell : listeggViews) cell->UpdatextTime();
}

void PnEggBox::RefreshLockBox() {
    // The panel comes in as a parameter, not a capture: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda at the first wait.
    StartRoutine([](PnEggBox* self) -> Engine::Task<> {
        co_await self->InitLockBox();
        self->companionScrollRect->ScrollTo(1, 0);
    }(this));
}

void PnEggBox::OnCharacterCardClicked(Engine::Ref<EggBox> egg) {
    // Must be set before the routine starts, because caculate reads the egg from here.
    eggOpen = std::move(egg);
    StartRoutine(OnConfirmYesClickedAsync());
}

// Prices the time left by the first config row alone. With no egg chosen or no row the fee is 0.
float PnEggBox::caculate() const {
    const auto& rows = ServerManager::Instance().DataConfigs->lockingEggBoxConfig;
    if (!eggOpen || rows.empty() || !rows.front()) return 0;
    return BreedRules::UnlockFee(eggOpen->timeOpen - NowMs(), *rows.front());
}

Engine::Task<> PnEggBox::OnConfirmYesClickedAsync() {
    auto confirm = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
    confirm->messageKey = Tr("POPUP_CONFIRM_UNLOCK_EGG");
    confirm->itemCourse[std::string(BreedRules::kBreedCurrency)] = caculate();
    // The message is already translated by Tr above, so the popup is told not to look it up again.
    confirm->isUseLocalize = false;
    // Keeps its own reference across the waits: another tap would replace eggOpen while the popup
    // or the request is pending.
    const Engine::Ref<EggBox> egg = eggOpen;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmLevelUpHero::kScene), confirm);
    if (!answer || answer->Result != ReturnedData::YES || !egg) co_return;
    EggBoxRequest request;
    request.eggBoxId = egg->eggBoxId;
    // A refused unlock stops here, so the egg stays in the list.
    if (!co_await OpenEggBox(request)) co_return;
    auto& eggs = BreedStorage::Inventory().eggBoxes;
    // Matches by object, not by id: just the very egg that was tapped is removed.
    eggs.erase(std::remove_if(eggs.begin(), eggs.end(),
                              [&](const auto& kept) { return kept.TryGet() == egg.TryGet(); }),
               eggs.end());
    RefreshData();
}

// Returns true once the server has accepted the unlock, false after its error has been shown. The
// request is taken by value, so it lives in the coroutine's frame for as long as the call runs.
Engine::Task<bool> PnEggBox::OpenEggBox(EggBoxRequest request) {
    ServerManager& server = ServerManager::Instance();
    const OpenEggResponse answer = co_await SummonRequests::OpenEgg(request);
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    for (const auto& [id, amount] : answer.itemsRemain) server.UpdateInventoryItem(id, amount);
    // The answer carries the full set of boxes, which replaces the inventory's list instead of
    // being merged into it.
    BreedStorage::Inventory().itemBoxResponseDtos = answer.itemBoxs;
    ShowResultPopup(answer.resultUnlock ? BreedRules::GradeOf(*answer.resultUnlock) : "");
    co_return true;
}

// Resets the shared result layer and starts the timed reveal. Without a result view nothing is
// shown, but the unlock itself has already been booked by OpenEggBox.
void PnEggBox::ShowResultPopup(const std::string& boxType) {
    if (result == nullptr) return;
    try {
        result->RootStar().SetActive(false);
        result->TitleResult().SetText(Tr("STRING_STAR_FACTORY_RESULT_TILE_UNLOCK_EGG"));
        result->TitleContent().SetText(Tr("STRING_STAR_FACTORY_RESULT_CONTENT_UNLOCK_EGG"));
        // The content stays transparent until BreedFx::Reveal brings it in.
        if (auto group = result->Content().Get<Engine::CanvasGroup>()) group->alpha = 0;
        result->RootResultEgg().SetActive(false);
        result->ResultCharactor().SetActive(false);
        // Clears the picture of an earlier unlock; RevealResult switches on at most one of the
        // three.
        for (int i = 0; i < 3; ++i) result->BoxResult(i).SetActive(false);
        result->Effect().SetActive(true);
        result->Popup().SetActive(true);
        statFxShowed = false;
        isShowingResultFx = true;
        SoundManager::PlayUi(UiClipId::starup_character, this);
        // The old reveal holds the old token, so it must be cancelled before emplace makes a new
        // source. The new source must in turn exist before RevealResult starts, which dereferences
        // pendingReveal at once.
        if (pendingReveal) pendingReveal->Cancel();
        pendingReveal.emplace();
        StartRoutine(RevealResult(boxType));
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "egg result not shown: {}", error.what());
    }
}

// Waits kRevealMs, shows the picture of the grade, then waits another 1000 ms and turns the effect
// off. The grade text is a copy because the caller's string may be gone after the first wait.
Engine::Task<> PnEggBox::RevealResult(std::string boxType) {
    // Held locally, since a newer result replaces pendingReveal while this routine sleeps.
    const Engine::CancellationToken token = pendingReveal->Token();
    co_await Engine::DelayRealtime(BreedStorage::kRevealMs, token);
    if (token.IsCanceled()) co_return;
    result->RootResultEgg().SetActive(true);
    const int grade = BreedRules::GradeIndex(boxType);
    // A negative index means there is no picture for the grade; the panel then opens without one.
    if (grade >= 0) result->BoxResult(grade).SetActive(true);
    BreedFx::Reveal(result->Content());
    isShowingResultFx = false;
    if (statFxShowed) co_return;
    statFxShowed = true;
    co_await Engine::DelayRealtime(kEffectAfterMs, token);
    if (!token.IsCanceled()) result->Effect().SetActive(false);
}

// Cancels whichever wait of RevealResult is running. The flags left here do not carry over, as
// ShowResultPopup sets both afresh.
void PnEggBox::ResultPopupSkip() {
    if (pendingReveal) pendingReveal->Cancel();
    if (result && !statFxShowed) result->Effect().SetActive(false);
    statFxShowed = true;
    isShowingResultFx = false;
}

}  // namespace Velkar
