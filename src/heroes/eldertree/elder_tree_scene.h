// The elder tree screen: the pool and the five branches, the upgrade panel of the selected
// node, one level-up button for taps and holds, and the branch reset.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "heroes/eldertree/elder_tree_popups.h"
#include "heroes/eldertree/elder_tree_views.h"
#include "records/heroes/hero_enums.h"
#include "screens/manager/controller.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/controls/button_long_press.h"

namespace Velkar {

class ElderTreeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_elderTree";
    static constexpr std::string_view kSkillToolTipScene = "s_popupSkillToolTipv2";
    static constexpr double kFadeSeconds = 0.3;

    // The branch levels the screen shows, taken from the save when it activates.
    struct FactionData {
        RaceCharacterType race = RaceCharacterType::Unknown;
        int level = 0;
        void LevelUp() { ++level; }
        void ResetSkill() { level = 0; }
    };
    struct ViewData {
        std::map<RaceCharacterType, FactionData> factionData;
    };
    // One entry per saved branch whose row exists; the pool is left out.
    static ViewData ExportViewData();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void OnTapPool();
    void OnTapFaction(RaceCharacterType race);
    void OnTapLevelUp();
    void OnTapDeactiveLevelUp();
    Engine::Task<> OnTapReset();
    Engine::Task<> OnTapSkill(RaceCharacterType race, std::string skillId);

    bool PoolPanelShown() const;
    // The race of the branch panel shown, Unknown while the pool's is.
    RaceCharacterType SelectedRace() const;
    const std::string& ErrorLevelUp() const {
        return factionUpgradePanel->GetCurrentErrorLevelUp();
    }
    const ViewData& CurrentData() const { return currentData; }

protected:
    void OnAwake() override;

private:
    void Refresh();
    void ActivePoolUpgradePanel(bool active);
    void ActiveFactionUpgradePanel(bool active);
    void UpdatePoolHighlight();
    void UpdateFactionHighlight();
    void RefreshPoolUpgradePanel();
    void RefreshFactionUpgradePanel();
    void RefreshLevelUpButton();
    void FadeIn(Engine::Node& panel, Engine::CanvasGroup* group);
    Engine::Task<> CheckTriggerClaimElderTreeSpirit();
    void CheckTutorial();

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeHuman);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeBeast);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeMachine);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeImmortal);
    VELKAR_BIND(ElderTreeFactionItem, elderTreeTransceded);
    VELKAR_BIND(ElderTreePoolItem, elderTreePool);
    VELKAR_BIND(ElderTreePoolUpgradePanel, poolUpgradePanel);
    VELKAR_BIND(ElderTreeFactionUpgradePanel, factionUpgradePanel);
    VELKAR_BIND(ButtonLongPress, levelUpButton);
    VELKAR_BIND(Engine::Node, levelUpReddot);
    VELKAR_BIND(Engine::Button, resetButton);
    VELKAR_BIND(Engine::Button, deactiveLevelUpButton);

    std::unique_ptr<AnimationRoutineGroup> animationGroup;
    std::map<RaceCharacterType, ElderTreeFactionItem*> dictElderTreeFaction;
    ViewData currentData;
    bool hasData = false;
};

}  // namespace Velkar
