/*
 * Shows any kind of item in one cell by choosing the fitting view for it. Init takes an id or an
 * item, RepareObjectData decides the kind, and ViewOf makes that kind's view on first use and
 * keeps it for later items. Sellable, text and button settings are stored on the cell and applied
 * by Prepare to views made later. A tap goes either to the cell's own OnClicked or, when the
 * view's button is left on, through a hero card to ClickCharacter. Cell marks such as lock or red
 * dot are independent of the item.
 */
#include "widgets/items/all_item_view.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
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
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"

namespace Velkar {

using WidgetViews::Show;
using WidgetViews::Shown;

// Hooks shared by all cells; each may be empty and is tested before use.
std::function<Engine::Task<>(std::string, bool)> AllItemView::OpenHeroScreen;
std::function<Engine::Task<>(std::string, int)> AllItemView::ShowHeroCinematic;
std::function<void(bool)> AllItemView::ShowTabScreens;

namespace {

// "equipmentId_B": a configured piece with the faction of its letter.
Engine::Ref<EquipmentItem> EquipmentWithFaction(const std::string& id) {
    // Exactly one character must follow the last underscore: in "sword_B" it stands at 5 and 5 + 2
    // is the length 7. Splitting at the last one lets the equipment id hold underscores itself. An
    // unknown piece or letter gives an empty result, so the caller goes on to treat the id as a
    // plain one.
    const auto underscore = id.rfind('_');
    if (underscore == std::string::npos || underscore + 2 != id.size()) return {};
    const std::string equipmentId = id.substr(0, underscore);
    if (!WidgetData::FindEquipment(equipmentId)) return {};
    RaceCharacterType faction = RaceCharacterType::Unknown;
    switch (id.back()) {
        case 'B':
            faction = RaceCharacterType::Beast;
            break;
        case 'I':
            faction = RaceCharacterType::Immortal;
            break;
        case 'M':
            faction = RaceCharacterType::Machine;
            break;
        case 'T':
            faction = RaceCharacterType::Transcended;
            break;
        case 'H':
            faction = RaceCharacterType::Human;
            break;
        default:
            return {};
    }
    auto piece = Engine::MakeRef<EquipmentItem>(equipmentId, 1.0f);
    piece->bonusFaction = faction;
    return piece;
}

}  // namespace

void AllItemView::OnAwake() {
    SetUp();
}

void AllItemView::OnCloned(const Engine::CloneMap& map) {
    Component::OnCloned(map);
    // Makes SetUp run again on the copy, so that the button and the card callbacks call the copy
    // and not the original.
    init = false;
    // The copy holds copies of the views the original had made.
    for (auto& view : views) {
        // A view with no counterpart in the copy becomes null here, and ViewOf makes it anew when
        // it is needed.
        if (view) view = std::dynamic_pointer_cast<BaseItemView>(map.Find(view.get()));
    }
    // No real size equals this, so the next LateUpdate works out the scale afresh.
    lastSize = {-1, -1};
}

namespace {

// The layout and node name of each slot's view, in slot order.
struct SlotView {
    std::string_view layout;
    std::string_view name;
};
// SlotOf returns indexes into this table, so its order and SlotOf must change together.
constexpr std::array<SlotView, 8> kSlotViews{{
    {"widgets/inventory_item", "itemView"},
    {"widgets/reward_items", "rewardView"},
    {"widgets/artifact_equipment_view", "artifactView"},
    {"widgets/equipment_card_view_v2", "equipmentCardView"},
    {"widgets/character_card", "heroCard"},
    {"widgets/equipment_group_card_view", "equipmentGroupView"},
    {"widgets/race_item_view", "raceView"},
    {"widgets/frame_item_view", "frameView"},
}};

}  // namespace

// Owned equipment and owned heroes share slot 1, and so one view. A value outside the enum throws
// instead of giving an index beyond the table.
std::size_t AllItemView::SlotOf(Type type) {
    switch (type) {
        case Type::InventoryItem:
            return 0;
        case Type::InventoryEquipment:
        case Type::InventoryCharacter:
            return 1;
        case Type::InventoryArtifact:
            return 2;
        case Type::LegacyEquipment:
            return 3;
        case Type::LegacyCharacter:
            return 4;
        case Type::EquipmentGroup:
            return 5;
        case Type::Race:
            return 6;
        case Type::Frame:
            return 7;
    }
    throw std::out_of_range("no item view for kind " + std::to_string(static_cast<int>(type)));
}

// Runs once, from whichever comes first: waking, Init or the first ViewOf. Views already present,
// as in a copy, are prepared here; later ones in ViewOf.
void AllItemView::SetUp() {
    if (init) return;
    init = true;
    cellButton->onClick = Call(&AllItemView::OnTap);
    for (const auto& view : views) {
        if (view) Prepare(*view);
    }
}

BaseItemView* AllItemView::MadeView(Type type) const {
    return views[SlotOf(type)].get();
}

// Makes the view only when its kind is first needed; MadeView, by contrast, just looks and may
// give null. The new view stays inactive until ExcuteObjectDataList shows it.
BaseItemView& AllItemView::ViewOf(Type type) {
    SetUp();
    auto& view = views[SlotOf(type)];
    if (view) return *view;
    const SlotView& made = kSlotViews[SlotOf(type)];
    auto node = Engine::LayoutLoader::Current().Instantiate(made.layout);
    node->SetName(std::string(made.name));
    node->SetActive(false);
    // The layout's prototype lies outside every canvas, where a change of language misses it.
    for (const auto& label : node->GetAllInChildren<Engine::Label>(true))
        label->RefreshTranslation();
    view = node->Get<BaseItemView>();
    if (!view) {
        throw std::logic_error(fmt::format("{} has no item view at its root", made.layout));
    }
    // Below the marks, which lie over whichever view shows.
    targetScale->AddChild(node, 0);
    Prepare(*view);
    return *view;
}

void AllItemView::Prepare(BaseItemView& view) {
    // The stored settings are optional values: until a screen has called Sellable or ShowText, the
    // view keeps what its layout says.
    if (sellable) view.SetSellable(*sellable);
    ApplySelectable(view);
    if (auto* card = dynamic_cast<CharacterCardViewItem*>(&view))
        card->OnClicked = Call(&AllItemView::OnClickCharacter);
    if (auto* reward = dynamic_cast<RewardItems*>(&view); reward && textShown)
        reward->ShowText(*textShown);
}

void AllItemView::Init(const std::string& itemId, float stack, std::function<void()> onClick) {
    if (auto piece = EquipmentWithFaction(itemId)) {
        Init(Engine::Ref<Item>(piece), std::move(onClick));
        return;
    }
    Init(Engine::MakeRef<Item>(itemId, stack), std::move(onClick));
}

// The order matters: the old views go dark, the kind is chosen, and the button rule is settled
// before a view can be made, because Prepare reads it.
void AllItemView::Init(Engine::Ref<Item> item, std::function<void()> onClick) {
    SetUp();
    ResetAll();
    internalData = RepareObjectData(item);
    // With a click handler the view's own button is turned off so that the tap reaches the cell's
    // button. Without one, disbaleAllButton decides. The handler must be tested before it is moved
    // away on the next line.
    optionDisableButton = onClick ? true : disbaleAllButton;
    OnClicked = std::move(onClick);
    UpdateSelectable();
    GetNode()->SetActive(true);
    ExcuteObjectDataList();
    // Both flags fall back to their defaults on each Init, so a screen that wants other values
    // sets them afterwards.
    isShowNewHero = false;
    isCanClaimReward = true;
}

// The first match wins, so the order is part of the rule: faction pieces, hero values and typed
// equipment come before the lookups by id, and owned equipment and heroes before configured ones.
// The item must not be empty, since its id is read at once.
std::optional<AllItemView::InternalData> AllItemView::RepareObjectData(Engine::Ref<Item> item) {
    const std::string& id = item->GetItemId();
    if (auto piece = EquipmentWithFaction(id)) {
        // The piece is built with a count of 1, so the item's own count is carried over.
        piece->number = item->number;
        return InternalData{Type::EquipmentGroup, piece};
    }
    if (CharacterCardViewItem::HeroValueOf(item)) return InternalData{Type::LegacyCharacter, item};
    if (Engine::RefCast<EquipmentItem>(item)) return InternalData{Type::EquipmentGroup, item};
    if (WidgetTexts::RaceByExactName(id)) return InternalData{Type::Race, item};
    if (WidgetData::OwnedEquipment(id)) return InternalData{Type::InventoryEquipment, item};
    if (WidgetData::OwnedHero(id)) return InternalData{Type::InventoryCharacter, item};
    if (WidgetData::FindItem(id)) return InternalData{Type::InventoryItem, item};
    if (WidgetData::FindEquipment(id)) {
        // A bare equipment id is wrapped in a piece without a known faction, as the group view
        // works on pieces: "sword" with number 3 becomes a piece of 3 with faction Unknown.
        auto piece = Engine::MakeRef<EquipmentItem>(id, item->number);
        piece->bonusFaction = RaceCharacterType::Unknown;
        return InternalData{Type::EquipmentGroup, piece};
    }
    if (WidgetData::FindHero(id)) return InternalData{Type::LegacyCharacter, item};
    if (WidgetData::FindArtifact(id)) return InternalData{Type::InventoryArtifact, item};
    if (WidgetData::FindFrame(id)) return InternalData{Type::Frame, item};
    LogError(Engine::LogChannel::Ui, "AllItemView RepareObjectData failed! itemId:{}", id);
    // No kind found: the cell then shows its invalid mark instead of a view.
    return std::nullopt;
}

void AllItemView::ResetAll() {
    for (const auto& view : views) {
        if (view) view->GetNode()->SetActive(false);
    }
}

void AllItemView::ExcuteObjectDataList() {
    ResetAll();
    invalidItemObject->SetActive(false);
    if (internalData) {
        BaseItemView& view = ViewOf(internalData->type);
        view.GetNode()->SetActive(true);
        view.Init(internalData->item);
    } else {
        invalidItemObject->SetActive(true);
    }
    UpdateRectSize();
}

BaseItemView* AllItemView::CurrentView() const {
    return internalData ? MadeView(internalData->type) : nullptr;
}

// A hero value answers with the hero's character id rather than the id of the item that carries
// it.
std::string AllItemView::ItemId() const {
    if (!internalData) return {};
    if (const auto hero = CharacterCardViewItem::HeroValueOf(internalData->item))
        return hero->characterId;
    return internalData->item->GetItemId();
}

float AllItemView::Number() const {
    return internalData ? internalData->item->number : 0.0f;
}

void AllItemView::SetOptionDisableButton(bool on) {
    optionDisableButton = on;
    UpdateSelectable();
}

void AllItemView::UpdateSelectable() {
    for (const auto& view : views) {
        if (view) ApplySelectable(*view);
    }
}

void AllItemView::ApplySelectable(BaseItemView& view) const {
    Engine::Selectable* control = view.OwnSelectable();
    if (!control) return;
    // Switches both the control and its graphic: a control that merely ignores input would still
    // catch the tap and keep it from the cell's button below.
    control->SetInteractable(!optionDisableButton);
    if (auto graphic = control->GetNode()->Get<Engine::Graphic>())
        graphic->raycastTarget = !optionDisableButton;
}

// A forced size wins over the layout. Without a rectangle the base size is used, which gives a
// scale of 1.
glm::vec2 AllItemView::GetCurrentSize() const {
    if (forceSize) return forceValueSize;
    auto rect = GetNode()->Get<Engine::RectTransform>();
    return rect ? rect->Size() : baseSize;
}

void AllItemView::UpdateRectSize() {
    if (!internalData) return;
    const glm::vec2 size = GetCurrentSize();
    lastSize = size;
    // The views keep their own layout and are stretched as a whole: with a base of 200 by 200, a
    // cell of 100 by 150 gets scales 0.5 and 0.75. The axes scale apart, so a cell of other
    // proportions distorts its content.
    targetScale->SetLocalScale({size.x / baseSize.x, size.y / baseSize.y, 1.0f});
}

void AllItemView::LateUpdate() {
    // Catches size changes made by the layout or by forceSize after Init, and does no work while
    // the size holds.
    if (GetCurrentSize() != lastSize) UpdateRectSize();
}

void AllItemView::OnTap() {
    // A cell greyed out on screen takes no tap.
    if (disablePanel && disablePanel->ActiveInHierarchy()) return;
    if (OnClicked) OnClicked();
}

void AllItemView::OnClickCharacter(Engine::Ref<InventoryCharacterCard> hero) {
    ClickCharacter(std::move(hero));
}

namespace {

// The tab screens step aside while a hero opened from a cell is up, and come back on every way
// out, a cancelled opening included.
class TabScreensAside {
public:
    // Remembers whether the screens were really hidden, so the destructor brings back just what
    // this object put aside.
    explicit TabScreensAside(bool aside) : aside(aside && AllItemView::ShowTabScreens) {
        if (this->aside) AllItemView::ShowTabScreens(false);
    }
    ~TabScreensAside() {
        if (aside && AllItemView::ShowTabScreens) AllItemView::ShowTabScreens(true);
    }
    // A copy would bring the screens back a second time, possibly while the hero is still up.
    TabScreensAside(const TabScreensAside&) = delete;
    TabScreensAside& operator=(const TabScreensAside&) = delete;

private:
    bool aside;
};

}  // namespace

// The hero is taken by value so that the record stays alive while the coroutine waits. The hooks
// are tested before the tab screens are hidden, so a missing one does not make them flicker.
Engine::Task<> AllItemView::ClickCharacter(Engine::Ref<InventoryCharacterCard> hero) {
    if (!hero) co_return;
    if (isShowNewHero) {
        // The summons bind the reveal; without them the cell shows nothing more.
        if (!ShowHeroCinematic) co_return;
        const TabScreensAside aside(true);
        co_await ShowHeroCinematic(hero->characterId, hero->star);
        co_return;
    }
    // Bound by the heroes feature; a client without it shows no hero screen.
    if (!OpenHeroScreen) co_return;
    // Must be a named local: it lives across the wait below, while a temporary would bring the tab
    // screens back before the hero screen opens.
    const TabScreensAside aside(hideTabSceneOnTapCharacter);
    co_await OpenHeroScreen(hero->characterId, isCanClaimReward);
}

void AllItemView::Check(bool on) {
    Show(checkedPanel, on);
}
void AllItemView::Choose(bool on) {
    chosen = on;
    Show(chosenPanel, on);
}
void AllItemView::Hot(bool on) {
    Show(hotPanel, on);
}
void AllItemView::Disable(bool on) {
    Show(disablePanel, on);
}
void AllItemView::Black(bool on) {
    Show(blackPanel, on);
}
void AllItemView::Black(bool on, float alpha) {
    // The alpha stays on the cover, so a later Black(true) without one shows it just as dark.
    if (auto cover = blackPanel->Get<Engine::Graphic>()) cover->colour.a = alpha;
    Show(blackPanel, on);
}
void AllItemView::LightRotate(bool on) {
    Show(lightRotatePanel, on);
}
void AllItemView::Lock(bool on) {
    Show(lockPanel, on);
}
void AllItemView::Reddot(bool on) {
    Show(reddotPanel, on);
}

void AllItemView::Bonus(bool active, int multiple) {
    Show(bonusPanel, active);
    bonusText->SetText(WidgetTexts::BonusText(multiple));
}

void AllItemView::CheckBox(bool visible, bool isOn) {
    Show(checkBox, visible);
    Show(checkBoxMark, isOn);
}

// Reaches the views that exist now; the stored value serves those made later.
void AllItemView::Sellable(bool isSellable) {
    sellable = isSellable;
    for (const auto& view : views) {
        if (view) view->SetSellable(isSellable);
    }
}

void AllItemView::AddTag(const std::string& tag) {
    // Keeps each tag at most once, so adding it twice needs no second removal.
    if (!HaveTag(tag)) tags.push_back(tag);
}
bool AllItemView::HaveTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
void AllItemView::RemoveTag(const std::string& tag) {
    std::erase(tags, tag);
}

void AllItemView::ShowText(bool visible) {
    textShown = visible;
    // Looks the view up without making one, since the text setting alone is no reason to load a
    // layout. A missing view gives null and is skipped.
    if (auto* reward = dynamic_cast<RewardItems*>(MadeView(Type::InventoryEquipment)))
        reward->ShowText(visible);
}

void AllItemView::resetSizeDeltaOfSlackText() {
    // The kind is checked first because the cast below is unchecked, and because ViewOf would
    // otherwise make an item view for a cell that shows something else.
    if (internalData && internalData->type == Type::InventoryItem)
        static_cast<InventoryItem&>(ViewOf(Type::InventoryItem)).resetSizeDeltaofSlackText();
}

}  // namespace Velkar
