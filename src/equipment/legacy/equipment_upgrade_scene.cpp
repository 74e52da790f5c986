/*
 * Runs the popup that feeds one owned piece with hammer materials and spare pieces. A tap, the
 * minus button or auto-select changes the food cells, then Recompute rebuilds the preview:
 * NumberLevelAdd turns the chosen experience into extralevel and totalExp, and ShowCosts prices it
 * and sets the level-up button. LevelUp applies that previewed state to the local save first and
 * asks the server afterwards, so the preview must be current when it runs. Show has to come before
 * InitEQuipmentList, because the list reads isMaxLevel to set the auto-select button.
 */
#include "equipment/legacy/equipment_upgrade_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>
#include <cmath>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "equipment/legacy/equipment_card_view.h"
#include "equipment/legacy/equipment_upgrade_rules.h"
#include "equipment/legacy/level_up_effects.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/gear/equipment_utils.h"
#include "services/gear/hero_gear.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {

namespace {

// The rate of the first steps is that of the level-2 row.
constexpr int kFirstPricedLevel = 2;
constexpr float kEffectRise = 140;

}  // namespace

// ---- Screen -------------------------------------------------------------------------------

int EquipmentUpgradeScene::FoodExp(const InventoryEquipmentCard& piece) {
    // The row is found by rarity and level alone, so experience already stored in a spare piece
    // adds nothing to its worth as food.
    const auto* row = GameData::Config().EquipmentMaterialConfigRef.Find(
        EquipmentUpgradeRules::LevelKey(EquipmentUpgradeRules::RarityName(piece), piece.level));
    // A missing row is logged and counts as 0, so the piece moves neither the bar nor the cost.
    if (!row || !*row) {
        LogInfo(Engine::LogChannel::General, "no food row for {} at {}", piece.equipmentId,
                piece.level);
        return 0;
    }
    return (*row)->exp;
}

// A level row holds the experience needed to reach its level, and a stretch is priced at the rate
// of the level it starts from. With rows of 320 for level 5 and 340 for level 6 and a rate of 3, a
// level 4 piece with no experience that is given 400 pays 320 * 3 and then 80 * 3, 1200 in all.
std::int64_t EquipmentUpgradeScene::CaculateCost(const InventoryEquipmentCard& piece,
                                                 std::int64_t addedExp) {
    const std::string rarity = EquipmentUpgradeRules::RarityName(piece);
    // An empty name would be found inside any rarity name below, so rows of all rarities would
    // match; such a piece costs nothing instead.
    if (rarity.empty()) return 0;
    // a counts from the start of the piece's current level and so includes the experience already
    // held; b is that held part, taken off the first stretch so it is not charged again.
    std::int64_t a = addedExp + piece.exp;
    std::int64_t b = piece.exp;
    int lv = piece.level;
    std::int64_t sum = 0;
    // The level is clamped, so a piece at level 0 or 1 uses the level 2 row. A missing row prices
    // its stretch at 0.
    const auto rate = [&rarity](int level) -> std::int64_t {
        const EquipmentLevelUpConfig* row =
            EquipmentUpgradeRules::LevelRow(rarity, std::max(level, kFirstPricedLevel));
        return row ? static_cast<std::int64_t>(row->costPerExp.number) : 0;
    };
    // Rows are taken in table order while lv goes up by one for each, so the rows of a rarity must
    // stand in rising level order without gaps.
    for (const auto& row : GameData::Config().EquipmentLevelUpConfig) {
        if (!row || row->level <= piece.level ||
            Engine::EnumName(row->rarity).find(rarity) == std::string::npos)
            continue;
        const std::int64_t x = row->exp;
        if (a < x) {
            sum += rate(lv) * (a - b);
            break;
        }
        sum += rate(lv) * (x - b);
        ++lv;
        a -= x;
        // Only the first stretch starts part of the way in. Experience left over after the last
        // row is not charged, since the loop simply runs out.
        b = 0;
    }
    return sum;
}

void EquipmentUpgradeScene::OnAwake() {
    btnlevelUp->onClick = [this] { (void)LevelUp(); };
    btnAutoSelectButton->onClick = [this] { AutoSelectMaterial(); };
    backButton->onClick = [this] { OnKeyBack(); };
    btnRelicLock->onClick = [this] { OnShowRelic(); };
    equipmentCardView->SetCompact(true);
    cellTemplate->GetNode()->SetActive(false);
    fxLevelUpFront->SetActive(false);
    fxLevelUpBack->SetActive(false);
    fxRoot->SetActive(false);
    if (auto found = sliderExp->GetNode()->FindDeep("fill")) fill = found.get();
    // The fee is a picture with its amount, like every other price.
    auto* icons = IconManager::TryInstance();
    const Engine::Sprite* fee = icons ? icons->GetItemIcon(kGems) : nullptr;
    if (fee) feeIcon->SetSprite(*fee);
    feeIcon->GetNode()->SetActive(fee != nullptr);
}

void EquipmentUpgradeScene::OnActive(std::shared_ptr<Data> open) {
    ReturnController::OnActive(open);
    IsAsyncComplete = true;
    // The cast gives null both for missing open-data and for data of another type, so one check
    // covers them.
    data = std::dynamic_pointer_cast<EquipmentUpgradeSceneData>(open);
    if (!data || !data->SelectedCard)
        throw std::invalid_argument("the upgrade popup needs a piece");
    extralevel = 1;
    Show(data->SelectedCard);
    InitEQuipmentList(data->SelectedCard);
}

bool EquipmentUpgradeScene::RelicLocked() const {
    return GameData::Save().inventory->lockRelicMaterial;
}

void EquipmentUpgradeScene::Show(const Engine::Ref<InventoryEquipmentCard>& piece) {
    // Stored first, because ShowCosts prices currentCardInventory and not the argument.
    currentCardInventory = piece;
    equipmentCardView->SetViewByCardIdP2(piece->genId);
    NumberLevelAdd(*piece);
    ShowCosts();
    checkRelicObject->SetActive(RelicLocked());
}

void EquipmentUpgradeScene::InitEQuipmentList(const Engine::Ref<InventoryEquipmentCard>& piece) {
    // Cells are reused between lists: they are hidden here, and the loop below shows as many as
    // there are foods. ShownCells depends on this, as it takes the active cells for the current
    // list.
    for (auto& cell : listSelectFood) cell->GetNode()->SetActive(false);
    struct Food {
        Engine::Ref<InventoryEquipmentCard> card;
        std::optional<Item> item;
    };
    std::vector<Food> foods;
    const InventoryData& inventory = *GameData::Save().inventory;
    // Hammers go in ahead of the pieces, so auto-select, which walks the cells in order, uses them
    // first.
    for (auto it = inventory.items.begin(); it != inventory.items.end(); ++it)
        if (EquipmentUpgradeRules::IsHammer(it->first) && it->second > 0)
            foods.push_back({{}, Item{it->first, it->second}});
    std::vector<Engine::Ref<InventoryEquipmentCard>> pieces;
    for (auto it = inventory.equipmentCards.begin(); it != inventory.equipmentCards.end(); ++it) {
        const auto& spare = it->second;
        // Left out are the piece being raised, anything a hero wears and tier pieces, so none of
        // them can be offered as food.
        if (!spare || spare->genId == piece->genId ||
            InventoryCharacterCardUtilitites::CheckCharactorWearItem(spare->genId) ||
            InventoryCharacterCardUtilitites::IsTierItem(spare->equipmentId))
            continue;
        pieces.push_back(spare);
    }
    Utilities::StableSort(
        pieces, [](const auto& a, const auto& b) { return a->equipmentId < b->equipmentId; });
    for (const auto& spare : pieces) foods.push_back({spare, std::nullopt});
    for (std::size_t i = 0; i < foods.size(); ++i) {
        // i grows by one at a time, so a single new copy is enough whenever the foods outnumber
        // the cells made so far.
        if (i == listSelectFood.size()) {
            auto copy = Engine::Instantiate(cellTemplate->NodePtr(), gridGroup.Ptr());
            listSelectFood.push_back(copy->Get<UpgradeEquipmentCardView>());
        }
        auto& cell = *listSelectFood[i];
        cell.GetNode()->SetActive(true);
        cell.GetNode()->SetName("food_" + std::to_string(i));
        cell.OnInitCardView([this](UpgradeEquipmentCardView& tapped) { OnClickCardSelect(tapped); },
                            foods[i].card, foods[i].item,
                            foods[i].item ? std::function<void()>([this] { OnMinusClick(); })
                                          : std::function<void()>());
    }
    // NumberLevelAdd sets this button by level alone; here an empty food list switches it off too.
    btnAutoSelectButton->SetInteractable(!foods.empty() && !isMaxLevel);
}

std::vector<UpgradeEquipmentCardView*> EquipmentUpgradeScene::ShownCells() const {
    std::vector<UpgradeEquipmentCardView*> shown;
    for (const auto& cell : listSelectFood)
        if (cell->GetNode()->ActiveSelf()) shown.push_back(cell.get());
    return shown;
}

std::int64_t EquipmentUpgradeScene::GetAddExp() const {
    std::int64_t total = 0;
    for (UpgradeEquipmentCardView* cell : ShownCells()) {
        if (cell->IsEquipment() && cell->isSelectCard()) total += FoodExp(*cell->Card());
        // Units of a material count while its part of the cell is active, a piece only while it is
        // checked. Three units worth 50 add 150.
        if (cell->IsMaterial() && cell->Material().GetNode()->ActiveSelf())
            total += static_cast<std::int64_t>(
                         EquipmentUpgradeRules::MaterialExp(cell->Material().CurrentId())) *
                     cell->Material().SelectNumber();
    }
    return total;
}

std::int64_t EquipmentUpgradeScene::Cost() const {
    return CaculateCost(*currentCardInventory, GetAddExp());
}

// Spends the held and chosen experience on one level row after another. A level 4 piece with 400
// in total and rows of 320 and 340 passes level 5, keeps 80 and stops at 80/340 with extralevel 2.
// extralevel thus points at the level being filled, one more than the levels gained.
void EquipmentUpgradeScene::NumberLevelAdd(const InventoryEquipmentCard& piece) {
    if (fill) fill->SetActive(true);
    extralevel = 1;
    totalExp = piece.exp + GetAddExp();
    const std::string rarity = EquipmentUpgradeRules::RarityName(piece);
    const int level = piece.level;
    while (true) {
        const EquipmentLevelUpConfig* row =
            EquipmentUpgradeRules::LevelRow(rarity, level + extralevel);
        // No row for the next level means the table ends here: the bar is shown full and
        // auto-select has nothing left to aim at.
        if (!row) {
            isMaxLevel = true;
            sliderExp->maxValue = 1;
            sliderExp->SetValueWithoutNotify(1);
            expText->SetText("Max");
            btnAutoSelectButton->SetInteractable(false);
            break;
        }
        btnAutoSelectButton->SetInteractable(true);
        isMaxLevel = false;
        const std::int64_t x = row->exp;
        if (totalExp < x) {
            expText->SetText(std::to_string(totalExp) + "/" + std::to_string(x));
            sliderExp->maxValue = static_cast<float>(x);
            sliderExp->SetValueWithoutNotify(static_cast<float>(totalExp));
            break;
        }
        totalExp -= x;
        ++extralevel;
        expText->SetText(std::to_string(totalExp) + "/" + std::to_string(x));
    }
    const EquipmentConfigP2* row = EquipmentUpgradeRules::FindP2(piece.equipmentId);
    // Without a config row the cap equals the previewed level, so the min below changes nothing.
    const int cap = row ? row->maxLevel : level + extralevel;
    equipmentNextLevelText->SetText(ScreenTexts::Tr("STRING_LEVEL") + " " +
                                    std::to_string(std::min(level + extralevel, cap)));
    levelText->SetText(ScreenTexts::Tr("STRING_LEVEL") + " " + std::to_string(level));
    if (fill) fill->SetActive(sliderExp->Value() != 0);
}

void EquipmentUpgradeScene::ShowCosts() {
    const std::int64_t cost = Cost();
    const float owned = UserSaveUtilities::GetItemAmount(GameData::Save(), kGems);
    const std::string need = NumberFormatUtil::FormatMoney(static_cast<double>(cost));
    const std::string have = NumberFormatUtil::FormatMoney(owned);
    bool selected = false;
    for (UpgradeEquipmentCardView* cell : ShownCells()) selected |= cell->isSelectCard();
    // The button needs both enough gems and a chosen cell. With nothing chosen the cost is 0, so
    // it is the selected flag that keeps the button off.
    if (owned < static_cast<float>(cost)) {
        levelUpFeeText->SetText("<color=red>" + have + "</color>/" + need);
        btnlevelUp->SetInteractable(false);
    } else {
        levelUpFeeText->SetText(have + "/" + need);
        btnlevelUp->SetInteractable(selected);
    }
}

void EquipmentUpgradeScene::Recompute() {
    NumberLevelAdd(*currentCardInventory);
    ShowCosts();
}

void EquipmentUpgradeScene::OnClickCardSelect(UpgradeEquipmentCardView& cell) {
    // At the top level a tap may only take back a chosen piece; a tap on a material would add a
    // unit, so it is turned away too.
    if (isMaxLevel && !(cell.IsEquipment() && cell.isSelectCard())) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_MAX_LEVEL"));
        return;
    }
    if (RelicLocked() && cell.IsEquipment() && cell.OlderRarity() == RarityEquipment::Relic) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_CANNOT_USE_RELIC"));
        return;
    }
    if (cell.IsMaterial() && !cell.Material().CanSelectMore()) return;
    cell.SwitchCheckMark();
    // The switch above toggles, which suits a piece. Another tap on a material means one more
    // unit, so its mark is forced on again.
    if (cell.IsMaterial()) {
        cell.ShowCheckMark(true);
        cell.Material().OnAddClick();
        cell.Material().ShowMinus(true);
    }
    Recompute();
    if (cell.isSelectCard()) ShowEffectAddExp(cell.GetScoreFoodThisCard(true));
}

void EquipmentUpgradeScene::OnMinusClick() {
    Recompute();
}

void EquipmentUpgradeScene::AutoSelectMaterial() {
    const EquipmentLevelUpConfig* row =
        EquipmentUpgradeRules::LevelRow(EquipmentUpgradeRules::RarityName(*currentCardInventory),
                                        currentCardInventory->level + extralevel);
    if (!row) {
        btnAutoSelectButton->SetInteractable(false);
        return;
    }
    btnAutoSelectButton->SetInteractable(true);
    // NumberLevelAdd leaves totalExp below the row's need, so at least 1 is missing. The aim is
    // just the next level: with 320 missing, units worth 50 are taken seven times and give 350.
    std::int64_t need = row->exp - totalExp;
    std::int64_t total = 0;
    const std::vector<UpgradeEquipmentCardView*> cells = ShownCells();
    // The number of passes is bounded by the number of cells, so the search ends even when the
    // food cannot cover the need; Recompute then shows whatever was chosen.
    for (std::size_t pass = 0; pass < listSelectFood.size() && need >= 1; ++pass) {
        for (UpgradeEquipmentCardView* cell : cells) {
            if (!cell->CanAddMore()) continue;
            std::int64_t given = 0;
            if (cell->IsEquipment()) {
                if (RelicLocked() && cell->OlderRarity() == RarityEquipment::Relic) continue;
                cell->ShowCheckMark(true);
                given = cell->GetScoreFoodThisCard(true);
            } else {
                const int unit = cell->GetScoreFoodThisCard(true);
                // The unit > 0 test keeps a material that gives no experience from being taken
                // down to its last unit for nothing.
                while (cell->Material().CanSelectMore() && given < need && unit > 0) {
                    cell->Material().OnAddClick();
                    cell->Material().ShowMinus(true);
                    given += unit;
                }
                if (given >= 1) cell->ShowCheckMark(true);
            }
            need -= given;
            total += given;
            if (need <= 0) {
                ShowEffectAddExp(total);
                break;
            }
        }
    }
    Recompute();
}

void EquipmentUpgradeScene::RemoveAllRelicCard() {
    for (UpgradeEquipmentCardView* cell : ShownCells())
        if (cell->IsEquipment() && cell->isSelectCard() &&
            cell->OlderRarity() == RarityEquipment::Relic)
            cell->OnUnChooseSelectRelic();
}

void EquipmentUpgradeScene::OnShowRelic() {
    // A reference into the save, so the setting outlives this popup. Unlocking returns early
    // because it leaves the current choice as it is; locking drops chosen Relic pieces and needs a
    // new preview.
    bool& locked = GameData::Save().inventory->lockRelicMaterial;
    locked = !locked;
    checkRelicObject->SetActive(locked);
    if (!locked) return;
    RemoveAllRelicCard();
    Recompute();
}

const std::string& EquipmentUpgradeScene::GainedText() const {
    // The function returns a reference, so the empty text must outlive the call. The fade does not
    // switch fxRoot off, so the last gain is still returned after it has faded.
    static const std::string none;
    return fxRoot->ActiveSelf() ? effectText->Text() : none;
}

void EquipmentUpgradeScene::ShowEffectAddExp(std::int64_t amount) {
    effectText->SetText(std::to_string(amount) + " Exp");
    // A new start takes a new number; an older animation sees at its next step that effectRun has
    // moved on and ends, so two runs do not fight over the same node.
    const std::uint64_t run = ++effectRun;
    auto root = fxRoot.Ptr();
    auto group = root->Get<Engine::CanvasGroup>();
    if (!group) group = root->Add<Engine::CanvasGroup>();
    root->SetActive(true);
    const glm::vec3 rest{0, 0, 0};
    root->SetLocalPosition(rest);
    group->alpha = 0;
    // Rises over a second, fading in at once and out from half a second.
    [](std::shared_ptr<EquipmentUpgradeScene> self, std::shared_ptr<Engine::Node> node,
       std::shared_ptr<Engine::CanvasGroup> fade, std::uint64_t id) -> Engine::Task<> {
        // The lambda captures nothing: parameters are kept in the coroutine frame, while captures
        // would be gone with the temporary lambda after the first wait. At t = 125 the text is
        // half faded in, from 250 to 500 fully shown, and at 625 half gone.
        constexpr double kMs = 1000, kFade = 250, kOutAt = 500;
        for (double t = 0; t <= kMs; t += 16) {
            if (self->effectRun != id) co_return;
            node->SetLocalPosition({0, kEffectRise * static_cast<float>(t / kMs), 0});
            fade->alpha = t < kFade            ? static_cast<float>(t / kFade)
                          : t < kOutAt         ? 1.0f
                          : t < kOutAt + kFade ? static_cast<float>(1 - (t - kOutAt) / kFade)
                                               : 0.0f;
            co_await Engine::Delay(16);
        }
    }(Self<EquipmentUpgradeScene>(), root, group, run);
}

Engine::Task<> EquipmentUpgradeScene::ShowCommingSoon() {
    auto message = PopupMessage::Notice("STRING_COMING_SOON");
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            message);
}

void EquipmentUpgradeScene::RefreshData() {
    Show(currentCardInventory);
    InitEQuipmentList(currentCardInventory);
}

Engine::Task<> EquipmentUpgradeScene::LevelUp() {
    // Keeps the screen object alive until the coroutine ends, even if the popup is closed during
    // the request.
    auto keep = Self<EquipmentUpgradeScene>();
    // Taken before the loop, because the cost is summed from the chosen cells and the loop
    // deselects them.
    const std::int64_t cost = Cost();
    std::vector<std::string> food;
    std::vector<Item> materials;
    for (UpgradeEquipmentCardView* cell : ShownCells()) {
        if (!cell->isSelectCard()) continue;
        if (cell->IsEquipment()) food.push_back(cell->Card()->genId);
        if (cell->IsMaterial())
            materials.emplace_back(cell->Material().CurrentId(),
                                   static_cast<float>(cell->Material().SelectNumber()));
        cell->DeSelectCard();
    }
    const Engine::Ref<InventoryEquipmentCard> piece = currentCardInventory;
    LevelUpEquipmentRequest request;
    request.equipmentId = piece->genId;
    request.listEquipmentMaterials = food;
    request.listMaterials = materials;
    request.lockRelicMaterial = false;
    ServerManager& server = ServerManager::Instance();
    // Applied at once: the popup shows the new level while the server confirms it.
    server.SyncRemoveItem(Item{std::string(kGems), static_cast<float>(cost)});
    for (const Item& material : materials) server.SyncRemoveItem(material);
    InventoryData& inventory = *GameData::Save().inventory;
    for (const std::string& id : food) inventory.equipmentCards.Erase(id);
    (void)PlayLevelUpEffects(fxLevelUpFront.Ptr(), fxLevelUpBack.Ptr());
    EventSpendCurrency spend;
    spend.virtual_currency_name = std::string(kGems);
    spend.item_name = ScreenTexts::Tr("TOOLTIP_NAME_" + std::string(kGems));
    spend.value = static_cast<float>(cost);
    spend.feature_name = std::string(kFeature);
    AnalyticManager::LogEvent(spend);
    // extralevel is one above the levels gained, so at 1 the food only added experience and no
    // quest progress is reported.
    if (extralevel > 1)
        ServerManager::Instance().OnQuestActivity.Emit("LevelUpEquipment", extralevel - 1);
    // extralevel and totalExp come from the last preview and must be used before RefreshData,
    // which computes them afresh.
    piece->level += extralevel - 1;
    piece->exp = totalExp;
    const EquipmentConfigP2* row = EquipmentUpgradeRules::FindP2(piece->equipmentId);
    if (isMaxLevel) {
        piece->level += extralevel;
        piece->exp = 0;
        extralevel = 1;
        sliderExp->SetValueWithoutNotify(0);
    }
    // The piece's own maxLevel has the last word over the level rows; without a config row no such
    // limit applies here.
    if (row && piece->level > row->maxLevel) {
        piece->level = row->maxLevel;
        sliderExp->SetValueWithoutNotify(sliderExp->maxValue);
    }
    PlayUiSound(UiClipId::UI_levelup_equipment);
    RefreshData();
    // Covers the wait for the answer and is released by hand before the error box, which needs
    // input again.
    CanvasEventsOff inputOff(this);
    const LevelUpEquipmentResponse answer = co_await EquipmentRequests::LevelupEquipment(request);
    inputOff.Release();
    if (answer.Failed()) {
        // The error box brings the save back in line with the server.
        co_await server.ShowErrorBox(answer);
    } else {
        (void)StoreRequests::RefreshBattlePass();
    }
    // The popup may have been closed or hidden during the wait; only a visible one is rebuilt,
    // from the save as it stands after the answer.
    if (!IsDestroyed() && GetNode()->ActiveInHierarchy()) RefreshData();
}

}  // namespace Velkar
