// The season panel of the battle pass screen: the season's name and time left, the points
// towards the next level, the horizontal track of levels, the premium purchase and the claim
// of every reached level at once.
#pragma once

#include <memory>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "events/battlepass/battle_pass_item.h"
#include "events/battlepass/popup_premium_battle_pass.h"

namespace Velkar {

class BattlePassQuestPage;
class BattlePassScene;
struct RootBattlePass;

// The small panel that says how many points the next level still needs.
class BattlePassLevelInfor : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassLevelInfor)
    void Show();
    void OnClose();
    bool IsShowing() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, root);
    VELKAR_BIND(Engine::Label, txtCurentPassLevel);
    VELKAR_BIND(Engine::Label, txtNextLevelRequire);
    VELKAR_BIND(Engine::Button, btnCloseLevelInfo);
};

class PanelBattlePass : public Engine::Component {
public:
    VELKAR_CLONE(PanelBattlePass)
    static constexpr float off_reset_time_bg = 50;
    // Up to this position the track starts at its beginning; past it the level is centred.
    static constexpr int kScrollFromIndex = 3;

    void SetScene(BattlePassScene* scene) { btScene = scene; }
    void Init(Engine::Ref<RootBattlePass> root);
    void ResetView();
    // 0 sells the premium pass alone, 1 a quest page (with the premium pass when not owned).
    void ShowPopupBattlePass(int type);
    void ClaimReward(BattlePassItem* obj, bool isClamNomal);
    Engine::Task<> ListenerClickBtnClaimAll();
    void OnLevelClick();
    void OnPurchaseClick();

    PopupPremiumBattlePass& PremiumPopup() const { return *popupPremiupBattlePass; }
    BattlePassLevelInfor& LevelInfo() const { return *battlePassLevelInfor; }
    const std::vector<std::shared_ptr<BattlePassItem>>& Levels() const {
        return listBattlePassItems;
    }
    int CurrentIndex() const { return currentIndexBattlePass; }
    bool IsOutOfTime() const { return isOutOftime; }
    // The horizontal position the track scrolls to so that `target` sits in its middle.
    static float CentredPosition(float current, float viewportCentre, float targetCentre,
                                 float contentWidth, float viewportWidth);

protected:
    void OnAwake() override;
    // The countdown and the scroll to the current level run while the panel shows.
    void OnEnable() override;

private:
    void StartRoutines();
    bool SetTimeView();
    Engine::Task<> Countdown();
    Engine::Task<> ScrollToCurrent();
    void OpenRules();

    VELKAR_BIND(Engine::Label, txtSeason);
    VELKAR_BIND(Engine::Label, txtNameBattlePass);
    VELKAR_BIND(Engine::Label, txtReset);
    VELKAR_BIND(Engine::Node, img_reset_bg);
    VELKAR_BIND(Engine::Label, txtQuestPoint);
    VELKAR_BIND(Engine::Node, imgFillPoint);
    VELKAR_BIND(Engine::Label, txtCurentLevel);
    VELKAR_BIND(Engine::Button, btnLevel);
    VELKAR_BIND(Engine::ScrollView, scrollView);
    VELKAR_BIND(Engine::Button, btnPurchase);
    VELKAR_BIND(Engine::Node, objUpgraded);
    VELKAR_BIND(BattlePassItem, battlePassItemPrefab);
    VELKAR_BIND(Engine::Button, btnInfo);
    VELKAR_BIND(Engine::Node, battlePassRedDot);
    VELKAR_BIND(BattlePassLevelInfor, battlePassLevelInfor);
    VELKAR_BIND(PopupPremiumBattlePass, popupPremiupBattlePass);

    BattlePassScene* btScene = nullptr;
    Engine::Ref<RootBattlePass> rootBattlePass;
    std::vector<std::shared_ptr<BattlePassItem>> listBattlePassItems;
    float valueXPrefabItem = 0;
    int currentIndexBattlePass = 0;
    bool isOutOftime = false;
};

}  // namespace Velkar
