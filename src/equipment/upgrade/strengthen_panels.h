// The parts of the tier-up screen shown in place: the requirement popup of the Tier2 step, the
// notice before a step into Tier3 or Tier4, the result after a step, and the two stat panels
// (the piece's flat stats and the hero-exclusive stats).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/screens/gear_lines.h"
#include "records/battle/stat_types.h"
#include "services/gear/gear_card_view.h"

namespace Velkar {

struct InventoryEquipmentCard;

// Shows two conditions as toggles with coloured text. The toggles hold the state, so Requirement
// reads the answer back from them and no separate copy is kept. A press on the shield closes the
// popup.
class PopupEquipmentStrengthenRequire : public Engine::Component {
public:
    VELKAR_CLONE(PopupEquipmentStrengthenRequire)
    static constexpr std::string_view kMet = "#55E07A";
    static constexpr std::string_view kUnmet = "#9A9A9A";
    // Condition 1: the piece is at its highest level; 2: its faction bonus is the wearer's race.
    void Show(bool condition1, bool condition2);
    bool Requirement(int index) const;

protected:
    // Links each toggle to the colour of its own label, so the two change together after Show as
    // well.
    void OnAwake() override;

private:
    void Colour(Engine::Label& text, bool on);
    VELKAR_BIND(Engine::Label, txtRequire1);
    VELKAR_BIND(Engine::Label, txtRequire2);
    VELKAR_BIND(Engine::Toggle, toggleRequire1);
    VELKAR_BIND(Engine::Toggle, toggleRequire2);
    VELKAR_BIND(Engine::Button, buttonShield);
};

// Asks for confirmation before a step, with the piece and its next tier side by side. The popup
// does not start the step itself: it calls OnConfirm, and cancelling merely hides it.
class PopupStrengthenNotice : public Engine::Component {
public:
    VELKAR_CLONE(PopupStrengthenNotice)
    void Show(const Engine::Ref<InventoryEquipmentCard>& equipmentCard);
    void Hide();
    void OnClickConfirm();
    void OnRemidToggle(bool isOn);
    // The choice is only recorded here; the popup's own Show does not look at it, so whoever opens
    // the popup has to ask first.
    bool IsNotRemindAgain() const { return isNotRemindAgain; }
    // Changes the flag alone and leaves the toggle as it is drawn.
    void SetNotRemindAgain(bool value) { isNotRemindAgain = value; }
    // Set by the owner. It may be empty, in which case confirming just closes the popup.
    std::function<void()> OnConfirm;

protected:
    void OnAwake() override;

private:
    // Holds only until OnAwake, which overwrites it with the state of the toggle.
    bool isNotRemindAgain = true;
    VELKAR_BIND(Gear::EquipmentCardViewV2, noticeCard);
    VELKAR_BIND(Gear::EquipmentCardViewV2, noticeNextCard);
    VELKAR_BIND(Engine::Toggle, remindToggle);
    VELKAR_BIND(Engine::Button, noticeConfirm);
    VELKAR_BIND(Engine::Button, noticeCancel);
};

// The flat stats and power of a piece against its next tier.
class StrengthenEquipmentStatsView : public Engine::Component {
public:
    VELKAR_CLONE(StrengthenEquipmentStatsView)
    void ShowStats(Gear::EquipmentCardViewV2& oldCard, Gear::EquipmentCardViewV2& newCard);
    int ShownLines() const;

private:
    // Lines made from statTemplate and kept between calls, so showing another piece reuses them.
    std::vector<std::shared_ptr<EquipmentStatView>> lines;
    VELKAR_BIND(Engine::Label, txtPowerOld);
    VELKAR_BIND(Engine::Label, txtPowerNew);
    VELKAR_BIND(Engine::Node, statList);
    VELKAR_BIND(EquipmentStatView, statTemplate);
};

// Both lists hold fractions, which the view turns into percentages. The hero id is used without a
// prefix, because the view adds one for the name and another for the picture.
struct StrengthenHeroStatsModel {
    std::vector<BonusStat> multiStats;
    std::vector<BonusStat> newMultiStats;
    std::string bonusHero;
};

// The hero-exclusive stats of a piece against its next tier, as percentages.
class StrengthenHeroStatsView : public Engine::Component {
public:
    VELKAR_CLONE(StrengthenHeroStatsView)
    void ShowStats(StrengthenHeroStatsModel model);
    const std::string& Title() const { return heroTitle->Text(); }
    // Counts the lines switched on, which can be fewer than the pool holds.
    int ShownLines() const;

private:
    std::vector<std::shared_ptr<EquipmentStatView>> lines;
    VELKAR_BIND(Engine::Label, heroTitle);
    VELKAR_BIND(Engine::UiImage, heroIcon);
    VELKAR_BIND(Engine::Node, heroStatList);
    VELKAR_BIND(EquipmentStatView, heroStatTemplate);
};

// Everything the result popup needs, gathered by the caller. Old and new values travel as separate
// copies, so the comparison does not depend on what happens to the piece's stats while the flash
// plays. The piece itself is a shared reference and must not be null, since the popup reads it
// without a check.
struct PopupStrengthenResultModel {
    Engine::Ref<InventoryEquipmentCard> inventoryEquipment;
    std::int64_t oldCP = 0;
    std::int64_t newCP = 0;
    std::vector<BonusStat> oldBonusStats;
    std::vector<BonusStat> newBonusStats;
    std::vector<BonusStat> oldMultiStats;
    std::vector<BonusStat> newMultiStats;
};

// Shows what a step changed, first the card, power and rarity, then the attributes once the flash
// is over. ShowPopupResult is the entry point; ShowStats relies on the model it stored.
class PopupStrengthenResult : public Engine::Component {
public:
    VELKAR_CLONE(PopupStrengthenResult)
    static constexpr double kEffectMs = 600;
    // Finishes only after the flash and the filling of the attributes, so a caller that awaits it
    // resumes with the popup still open unless the player has closed it.
    Engine::Task<> ShowPopupResult(PopupStrengthenResultModel model);
    void ShowStats();
    void OnClickPanel();
    bool AttributesShown() const { return attributePage->ActiveSelf(); }
    bool HeroGroupShown() const { return resultHeroGroup->ActiveSelf(); }
    const std::string& HeroTitle() const { return resultHeroTitle->Text(); }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    PopupStrengthenResultModel model;
    std::vector<std::shared_ptr<EquipmentStatView>> lines;
    // Kept apart from the flat lines because these are made from another template and sit in
    // another list.
    std::vector<std::shared_ptr<EquipmentStatView>> heroLines;
    VELKAR_BIND(Gear::EquipmentCardViewV2, resultCard);
    VELKAR_BIND(Engine::Label, txtOldCP);
    VELKAR_BIND(Engine::Label, txtNewCP);
    VELKAR_BIND(Engine::Label, txtOldRarity);
    VELKAR_BIND(Engine::Label, txtNewRarity);
    VELKAR_BIND(Engine::Node, resultEffect);
    VELKAR_BIND(Engine::Node, attributePage);
    VELKAR_BIND(Engine::Node, resultStatList);
    VELKAR_BIND(EquipmentStatView, resultStatTemplate);
    VELKAR_BIND(Engine::Node, resultHeroGroup);
    VELKAR_BIND(Engine::Label, resultHeroTitle);
    VELKAR_BIND(Engine::UiImage, resultHeroIcon);
    VELKAR_BIND(Engine::Node, resultHeroStatList);
    VELKAR_BIND(EquipmentStatView, resultHeroStatTemplate);
    VELKAR_BIND(Engine::Button, popUpButton);
};

}  // namespace Velkar
