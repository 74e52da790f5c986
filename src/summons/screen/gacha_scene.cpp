// The summon hall itself: its opening and closing, the currency header, the group cells and the
// switch between the groups. The banner, the summon flow, the chest and rates and the choices
// live in files of their own beside it.
#include "summons/screen/gacha_scene.h"

#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/task/cancellation.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/input/pointer_target.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/summons/summon_records.h"
#include "records/summons/summon_save.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "services/reddot/reddot_manager.h"
#include "summons/data/hero_tavern_util.h"
#include "summons/faction/change_faction_view.h"
#include "summons/screen/gacha_support.h"
#include "summons/screen/swipe_detection.h"
#include "summons/screen/tavern_scroll_item_view.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar {

using namespace GachaSupport;

namespace {

// Points at the scene that awoke most recently, or is null. Teardown clears it only while it still
// points at the object being torn down, so an older scene dying late can't wipe out the entry of a
// newer one. Users of Instance() must be ready for null.
GachaScene* current = nullptr;

// Indexed by header slot: the first four ids fill the permanent row and the last four the extras,
// in the same order. The length is tied to kHeaderSlots because OnActive copies it position by
// position into headerItemList.
constexpr std::array<std::string_view, GachaScene::kHeaderSlots> kHeaderItems{
    "CUR12", "HG", "CUR13", "CUR4", "CUR12", "HG", "CUR13", "CUR4"};

}  // namespace

GachaScene* GachaScene::Instance() {
    return current;
}

GachaScene::~GachaScene() {
    if (current == this) current = nullptr;
}

// The item subscription and the goto connection lead back into this scene, so both are given up
// before the base class tears down the rest.
void GachaScene::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    itemChanges.Reset();
    gotoListener = {};
    Controller::OnObjectDestroyed();
}

void GachaScene::OnAwake() {
    current = this;
    btnBack->onClick = [this] { OnKeyBack(); };
    btnSummon1->onClick = [this] {
        if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
        OnTapSummon(1, false);
    };
    btnSummon10->onClick = [this] {
        if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
        OnTapSummon(10, false);
    };
    btnNext->onClick = Call(&GachaScene::NextSummonClick);
    btnPrevious->onClick = Call(&GachaScene::PreviousSummonClick);
    btnChest->onClick = [this] { OnRewardButtonClicked(); };
    btnRates->onClick = Call(&GachaScene::OnTapGachaRate);
    btnCloseRates->onClick = Call(&GachaScene::CloseRates);
    buttonWishList->onClick = Call(&GachaScene::OnTapButtonWishList);
    btnCloseWishList->onClick = [this] { OnKeyBack(); };
    btnChangeFaction->onClick = Call(&GachaScene::ShowChangeFaction);
    btnEmpoweredHero->onClick = [this] { OnSelectItemClick(); };
    // Each header currency explains itself in the item tooltip when tapped.
    for (int i = 0; i < kHeaderSlots; ++i) {
        Engine::Node* slot = HeaderSlot(i);
        if (slot == nullptr) continue;
        // A slot may already carry a button, and one is added only where none is found. The
        // handler captures i by value, so each slot keeps its own index after the loop ends.
        auto tap = slot->Get<Engine::Button>();
        if (!tap) tap = slot->Add<Engine::Button>();
        tap->onClick = [this, i] { OnTapHeaderItem(i); };
    }
    // Every cell is wired here, the empowered one too, because the number of unlocked groups is
    // only worked out in OnActive; RefreshGroupCells then hides the surplus. A cell's index
    // doubles as the ESummonGroupType value, so the order of the cells in the scene must match the
    // enum.
    for (int i = 0; i < SummonRules::kGroupsWithEmpowered; ++i) {
        TavernScrollItemView& cell = GroupCell(i);
        cell.Delegate = this;
        cell.OnClick = [this](int group) {
            ChangeSummonClick(static_cast<ESummonGroupType>(group));
        };
        cell.OnNextClick = [this] { NextSummonClick(); };
        cell.OnPriviousClick = [this] { PreviousSummonClick(); };
        if (auto* title = LabelAt(*cell.GetNode(), "cellTitle")) {
            title->SetTextKey(std::string(LookOf(static_cast<ESummonGroupType>(i)).title));
        }
    }
    swipePanelDetector = groupPanel->Add<Engine::PointerHandlers>();
    swipePanelDetector->onSwipe = [this](Engine::SwipeDirection direction,
                                         const Engine::PointerEvent&) { OnSwipePanel(direction); };
    // The banner follows the finger: the group beyond the side it moves to comes in.
    swipeDetection = GetNode()->Add<SwipeDetection>();
    swipeDetection->targetImage = bannerPanel->GetNode()->Self<Engine::Node>();
    swipeDetection->gacha = this;
    SetUpDecorations();
    // Amounts change under the screen: a summon's refund, a purchase in a shop opened over it.
    itemChanges = EventSubscription::To<EventItemChange>(this);
}

void GachaScene::OnEvent(const EventBase& event) {
    // The cast below is unchecked, so this test on the id is what vouches for the event's real
    // type.
    if (event.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(event);
    UpdateQuantity(change.IdItems, change.TotalValue);
}

void GachaScene::OnShown() {
    Controller::OnShown();
    FitBanner();
    // On the first showing the screen has its width only once laid out: the banner fits then.
    StartRoutine([](GachaScene* self) -> Engine::Task<> {
        co_await Engine::NextFrame();
        self->FitBanner();
    }(this));
    // This loop has no exit of its own and runs once a frame until the routine is stopped from
    // outside. The scene is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would sit in the temporary lambda, which is gone by the
    // first resume.
    StartRoutine([](GachaScene* self) -> Engine::Task<> {
        while (true) {
            self->UpdateCountdowns();
            co_await Engine::NextFrame();
        }
    }(this));
}

void GachaScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // The hall covers the whole screen: the overlay's bars go while it is open.
    if (auto* overlay = IOverlayMenu::TryInstance()) {
        overlay->ChangeShowSetting(OverlayShowSetting::None);
    }
    const HeroTavernUtil* tavern = HeroTavernUtil::TryInstance();
    const bool empowered =
        tavern ? tavern->IsUnlockPoweredSummon() : SummonRules::IsUnlockPoweredSummon(Save());
    numberOfSummonType = SummonRules::GroupCount(empowered);
    tryingTime = kEmpowerReloadTries;
    isLoadAgain = false;
    // The selection survives from the previous opening, and the group count may be smaller now.
    // With a count of 3, a remembered index of 3 falls back to the regular group.
    if (static_cast<int>(currentSummon) >= numberOfSummonType) {
        currentSummon = ESummonGroupType::RegularSummon;
    }
    if (!wishListBuilt) InitWishList();
    // Must come before SetCurrentQuantity, which hides any slot whose id is still empty.
    for (std::size_t i = 0; i < kHeaderItems.size(); ++i) headerItemList[i] = kHeaderItems[i];
    // Forgetting the priced group makes LoadUI price again even when the hall reopens on the same
    // group as last time.
    pricedGroup = ESummonGroupType::Unknown;
    SetCurrentQuantity();
    SetCurrentReward();
    LoadUI();
    // On a running node LoadUI only schedules its pricing for after the switch delay; this call
    // fills the buttons at once.
    SetSummonButtonText();
    CheckTutorial();
    IsAsyncComplete = true;
    TakeUpSummonAgain();
}

void GachaScene::OnTopView() {
    Controller::OnTopView();
    VerifyGachaData();
    CheckTutorial();
    // Uncovered by the reveal, which may have asked for another summon.
    TakeUpSummonAgain();
}

// Back peels off one layer per press: wish list, then rates, then faction change, and only then
// the hall itself. The panels are tested before the summoning flag, so they can still be closed
// during a summon, while leaving the hall can't happen until it ends.
void GachaScene::OnKeyBack() {
    if (WishListOpen()) {
        if (CheckNeedSyncWishList()) SaveAndCloseWishList();
        CloseWishList();
        return;
    }
    if (ratePanel->ActiveSelf()) {
        CloseRates();
        return;
    }
    if (changeFaction->ActiveSelf()) {
        FactionView().OnBackClick();
        return;
    }
    if (summoning) return;
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    // Connected before the base class handles the key, so a navigation that follows is heard. It
    // disconnects on its first call, which makes it react to one destination only.
    gotoListener =
        FeatureNavigator::Instance().onGotoFeature.Connect([this](const std::string& key) {
            gotoListener.Disconnect();
            OnGotoSuccess(key);
        });
    Controller::OnKeyBack();
}

// Only these two destinations choose music here; for any other name the sound is left as it is.
void GachaScene::OnGotoSuccess(const std::string& featureName) {
    auto* sound = SoundManager::TryInstance();
    if (!sound) return;
    if (featureName == "s_base_menu") sound->SetBgm(BgmId::ENV_Camp);
    if (featureName == "s_collectHeroesMain") sound->SetBgm(BgmId::Combat);
}

// ---- Header and group switching ------------------------------------------------------------

Engine::Node* GachaScene::HeaderSlot(int slot) const {
    // Slot numbers run on across both rows: slot 5 is the child "slot5" of the extra row, not
    // "slot1". The result is null when the row has no such child, hence the checks in the callers.
    const Engine::Node& row = slot < kPermanentHeaderSlots ? *headerSlots : *headerExtraSlots;
    return row.Find("slot" + std::to_string(slot)).get();
}

void GachaScene::SetCurrentQuantity() {
    for (int i = 0; i < kHeaderSlots; ++i) {
        Engine::Node* slot = HeaderSlot(i);
        if (slot == nullptr) continue;
        const std::string& id = headerItemList[static_cast<std::size_t>(i)];
        slot->SetActive(!id.empty());
        if (id.empty()) continue;
        if (auto* icon = ImageAt(*slot, "icon")) ShowItemIcon(*icon, id);
        if (auto* amount = LabelAt(*slot, "amount")) {
            amount->SetText(
                NumberFormatUtil::FormatMoney(UserSaveUtilities::GetItemAmount(Save(), id)));
        }
    }
    // The loop above switched on every slot that has an id, extras included, so the extras are
    // hidden again here before the current group's own is shown. If the rule gives slot 6, slots
    // 4, 5 and 7 stay hidden; a negative answer means the group has no extra.
    for (int i = kPermanentHeaderSlots; i < kHeaderSlots; ++i) {
        if (Engine::Node* slot = HeaderSlot(i)) slot->SetActive(false);
    }
    if (const int extra = SummonRules::ExtraHeaderSlot(currentSummon); extra >= 0) {
        if (Engine::Node* slot = HeaderSlot(extra)) slot->SetActive(true);
    }
}

void GachaScene::OnTapHeaderItem(int slot) {
    const std::string& id = headerItemList[static_cast<std::size_t>(slot)];
    if (!id.empty()) ItemTooltipScene::Show(id, false);
}

// The value is the new total, not the difference, and replaces the text outright. An item that is
// in no slot changes nothing.
void GachaScene::UpdateQuantity(const std::string& itemId, float value) {
    for (int i = 0; i < kHeaderSlots; ++i) {
        if (headerItemList[static_cast<std::size_t>(i)] != itemId) continue;
        Engine::Node* slot = HeaderSlot(i);
        if (auto* amount = slot ? LabelAt(*slot, "amount") : nullptr) {
            amount->SetText(NumberFormatUtil::FormatMoney(value));
        }
        return;
    }
}

void GachaScene::ChangeSummonClick(ESummonGroupType group) {
    // Arrows, cell taps and both kinds of swipe end here. Picking the group already shown does
    // nothing, not even a sound, and a locked group is refused: with a count of 3, index 3 is
    // turned away.
    if (group == currentSummon || static_cast<int>(group) >= numberOfSummonType) return;
    PlayUiSound(UiClipId::gacha_switchtab);
    // Set before LoadUI, which reads the banner, cells and prices from it.
    currentSummon = group;
    LoadUI();
}

void GachaScene::NextSummonClick() {
    ChangeSummonClick(SummonRules::Next(currentSummon, numberOfSummonType));
}

void GachaScene::PreviousSummonClick() {
    ChangeSummonClick(SummonRules::Previous(currentSummon, numberOfSummonType));
}

// Directions other than left and right are ignored.
void GachaScene::OnSwipePanel(Engine::SwipeDirection direction) {
    if (direction == Engine::SwipeDirection::Left) NextSummonClick();
    if (direction == Engine::SwipeDirection::Right) PreviousSummonClick();
}

void GachaScene::SwipeGacha(int direction) {
    ChangeSummonClick(SummonRules::Swipe(currentSummon, direction, numberOfSummonType));
}

void GachaScene::LoadUI() {
    // Cancelling first stops the banner change and delayed pricing of the previous load; the fresh
    // source then gives this load a token of its own.
    if (loadUi) loadUi->Cancel();
    loadUi.emplace();
    InitBanner(loadUi->Token());
    RefreshGroupCells();
    RefreshItemPlusView();
    if (pricedGroup != currentSummon) {
        pricedGroup = currentSummon;
        // Without a running node no routine is started, and the prices are set straight away.
        if (GetNode()->IsRunning()) {
            StartRoutine(RefreshPricesLater(currentSummon, loadUi->Token()));
        } else {
            SetSummonButtonText();
        }
    }
}

Engine::Task<> GachaScene::RefreshPricesLater(ESummonGroupType group,
                                              Engine::CancellationToken token) {
    co_await Engine::Delay(kSwitchDelayMs, token);
    // The group is the one current when the wait began. Tapping from A to B and, 40 ms later, to C
    // cancels B's token, so B's wait ends here and only C gets priced.
    if (token.IsCanceled() || group != currentSummon) co_return;
    SetSummonButtonText();
    // Also swaps the extra header slot to the new group's, so it changes together with the prices.
    SetCurrentQuantity();
}

void GachaScene::VerifyGachaData() {
    // Has to run before the wish list badge is read at the end of this method.
    ReddotManager::Instance().CheckReddot(ReddotName::Gacha);
    SetCurrentQuantity();
    LoadUI();
    SetCurrentReward();
    // LoadUI skips pricing when the group is unchanged, so the buttons are refreshed here against
    // whatever changed while the screen was covered.
    SetSummonButtonText();
    // Worked out with the summon badge above: lit until the player first opens the list.
    wishListReddot->SetVisible(ReddotManager::Instance().HaveReddot(ReddotName::GachaWishList));
}

TavernScrollItemView& GachaScene::GroupCell(int index) {
    const auto node = groupCells->Find("cell" + std::to_string(index));
    const auto cell = node ? node->Get<TavernScrollItemView>() : nullptr;
    // Both a missing node and a node without the cell component end in this exception, which lets
    // callers use the returned reference without a check.
    if (!cell) throw std::logic_error("s_gacha has no group cell " + std::to_string(index));
    return *cell;
}

TavernScrollItemView::ViewData GachaScene::GetCellView(int index) const {
    // The save must already hold a summon record; it is dereferenced without a test.
    const GachaData& gacha = *Save().gacha;
    TavernScrollItemView::ViewData data{.index = index};
    switch (static_cast<ESummonGroupType>(index)) {
        // The picture's name is built from the race's enum name in lower case, so Human gives
        // "gacha_small_human". Renaming a race therefore also changes which sprite is looked up.
        // Without a faction record the race is Unknown and the end time 0.
        case ESummonGroupType::FactionSummon: {
            std::string race(Engine::EnumName(gacha.factionSummon
                                                  ? gacha.factionSummon->currentFaction
                                                  : RaceCharacterType::Unknown));
            std::transform(race.begin(), race.end(), race.begin(), ::tolower);
            data.sprite = "gacha_small_" + race;
            data.endTime = gacha.factionSummon ? gacha.factionSummon->timeResetFaction : 0;
            break;
        }
        case ESummonGroupType::FriendSummon:
            data.sprite = "gacha_small_friend";
            break;
        case ESummonGroupType::EmpoweredSummon:
            data.sprite = "gacha_small_empowered";
            break;
        // The regular group lands here, as does any index without a case of its own.
        default:
            data.sprite = "gacha_small_all";
            break;
    }
    return data;
}

void GachaScene::RefreshGroupCells() {
    // Goes over all cells, not just the unlocked ones, so that a cell hidden earlier comes back
    // once its group unlocks. With a count of 3, cell 3 is hidden and gets no data.
    for (int i = 0; i < SummonRules::kGroupsWithEmpowered; ++i) {
        TavernScrollItemView& cell = GroupCell(i);
        cell.GetNode()->SetActive(i < numberOfSummonType);
        if (i < numberOfSummonType) cell.SetData(GetCellView(i));
    }
}

}  // namespace Velkar
