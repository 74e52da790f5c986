#include "heroes/ascend/star_upgrade_scene.h"

#include <algorithm>

#include "battle/model/character_info.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/detail/overlay_visibility.h"
#include "heroes/model/owned_heroes.h"
#include "heroes/power/combat_power.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/sorting/sorter.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeatureAutoMerge = "autoMergeHero";
constexpr std::string_view kEliteRarity = "Elite";
constexpr std::string_view kHeroSource = "f_star_upgrade";

std::string Translate(std::string_view key) {
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    return ui ? ui->Translate(key) : std::string(key);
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

// Power, level cap and main stats of a hero without gear at a star, as one line each.
std::string PreviewText(const InventoryCharacterCard& card, int star) {
    CharacterInfo info;
    info.CharacterId = card.characterId;
    info.GenId = card.genId;
    info.Level = card.level;
    info.Star = star;
    const BonusStatList stats = CalculatorCombatPower::GetAllStats(info);
    return Engine::FormatText(
        "★ {0}\n{1} {2}\n{3} {4}\n{5} {6}\n{7} {8}\n{9} {10}", star, Translate("STRING_POWER"),
        NumberFormatUtil::FormatMoney(
            static_cast<double>(CalculatorCombatPower::FormalCombatPower(stats))),
        Translate("STRING_LV"), Utilities::GetLevelLimitByStar(star), Translate("STRING_STAT_HP"),
        CalculatorCombatPower::ToStringFormat(StatType::MaxHp, StatValue(stats, StatType::MaxHp)),
        Translate("STRING_STAT_ATK"),
        CalculatorCombatPower::ToStringFormat(StatType::Attack, StatValue(stats, StatType::Attack)),
        Translate("STRING_STAT_DEF"),
        CalculatorCombatPower::ToStringFormat(StatType::Defence,
                                              StatValue(stats, StatType::Defence)));
}

}  // namespace

void StarUpgradeScene::OnAwake() {
    btnBack->onClick = Call(&StarUpgradeScene::OnKeyBack);
    raceFilter->onTabChanged = [this](int) { ReloadScroller(); };
    ascendButton->onClick = Call(&StarUpgradeScene::OnAscensionButtonClicked);
    autoButton->onClick = [this] { ShowProposals(false); };
    smartButton->onClick = [this] { ShowProposals(true); };
    blockAutoButton->onClick = [this] { MidToast(Translate("STRING_AUTO_ASCEND_LOCKED")); };
    detailsOk->onClick = Call(&StarUpgradeScene::OnDetailsOk);
    detailsCancel->onClick = Call(&StarUpgradeScene::HideDetails);
    resultClose->onClick = Call(&StarUpgradeScene::OnCloseResult);
    autoOk->onClick = Call(&StarUpgradeScene::OnProposalsOk);
    autoClose->onClick = [this] { panelAuto->SetActive(false); };
    slot0->OnClickedSelf = [this](CharacterCardViewItem&) { OnSelectedCardClicked(0); };
    slot1->OnClickedSelf = [this](CharacterCardViewItem&) { OnSelectedCardClicked(1); };
    slot2->OnClickedSelf = [this](CharacterCardViewItem&) { OnSelectedCardClicked(2); };
    gridCardTemplate->GetNode()->SetActive(false);
    proposalTemplate->SetActive(false);
}

void StarUpgradeScene::LateUpdate() {
    KeepButtonsInView(*ascendScroll, gridPool);
}

void StarUpgradeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowOverlayMenu(false);
    raceFilter->SelectWithoutNotify(0);
    panelDetails->SetActive(false);
    panelResult->SetActive(false);
    panelAuto->SetActive(false);
    RefreshData();
    IsAsyncComplete = true;
}

void StarUpgradeScene::OnHidden() {
    Controller::OnHidden();
    ShowOverlayMenu(true);
}

void StarUpgradeScene::OnTopView() {
    Controller::OnTopView();
    ShowOverlayMenu(false);
    RefreshData();
}

void StarUpgradeScene::OnKeyBack() {
    if (panelDetails->ActiveSelf()) return HideDetails();
    if (panelResult->ActiveSelf()) return OnCloseResult();
    if (panelAuto->ActiveSelf()) return panelAuto->SetActive(false);
    selectedCards.clear();
    Controller::OnKeyBack();
}

CharacterStarUpgradeModel* StarUpgradeScene::ModelOf(const InventoryCharacterCard& card) {
    for (auto& model : models) {
        if (model.card->genId == card.genId) return &model;
    }
    return nullptr;
}

void StarUpgradeScene::RefreshData() {
    selectedCards.clear();
    maxSelectedSlot = 0;
    requirement.reset();
    selectable.clear();
    unselectable.clear();
    listed = StarUpgradeRules::ListedHeroes();
    StarUpgradeRules::MarkUpgradeable(listed);
    AlstarCharactorCardSort::Sort(listed);
    models.clear();
    CardList trialFree;
    for (const auto& card : listed) {
        if (card->isTrialHero) continue;
        trialFree.push_back(card);
        models.push_back({.card = card});
    }
    listed = trialFree;
    autoProposals = StarUpgradeRules::AutoProposals(listed);
    smartProposals.Clear();
    if (autoProposals.Empty()) smartProposals = StarUpgradeRules::SmartProposals(listed);
    ReloadScroller();
    ShowSlots();
    CheckButtonsVisible();
}

void StarUpgradeScene::ReloadScroller() {
    const std::vector<RaceCharacterType> races = RacesOfFilter(raceFilter->Selected());
    std::vector<const CharacterStarUpgradeModel*> shown;
    for (const auto& model : models) {
        const FollowerCharacter* row = RowOf(model.card->characterId);
        if (row && std::find(races.begin(), races.end(), row->race) != races.end())
            shown.push_back(&model);
    }
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, const CharacterStarUpgradeModel*>(
        gridPool, gridCardTemplate.Ptr(), *ascendScroll->GetNode()->Require("content"), shown,
        [this](CharacterCardViewItem& view, const CharacterStarUpgradeModel* const& model) {
            view.SetData(model->card);
            view.SetReddot(model->card->sortAccension == 1 && model->choosable);
            view.SetSelected(model->isSelected || model->isHighlight);
            view.SetEnable(model->choosable, true);
            view.OnClicked = Call(&StarUpgradeScene::OnCharacterButtonClicked);
        });
    txtEmpty->GetNode()->SetActive(shown.empty());
}

void StarUpgradeScene::MidToast(const std::string& text) {
    if (auto* toast = ToastMessageController::TryInstance()) toast->PopupToastMessage(text);
}

void StarUpgradeScene::OnCharacterButtonClicked(Engine::Ref<InventoryCharacterCard> card) {
    if (busy || !card) return;
    CharacterStarUpgradeModel* model = ModelOf(*card);
    if (!model) return;
    if (selectedCards.empty()) {
        if (card->star >= Utilities::GetMaxCharacterStar(card->characterId)) {
            auto message = std::make_shared<PopupMessage::MessageData>();
            message->Title = "STRING_NOTICE";
            message->Message = "POPUP_STAR_UPGRADE_MAX";
            message->Yes = "STRING_CONFIRMATION";
            SceneManager::Instance().Popup(std::string(PopupMessage::kScene), message);
            return;
        }
        SelectBaseCard(card);
        return;
    }
    if (!model->choosable) return MidToast(Translate("STRING_STAR_UPGRADE_CANT_USE"));
    if (model->isBase) return DeselectBaseCard();
    const auto at = std::find(selectedCards.begin(), selectedCards.end(), card);
    if (at != selectedCards.end()) {
        // A removed material frees its place; the one after it moves up.
        selectedCards.erase(at);
        model->isSelected = false;
        model->isHighlight = true;
        selectable.push_back(card);
    } else if (static_cast<int>(selectedCards.size()) < maxSelectedSlot) {
        selectedCards.push_back(card);
        model->isSelected = true;
        model->isHighlight = false;
        std::erase(selectable, card);
    } else {
        return MidToast(Translate("STRING_STAR_UPGRADE_SELECT_DONE"));
    }
    ReloadScroller();
    ShowSlots();
    CheckButtonsVisible();
}

void StarUpgradeScene::UpdateSelectableCards(const InventoryCharacterCard& base) {
    requirement = StarUpgradeRules::Requirement(base.characterId, base.star);
    if (!requirement) {
        maxSelectedSlot = 1;
        selectable.clear();
        unselectable = listed;
        return;
    }
    maxSelectedSlot = requirement->quantityRequire + 1;
    StarUpgradeRules::FilterSelectableCards(listed, requirement->starRequire,
                                            StarUpgradeRules::FactionLetter(base.characterId),
                                            requirement->sameId ? base.characterId : std::string(),
                                            {base.genId}, selectable, unselectable);
    for (auto& model : models) {
        const bool eligible =
            std::find(selectable.begin(), selectable.end(), model.card) != selectable.end();
        if (model.card->genId != base.genId) {
            model.choosable = eligible;
            model.isHighlight = eligible;
        }
    }
}

void StarUpgradeScene::SelectBaseCard(const Engine::Ref<InventoryCharacterCard>& card) {
    selectedCards = {card};
    CharacterStarUpgradeModel& model = *ModelOf(*card);
    model.isSelected = true;
    model.isBase = true;
    UpdateSelectableCards(*card);
    hasFoodForBaseCard = !selectable.empty();
    ReloadScroller();
    ShowSlots();
    CheckButtonsVisible();
}

void StarUpgradeScene::DeselectBaseCard() {
    PlayUiSound(UiClipId::Summon_Ascend_btn);
    selectedCards.clear();
    maxSelectedSlot = 0;
    requirement.reset();
    for (auto& model : models) {
        model.isSelected = false;
        model.isBase = false;
        model.isHighlight = false;
        model.choosable = true;
    }
    selectable.clear();
    unselectable.clear();
    ReloadScroller();
    ShowSlots();
    CheckButtonsVisible();
}

void StarUpgradeScene::ShowCharacterInfoView(const InventoryCharacterCard& card) {
    baseName->SetText(Translate("CHARACTER_" + card.characterId));
    baseTitle->SetText(Translate("TITLE_" + card.characterId));
    baseStars->SetText(Engine::FormatText("★ {0}  →  ★ {1}", card.star, card.star + 1));
    baseStand->Show(card.characterId);
}

void StarUpgradeScene::ShowSlots() {
    const bool based = !selectedCards.empty();
    emptyHint->SetActive(!based);
    infoView->SetActive(based);
    if (based) {
        ShowCharacterInfoView(*selectedCards.front());
    } else {
        baseStand->Clear();
    }
    CharacterCardViewItem* slots[] = {&*slot0, &*slot1, &*slot2};
    slotRow->SetActive(maxSelectedSlot > 0);
    for (int i = 0; i < kSlots; ++i) {
        CharacterCardViewItem& slot = *slots[i];
        slot.GetNode()->SetActive(i < maxSelectedSlot);
        if (i < static_cast<int>(selectedCards.size())) {
            slot.SetData(selectedCards[static_cast<size_t>(i)]);
            slot.SetEnable(true, true);
        } else if (!selectedCards.empty() && requirement) {
            // The suggestion: the kind or race wanted, at the star wanted.
            const std::string& base = selectedCards.front()->characterId;
            slot.SetView(base, requirement->starRequire, 0, false);
            slot.SetEnable(false, true);
        }
    }
    infoText->SetText(Translate(selectedCards.empty() ? "STRING_STAR_UPGRADE_RAISE_HERO"
                                                      : "STRING_STAR_UPGRADE_ADD_HERO"));
}

void StarUpgradeScene::CheckButtonsVisible() {
    const bool noBase = selectedCards.empty();
    ascendButton->GetNode()->SetActive(!noBase);
    const bool unlocked = Utilities::CheckUnlockFeature(kFeatureAutoMerge);
    const bool hasAuto = noBase && unlocked && !autoProposals.Empty();
    autoButton->GetNode()->SetActive(hasAuto);
    smartButton->GetNode()->SetActive(noBase && unlocked && !hasAuto && !smartProposals.Empty());
    blockAutoButton->GetNode()->SetActive(noBase && !unlocked);
}

void StarUpgradeScene::OnSelectedCardClicked(int index) {
    if (busy) return;
    if (index < static_cast<int>(selectedCards.size())) {
        OnCharacterButtonClicked(selectedCards[static_cast<size_t>(index)]);
        return;
    }
    if (index == 0 || selectedCards.empty()) return;
    if (hasFoodForBaseCard) {
        for (auto& model : models) {
            if (std::find(selectable.begin(), selectable.end(), model.card) != selectable.end())
                model.isHighlight = true;
        }
        ReloadScroller();
        return;
    }
    ShowRequirementToast();
}

void StarUpgradeScene::ShowRequirementToast() {
    if (!requirement || selectedCards.empty()) return;
    const InventoryCharacterCard& base = *selectedCards.front();
    const std::string count = Engine::FormatText("{0}", maxSelectedSlot);
    const std::string star =
        Translate(Engine::FormatText("STRING_RARITY_STAR_{0}", requirement->starRequire));
    std::string text;
    if (requirement->sameId) {
        text = Replace(Translate("STRING_STAR_UPGRADE_REQUIRE_HERO"), "{X}", count);
        text = Replace(text, "{Rarity Level Req}", star);
        text = Replace(text, "{Hero name}", Translate("CHARACTER_" + base.characterId));
    } else {
        text = Replace(Translate("STRING_STAR_UPGRADE_REQUIRE_RACE"), "{X}", count);
        text = Replace(text, "{Faction}",
                       Translate(FactionKey(StarUpgradeRules::FactionLetter(base.characterId))));
        text = Replace(text, "{Rarity Level Req}", star);
    }
    MidToast(text);
}

void StarUpgradeScene::OnAscensionButtonClicked() {
    if (static_cast<int>(selectedCards.size()) != maxSelectedSlot || maxSelectedSlot < 2)
        return MidToast(Translate("STRING_STAR_UPGRADE_ADD_HERO"));
    ShowDetails();
}

// ---- Details, confirmations, merge and result ------------------------------------------------

void StarUpgradeScene::ShowDetails() {
    const InventoryCharacterCard& base = *selectedCards.front();
    detailsBefore->SetText(PreviewText(base, base.star));
    detailsAfter->SetText(PreviewText(base, base.star + 1));
    std::string materials;
    for (size_t i = 1; i < selectedCards.size(); ++i) {
        if (!materials.empty()) materials += ", ";
        materials += Translate("CHARACTER_" + selectedCards[i]->characterId) +
                     Engine::FormatText(" ★{0}", selectedCards[i]->star);
    }
    detailsMaterials->SetText(materials);
    panelDetails->SetActive(true);
}

void StarUpgradeScene::HideDetails() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelDetails->SetActive(false);
}

Engine::Task<bool> StarUpgradeScene::Confirm(std::string body) {
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = std::move(body);
    message->MessageIsNotLocalization = true;
    message->Yes = "STRING_OK";
    message->No = "STRING_CANCEL";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), message);
    co_return answer && answer->Result == ReturnedData::YES;
}

Engine::Task<> StarUpgradeScene::OnDetailsOk() {
    std::vector<std::string> elite;
    for (size_t i = 1; i < selectedCards.size(); ++i) {
        const FollowerCharacter* row = RowOf(selectedCards[i]->characterId);
        if (row && row->baseRarity == kEliteRarity)
            elite.push_back(Translate("CHARACTER_" + selectedCards[i]->characterId));
    }
    std::vector<std::string> genIds;
    for (const auto& card : selectedCards) genIds.push_back(card->genId);
    panelDetails->SetActive(false);
    if (!elite.empty()) {
        std::string names;
        for (const auto& name : elite) names += (names.empty() ? "" : ", ") + name;
        if (!co_await Confirm(
                Replace(Translate("STRING_STAR_UPGRADE_WARNING"), "{HeroName}", names)))
            co_return;
    }
    co_await StartAscension(std::move(genIds));
}

Engine::Task<> StarUpgradeScene::StartAscension(std::vector<std::string> genIds) {
    if (StarUpgradeMerge::CheckInTotem(genIds) || StarUpgradeMerge::CheckInFormation(genIds)) {
        const bool totem = StarUpgradeMerge::CheckInTotem(genIds);
        if (!co_await Confirm(Translate(totem ? "STRING_SELECTED_HERO_IN_TOTEM"
                                              : "STRING_SELECTED_HERO_IN_FORMATION")))
            co_return;
    }
    const Engine::Ref<InventoryCharacterCard> base = OwnedHeroes::Find(genIds.front());
    if (!base) co_return;
    const bool special = StarUpgradeRules::IsSpecial(base->characterId) ||
                         StarUpgradeRules::RarityLetter(base->characterId) == 'L';
    if (special && StarUpgradeMerge::CheckHerroHigher(base->characterId, base->star)) {
        const std::string body = Engine::FormatText(Translate("STRING_CONFIRM_ASCEND"),
                                                    Translate("CHARACTER_" + base->characterId));
        if (!co_await Confirm(body)) co_return;
    }
    co_await UpgradeStarAsync(std::move(genIds));
}

Engine::Task<> StarUpgradeScene::UpgradeStarAsync(std::vector<std::string> genIds) {
    busy = true;
    const Engine::Ref<InventoryCharacterCard> base = OwnedHeroes::Find(genIds.front());
    const int oldStar = base ? base->star : 0;
    const MergeOutcome outcome = co_await StarUpgradeMerge::UpgradeStar({genIds}, false);
    busy = false;
    if (!outcome.success) {
        RefreshData();
        co_return;
    }
    for (const std::string& genId : outcome.upgradeList) {
        if (const auto card = OwnedHeroes::Find(genId)) {
            HeroAnalytics::MergeHero(card->star);
            HeroAnalytics::HeroEvent(card->characterId, card->star, std::string(kHeroSource));
        }
    }
    cacheCharacterFromAscension = outcome.cacheCharacterFromAscension.empty()
                                      ? genIds.front()
                                      : outcome.cacheCharacterFromAscension;
    RefreshData();
    ShowResult(genIds.front(), oldStar);
    if (!outcome.tempRewardItems.Empty()) {
        co_await Engine::WaitUntil([this] { return !panelResult->ActiveSelf(); });
        co_await ShowTempRewards(outcome.tempRewardItems);
    }
}

void StarUpgradeScene::ShowResult(std::string genId, int oldStar) {
    const auto card = OwnedHeroes::Find(genId);
    if (!card) return;
    PlayUiSound(UiClipId::Ascending_FX);
    resultCard->SetData(card);
    resultText->SetText(
        Engine::FormatText("{0}\n{1}  ★{2} → ★{3}", Translate("STRING_ASCEND_SUCCESS"),
                           Translate("CHARACTER_" + card->characterId), oldStar, card->star));
    panelResult->SetActive(true);
}

void StarUpgradeScene::OnCloseResult() {
    panelResult->SetActive(false);
    TrySelectAscendedCard();
}

void StarUpgradeScene::TrySelectAscendedCard() {
    if (cacheCharacterFromAscension.empty()) return;
    const auto card = OwnedHeroes::Find(cacheCharacterFromAscension);
    if (!card || !ModelOf(*card)) return;
    if (card->star >= Utilities::GetMaxCharacterStar(card->characterId)) {
        OnCharacterButtonClicked(card);  // tells that the top star is reached
        return;
    }
    cacheCharacterFromAscension.clear();
    const auto need = StarUpgradeRules::Requirement(card->characterId, card->star);
    if (!need) return;
    CardList eligible, others;
    StarUpgradeRules::FilterSelectableCards(
        listed, need->starRequire, StarUpgradeRules::FactionLetter(card->characterId),
        need->sameId ? card->characterId : std::string(), {card->genId}, eligible, others);
    if (static_cast<int>(eligible.size()) >= need->quantityRequire) SelectBaseCard(card);
}

// ---- Automatic and smart batches -------------------------------------------------------------

void StarUpgradeScene::ShowProposals(bool smart) {
    proposalsSmart = smart;
    proposalRows = StarUpgradeRules::ProposalRows(smart ? smartProposals : autoProposals);
    proposalTicks.assign(proposalRows.size(), true);
    autoTitle->SetText(Translate(smart ? "STRING_SMART_ASCEND" : "STRING_AUTO_ASCEND"));
    std::vector<size_t> indices(proposalRows.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    ContainerUtilities::UpdateContainer<Engine::Node, size_t>(
        proposalPool, proposalTemplate.Ptr(), *proposalList, indices,
        [this](Engine::Node& row, const size_t& index) {
            const auto& merge = proposalRows[index];
            const auto base = OwnedHeroes::Find(merge.front());
            std::string text;
            if (base) {
                text = Engine::FormatText("{0} ★{1} → ★{2}",
                                          Translate("CHARACTER_" + base->characterId), base->star,
                                          base->star + 1);
            }
            for (size_t i = 1; i < merge.size(); ++i) {
                if (const auto food = OwnedHeroes::Find(merge[i]))
                    text += Engine::FormatText(
                        "\n  + {0} ★{1}", Translate("CHARACTER_" + food->characterId), food->star);
            }
            row.Require("proposalText")->Get<Engine::Label>()->SetText(text);
            auto toggle = row.Require("proposalToggle")->Get<Engine::Toggle>();
            toggle->SetIsOnWithoutNotify(proposalTicks[index]);
            toggle->onValueChanged = [this, index](bool on) { proposalTicks[index] = on; };
        });
    panelAuto->SetActive(true);
}

Engine::Task<> StarUpgradeScene::OnProposalsOk() {
    std::vector<MergeGroup> groups;
    for (size_t i = 0; i < proposalRows.size(); ++i) {
        if (proposalTicks[i]) groups.push_back(proposalRows[i]);
    }
    bool inTotem = false;
    bool inFormation = false;
    for (const auto& group : groups) {
        if (!proposalsSmart) inTotem = inTotem || StarUpgradeMerge::CheckInTotem(group);
        inFormation = inFormation || StarUpgradeMerge::CheckInFormation(group);
    }
    if (inTotem || inFormation) {
        if (!co_await Confirm(Translate(inFormation ? "STRING_SELECTED_HERO_IN_FORMATION"
                                                    : "STRING_SELECTED_HERO_IN_TOTEM")))
            co_return;
    }
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelAuto->SetActive(false);
    if (!groups.empty()) co_await StartAutoAscend(std::move(groups));
}

Engine::Task<> StarUpgradeScene::StartAutoAscend(std::vector<MergeGroup> groups) {
    busy = true;
    const MergeOutcome outcome = co_await StarUpgradeMerge::UpgradeStar(groups, true);
    busy = false;
    RefreshData();
    if (!outcome.success) co_return;
    for (const std::string& genId : outcome.upgradeList) {
        if (const auto card = OwnedHeroes::Find(genId)) {
            HeroAnalytics::MergeHero(card->star);
            HeroAnalytics::HeroEvent(card->characterId, card->star, std::string(kHeroSource));
        }
    }
    if (!outcome.tempRewardItems.Empty()) co_await ShowTempRewards(outcome.tempRewardItems);
}

Engine::Task<> StarUpgradeScene::ShowTempRewards(Engine::OrderedMap<std::string, float> items) {
    // The heroes given back by a merge are shown like any reward.
    auto rewards = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : items) rewards->DictRewardItems[id] = amount;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), rewards);
}

}  // namespace Velkar
