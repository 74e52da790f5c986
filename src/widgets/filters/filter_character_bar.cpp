/*
 * Two filter bars turn toggle changes into callbacks that carry the current choice.
 * FilterCharacterBar reports a race alone; FilterRosterBar keeps a race and a range side by side
 * and reports both whenever either changes. Both wire their toggles in OnAwake and load their
 * icons in OnStart, and their toggle handlers pass through Filter, which stores the choice before
 * calling out.
 */
#include "widgets/filters/filter_character_bar.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "records/heroes/hero_enums.h"
#include "screens/icons/icon_manager.h"
#include "widgets/common/view_helpers.h"

namespace Velkar {
namespace {

void RaceIcon(Engine::UiImage& image, RaceCharacterType race) {
    // Without an icon manager the picture is set from a null icon, so the bar can start without
    // one.
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(image, icons ? icons->GetRaceIcon(race) : nullptr);
}

// Binds a toggle's change to a member handler of the bar.
template <class Bar>
void Bind(Engine::Toggle& toggle, Bar& bar, void (Bar::*handler)(bool)) {
    // The toggle keeps a weak pointer to the bar and the handler to call, so it neither owns the
    // bar nor calls into a destroyed one.
    toggle.onValueChanged = [weak = std::weak_ptr(bar.template Self<Bar>()), handler](bool on) {
        if (const auto self = weak.lock(); self && !self->IsDestroyed()) ((*self).*handler)(on);
    };
}

}  // namespace

// ---- FilterCharacterBar

void FilterCharacterBar::OnAwake() {
    Bind(*toggleFilterAll, *this, &FilterCharacterBar::OnToggleAllChanged);
    Bind(*toggleHuman, *this, &FilterCharacterBar::OnToggleHumanChanged);
    Bind(*toggleBeast, *this, &FilterCharacterBar::OnToggleBeastChanged);
    Bind(*toggleMachine, *this, &FilterCharacterBar::OnToggleMachineChanged);
    Bind(*toggleImmortal, *this, &FilterCharacterBar::OnToggleImmortalChanged);
    Bind(*toggleTranscended, *this, &FilterCharacterBar::OnToggleTranscendedChanged);
    // Taken at awake, so that ResetToAll can bring back the interactable states the toggles had at
    // this point.
    BackupInteractable();
}

void FilterCharacterBar::OnStart() {
    RaceIcon(*imageHumanRace, RaceCharacterType::Human);
    RaceIcon(*imageBeastRace, RaceCharacterType::Beast);
    RaceIcon(*imageMachineRace, RaceCharacterType::Machine);
    RaceIcon(*imageImmortalRace, RaceCharacterType::Immortal);
    RaceIcon(*imageTranscendedRace, RaceCharacterType::Transcended);
    // Sets the starting choice without calling OnFilterRace; a listener hears nothing from this
    // line.
    currentChoose = std::string(kAll);
}

// Takes the toggles of the group that the "all" toggle belongs to, which may include some this bar
// has no field for. With no group, or an empty one, it falls back to the bar's own six.
std::vector<Engine::Toggle*> FilterCharacterBar::GroupToggles() const {
    std::vector<Engine::Toggle*> toggles;
    if (const auto group = toggleFilterAll->Group()) {
        for (const auto& toggle : group->Toggles())
            if (toggle) toggles.push_back(toggle.get());
    }
    if (toggles.empty()) {
        toggles = {toggleFilterAll.Ptr().get(), toggleHuman.Ptr().get(),
                   toggleBeast.Ptr().get(),     toggleMachine.Ptr().get(),
                   toggleImmortal.Ptr().get(),  toggleTranscended.Ptr().get()};
    }
    return toggles;
}

void FilterCharacterBar::BackupInteractable() {
    // The first call wins. A later one would record states that a screen has changed since, and
    // ResetToAll would then restore those instead.
    if (backedUp) return;
    backedUp = true;
    for (Engine::Toggle* toggle : GroupToggles()) interateBackup[toggle] = toggle->IsInteractable();
}

void FilterCharacterBar::ResetToAll() {
    // Covers a reset that comes before OnAwake; after that the call returns at once.
    BackupInteractable();
    for (Engine::Toggle* toggle : GroupToggles()) {
        toggle->SetIsOn(toggle == toggleFilterAll.Ptr().get());
        // A toggle that joined the group after the backup has no entry and keeps its present
        // interactable state.
        if (const auto found = interateBackup.find(toggle); found != interateBackup.end())
            toggle->SetInteractable(found->second);
    }
}

void FilterCharacterBar::Filter(std::string race) {
    currentChoose = race;
    if (OnFilterRace) OnFilterRace(currentChoose);
}

void FilterCharacterBar::OnToggleAllChanged(bool isOn) {
    // Going from one race to another switches one toggle off and another on. Reacting to the "on"
    // alone gives one callback for the new choice; the handlers below follow the same rule.
    if (isOn) Filter(std::string(kAll));
}
void FilterCharacterBar::OnToggleHumanChanged(bool isOn) {
    if (isOn) Filter("Human");
}
void FilterCharacterBar::OnToggleBeastChanged(bool isOn) {
    if (isOn) Filter("Beast");
}
void FilterCharacterBar::OnToggleMachineChanged(bool isOn) {
    if (isOn) Filter("Machine");
}
void FilterCharacterBar::OnToggleImmortalChanged(bool isOn) {
    if (isOn) Filter("Immortal");
}
void FilterCharacterBar::OnToggleTranscendedChanged(bool isOn) {
    if (isOn) Filter("Transcended");
}

// ---- FilterRosterBar

void FilterRosterBar::OnAwake() {
    Bind(*toggleAllRace, *this, &FilterRosterBar::OnToggleAllRaceChanged);
    Bind(*toggleAllRange, *this, &FilterRosterBar::OnToggleAllRangeChanged);
    Bind(*toggleCloseRange, *this, &FilterRosterBar::OnToggleCloseRangeChanged);
    Bind(*toggleFarRange, *this, &FilterRosterBar::OnToggleFarRangeChanged);
    // The race toggles share one handler, OnRace, and differ in the name passed to it. These names
    // are what listeners receive as the race.
    const std::pair<Engine::Toggle*, const char*> races[] = {
        {toggleHuman.Ptr().get(), "Human"},
        {toggleBeast.Ptr().get(), "Beast"},
        {toggleMachine.Ptr().get(), "Machine"},
        {toggleImmortal.Ptr().get(), "Immortal"},
        {toggleTranscended.Ptr().get(), "Transcended"},
    };
    for (const auto& [toggle, race] : races) {
        // Each lambda owns a copy of its race name, as the table is gone once OnAwake returns.
        toggle->onValueChanged = [weak = std::weak_ptr(Self<FilterRosterBar>()),
                                  name = std::string(race)](bool on) {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->OnRace(name, on);
        };
    }
    expandButton->onClick = Call(&FilterRosterBar::OnExpandSort);
    // The bar starts closed: the range row and the open icon are hidden until OnExpandSort shows
    // them.
    rangeRow->SetActive(false);
    expandOpenIcon->SetActive(false);
}

void FilterRosterBar::OnStart() {
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*imageCloseRange,
                            icons ? icons->GetClassIcon(RangeType::Close) : nullptr);
    WidgetViews::SetPicture(*imageFarRange, icons ? icons->GetClassIcon(RangeType::Far) : nullptr);
    RaceIcon(*imageHumanRace, RaceCharacterType::Human);
    RaceIcon(*imageBeastRace, RaceCharacterType::Beast);
    RaceIcon(*imageMachineRace, RaceCharacterType::Machine);
    RaceIcon(*imageImmortalRace, RaceCharacterType::Immortal);
    RaceIcon(*imageTranscendedRace, RaceCharacterType::Transcended);
    // This reaches OnFilterRoster, so a listener set before OnStart receives the unfiltered state
    // as its first call.
    ResetToAll();
}

void FilterRosterBar::ResetToAll() {
    currentRace = std::string(FilterCharacterBar::kAll);
    currentRange = kAllRanges;
    // The toggles are set quietly because their handlers would each call Filter; the single call
    // below reports race and range together.
    toggleAllRace->SetIsOnWithoutNotify(true);
    toggleAllRange->SetIsOnWithoutNotify(true);
    Filter(currentRace, currentRange);
}

// The race is taken by value because callers pass currentRace itself, which is assigned here.
void FilterRosterBar::Filter(std::string race, float range) {
    LogInfo(Engine::LogChannel::Ui, "Filter --- Race: {} --- Range: {}", currentRace, currentRange);
    currentRace = std::move(race);
    currentRange = range;
    if (OnFilterRoster) OnFilterRoster(currentRace, currentRange);
}

void FilterRosterBar::OnRace(std::string race, bool isOn) {
    // The other half of the choice is kept: with "Human" and the close range set, pressing Beast
    // reports "Beast" with the close range.
    if (isOn) Filter(std::move(race), currentRange);
}
void FilterRosterBar::OnToggleAllRaceChanged(bool isOn) {
    if (isOn) Filter(std::string(FilterCharacterBar::kAll), currentRange);
}
void FilterRosterBar::OnToggleAllRangeChanged(bool isOn) {
    // Clears the range while the chosen race stays in force.
    if (isOn) Filter(currentRace, kAllRanges);
}
void FilterRosterBar::OnToggleCloseRangeChanged(bool isOn) {
    if (isOn) Filter(currentRace, kCloseRange);
}
void FilterRosterBar::OnToggleFarRangeChanged(bool isOn) {
    if (isOn) Filter(currentRace, kFarRange);
}

void FilterRosterBar::OnExpandSort() {
    // Both icons and the row are hidden first, so each branch below has to show just what belongs
    // to its state.
    expandOpenIcon->SetActive(false);
    expandClosedIcon->SetActive(false);
    rangeRow->SetActive(false);
    auto background = filterBackground->Get<Engine::RectTransform>();
    // The height is read before it is changed: opening doubles it and closing halves it, so 100
    // becomes 200 and then 100 again. The two factors must stay inverse, or the background would
    // drift with each press.
    const glm::vec2 size = background->Size();
    if (!isExpand) {
        rangeRow->SetActive(true);
        expandOpenIcon->SetActive(true);
        background->SetSizeDelta({background->SizeDelta().x, size.y * 2});
        isExpand = true;
    } else {
        expandClosedIcon->SetActive(true);
        background->SetSizeDelta({background->SizeDelta().x, size.y / 2});
        isExpand = false;
    }
}

}  // namespace Velkar
