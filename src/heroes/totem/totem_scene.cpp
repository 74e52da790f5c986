/*
 * Runs the totem screen, where owned heroes are placed in slots, taken out again, and slots are
 * bought or freed from their cooldown. The slot list in the user's save is the shared state:
 * handlers change it first, have the totem and power recomputed where a hero moved, redraw from it
 * and then send the matching request. Slot buttons are matched to save slots by index, so both
 * lists must grow together and in the same order. A slot is in one of three states, holding a
 * hero, cooling or free, and a tap on it branches on that state. Popups suspend the handlers,
 * which look the slot up again when they resume.
 */
#include "heroes/totem/totem_scene.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "heroes/stand/hero_stand.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/heroes/star_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "services/shop/shop_scenes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

namespace {

constexpr std::string_view kTotemFeature = "totem";
// The stage tutorial's step on the first slot, and the part that completes the feature.
constexpr int kTutorialSlotStep = 3;
constexpr int kTutorialDone = 999;

constexpr double kCooldownTickMs = 1000;
constexpr std::string_view kTotemPoints = "CUR5";
constexpr std::string_view kHardCurrency = "HG";
// A bought slot's row slides into view.
constexpr float kNewSlotScrollSeconds = 0.1F;
// The slot panel's height by screen shape: up to 16:9, at 18:9, and on taller screens.
constexpr float kBottomPanelShort = 1070;
constexpr float kBottomPanelTall = 1195;
constexpr float kBottomPanelTallest = 1280;

// Creates the totem record on first use, so callers can use the reference without a null check.
// The reference points into the save, and writes through it change the save itself.
TotemData& Totem() {
    User& save = GameData::Save();
    if (!save.totem) save.totem = Engine::MakeRef<TotemData>();
    return *save.totem;
}

// Both an empty id and the id "0" mean that the slot has no hero.
bool Holds(const TotemSlot& slot) {
    return !slot.characterCardId.empty() && slot.characterCardId != "0";
}

// Rows are matched to slots by position: row 0 belongs to the first slot, and the row at the
// current slot count prices the next one to buy. The result is null past the end of the table, so
// callers must check it.
const TotemSlotCost* CostRow(size_t position) {
    const ConfigAll& config = GameData::Config();
    if (position >= config.TotemSlotCost.size()) return nullptr;
    return config.TotemSlotCost[position].TryGet();
}

// Milliseconds, the unit of a slot's cooldown end. Without a time manager the answer is 0, and
// then a slot with a positive cooldown counts as still cooling.
std::int64_t Now() {
    return TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcNow(false) : 0;
}

// The totem is recomputed and the account's power stored again; `changed` is the hero whose level
// the change gave or took, whose remembered power goes before the sum is taken.
void AfterTotemChanged(const std::string& changed) {
    // Callers must have written the slot before this point, because the recomputation reads the
    // save. The power sum comes last so that it is taken from the refreshed totem.
    ServerManager& server = ServerManager::Instance();
    server.RefreshTotem();
    CalculatorCombatPower::HaveHeroChangePower(changed);
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
}

}  // namespace

bool TotemScene::IsInTotemSlot(const std::string& characterCardId) {
    const User* save = GameData::TrySave();
    // An empty id is refused here because it would otherwise match the first free slot. TrySave is
    // used instead of Totem(), so asking never creates a totem record.
    if (!save || !save->totem || characterCardId.empty()) return false;
    return std::any_of(
        save->totem->totemSlotList.begin(), save->totem->totemSlotList.end(),
        [&](const auto& slot) { return slot && slot->characterCardId == characterCardId; });
}

std::string TotemScene::CooldownText(std::int64_t remainingMs) {
    // Milliseconds are cut off, not rounded, and the value is kept within one day: 3,661,999 ms
    // becomes 3661 s and shows as 01:01:01.
    const std::int64_t seconds = (remainingMs / 1000) % (24 * 3600);
    return Engine::FormatText("{0:D2}:{1:D2}:{2:D2}", static_cast<int>(seconds / 3600),
                              static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void TotemScene::OnAwake() {
    btnBack->onClick = Call(&TotemScene::OnKeyBack);
    newSlotButton->onClick = Call(&TotemScene::OnNewSlotButtonClicked);
    btnConfirmRemove->onClick = Call(&TotemScene::OnRemoveHeroClicked);
    btnCancelRemove->onClick = [this] { removeHeroPanel->SetActive(false); };
    // The templates stay hidden and serve only as sources for copies; AddSlotButton switches each
    // of its copies on.
    totemBlessedItemTemplate->SetActive(false);
    topTemplate->GetNode()->SetActive(false);
    removeHeroPanel->SetActive(false);
    // The removal's two cards only show the hero before and after: they take no taps.
    currentHeroView->SetButtonInteractable(false);
    nextHeroView->SetButtonInteractable(false);
}

void TotemScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    // The height is set once directly, since the signal connected next reports only later changes.
    HandleResolutionChanged();
    ListenToResolution();
    ShowOverlayMenu(false);
    const std::vector<std::string> currencies = {std::string(kTotemPoints),
                                                 std::string(kHardCurrency)};
    ContainerUtilities::UpdateContainer<PriceItem, std::string>(
        topCells, topTemplate.Ptr(), *topItems, currencies,
        [](PriceItem& cell, const std::string& id) {
            cell.Init(id, UserSaveUtilities::GetItemAmount(GameData::Save(), id));
        });
    // Init adds one button for each slot, so it must run only once; a second run would append a
    // duplicate set. Later activations refresh the existing buttons.
    if (!isInitialized) {
        Init();
        isInitialized = true;
    } else {
        Refresh();
        companionScrollRect->SetNormalizedPosition({1, 1});
    }
    IERunCooldown();
    IsAsyncComplete = true;
    ShowTutorial();
}

// The totem's stage tutorial points at the first slot; its tap completes the feature.
void TotemScene::ShowTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive(kTotemFeature)) return;
    // With no slot yet, the tutorial points at the purchase button instead. The slot buttons must
    // already exist here, which is why OnActive calls this after Init or Refresh.
    Engine::Node* firstSlot = totemBlessedItemList.empty() ? newSlotButton->GetNode()
                                                           : totemBlessedItemList.front().get();
    tutorial->ShowStageTutorial(std::string(kTotemFeature), kTutorialSlotStep, firstSlot, [] {
        // The manager is fetched again because the tap comes later, when the instance found above
        // may be gone.
        if (TutorialManager* manager = TutorialManager::Instance())
            manager->SaveCompletedFeaturePart(std::string(kTotemFeature), kTutorialDone);
    });
}

void TotemScene::OnTopView() {
    Controller::OnTopView();
    IERunCooldown();
}

void TotemScene::Init() {
    ShowCharactersInTotem();
    // The buttons have to exist before Refresh, which fills existing ones and makes none.
    for (size_t i = 0; i < Totem().totemSlotList.size(); ++i) AddSlotButton(static_cast<int>(i));
    Refresh();
    PlaceNewSlotButton();
    companionScrollRect->SetNormalizedPosition({1, 1});
}

void TotemScene::AddSlotButton(int index) {
    auto node = Engine::Instantiate(totemBlessedItemTemplate.Ptr(),
                                    companionScrollRect->GetNode()->Require("content"));
    node->SetActive(true);
    node->SetName(Engine::FormatText("slot{0}", index));
    // The card only shows the hero: a tap on it is the slot's.
    HeroUi::CardIn(*node->Require("cardBox")).SetButtonActive(false);
    // The index is captured by value and must equal the node's position in totemBlessedItemList as
    // well as the slot's position in the save. That holds as long as slots are only appended and
    // buttons are added in slot order.
    node->Get<Engine::Button>()->onClick = [this, index] { OnBlessedItemClicked(index); };
    totemBlessedItemList.push_back(node);
}

void TotemScene::PlaceNewSlotButton() {
    // The button shows only while the cost table has a row for one more slot: with 10 rows, it is
    // there at 9 slots and hidden at 10.
    const bool more = Totem().totemSlotList.size() < GameData::Config().TotemSlotCost.size();
    newSlotButton->GetNode()->SetActive(more);
    if (more) newSlotButton->GetNode()->SetSiblingIndex(-1);
}

void TotemScene::ListenToResolution() {
    // The connection holds only a weak pointer, so it does not keep the closed scene alive.
    // OnDisable drops it and OnActive makes it anew.
    resolutionChanged = ResolutionManager::OnResolutionChanged().Connect(
        [weak = std::weak_ptr(Self<TotemScene>())] {
            if (const auto self = weak.lock(); self && !self->IsDestroyed())
                self->HandleResolutionChanged();
        });
}

void TotemScene::OnDisable() {
    resolutionChanged.Disconnect();
    Controller::OnDisable();
}

void TotemScene::HandleResolutionChanged() {
    // The first three shape steps share the height 1070, so the panel grows only at the last two,
    // to 1195 and 1280.
    FittedHeight::SetLayoutHeight(
        *bottomPanel, ScreenShapes::HeightForAspect(
                          ResolutionManager::CurrentAspect(), kBottomPanelShort, kBottomPanelShort,
                          kBottomPanelShort, kBottomPanelTall, kBottomPanelTallest));
}

void TotemScene::Refresh() {
    ShowCharactersInTotem();
    const auto& slots = Totem().totemSlotList;
    // The loop stops at the shorter list, so a slot without a button, or a button without a slot,
    // is passed over.
    for (size_t i = 0; i < totemBlessedItemList.size() && i < slots.size(); ++i) {
        const auto& node = totemBlessedItemList[i];
        CharacterCardViewItem* card = &HeroUi::CardIn(*node->Require("cardBox"));
        card->SetButtonActive(false);
        // A slot whose hero is no longer owned is drawn like an empty one. The card and the
        // "empty" node are always switched opposite to each other.
        const auto owned = slots[i] && Holds(*slots[i])
                               ? OwnedHeroes::Find(slots[i]->characterCardId)
                               : Engine::Ref<InventoryCharacterCard>{};
        card->GetNode()->SetActive(static_cast<bool>(owned));
        node->Require("empty")->SetActive(!owned);
        if (owned) card->SetData(owned);
    }
    UpdateCooldowns();
    CalculateSlotCountAndCombatPower();
}

void TotemScene::ShowCharactersInTotem() {
    std::vector<Engine::Ref<InventoryCharacterCard>> main;
    for (const std::string& id : Totem().mainHeroList) {
        // Heroes that are not owned are left out and the following ones move up: of A, B and C
        // with B missing, A takes place 0 and C place 1. Places left over get an empty text and a
        // cleared stand.
        if (const auto hero = OwnedHeroes::Find(id)) main.push_back(hero);
    }
    const auto& places = stand->Children();
    for (size_t i = 0; i < places.size(); ++i) {
        const bool shown = i < main.size();
        auto level = places[i]->Require("level")->Get<Engine::Label>();
        level->SetText(
            shown ? Engine::FormatText("{0} {1}", ScreenTexts::Tr("STRING_LEVEL"), main[i]->level)
                  : std::string());
        // A hero keeps its model while it stays on its place.
        if (auto model = places[i]->FindDeep("standModel")->Get<HeroStand>())
            model->Show(shown ? main[i]->characterId : std::string());
    }
}

void TotemScene::CalculateSlotCountAndCombatPower() {
    const TotemData& totem = Totem();
    // The count starts over on each call. It covers the slots whose hero is still owned, while the
    // main heroes add to the power but not to the count. The total on the right includes free and
    // cooling slots, so three heroes in five slots show as 3/5.
    slotUsedCount = 0;
    std::int64_t power = 0;
    for (const auto& slot : totem.totemSlotList) {
        if (!slot || !Holds(*slot) || !OwnedHeroes::Find(slot->characterCardId)) continue;
        ++slotUsedCount;
        power +=
            CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(slot->characterCardId);
    }
    for (const std::string& id : totem.mainHeroList) {
        if (CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(id))
            power += CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(id);
    }
    slotCountText->SetText(
        Engine::FormatText("{0}/{1}", slotUsedCount, static_cast<int>(totem.totemSlotList.size())));
    totemPowerText->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(power)));
}

void TotemScene::UpdateCooldowns() {
    const auto& slots = Totem().totemSlotList;
    const std::int64_t now = Now();
    for (size_t i = 0; i < totemBlessedItemList.size() && i < slots.size(); ++i) {
        auto cooldown = totemBlessedItemList[i]->Require("cooldown");
        // The stored cooldown is the moment it ends, not a duration. A slot ending 65,000 ms from
        // now shows 00:01:05, and at the exact end it is free, which agrees with the test in
        // OnBlessedItemClicked.
        const bool cooling = slots[i] && !Holds(*slots[i]) && slots[i]->cooldown > now;
        cooldown->SetActive(cooling);
        if (cooling)
            cooldown->Require("text")->Get<Engine::Label>()->SetText(
                CooldownText(slots[i]->cooldown - now));
    }
}

// Restarted whenever the screen is on top again, so only the newest run ticks.
Engine::Task<> TotemScene::IERunCooldown() {
    // Each run remembers its own number: when a second run raises the counter to 2, the first
    // wakes from its delay still holding 1 and ends. A run also ends once the node is inactive in
    // the hierarchy.
    const int session = ++cooldownSession;
    while (session == cooldownSession && GetNode()->ActiveInHierarchy()) {
        UpdateCooldowns();
        co_await Engine::Delay(kCooldownTickMs);
    }
}

// An index outside the list gives an empty reference, which callers must test. Handlers call this
// again after a popup, because the list may have changed while they were suspended.
Engine::Ref<TotemSlot> TotemScene::SlotAt(int index) const {
    const auto& slots = Totem().totemSlotList;
    if (index < 0 || index >= static_cast<int>(slots.size())) return {};
    return slots[index];
}

Engine::Task<> TotemScene::OnBlessedItemClicked(int index) {
    const auto slot = SlotAt(index);
    if (!slot) co_return;
    // A held slot offers removal whatever its cooldown says; only a slot without a hero is tested
    // for time.
    if (Holds(*slot)) {
        ShowRemovePanel(index, slot->characterCardId);
    } else if (slot->cooldown <= Now()) {
        co_await ShowChoosableCharacterPanel(index);
    } else {
        co_await RemoveCooldownTotemSlot(index);
    }
}

Engine::Task<> TotemScene::ShowChoosableCharacterPanel(int index) {
    const TotemData& totem = Totem();
    std::vector<Engine::Ref<InventoryCharacterCard>> candidates;
    for (const auto& hero : OwnedHeroes::GetAllCharacterCards()) {
        // Main heroes and heroes already in a slot are not offered, so one hero cannot be picked
        // for two slots.
        const bool main = std::find(totem.mainHeroList.begin(), totem.mainHeroList.end(),
                                    hero->genId) != totem.mainHeroList.end();
        if (!main && !IsInTotemSlot(hero->genId)) candidates.push_back(hero);
    }
    auto data = std::make_shared<ChoosingHeroData>();
    data->HeroList = Sorter::SortInventoryCharacterCard(candidates, SortStyle::Rarity);
    const auto answer =
        AnswerAs<ChoosingHeroReturnedData>(co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(ChoosingHeroScene::kScene), data));
    if (!answer || answer->Result != ReturnedData::YES || !answer->ChosenHero) co_return;
    const auto hero = answer->ChosenHero;
    const auto slot = SlotAt(index);
    if (!slot) co_return;
    slot->characterCardId = hero->genId;
    slot->cooldown = 0;
    // The hero's own level has to be stored before AfterTotemChanged, which may change it. A hero
    // blessed at level 12 leaves 12 here, and removal gives exactly that back.
    slot->originalLevel = hero->level;
    AfterTotemChanged(hero->genId);
    Engine::LogInfo(Engine::LogChannel::General, "New hero blessed: {}, id: {}", index,
                    hero->genId);
    Refresh();
    // The request goes out after the save and the screen have changed, and nothing here waits for
    // its answer.
    AddToTotemRequest request;
    request.characterCardId = hero->genId;
    request.slotIndex = index;
    HeroRequests::AddToTotem(std::move(request));
}

void TotemScene::ShowRemovePanel(int index, const std::string& id) {
    const auto hero = OwnedHeroes::Find(id);
    const auto slot = SlotAt(index);
    if (!hero || !slot) return;
    // The confirm button passes no argument, so the slot and hero shown in the panel are kept here
    // for OnRemoveHeroClicked.
    currentRemoveIndex = index;
    currentRemoveId = id;
    currentHeroView->SetView(hero->characterId, hero->star, hero->level, true);
    // The second card shows the same hero at the level it returns to, taken from the slot.
    nextHeroView->SetView(hero->characterId, hero->star, slot->originalLevel, true);
    const TotemSlotCost* row = CostRow(static_cast<size_t>(index));
    // The table gives seconds: 5400 is shown as 01:30:00, and a missing row as 00:00:00.
    const int seconds = row ? row->cooldown : 0;
    addOtherText->SetText(
        Engine::FormatText(ScreenTexts::Tr("POPUP_RESONATING_TIME_ADD"),
                           Engine::FormatText("{0:00}:{1:00}:{2:00}", seconds / 3600,
                                              seconds / 60 % 60, seconds % 60)));
    removeHeroPanel->SetActive(true);
}

Engine::Task<> TotemScene::OnRemoveHeroClicked() {
    const auto slot = SlotAt(currentRemoveIndex);
    const auto hero = OwnedHeroes::Find(currentRemoveId);
    if (!slot || !hero) co_return;
    const TotemSlotCost* row = CostRow(static_cast<size_t>(currentRemoveIndex));
    // The level must be read from the slot before originalLevel is zeroed below. The hero
    // reference was taken beforehand, so its genId remains usable after the slot's id is cleared.
    hero->level = slot->originalLevel;
    slot->characterCardId.clear();
    slot->originalLevel = 0;
    // Seconds become milliseconds, widened to 64 bits before the multiplication because 30 days,
    // 2,592,000,000 ms, would overflow a 32-bit int. Without a table row the cooldown ends now,
    // and the slot can be filled at once.
    slot->cooldown = Now() + static_cast<std::int64_t>(row ? row->cooldown : 0) * 1000;
    AfterTotemChanged(hero->genId);
    Refresh();
    RemoveFromTotemRequest request;
    request.slotIndex = currentRemoveIndex;
    HeroRequests::RemoveFromTotem(std::move(request));
    removeHeroPanel->SetActive(false);
}

Engine::Task<> TotemScene::OnNewSlotButtonClicked() {
    // The current slot count is the position of the next slot's row: with five slots, row 5 prices
    // the sixth. No row means there is nothing left to buy.
    const TotemSlotCost* row = CostRow(Totem().totemSlotList.size());
    if (!row) co_return;
    const float points = UserSaveUtilities::GetItemAmount(GameData::Save(), kTotemPoints);
    // Owning exactly the required points is enough to pay with them. Otherwise the hard currency
    // price is offered, and whether the player can afford that is checked only after the
    // confirmation, in PurchaseSlot.
    if (points >= static_cast<float>(row->totemPointRequire)) {
        co_await ShowPurchasePopup(ScreenTexts::Tr("POPUP_ENOUGH_TOTEM"), std::string(kTotemPoints),
                                   row->totemPointRequire);
    } else {
        co_await ShowPurchasePopup(
            Engine::FormatText(ScreenTexts::Tr("POPUP_NOT_ENOUGH_TOTEM"), row->totemPointRequire),
            std::string(kHardCurrency), row->hardCurrencyRequire);
    }
}

// The strings are taken by value so that they live in the coroutine's frame while the popup is
// open; references to the caller's temporaries could end earlier.
Engine::Task<> TotemScene::ShowPurchasePopup(std::string messageString, std::string currencyId,
                                             int cost) {
    auto data = std::make_shared<ConfirmPurchaseData>();
    data->itemId = currencyId;
    data->itemCount = static_cast<float>(cost);
    data->messageString = messageString;
    data->isUseLocalize = false;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(ShopScenes::kConfirmPurchase), data);
    if (answer && answer->Result == ReturnedData::YES) co_await PurchaseSlot(currencyId, cost);
}

Engine::Task<> TotemScene::PurchaseSlot(std::string itemId, int itemCost) {
    // This check comes before any change, so a purchase the player cannot afford leaves the save
    // and the slot list untouched.
    if (!UserSaveUtilities::EnoughItem(GameData::Save(), itemId, static_cast<float>(itemCost))) {
        co_await OfferMarket();
        co_return;
    }
    ServerManager::Instance().SyncRemoveItem(Item(itemId, static_cast<float>(itemCost)));
    auto slot = Engine::MakeRef<TotemSlot>();
    slot->originalLevel = 1;
    // The slot must be in the save before the steps below: AddSlotButton takes the last index from
    // the new size, so a sixth slot gets index 5, and PlaceNewSlotButton decides from that size
    // whether another slot is for sale.
    Totem().totemSlotList.push_back(slot);
    ServerManager::Instance().RefreshTotem();
    AddSlotButton(static_cast<int>(Totem().totemSlotList.size()) - 1);
    PlaceNewSlotButton();
    HeroRequests::UnlockTotemSlot(UnlockTotemSlotRequest{});
    Refresh();
    // The new slot is the last one, at the bottom of the rows.
    ScrollRectUtil::ScrollTo(*companionScrollRect, 0, 0, kNewSlotScrollSeconds);
}

Engine::Task<> TotemScene::RemoveCooldownTotemSlot(int index) {
    const ConfigAll& config = GameData::Config();
    // Without a configured fee the tap does nothing, and front() below relies on the list having
    // an entry.
    if (!config.FeatureConstant || config.FeatureConstant->totemRemoveCooldownCost.empty())
        co_return;
    const auto& fee = config.FeatureConstant->totemRemoveCooldownCost;
    auto data = std::make_shared<ConfirmPurchaseData>();
    // The popup names the first item of the fee, while the check and the payment below use the
    // whole list.
    data->itemId = fee.front().itemId;
    data->itemCount = fee.front().number;
    data->messageString = ScreenTexts::Tr("POPUP_REMOVE_COOLDOWN_TOTEM");
    data->isUseLocalize = false;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(ShopScenes::kConfirmPurchase), data);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const std::vector<Item> cost(fee.begin(), fee.end());
    if (!UserSaveUtilities::EnoughItems(GameData::Save(), cost)) {
        co_await OfferMarket();
        co_return;
    }
    // The slot is looked up before the payment, so nothing is charged if it is gone by now.
    const auto slot = SlotAt(index);
    if (!slot) co_return;
    ServerManager::Instance().SyncRemoveItem(cost);
    slot->cooldown = 0;
    RemoveCooldownTotemSlotRequest request;
    request.slotIndex = index;
    HeroRequests::RemoveCooldownTotemSlot(std::move(request));
    // Only the cooldown marks need redrawing: the slot held no hero, so the cards, the count and
    // the power stay as they were.
    UpdateCooldowns();
}

Engine::Task<> TotemScene::OfferMarket() {
    auto message = PopupMessage::Notice("POPUP_NOT_ENOUGH_CURRENCY");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), message);
    if (answer && answer->Result == ReturnedData::YES) ServerManager::Instance().GoToMarket();
}

void TotemScene::OnKeyBack() {
    // The first press closes an open removal panel and stays on the screen; leaving takes another
    // one.
    if (removeHeroPanel->ActiveSelf()) {
        removeHeroPanel->SetActive(false);
        return;
    }
    // Raising the counter without starting a new run makes the current cooldown loop end when it
    // next wakes.
    ++cooldownSession;
    ShowOverlayMenu(true);
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopBgmNonLoop();
        sound->SetBgm(BgmId::ENV_Camp);
    }
    Controller::OnKeyBack();
}

}  // namespace Velkar
