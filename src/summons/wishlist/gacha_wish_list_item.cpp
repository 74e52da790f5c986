/*
 * Shows the wished heroes of a race in a row of slots and passes the player's taps on to the gacha
 * scene. SetData gives a row its scene and race, fills each slot and wires its tap. A tap in the
 * chosen row goes to the scene with race and slot index, while a tap in another row turns that
 * row's toggle on instead. Toggle changes move the blocker over the slots and are reported to the
 * scene too. A separate component sets the popup's height again whenever the resolution changes.
 */
#include "summons/wishlist/gacha_wish_list_item.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "summons/screen/gacha_scene.h"
#include "widgets/common/view_helpers.h"
#include "widgets/fitting/screen_fitting.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// A wished Elite hero shows with four stars, every other with two.
constexpr int kEliteStar = 4;
constexpr int kOtherStar = 2;

// A missing config, an unknown id and an empty record all fall through to the lower star count.
int WishStar(const std::string& heroId) {
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->FollowerCharacterRef.Find(heroId) : nullptr;
    const bool elite = row && *row && (*row)->baseRarity == "Elite";
    return elite ? kEliteStar : kOtherStar;
}

// A race outside the list gives an empty key; RefreshUI returns before asking for Unknown.
std::string_view RaceKey(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Machine:
            return "STRING_RACE_MACHINE";
        case RaceCharacterType::Beast:
            return "STRING_RACE_BEAST";
        case RaceCharacterType::Human:
            return "STRING_RACE_HUMAN";
        case RaceCharacterType::Transcended:
            return "STRING_RACE_TRANSCENDED";
        case RaceCharacterType::Immortal:
            return "STRING_RACE_IMMORTAL";
        default:
            return {};
    }
}

}  // namespace

// ---- A wish slot ----------------------------------------------------------------------------

void GachaSelectWishlist::OnAwake() {
    // The slot's own button takes the taps, not the card's.
    characterCardViewItem->SetButtonActive(false);
}

void GachaSelectWishlist::SetCharacterCardView(const std::string& id, RaceCharacterType race) {
    heroId = id;
    defaultSpriteData->SetActive(id.empty());
    characterCardViewItem->GetNode()->SetActive(!id.empty());
    // An emptied slot only hides its card, so the card keeps its old content until the next hero
    // is set.
    if (id.empty()) return;
    characterCardViewItem->SetView(id, race, WishStar(id), 0, false, true);
    // Switched off again after SetView, so that the card cannot take taps meant for baseButton
    // whatever SetView did with its button.
    characterCardViewItem->SetButtonActive(false);
}

void GachaSelectWishlist::SetActionButton(std::function<void()> action) {
    // Assigned, not added, so filling a row again still leaves one action per slot.
    baseButton->onClick = std::move(action);
}

// ---- A race's row ---------------------------------------------------------------------------

const std::vector<std::shared_ptr<GachaSelectWishlist>>& GachaWishListItem::Buttons() const {
    // A filled list is kept and not searched again, so slots added later are not picked up; an
    // empty result is looked up anew on the next call.
    if (heroButtons.empty()) heroButtons = slots->GetAllInChildren<GachaSelectWishlist>(true);
    return heroButtons;
}

int GachaWishListItem::Slots() const {
    return static_cast<int>(Buttons().size());
}

const GachaSelectWishlist& GachaWishListItem::Slot(int index) const {
    // An index out of range throws here, a negative one too, since the cast makes it huge.
    // SetAvatarChosen ignores such an index instead.
    return *Buttons().at(static_cast<std::size_t>(index));
}

void GachaWishListItem::OnAwake() {
    currentToggle->onValueChanged = [this](bool isOn) { OnWishListToggleChanged(isOn); };
    // The handler answers changes only, so the blocker is matched to the toggle's starting state
    // by hand.
    blockRaycaster->SetActive(!currentToggle->IsOn());
}

void GachaWishListItem::OnEnable() {
    RefreshUI();
}

void GachaWishListItem::SetData(GachaScene* scene, RaceCharacterType value, glm::vec4 /*colorRace*/,
                                const std::vector<std::string>& heroesChosen) {
    gachaScene = scene;
    // The race must be stored before the loop, because SetAvatarChosen passes it on to each card.
    race = value;
    for (int i = 0; i < Slots(); ++i) {
        // Every slot is written, so old heroes do not linger: with three slots and two heroes, the
        // third gets an empty id and shows as empty. Heroes beyond the last slot are dropped.
        SetAvatarChosen(i, i < static_cast<int>(heroesChosen.size()) ? heroesChosen[i] : "");
        Buttons()[static_cast<std::size_t>(i)]->SetActionButton(
            [this, i] { OnHeroButtonClicked(i); });
    }
    RefreshUI();
}

void GachaWishListItem::RefreshUI() {
    // OnEnable can come before SetData, when there is no race to name yet.
    if (race == RaceCharacterType::Unknown) return;
    raceText->SetText(Tr(RaceKey(race)) + " " + Tr("STRING_COMPANION"));
    if (auto* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* icon = icons->GetRaceIcon(race))
            WidgetViews::SetPicture(*raceIcon, icon);
    }
}

void GachaWishListItem::SetAvatarChosen(int index, const std::string& id) {
    if (index < 0 || index >= Slots()) return;
    Buttons()[static_cast<std::size_t>(index)]->SetCharacterCardView(id, race);
}

void GachaWishListItem::OnHeroButtonClicked(int index) {
    // A slot of a row not chosen edits nothing: the tap chooses the row, whose heroes then show
    // to pick from, so that a "+" is never a dead end.
    if (!currentToggle->IsOn()) {
        currentToggle->SetIsOn(true);
        return;
    }
    // The scene is null until SetData has run, and a tap before that does nothing.
    if (gachaScene) gachaScene->OnWishListItemHeroClicked(race, index);
}

void GachaWishListItem::OnWishListToggleChanged(bool isOn) {
    // Only the chosen row's slots edit the wishes; the others are dimmed.
    blockRaycaster->SetActive(!isOn);
    if (gachaScene) gachaScene->OnWishListItemClicked(isOn, race);
}

// ---- The popup's place ----------------------------------------------------------------------

float PopupWishListMultipleScreen::PositionFor(float aspect) {
    // Both limits are exclusive. A 9:16 screen (0.5625) gets 800, one of exactly 0.5 gets 630, as
    // does 9:19.5 (about 0.46), and 9:21 (about 0.43) gets 446.
    constexpr float kWide = 800;
    constexpr float kUsual = 630;
    constexpr float kTall = 446;
    if (aspect > 0.5F) return kWide;
    if (aspect > 0.45F) return kUsual;
    return kTall;
}

void PopupWishListMultipleScreen::OnStart() {
    // Placed once directly, since the connection below only covers later changes of resolution.
    Place();
    resolution = std::make_shared<Engine::Connection>(
        ResolutionManager::OnResolutionChanged().Connect([this] { Place(); }));
}

void PopupWishListMultipleScreen::OnObjectDestroyed() {
    // The connected callback holds a bare this, so it must be cut before the component goes away.
    // The pointer is null if OnStart never ran.
    if (resolution) resolution->Disconnect();
    Engine::Component::OnObjectDestroyed();
}

void PopupWishListMultipleScreen::Place() {
    auto rect = root->Get<Engine::RectTransform>();
    if (!rect) return;
    const glm::vec2 at = rect->AnchoredPosition();
    // Only the height is set; the horizontal position stays as the scene has it.
    rect->SetAnchoredPosition({at.x, PositionFor(ResolutionManager::CurrentAspect())});
}

}  // namespace Velkar
