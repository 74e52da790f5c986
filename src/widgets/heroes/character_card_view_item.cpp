/*
 * Fills one hero card from an owned hero's record, a bare hero id, a boss id or a reward item.
 * Init sorts an item into one of these paths; the setters that take a record look up the hero's
 * configured row and go through the longest SetView, which draws race, portrait, ground, stars and
 * level. That SetView also clears the lock and the artifact, so such marks must be set after it.
 * InventoryData keeps the record that clicks, getters, artifact and combat power read later.
 * Several methods write the ground and the level plate in turn, and the last write wins.
 */
#include "widgets/heroes/character_card_view_item.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/theme/theme.h"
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
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"
#include "widgets/items/item_views.h"

namespace Velkar {

using WidgetViews::SetPicture;

// Both hooks start empty and are tested before each call here, so a card still works when nothing
// is bound.
std::function<std::int64_t(const InventoryCharacterCard&)> CharacterCardViewItem::CombatPowerOf;
std::function<Engine::Ref<InventoryCharacterCard>(const Engine::Ref<Item>&)>
    CharacterCardViewItem::HeroValueCard;

// Callers test the result itself: it is empty when no hook is bound, when there is no item, and
// when the item is no hero value.
Engine::Ref<InventoryCharacterCard> CharacterCardViewItem::HeroValueOf(
    const Engine::Ref<Item>& item) {
    if (!HeroValueCard || !item) return {};
    return HeroValueCard(item);
}

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kTotemCyan{0, 0.9765625f, 0.99609375f, 1};
// Between the two bars, and between the upper one and the portrait.
constexpr float kBarGap = 3;

// Turns a rarity into the grade that picks the ground's panel style. A rarity and its P form share
// a grade, and a rarity not listed gets 5.
int RarityGrade(RarityCharacter rarity) {
    switch (rarity) {
        case RarityCharacter::Common:
            return 0;
        case RarityCharacter::Rare:
        case RarityCharacter::RareP:
            return 2;
        case RarityCharacter::Elite:
        case RarityCharacter::EliteP:
            return 3;
        case RarityCharacter::Legendary:
        case RarityCharacter::LegendaryP:
            return 4;
        default:
            return 5;
    }
}

// The same scale as RarityGrade, reached from stars: 1 star gives 0, 3 give 2, 5 give 3, 10 give 4
// and 11 give 5. Each limit still belongs to the lower grade.
int StarGrade(int star) {
    return star <= 1 ? 0 : star <= 3 ? 2 : star <= 5 ? 3 : star <= 10 ? 4 : 5;
}

// Writes the style's name and the style found under it together, so that the two agree. Without a
// current UI system there is no theme to ask, and the panel keeps the ground it had.
void SetGround(Engine::Panel& panel, int grade) {
    Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (!ui) return;
    panel.styleName = RarityPanelName(grade);
    panel.style = ui->GetTheme().Panel(panel.styleName);
}

Engine::Ref<InventoryCharacterCard> TemporaryCard(const std::string& characterId) {
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->characterId = characterId;
    return card;
}

}  // namespace

void CharacterCardViewItem::OnAwake() {
    button->OnClick = Call(&CharacterCardViewItem::Clicked);
    button->OnHold = Call(&CharacterCardViewItem::Held);
    goTime->SetActive(false);
}

// The handler that takes the card runs first, and InventoryData is read after it, so a record it
// swaps in is the one OnClicked gets. The record may be empty, since SetBossView and SetView set
// none.
void CharacterCardViewItem::Clicked() {
    if (OnClickedSelf) OnClickedSelf(*this);
    if (OnClicked) OnClicked(InventoryData);
}

void CharacterCardViewItem::Held() {
    if (OnHoldSelf) OnHoldSelf(*this);
    if (OnHold) OnHold(InventoryData);
}

void CharacterCardViewItem::Update() {
    if (!hideOnInvisible) return;
    // Both limits are exclusive, and with the default band of 0 to 0 no height passes, so set the
    // limits before turning hideOnInvisible on. The card turns transparent but its node stays
    // active.
    const float y = GetNode()->WorldPosition().y;
    canvasGroup->alpha = y > minHideY && y < maxHideY ? 1.0f : 0.0f;
}

// The record is read at once, so it must not be empty. A hero without a configured row gets its
// race from its id. The lock is set after SetView because SetView unlocks the card.
void CharacterCardViewItem::SetData(Engine::Ref<InventoryCharacterCard> data) {
    InventoryData = data;
    const FollowerCharacter* row = WidgetData::FindHero(data->characterId);
    const bool isInTotem = WidgetData::IsInTotemSlot(data->genId);
    SetView(data->characterId, row ? row->race : WidgetTexts::RaceFromHeroId(data->characterId),
            data->star, data->level, isInTotem, true);
    SetLock(data->locked);
    RefreshViewData();
    // The mark needs both the record's trial flag and an owned hero under the same genId, so a
    // trial hero that is not among the owned ones shows none.
    goTime->SetActive(data->isTrialHero && WidgetData::OwnedHero(data->genId) != nullptr);
}

// Shows the hero at the level WidgetData::OriginLevel gives, and outside the totem. The record
// itself is not changed: GetCharacterLevel still answers the record's level, and a later
// RefreshViewData would draw that one again.
void CharacterCardViewItem::SetOriginData(Engine::Ref<InventoryCharacterCard> data) {
    InventoryData = data;
    const FollowerCharacter* row = WidgetData::FindHero(data->characterId);
    const int level = WidgetData::OriginLevel(*data);
    SetView(data->characterId, row ? row->race : WidgetTexts::RaceFromHeroId(data->characterId),
            data->star, level, false, true);
    SetLock(data->locked);
}

// As SetOriginData, but the level shown is fixed at 1 whatever the record holds; the stars still
// come from the record.
void CharacterCardViewItem::SetOriginDataReset(Engine::Ref<InventoryCharacterCard> data) {
    InventoryData = data;
    const FollowerCharacter* row = WidgetData::FindHero(data->characterId);
    SetView(data->characterId, row ? row->race : WidgetTexts::RaceFromHeroId(data->characterId),
            data->star, 1, false, true);
    SetLock(data->locked);
}

// For a hero known by id alone. The temporary record gives the click handlers something to
// receive, and SetItemView then draws the card without touching InventoryData.
void CharacterCardViewItem::SetItemData(const std::string& characterId, int star) {
    InventoryData = TemporaryCard(characterId);
    SetItemView(characterId, star);
}

void CharacterCardViewItem::SetItemView(const std::string& characterId, int star) {
    const FollowerCharacter* row = WidgetData::FindHero(characterId);
    const RaceCharacterType race = row ? row->race : WidgetTexts::RaceFromHeroId(characterId);
    if (const auto* frames = FrameBorderManager::TryInstance())
        SetPicture(*raceImage, frames->GetSpriteCharacterTagBg(race));
    if (IconManager* icons = IconManager::TryInstance())
        SetPicture(*avatarImage, icons->GetCharacterIcon(characterId));
    // This is the ground for a card without stars. SetStar below replaces it as soon as star is
    // above 0, so the order of the two calls matters.
    SetGround(*backgroundImage, row ? RarityGrade(row->rarity) : 0);
    raceImage->GetNode()->SetActive(true);
    SetStar(star);
    // The plate needs both flags, and then shows level 1, since an id alone carries no level.
    // SetLevel switches the plate on by itself, so it is called only when the plate is wanted.
    const bool level = customShowLevel && showLevel;
    lvlObject->SetActive(level);
    if (level) SetLevel(1);
    SetLock(false);
    CurrentCharacterId = characterId;
}

void CharacterCardViewItem::SetView(const std::string& charId) {
    // Level 0 hides the plate even though the last argument asks for it, because a plate also
    // needs a level above 0.
    SetView(charId, 0, 0, true);
}

void CharacterCardViewItem::SetView(const std::string& charId, int star, int level,
                                    bool levelShown) {
    SetView(charId, WidgetTexts::RaceFromHeroId(charId), star, level, false, levelShown);
}

void CharacterCardViewItem::SetView(const std::string& charId, RaceCharacterType race, int star,
                                    int level, bool isInTotem, bool levelShown) {
    const auto* frames = FrameBorderManager::TryInstance();
    if (frames) SetPicture(*raceImage, frames->GetSpriteCharacterTagBg(race));
    // An empty id makes a blank card: no portrait, the lowest ground and no race tag. The other
    // branch has to switch the tag on again, because the same card may have been blank before.
    if (charId.empty()) {
        SetPicture(*avatarImage, nullptr);
        SetGround(*backgroundImage, 0);
        raceImage->GetNode()->SetActive(false);
    } else {
        IconManager* icons = IconManager::TryInstance();
        SetPicture(*avatarImage, icons ? icons->GetCharacterIcon(charId) : nullptr);
        const FollowerCharacter* row = WidgetData::FindHero(charId);
        SetGround(*backgroundImage, row ? RarityGrade(row->rarity) : 0);
        raceImage->GetNode()->SetActive(true);
    }
    // Comes after the ground by rarity on purpose: with stars the ground follows the star grade,
    // with 0 stars the rarity's ground stays.
    SetStar(star);
    // In the totem the shared minimum level replaces the hero's own: with a minimum of 120, a hero
    // passed with level 30 gets 120 here. A minimum of 0 or less leaves the passed level.
    const int shownLevel =
        isInTotem && WidgetData::TotemMinLevel() > 0 ? WidgetData::TotemMinLevel() : level;
    // SetLevel switches the plate by the level alone, so the line further down that also heeds
    // levelShown must stay after it.
    SetLevel(shownLevel);
    artifactGroup->SetActive(false);
    levelText->SetTextColour(isInTotem ? kTotemCyan : kWhite);
    levelText->GetNode()->SetActive(levelShown);
    // A card that shows no level shows no empty plate for it either.
    lvlObject->SetActive(levelShown && shownLevel > 0);
    SetLock(false);
    CurrentCharacterId = charId;
}

void CharacterCardViewItem::SetStar(int star) {
    const auto* frames = FrameBorderManager::TryInstance();
    if (frames) {
        SetPicture(*frameImage, frames->GetSpriteCharacterBorder(star));
    }
    if (star > 0) SetGround(*backgroundImage, StarGrade(star));
    // The number of pictures is not the star count itself: FixNumberStarView turns the count into
    // what the row can show, while frame and ground use the full count.
    const int shown = WidgetTexts::FixNumberStarView(star);
    IconManager* icons = IconManager::TryInstance();
    int index = 0;
    for (const auto& child : parrentStar->Children()) {
        // Lights the row from its first child on: with 3 to show, children 0, 1 and 2 are on and
        // the rest off. Children without a picture are switched too, they just get no sprite.
        child->SetActive(index < shown);
        if (auto image = child->Get<Engine::UiImage>(); image && icons)
            SetPicture(*image, icons->GetStarSprite());
        ++index;
    }
    parrentStar->SetActive(star != 0 && shown > 0);
}

void CharacterCardViewItem::SetLevel(int level) {
    lvlObject->SetActive(level > 0);
    levelText->SetText(ScreenTexts::Tr("STRING_LV") + std::to_string(level));
}

void CharacterCardViewItem::SetBossView(const std::string& bossId) {
    // A boss without a row counts as Human with 0 stars. InventoryData is left alone here, so the
    // getters that read it do not describe the boss.
    const DungeonBossConfig* row = WidgetData::FindBoss(bossId);
    const RaceCharacterType race = row ? row->race : RaceCharacterType::Human;
    if (const auto* frames = FrameBorderManager::TryInstance())
        SetPicture(*raceImage, frames->GetSpriteCharacterTagBg(race));
    raceImage->GetNode()->SetActive(true);
    if (IconManager* icons = IconManager::TryInstance())
        SetPicture(*avatarImage, icons->GetCharacterIcon(bossId));
    SetStar(row ? row->star : 0);
    // Must follow SetStar, which would otherwise put the ground of the star grade over this one. A
    // boss has the Legendary ground whatever its stars.
    SetGround(*backgroundImage, RarityGrade(RarityCharacter::Legendary));
    lvlObject->SetActive(false);
    CurrentCharacterId = bossId;
}

// A hero value brings a full record and is shown like an owned hero. For any other item, number is
// read as the star count, with its fraction cut off.
void CharacterCardViewItem::Init(Engine::Ref<Item> item) {
    if (auto hero = HeroValueOf(item)) {
        SetData(hero);
        return;
    }
    if (const FollowerCharacter* row = WidgetData::FindHero(item->GetItemId())) {
        // The stars are raised to the least the hero's rarity allows: an item with number 1 and a
        // minimum of 4 is shown with 4. The result is written back, so whoever shares this item
        // sees the new number too.
        const int star =
            std::max(static_cast<int>(item->number), WidgetTexts::MinimumStar(row->rarity));
        item->number = static_cast<float>(star);
        SetItemData(item->GetItemId(), star);
        return;
    }
    SetItemData(item->GetItemId(), static_cast<int>(item->number));
}

// Draws level and stars again from the record held, for use after the record changed. The node's
// name follows it: hero wolf with genId 7 and 5 stars becomes "wolf-instanceId7-Star5".
void CharacterCardViewItem::RefreshViewData() {
    if (!InventoryData) return;
    lvlObject->SetActive(InventoryData->level > 0);
    SetLevel(InventoryData->level);
    SetStar(InventoryData->star);
    GetNode()->SetName(fmt::format("{}-instanceId{}-Star{}", InventoryData->characterId,
                                   InventoryData->genId, InventoryData->star));
}

// Forgets the data but redraws nothing, so the old pictures stay until the next setter. The -1
// marks the combat power as not yet computed.
void CharacterCardViewItem::ResetAllData() {
    InventoryData.Reset();
    CurrentCharacterId.clear();
    combatPowerTemp = -1;
}

void CharacterCardViewItem::SetLock(bool on) {
    lockImage->SetActive(on);
}
void CharacterCardViewItem::SetBigLock(bool on) {
    bigLock->SetActive(on);
}
void CharacterCardViewItem::SetBoss(bool on) {
    boss->SetActive(on);
}
void CharacterCardViewItem::SetMerchant(bool on) {
    merchantImage->SetActive(on);
}
void CharacterCardViewItem::SetSelected(bool on) {
    highlightImage->SetActive(on);
}
bool CharacterCardViewItem::IsHighLight() const {
    return highlightImage->ActiveSelf();
}
void CharacterCardViewItem::SetReddot(bool on) {
    reddotImage->SetActive(on);
}
void CharacterCardViewItem::SetEnableHp(bool on) {
    hpObject->SetActive(on);
    // PlaceBars reads which bars are active, so it has to run after the switch.
    PlaceBars();
}
void CharacterCardViewItem::SetEnableCD(bool on) {
    cdObject->SetActive(on);
    PlaceBars();
}

// The bars stand in a band of their own at the card's foot, inside its rim: the skill bar where
// the layout puts it, the health bar above it. The portrait, the level plate and the stars rise
// above the band, so that a bar covers none of them; a card without bars keeps the layout's places.
void CharacterCardViewItem::PlaceBars() {
    const auto portrait = avatarImage->GetNode()->Get<Engine::RectTransform>();
    const auto plate = lvlObject->Get<Engine::RectTransform>();
    const auto stars = parrentStar->Get<Engine::RectTransform>();
    // Taken once, before the first move. Later calls measure from these saved places and not from
    // where things stand now, so switching bars on and off does not add up.
    if (!layoutFoot) {
        layoutFoot = Foot{.portrait = portrait->OffsetMin().y,
                          .plate = plate->AnchoredPosition().y,
                          .stars = stars->AnchoredPosition().y,
                          .bars = cdObject->Get<Engine::RectTransform>()->AnchoredPosition().y};
    }
    float top = layoutFoot->bars;
    bool shown = false;
    // The order sets the stacking: the cool-down bar takes the foot, the health bar goes on top.
    // With the cool-down bar off, the health bar drops to the foot itself.
    for (const Engine::Node* bar : {cdObject.Ptr().get(), hpObject.Ptr().get()}) {
        if (!bar->ActiveSelf()) continue;
        const auto rect = bar->Get<Engine::RectTransform>();
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, top});
        top += rect->SizeDelta().y + kBarGap;
        shown = true;
    }
    // With the foot at 4, bars 10 and 8 high and the portrait's foot at 6, the bars stand at 4 and
    // 17, top ends at 28 and everything rises by 22. With no bar the rise is 0, which restores the
    // layout.
    const float rise = shown ? top - layoutFoot->portrait : 0.0f;
    // Raising the lower offset alone keeps the portrait's top edge where it is, so the portrait
    // gets shorter, while plate and stars move whole.
    portrait->SetOffsets({portrait->OffsetMin().x, layoutFoot->portrait + rise},
                         portrait->OffsetMax());
    plate->SetAnchoredPosition({plate->AnchoredPosition().x, layoutFoot->plate + rise});
    stars->SetAnchoredPosition({stars->AnchoredPosition().x, layoutFoot->stars + rise});
}
void CharacterCardViewItem::SetEnableHPAndCD(bool on) {
    SetEnableHp(on);
    SetEnableCD(on);
}
void CharacterCardViewItem::SetHpFill(float fill) {
    hpFillImage->SetFillAmount(fill);
}
void CharacterCardViewItem::SetCDFill(float fill) {
    cdFillImage->SetFillAmount(fill);
}
void CharacterCardViewItem::SetAvatar(const Engine::Sprite* sprite) {
    SetPicture(*avatarImage, sprite);
}
void CharacterCardViewItem::SetRarity(RarityCharacter rarity) {
    SetGround(*backgroundImage, RarityGrade(rarity));
}

void CharacterCardViewItem::SetArtifact(bool on) {
    if (!on) {
        artifactGroup->SetActive(false);
        return;
    }
    if (!InventoryData || InventoryData->artifactId.empty()) return;
    // The record's artifactId finds the owned artifact; the icon is then looked up under the
    // artifactId of the artifact found.
    const ArtifactModel* artifact = WidgetData::OwnedArtifact(InventoryData->artifactId);
    artifactGroup->SetActive(true);
    if (IconManager* icons = IconManager::TryInstance(); icons && artifact)
        SetPicture(*artifactImage, icons->GetItemIcon(artifact->artifactId));
}

void CharacterCardViewItem::ShowCombatPower(bool on) {
    if (!on) {
        combatPowerGroup->SetActive(false);
        return;
    }
    // Computed on the first showing and kept, so showing it again costs nothing. ResetAllData
    // brings back the -1 that asks for a new computation.
    if (combatPowerTemp == -1 && InventoryData) {
        // Bound by the heroes feature; without it a card shows no power.
        if (!CombatPowerOf) return;
        combatPowerTemp = CombatPowerOf(*InventoryData);
    }
    combatPowerText->SetText(WidgetTexts::ShortMoney(static_cast<double>(combatPowerTemp)));
    combatPowerGroup->SetActive(true);
}

// A card that cannot be chosen gets the cover, yet with forceSelectable it still takes taps, for
// instance to explain why.
void CharacterCardViewItem::SetEnable(bool isChoosable, bool forceSelectable) {
    disableImage->SetActive(!isChoosable);
    button->SetInteractable(isChoosable || forceSelectable);
}

void CharacterCardViewItem::SetButtonInteractable(bool on) {
    button->SetInteractable(on);
}
void CharacterCardViewItem::SetButtonActive(bool on) {
    button->SetEnabled(on);
}

int CharacterCardViewItem::GetCharacterLevel() const {
    return InventoryData ? InventoryData->level : 0;
}
std::string CharacterCardViewItem::GetCharacterGenerateID() const {
    return InventoryData ? InventoryData->genId : std::string();
}
int CharacterCardViewItem::GetStar() const {
    return InventoryData ? InventoryData->star : 0;
}

int CharacterCardViewItem::ShownStars() const {
    // The children keep their own flags while the row is off, so the row is asked first.
    if (!parrentStar->ActiveSelf()) return 0;
    int count = 0;
    for (const auto& child : parrentStar->Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
}

bool CharacterCardViewItem::TrialMarkShown() const {
    return goTime->ActiveSelf();
}

}  // namespace Velkar
