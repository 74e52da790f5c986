/*
 * Fills the card of one equipment piece and keeps its star rows fitted to the card's size. Both
 * SetItemView overloads and Init end in InitView, which looks up the piece's definition first,
 * because the frame, stars, badge and stats that follow all read that pointer or the held record.
 * ShowLevel records how many stars are on, and LayOutStars records the size it worked for, so
 * LateUpdate can lay the rows out again when the card is resized. A card can be filled again and
 * again, so each step also clears or replaces what the former piece left.
 */
#include "services/gear/gear_card_view.h"

#include "engine/ui/core/rect_transform.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "services/gear/equipment_utils.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/common/view_helpers.h"
#include "widgets/items/foot_stars.h"
#include "widgets/items/item_views.h"

namespace Velkar::Gear {

// Empty until some code binds it; a card filled before that holds power 0 until it is filled
// again.
std::function<std::int64_t(const std::vector<BonusStat>&)> EquipmentCardViewV2::PowerOf;

namespace {

using WidgetViews::SetPicture;
using WidgetViews::Show;

// StarsLit compares a star's colour with this exact value, so tinting a lit star any other way
// would drop it from the count.
constexpr glm::vec4 kStarLit{1, 1, 1, 1};
constexpr glm::vec4 kStarDark{0, 0, 0, 1};
// The picture's size and lift in the card's layout when no stars show.
constexpr float kIconSize = 116;
constexpr float kIconLift = 8;

// A rarity on the theme's six grounds.
constexpr std::string_view kArtifactGround = "rarityArtifact";

// Relies on the numeric order of the rarity values: up to 1 gives ground 0, 2 gives 1, 3 and 4
// give 2, 5 and 6 give 3, 7 and 8 give 4, and higher values give 5. A rarity inserted in the
// middle would shift the grounds of those after it.
int Ground(RarityEquipmentV2 rarity) {
    const int value = static_cast<int>(rarity);
    return value <= 1 ? 0 : value <= 2 ? 1 : value <= 4 ? 2 : value <= 6 ? 3 : value <= 8 ? 4 : 5;
}

}  // namespace

void EquipmentCardViewV2::OnAwake() {
    // The handler reads the stored action at tap time, so filling the card again changes the
    // action without touching the button.
    button->onClick = [this] { OnClickButton(); };
}

void EquipmentCardViewV2::SetItemView(Engine::Ref<InventoryEquipmentCard> inventoryEquipmentCard,
                                      OnClick click) {
    // The record is held by reference, and the card is not told of later changes to it; call
    // SetItemView again to redraw after a level-up.
    equipmentCard = std::move(inventoryEquipmentCard);
    GetNode()->SetActive(true);
    InitView(std::move(click));
}

void EquipmentCardViewV2::SetItemView(const std::string& equipmentId, int level,
                                      RaceCharacterType race, const std::string& bonusHero,
                                      OnClick click) {
    // A fresh record stands in for an owned one, so the later steps read id, level and bonuses in
    // one way. It gets no generated id, and this overload leaves the node's active state as it
    // was.
    auto shown = Engine::MakeRef<InventoryEquipmentCard>();
    shown->equipmentId = equipmentId;
    shown->level = level;
    shown->bonusFaction = race;
    shown->bonusHero = bonusHero;
    equipmentCard = shown;
    InitView(std::move(click));
}

void EquipmentCardViewV2::Init(Engine::Ref<Item> item) {
    // A reward's piece carries its level, faction and bound hero; a bare id is a level-0 preview.
    if (const auto piece = Engine::RefCast<EquipmentItem>(item)) {
        // A negative level is raised to 0, which hides the stars. The empty action replaces any
        // earlier one, so tapping a reward only writes a log line.
        SetItemView(piece->itemId, std::max(0, piece->level), piece->bonusFaction, piece->bonusHero,
                    {});
        return;
    }
    SetItemView(item->itemId, 0, RaceCharacterType::Unknown, "", {});
}

void EquipmentCardViewV2::InitView(OnClick click) {
    onClick = std::move(click);
    // Keeps the address of the definition and not a copy, so the definition must stay in place
    // while the card is in use.
    config = &EquipmentUtils::Config(equipmentCard->equipmentId);
    IconManager* icons = IconManager::TryInstance();
    SetPicture(*itemIcon, icons ? icons->GetItemIcon(config->itemIcon) : nullptr);
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent()) {
        // An artifact has a ground of its own; the rest share the six grades of the kit.
        background->styleName = config->rarity == RarityEquipmentV2::Artifact
                                    ? std::string(kArtifactGround)
                                    : RarityPanelName(Ground(config->rarity));
        background->style = ui->GetTheme().Panel(background->styleName);
    }
    ShowLevel(equipmentCard->level);
    SetBuffInfo();
    ShowTierInfo();
    CalculateEquipmentBaseStatsAndCP();
}

void EquipmentCardViewV2::ShowLevel(int level) {
    // Cleared before the early return. LayOutStars tests each star's own active flag, which hiding
    // the row does not change, so a count left from a former piece would still make room for its
    // stars.
    shownStars = 0;
    if (level == 0 || EquipmentUtils::IsTier3AndTier4(equipmentCard->equipmentId)) {
        starRow->SetActive(false);
        LayOutStars();
        return;
    }
    // One star per level of the cap; copies of the template are made as needed.
    std::vector<Engine::UiImage*> stars = StarImages();
    // A cap of 5 with 3 stars present makes 2 copies. They are kept for later pieces and hidden
    // when a smaller cap does not need them.
    while (static_cast<int>(stars.size()) < config->maxLevel) {
        auto copy = Engine::Instantiate(starTemplate->NodePtr(), starRow.Ptr());
        stars.push_back(copy->Get<Engine::UiImage>().get());
    }
    starRow->SetActive(true);
    // With cap 5 and level 3, stars 0 to 2 are lit, 3 and 4 are dark and further ones are hidden.
    // A level above the cap lights the whole row and adds no star.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const bool shown = static_cast<int>(i) < config->maxLevel;
        stars[i]->GetNode()->SetActive(shown);
        stars[i]->colour = static_cast<int>(i) < level ? kStarLit : kStarDark;
    }
    shownStars = config->maxLevel;
    LayOutStars();
}

// The template is left out so that it is never lit, counted or laid out. The pointers are borrowed
// from the child nodes and are good only while those nodes exist.
std::vector<Engine::UiImage*> EquipmentCardViewV2::StarImages() const {
    std::vector<Engine::UiImage*> stars;
    for (const auto& child : starRow->Children())
        if (!child->IsTemplate())
            if (auto image = child->Get<Engine::UiImage>()) stars.push_back(image.get());
    return stars;
}

void EquipmentCardViewV2::LateUpdate() {
    // Screens size the card after filling it; the rows follow its final side.
    const auto rect = GetNode()->Get<Engine::RectTransform>();
    // The stored size starts at -1 by -1, so the first real size differs and triggers a layout;
    // after that, frames with an unchanged size cost one comparison.
    if (rect && rect->Size() != laidOutFor) LayOutStars();
}

void EquipmentCardViewV2::LayOutStars() {
    const auto card = GetNode()->Get<Engine::RectTransform>();
    const auto icon = itemIcon->GetNode()->Get<Engine::RectTransform>();
    const auto band = starRow->Get<Engine::RectTransform>();
    // Leaves before the size is recorded, so LateUpdate tries again on later frames until the
    // parts are there.
    if (!card || !icon || !band) return;
    laidOutFor = card->Size();
    std::vector<Engine::UiImage*> stars;
    if (shownStars > 0)
        for (Engine::UiImage* image : StarImages())
            if (image->GetNode()->ActiveSelf()) stars.push_back(image);
    // Runs with an empty list too, which is how a card without stars gets its picture placed.
    LayOutFootStars(*card, *band, stars, *icon, kIconSize, kIconLift);
}

void EquipmentCardViewV2::SetBuffInfo() {
    // Both marks go off first because the card may have shown another piece. The plain border is
    // set next and replaced below when a bonus applies, so this order matters.
    Show(buffRace, false);
    Show(buffHero, false);
    buffGroup->SetActive(IsHaveBuffHero() || IsHaveBuffRace());
    const FrameBorderManager* frames = FrameBorderManager::TryInstance();
    IconManager* icons = IconManager::TryInstance();
    if (frames) SetPicture(*border, frames->GetEquipmentBorderV2(config->rarity));
    if (IsHaveBuffRace()) {
        Show(buffRace, true);
        SetPicture(*buffRace, icons ? icons->GetRaceIcon(equipmentCard->bonusFaction) : nullptr);
        if (frames) SetPicture(*border, frames->GetEquipmentBorderRaceV2(config->rarity));
    }
    // Not an alternative to the faction branch: a piece with both bonuses shows both marks, and
    // both branches pick the same border.
    if (IsHaveBuffHero()) {
        Show(buffHero, true);
        SetPicture(*buffHero, AvatarPictures::GetAvatarById(AvatarPictures::AvatarIdFromCharacterId(
                                  equipmentCard->bonusHero)));
        if (frames) SetPicture(*border, frames->GetEquipmentBorderRaceV2(config->rarity));
    }
}

void EquipmentCardViewV2::ShowTierInfo() {
    const auto text = EquipmentUtils::GetEquipmentTierText(config->rarity);
    tierBadge->SetActive(IsTierItem() && text.has_value());
    // Without a text the label keeps its old words, which stay out of sight because the badge was
    // just hidden.
    if (text) tierText->SetText(*text);
}

void EquipmentCardViewV2::CalculateEquipmentBaseStatsAndCP() {
    // Power is worked out once from these stats. A caller that edits the list through BonusStats
    // does not change the stored power.
    bonusStats = EquipmentUtils::StatsAtLevel(*config, equipmentCard->level);
    combatPower = PowerOf ? PowerOf(bonusStats) : 0;
}

void EquipmentCardViewV2::OnClickButton() {
    if (onClick) {
        onClick();
        return;
    }
    LogDebug(Engine::LogChannel::Ui, "equipment card tapped without an action");
}

void EquipmentCardViewV2::IsBuff(bool isOn) {
    Show(buffParticle, isOn);
}

bool EquipmentCardViewV2::IsHaveBuffHero() const {
    return equipmentCard && !equipmentCard->bonusHero.empty();
}

bool EquipmentCardViewV2::IsHaveBuffRace() const {
    return equipmentCard && equipmentCard->bonusFaction != RaceCharacterType::Unknown;
}

// Goes by the spelling of the enumerator, so renaming a rarity can change the result. False until
// the card is first filled.
bool EquipmentCardViewV2::IsTierItem() const {
    return config && Engine::EnumName(config->rarity).starts_with("Tier");
}

// Counts the nodes' own flags instead of returning the stored star count, so it reports what the
// row really holds.
int EquipmentCardViewV2::StarsShown() const {
    if (!starRow->ActiveSelf()) return 0;
    int shown = 0;
    for (const auto& child : starRow->Children())
        if (!child->IsTemplate() && child->ActiveSelf()) ++shown;
    return shown;
}

int EquipmentCardViewV2::StarsLit() const {
    if (!starRow->ActiveSelf()) return 0;
    int lit = 0;
    for (const auto& child : starRow->Children()) {
        if (child->IsTemplate() || !child->ActiveSelf()) continue;
        if (auto image = child->Get<Engine::UiImage>(); image && image->colour == kStarLit) ++lit;
    }
    return lit;
}

}  // namespace Velkar::Gear
