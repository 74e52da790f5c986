/*
 * Drives the screen on which one artifact is levelled up and heroes are put into or taken out of
 * its slots. Opening stores the caller's data, and RefreshScene then reads the artifact and its
 * cost from the save before drawing, because the drawing code uses both. A tap on enhance, an
 * empty slot or a hero's slot starts a task that calls the server handler and ends in another
 * refresh, so the view follows the save and not the tap. The slot widgets hold no rules of their
 * own: the scene gives them a model with the action to run. A level-up also shows a
 * before-and-after panel and waits for it to be hidden before refreshing.
 */
#include "equipment/artifacts/artifact_upgrade_scene.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "equipment/artifacts/artifact_server_handler.h"
#include "equipment/artifacts/artifact_views.h"
#include "equipment/inventory/popup_modify_stat.h"
#include "equipment/screens/gear_lines.h"
#include "heroes/analytics/hero_analytics.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/picker/choosing_hero_scene.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "services/battle_model/character_info.h"
#include "services/gear/artifact_utils.h"
#include "services/gear/equipment_utils.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/roster/sorter.h"
#include "widgets/common/view_helpers.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace Artifact {

namespace {

// Builds a new CharacterInfo from the saved card on each call, so one call before a change and one
// after it give two results to compare. The id must belong to a card in the inventory, since the
// entry is dereferenced without a check.
std::vector<BonusStat> HeroStats(const std::string& genId) {
    const CharacterInfo hero(*GameData::Save().inventory->characterCards.At(genId));
    return CalculatorCombatPower::GetAllStats(hero);
}

}  // namespace

void ArtifactUpgradeSlotView::OnAwake() {
    // The handler looks up the action in the model at the time of the tap, so SetDataView can
    // replace the model later without wiring the button again. A model with no action makes the
    // tap do nothing.
    slotButton->onClick = [this] {
        if (model.OnClickSlot) model.OnClickSlot();
    };
}

void ArtifactUpgradeSlotView::SetDataView(Model value) {
    model = std::move(value);
    lockObject->SetActive(model.isLock);
    // An empty id means no hero, and the card lookup below is then skipped. The plus sign needs a
    // slot that is both unlocked and empty: a locked slot shows the lock, a filled one the card.
    const bool hero = !model.genIdCharacter.empty();
    cardViewItem->GetNode()->SetActive(hero);
    plusObject->SetActive(!model.isLock && !hero);
    if (hero)
        cardViewItem->SetData(GameData::Save().inventory->characterCards.At(model.genIdCharacter));
}

void ArtifactUpgradeScene::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    enhanceButton->onClick = [this] { (void)OnClickEnhance(); };
    deactiveButton->onClick = [this] { OnClickDeactive(); };
    // Hiding the panel here is what ends the wait in OnClickEnhance, which then refreshes the
    // screen.
    shieldButton->onClick = [this] {
        LogInfo(Engine::LogChannel::General, "Click shield");
        popupArtifactEnhance->SetActive(false);
    };
    // Slots are collected in child order, and ShowSlotView takes the position in this vector as
    // the slot number. Reordering the children therefore changes which slots appear open.
    for (const auto& child : artifactUpgradeSlots->Children())
        if (auto slot = child->Get<ArtifactUpgradeSlotView>()) slots.push_back(slot);
    // The template is only a source for the stat rows that ShowStatRows fills, so it stays hidden
    // itself.
    statTemplate->GetNode()->SetActive(false);
    popupArtifactEnhance->SetActive(false);
}

void ArtifactUpgradeScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    sceneData = std::dynamic_pointer_cast<ArtifactUpgradeSceneData>(data);
    // Data of another type becomes null in the cast above and is refused here together with a
    // missing artifact, because SetSceneData dereferences both.
    if (!sceneData || !sceneData->artifact) throw std::invalid_argument("no artifact to upgrade");
    popupArtifactEnhance->SetActive(false);
    RefreshScene();
}

void ArtifactUpgradeScene::RefreshScene() {
    SetSceneData();
    SetSceneView();
}

bool ArtifactUpgradeScene::SuccessShown() const {
    return popupArtifactEnhance->ActiveSelf();
}

void ArtifactUpgradeScene::SetSceneData() {
    // Only the id is taken from the opener's artifact. The record is looked up again on each
    // refresh, so a level or hero list that changed in the save is picked up, and the cost is
    // worked out from that same record.
    artifact = GameData::Save().artifacts.At(sceneData->artifact->id);
    levelUpCost = ArtifactEquipmentUtils::GetLevelUpCost(artifact->artifactId, artifact->level);
}

void ArtifactUpgradeScene::SetSceneView() {
    const bool max =
        ArtifactEquipmentUtils::IsArtifactMaxLevel(artifact->artifactId, artifact->level);
    maxView->SetActive(max);
    buttonGroup->SetActive(!max);
    enhanceView->SetActive(!max);
    // The badge judges the hero screen's hero; opened from the bag there may be none.
    bool lit = false;
    if (HasReddotOpenHero()) {
        ReddotManager& reddots = ReddotManager::Instance();
        reddots.CheckReddot(ReddotName::ArtifactEnhance);
        lit = reddots.HaveReddot(ReddotName::ArtifactEnhance);
    }
    enhanceButtonReddot->SetActive(lit);
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*artifactPicture,
                            icons ? icons->GetItemIcon(artifact->artifactId) : nullptr);
    artifactNameText->SetText(EquipmentUtils::GetEquipmentName(artifact->artifactId));
    ShowSlotView();
    // At the top level there is no next level to compare or pay for, so the stats and prices are
    // left as they were inside the hidden groups.
    if (max) return;
    ShowUpgradeStats();
    const User& save = GameData::Save();
    // Both costs must be covered, and a list with fewer than two entries counts as not payable.
    // With costs of 100 and 5 and holdings of 100 and 4, the first passes (equal is enough), the
    // second fails, and deactiveButton is shown.
    bool payable = levelUpCost.size() >= 2;
    PriceItem* prices[] = {priceItem1.Ptr().get(), priceItem2.Ptr().get()};
    for (std::size_t i = 0; i < 2; ++i) {
        prices[i]->GetNode()->SetActive(i < levelUpCost.size());
        if (i >= levelUpCost.size()) continue;
        const float owned = UserSaveUtilities::GetItemAmount(save, levelUpCost[i].itemId);
        prices[i]->InitCost(levelUpCost[i].itemId, levelUpCost[i].number, owned);
        payable = payable && owned >= levelUpCost[i].number;
    }
    deactiveButton->GetNode()->SetActive(!payable);
}

void ArtifactUpgradeScene::ShowSlotView() {
    // Sorting works on a copy, so the order in the save stays untouched. Empty ids come first and
    // the others follow by id: "b", "", "a" becomes "", "a", "b", which with three open slots
    // shows a plus sign and then the two heroes.
    std::vector<std::string> heroes = artifact->heroes;
    std::sort(heroes.begin(), heroes.end(), [](const std::string& a, const std::string& b) {
        if (a.empty() != b.empty()) return a.empty();
        return a < b;
    });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        ArtifactUpgradeSlotView::Model model;
        // Positions below totalSlot are open, the rest locked. With totalSlot 3 and two heroes,
        // positions 0 and 1 show the heroes, position 2 is empty and position 3 onwards is locked.
        if (static_cast<int>(i) < artifact->totalSlot) {
            if (i < heroes.size() && !heroes[i].empty()) {
                model.genIdCharacter = heroes[i];
                model.OnClickSlot = [this, id = heroes[i]] { (void)OnClickHeroSlot(id); };
            } else {
                model.OnClickSlot = [this] { (void)OnClickEmptySlot(); };
            }
        } else {
            model.isLock = true;
            // RequiredLevelForSlot counts slots from 1, hence the added one: the widget at
            // position 3 asks for slot 4.
            model.OnClickSlot = [this, index = static_cast<int>(i) + 1] {
                OnClickLockedSlot(index);
            };
        }
        slots[i]->SetDataView(std::move(model));
    }
}

void ArtifactUpgradeScene::ShowStatRows(Engine::Node& list,
                                        std::vector<std::shared_ptr<EquipmentStatView>>& pool,
                                        int level) {
    const auto now = ArtifactEquipmentUtils::GetArtifactStatsAtLevel(artifact->artifactId, level);
    const auto next =
        ArtifactEquipmentUtils::GetArtifactStatsAtLevel(artifact->artifactId, level + 1);
    // The rows follow the stats of the higher level, so a stat found only at the lower level gets
    // no row. If the lower level has stat A at 100 and the higher has A at 120 and B at 5, the
    // rows read A from 100 to 120 and B from 0 to 5.
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < next.size(); ++i) indices.push_back(i);
    ContainerUtilities::UpdateContainer<EquipmentStatView, std::size_t>(
        pool, statTemplate.Ptr(), list, indices,
        [&now, &next](EquipmentStatView& row, const std::size_t& i) {
            // Paired by type: a stat the level below lacks counts from 0.
            BonusStat before{next[i].Type, 0};
            for (const BonusStat& stat : now)
                if (stat.Type == next[i].Type) before = stat;
            row.InitStat(next[i].Type, CalculatorCombatPower::ToStringPercent(before),
                         CalculatorCombatPower::ToStringPercent(next[i]));
        });
}

// Expects an artifact below its top level, since everything here is compared with level + 1;
// SetSceneView returns before this call at the top level. Without a config row the stars are drawn
// with a maximum of 0.
void ArtifactUpgradeScene::ShowUpgradeStats() {
    const int level = artifact->level;
    const auto* row = GameData::Config().ArtifactConfigRef.At(artifact->artifactId).TryGet();
    const int max = row ? row->maxLevel : 0;
    currentLevelStarView->ShowStars(max, level);
    newLevelStarView->ShowStars(max, level + 1);
    currentSlotsText->SetText(
        Engine::FormatText("{0}", ArtifactEquipmentUtils::GetArtifactSlotsAtLevel(level)));
    newSlotsText->SetText(
        Engine::FormatText("{0}", ArtifactEquipmentUtils::GetArtifactSlotsAtLevel(level + 1)));
    ShowStatRows(*statViews, previewStats, level);
    // The skill text takes two steps: first the level at which the next skill unlocks, then that
    // level's index in the skill list. An unlock level of 3 is shown as "+3".
    const int unlock =
        ArtifactEquipmentUtils::GetArtifactNextLevelUnlockSkill(artifact->artifactId, level);
    const int index =
        ArtifactEquipmentUtils::GetIndexArtifactPassiveSkill(artifact->artifactId, unlock);
    unlockedAtText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_SIGNATURE_UNLOCKED_AT"),
                                               Engine::FormatText("+{0}", unlock)));
    skillText->SetText(
        ArtifactEquipmentUtils::GetArtifactPassiveSkill(artifact->artifactId, index));
}

// Takes the record as it was before the level-up and derives the new side as level + 1, so passing
// the updated record would show both sides one level too high.
void ArtifactUpgradeScene::ShowSuccess(const ArtifactModel& before) {
    popupArtifactEnhance->SetActive(true);
    artifactView1->SetDataView(before.artifactId, before.level);
    artifactView2->SetDataView(before.artifactId, before.level + 1);
    successCurrentSlotsText->SetText(
        Engine::FormatText("{0}", ArtifactEquipmentUtils::GetArtifactSlotsAtLevel(before.level)));
    successNewSlotsText->SetText(Engine::FormatText(
        "{0}", ArtifactEquipmentUtils::GetArtifactSlotsAtLevel(before.level + 1)));
    ShowStatRows(*successStatViews, successStats, before.level);
}

Engine::Task<> ArtifactUpgradeScene::OnClickEnhance() {
    CanvasEventsOff inputOff(this);
    // Both are kept in locals because a refresh during the wait would replace the members, and the
    // analytics must report the cost of the level that was paid for.
    const Engine::Ref<ArtifactModel> before = artifact;
    const std::vector<Item> cost = levelUpCost;
    const bool ok = co_await ArtifactServerHandler::LevelUpArtifact(before);
    // Input has to return before the panel is awaited: the wait ends when the panel is hidden, and
    // that takes a tap on the shield.
    inputOff.Release();
    if (ok) {
        HeroAnalytics::SpendCurrency(cost, "artifactSystem");
        // The record held before the answer still has the old level.
        ShowSuccess(*before);
        co_await Engine::WaitUntil([this] { return !popupArtifactEnhance->ActiveSelf(); });
    }
    RefreshScene();
}

void ArtifactUpgradeScene::OnClickDeactive() {
    HeroUi::MidToast(ScreenTexts::Tr("STRING_INSUFFICIENT_RESOURCE"));
}

int ArtifactUpgradeScene::RequiredLevelForSlot(int index) {
    // The first match is the lowest level only as long as the rows are listed by rising level.
    // With slots 1, 1, 2 at levels 1, 2, 3, slot 2 gives level 3.
    for (const auto& row : GameData::Config().ArtifactLevelUpConfig)
        if (row && row->slot >= index) return row->level;
    return 0;
}

void ArtifactUpgradeScene::OnClickLockedSlot(int index) {
    const int level = RequiredLevelForSlot(index);
    ToastMessageController::Show(
        Engine::FormatText(ScreenTexts::Tr("STRING_RAISE_ARTIFACT_TO_UNLOCK_SLOT"),
                           EquipmentUtils::GetEquipmentName(artifact->artifactId), level));
    LogInfo(Engine::LogChannel::General, "Require level: {}", level);
}

Engine::Task<> ArtifactUpgradeScene::OnClickEmptySlot() {
    const Engine::Ref<ArtifactModel> current = artifact;
    CharacterCardList candidates;
    const auto& cards = GameData::Save().inventory->characterCards;
    // Heroes already blessed by this artifact are left out, so the picker cannot add the same id
    // twice.
    for (auto it = cards.begin(); it != cards.end(); ++it)
        if (it->second && std::find(current->heroes.begin(), current->heroes.end(),
                                    it->second->genId) == current->heroes.end())
            candidates.push_back(it->second);
    auto open = std::make_shared<ChoosingHeroData>();
    open->HeroList = Sorter::SortInventoryCharacterCard(candidates, SortStyle::Rarity);
    open->ViewType = ChooseHeroViewType::ArtifactView;
    open->CurrentArtifact = current;
    const auto answer = std::dynamic_pointer_cast<ChoosingHeroReturnedData>(
        co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(ChoosingHeroScene::kScene), open));
    // Closing the picker without a YES and a hero ends here; nothing has been sent, so no refresh
    // is needed.
    if (!answer || !answer->ChosenHero || answer->Result != ReturnedData::YES) co_return;
    const std::string genId = answer->ChosenHero->genId;
    // Must be taken before the equip call, because the second HeroStats call below reads the same
    // save entry after the change.
    const auto before = HeroStats(genId);
    const CanvasEventsOff inputOff(this);
    // The server handler gets the whole new hero list, not just the addition: with "a" blessed and
    // "b" chosen it receives "a", "b", plus "b" as the hero concerned.
    auto heroes = current->heroes;
    heroes.push_back(genId);
    const bool accepted = co_await ArtifactServerHandler::EquipArtifact(current, heroes, genId);
    // The stats change only when the server accepted; a refusal shows no change popup.
    if (accepted && answer->IsSwap) {
        auto change = std::make_shared<PopupModifyStat::ViewData>();
        change->previuosStats = before;
        change->nextiuosStats = HeroStats(genId);
        change->characterInfo = GameData::Save().inventory->characterCards.At(genId);
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupModifyStat::kScene),
                                                        change);
    }
    RefreshScene();
}

// The id is taken by value so that the task owns it: the slot's action, which holds the other
// copy, is replaced when the slots are redrawn.
Engine::Task<> ArtifactUpgradeScene::OnClickHeroSlot(std::string genId) {
    const auto hero = GameData::Save().inventory->characterCards.At(genId);
    auto ask =
        PopupMessage::Notice(Engine::FormatText(ScreenTexts::Tr("STRING_REMOVE_HERO_FROM_ARTIFACT"),
                                                ScreenTexts::Tr("CHARACTER_" + hero->characterId)),
                             true, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), ask);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const CanvasEventsOff inputOff(this);
    (void)co_await ArtifactServerHandler::RemoveArtifact(artifact, genId);
    // Runs whether or not the removal was accepted, so the slots again match the save.
    RefreshScene();
}

}  // namespace Artifact

}  // namespace Velkar
