/*
 * Draws an equipment card from a definition row and a level, then measures what the piece adds.
 * The card setters pass through Look, which stores the id and level, draws the face and returns
 * the row, or null to stop the rest; the full path goes on to level, stats and faction bonus.
 * Measuring compares a hero stripped of gear with the same hero wearing the piece, or takes the
 * piece's own bonuses when no hero is given. BagItem switches between such a card and a plain
 * item, and ScalePanelEquipment applies ScaleFor when it starts.
 */
#include "equipment/legacy/equipment_card_view.h"

#include <algorithm>
#include <cmath>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/text/rich_text.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/legacy/equipment_info_scene.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/character_info.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"
#include "widgets/common/view_helpers.h"
#include "widgets/items/item_views.h"

namespace Velkar {

namespace {

using WidgetViews::SetPicture;
using WidgetViews::Show;

// The table can lack the id or hold an empty reference under it; both come out as null, so callers
// need a single check. The pointer is borrowed, not owned.
const EquipmentConfigP2* FindP2(std::string_view equipmentId) {
    const auto* row = GameData::Config().EquipmentConfigP2Ref.Find(std::string(equipmentId));
    return row && *row ? row->TryGet() : nullptr;
}

// A range test, so the tier rarities must stay next to each other in the enum; the number in the
// tier label relies on the same order.
bool IsTierRarity(RarityEquipment rarity) {
    return rarity >= RarityEquipment::Tier1 && rarity <= RarityEquipment::Tier4;
}

// The stats the card lists, in its order.
constexpr StatType kShownStats[] = {StatType::Attack,   StatType::Defence,
                                    StatType::Critical, StatType::CriticalDamage,
                                    StatType::MaxHp,    StatType::AttackRate};

}  // namespace

void EquipmentCardView::OnAwake() {
    button->onClick = [this] { OnClickCard(); };
    iconCheckMark->SetActive(false);
}

// Hides by alpha and leaves the node active. The band includes its lower edge and excludes its
// upper one: with the defaults a card at y 300 is drawn and one at 1876 is not. The canvas group
// is added the first time it is needed.
void EquipmentCardView::Update() {
    if (!hideOnInvisible) return;
    auto group = mainCanvas->Get<Engine::CanvasGroup>();
    if (!group) group = mainCanvas->Add<Engine::CanvasGroup>();
    const float y = GetNode()->WorldPosition().y;
    group->alpha = (y >= static_cast<float>(yMaxHide) || y < static_cast<float>(yMinHide)) ? 0 : 1;
}

void EquipmentCardView::SetCompact(bool compact) {
    infoPanel->SetActive(!compact);
}

void EquipmentCardView::SetViewByCardIdP2(const std::string& genID,
                                          Engine::Ref<InventoryCharacterCard> refCharacterCard) {
    // Holding the saved piece in card makes a tap open this very piece, with its owner, instead of
    // one built from an id and a level.
    card = GameData::Save().inventory->equipmentCards.At(genID);
    curentGenid = genID;
    SetViewByEquipmentId(card->equipmentId, card->level, std::move(refCharacterCard));
}

void EquipmentCardView::SetViewByEquipmentId(const std::string& equipmentId, int level,
                                             Engine::Ref<InventoryCharacterCard> refCharacterCard) {
    const EquipmentConfigP2* row = Look(equipmentId, level);
    if (!row) return;
    ShowLevelInfo(level);
    // Must run before ShowStats, which touches only the lines in kShownStats; the cooldown,
    // current HP and HP percent lines would otherwise keep whatever state they had.
    HideStarts();
    ShowStats(equipmentId, level, refCharacterCard.TryGet());
    ShowFactionBonus(*row);
}

void EquipmentCardView::SetItemView(const std::string& equipmentId) {
    // Dropping the owned piece sends a later tap down the branch that builds a piece from mEquipId
    // and mLevel, here level 1.
    card = {};
    curentGenid.clear();
    Look(equipmentId, 1);
}

void EquipmentCardView::Init(Engine::Ref<Item> item) {
    SetItemView(item->GetItemId());
}

// Measures again, for example on another hero, without redrawing the face or changing the stored
// id and level.
void EquipmentCardView::ShowCaculateStarts(const std::string& equipId, int level,
                                           Engine::Ref<InventoryCharacterCard> refCharacterCard) {
    ShowStats(equipId, level, refCharacterCard.TryGet());
}

void EquipmentCardView::SetSelect(bool isSelect) {
    iconCheckMark->SetActive(isSelect);
}

const EquipmentConfigP2* EquipmentCardView::Look(const std::string& equipmentId, int level) {
    // Stored before the lookup, so EquipId and Level report what was asked for even when no row is
    // found.
    mEquipId = equipmentId;
    mLevel = level;
    const EquipmentConfigP2* row = FindP2(equipmentId);
    if (!row) {
        LogError(Engine::LogChannel::Ui, "no older equipment row for {}", equipmentId);
        return nullptr;
    }
    IconManager* icons = IconManager::TryInstance();
    SetPicture(*iconImage, icons ? icons->GetItemIcon(row->itemIcon) : nullptr);
    const bool tier = IsTierRarity(row->rarity);
    if (const FrameBorderManager* frames = FrameBorderManager::TryInstance()) {
        // Tier pieces borrow the Relic frame and background; the T label is what tells them apart.
        const RarityEquipment frame = tier ? RarityEquipment::Relic : row->rarity;
        SetPicture(*borderImage, frames->GetSpriteEquipmentBorder(frame));
        SetPicture(*backgroundImage, frames->GetSpriteEquipmentBackground(frame));
    }
    objectRelitic->SetActive(tier);
    if (tier)
        txtRelicticLevel->SetText("T" +
                                  std::to_string(static_cast<int>(row->rarity) -
                                                 static_cast<int>(RarityEquipment::Tier1) + 1));
    const bool faction = !row->race.empty();
    tagBgImage->GetNode()->SetActive(faction);
    // Only the first faction is drawn, and front() is valid only because the list was just found
    // not empty.
    if (faction) SetPicture(*tagIconImage, icons ? icons->GetRaceIcon(row->race.front()) : nullptr);
    ShowTextInfor(*row);
    return row;
}

void EquipmentCardView::ShowTextInfor(const EquipmentConfigP2& row) {
    // White remains when the rarity has no row, an empty reference or no face colour, so the
    // colour tag is well formed in each case.
    std::string colour = "white";
    if (const auto* rarity = GameData::Config().EquipmentRarityConfigRef.Find(row.rarity);
        rarity && *rarity && !(*rarity)->faceColor.empty())
        colour = (*rarity)->faceColor;
    // The name's text key is built from the icon, not the equipment id: an icon "sword_01" gives
    // STRING_EQUIPMENT_NAME_SWORD_01. Pieces sharing an icon share a name, and renaming an icon
    // needs a matching text key.
    std::string icon = row.itemIcon;
    std::transform(icon.begin(), icon.end(), icon.begin(), ::toupper);
    equipmentNameText->SetText("<color=" + colour + ">" +
                               ScreenTexts::Tr("STRING_EQUIPMENT_NAME_" + icon) + "</color>");
    std::string rarity = "EQUIP_RARITY_" + Engine::EnumName(row.rarity);
    std::transform(rarity.begin(), rarity.end(), rarity.begin(), ::toupper);
    equipmentRarityTypeText->SetText(ScreenTexts::Tr(rarity));
}

void EquipmentCardView::ShowLevelInfo(int level) {
    equipmentLevelText->SetText(" " + std::to_string(level));
    equipmentLevelText1->SetText(ScreenTexts::Tr("STRING_LV") + std::to_string(level));
}

// Gives null for a stat without a line. HideStarts and StatLine check for that, but ShowStats
// dereferences the result directly, so a stat added to kShownStats needs a case here too.
Engine::Label* EquipmentCardView::LineOf(StatType type) const {
    switch (type) {
        case StatType::Attack:
            return txtAttack.Ptr().get();
        case StatType::Defence:
            return txtDefence.Ptr().get();
        case StatType::Critical:
            return txtCritical.Ptr().get();
        case StatType::CriticalDamage:
            return txtCriticalDamage.Ptr().get();
        case StatType::Cooldown:
            return txtCooldown.Ptr().get();
        case StatType::CurrentHp:
            return txtCurrentHp.Ptr().get();
        case StatType::MaxHp:
            return txtMaxHp.Ptr().get();
        case StatType::AttackRate:
            return txtAttackRate.Ptr().get();
        case StatType::DelayAttack:
            return txtDelayAttack.Ptr().get();
        case StatType::HpPercent:
            return txtHpPercent.Ptr().get();
        default:
            return nullptr;
    }
}

// Switches the label's parent, not the label. ShowStarLine turns on the same node and StatLine
// reads it, so all three must agree on it.
void EquipmentCardView::HideStarts() {
    // The attack-rate and delay lines are left as they are.
    for (StatType type :
         {StatType::Attack, StatType::Defence, StatType::Critical, StatType::CriticalDamage,
          StatType::Cooldown, StatType::CurrentHp, StatType::MaxHp, StatType::HpPercent})
        if (Engine::Label* line = LineOf(type)) line->GetNode()->Parent()->SetActive(false);
}

EquipmentCardView::Measure EquipmentCardView::MeasurePiece(const std::string& equipmentId,
                                                           int level,
                                                           const InventoryCharacterCard* hero) {
    Measure measure;
    if (hero) {
        CharacterInfo bare(*hero);
        // The signature and all worn gear are removed first, so the result is what this piece adds
        // to a bare hero, not the change from swapping it with current gear.
        bare.Signature.reset();
        bare.Equipments.clear();
        const BonusStatList base = CalculatorCombatPower::GetAllStats(bare);
        const std::int64_t basePower = CalculatorCombatPower::CalculatorCombatPowerFollower(base);
        CharacterInfo worn = bare;
        worn.Equipments.push_back(EquipmentInfo{equipmentId, 1});
        const BonusStatList atOne = CalculatorCombatPower::GetAllStats(worn);
        // Raises the level of the same entry; pushing a second one would count the piece twice.
        worn.Equipments.back().level = level;
        const BonusStatList atLevel = CalculatorCombatPower::GetAllStats(worn);
        // Covers the stat kinds from 0 up to DeltaAttackRate, so a kind placed after it would be
        // left out. With a bare attack of 500, 520 at level 1 and 560 at the asked level, the
        // entries are 20 and 60.
        for (int kind = 0; kind <= static_cast<int>(StatType::DeltaAttackRate); ++kind) {
            const auto type = static_cast<StatType>(kind);
            const float zero = StatValue(base, type);
            measure.atLevelOne.push_back({type, StatValue(atOne, type) - zero});
            measure.atLevel.push_back({type, StatValue(atLevel, type) - zero});
        }
        measure.power = CalculatorCombatPower::CalculatorCombatPowerFollower(atLevel) - basePower;
        return measure;
    }
    // Without a hero the percent bonuses are gathered apart and do not enter the measure; power
    // comes from the six flat stats passed below.
    BonusStatList percent;
    CalculatorCombatPower::GetBonusStatByEquipment(equipmentId, 1, measure.atLevelOne, percent);
    percent.clear();
    CalculatorCombatPower::GetBonusStatByEquipment(equipmentId, level, measure.atLevel, percent);
    const auto& stats = measure.atLevel;
    measure.power = CalculatorCombatPower::FormalCombatPowerEquipment(
        StatValue(stats, StatType::Attack), StatValue(stats, StatType::MaxHp),
        StatValue(stats, StatType::Defence), StatValue(stats, StatType::Critical),
        StatValue(stats, StatType::CriticalDamage), StatValue(stats, StatType::AttackRate));
    return measure;
}

void EquipmentCardView::ShowStats(const std::string& equipmentId, int level,
                                  const InventoryCharacterCard* refCharacterCard) {
    // With both flags off nothing is measured, and the stored power, its label and the stat lines
    // stay as they were.
    if (!calculateStats && !calculateCombatPower) return;
    const Measure measure = MeasurePiece(equipmentId, level, refCharacterCard);
    power = measure.power;
    if (calculateStats)
        for (StatType type : kShownStats)
            ShowStarLine(*LineOf(type), type, measure.atLevelOne, measure.atLevel);
    txtPower->SetText(std::to_string(power));
}

void EquipmentCardView::ShowStarLine(Engine::Label& line, StatType type,
                                     const std::vector<BonusStat>& levelOne,
                                     const std::vector<BonusStat>& atLevel) {
    const BonusStat first{type, StatValue(levelOne, type)};
    const BonusStat now{type, StatValue(atLevel, type)};
    Engine::Node* parent = line.GetNode()->Parent();
    // A stat that is 0 at level 1 but gained later still gets its line. One the piece leaves alone
    // subtracts to exactly 0, so the plain comparison is enough.
    const bool shown = first.Value != 0 || now.Value != 0;
    parent->SetActive(shown);
    if (shown) line.SetText(CalculatorCombatPower::ToStringOffset(first, now));
}

// An empty result, from no faction or one not listed here, is the signal on which ShowFactionBonus
// hides its line.
std::string EquipmentCardView::GetFactionText(const EquipmentConfigP2& row) {
    if (row.race.empty()) return {};
    switch (row.race.front()) {
        case RaceCharacterType::Machine:
            return ScreenTexts::Tr("STRING_RACE_MACHINE");
        case RaceCharacterType::Beast:
            return ScreenTexts::Tr("STRING_RACE_BEAST");
        case RaceCharacterType::Human:
            return ScreenTexts::Tr("STRING_RACE_HUMAN");
        case RaceCharacterType::Transcended:
            return ScreenTexts::Tr("STRING_RACE_TRANSCENDED");
        case RaceCharacterType::Immortal:
            return ScreenTexts::Tr("STRING_RACE_IMMORTAL");
        default:
            return {};
    }
}

void EquipmentCardView::ShowFactionBonus(const EquipmentConfigP2& row) {
    equipMentFaction->SetActive(true);
    const auto& gameplay = GameData::Config().GameplayConfig;
    // The buff is stored as a fraction and shown as a percentage: 0.25 becomes 25. Without a
    // gameplay config it reads 0.
    const float buff = gameplay ? gameplay->equipmentRaceBuff * 100 : 0;
    txtfactionBonus->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_PERCENT_EQUIPMENT_STATS"), buff));
    const std::string name = GetFactionText(row);
    if (name.empty()) {
        equipMentFaction->SetActive(false);
        return;
    }
    txtFactionTitle->SetText(
        Engine::FormatText(ScreenTexts::Tr("STRING_FACTION_EQUIPMENT_BONUS"), name));
}

void EquipmentCardView::OnClickCard() {
    // Despite its name, cantrigger has to be true for a tap to do anything.
    if (!cantrigger) return;
    auto open = std::make_shared<EquipmentInfoScene::EquipmentSceneData>();
    if (card) {
        open->inventoryEquipmentCard = card;
        open->currentCharacterCard = UserSaveUtilities::GetOwner(GameData::Save(), card->genId);
    } else {
        // The Velkar:: prefix is required because the card's InventoryEquipmentCard method hides
        // the type of that name inside the class. This piece exists only for the popup and is not
        // added to the save.
        auto piece = Engine::MakeRef<Velkar::InventoryEquipmentCard>();
        piece->equipmentId = mEquipId;
        piece->level = mLevel;
        open->inventoryEquipmentCard = piece;
    }
    open->is_item_view_detail = true;
    (void)SceneManager::Instance().PopupWithReturnedData(std::string(EquipmentInfoScene::kScene),
                                                         open);
}

std::string EquipmentCardView::StatLine(StatType type) const {
    const Engine::Label* line = LineOf(type);
    // Checks the parent's own flag only, so a line still returns its text when some node higher up
    // is inactive.
    if (!line || !line->GetNode()->Parent()->ActiveSelf()) return {};
    return line->Text();
}

bool EquipmentCardView::TierLabelShown() const {
    return objectRelitic->ActiveSelf();
}

// Look does not clear this text for a piece without a tier, so ask TierLabelShown before relying
// on it.
std::string EquipmentCardView::TierLabel() const {
    return txtRelicticLevel->Text();
}

bool EquipmentCardView::FactionShown() const {
    return equipMentFaction->ActiveSelf() && tagBgImage->GetNode()->ActiveSelf();
}

float EquipmentCardView::ScaleFor(glm::vec2 screen, glm::vec2 baseSize, glm::vec2 limitSize,
                                  glm::vec2 limitScale) {
    const float r = screen.x / screen.y;
    const float r0 = baseSize.x / baseSize.y;
    const float r1 = limitSize.x / limitSize.y;
    // Blends by aspect ratio, where limitScale.x is the scale at the base size and limitScale.y
    // the one at the limit, not two axes. From 1080x1920 (0.5625) to 1080x2400 (0.45), a 1080x2160
    // screen (0.5) gives t of about 0.556; with scales 1 and 0.9 the result is about 0.944. Ratios
    // outside the range clamp to the nearer end, and equal ratios give limitScale.x instead of
    // dividing by zero.
    const float t = r1 == r0 ? 0 : std::clamp((r - r0) / (r1 - r0), 0.0f, 1.0f);
    return limitScale.x + t * (limitScale.y - limitScale.x);
}

// ---- Bag cell ------------------------------------------------------------------------------

void BagItem::OnAwake() {
    // Until this has run the map is empty and ChangeView switches no node.
    dictView[ViewType::Item] = inventoryItem->GetNode();
    dictView[ViewType::Equipment] = equipmentItem->GetNode();
}

void BagItem::ChangeView(ViewType viewType) {
    current = viewType;
    // Sets both nodes on each call, so exactly one view is left active whatever was shown before.
    for (auto& [type, node] : dictView) node->SetActive(type == viewType);
}

InventoryItem& BagItem::InitItemView(const std::string& itemId, float number) {
    ChangeView(ViewType::Item);
    inventoryItem->Init(itemId, number, 0, 1);
    return *inventoryItem;
}

EquipmentCardView& BagItem::InitEquipmentView(const Velkar::InventoryEquipmentCard& piece,
                                              Engine::Ref<InventoryCharacterCard> refCharacter) {
    ChangeView(ViewType::Equipment);
    equipmentItem->SetViewByEquipmentId(piece.equipmentId, piece.level, std::move(refCharacter));
    return *equipmentItem;
}

// Passes the inventory id, so the card holds the saved piece itself. No hero is given, so the
// stats are the piece's own bonuses.
EquipmentCardView& BagItem::InitEquipmentView(const std::string& genId) {
    ChangeView(ViewType::Equipment);
    equipmentItem->SetViewByCardIdP2(genId);
    return *equipmentItem;
}

// ---- Panel scaler --------------------------------------------------------------------------

void ScalePanelEquipment::OnStart() {
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return;
    const glm::vec2 screen = ui->ScreenSize();
    // ScaleFor divides by the height, so a screen without one leaves the panel's scale alone.
    if (screen.y <= 0) return;
    const float s = EquipmentCardView::ScaleFor(screen, baseSize, limitSize, limitScale);
    // Width and height share one factor, which keeps the panel's proportions. With the default
    // limitScale of 1 and 1 the factor is 1 on every screen.
    GetNode()->SetLocalScale({s, s, 1});
}

}  // namespace Velkar
