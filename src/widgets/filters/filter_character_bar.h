// The race filter above hero lists: an "All" toggle and one per race. It only reports the
// player's choice ("All" or a race name); each list filters its own data.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

// The current choice is kept as a race name and leaves by two routes: Choosed reads it on demand,
// and OnFilterRace hands it to whoever set the callback. FilterRosterBar below follows the same
// pattern with a numeric range added. It takes its starting race from kAll here, so this class has
// to be defined before it.
class FilterCharacterBar : public Engine::Component {
public:
    VELKAR_CLONE(FilterCharacterBar)
    static constexpr std::string_view kAll = "All";

    // Answers a reference to the member, so a caller that needs to compare the old choice with a
    // later one must take a copy. Before any choice is made it reads "All".
    const std::string& Choosed() const { return currentChoose; }
    // Every toggle off but "All", each back to the interactable state it had at creation.
    void ResetToAll();
    void Filter(std::string race);

    void OnToggleAllChanged(bool isOn);
    void OnToggleHumanChanged(bool isOn);
    void OnToggleBeastChanged(bool isOn);
    void OnToggleMachineChanged(bool isOn);
    void OnToggleImmortalChanged(bool isOn);
    void OnToggleTranscendedChanged(bool isOn);

    // Empty until a list sets it. Calling an empty std::function throws, so it has to be tested
    // before each call.
    std::function<void(const std::string& race)> OnFilterRace;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void BackupInteractable();
    std::vector<Engine::Toggle*> GroupToggles() const;

    std::string currentChoose{kAll};
    // Keyed by the toggle's address and owns nothing: an entry means something only while that
    // toggle exists.
    std::map<Engine::Toggle*, bool> interateBackup;
    // Tells a backup that was never taken from one that was taken and holds no entries.
    bool backedUp = false;

    VELKAR_BIND(Engine::Toggle, toggleFilterAll);
    VELKAR_BIND(Engine::Toggle, toggleHuman);
    VELKAR_BIND(Engine::Toggle, toggleBeast);
    VELKAR_BIND(Engine::Toggle, toggleMachine);
    VELKAR_BIND(Engine::Toggle, toggleImmortal);
    VELKAR_BIND(Engine::Toggle, toggleTranscended);
    VELKAR_BIND(Engine::UiImage, imageHumanRace);
    VELKAR_BIND(Engine::UiImage, imageBeastRace);
    VELKAR_BIND(Engine::UiImage, imageMachineRace);
    VELKAR_BIND(Engine::UiImage, imageImmortalRace);
    VELKAR_BIND(Engine::UiImage, imageTranscendedRace);
};

// The roster's filter: race and attack range, with a button that shows the extra rows.
class FilterRosterBar : public Engine::Component {
public:
    VELKAR_CLONE(FilterRosterBar)
    // Range choices: all, close range, far range.
    static constexpr float kAllRanges = 0;
    // The range values are choices to compare for equality, not an ordered scale: with 0 for all
    // and -1 for far, a test such as `range > 0` would hold for close range alone. All three are
    // whole numbers that a float holds exactly, so == is reliable.
    static constexpr float kCloseRange = 4;
    static constexpr float kFarRange = -1;

    const std::string& CurrentRace() const { return currentRace; }
    float CurrentRange() const { return currentRange; }
    bool IsExpand() const { return isExpand; }
    void ResetToAll();
    void Filter(std::string race, float range);

    void OnToggleAllRaceChanged(bool isOn);
    void OnToggleAllRangeChanged(bool isOn);
    void OnToggleCloseRangeChanged(bool isOn);
    void OnToggleFarRangeChanged(bool isOn);
    void OnExpandSort();

    // Carries both halves of the filter, so a listener gets the race together with the range and
    // need not remember the other one.
    std::function<void(const std::string& race, float range)> OnFilterRoster;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    // One handler taking the race name, in place of a method per race as in FilterCharacterBar.
    void OnRace(std::string race, bool isOn);

    std::string currentRace{FilterCharacterBar::kAll};
    float currentRange = kAllRanges;
    bool isExpand = false;

    VELKAR_BIND(Engine::Toggle, toggleAllRace);
    VELKAR_BIND(Engine::Toggle, toggleHuman);
    VELKAR_BIND(Engine::Toggle, toggleBeast);
    VELKAR_BIND(Engine::Toggle, toggleMachine);
    VELKAR_BIND(Engine::Toggle, toggleImmortal);
    VELKAR_BIND(Engine::Toggle, toggleTranscended);
    VELKAR_BIND(Engine::Toggle, toggleAllRange);
    VELKAR_BIND(Engine::Toggle, toggleCloseRange);
    VELKAR_BIND(Engine::Toggle, toggleFarRange);
    VELKAR_BIND(Engine::UiImage, imageCloseRange);
    VELKAR_BIND(Engine::UiImage, imageFarRange);
    VELKAR_BIND(Engine::UiImage, imageHumanRace);
    VELKAR_BIND(Engine::UiImage, imageBeastRace);
    VELKAR_BIND(Engine::UiImage, imageMachineRace);
    VELKAR_BIND(Engine::UiImage, imageImmortalRace);
    VELKAR_BIND(Engine::UiImage, imageTranscendedRace);
    VELKAR_BIND(Engine::Button, expandButton);
    VELKAR_BIND(Engine::Node, expandOpenIcon);
    VELKAR_BIND(Engine::Node, expandClosedIcon);
    VELKAR_BIND(Engine::Node, rangeRow);
    VELKAR_BIND(Engine::Node, filterBackground);
};

}  // namespace Velkar
