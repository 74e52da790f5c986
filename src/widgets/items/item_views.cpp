/*
 * Turns an item and its amount into the pictures, frames, ground colours and texts of the small
 * item views. The item and equipment views look the id up in configuration or save tables and map
 * the rarity or star count found to a grade from 0 to 5, which names a theme panel. Views are
 * refilled in place, so a fill hides or resets parts before it shows what the new item needs. Taps
 * go out through static functions that other features bind, or to the item tooltip.
 */
#include "widgets/items/item_views.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/theme/theme.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/guild/guild_boss_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/social/social_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"
#include "widgets/items/cell_amount_fit.h"
#include "widgets/items/equipment_group_card.h"
#include "widgets/items/foot_stars.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar {

using WidgetViews::SetPicture;
using WidgetViews::Show;
using WidgetViews::Shown;

namespace {

// An equipment level star reached, and one still to reach.
constexpr glm::vec4 kLitStar{1, 1, 1, 1};
constexpr glm::vec4 kUnlitStar{0, 0, 0, 1};
// The picture's side in the reward cell's layout when no level stars show.
constexpr float kIconSize = 112;

const Engine::Sprite* ItemIcon(std::string_view id) {
    IconManager* icons = IconManager::TryInstance();
    return icons ? icons->GetItemIcon(id) : nullptr;
}
const Engine::Sprite* HeroIcon(std::string_view id) {
    IconManager* icons = IconManager::TryInstance();
    return icons ? icons->GetCharacterIcon(id) : nullptr;
}
const Engine::Sprite* RaceIcon(RaceCharacterType race) {
    IconManager* icons = IconManager::TryInstance();
    return icons ? icons->GetRaceIcon(race) : nullptr;
}
const FrameBorderManager* Frames() {
    return FrameBorderManager::TryInstance();
}

// The grade becomes a panel name and the name a style from the current theme. Without a UI system
// the panel keeps what it had.
void SetGround(Engine::Panel& panel, int grade) {
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return;
    panel.styleName = RarityPanelName(grade);
    panel.style = ui->GetTheme().Panel(panel.styleName);
}

std::string LevelText(int level) {
    return ScreenTexts::Tr("STRING_LV") + std::to_string(level);
}

std::string HoursText(std::string_view hours) {
    return std::string(hours) + " " + ScreenTexts::Tr("TIME_HOUR");
}

bool HasTagType(ItemType type) {
    return type == ItemType::Consumable || type == ItemType::ShardConsumable ||
           type == ItemType::ResourceItem;
}

// An equipment rarity on the six-step ground scale.
int EquipmentGrade(RarityEquipmentV2 rarity) {
    // 1 and below give 0, and 2 alone gives 1. From there two rarities share each grade: 3 and 4
    // give 2, 5 and 6 give 3, 7 and 8 give 4. Everything from 9 up gives 5.
    const int value = static_cast<int>(rarity);
    return value <= 1 ? 0 : value <= 2 ? 1 : value <= 4 ? 2 : value <= 6 ? 3 : value <= 8 ? 4 : 5;
}

// Grade 1 is left out: stars 2 and 3 give 2, 4 and 5 give 3, 6 to 10 give 4, and 11 or more gives
// 5.
int HeroGrade(int star) {
    return star <= 1 ? 0 : star <= 3 ? 2 : star <= 5 ? 3 : star <= 10 ? 4 : 5;
}

}  // namespace

// The grade is clamped, so -1 gives rarityCommon and 9 gives rarityMythic. Item rows lean on this,
// as their rarity is cast to a grade without a range check.
std::string RarityPanelName(int grade) {
    static constexpr const char* names[] = {"rarityCommon", "rarityUncommon",  "rarityRare",
                                            "rarityEpic",   "rarityLegendary", "rarityMythic"};
    return names[grade < 0 ? 0 : grade > 5 ? 5 : grade];
}

// ---- InventoryItem ------------------------------------------------------------------------

void InventoryItem::OnAwake() {
    button->onClick = Call(&InventoryItem::OnButtonClicked);
}

// Splits at the first dash: "GOLD-250" gives the id GOLD and the amount 250. Without a dash the
// whole text is the id and the amount is 0, as it is when the part after the dash cannot be
// parsed.
void InventoryItem::Init(const std::string& rewardText) {
    const auto dash = rewardText.find('-');
    const std::string id = rewardText.substr(0, dash);
    const auto amount =
        dash == std::string::npos ? std::nullopt : Engine::ParseInt32(rewardText.substr(dash + 1));
    Init(id, static_cast<float>(amount.value_or(0)), 0, 1);
}

void InventoryItem::Init(Engine::Ref<Item> item) {
    Init(item->itemId, item->number, 0, 1);
}

// An unknown id makes Fill throw; the exception stops here as a log line, so that one bad reward
// does not break the screen that lists it.
void InventoryItem::Init(const std::string& id, float stack, int multiple, int /*formatType*/) {
    try {
        Fill(id, stack, multiple);
    } catch (const std::exception& error) {
        LogInfo(Engine::LogChannel::Ui, "exception {} {}", id, error.what());
    }
}

void InventoryItem::Fill(const std::string& id, float stack, int multiple) {
    currentId = id;
    currentStack = stack;
    // Equipment is looked for first, so an id found in both tables is drawn as equipment. This
    // branch leaves early, with the tag, race mark and tier hidden.
    if (const EquipmentConfigP3* equipment = WidgetData::FindEquipment(id)) {
        Show(tagImage, false);
        Show(raceImage, false);
        SetPicture(*iconImage, ItemIcon(id));
        txtStack->SetText(WidgetTexts::CellAmount(stack));
        if (const auto* frames = Frames()) {
            SetPicture(*borderImage, frames->GetEquipmentBorderV2(equipment->rarity));
        }
        SetGround(*backgroundImage, EquipmentGrade(equipment->rarity));
        Show(tier, false);
        return;
    }
    const ItemConfig* row = WidgetData::FindItem(id);
    if (!row) throw std::runtime_error("no item row " + id);
    Show(raceImage, false);
    const bool hasRace = row->race != RaceCharacterType::Unknown;
    if (const auto* frames = Frames()) {
        SetPicture(*borderImage, hasRace ? frames->GetBoderWithRaceByRarity(row->rarity)
                                         : frames->GetSpriteItemBorder(row->rarity));
    }
    SetGround(*backgroundImage, static_cast<int>(row->rarity));
    SetPicture(*iconImage, ItemIcon(row->itemId));
    if (hasRace) {
        Show(raceImage, true);
        SetPicture(*raceImage, RaceIcon(row->race));
    }
    // Hidden first, as a refilled cell may still show the tag of its last item and the branch
    // below may not be taken.
    Show(tagImage, false);
    if (HasTagType(row->typeItem) && !hasRace) {
        if (const ConsumableItemConfig* consumable = WidgetData::FindConsumable(id)) {
            const Engine::Sprite* tag =
                Frames() ? Frames()->GetSpriteItemTag(consumable->typeConsumableItem) : nullptr;
            Show(tagImage, tag != nullptr);
            SetPicture(*tagImage, tag);
            // This replaces the item icon set above with the portrait of the hero whose id the
            // row's rewardDetail holds, so it must come after that icon.
            if (consumable->typeConsumableItem == ConsumableItemType::UniqueHeroCard)
                SetPicture(*iconImage, HeroIcon(consumable->rewardDetail));
        }
    }
    SetStack(stack, multiple);
    // Comes after the tag is settled, since the label for the hours is chosen by whether the tag
    // shows.
    SetSpecialText(id);
    GetNode()->SetActive(true);
    txtId->SetText(id);
    txtTier->SetText(row->tier);
    Show(tier, !row->tier.empty());
}

// A stack of 0 or less hides the label. A multiple of 0 means no multiple; 2 appends "[x2]" to the
// amount.
void InventoryItem::SetStack(float stack, int multiple) {
    Show(txtStack, stack > 0);
    std::string text = WidgetTexts::CellAmount(stack);
    if (multiple != 0) text += "[x" + std::to_string(multiple) + "]";
    txtStack->SetText(text);
}

// Both labels are hidden first, because the choice between them can change from one fill to the
// next. With a tag showing, the hours go to txtSpecial2, otherwise to txtSpecial; an id without
// chest hours leaves both hidden.
void InventoryItem::SetSpecialText(const std::string& id) {
    Show(txtSpecial, false);
    Show(txtSpecial2, false);
    const std::string_view hours = WidgetTexts::ChestHours(id);
    if (hours.empty()) return;
    Engine::Label& target = Shown(tagImage) ? *txtSpecial2 : *txtSpecial;
    target.GetNode()->SetActive(true);
    target.SetText(HoursText(hours));
}

bool InventoryItem::Checked() const {
    return Shown(checkImage);
}
void InventoryItem::SetChecked(bool checked) {
    Show(checkImage, checked);
}
void InventoryItem::UnHighlight(bool owned) {
    Show(haveImage, owned);
}
void InventoryItem::Hot(bool hot) {
    Show(hotImage, hot);
}

// Both the flag set from outside and the id must allow a sale. MAT_ART7 passes, while MAT_ART_7 is
// turned down for the underscore after MAT_ART.
bool InventoryItem::IsSellable() const {
    return Sellable && currentId.starts_with("MAT_ART") && !currentId.starts_with("MAT_ART_");
}

void InventoryItem::resetSizeDeltaofSlackText() {
    // The amount's fit to a scaled-down cell owns its box and keeps the widening.
    if (auto fit = txtStack->GetNode()->Get<CellAmountFit>()) {
        fit->Widen(1);
        return;
    }
    // With no fit on the label the box is widened directly. Either way each call adds one more
    // unit, so repeated calls add up.
    auto* rect = txtStack->GetNode()->Get<Engine::RectTransform>().get();
    if (rect) rect->SetWidth(rect->Size().x + 1);
}

// The listener is told first and in every case; what follows is the default answer. Equipment
// opens its detail before HideDefaultTooltip is read, so that flag holds back just the chest and
// item tooltips.
void InventoryItem::OnButtonClicked() {
    if (OnClicked) OnClicked(currentId);
    if (WidgetData::FindEquipment(currentId)) {
        if (EquipmentDetailOpener::Open)
            EquipmentDetailOpener::Open(currentId, 0, RaceCharacterType::Unknown, "");
        return;
    }
    if (HideDefaultTooltip) return;
    const ItemConfig* row = WidgetData::FindItem(currentId);
    const ConsumableItemConfig* consumable = WidgetData::FindConsumable(currentId);
    const bool choiceChest =
        (row && row->typeItem == ItemType::ChoiceReward) ||
        (consumable &&
         (consumable->typeConsumableItem == ConsumableItemType::RandomHeroChest ||
          consumable->typeConsumableItem == ConsumableItemType::ChooseHeroFactionChest));
    if (choiceChest) {
        SoundManager::PlayUi(UiClipId::UI_pop, this);
        if (ChoiceTooltipOpener::Open) ChoiceTooltipOpener::Open(currentId);
        return;
    }
    ItemTooltipScene::Show(currentId, IsSellable());
}

void InventoryItem::OnButtonHold() {
    if (OnHold) OnHold(currentId);
}

// ---- RewardItems --------------------------------------------------------------------------

void RewardItems::OnAwake() {
    button->onClick = Call(&RewardItems::OnButtonClicked);
}

void RewardItems::Init(Engine::Ref<Item> item) {
    Init(item->itemId, item->number);
}

// Asks the player's own records, while IsHeroByIdName asks the configuration; the equipment pair
// below splits the same way.
bool RewardItems::IsHero(const std::string& id) {
    return WidgetData::OwnedHero(id) != nullptr;
}
bool RewardItems::IsHeroByIdName(const std::string& id) {
    return WidgetData::FindHero(id) != nullptr;
}
bool RewardItems::IsEquipMent(const std::string& id) {
    return WidgetData::OwnedEquipment(id) != nullptr;
}
bool RewardItems::IsEquipMentByIdName(const std::string& id) {
    return WidgetData::FindEquipment(id) != nullptr;
}

void RewardItems::ShowLevel(int level) {
    Show(specialGroup, level > 0);
    txtSpecial->SetText(LevelText(level));
}

// The id is tried as an owned hero, a hero row, an owned piece, an equipment row and an item, in
// that order, and the first match draws the cell. Each branch must set the tag, the amount and the
// special group itself, since a refilled cell still carries the last item's.
void RewardItems::Init(const std::string& id, float amount) {
    itemId = id;
    value = amount;
    // Undoes the hiding that an unknown id left behind on an earlier fill.
    GetNode()->SetActive(true);
    Show(starPanel, false);
    Show(equipmentStars, false);
    // With the stars just hidden, this gives the picture back the full size that an earlier
    // piece's stars may have taken from it. ShowEquipmentStars lays out again when the new piece
    // has a level.
    LayOutEquipmentStars();
    imgBorder->type = Engine::ImageType::Simple;
    const FrameBorderManager* frames = Frames();
    // A hero's portrait and tag come from its configuration row.
    auto heroLook = [&](const FollowerCharacter* row, int star, int shownStar) {
        SetStar(shownStar);
        if (frames) SetPicture(*imgBorder, frames->GetSpriteCharacterBorder(star));
        SetGround(*imgBg, HeroGrade(star));
        SetPicture(*imgIcon, row ? HeroIcon(row->followerId) : nullptr);
        Show(imgTagBg, true);
        if (frames && row) SetPicture(*imgTagBg, frames->GetSpriteCharacterTagBg(row->race));
        Show(imgTagIcon, false);
        Show(txtValue, false);
    };
    if (InventoryCharacterCard* hero = WidgetData::OwnedHero(id)) {
        heroLook(WidgetData::FindHero(hero->characterId), hero->star, hero->star);
        ShowLevel(hero->level);
    } else if (const FollowerCharacter* heroRow = WidgetData::FindHero(id)) {
        // The star for the frame comes from the rarity here: a legendary hero is framed as star 4,
        // which HeroGrade turns into 3, and the others as star 2, which gives 2. Either way the
        // star row is asked for 4.
        heroLook(heroRow, heroRow->rarity == RarityCharacter::Legendary ? 4 : 2, 4);
        ShowLevel(1);
    } else if (InventoryEquipmentCard* piece = WidgetData::OwnedEquipment(id)) {
        const EquipmentConfigP3* row = WidgetData::FindEquipment(piece->equipmentId);
        Show(imgTagBg, false);
        Show(imgTagIcon, false);
        Show(txtValue, false);
        Show(specialGroup, false);
        if (row) {
            SetGround(*imgBg, EquipmentGrade(row->rarity));
            SetPicture(*imgIcon, ItemIcon(row->itemIcon));
            if (frames) SetPicture(*imgBorder, frames->GetEquipmentBorderV2(row->rarity));
        }
        // A piece at level 0 shows no star band at all. Without a row the maximum is 0, which
        // leaves every star switched off.
        if (piece->level > 0) ShowEquipmentStars(row ? row->maxLevel : 0, piece->level);
        // A bonus, for a faction or for one hero, brings the tag back and swaps the border set
        // above for the race one, so this has to follow both. With both bonuses set, the faction's
        // mark is the one shown.
        const bool faction = piece->bonusFaction != RaceCharacterType::Unknown;
        if (!piece->bonusHero.empty() || faction) {
            Show(imgTagBg, true);
            if (frames && row)
                SetPicture(*imgBorder, frames->GetEquipmentBorderRaceV2(row->rarity));
            if (faction) {
                SetPicture(*imgTagBg, RaceIcon(piece->bonusFaction));
            } else {
                SetPicture(*imgTagBg,
                           AvatarPictures::GetAvatarById(
                               AvatarPictures::AvatarIdFromCharacterId(piece->bonusHero)));
            }
        }
    } else if (const EquipmentConfigP3* row = WidgetData::FindEquipment(id)) {
        if (frames) SetPicture(*imgBorder, frames->GetEquipmentBorderV2(row->rarity));
        SetGround(*imgBg, EquipmentGrade(row->rarity));
        SetPicture(*imgIcon, ItemIcon(row->itemIcon));
        Show(imgTagBg, false);
        Show(imgTagIcon, false);
        Show(txtValue, false);
        Show(specialGroup, false);
    } else if (const ItemConfig* item = WidgetData::FindItem(id)) {
        if (frames) SetPicture(*imgBorder, frames->GetSpriteItemBorder(item->rarity));
        SetGround(*imgBg, static_cast<int>(item->rarity));
        SetPicture(*imgIcon, ItemIcon(id));
        Show(imgTagBg, false);
        if (HasTagType(item->typeItem)) {
            if (const ConsumableItemConfig* consumable = WidgetData::FindConsumable(id)) {
                const Engine::Sprite* tag =
                    frames ? frames->GetSpriteItemTag(consumable->typeConsumableItem) : nullptr;
                Show(imgTagBg, tag != nullptr);
                SetPicture(*imgTagBg, tag);
                if (consumable->typeConsumableItem == ConsumableItemType::UniqueHeroCard)
                    SetPicture(*imgIcon, HeroIcon(consumable->rewardDetail));
            }
            Show(imgTagIcon, false);
        }
        // This is the one branch that shows the amount; the others hide the label that the last
        // line of the method writes.
        Show(txtValue, true);
        const std::string_view hours = WidgetTexts::ChestHours(id);
        Show(specialGroup, !hours.empty());
        if (!hours.empty()) {
            txtSpecial->SetText(HoursText(hours));
            // Without a tag beside it the label starts at the left edge.
            if (auto rect = txtSpecial->GetNode()->Get<Engine::RectTransform>();
                rect && !Shown(imgTagBg))
                rect->SetOffsets({0, rect->OffsetMin().y}, rect->OffsetMax());
        }
    } else {
        LogError(Engine::LogChannel::Ui, "Not found item{}", id);
        GetNode()->SetActive(false);
        return;
    }
    txtValue->SetText(amount > 0 ? WidgetTexts::CellAmount(amount) : std::string());
}

// With maxLevel 5 and level 3, a band holding one star gets four copies; all five are switched on,
// three lit and two dark. Copies are kept, so a later maxLevel of 3 just switches the last two
// off.
void RewardItems::ShowEquipmentStars(int maxLevel, int level) {
    // Shown before the layout, which counts no stars while the band is hidden.
    Show(equipmentStars, true);
    const auto& stars = equipmentStars->Children();
    // Without a first star there is nothing to copy, and the loop could never reach maxLevel.
    if (!stars.empty()) {
        const auto first = stars.front();
        while (static_cast<int>(equipmentStars->Children().size()) < maxLevel)
            Engine::Instantiate(first, equipmentStars.Ptr());
    }
    int index = 0;
    for (const auto& star : equipmentStars->Children()) {
        star->SetActive(index < maxLevel);
        if (auto graphic = star->Get<Engine::Graphic>())
            graphic->colour = index < level ? kLitStar : kUnlitStar;
        ++index;
    }
    LayOutEquipmentStars();
}

void RewardItems::LateUpdate() {
    // Screens size the cell after filling it; the rows follow its final side.
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    // starsLaidOutFor holds the size of the last layout, so the rows are placed again here only
    // when the size has changed.
    if (rect && rect->Size() != starsLaidOutFor) LayOutEquipmentStars();
}

// Hands the active stars to LayOutFootStars in child order, which is the order they fill the rows.
// With the band hidden the list stays empty, and the picture gets kIconSize, centred, as the lift
// is 0.
void RewardItems::LayOutEquipmentStars() {
    const auto cell = GetNode()->Get<Engine::RectTransform>();
    const auto icon = imgIcon->GetNode()->Get<Engine::RectTransform>();
    const auto band = equipmentStars->Get<Engine::RectTransform>();
    if (!cell || !icon || !band) return;
    // Noted even when no star shows, so that LateUpdate does not repeat the layout on each frame.
    starsLaidOutFor = cell->Size();
    std::vector<Engine::UiImage*> stars;
    if (Shown(equipmentStars))
        for (const auto& star : equipmentStars->Children())
            if (auto image = star->Get<Engine::UiImage>(); image && star->ActiveSelf())
                stars.push_back(image.get());
    LayOutFootStars(*cell, *band, stars, *icon, kIconSize, 0);
}

// Counts back from the nodes. The exact colour comparison holds because ShowEquipmentStars writes
// the same constant.
int RewardItems::LitEquipmentStars() const {
    if (!Shown(equipmentStars)) return 0;
    int lit = 0;
    for (const auto& star : equipmentStars->Children()) {
        const auto graphic = star->Get<Engine::Graphic>();
        lit += star->ActiveSelf() && graphic && graphic->colour == kLitStar ? 1 : 0;
    }
    return lit;
}

int RewardItems::EquipmentStarsShown() const {
    if (!Shown(equipmentStars)) return 0;
    int count = 0;
    for (const auto& star : equipmentStars->Children()) count += star->ActiveSelf() ? 1 : 0;
    return count;
}

// FixNumberStarView turns the hero's star into the number drawn. Unlike the equipment stars no
// copies are made, so at most the panel's own children show.
void RewardItems::SetStar(int star) {
    Show(starPanel, star != 0);
    const int shown = WidgetTexts::FixNumberStarView(star);
    int index = 0;
    IconManager* icons = IconManager::TryInstance();
    for (const auto& child : starPanel->Children()) {
        child->SetActive(index < shown);
        if (auto image = child->Get<Engine::UiImage>(); image && icons)
            SetPicture(*image, icons->GetStarSprite());
        ++index;
    }
    Show(starPanel, shown > 0);
}

int RewardItems::ShownStars() const {
    if (!Shown(starPanel)) return 0;
    int count = 0;
    for (const auto& child : starPanel->Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
}

void RewardItems::ShowText(bool visible) {
    Show(specialGroup, visible);
}

void RewardItems::OnButtonClicked() {
    if (OnClicked) OnClicked(itemId);
    if (IsEquipMent(itemId) || IsEquipMentByIdName(itemId)) {
        if (EquipmentDetailOpener::Open)
            EquipmentDetailOpener::Open(itemId, 0, RaceCharacterType::Unknown, "");
        return;
    }
    ItemTooltipScene::Show(itemId, false);
}

// Empty until a feature binds it, so the callers here test it before the call; the same holds for
// ChoiceTooltipOpener.
std::function<void(const std::string&, int, RaceCharacterType, const std::string&)>
    EquipmentDetailOpener::Open;
std::function<void(const std::string&)> ChoiceTooltipOpener::Open;

// ---- Frame, race, equipment and artifact views ---------------------------------------------

void FrameItemView::Init(Engine::Ref<Item> item) {
    Init(item->itemId, item->number, 0, 1);
}

void FrameItemView::Init(const std::string& frameId, float stack, int, int) {
    try {
        // A frame's amount is written as it stands (1 gives "1").
        txtStack->SetText(WidgetTexts::PlainNumber(stack));
        txtId->SetText(frameId);
        IconManager* icons = IconManager::TryInstance();
        SetPicture(*iconImage, icons ? icons->GetFrameIcon(frameId) : nullptr);
    } catch (const std::exception& error) {
        LogInfo(Engine::LogChannel::Ui, "exception {} {}", frameId, error.what());
    }
}

void RaceItemView::Init(Engine::Ref<Item> item) {
    // The item id is itself the race's name; an id that matches none gives a null picture. The
    // amount is not shown.
    const auto race = WidgetTexts::RaceByExactName(item->itemId);
    SetPicture(*image, race ? RaceIcon(*race) : nullptr);
}

std::function<std::shared_ptr<BaseItemView>(Engine::Node&)> EquipmentGroupCard::MakeCard;

namespace {

// The card is found again under this name on the next fill; without it each refill would add
// another card.
constexpr std::string_view kGroupCard = "cardViewV2";

}  // namespace

void EquipmentGroupCardView::OnAwake() {
    button->onClick = [this] {
        if (!EquipmentDetailOpener::Open || currentId.empty()) return;
        // The detail opens the piece as the stack holds it, never below level 0.
        const EquipmentItem* item = currentItem.TryGet();
        EquipmentDetailOpener::Open(currentId, item ? std::max(0, item->level) : 0, faction,
                                    item ? item->bonusHero : std::string());
    };
}

void EquipmentGroupCardView::Init(Engine::Ref<Item> item) {
    currentId = item->itemId;
    faction = RaceCharacterType::Unknown;
    currentItem = Engine::RefCast<EquipmentItem>(item);
    if (currentItem) faction = currentItem->bonusFaction;
    txtAmount->SetText(item->number > 1 ? WidgetTexts::PlainNumber(item->number) : std::string());
    // The gear screens' card, when the equipment feature supplies one, draws the piece itself.
    std::shared_ptr<BaseItemView> card;
    if (const auto found = GetNode()->Find(kGroupCard)) card = found->Get<BaseItemView>();
    if (!card && EquipmentGroupCard::MakeCard) {
        card = EquipmentGroupCard::MakeCard(*GetNode());
        if (card) card->GetNode()->SetName(std::string(kGroupCard));
        // The card only draws the piece: a tap goes to the stack's own button or, where the
        // stack's cell answers taps itself, through to the cell.
        if (Engine::Selectable* inner = card ? card->OwnSelectable() : nullptr) {
            inner->SetInteractable(false);
            if (auto graphic = inner->GetNode()->Get<Engine::Graphic>())
                graphic->raycastTarget = false;
        }
    }
    // The four pictures this view would draw itself give way to the card; the amount text is not
    // among them and stays.
    for (Engine::Node* own :
         {background->GetNode(), border->GetNode(), icon->GetNode(), factionTag->GetNode()})
        if (card) own->SetActive(false);
    if (card) {
        card->Init(item);
        return;
    }
    const EquipmentConfigP3* row = WidgetData::FindEquipment(currentId);
    if (row) {
        SetGround(*background, EquipmentGrade(row->rarity));
        SetPicture(*icon, ItemIcon(row->itemIcon.empty() ? currentId : row->itemIcon));
        if (const auto* frames = Frames())
            SetPicture(*border, faction != RaceCharacterType::Unknown
                                    ? frames->GetEquipmentBorderRaceV2(row->rarity)
                                    : frames->GetEquipmentBorderV2(row->rarity));
    }
    Show(factionTag, faction != RaceCharacterType::Unknown);
    if (faction != RaceCharacterType::Unknown) SetPicture(*factionTag, RaceIcon(faction));
}

std::function<void(const std::string&, int)> ArtifactEquipmentView::OpenArtifact;

void ArtifactEquipmentView::OnAwake() {
    button->onClick = [this] { OnClickArtifact(); };
}

void ArtifactEquipmentView::OnClickArtifact() {
    if (OpenArtifact && !artifactId.empty()) OpenArtifact(artifactId, level);
}

void ArtifactEquipmentView::Init(Engine::Ref<Item> item) {
    SetGround(*background, 4);
    SetPicture(*icon, ItemIcon(item->itemId));
    artifactId = item->itemId;
    // Reset first, so that a plain item does not keep the level of the artifact shown before;
    // level 0 then hides the label.
    level = 0;
    if (auto artifact = Engine::RefCast<ArtifactItem>(item)) level = artifact->level;
    txtLevel->GetNode()->SetActive(level > 0);
    txtLevel->SetText(LevelText(level));
}

}  // namespace Velkar
