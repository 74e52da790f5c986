/*
 * Takes a chosen merge through its questions to the request and then shows the outcome; batches
 * from the proposal panel join at the request. The order of selectedCards matters throughout: the
 * base is first and its materials follow, and the id list sent to StarUpgradeMerge keeps that
 * order. Single merges and batches both set busy around the awaited request, refresh the screen
 * whether or not it succeeded, and on success log the merges and keep the ascended hero's id
 * first. Only a single merge opens the result panel, and closing that panel tries to select the
 * ascended hero for its next merge.
 */
#include "heroes/ascend/star_upgrade_scene.h"

#include <stdexcept>
#include <utility>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/util/collections.h"
#include "engine/animation/clip/animator.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "heroes/analytics/hero_analytics.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/character_info.h"
#include "services/offers/flash_sales.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/model3d/character_3d_model.h"
#include "widgets/overlay/overlay_popup.h"
#include "widgets/rewards/popup_reward.h"

// The confirmation, merge and result flow: the details panel, the warning for Elite materials,
// the totem, formation and top-hero questions, the merge, the result panel, and the batches of
// the automatic and smart modes.

namespace Velkar {

namespace {

constexpr std::string_view kEliteRarity = "Elite";
constexpr std::string_view kHeroSource = "f_star_upgrade";
// Left alone, the result effects take 3500 + 1000 + 1500 = 6000 ms. A skip during the first wait
// leaves out the middle one, which makes 5000 ms.
constexpr int kResultAttackMs = 3500;
constexpr int kResultStatsMs = 1000;
constexpr int kResultEndMs = 1500;
constexpr int kBoosterDelayMs = 2000;

// Null stands for a missing config, an unknown hero and an empty row alike; the Elite test then
// treats the hero as not Elite.
const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* row = config->FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

// Power, level cap and main stats of a hero without gear at a star, as one line each.
std::string PreviewText(const InventoryCharacterCard& card, int star) {
    // Id, genId and level come from the card and only the star is passed separately, so the "now"
    // and "next" texts differ by the effect of the star alone.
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
        ScreenTexts::Tr("STRING_LEVEL_CAP"), Utilities::GetLevelLimitByStar(star),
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
    // A missing node and a node without the wanted view end here alike, so callers can use the
    // result without a null test. The message names the part the layout needs.
    if (!part) throw std::invalid_argument("the ascension's comparison lacks " + name);
    return part;
}

// The cards and star displays of a hero before and after one more star, and their stats.
void FillComparison(Engine::Node& cards, Engine::Node& stats,
                    const Engine::Ref<InventoryCharacterCard>& now,
                    const Engine::Ref<InventoryCharacterCard>& next) {
    // The details and the result layouts both go through here, so each must contain all six part
    // names used below, with views of these types.
    PartOf<CharacterCardViewItem>(cards, "cardNow")->SetData(now);
    PartOf<CharacterCardViewItem>(cards, "cardNext")->SetData(next);
    PartOf<RarityStarUI>(cards, "starNow")->Active(now->star);
    PartOf<RarityStarUI>(cards, "starNext")->Active(next->star);
    PartOf<Engine::Label>(stats, "textNow")->SetText(PreviewText(*now, now->star));
    PartOf<Engine::Label>(stats, "textNext")->SetText(PreviewText(*next, next->star));
}

}  // namespace

// Needs at least the base in selectedCards. The two cards made here outlive the panel: ShowResult
// uses them again if they still fit the merge.
void StarUpgradeScene::ShowDetails() {
    const InventoryCharacterCard& base = *selectedCards.front();
    mainCard = Engine::MakeRef<InventoryCharacterCard>(base);
    // A copy, so that raising the star for the preview leaves the owned hero unchanged.
    newCard = Engine::MakeRef<InventoryCharacterCard>(base);
    newCard->star = base.star + 1;
    FillComparison(*detailsCards, *detailsStats, mainCard, newCard);
    if (selectedCards.size() > 1) detailsMaterial0->SetData(selectedCards[1]);
    // A merge with a single material hides the second box; its card is filled only when a third
    // hero is selected.
    detailsMaterial1Box->SetActive(selectedCards.size() > 2);
    if (selectedCards.size() > 2) detailsMaterial1->SetData(selectedCards[2]);
    panelDetails->SetActive(true);
}

void StarUpgradeScene::HideDetails() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelDetails->SetActive(false);
}

// The details panel was left open under the notice, so closing the notice returns the player to
// it.
void StarUpgradeScene::HideNotice() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    panelNotice->SetActive(false);
}

// Either opens the Elite warning and stops, or goes straight on to StartAscension. After the
// warning, only OnNoticeConfirmButtonClicked carries the merge further.
Engine::Task<> StarUpgradeScene::OnOkButtonClicked() {
    // Emptied on every tap, so ids from an earlier selection do not stay in the list.
    eliteCards.clear();
    std::vector<Engine::Ref<InventoryCharacterCard>> elite;
    // Starts at 1 because the base survives the merge; the warning is about heroes that are used
    // up.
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
                                        noticeText->StyleName(),
                                        StarUpgradeRules::StarColourHex(card->star),
                                        ScreenTexts::Tr("CHARACTER_" + card->characterId));
        }
        noticeText->SetText(StarUpgradeRules::Replace(
            ScreenTexts::Tr("STRING_STAR_UPGRADE_WARNING"), "{HeroName}", names));
        CharacterCardViewItem* views[] = {&*noticeCard0, &*noticeCard1};
        // There are two card views. With one Elite material the second is hidden, while the text
        // above names every one of them.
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

// The selected heroes are appended to listId, so callers pass an empty list to keep the base in
// front. Every question comes before the request, and cancelling any of them ends the flow with
// nothing sent.
Engine::Task<> StarUpgradeScene::StartAscension(std::vector<std::string> listId) {
    for (const auto& card : selectedCards) listId.push_back(card->genId);
    if (listId.empty()) co_return;
    const bool inTotem = StarUpgradeMerge::CheckInTotem(listId);
    // The formation is checked only when no hero is in the totem, so at most one of these two
    // questions is asked and the totem text wins.
    if (inTotem || StarUpgradeMerge::CheckInFormation(listId)) {
        const int answer = co_await OverlayPopup::Instance().Show(
            "STRING_NOTICE",
            inTotem ? "STRING_SELECTED_HERO_IN_TOTEM" : "STRING_SELECTED_HERO_IN_FORMATION",
            "STRING_OK", "STRING_CANCEL", true);
        if (answer == WarningPanel::kCancelled) co_return;
    }
    // Looked up again by id after the wait, as the collection may have changed while the question
    // was open.
    const Engine::Ref<InventoryCharacterCard> base = OwnedHeroes::Find(listId.front());
    if (!base) co_return;
    const bool special = StarUpgradeRules::IsSpecial(base->characterId) ||
                         StarUpgradeRules::RarityLetter(base->characterId) == 'L';
    // The extra question is for special heroes and those with rarity letter L, and only when
    // CheckHerroHigher also holds for this hero and star.
    if (special && StarUpgradeMerge::CheckHerroHigher(base->characterId, base->star)) {
        const std::string body =
            Engine::FormatText(ScreenTexts::Tr("STRING_CONFIRM_ASCEND"),
                               ScreenTexts::Tr("CHARACTER_" + base->characterId));
        // The body has the hero's name filled in, so this call passes finished texts and false,
        // where the question above passes text keys and true.
        const int answer = co_await OverlayPopup::Instance().Show(
            ScreenTexts::Tr("STRING_NOTICE"), body, ScreenTexts::Tr("STRING_OK"),
            ScreenTexts::Tr("STRING_CANCEL"), false);
        if (answer == WarningPanel::kCancelled) co_return;
    }
    co_await UpgradeStarAsync(std::move(listId));
}

// Reads the heroes as they are when called, so it belongs after a successful merge. Ids that are
// no longer owned are passed over.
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

// Expects a list with at least the base, which StartAscension has made sure of by returning early
// on an empty one.
Engine::Task<> StarUpgradeScene::UpgradeStarAsync(std::vector<std::string> listId) {
    busy = true;
    const Engine::Ref<InventoryCharacterCard> base = OwnedHeroes::Find(listId.front());
    // Must be read before the request: afterwards the owned hero may already carry its new star,
    // and the result panel needs the old one.
    const int oldStar = base ? base->star : 0;
    const MergeOutcome outcome = co_await StarUpgradeMerge::UpgradeStar({listId}, false);
    // Cleared before the outcome is examined, so the failure path does not leave the screen busy.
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
        // The returned items wait until the player has closed the result panel, so the two do not
        // appear over each other.
        co_await WaitUntil([this] { return !panelResult->ActiveSelf(); });
        co_await ShowTempRewards(outcome.tempRewardItems);
    }
}

// If the hero is not found the panel stays closed, and the caller's wait for a closed panel has
// nothing to hold it up.
void StarUpgradeScene::ShowResult(std::string genId, int oldStar) {
    const auto card = OwnedHeroes::Find(genId);
    if (!card) return;
    // The cards of the details panel: the base before the merge and with its new star.
    if (!mainCard || mainCard->genId != genId || mainCard->star != oldStar) {
        // Reached when the kept cards belong to another hero or star. Both are then rebuilt from
        // the owned hero: oldStar 3 gives a card with 3 stars and one with 4.
        mainCard = Engine::MakeRef<InventoryCharacterCard>(*card);
        mainCard->star = oldStar;
        newCard = Engine::MakeRef<InventoryCharacterCard>(*card);
        newCard->star = oldStar + 1;
    }
    FillComparison(*resultCards, *resultStats, mainCard, newCard);
    // The effect plays first and the stats stay hidden until ShowResultStats swaps the two.
    resultStats->SetActive(false);
    resultFx->SetActive(true);
    panelResult->SetActive(true);
    // The stands face the player unturned.
    resultStand->Show(card->characterId);
    // Both flags are set before the routine starts, because it and the close button decide by them
    // what to do.
    isShowingResultFx = true;
    statFxShowed = false;
    PlayUiSound(UiClipId::Ascending_FX);
    StartRoutine(PlayResultEffects());
}

Engine::Task<> StarUpgradeScene::PlayResultEffects() {
    co_await DelayRealtime(kResultAttackMs);
    // The player may have skipped during the wait. The flag is tested after each of the first two
    // waits, so the stats are not brought up a second time and a skipped attack is not started.
    if (!statFxShowed) {
        if (Character3DModel* model = resultStand->Model(); model && model->BaseAnimator)
            model->BaseAnimator->SetTrigger(CharacterAnimation::kTriggerAttack);
        co_await DelayRealtime(kResultStatsMs);
        if (!statFxShowed) ShowResultStats();
    }
    co_await DelayRealtime(kResultEndMs);
    // Until this point the close button can only skip. After a skip at 1000 ms the stats show at
    // once, but the panel cannot be closed until about 5000 ms.
    isShowingResultFx = false;
    // Pending offers are held back until the effects are over.
    FlashSales::PresentPending();
}

void StarUpgradeScene::ShowResultStats() {
    statFxShowed = true;
    resultFx->SetActive(false);
    resultStats->SetActive(true);
}

// Works once per result: after the stats are showing, further calls change nothing.
void StarUpgradeScene::ResultPopupSkip() {
    if (!isShowingResultFx || statFxShowed) return;
    ShowResultStats();
}

void StarUpgradeScene::OnClosePanelResultButtonClicked() {
    // While the effects run, a tap on close counts as a skip and the panel stays open.
    if (isShowingResultFx) return ResultPopupSkip();
    panelResult->SetActive(false);
    if (auto* sound = SoundManager::TryInstance())
        sound->StopUiSound(UiClipId::starup_character, this);
    OnClosedResultPanel();
}

// Clears the model stand before the next hero is selected, since that selection may bring up a
// view of its own.
void StarUpgradeScene::OnClosedResultPanel() {
    resultStand->Clear();
    HideCharacterView3D();
    TrySelectAscendedCard();
}

// An answer without a hero list leaves the hero kept from an earlier one.
void StarUpgradeScene::KeepAscendedCard(const MergeOutcome& outcome) {
    // Assigned only when the answer carries an id; TrySelectAscendedCard reads it later, when the
    // result panel closes.
    if (outcome.cacheCharacterFromAscension)
        cacheCharacterFromAscension = *outcome.cacheCharacterFromAscension;
}

void StarUpgradeScene::TrySelectAscendedCard() {
    if (cacheCharacterFromAscension.empty()) return;
    const auto card = OwnedHeroes::Find(cacheCharacterFromAscension);
    // The kept id is not cleared here, so a later call can try again once the hero is owned and
    // has a model in the list.
    if (!card || !ModelOf(*card)) return;
    if (card->star >= Utilities::GetMaxCharacterStar(card->characterId)) {
        OnCharacterButtonClicked(card);  // tells that the top star is reached
        return;
    }
    // Selects the hero as the next base only if enough materials are at hand. With quantityRequire
    // 2 and one eligible hero, nothing is selected.
    const auto need = StarUpgradeRules::Requirement(card->characterId, card->star);
    if (need) {
        CardList eligible, others;
        StarUpgradeRules::FilterSelectableCards(
            trialFree, need->starRequire, StarUpgradeRules::FactionLetter(card->characterId),
            need->sameId ? card->characterId : std::string(), {card->genId}, eligible, others);
        if (static_cast<int>(eligible.size()) >= need->quantityRequire) SelectBaseCard(card);
    }
    // Forgotten even when the hero was not selected, so it is not chosen unexpectedly on a later
    // call.
    cacheCharacterFromAscension.clear();
}

Engine::Task<> StarUpgradeScene::ShowBosterLevelupBundle() {
    co_await Delay(kBoosterDelayMs);
    // The save is fetched after the delay, so an offer that arrived with the merge's answer in the
    // meantime is seen.
    User* save = GameData::TrySave();
    if (!save || !save->flashSale) co_return;
    FlashSaleData& sale = *save->flashSale;
    if (!sale.newBoosterOfferId.empty()) {
        // Taking the id also empties the field, so the same offer is opened only once. If both
        // kinds are waiting, the selectable one stays for the next call.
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
    // The batch counterpart of UpgradeStarAsync: its questions were asked by the panel, and it
    // goes from the refresh straight to the rewards without a result panel.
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

// Ids that match an owned hero go first by falling star; the others follow in their old order with
// their amounts. From a (3 stars), m (amount 20) and b (4 stars) comes b, a, m.
Engine::OrderedMap<std::string, float> StarUpgradeScene::SortBasedOnStar(
    const Engine::OrderedMap<std::string, float>& tempRewardItems) {
    // The upgraded heroes, highest star first, one each; the returned materials after them.
    std::vector<Engine::Ref<InventoryCharacterCard>> heroes;
    for (const auto& [id, amount] : tempRewardItems) {
        if (const auto card = OwnedHeroes::Find(id)) heroes.push_back(card);
    }
    // Heroes with equal stars keep the order in which the answer listed them.
    Utilities::StableSort(heroes, [](const auto& a, const auto& b) { return a->star > b->star; });
    Engine::OrderedMap<std::string, float> rewards;
    // A hero counts as one, whatever amount the input gave.
    for (const auto& card : heroes) rewards.Set(card->genId, 1.0F);
    for (const auto& [id, amount] : tempRewardItems) {
        // Skips the heroes placed above, which would otherwise get their old amount back.
        if (!rewards.Contains(id)) rewards.Set(id, amount);
    }
    return rewards;
}

// Takes the map by value, so the coroutine has its own copy for as long as the popup is awaited.
Engine::Task<> StarUpgradeScene::ShowTempRewards(Engine::OrderedMap<std::string, float> items) {
    // The heroes given back by a merge are shown like any reward.
    auto rewards = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : items) rewards->DictRewardItems[id] = amount;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), rewards);
}
}  // namespace Velkar
