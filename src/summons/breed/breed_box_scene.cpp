/*
 * Runs the breed screen from picking two heroes to showing the eggs. Tapping a slot fills or
 * empties it; a placed hero's star picks a config group, whose row feeds the cost cells and chance
 * texts, and the breed button becomes usable once both slots show a hero. Confirming sends the two
 * ids to the server, and a successful answer updates the local items, egg boxes and breed counts
 * before the timed reveal starts. ResetData brings the screen back to its empty state on
 * activation and before a result. The reveal flag and its cancellation source decide when the
 * result may be closed.
 */
#include "summons/breed/breed_box_scene.h"
#include "net/endpoints/heroes/summon_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas.h"
#include "engine/values/number.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/summons/breed_config.h"
#include "records/summons/breed_records.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "shop/purchase/shop_notices.h"
#include "summons/breed/breed_fx.h"
#include "summons/breed/breed_rules.h"
#include "widgets/common/view_helpers.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

using Engine::LogChannel;
using ScreenTexts::Tr;

namespace {

// The scene that awoke last, or null. OnAwake sets it, and teardown clears it just when it still
// points to the scene going away, so an old scene can't wipe out a newer one.
BreedBoxScene* current = nullptr;

// The index is also the number in the label's node name: index 1 goes with rate1 and the ELITE
// grade. The first three line up with kRateGrades; ResetTotalConsumptionText loops to
// kChanceTexts, so that constant must not exceed this array.
constexpr std::string_view kRateKeys[] = {
    "STRING_BOX_FACTORY_COMMON_RATE", "STRING_BOX_FACTORY_ELITE_RATE",
    "STRING_BOX_FACTORY_LEGENDARY_RATE", "STRING_BOX_FACTORY_BOX_X2"};
constexpr std::string_view kRateGrades[] = {"COMMON", "ELITE", "LEGENDARY"};

const ConfigAll& Config() {
    return *ServerManager::Instance().DataConfigs;
}

std::string Amount(std::string_view itemId) {
    const User* save = GameData::TrySave();
    return NumberFormatUtil::FormatMoney(save ? UserSaveUtilities::GetItemAmount(*save, itemId)
                                              : 0.0F);
}

void ShowIcon(Engine::UiImage& image, std::string_view itemId) {
    if (auto* icons = IconManager::TryInstance()) {
        WidgetViews::SetPicture(image, icons->GetItemIcon(itemId));
    }
}

std::string RateText(std::string_view key, const std::string& value) {
    return Engine::FormatText(Tr(key), value);
}

}  // namespace

// ---- Slot and cost cell ---------------------------------------------------------------------

void BreedBoxSlot::OnAwake() {
    ResetSlot();
}

void BreedBoxSlot::InitSlot(Engine::Ref<InventoryCharacterCard> hero) {
    // A missing hero or one with no genId leaves the slot as it was; it does not empty it.
    if (!hero || hero->genId.empty()) return;
    try {
        title->GetNode()->SetActive(true);
        // The slot's own button takes the taps.
        card->SetButtonActive(false);
        // The owned record wins over the one passed in, so the breed count comes from the roster;
        // a hero the roster doesn't hold is shown from the given record.
        const auto owned = OwnedHeroes::Find(hero->genId);
        card->SetData(owned ? owned : hero);
        card->GetNode()->SetActive(true);
        emptyMark->SetActive(false);
        // Read back from the card after SetData, so the count belongs to the record shown: a hero
        // bred twice with a maximum of five reads 2/5.
        title->SetText(std::to_string(card->InventoryData->breedTimes) + "/" +
                       std::to_string(BreedRules::kMaxBreedTimes));
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "breed slot not filled: {}", error.what());
    }
}

// Dropping the card's data is what makes the slot empty, since Hero() looks at that and not at the
// visible card.
void BreedBoxSlot::ResetSlot() {
    card->GetNode()->SetActive(false);
    card->InventoryData.Reset();
    emptyMark->SetActive(true);
    title->SetText("0/" + std::to_string(BreedRules::kMaxBreedTimes));
    title->GetNode()->SetActive(false);
}

InventoryCharacterCard* BreedBoxSlot::Hero() const {
    return card->InventoryData.TryGet();
}

bool BreedBoxSlot::CardShown() const {
    return card->GetNode()->ActiveSelf() && Hero() != nullptr;
}

void PriceBreedBoxItem::Init(const std::string& id, float cost) {
    GetNode()->SetActive(true);
    currentId = id;
    ShowIcon(*icon, id);
    costText->SetText(Engine::FloatText(cost) + "/" + Amount(id));
}

void PriceBreedBoxItem::ResetText() {
    costText->SetText("0");
}

// ---- The screen -----------------------------------------------------------------------------

BreedBoxScene* BreedBoxScene::Instance() {
    return current;
}

BreedBoxScene::~BreedBoxScene() {
    if (current == this) current = nullptr;
}

void BreedBoxScene::OnObjectDestroyed() {
    // Cleared here as well as in the destructor, so Instance() stops returning the scene once its
    // object is destroyed, even if the C++ object lives on for a while.
    if (current == this) current = nullptr;
    Controller::OnObjectDestroyed();
}

void BreedBoxScene::OnAwake() {
    current = this;
    btnBack->onClick = Call(&BreedBoxScene::ListenerBtnBack);
    btnBreed->onClick = [this] { OnConfirmYesClickedAsync(); };
    btnStorage->onClick = Call(&BreedBoxScene::OnAllBoxClick);
    btnGuide->onClick = Call(&BreedBoxScene::OnGuideClick);
    btnCloseResult->onClick = Call(&BreedBoxScene::OnClosePanelResultButtonClicked);
    slot0->SlotButton().onClick = [this] { OnChooseHeroClicked(0); };
    slot1->SlotButton().onClick = [this] { OnChooseHeroClicked(1); };
    noti->SetVisible(false);
    UpdateCurencyUI();
}

void BreedBoxScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
    }
    IsAsyncComplete = true;
    ResetData();
}

void BreedBoxScene::OnTopView() {
    Controller::OnTopView();
    UpdateCurencyUI();
}

void BreedBoxScene::OnKeyBack() {
    ListenerBtnBack();
}

void BreedBoxScene::UpdateCurencyUI() {
    ShowIcon(*iconVelk, BreedRules::kBreedCurrency);
    txtVelk->SetText(Amount(BreedRules::kBreedCurrency));
    ShowIcon(*iconGem, BreedRules::kSecondCurrency);
    txtGem->SetText(Amount(BreedRules::kSecondCurrency));
}

void BreedBoxScene::ResetData() {
    resultPopup->SetActive(false);
    resultEffect->SetActive(false);
    ResetTotalConsumptionText();
    slot0->ResetSlot();
    slot1->ResetSlot();
    // The cells keep their items, each reading 0; before any cost was shown none stands, and the
    // hint says what fills the row.
    bool anyCell = false;
    for (const auto& cell : prices->GetAllInChildren<PriceBreedBoxItem>(true)) {
        cell->ResetText();
        anyCell = anyCell || cell->GetNode()->ActiveSelf();
    }
    costHint->SetActive(!anyCell);
    RefreshBreedButton();
    UpdateCurencyUI();
}

BreedBoxSlot& BreedBoxScene::Slot(int index) const {
    return index == 0 ? *slot0 : *slot1;
}

// Must run after a change to either slot. MintBox empties both without it and relies on
// ShowResultPopup, which gets here through ResetData.
void BreedBoxScene::RefreshBreedButton() {
    btnBreed->SetInteractable(slot0->CardShown() && slot1->CardShown());
}

bool BreedBoxScene::BreedEnabled() const {
    return btnBreed->IsInteractable();
}

// ---- Choosing heroes ------------------------------------------------------------------------

void BreedBoxScene::OnChooseHeroClicked(int index) {
    // A tap works as a toggle: an empty slot opens the picker, a filled one is emptied.
    BreedBoxSlot& slot = Slot(index);
    if (slot.Hero() == nullptr) {
        ShowChoosableCharacterPanel(index);
        return;
    }
    slot.ResetSlot();
    RefreshBreedButton();
    ResetTotalConsumptionText();
}

Engine::Task<> BreedBoxScene::ShowChoosableCharacterPanel(int index) {
    try {
        const User& save = *ServerManager::Instance().SaveData;
        // Ids of the heroes placed in the totem, passed to Candidates along with both slots; null
        // totem slots are skipped.
        std::vector<std::string> totem;
        if (save.totem) {
            for (const auto& slot : save.totem->totemSlotList) {
                if (slot) totem.push_back(slot->characterCardId);
            }
        }
        auto heroes = BreedRules::Candidates(OwnedHeroes::GetAllCharacterCards(), slot0->Hero(),
                                             slot1->Hero(), index, totem, Config().BreedBoxConfigs);
        if (heroes.empty()) {
            ToastMessageController::Show(ScreenTexts::Tr("STRING_BOX_FACTORY_NO_HERO"));
            co_return;
        }
        auto data = std::make_shared<ChoosingHeroData>();
        data->HeroList = Sorter::SortInventoryCharacterCard(heroes, SortStyle::Rarity);
        const auto answer = std::dynamic_pointer_cast<ChoosingHeroReturnedData>(
            co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(ChoosingHeroScene::kScene), data));
        // Closing the picker without a choice, or an answer of another type, leaves the slot as it
        // is.
        if (!answer || !answer->ChosenHero) co_return;
        PlaceHero(index, answer->ChosenHero);
    } catch (const Engine::TaskCanceled&) {
        // Cancellation goes on to the caller and must not end in the handler below, which logs an
        // error and finishes normally.
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(LogChannel::General, "breed candidates failed: {}", error.what());
    }
}

void BreedBoxScene::PlaceHero(int index, Engine::Ref<InventoryCharacterCard> hero) {
    BreedBoxSlot& slot = Slot(index);
    slot.InitSlot(std::move(hero));
    // The slot is asked, not the argument, which has been moved from and may have been refused by
    // InitSlot. Costs and chances follow the hero placed last. Placing the second hero also lets
    // ShowDropConfig add its part, as both slots are filled by then.
    if (slot.Hero() != nullptr) UpdateCost(BreedRules::GroupOfStar(slot.Hero()->star));
    RefreshBreedButton();
}

// ---- Cost and chances -----------------------------------------------------------------------

void BreedBoxScene::UpdateCost(int group) {
    // The group is an index into BreedBoxConfigs. With an index out of range or a null row, the
    // cells and chance texts keep what they showed.
    const auto& rows = Config().BreedBoxConfigs;
    if (group >= 0 && group < static_cast<int>(rows.size()) && rows[group]) {
        ShowCurrency(BreedRules::CostOf(*rows[group]));
    }
    ShowTotalConsumptionText(group);
}

void BreedBoxScene::ShowCurrency(const Engine::OrderedMap<std::string, float>& costs) {
    const auto cells = prices->GetAllInChildren<PriceBreedBoxItem>(true);
    // All cells are hidden first and Init shows the ones in use. With three cells and two costs,
    // the first two are filled in map order, the third stays hidden and i ends at 2, which hides
    // the hint. Costs beyond the number of cells are not shown.
    for (const auto& cell : cells) cell->GetNode()->SetActive(false);
    std::size_t i = 0;
    for (const auto& [id, amount] : costs) {
        if (i >= cells.size()) break;
        cells[i++]->Init(id, amount);
    }
    costHint->SetActive(i == 0);
}

void BreedBoxScene::ShowTotalConsumptionText(int group) {
    const auto& rows = Config().BreedBoxConfigs;
    if (group < 0 || group >= static_cast<int>(rows.size()) || !rows[group]) return;
    const BreedBoxConfig& row = *rows[group];
    Engine::LogInfo(LogChannel::General, "breed group {}", group);
    for (int i = 0; i < 3; ++i) {
        if (auto text = boxRates->FindDeep("rate" + std::to_string(i))) {
            text->Get<Engine::Label>()->SetText(
                RateText(kRateKeys[i], std::to_string(BreedRules::RateOf(row, kRateGrades[i]))));
        }
    }
    if (auto text = boxRates->FindDeep("rate3")) {
        text->Get<Engine::Label>()->SetText(
            RateText(kRateKeys[3], std::to_string(row.percentX2Box)) + ShowDropConfig());
    }
}

std::string BreedBoxScene::ShowDropConfig() const {
    const InventoryCharacterCard* first = slot0->Hero();
    const InventoryCharacterCard* second = slot1->Hero();
    if (first == nullptr || second == nullptr) return {};
    const float extra =
        BreedRules::PairExtraRate(Config().DropBoxX2Config, first->breedTimes, second->breedTimes);
    return " + <color=red>(" + Engine::FloatText(extra) + "%)</color>";
}

void BreedBoxScene::ResetTotalConsumptionText() {
    for (int i = 0; i < kChanceTexts; ++i) {
        if (auto text = boxRates->FindDeep("rate" + std::to_string(i))) {
            text->Get<Engine::Label>()->SetText(RateText(kRateKeys[i], "0"));
        }
    }
}

std::string BreedBoxScene::ChanceText(int index) const {
    const auto text = boxRates->FindDeep("rate" + std::to_string(index));
    return text ? text->Get<Engine::Label>()->Text() : std::string();
}

std::vector<std::string> BreedBoxScene::CostTexts() const {
    std::vector<std::string> texts;
    for (const auto& cell : prices->GetAllInChildren<PriceBreedBoxItem>(true)) {
        if (cell->GetNode()->ActiveSelf()) texts.push_back(cell->Text());
    }
    return texts;
}

// ---- Breeding -------------------------------------------------------------------------------

Engine::Task<> BreedBoxScene::OnConfirmYesClickedAsync() {
    const InventoryCharacterCard* first = slot0->Hero();
    const InventoryCharacterCard* second = slot1->Hero();
    if (first == nullptr || second == nullptr) co_return;
    const int group = BreedRules::GroupOfStar(first->star);
    const auto& rows = Config().BreedBoxConfigs;
    if (group < 0 || group >= static_cast<int>(rows.size()) || !rows[group]) co_return;
    auto confirm = std::make_shared<PopupConfirmLevelUpHero::ConfirmMergeHerroData>();
    confirm->messageKey = Tr("POPUP_CONFIRM_UNLOCK_MINT");
    confirm->itemCourse = BreedRules::CostOf(*rows[group]);
    confirm->isUseLocalize = false;
    confirm->messageString = "Mint Box";
    // The ids are copied before the popup is awaited, so the request names the pair that was
    // confirmed even if the slots change meanwhile.
    MintBoxRequest request{.firstHeroId = first->genId, .secondHeroId = second->genId};
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmLevelUpHero::kScene), confirm);
    // Anything but YES, an absent answer included, ends here with no request sent and the slots
    // untouched.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    if (co_await MintBox(std::move(request))) {
        ShowResultPopup(numberEgg);
        UpdateCurencyUI();
    }
}

Engine::Task<bool> BreedBoxScene::MintBox(MintBoxRequest request) {
    numberEgg = 0;
    Engine::LogInfo(LogChannel::Requests, "breeding {} with {}", request.firstHeroId,
                    request.secondHeroId);
    ServerManager& server = ServerManager::Instance();
    // Copied because the request is moved into the call, while the ids are needed again after the
    // answer.
    const std::string firstId = request.firstHeroId;
    const std::string secondId = request.secondHeroId;
    const MintBoxResponse answer = co_await SummonRequests::MintBox(std::move(request));
    // A non-empty message means failure. It is shown and the method leaves before any local record
    // or slot changes.
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    for (const auto& [id, amount] : answer.itemsRemain) server.UpdateInventoryItem(id, amount);
    server.AddEggBox(answer.eggBoxs);
    for (const std::string& id : {firstId, secondId}) {
        // The breed counts are raised locally by one for each parent, which the next InitSlot then
        // shows; an id no longer in the roster is passed over.
        if (auto hero = OwnedHeroes::Find(id)) hero->breedTimes += 1;
    }
    slot0->ResetSlot();
    slot1->ResetSlot();
    EnableNotiNewEgg(true);
    numberEgg = static_cast<int>(answer.eggBoxs.size());
    co_return true;
}

// ---- The result -----------------------------------------------------------------------------

void BreedBoxScene::ShowResultPopup(int eggs) {
    // The content stays transparent while the effect plays; BreedFx::Reveal fades it in
    // afterwards.
    if (auto group = resultContent->Get<Engine::CanvasGroup>()) group->alpha = 0;
    // Has to come before the popup is switched on, because ResetData hides both popup and effect.
    ResetData();
    for (const auto& box : boxRewards->Children()) box->SetActive(false);
    resultPopup->SetActive(true);
    isShowingResultFx = true;
    resultEffect->SetActive(true);
    PlayUiSound(UiClipId::starup_character);
    // An earlier reveal still waiting is canceled, and the new one gets a fresh source, since a
    // canceled source would end it at once.
    if (pendingReveal) pendingReveal->Cancel();
    pendingReveal.emplace();
    StartRoutine(RevealResult(eggs));
}

Engine::Task<> BreedBoxScene::RevealResult(int eggs) {
    // Taken before the wait and kept: after it, pendingReveal may already belong to a newer
    // reveal.
    const Engine::CancellationToken token = pendingReveal->Token();
    co_await Engine::DelayRealtime(kRevealMs, token);
    // A canceled run leaves without touching the effect or the flag, which a newer reveal may be
    // using.
    if (token.IsCanceled()) co_return;
    resultEffect->SetActive(false);
    const auto& boxes = boxRewards->Children();
    // Bounded by both numbers: one egg shows the first box, and more eggs than boxes show all the
    // boxes.
    for (int i = 0; i < eggs && i < static_cast<int>(boxes.size()); ++i) boxes[i]->SetActive(true);
    BreedFx::Reveal(*resultContent);
    isShowingResultFx = false;
}

void BreedBoxScene::ResultPopupSkip() {
    // The canceled routine leaves without cleaning up, so the effect, the popup and the flag are
    // reset here.
    if (pendingReveal) pendingReveal->Cancel();
    resultEffect->SetActive(false);
    resultPopup->SetActive(false);
    isShowingResultFx = false;
}

void BreedBoxScene::OnClosePanelResultButtonClicked() {
    if (isShowingResultFx) return;
    resultPopup->SetActive(false);
    if (auto* sound = SoundManager::TryInstance()) {
        sound->StopUiSound(UiClipId::starup_character, this);
    }
}

void BreedBoxScene::ListenerBtnBack() {
    // Back deals with the result first: it is ignored while the effect plays, closes the popup
    // afterwards, and leaves the screen when no result is shown.
    if (resultPopup->ActiveSelf() || isShowingResultFx) {
        OnClosePanelResultButtonClicked();
        return;
    }
    // Calls the base method by name, as this class's own OnKeyBack leads back here and would
    // recurse without end.
    Controller::OnKeyBack();
}

bool BreedBoxScene::ResultShown() const {
    return resultPopup->ActiveSelf();
}

int BreedBoxScene::BoxesShown() const {
    int shown = 0;
    for (const auto& box : boxRewards->Children()) shown += box->ActiveSelf() ? 1 : 0;
    return shown;
}

// ---- The storage and the guide --------------------------------------------------------------

void BreedBoxScene::EnableNotiNewEgg(bool show) {
    noti->SetVisible(show);
}

bool BreedBoxScene::NewEggMarked() const {
    return noti->IsVisible();
}

void BreedBoxScene::OnAllBoxClick() {
    // Opening the storage counts as having seen the new eggs, so the mark set by MintBox goes off.
    EnableNotiNewEgg(false);
    (void)SceneManager::Instance().AsyncView(std::string(kStorageScene), true, nullptr, true);
}

void BreedBoxScene::OnGuideClick() {
    (void)SceneManager::Instance().AsyncView(std::string(kGuideScene), true, nullptr, true);
}

void BreedBoxGuideScene::OnAwake() {
    // This scene does not override OnKeyBack, so the button runs the inherited back handling.
    btnBack->onClick = [this] { OnKeyBack(); };
}

void BreedBoxGuideScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->ChangeShowSetting(OverlayShowSetting::None);
    }
    IsAsyncComplete = true;
}

}  // namespace Velkar
