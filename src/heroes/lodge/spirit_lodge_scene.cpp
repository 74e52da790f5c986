#include "heroes/lodge/spirit_lodge_scene.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "services/menu/menu_texts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/config/config_queries.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/util/collections.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/roster/hero_panels.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/heroes/star_config.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/gear/gear_card_view.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/menu/overlay_visibility.h"
#include "services/navigator/feature_navigator.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "services/shop/shop_scenes.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

// Past the stage after this one, or from this hero level on, giving a hero up costs a fee.
constexpr int kLastFreeStage = 4999;
constexpr int kFeeFromLevel = 100;
// The hero spirits that retiring pays.
constexpr std::string_view kSpiritItem = "CUR8";
// The hero store opens with the campaign stage after this one.
constexpr int kHeroStoreStage = 2004;
constexpr glm::vec4 kShopClosedTint{0.55F, 0.55F, 0.6F, 1};

User& Save() {
    return GameData::Save();
}
const ConfigAll& Config() {
    return GameData::Config();
}

int OwnLevel(const InventoryCharacterCard& hero) {
    return ServerManager::Instance().GetOriginLevelCharacterByGenId(hero.genId);
}

bool RaceMatches(const HeroRef& hero, const std::vector<RaceCharacterType>& races) {
    const FollowerCharacter* row = HeroUi::RowOf(hero->characterId);
    return row && std::find(races.begin(), races.end(), row->race) != races.end();
}

// Shows the message popup with an error's text as it stands.
Engine::Task<> ShowFailure(std::string text) {
    auto message = PopupMessage::Notice(std::move(text), true);
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            message);
}

// Asks for a fee; true when the player confirmed (the popup itself refuses a fee not held).
Engine::Task<bool> ConfirmFee(std::string messageKey, std::string itemId, float count) {
    auto data = std::make_shared<ConfirmPurchaseData>();
    data->itemId = std::move(itemId);
    data->itemCount = count;
    data->isUseLocalize = false;
    data->messageKey = ScreenTexts::Tr(messageKey);
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(ShopScenes::kConfirmPurchase), data);
    co_return answer && answer->Result == ReturnedData::YES;
}

void AfterHeroesChanged() {
    ServerManager& server = ServerManager::Instance();
    server.RefreshTotem();
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
}

// The idle team is rebuilt from the saved formation at the menu's next tab switch.
void MarkFormationChanged() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetFormationChanged();
}

void HideSubLoading() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetSubLoadingState(false);
}

}  // namespace

// ---- Shared list ----------------------------------------------------------------------------

CharacterCardViewItem* LodgePanel::CardOf(const std::string& genId) const {
    for (size_t i = 0; i < listed.size() && i < cards.size(); ++i) {
        if (listed[i]->genId == genId) return cards[i].get();
    }
    return nullptr;
}

void LodgePanel::AwakeList() {
    filterCharacterBar->onTabChanged = [this](int tab) { OnFilter(tab); };
    characterCardViewItemTemplate->GetNode()->SetActive(false);
    headerTemplate->GetNode()->SetActive(false);
    emptySlotTemplate->SetActive(false);
}

int LodgePanel::EmptySlotsFor(int cards, int columns, int rows) {
    if (cards <= 0 || columns <= 0) return 0;
    const int filledRows = (cards + columns - 1) / columns;
    return std::max(rows, filledRows) * columns - cards;
}

int LodgePanel::WantedEmptySlots() const {
    const Engine::Node* content = heroScroll->ContentNode();
    if (!content) return 0;
    const auto grid = content->Get<Engine::GridLayout>();
    const auto view = heroScroll->GetNode()->Get<Engine::RectTransform>();
    const auto area = content->Get<Engine::RectTransform>();
    if (!grid || !view || !area || area->Size().x <= 0) return 0;
    const glm::vec2 cell = grid->CellFor(area->Size().x);
    const float room = view->Size().y - grid->padding.top - grid->padding.bottom;
    const int rows = std::max(
        1, static_cast<int>(std::floor((room + grid->spacing.y) / (cell.y + grid->spacing.y))));
    return EmptySlotsFor(static_cast<int>(listed.size()), grid->ColumnCount(area->Size().x), rows);
}

void LodgePanel::FillEmptySlots() {
    const int wanted = WantedEmptySlots();
    Engine::Node& content = *heroScroll->GetNode()->Require("content");
    shownSlots = wanted;
    ContainerUtilities::UpdateContainer<Engine::Node>(emptySlots, emptySlotTemplate.Ptr(), content,
                                                      wanted, nullptr);
}

void LodgePanel::ShowHeader(const std::vector<std::string>& currencies) {
    headerMain->SetActive(true);
    ContainerUtilities::UpdateContainer<PriceItem, std::string>(
        headerItems, headerTemplate.Ptr(), *headerMain, currencies,
        [](PriceItem& price, const std::string& itemId) {
            price.Init(itemId, UserSaveUtilities::GetItemAmount(GameData::Save(), itemId));
            // Spirits earned here fly to their own cell; no other cell takes them.
            const auto& children = price.GetNode()->Children();
            Engine::Node& landing = children.size() > 1 ? *children[1] : *price.GetNode();
            auto target = landing.Get<ItemAnimationReward>();
            if (itemId == kSpiritItem) {
                if (!target) target = landing.Add<ItemAnimationReward>();
                target->SetItems({std::string(kSpiritItem)});
            } else if (target) {
                target->SetItems({});
            }
        });
}

void LodgePanel::OnFilter(int tab) {
    const auto races = RacesOfFilter(tab);
    listed.clear();
    for (const HeroRef& hero : availableCharacterCards) {
        if (tab <= 0 || RaceMatches(hero, races)) listed.push_back(hero);
    }
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, HeroRef>(
        cards, characterCardViewItemTemplate.Ptr(), *heroScroll->GetNode()->Require("content"),
        listed, [this](CharacterCardViewItem& card, const HeroRef& hero) { FillCard(card, hero); });
    // The cards went to the end: the frames follow them again.
    FillEmptySlots();
    noMaterial->SetActive(listed.empty());
    heroNumber->SetActive(!listed.empty());
    txtHeroNumber->SetText(
        Engine::FormatText("{0}/{1}", static_cast<int>(listed.size()),
                           static_cast<int>(OwnedHeroes::GetAllCharacterCards().size())));
    heroScroll->SetVerticalNormalizedPosition(1);
}

void LodgePanel::ResetFilter() {
    filterCharacterBar->SelectWithoutNotify(0);
    OnFilter(0);
}

void LodgePanel::LateUpdate() {
    KeepButtonsInView(*heroScroll, cards);
    // The grid's room is known once it is laid out, and changes with the screen.
    if (WantedEmptySlots() != shownSlots) FillEmptySlots();
}

// ---- Retire ---------------------------------------------------------------------------------

std::vector<HeroRef> RetirePanel::GetAvailableCharacterCard() {
    const User& save = Save();
    const ConfigAll& config = Config();
    const GachaConstant fallback;
    const GachaConstant& rules = config.GachaConstant ? *config.GachaConstant : fallback;
    const bool premium = save.gacha && save.gacha->enablePremiumRetire;
    const int low = premium ? rules.minStarOfPremiumRetire : rules.minStarOfBasicRetire;
    const int high = premium ? rules.maxStarOfPremiumRetire : rules.maxStarOfBasicRetire;
    const auto placed = UserSaveUtilities::AllCharacterInFormations(save);
    std::vector<HeroRef> candidates;
    for (const HeroRef& hero : OwnedHeroes::GetAllCharacterCards()) {
        if (hero->isTrialHero) continue;
        if (std::find(placed.begin(), placed.end(), hero->genId) != placed.end()) continue;
        if (hero->star < low || hero->star > high) continue;
        candidates.push_back(hero);
    }
    return Sorter::SortInventoryCharacterCard(candidates, SortStyle::Power);
}

std::vector<Item> RetirePanel::RetireReward(const std::vector<std::string>& genIds) {
    std::vector<int> levels;
    for (const std::string& genId : genIds)
        levels.push_back(ServerManager::Instance().GetOriginLevelCharacterByGenId(genId));
    return ConfigAllUtilitites::GetTotalItemWhenRetireCharacter(Config(), levels);
}

void RetirePanel::OnAwake() {
    AwakeList();
    buttonRetire->onClick = Call(&RetirePanel::OnTapRetire);
    buttonAutoSelect->onClick = Call(&RetirePanel::OnTapAutoSelect);
    toggle_Auto->onValueChanged = Call(&RetirePanel::OnToggleValueChanged);
    currentSelectInventoryId.assign(listSelectHero->Children().size(), std::string());
    for (size_t i = 0; i < listSelectHero->Children().size(); ++i) {
        CharacterCardViewItem* card =
            &HeroUi::CardIn(*listSelectHero->Children()[i]->Require("cardBox"));
        card->OnClicked = Call(&RetirePanel::OnTapSelectCharacter);
    }
}

void RetirePanel::OnEnable() {
    if (!GameData::TrySave()) return;
    RefreshData();
    ShowHeader({"CUR6", "CUR8"});
}

void RetirePanel::RefreshData() {
    for (size_t i = 0; i < currentSelectInventoryId.size(); ++i)
        Deselect(currentSelectInventoryId[i]);
    std::fill(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), std::string());
    for (const auto& slot : listSelectHero->Children()) {
        slot->Require("cardBox")->SetActive(false);
        slot->Require("none")->SetActive(true);
    }
    // Built in Power order, shown in Rarity order (the sort is stable: Power orders each rank).
    availableCharacterCards =
        Sorter::SortInventoryCharacterCard(GetAvailableCharacterCard(), SortStyle::Rarity);
    ResetFilter();
    const User& save = Save();
    toggle_Auto->SetIsOnWithoutNotify(save.gacha && save.gacha->autoRetire);
    UpdateRetireButtonState();
}

void RetirePanel::FillCard(CharacterCardViewItem& card, const HeroRef& hero) {
    card.SetOriginData(hero);
    card.OnClicked = Call(&RetirePanel::OnTapCharacter);
    const bool selected = SlotOf(hero->genId) >= 0;
    card.SetSelected(selected);
    card.SetEnable(!selected, true);
}

int RetirePanel::SlotOf(const std::string& genId) const {
    const auto found =
        std::find(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), genId);
    return found == currentSelectInventoryId.end() || genId.empty()
               ? -1
               : static_cast<int>(found - currentSelectInventoryId.begin());
}

void RetirePanel::Select(const HeroRef& hero) {
    const auto free =
        std::find(currentSelectInventoryId.begin(), currentSelectInventoryId.end(), std::string());
    if (free == currentSelectInventoryId.end()) return;
    *free = hero->genId;
    const auto& slot = listSelectHero->Children()[free - currentSelectInventoryId.begin()];
    slot->Require("none")->SetActive(false);
    slot->Require("cardBox")->SetActive(true);
    HeroUi::CardIn(*slot->Require("cardBox")).SetOriginData(hero);
    if (CharacterCardViewItem* card = CardOf(hero->genId)) {
        card->SetSelected(true);
        card->SetEnable(false, true);
    }
}

void RetirePanel::Deselect(const std::string& genId) {
    const int slot = SlotOf(genId);
    if (slot < 0) return;
    currentSelectInventoryId[slot].clear();
    const auto& view = listSelectHero->Children()[slot];
    view->Require("none")->SetActive(true);
    view->Require("cardBox")->SetActive(false);
    if (CharacterCardViewItem* card = CardOf(genId)) {
        card->SetSelected(false);
        card->SetEnable(true, true);
    }
}

void RetirePanel::OnTapCharacter(HeroRef data) {
    if (!data) return;
    if (data->locked) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HERO_MANUAL_LOCKED"));
        return;
    }
    const bool full = std::none_of(currentSelectInventoryId.begin(), currentSelectInventoryId.end(),
                                   [](const std::string& id) { return id.empty(); });
    if (SlotOf(data->genId) >= 0) {
        Deselect(data->genId);
    } else if (!full) {
        Select(data);
    }
    UpdateRetireButtonState();
}

void RetirePanel::OnTapSelectCharacter(HeroRef data) {
    if (!data) return;
    Deselect(data->genId);
    UpdateRetireButtonState();
}

void RetirePanel::OnTapAutoSelect() {
    size_t cursor = 0;
    for (size_t slot = 0; slot < currentSelectInventoryId.size(); ++slot) {
        if (!currentSelectInventoryId[slot].empty()) continue;
        while (cursor < listed.size() &&
               (listed[cursor]->locked || SlotOf(listed[cursor]->genId) >= 0))
            ++cursor;
        if (cursor >= listed.size()) break;
        Select(listed[cursor++]);
    }
    UpdateRetireButtonState();
}

void RetirePanel::UpdateRetireButtonState() {
    const bool any = std::any_of(currentSelectInventoryId.begin(), currentSelectInventoryId.end(),
                                 [](const std::string& id) { return !id.empty(); });
    buttonRetire->SetInteractable(any);
}

Engine::Task<> RetirePanel::OnTapRetire() {
    std::vector<std::string> ids;
    for (const std::string& id : currentSelectInventoryId) {
        if (!id.empty()) ids.push_back(id);
    }
    if (ids.empty()) co_return;
    std::string failure;
    try {
        const auto reward = RetireReward(ids);
        RetireFollowerRequest request;
        request.heroIds = ids;
        request.enableAutoRetire = Save().gacha && Save().gacha->autoRetire;
        const auto answer = co_await HeroRequests::RetireFollower(std::move(request));
        if (answer.Failed()) co_return;
        HeroAnalytics::SelectContent("retire", "retire_button_retire");
        HeroAnalytics::EarnCurrency(reward, std::string(kFeature));
        ServerManager& server = ServerManager::Instance();
        server.SyncAddItem(reward);
        server.HandleRemoveHeroes(ids);
        server.UpdateAllFormationAfterRemoveCharacter(ids);
        // A retired hero no longer wears its artifact.
        StarUpgradeMerge::LeaveArtifacts(Save(), ids);
        for (const std::string& id : ids) CalculatorCombatPower::HaveHeroChangePower(id);
        AfterHeroesChanged();
        MarkFormationChanged();
        RefreshData();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = HeroUi::Summed(reward);
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "Ex: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) co_await ShowFailure(failure);
}

void RetirePanel::OnToggleValueChanged(bool value) {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    User& save = Save();
    if (!save.gacha) save.gacha = Engine::MakeRef<GachaData>();
    save.gacha->autoRetire = value;
    RetireFollowerRequest request;
    request.enableAutoRetire = value;
    HeroRequests::RetireFollower(std::move(request));
}

// ---- One chosen hero ------------------------------------------------------------------------

bool OneHeroLodgePanel::FeeApplies(const InventoryCharacterCard& hero) {
    return AreaManager::Instance().NextAreaStage() - 1 > kLastFreeStage ||
           hero.level >= kFeeFromLevel;
}

void OneHeroLodgePanel::AwakeOneHero() {
    AwakeList();
    btnShop->onClick = [this] { OnStoreClick(); };
    selectCharacterCard->OnClicked = [this](HeroRef) {
        if (currentSelect) OnTapCharacter(currentSelect);
    };
}

void OneHeroLodgePanel::OnStoreClick() {
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (AreaManager::Instance().NextAreaStage() - 1 >= kHeroStoreStage) {
        OpenSceneStore(std::string(ShopScenes::kStore));
        return;
    }
    ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("heroStore"));
}

void OneHeroLodgePanel::OpenSceneStore(std::string sceneName) {
    auto data = std::make_shared<StoreViewData>();
    data->fromSpiritLodge = true;
    (void)SceneManager::Instance().AsyncView(std::move(sceneName), true, std::move(data));
}

void OneHeroLodgePanel::ShowPanel() {
    ShowHeader({"CUR1", "CUR6", "CUR2", "HG"});
    // The shop shortcut closes the header row, after its currencies.
    btnShop->GetNode()->SetAsLastSibling();
    ClearChoice();
    RefreshData();
}

void OneHeroLodgePanel::ClearChoice() {
    selectedGenId.clear();
    currentSelect.Reset();
    ShowNothingChosen();
    ShowResultItem({});
}

void OneHeroLodgePanel::ShowNothingChosen() {
    buttonAction->SetInteractable(false);
    feePrice->GetNode()->SetActive(false);
    TextBox->SetActive(true);
    SelectedHero->SetActive(false);
}

void OneHeroLodgePanel::RefreshData() {
    availableCharacterCards =
        Sorter::SortInventoryCharacterCard(GetAvailableCharacterCard(), SortStyle::Rarity);
    ResetFilter();
}

void OneHeroLodgePanel::FillCard(CharacterCardViewItem& card, const HeroRef& hero) {
    card.SetOriginData(hero);
    card.OnClicked = Call(&OneHeroLodgePanel::OnTapCharacter);
    const bool chosen = hero->genId == selectedGenId;
    card.SetSelected(chosen);
    card.SetEnable(!chosen, true);
}

void OneHeroLodgePanel::OnTapCharacter(HeroRef data) {
    if (!data) return;
    if (data->locked) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_HERO_MANUAL_LOCKED"));
        return;
    }
    if (CharacterCardViewItem* previous = CardOf(selectedGenId)) {
        previous->SetSelected(false);
        previous->SetEnable(true, true);
    }
    if (data->genId == selectedGenId) {
        ClearChoice();
        return;
    }
    selectedGenId = data->genId;
    currentSelect = data;
    if (CharacterCardViewItem* card = CardOf(selectedGenId)) {
        card->SetSelected(true);
        card->SetEnable(false, true);
    }
    feePrice->GetNode()->SetActive(FeeApplies(*data));
    TextBox->SetActive(false);
    SelectedHero->SetActive(true);
    ShowResultItem(data);
    buttonAction->SetInteractable(true);
}

// ---- Revert ---------------------------------------------------------------------------------

std::vector<HeroRef> RevertPanel::Candidates() {
    const ConfigAll& config = Config();
    std::vector<std::string> order;
    std::map<std::string, std::vector<HeroRef>> groups;
    for (const HeroRef& hero : OwnedHeroes::GetAllCharacterCards()) {
        if (hero->isTrialHero) continue;
        if (!groups.contains(hero->characterId)) order.push_back(hero->characterId);
        groups[hero->characterId].push_back(hero);
    }
    std::vector<HeroRef> candidates;
    for (const std::string& id : order) {
        const auto sorted = Sorter::SortInventoryCharacterCard(groups[id], SortStyle::Rarity);
        if (sorted.empty() ||
            sorted.front()->star < ConfigAllUtilitites::MinStarPowerestConvert(config, id))
            continue;
        for (size_t i = 1; i < sorted.size(); ++i) {
            const HeroRef& hero = sorted[i];
            if (!hero->locked && ConfigAllUtilitites::GetRevertConfigHandle(config, id, hero->star))
                candidates.push_back(hero);
        }
    }
    return candidates;
}

std::vector<Item> RevertPanel::Preview(const InventoryCharacterCard& hero) {
    return ConfigAllUtilitites::GetTotalItemWhenRevertCharacter(Config(), hero.characterId,
                                                                OwnLevel(hero), hero.star);
}

void RevertPanel::OnAwake() {
    AwakeOneHero();
    buttonAction->onClick = Call(&RevertPanel::OnTapRevert);
    itemTemplate->GetNode()->SetActive(false);
}

void RevertPanel::OnEnable() {
    if (!GameData::TrySave()) return;
    const ConfigAll& config = Config();
    itemRevert.clear();
    if (config.GameplayConfig)
        itemRevert.assign(config.GameplayConfig->revertHeroCost.begin(),
                          config.GameplayConfig->revertHeroCost.end());
    if (!itemRevert.empty()) feePrice->Init(itemRevert.front().itemId, itemRevert.front().number);
    ShowPanel();
}

void RevertPanel::ShowResultItem(const HeroRef& data) {
    selectCharacterCardNone->SetActive(!data);
    selectCharacterCard->GetNode()->SetActive(static_cast<bool>(data));
    std::vector<Item> preview;
    if (data) {
        selectCharacterCard->SetOriginData(data);
        preview = Preview(*data);
    }
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardItemPool, itemTemplate.Ptr(), *previewRow, preview,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
}

Engine::Task<> RevertPanel::OnTapRevert() {
    if (selectedGenId.empty() || !currentSelect) co_return;
    const std::string genId = selectedGenId;
    std::string failure;
    try {
        if (FeeApplies(*currentSelect) && !itemRevert.empty()) {
            if (!co_await ConfirmFee("POPUP_CONFIRM_REVERT_CHARACTER", itemRevert.front().itemId,
                                     itemRevert.front().number))
                co_return;
        }
        RevertFollowerRequest request;
        request.heroId = genId;
        const auto answer = co_await HeroRequests::RevertFollower(std::move(request));
        if (answer.Failed()) co_return;
        ServerManager& server = ServerManager::Instance();
        // The answer's record replaces the held one in place, so every screen holding it sees
        // the reverted hero.
        if (answer.hero) {
            if (const auto owned = OwnedHeroes::Find(genId))
                Engine::CopyFields(static_cast<const InventoryCharacterCard&>(*answer.hero),
                                   *owned);
        }
        server.HandleRewardResponse(answer);
        CalculatorCombatPower::HaveHeroChangePower(genId);
        AfterHeroesChanged();
        ShowPanel();
        MarkFormationChanged();
        HeroAnalytics::SelectContent("revert", "revert_button_revert");
        HideSubLoading();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        const ConfigAll& config = Config();
        for (const auto& [itemId, amount] : answer.rewards) {
            if (config.ItemConfigRef.Find(itemId)) popup->DictRewardItems.Set(itemId, amount);
        }
        std::vector<Item> shown = UserSaveUtilities::ConvertToList(popup->DictRewardItems);
        popup->DictRewardItems.Set(genId, 0);
        for (const auto& hero : answer.rewardHeroes) {
            if (hero) popup->DictRewardItems.Set(hero->id, 0);
        }
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        HeroAnalytics::EarnCurrency(shown, "f_revert");
        ShowNothingChosen();
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "Ex: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) co_await ShowFailure(failure);
}

// ---- Reset ----------------------------------------------------------------------------------

std::vector<HeroRef> ResetPanel::Candidates() {
    std::vector<HeroRef> candidates;
    for (const HeroRef& hero : OwnedHeroes::GetAllCharacterCards()) {
        if (!hero->isTrialHero && OwnLevel(*hero) > 1) candidates.push_back(hero);
    }
    return candidates;
}

void ResetPanel::OnAwake() {
    AwakeOneHero();
    buttonAction->onClick = Call(&ResetPanel::OnTapReset);
    itemTemplate->GetNode()->SetActive(false);
    equipmentItemTemplate->SetActive(false);
    // "HG-50" or "HG 50": the item, then the amount.
    const ConfigAll* config = GameData::TryConfig();
    const std::string price =
        config && config->GachaConstant ? config->GachaConstant->priceReset : std::string();
    const size_t split = price.find_first_of("- ");
    costItemId = price.substr(0, split);
    costItemCount = split == std::string::npos ? 0 : std::atoi(price.c_str() + split + 1);
}

void ResetPanel::OnEnable() {
    if (!GameData::TrySave()) return;
    if (!costItemId.empty()) feePrice->Init(costItemId, static_cast<float>(costItemCount));
    // Before the hero store opens the shortcut only tells when it will; it looks dimmed.
    if (auto look = btnShop->GetNode()->Get<Engine::Graphic>())
        look->colour = AreaManager::Instance().NextAreaStage() - 1 > kHeroStoreStage - 1
                           ? glm::vec4(1, 1, 1, 1)
                           : kShopClosedTint;
    ShowPanel();
}

bool ResetPanel::ShopLooksOpen() const {
    const auto look = btnShop->GetNode()->Get<Engine::Graphic>();
    return look && look->colour == glm::vec4(1, 1, 1, 1);
}

std::vector<std::string> ResetPanel::PreviewEquipment() const {
    return shownPieces;
}

std::vector<Item> ResetPanel::PreviewRefund() const {
    return shownRefund;
}

namespace {

// The pieces a hero wears, weapons first, then headgear, armour, jewels and the rest.
std::vector<Engine::Ref<InventoryEquipmentCard>> WornPieces(const InventoryCharacterCard& hero) {
    static const std::map<std::string, int> order = {
        {"Weapon", 0}, {"Headgear", 1}, {"Armor", 2}, {"Jewelry", 3}};
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    const User& save = Save();
    if (!save.inventory) return pieces;
    for (const auto& id : hero.equipments) {
        if (const auto* piece = save.inventory->equipmentCards.Find(id); piece && *piece)
            pieces.push_back(*piece);
    }
    const ConfigAll& config = Config();
    const auto rank = [&](const InventoryEquipmentCard& piece) {
        const auto* row = config.EquipmentConfigP3Ref.Find(piece.equipmentId);
        if (!row || !*row) return 4;
        const auto found = order.find(std::string(Engine::EnumName((*row)->typeEquip)));
        return found == order.end() ? 4 : found->second;
    };
    Utilities::StableSort(pieces, [&](const auto& a, const auto& b) {
        const int ra = rank(*a);
        const int rb = rank(*b);
        return ra != rb ? ra < rb : a->equipmentId < b->equipmentId;
    });
    return pieces;
}

}  // namespace

void ResetPanel::ShowResultItem(const HeroRef& data) {
    selectCharacterCardNone->SetActive(!data);
    selectCharacterCard->GetNode()->SetActive(static_cast<bool>(data));
    resultCharacterViewCard->GetNode()->SetActive(static_cast<bool>(data));
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    shownRefund.clear();
    if (data) {
        selectCharacterCard->SetOriginData(data);
        resultCharacterViewCard->SetOriginDataReset(data);
        pieces = WornPieces(*data);
        shownRefund = UserSaveUtilities::ConvertToList(HeroUi::Summed(
            ConfigAllUtilitites::GetTotalItemWhenResetCharacter(Config(), OwnLevel(*data))));
    }
    shownPieces.clear();
    for (const auto& piece : pieces) shownPieces.push_back(piece->equipmentId);
    // The pieces that come off first, each as its own card, then the refund.
    ContainerUtilities::UpdateContainer<Engine::Node, Engine::Ref<InventoryEquipmentCard>>(
        listEquipmentCharacterCards, equipmentItemTemplate.Ptr(), *equipmentRow, pieces,
        [](Engine::Node& cell, const Engine::Ref<InventoryEquipmentCard>& piece) {
            cell.Require("card")->Get<Gear::EquipmentCardViewV2>()->SetItemView(
                piece->equipmentId, piece->level, piece->bonusFaction, piece->bonusHero);
        });
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        listInventoryCharacterCards, itemTemplate.Ptr(), *previewRow, shownRefund,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });
}

Engine::Task<> ResetPanel::OnTapReset() {
    if (selectedGenId.empty() || !currentSelect) co_return;
    const std::string genId = selectedGenId;
    std::string failure;
    try {
        if (FeeApplies(*currentSelect) && !costItemId.empty()) {
            if (!co_await ConfirmFee("POPUP_CONFIRM_RESET_CHARACTER", costItemId,
                                     static_cast<float>(costItemCount)))
                co_return;
        }
        const HeroRef hero = currentSelect;
        DicItem result;
        result.Set(genId, 0);
        for (const auto& piece : WornPieces(*hero)) result.Set(piece->genId, 0);
        for (const auto& [itemId, amount] : HeroUi::Summed(
                 ConfigAllUtilitites::GetTotalItemWhenResetCharacter(Config(), OwnLevel(*hero))))
            result.Set(itemId, amount);
        ResetFollowerRequest request;
        request.characterCardId = genId;
        const auto answer = co_await HeroRequests::ResetFollower(std::move(request));
        if (answer.Failed()) co_return;
        hero->level = 1;
        hero->equipments.clear();
        // A blessed hero keeps its own level in its slot, which the totem writes back.
        if (const auto slot = UserSaveUtilities::GetTotemSlotByGenId(Save(), genId))
            slot->originalLevel = 1;
        ServerManager& server = ServerManager::Instance();
        server.HandleRewardResponse(answer);
        server.RefreshTotem();
        CalculatorCombatPower::HaveHeroChangePower(genId);
        server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
        ShowPanel();
        MarkFormationChanged();
        HeroAnalytics::SelectContent("reset", "reset_button_reset");
        HideSubLoading();
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = result;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        ShowNothingChosen();
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::General, "Ex: {}", error.what());
        failure = error.what();
    }
    if (!failure.empty()) co_await ShowFailure(failure);
}

// ---- The lodge ------------------------------------------------------------------------------

void SpiritLodgeScene::OnAwake() {
    btnBack->onClick = Call(&SpiritLodgeScene::OnKeyBack);
    toggleList->onTabChanged = Call(&SpiritLodgeScene::OnTapToggle);
}

void SpiritLodgeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    ShowOverlayMenu(false);
    const std::string tab = data ? data->URLTapIndex : std::string();
    const int index = tab == "0" ? kTabReset : tab == "2" ? kTabRevert : kTabRetire;
    toggleList->SelectWithoutNotify(index);
    panelReset->SetActive(false);
    panelRetire->SetActive(false);
    panelRevert->SetActive(false);
    OnTapToggle(index);
}

void SpiritLodgeScene::OnTapToggle(int index) {
    static constexpr const char* kContent[] = {"f_reset", "f_retire", "f_revert"};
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
    tutorial->ShowFeatureTutorial(feature, 0, tabs[kPointsAt[index]]->GetNode(), [feature] {
        TutorialManager* manager = TutorialManager::Instance();
        if (!manager) return;
        manager->SaveCompletedFeaturePart(feature, TutorialManager::kFinished);
        manager->RemoveFeatureTrigger(feature);
    });
}

void SpiritLodgeScene::OnKeyBack() {
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    gotoListener =
        FeatureNavigator::Instance().onGotoFeature.Connect([this](const std::string& key) {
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
