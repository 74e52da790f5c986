// The home tab screen over the endless idle battle: the campaign position, the battle button
// for the next boss stage, the idle-loot chest that grows with time away, the fast rewards and
// the entries to the world map, the summons, the trader, the lucky spin and the piggy bank.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/menu/feature_flags.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "events/rewards/online_reward_scene.h"
#include "screens/manager/controller.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/offers/offer_widgets.h"

namespace Velkar {

class IdleScene : public Controller, public ICheckTutorial {
public:
    static constexpr std::string_view kScene = "s_idle_menu";
    // The battle button's looks: resting, and pressed down for a while.
    enum class BattleButtonAnimationState { Idle = 0, Holding = 1 };
    // How long a press lasts before the button shows that it is held.
    static constexpr double kHoldMs = 300;

    static IdleScene* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnDisable() override;
    void OnKeyBack() override;

    // The refresh of every activation: chest, position, badges and entry buttons.
    void CallInEnable();
    // Restarts the chest timer from the save's idle timer, capped at the VIP maximum.
    void ResetIdleLoot();
    // Starts the chest timer from a time already spent idle (seconds).
    void ResetIdleLoot(double idleSeconds);
    // Shows the stage fought next from the save.
    void UpdateFollowCurrentStage();
    // Shows the next stage to fight (area x 1000 + stage).
    void UpdateFollowCurrentStage(int nextAreaStage);
    bool IsFinalMap() const { return isFinalMap; }
    void CheckRedDot();
    bool CheckTutorials() override;
    // Opens a popup; the fast rewards first pass the day's refresh check.
    void PopupScene(std::string sceneName);
    void OnTapBattleButton();
    void ToggleVisible(bool visible);
    // Leaves the logged-in game for the world map, through the loading scene.
    void OnTapWorldMap();
    void OnTapTrader();
    void OnTapLuckySpin();
    void OnClickPiggyBank();
    void OnSpecialOfferClick();
    void OnClickOnlineReward();
    void OnTapBreedBox();
    void OnTapAd();
    void RefreshSpecialButton();
    void CheckPiggyBankNotification();
    void CheckOnlineReward();
    // Loads the online-time rewards and shows the bubble of the first one not taken.
    Engine::Task<> ShowOnlineReward();
    BattleButtonAnimationState BattleAnimation() const { return battleAnimation; }

    // Tutorial targets of the menu's tutorial pass.
    Engine::Node* BattleButton() const { return battleButton->GetNode(); }
    Engine::Node* IdleLootButton() const { return btnIdleLoot->GetNode(); }

    double CurrentIdleTimeInSeconds() const { return currentIdleTimeInSeconds; }
    int IndexIdleButton() const { return indexIdleButton; }
    // The chest trigger fired last ("Box_0" to "Box_3").
    const std::string& ChestTrigger() const { return chestTrigger; }
    const Label& BattleLabel() const { return *txt_battle; }

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void ShowChest();
    void PlayChestTrigger();
    void OnTapIdleLoot();
    void OnTapGodSpeed();
    void CloseHandPointTutorial();
    void OnHoldBattleButton();
    void OnReleaseBattleButton();
    void PlayBattleAnimation(BattleButtonAnimationState state);
    void ApplyLanguageLook();
    void SetPiggyColor(glm::vec4 colour);
    Engine::Task<> OpenPopup(std::string sceneName);
    Engine::Task<> CollectLootTask();
    Engine::Task<> ShowQuitPopup();

    VELKAR_BIND(Label, txtCurrentArea);
    VELKAR_BIND(Button, battleButton);
    VELKAR_BIND(Label, textBattleButton);
    VELKAR_BIND(Engine::Node, battleRibbon);
    VELKAR_BIND(Label, txt_battle);
    VELKAR_BIND(Button, btnIdleLoot);
    VELKAR_BIND(Label, txtChest);
    VELKAR_BIND(Label, txtIdleTime);
    VELKAR_BIND(Bar, barIdle);
    VELKAR_BIND(Button, btnGodSpeed);
    VELKAR_BIND(Badge, fastRewardRedDot);
    VELKAR_BIND(Engine::Node, lockGodSpeed);
    VELKAR_BIND(Engine::Node, lockTrader);
    VELKAR_BIND(Engine::Node, icon_god_speed);
    VELKAR_BIND(Button, btnWorldMap);
    VELKAR_BIND(Badge, worldMapRedDot);
    VELKAR_BIND(Button, blockWorldMap);
    // The "Shop" button beside the world map, the home's second way into the shop "s_iap".
    VELKAR_BIND(Button, btnTrader);
    VELKAR_BIND(Engine::Node, icon_trader);
    VELKAR_BIND(Badge, iapShopRedDot);
    VELKAR_BIND(Button, btnLuckySpin);
    VELKAR_BIND(Engine::Node, piggyBankRoot);
    VELKAR_BIND(Button, btnPiggyBank);
    VELKAR_BIND(Button, btnAds);
    VELKAR_BIND(Engine::Node, piggybankNomal);
    VELKAR_BIND(Engine::Node, piggyBankFull);
    VELKAR_BIND(Engine::Node, imgTextBiggyBackground);
    VELKAR_BIND(Label, txtBiggy);
    VELKAR_BIND(Badge, piggyBankReddot);
    VELKAR_BIND(Button, btnSpecialOffer);
    VELKAR_BIND(SpecialOfferButton, specialButton);
    VELKAR_BIND(Engine::Node, onlineRewardRoot);
    VELKAR_BIND(Button, btnOnlineReward);
    VELKAR_BIND(OnlineRewardView, onlineReward);
    VELKAR_BIND(Engine::Node, rootCanvasGroup);

    double currentIdleTimeInSeconds = 0;
    int indexIdleButton = 0;
    std::int64_t shownSecond = -1;
    int shownStage = -1;
    double maxIdleSeconds = 0;
    bool isFinalMap = false;
    // Set while a full-screen view hides the home; its return is a new activation.
    bool hidden = false;
    BattleButtonAnimationState battleAnimation = BattleButtonAnimationState::Idle;
    double pressedMs = 0;
    std::string chestTrigger;
    std::vector<UiFeatureFlag> listFeaturesFlag;
    Engine::Connection tutorialPartEnds;
};

}  // namespace Velkar
