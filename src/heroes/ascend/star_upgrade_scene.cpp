#include "heroes/ascend/star_upgrade_scene.h"
#include "heroes/lodge/hero_ui.h"
#include "services/menu/menu_texts.h"

#include <algorithm>
#include <stdexcept>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/util/collections.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/animator_controller.h"
#include "engine/animation/clip/clip.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/roster/hero_panels.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/menu/overlay_visibility.h"
#include "services/navigator/feature_navigator.h"
#include "services/offers/flash_sales.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/overlay/overlay_popup.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeatureAutoMerge = "autoMergeHero";
constexpr std::string_view kEliteRarity = "Elite";
constexpr std::string_view kHeroSource = "f_star_upgrade";
constexpr std::string_view kRaceFilters[] = {"All",     "Human",    "Beast",
                                             "Machine", "Immortal", "Transcended"};
constexpr int kHighlightAppearFrames = 5;
constexpr float kTwinkleHigh = 0.75F;
constexpr float kTwinkleLow = 0.15F;
constexpr double kTwinkleSeconds = 0.65;
constexpr double kButtonFadeSeconds = 0.25;
constexpr double kPreviewFadeSeconds = 0.2;
constexpr int kPreviewWaitMs = 500;
constexpr int kResultAttackMs = 3500;
constexpr int kResultStatsMs = 1000;
constexpr int kResultEndMs = 1500;
constexpr int kBoosterDelayMs = 2000;

// The twinkle of plus icons and highlight arrows, shared by every star-upgrade screen.
Engine::Tween& TwinkleTween() {
    static Engine::Tween tween;
    return tween;
}

// The one listener of the navigator that the screen leaves behind, replaced on every exit.
Engine::Connection& GotoListener() {
    static Engine::Connection connection;
    return connection;
}

std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

std::string FactionKey(char faction) {
    switch (faction) {
        case 'B':
            return "STRING_RACE_BEAST";
        case 'H':
            return "STRING_RACE_HUMAN";
        case 'I':
            return "STRING_RACE_IMMORTAL";
        case 'M':
            return "STRING_RACE_MACHINE";
        case 'T':
            return "STRING_RACE_TRANSCENDED";
        default:
            return "STRING_RACE_";
    }
}

// The colour of a star's text in the header, as six hexadecimal digits.
std::string StarColourHex(int star) {
    constexpr std::string_view kStarColours[] = {"ffffff", "8fd16a", "5fb4ff",
                                                 "c58cff", "ffb347", "ff6b6b"};
    const int band = std::clamp((star - 1) / 3, 0, static_cast<int>(std::size(kStarColours)) - 1);
    return std::string(kStarColours[band]);
}

// Power, level cap and main stats of a hero without gear at a star, as one line each.
std::string PreviewText(const InventoryCharacterCard& card, int star) {
    CharacterInfo info;
    info.CharacterId = card.characterId;
    info.GenId = card.genId;
    info.Level = card.level;
    info.Star = star;
    const BonusStatList stats = CalculatorCombatPower::GetAllStats(info);
    return Engine::FormatText(
        "{0} {1}\n{2} {3}\n{4} {5}\n{6} {7}\n{8} {9}", ScreenTexts::Tr("STRING_POWER"),
        NumberFormatUtil::FormatMoney(
            static_cast<double>(CalculatorCombatPower::FormalCombatPower(stats))),
        ScreenTexts::Tr("STRING_LV"), Utilities::GetLevelLimitByStar(star),
        ScreenTexts::Tr("STRING_STAT_HP"),
        CalculatorCombatPower::ToStringFormat(StatType::MaxHp, StatValue(stats, StatType::MaxHp)),
        ScreenTexts::Tr("STRING_STAT_ATK"),
        CalculatorCombatPower::ToStringFormat(StatType::Attack, StatValue(stats, StatType::Attack)),
        ScreenTexts::Tr("STRING_STAT_DEF"),
        CalculatorCombatPower::ToStringFormat(StatType::Defence,
                                              StatValue(stats, StatType::Defence)));
}

// A view of the comparison layouts, wherever in them it stands.
template <typename T>
std::shared_ptr<T> PartOf(const Engine::Node& root, const std::string& name) {
    const auto node = root.FindDeep(name);
    std::shared_ptr<T> part;
    if (node) {
        const auto found = node->GetAllInChildren<T>(true);
        if (!found.empty()) part = found.front();
    }
    if (!part) throw std::invalid_argument("the ascension's comparison lacks " + name);
    return part;
}

// The cards and star displays of a hero before and after one more star, and their stats.
void FillComparison(Engine::Node& cards, Engine::Node& stats,
                    const Engine::Ref<InventoryCharacterCard>& now,
                    const Engine::Ref<InventoryCharacterCard>& next) {
    PartOf<CharacterCardViewItem>(cards, "cardNow")->SetData(now);
    PartOf<CharacterCardViewItem>(cards, "cardNext")->SetData(next);
    PartOf<RarityStarUI>(cards, "starNow")->Active(now->star);
    PartOf<RarityStarUI>(cards, "starNext")->Active(next->star);
    PartOf<Engine::Label>(stats, "textNow")->SetText(PreviewText(*now, now->star));
    PartOf<Engine::Label>(stats, "textNext")->SetText(PreviewText(*next, next->star));
}

// The light behind the screen: it breathes, turns and glows, one move after another.
Engine::AnimatorControllerPtr BackgroundController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        auto breathe = std::make_shared<Engine::Clip>("breathe", 4.0f);
        breathe->Curve("", Engine::ClipProperty::Scale, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0))
            .Key(2.0f, glm::vec4(1.08f, 1.08f, 1, 0))
            .Key(4.0f, glm::vec4(1, 1, 1, 0));
        auto turn = std::make_shared<Engine::Clip>("turn", 6.0f);
        turn->Curve("", Engine::ClipProperty::Euler, Engine::Interpolation::Linear)
            .Key(0, glm::vec4(0))
            .Key(6.0f, glm::vec4(0, 0, -90, 0));
        auto glow = std::make_shared<Engine::Clip>("glow", 3.0f);
        glow->Curve("", Engine::ClipProperty::Colour, Engine::Interpolation::Cubic)
            .Key(0, glm::vec4(1, 1, 1, 0.22f))
            .Key(1.5f, glm::vec4(1, 1, 1, 0.42f))
            .Key(3.0f, glm::vec4(1, 1, 1, 0.22f));
        return Engine::AnimatorController::FromClips({breathe, turn, glow});
    }();
    return controller;
}

}  // namespace

void StarUpgradeScene::OnAwake() {
    btnBack->onClick = Call(&StarUpgradeScene::OnKeyBack);
    // The background's animations in its own order; the listener is set once.
    backgroundAnimator = backgroundSkeleton->Get<Engine::Animator>();
    if (!backgroundAnimator) backgroundAnimator = backgroundSkeleton->Add<Engine::Animator>();
    backgroundAnimator->SetController(BackgroundController());
    std::vector<std::string> animations;
    for (const auto& state : backgroundAnimator->Controller()->states)
        animations.push_back(state.name);
    backgroundCycle = BackgroundAnimationCycle(std::move(animations));
    backgroundAnimator->onPassComplete = [this](const std::string&) { PlayNextBackground(); };
    gridRowTemplate->GetNode()->SetActive(false);
    panelAuto->starUpgradeScene = this;
    autoAscendHandler = std::make_unique<AutoAscendHandler>(autoButton.Ptr(), panelAuto.Ptr());
    smartAscendHandler = std::make_unique<SmartAscendHandler>(smartButton.Ptr(), panelAuto.Ptr());
}

void StarUpgradeScene::Init() {
    isInitialized = true;
    CharacterStarUpgradeViewItem* slots[] = {&*slot0, &*slot1, &*slot2};
    for (int i = 0; i < kSlots; ++i) {
        slots[i]->isSlot = true;
        slots[i]->Card().OnClickedSelf = [this, i](CharacterCardViewItem&) {
            const auto& model = Slot(i).Model();
            OnSelectedCardClicked(model ? model->card : Engine::Ref<InventoryCharacterCard>(), i);
        };
    }
    ascendButton->onClick = Call(&StarUpgradeScene::OnAscensionButtonClicked);
    blockAutoButton->onClick = Call(&StarUpgradeScene::OnTapBlockAutoStarUp);
    raceFilter->onTabChanged = [this](int) { ReloadScroller(); };
    // The buttons that confirm a merge also look, a little later, for the booster offer the
    // server may have attached to its answer.
    const auto offerBooster = Call(&StarUpgradeScene::ShowBosterLevelupBundle);
    detailsOk->onClick = [confirm = Call(&StarUpgradeScene::OnOkButtonClicked), offerBooster] {
        confirm();
        offerBooster();
    };
    detailsCancel->onClick = Call(&StarUpgradeScene::HideDetails);
    noticeConfirm->onClick = [confirm = Call(&StarUpgradeScene::OnNoticeConfirmButtonClicked),
                              offerBooster] {
        confirm();
        offerBooster();
    };
    noticeCancel->onClick = Call(&StarUpgradeScene::HideNotice);
    resultClose->onClick = Call(&StarUpgradeScene::OnClosePanelResultButtonClicked);
    if (auto* localization = LocalizationManager::TryInstance()) {
        languageChanged =
            localization->OnLanguageChanged.Connect([this](int) { OnLangageChanged(); });
    }
    if (!TwinkleTween().IsValid()) {
        CharacterStarUpgradeViewItem::PlusTwinkleValue = kTwinkleHigh;
        TwinkleTween() =
            Engine::TweenFloat(
                kTwinkleHigh, kTwinkleLow, kTwinkleSeconds,
                [](float value) { CharacterStarUpgradeViewItem::PlusTwinkleValue = value; })
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Yoyo);
    }
}

void StarUpgradeScene::RestartBackground() {
    if (TwinkleTween().IsValid()) TwinkleTween().Play();
    if (!backgroundAnimator) return;
    backgroundAnimator->Stop();
    PlayNextBackground();
}

void StarUpgradeScene::OnDisable() {
    if (TwinkleTween().IsValid()) TwinkleTween().Pause();
    Controller::OnDisable();
}

void StarUpgradeScene::PlayNextBackground() {
    const std::string next = backgroundCycle.Next(Utilities::SharedRandom());
    if (backgroundAnimator && !next.empty()) backgroundAnimator->Play(next);
}

void StarUpgradeScene::LateUpdate() {
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    cards.reserve(gridPool.size());
    for (CharacterStarUpgradeViewItem* cell : gridPool) {
        if (cell->GetNode()->ActiveInHierarchy())
            cards.push_back(
                std::static_pointer_cast<CharacterCardViewItem>(cell->Card().shared_from_this()));
    }
    KeepButtonsInView(*ascendScroll, cards);
    // A highlight switched on plays its appear animation for a few frames only.
    if (highlightAppearFrames > 0 && --highlightAppearFrames == 0)
        CharacterStarUpgradeViewItem::IsUseHighlightAppear = false;
}

void StarUpgradeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    RestartBackground();
    ShowOverlayMenu(false);
    HideCharacterView3D();
    if (!isInitialized) {
        Init();
    } else if (TwinkleTween().IsValid()) {
        TwinkleTween().Play();
    }
    IsAsyncComplete = true;
    raceFilter->SelectWithoutNotify(0);
    panelDetails->SetActive(false);
    panelNotice->SetActive(false);
    panelResult->SetActive(false);
    panelAuto->Hide();
    RefreshData();
}

void StarUpgradeScene::OnHidden() {
    Controller::OnHidden();
    if (TwinkleTween().IsValid()) TwinkleTween().Pause();
    ShowOverlayMenu(true);
}

void StarUpgradeScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    RefreshData();
}

void StarUpgradeScene::OnKeyBack() {
    if (panelNotice->ActiveSelf()) return HideNotice();
    if (panelDetails->ActiveSelf()) return HideDetails();
    if (panelResult->ActiveSelf()) {
        if (!isShowingResultFx) OnClosePanelResultButtonClicked();
        return;
    }
    if (panelAuto->IsShown()) return panelAuto->Hide();
    HideCharacterView3D();
    selectedCards.clear();
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    if (auto* navigator = &FeatureNavigator::Instance()) {
        // Replaces the listener of an earlier exit, so they never pile up.
        GotoListener() = navigator->onGotoFeature.Connect(&StarUpgradeScene::OnGotoSuccess);
    }
    Controller::OnKeyBack();
}

void StarUpgradeScene::OnGotoSuccess(const std::string& featureName) {
    auto* sound = SoundManager::TryInstance();
    if (!sound) return;
    if (featureName == "s_base_menu") sound->SetBgm(BgmId::ENV_Camp);
    if (featureName == "s_collectHeroesMain") sound->SetBgm(BgmId::Combat);
}

CharacterStarUpgradeViewItem& StarUpgradeScene::Slot(int index) const {
    switch (index) {
        case 0:
            return *slot0;
        case 1:
            return *slot1;
        default:
            return *slot2;
    }
}

std::shared_ptr<CharacterStarUpgradeModel> StarUpgradeScene::ModelOf(
    const InventoryCharacterCard& card) const {
    const auto* model = characterModelDic.Find(card.genId);
    return model ? *model : nullptr;
}

// ---- Listing ---------------------------------------------------------------------------------

void StarUpgradeScene::GetAllCharacterStarUpgradeModels() {
    characterModelDic.Clear();
    inventoryCharacterStarUpgradeModels.clear();
    for (const auto& card : StarUpgradeRules::ListedHeroes()) {
        auto model = std::make_shared<CharacterStarUpgradeModel>();
        model->card = card;
        model->onClick = Call(&StarUpgradeScene::OnCharacterButtonClicked);
        inventoryCharacterStarUpgradeModels.push_back(model);
        characterModelDic.Set(card->genId, model);
    }
}

void StarUpgradeScene::CheckNotifyAvailableCard() {
    CardList cards;
    for (const auto& model : inventoryCharacterStarUpgradeModels) cards.push_back(model->card);
    StarUpgradeRules::MarkUpgradeable(cards);
}

void StarUpgradeScene::CharacterStarUpgradeModelSort(
    std::vector<std::shared_ptr<CharacterStarUpgradeModel>>& models) {
    // The hero order is no strict ordering on its own; its Sort makes one.
    std::vector<std::shared_ptr<CharacterStarUpgradeModel>> empty;
    CharacterCardList cards;
    Engine::OrderedMap<std::string, std::shared_ptr<CharacterStarUpgradeModel>> byGenId;
    for (const auto& model : models) {
        if (!model || !model->card) {
            empty.push_back(model);
            continue;
        }
        cards.push_back(model->card);
        byGenId.Set(model->card->genId, model);
    }
    AlstarCharactorCardSort::Sort(cards);
    models = std::move(empty);
    for (const auto& card : cards) models.push_back(byGenId.Get(card->genId));
}

std::string StarUpgradeScene::RaceFilterText() const {
    const int tab = raceFilter->Selected();
    if (tab < 0 || tab >= static_cast<int>(std::size(kRaceFilters))) return "All";
    return std::string(kRaceFilters[tab]);
}

void StarUpgradeScene::RefreshData() {
    HideCharacterInfoView();
    selectedCards.clear();
    maxSelectedSlot = 0;
    selectableList.clear();
    unselectableList.clear();
    HideAllSlots();
    GetAllCharacterStarUpgradeModels();
    CheckNotifyAvailableCard();
    CharacterStarUpgradeModelSort(inventoryCharacterStarUpgradeModels);
    ReloadScroller();
    if (!autoAscendHandler->CheckAutoAvailableCard(trialFree)) smartAscendHandler->Check(trialFree);
    CheckButtonsVisible();
    CheckInfoText();
}

void StarUpgradeScene::ReloadScroller() {
    std::erase_if(inventoryCharacterStarUpgradeModels,
                  [](const auto& model) { return model->card && model->card->isTrialHero; });
    trialFree.clear();
    for (const auto& model : inventoryCharacterStarUpgradeModels) trialFree.push_back(model->card);
    const std::string filter = RaceFilterText();
    filteredCharacterStarUpgradeModels.clear();
    for (const auto& model : inventoryCharacterStarUpgradeModels) {
        if (model->MatchRace(filter)) filteredCharacterStarUpgradeModels.push_back(model);
    }
    // Rows of as many cells as the row template holds; the last one hides what it does not need.
    const int perRow = static_cast<int>(gridRowTemplate->ItemViews().size());
    const int count = static_cast<int>(filteredCharacterStarUpgradeModels.size());
    ContainerUtilities::UpdateContainer<StarUpgradeRowView>(
        rowPool, gridRowTemplate.Ptr(), *ascendScroll->GetNode()->Require("content"),
        StarUpgradeRowView::RowCount(count, perRow), [&](StarUpgradeRowView& row, int r) {
            row.SetData(filteredCharacterStarUpgradeModels, r * perRow,
                        std::min(count - 1, r * perRow + perRow - 1));
        });
    gridPool.clear();
    for (const auto& row : rowPool) {
        if (!row->GetNode()->ActiveSelf()) continue;
        for (CharacterStarUpgradeViewItem* cell : row->ItemViews())
            if (cell->GetNode()->ActiveSelf()) gridPool.push_back(cell);
    }
    txtEmpty->GetNode()->SetActive(filteredCharacterStarUpgradeModels.empty());
}

void StarUpgradeScene::RefreshVisibleCells() {
    for (const auto& row : rowPool)
        if (row->GetNode()->ActiveSelf()) row->RefreshCellView();
}

CharacterStarUpgradeViewItem* StarUpgradeScene::TryGetItemViewByGenId(
    const std::string& genId) const {
    for (const auto& row : rowPool) {
        if (!row->GetNode()->ActiveSelf()) continue;
        if (auto* cell = row->TryGetItemViewByGenId(genId)) return cell;
    }
    return nullptr;
}

// ---- Requirements and eligibility ------------------------------------------------------------

std::optional<StarRequirement> StarUpgradeScene::GetCardCheckInfo(
    const InventoryCharacterCard& targetCard) {
    raceCheck = StarUpgradeRules::FactionLetter(targetCard.characterId);
    charIdCheck = targetCard.characterId;
    return StarUpgradeRules::Requirement(targetCard.characterId, targetCard.star);
}

void StarUpgradeScene::UpdateSelectableCards(const InventoryCharacterCard& mainCard) {
    const auto need = GetCardCheckInfo(mainCard);
    // A base without a next-star row takes no materials: nothing is eligible.
    maxSelectedSlot = need ? need->quantityRequire + 1 : 1;
    starCheck = need ? need->starRequire : 0;
    checkExactlyId = need ? need->sameId : true;
    StarUpgradeRules::FilterSelectableCards(trialFree, need ? need->starRequire : -1, raceCheck,
                                            checkExactlyId ? mainCard.characterId : std::string(),
                                            {mainCard.genId}, selectableList, unselectableList);
    for (const auto& card : selectableList) {
        if (auto model = ModelOf(*card)) model->choosable = true;
    }
    for (const auto& card : unselectableList) {
        if (auto model = ModelOf(*card)) model->choosable = false;
    }
}

// ---- Taps ------------------------------------------------------------------------------------

void StarUpgradeScene::OnCharacterButtonClicked(Engine::Ref<InventoryCharacterCard> cardData) {
    if (busy || !cardData) return;
    const auto model = ModelOf(*cardData);
    if (!model) return;
    if (selectedCards.empty()) {
        if (cardData->star >= Utilities::GetMaxCharacterStar(cardData->characterId)) {
            auto message = PopupMessage::Notice("POPUP_STAR_UPGRADE_MAX");
            SceneManager::Instance().Popup(std::string(PopupMessage::kScene), message);
            return;
        }
        SelectBaseCard(cardData);
        return;
    }
    if (!model->choosable) return HeroUi::MidToast(ScreenTexts::Tr("STRING_STAR_UPGRADE_CANT_USE"));
    if (model->isBase) return DeselectBaseCard(cardData);
    if (std::find(selectedCards.begin(), selectedCards.end(), cardData) != selectedCards.end())
        return DeselectFoodCard(cardData);
    if (static_cast<int>(selectedCards.size()) < maxSelectedSlot) return SelectFoodCard(cardData);
    HeroUi::MidToast(ScreenTexts::Tr("STRING_STAR_UPGRADE_SELECT_DONE"));
}

void StarUpgradeScene::UnblockInput() {
    if (inputLocks.empty()) return;
    UnLockUserInterface(inputLocks.front());
    inputLocks.erase(inputLocks.begin());
}

Engine::Task<> StarUpgradeScene::SelectBaseCard(Engine::Ref<InventoryCharacterCard> cardData) {
    inputLocks.push_back(LockUserInterface());
    selectedCards.push_back(cardData);
    slot0->HideSuggest();
    slot0->SetData(ModelOf(*cardData));
    const auto model = ModelOf(*cardData);
    model->isSelected = true;
    model->isBase = true;
    UpdateSelectableCards(*cardData);
    hasFoodForBaseCard = !selectableList.empty();
    ToggleHighlightEffectOnSelectableCards(true);
    CheckButtonsVisible();
    UpdateSelectedSlot(maxSelectedSlot);
    CheckInfoText();
    slot0->SetData(model);
    co_await NextFrame();
    HandleFlyCard(cardData, 0, [this] { slotRow->Get<CanvasGroup>()->alpha = 1; });
    RefreshVisibleCells();
    if (hasFoodForBaseCard) ScrollToFirstSelectableCard(*selectableList.front());
    ShowCharacterInfoView(*cardData);
    ShowCharacterView3D(cardData->characterId);
    auto preview = baseStand->GetNode()->Get<CanvasGroup>();
    if (preview) preview->alpha = 0;
    co_await NextFrame();
    co_await Delay(kPreviewWaitMs);
    if (preview) co_await Engine::FadeTo(*preview, 1, kPreviewFadeSeconds).SetLink(*this).Wait();
    UnblockInput();
}

void StarUpgradeScene::SelectFoodCard(Engine::Ref<InventoryCharacterCard> cardData) {
    inputLocks.push_back(LockUserInterface());
    selectedCards.push_back(cardData);
    const auto model = ModelOf(*cardData);
    model->isSelected = true;
    model->isHighlight = false;
    std::erase(selectableList, cardData);
    RefreshVisibleCells();
    const int index = static_cast<int>(selectedCards.size()) - 1;
    HandleFlyCard(cardData, index, [this, index, model] {
        UnblockInput();
        Slot(index).HideSuggest();
        Slot(index).SetData(model);
    });
    CheckButtonsVisible();
}

void StarUpgradeScene::DeselectFoodCard(Engine::Ref<InventoryCharacterCard> cardData) {
    const auto at = std::find(selectedCards.begin(), selectedCards.end(), cardData);
    if (at == selectedCards.end()) return;
    const int index = static_cast<int>(at - selectedCards.begin());
    int freed = index;
    if (index == 1 && selectedCards.size() == 3) {
        // The second material moves up into the first place.
        slot1->SetData(ModelOf(*selectedCards[2]));
        freed = 2;
    }
    Slot(freed).Clear();
    Slot(freed).ShowSuggestView(raceCheck, charIdCheck, starCheck, checkExactlyId,
                                hasFoodForBaseCard);
    selectedCards.erase(at);
    const auto model = ModelOf(*cardData);
    model->isSelected = false;
    model->isHighlight = true;
    selectableList.push_back(cardData);
    CheckButtonsVisible();
    RefreshVisibleCells();
}

void StarUpgradeScene::DeselectBaseCard(Engine::Ref<InventoryCharacterCard> baseCard) {
    PlayUiSound(UiClipId::Summon_Ascend_btn);
    HideCharacterView3D();
    for (size_t i = 1; i < selectedCards.size(); ++i) {
        const auto model = ModelOf(*selectedCards[i]);
        model->isSelected = false;
        model->isHighlight = true;
        selectableList.push_back(selectedCards[i]);
    }
    selectedCards.clear();
    CheckButtonsVisible();
    CheckInfoText();
    ResetSelectableCards(*baseCard);
    RefreshVisibleCells();
}

void StarUpgradeScene::ResetSelectableCards(const InventoryCharacterCard& baseCard) {
    if (const auto model = ModelOf(baseCard)) {
        model->isSelected = false;
        model->isBase = false;
    }
    ToggleHighlightEffectOnSelectableCards(false);
    for (const auto& card : selectableList) {
        if (auto model = ModelOf(*card)) model->isSelected = false;
    }
    for (const auto& card : unselectableList) {
        if (auto model = ModelOf(*card)) model->choosable = true;
    }
    maxSelectedSlot = 0;
    HideAllSlots();
    HideCharacterInfoView();
}

void StarUpgradeScene::OnSelectedCardClicked(Engine::Ref<InventoryCharacterCard> card, int index) {
    if (busy) return;
    if (card && index < static_cast<int>(selectedCards.size())) {
        OnCharacterButtonClicked(selectedCards[static_cast<size_t>(index)]);
        return;
    }
    if (index == 0 || selectedCards.empty()) return;
    if (hasFoodForBaseCard) {
        ToggleHighlightEffectOnSelectableCards(true);
        RefreshVisibleCells();
        return;
    }
    ShowRequirementToast();
}

void StarUpgradeScene::ShowRequirementToast() {
    if (selectedCards.empty()) return;
    const InventoryCharacterCard& base = *selectedCards.front();
    const std::string count = Engine::FormatText("{0}", maxSelectedSlot);
    const std::string star =
        ScreenTexts::Tr(Engine::FormatText("STRING_RARITY_STAR_{0}", starCheck));
    std::string text;
    if (checkExactlyId) {
        text = Replace(ScreenTexts::Tr("STRING_STAR_UPGRADE_REQUIRE_HERO"), "{X}", count);
        text = Replace(text, "{Rarity Level Req}", star);
        text = Replace(text, "{Hero name}", ScreenTexts::Tr("CHARACTER_" + base.characterId));
    } else {
        text = Replace(ScreenTexts::Tr("STRING_STAR_UPGRADE_REQUIRE_RACE"), "{X}", count);
        text = Replace(text, "{Faction}", ScreenTexts::Tr(FactionKey(raceCheck)));
        text = Replace(text, "{Rarity Level Req}", star);
    }
    HeroUi::MidToast(text);
}

void StarUpgradeScene::OnAscensionButtonClicked() {
    if (static_cast<int>(selectedCards.size()) != maxSelectedSlot || maxSelectedSlot < 2)
        return HeroUi::MidToast(ScreenTexts::Tr("STRING_STAR_UPGRADE_ADD_HERO"));
    ShowDetails();
}

void StarUpgradeScene::OnTapBlockAutoStarUp() {
    ToastMessageController::Show(MenuTexts::UnlockTextOfFeature(kFeatureAutoMerge));
}

// ---- Views -----------------------------------------------------------------------------------

void StarUpgradeScene::HideAllSlots() {
    for (int i = 0; i < kSlots; ++i) {
        Slot(i).Clear();
        Slot(i).HideSuggest();
        Slot(i).GetNode()->SetActive(false);
    }
    slotRow->Get<CanvasGroup>()->alpha = 0;
}

void StarUpgradeScene::UpdateSelectedSlot(int amount) {
    for (int i = 0; i < kSlots; ++i) {
        CharacterStarUpgradeViewItem& slot = Slot(i);
        if (i < static_cast<int>(selectedCards.size())) {
            slot.HideSuggest();
        } else {
            slot.ShowSuggestView(raceCheck, charIdCheck, starCheck, checkExactlyId,
                                 hasFoodForBaseCard);
        }
        slot.GetNode()->SetActive(i < amount);
    }
}

void StarUpgradeScene::HandleFlyCard(Engine::Ref<InventoryCharacterCard> cardData,
                                     int selectedCardViewIndex, std::function<void()> callback) {
    CharacterStarUpgradeViewItem* cell = TryGetItemViewByGenId(cardData->genId);
    if (!cell) {
        Engine::LogWarning(Engine::LogChannel::General,
                           "FindActiveViewItemByGenId failed! genId:{}", cardData->genId);
        if (callback) callback();
        return;
    }
    cardFlyHandler->Show(cardData, *cell->GetNode(), *Slot(selectedCardViewIndex).GetNode(),
                         std::move(callback));
}

void StarUpgradeScene::ToggleHighlightEffectOnSelectableCards(bool isOn) {
    for (const auto& card : selectableList) {
        if (auto model = ModelOf(*card)) model->isHighlight = isOn;
    }
    if (isOn) {
        CharacterStarUpgradeViewItem::IsUseHighlightAppear = true;
        highlightAppearFrames = kHighlightAppearFrames;
    }
}

void StarUpgradeScene::ScrollToFirstSelectableCard(
    const InventoryCharacterCard& firstSelectableCard) {
    ascendScroll->StopMovement();
    const auto at = std::find_if(
        filteredCharacterStarUpgradeModels.begin(), filteredCharacterStarUpgradeModels.end(),
        [&](const auto& model) { return model->card->genId == firstSelectableCard.genId; });
    if (at == filteredCharacterStarUpgradeModels.end()) {
        Engine::LogWarning(Engine::LogChannel::General,
                           "ScrollToFirstSelectableCard Failed! card:{}",
                           firstSelectableCard.genId);
        return;
    }
    // The row of the hero: its index in the list divided by the cells of a row.
    const auto index = static_cast<size_t>(at - filteredCharacterStarUpgradeModels.begin());
    const size_t perRow = gridRowTemplate->ItemViews().size();
    const size_t row = perRow ? index / perRow : 0;
    if (row >= rowPool.size()) return;
    if (auto rect = rowPool[row]->GetNode()->Get<Engine::RectTransform>())
        ScrollRectUtil::ScrollToYPos(*ascendScroll, *rect, kButtonFadeSeconds);
}

void StarUpgradeScene::ShowCharacterInfoView(const InventoryCharacterCard& cardData) {
    emptyHint->SetActive(false);
    infoView->SetActive(true);
    // The name takes the colour of the star's text, as the warning panel's names do.
    baseName->SetText(Engine::FormatText("<color=#{0}>{1}</color>", StarColourHex(cardData.star),
                                         ScreenTexts::Tr("CHARACTER_" + cardData.characterId)));
    baseTitle->SetText(ScreenTexts::Tr("TITLE_" + cardData.characterId));
    baseStars->SetText(Engine::FormatText("★ {0}", cardData.star));
    baseStarView->Active(cardData.star);
}

void StarUpgradeScene::HideCharacterInfoView() {
    emptyHint->SetActive(true);
    infoView->SetActive(false);
    baseName->SetText("");
    baseTitle->SetText("");
}

void StarUpgradeScene::ShowCharacterView3D(const std::string& characterId) {
    baseStand->Show(characterId);
}

void StarUpgradeScene::HideCharacterView3D() {
    baseStand->Clear();
}

void StarUpgradeScene::CheckButtonsVisible() {
    if (selectedCards.empty()) {
        ascendButton->GetNode()->SetActive(false);
        if (Utilities::CheckUnlockFeature(kFeatureAutoMerge)) {
            blockAutoButton->GetNode()->SetActive(false);
            if (autoAscendHandler->TryShowButton()) {
                smartAscendHandler->HideButton();
            } else {
                smartAscendHandler->TryShowButton();
            }
        } else {
            // The blocker over the automatic button tells when the feature opens.
            blockAutoButton->GetNode()->SetActive(true);
            autoAscendHandler->HideButton();
            smartAscendHandler->HideButton();
        }
        return;
    }
    blockAutoButton->GetNode()->SetActive(false);
    autoAscendHandler->HideButton();
    smartAscendHandler->HideButton();
    if (ascendButton->GetNode()->ActiveSelf()) return;
    ascendButton->GetNode()->SetActive(true);
    if (auto group = ascendButton->GetNode()->Get<CanvasGroup>()) {
        group->alpha = 0;
        Engine::FadeTo(*group, 1, kButtonFadeSeconds).SetLink(*this);
    }
}

void StarUpgradeScene::CheckInfoText() {
    infoText->SetText(ScreenTexts::Tr(selectedCards.empty() ? "STRING_STAR_UPGRADE_RAISE_HERO"
                                                            : "STRING_STAR_UPGRADE_ADD_HERO"));
}

void StarUpgradeScene::OnLangageChanged() {
    CheckInfoText();
}

// ---- Details, warning, confirmations, merge and result ---------------------------------------

void StarUpgradeScene::ShowDetails() {
    const InventoryCharacterCard& base = *selectedCards.front();
    mainCard = Engine::MakeRef<InventoryCharacterCard>(base);
    newCard = Engine::MakeRef<InventoryCharacterCard>(base);
    newCard->star = base.star + 1;
    FillComparison(*detailsCards, *detailsStats, mainCard, newCard);
    if (selectedCards.size() > 1) detailsMaterial0->SetData(selectedCards[1]);
    detailsMaterial1Box->SetActive(selectedCards.size() > 2);
    if (selectedCards.size() > 2) detailsMaterial1->SetData(selectedCards[2]);
    panelDetails->SetActive(true);
}

void StarUpgradeScene::HideDetails() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelDetails->SetActive(false);
}

void StarUpgradeScene::HideNotice() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelNotice->SetActive(false);
}

Engine::Task<> StarUpgradeScene::OnOkButtonClicked() {
    eliteCards.clear();
    std::vector<Engine::Ref<InventoryCharacterCard>> elite;
    for (size_t i = 1; i < selectedCards.size(); ++i) {
        const FollowerCharacter* row = RowOf(selectedCards[i]->characterId);
        if (row && row->baseRarity == kEliteRarity) {
            eliteCards.push_back(selectedCards[i]->genId);
            elite.push_back(selectedCards[i]);
        }
    }
    if (!elite.empty()) {
        // The warning names each Elite material in the colour of its star.
        std::string names;
        for (const auto& card : elite) {
            if (!names.empty()) names += ", ";
            names += Engine::FormatText("<material=\"{0}\"><color=#{1}>{2}</color></material>",
                                        noticeText->StyleName(), StarColourHex(card->star),
                                        ScreenTexts::Tr("CHARACTER_" + card->characterId));
        }
        noticeText->SetText(
            Replace(ScreenTexts::Tr("STRING_STAR_UPGRADE_WARNING"), "{HeroName}", names));
        CharacterCardViewItem* views[] = {&*noticeCard0, &*noticeCard1};
        for (size_t i = 0; i < std::size(views); ++i) {
            views[i]->GetNode()->SetActive(i < elite.size());
            if (i < elite.size()) views[i]->SetData(elite[i]);
        }
        panelNotice->SetActive(true);
        co_return;
    }
    panelDetails->SetActive(false);
    co_await StartAscension({});
}

Engine::Task<> StarUpgradeScene::OnNoticeConfirmButtonClicked() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelDetails->SetActive(false);
    panelNotice->SetActive(false);
    co_await StartAscension({});
}

Engine::Task<> StarUpgradeScene::StartAscension(std::vector<std::string> listId) {
    for (const auto& card : selectedCards) listId.push_back(card->genId);
    if (listId.empty()) co_return;
    const bool inTotem = StarUpgradeMerge::CheckInTotem(listId);
    if (inTotem || StarUpgradeMerge::CheckInFormation(listId)) {
        const int answer = co_await OverlayPopup::Instance().Show(
            "STRING_NOTICE",
            inTotem ? "STRING_SELECTED_HERO_IN_TOTEM" : "STRING_SELECTED_HERO_IN_FORMATION",
            "STRING_OK", "STRING_CANCEL", true);
        if (answer == WarningPanel::kCancelled) co_return;
    }
    const Engine::Ref<InventoryCharacterCard> base = OwnedHeroes::Find(listId.front());
    if (!base) co_return;
    const bool special = StarUpgradeRules::IsSpecial(base->characterId) ||
                         StarUpgradeRules::RarityLetter(base->characterId) == 'L';
    if (special && StarUpgradeMerge::CheckHerroHigher(base->characterId, base->star)) {
        const std::string body =
            Engine::FormatText(ScreenTexts::Tr("STRING_CONFIRM_ASCEND"),
                               ScreenTexts::Tr("CHARACTER_" + base->characterId));
        const int answer = co_await OverlayPopup::Instance().Show(
            ScreenTexts::Tr("STRING_NOTICE"), body, ScreenTexts::Tr("STRING_OK"),
            ScreenTexts::Tr("STRING_CANCEL"), false);
        if (answer == WarningPanel::kCancelled) co_return;
    }
    co_await UpgradeStarAsync(std::move(listId));
}

void StarUpgradeScene::LogMerges(const std::vector<std::string>& upgradeList) {
    std::vector<const InventoryCharacterCard*> owned;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) owned.push_back(card.Get());
    AnalyticManager::AnalyticHeroesUserProperties(owned);
    for (const std::string& genId : upgradeList) {
        if (const auto card = OwnedHeroes::Find(genId)) {
            HeroAnalytics::MergeHero(card->star);
            HeroAnalytics::HeroEvent(card->characterId, card->star, std::string(kHeroSource));
        }
    }
}

Engine::Task<> StarUpgradeScene::UpgradeStarAsync(std::vector<std::string> listId) {
    busy = true;
    const Engine::Ref<InventoryCharacterCard> base = OwnedHeroes::Find(listId.front());
    const int oldStar = base ? base->star : 0;
    const MergeOutcome outcome = co_await StarUpgradeMerge::UpgradeStar({listId}, false);
    busy = false;
    if (!outcome.success) {
        RefreshData();
        co_return;
    }
    LogMerges(outcome.upgradeList);
    KeepAscendedCard(outcome);
    RefreshData();
    ShowResult(listId.front(), oldStar);
    if (!outcome.tempRewardItems.Empty()) {
        co_await WaitUntil([this] { return !panelResult->ActiveSelf(); });
        co_await ShowTempRewards(outcome.tempRewardItems);
    }
}

void StarUpgradeScene::ShowResult(std::string genId, int oldStar) {
    const auto card = OwnedHeroes::Find(genId);
    if (!card) return;
    // The cards of the details panel: the base before the merge and with its new star.
    if (!mainCard || mainCard->genId != genId || mainCard->star != oldStar) {
        mainCard = Engine::MakeRef<InventoryCharacterCard>(*card);
        mainCard->star = oldStar;
        newCard = Engine::MakeRef<InventoryCharacterCard>(*card);
        newCard->star = oldStar + 1;
    }
    FillComparison(*resultCards, *resultStats, mainCard, newCard);
    resultStats->SetActive(false);
    resultFx->SetActive(true);
    panelResult->SetActive(true);
    // The stands face the player unturned.
    resultStand->Show(card->characterId);
    isShowingResultFx = true;
    statFxShowed = false;
    PlayUiSound(UiClipId::Ascending_FX);
    StartRoutine(PlayResultEffects());
}

Engine::Task<> StarUpgradeScene::PlayResultEffects() {
    co_await DelayRealtime(kResultAttackMs);
    if (!statFxShowed) {
        if (Character3DModel* model = resultStand->Model(); model && model->BaseAnimator)
            model->BaseAnimator->SetTrigger(CharacterAnimation::kTriggerAttack);
        co_await DelayRealtime(kResultStatsMs);
        if (!statFxShowed) ShowResultStats();
    }
    co_await DelayRealtime(kResultEndMs);
    isShowingResultFx = false;
    FlashSales::PresentPending();
}

void StarUpgradeScene::ShowResultStats() {
    statFxShowed = true;
    resultFx->SetActive(false);
    resultStats->SetActive(true);
}

void StarUpgradeScene::ResultPopupSkip() {
    if (!isShowingResultFx || statFxShowed) return;
    ShowResultStats();
}

void StarUpgradeScene::OnClosePanelResultButtonClicked() {
    if (isShowingResultFx) return ResultPopupSkip();
    panelResult->SetActive(false);
    if (auto* sound = SoundManager::TryInstance())
        sound->StopUiSound(UiClipId::starup_character, this);
    OnClosedResultPanel();
}

void StarUpgradeScene::OnClosedResultPanel() {
    resultStand->Clear();
    HideCharacterView3D();
    TrySelectAscendedCard();
}

// An answer without a hero list leaves the hero kept from an earlier one.
void StarUpgradeScene::KeepAscendedCard(const MergeOutcome& outcome) {
    if (outcome.cacheCharacterFromAscension)
        cacheCharacterFromAscension = *outcome.cacheCharacterFromAscension;
}

void StarUpgradeScene::TrySelectAscendedCard() {
    if (cacheCharacterFromAscension.empty()) return;
    const auto card = OwnedHeroes::Find(cacheCharacterFromAscension);
    if (!card || !ModelOf(*card)) return;
    if (card->star >= Utilities::GetMaxCharacterStar(card->characterId)) {
        OnCharacterButtonClicked(card);  // tells that the top star is reached
        return;
    }
    const auto need = StarUpgradeRules::Requirement(card->characterId, card->star);
    if (need) {
        CardList eligible, others;
        StarUpgradeRules::FilterSelectableCards(
            trialFree, need->starRequire, StarUpgradeRules::FactionLetter(card->characterId),
            need->sameId ? card->characterId : std::string(), {card->genId}, eligible, others);
        if (static_cast<int>(eligible.size()) >= need->quantityRequire) SelectBaseCard(card);
    }
    cacheCharacterFromAscension.clear();
}

Engine::Task<> StarUpgradeScene::ShowBosterLevelupBundle() {
    co_await Delay(kBoosterDelayMs);
    User* save = GameData::TrySave();
    if (!save || !save->flashSale) co_return;
    FlashSaleData& sale = *save->flashSale;
    if (!sale.newBoosterOfferId.empty()) {
        const std::string offer = std::exchange(sale.newBoosterOfferId, {});
        FlashSales::Open(offer, BundleType::BoosterBundle,
                         ScreenTexts::Tr("STRING_BOOSTER_BUNDLE_MERGE_TEXT"), false);
    } else if (!sale.newSelectableBoosterOfferId.empty()) {
        const std::string offer = std::exchange(sale.newSelectableBoosterOfferId, {});
        FlashSales::Open(
            offer, BundleType::SelectableBundle,
            Engine::FormatText(ScreenTexts::Tr("STRING_BOOSTER_BUNDLE_SELECT_MERGE_TEXT")), false);
    }
}

Engine::Task<> StarUpgradeScene::ShowCommingSoon() {
    auto message = PopupMessage::Notice("STRING_COMING_SOON");
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            message);
}

// ---- Automatic and smart batches -------------------------------------------------------------

Engine::Task<> StarUpgradeScene::StartAutoAscend(std::vector<MergeGroup> listUpgradeIds) {
    busy = true;
    const MergeOutcome outcome = co_await StarUpgradeMerge::UpgradeStar(listUpgradeIds, true);
    busy = false;
    if (!outcome.success) {
        RefreshData();
        co_return;
    }
    LogMerges(outcome.upgradeList);
    KeepAscendedCard(outcome);
    RefreshData();
    if (outcome.tempRewardItems.Empty()) co_return;
    Engine::OrderedMap<std::string, float> rewards = SortBasedOnStar(outcome.tempRewardItems);
    co_await ShowTempRewards(std::move(rewards));
}

Engine::OrderedMap<std::string, float> StarUpgradeScene::SortBasedOnStar(
    const Engine::OrderedMap<std::string, float>& tempRewardItems) {
    // The upgraded heroes, highest star first, one each; the returned materials after them.
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    for (const auto& [id, amount] : tempRewardItems) {
        if (const auto card = OwnedHeroes::Find(id)) heroes.push_back(card);
    }
    Utilities::StableSort(heroes, [](const auto& a, const auto& b) { return a->star > b->star; });
    Engine::OrderedMap<std::string, float> rewards;
    for (const auto& card : heroes) rewards.Set(card->genId, 1.0F);
    for (const auto& [id, amount] : tempRewardItems) {
        if (!rewards.Contains(id)) rewards.Set(id, amount);
    }
    return rewards;
}

Engine::Task<> StarUpgradeScene::ShowTempRewards(Engine::OrderedMap<std::string, float> items) {
    // The heroes given back by a merge are shown like any reward.
    auto rewards = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : items) rewards->DictRewardItems[id] = amount;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), rewards);
}

}  // namespace Velkar
