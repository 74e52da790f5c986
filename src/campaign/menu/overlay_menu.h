// The menu that stays over every main screen: the player's bar at the top (portrait, name,
// level, experience, combat power, currencies), the folding side columns (quest, bag, mail and
// friends and breeding on the right; events, shop, offers, pass, seven-day event, map rewards
// and the log-in and spending reward ladders on the left), the toasts, and the main tabs at the
// bottom.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "campaign/menu/feature_flags.h"
#include "campaign/menu/side_column_rules.h"
#include "core/events/event_bus.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/shop/shop_save.h"
#include "screens/manager/controller.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

// What the top bar shows of the player when there is no save to read (pictures, tests).
struct PlayerSummary {
    std::string name;
    int level = 1;
    float experience = 0;
    float experienceToNext = 1;
    std::int64_t combatPower = 0;
    double gold = 0;
    double gems = 0;
};

// One amount of the currency bar: icon, amount, the "+" to the shop and the collect effect,
// whose small icons gather into the view's own.
struct CurrencyView {
    std::string itemId;
    std::shared_ptr<Engine::Node> mainObj;
    UiImage* iconImg = nullptr;
    Label* amountTxt = nullptr;
    Button* plusBtn = nullptr;
    Engine::Node* itemAnimator = nullptr;
    std::vector<UiImage*> imgItemIcon;

    // Every gathering icon shows `sprite`, which must outlive the view.
    void SetIconAnimation(const Engine::Sprite& sprite);
};

class OverlayMenu : public Controller,
                    public IRegister,
                    public IAnimationRewardRegister,
                    public IOverlayMenu {
    friend class IOverlayMenu;

public:
    static constexpr std::string_view kScene = "s_overlay_menu";
    static constexpr int kTabCount = 5;
    static constexpr int kMaxCurrencyShow = 2;
    // How long a currency view shows its collect effect.
    static constexpr double kCurrencyEffectMs = 1500;
    // The collect effect's icons start this far from the view's icon and gather into it.
    static constexpr float kGatherRadius = 90;
    static constexpr double kGatherSeconds = 0.45;
    static constexpr double kGatherStagger = 0.12;
    // A changed amount swells for a moment so that the eye finds it.
    static constexpr float kAmountPulseScale = 1.25f;
    static constexpr double kAmountPulseSeconds = 0.3;
    // Screens the tabs open; the last tab only tells that more is coming.
    static constexpr std::array<std::string_view, kTabCount> kTabScenes{
        "s_base_menu", "s_mode_menu", "s_idle_menu", "s_formation", ""};

    // The parts of the menu a screen wants shown, as a mask.
    using OverlayShowSetting = Velkar::OverlayShowSetting;

    static OverlayMenu& Instance();
    static OverlayMenu* TryInstance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    // Shows the parts of the mask and refreshes what they show from the save.
    void ChangeShowSetting(OverlayShowSetting setting) override;
    // Only the visibility half of ChangeShowSetting.
    void ActiveShowSetting(OverlayShowSetting setting) override;
    bool IsTopView() const;

    // The header from a summary, for pictures and tests without a save.
    void ShowPlayer(const PlayerSummary& player);
    const PlayerSummary& Player() const { return player; }
    // The header from the save.
    void RefreshFromSave();
    void UpdateTotalExp(std::int64_t totalExp);
    void UpdateLvlChange(int level);
    void UpdateCombatPower(std::int64_t combatPower);

    // ---- Currency bar ----
    void InitShowCurrencyView();
    void UpdateCurrencyView() override;
    void UpdateCurrencyView(const std::string& itemId, float value);
    void OnClickMoreCurrency(const std::string& itemId);
    std::vector<CurrencyView> GetCurrencyViews() const { return currencyViews; }
    // The collect effect of the view that shows the item; a running one is not restarted.
    void PlayAnimCurrency(const std::string& itemId) override;
    void PlayAnimCollectGold();
    bool IsCurrencyEffectPlaying(const std::string& itemId) const;

    // Reward fly-in target: the currency icons; (1, 1, 1) for an item no view shows.
    bool IsActive() const override { return IsTopView(); }
    glm::vec3 GetEndPositionAnimation(const std::string& itemId) const override;
    // Where flying item icons end: the inventory button.
    std::optional<glm::vec3> GetPositionBag() const;

    // ---- Forced popups and tutorial hooks ----
    // (The shared number formats and the hooks that skip the next pass are IOverlayMenu's.)
    bool DisableCheckForcePopupAtNextCheck() const { return disableCheckForcePopupAtNextCheck; }
    // One pass of what the player is pushed to next: the offer to skip the tutorial, the next
    // tutorial step, a feature tutorial, or one forced popup. Runs on its own.
    void SkipTutorial();
    // The tutorial part of the pass; true when something was shown.
    bool CheckTutorials();
    // The intro cinematic's summon reveal of the first hero.
    void ShowCinematic();
    bool FirstTime() const { return firsttime; }
    void RegisterCheckTutorial(ICheckTutorial* checker) override;
    void UnRegisterCheckTutorial(ICheckTutorial* checker) override;
    // Input off on the current screen and the menu until the task ends.
    void BlockEventInProccess(Engine::Task<> awaiter);

    // ---- Side columns and badges ----
    void CheckRedDotSideBar() override;
    void CheckRedDotLeftSideBar() override;
    void CheckRedDotBottomBar() override;
    void OnTapQuest() override;
    void OnTapInventory();
    void OnTapMail();
    void OnTapFriend() override;
    void OnTapEvents();
    void OnTapIapShop();
    void OnTapFirstPurchaseGift();
    void OnTapBostterBundle();
    void OnTapBostterBundleSelect();
    void OnTapBattlePass();
    void OnTapSevenDaysEvent();
    void OnTapMapReward();
    void OnTapMinimizeButton();
    void OnTapMinimizeLeftButton();
    // Lays the right column out again in its current state, without sound.
    void UpdateMinimizeButton();
    // Refreshes the left buttons and lays the left column out again in its current state.
    void UpdateMinimizeLeftButton() override;
    // Pins `target` beside the column's arrow as its header; the header pinned before goes
    // back to its place in the column's list.
    void ChangeHeader(Engine::Node& target);
    void ChangeHeaderLeft(Engine::Node& target);
    Engine::Node* Header() const { return header; }
    Engine::Node* LeftHeader() const { return leftHeader; }
    // Lists and shows a left-column button (its node with its countdown), or takes it out.
    void AddLeft(Engine::Node& target);
    void RemoveLeft(Engine::Node& target);
    bool IsLeftListed(const Engine::Node& target) const;
    void CheckClaimPurchaseGift() override;
    void CheckBosterBundle();
    void CheckSevenDayEventVisible() override;
    void CheckIapShopVisible();
    void CheckMapReward();
    bool IsRightDropdownExpand() const { return isRightDropdownExpand; }
    bool IsLeftDropdownExpand() const { return isLeftDropdownExpand; }
    // The sizes the columns are laid out to (reached once their tweens end).
    ColumnSize RightColumnTarget() const { return rightTarget; }
    ColumnSize LeftColumnTarget() const { return leftTarget; }
    // The size the left column would open to with room enough for every listed button.
    ColumnSize LeftColumnWanted() const { return leftWanted; }
    int LeftListedCount() const { return int(listLeftHidden.size()); }
    static const ColumnLayout& RightLayout();
    static const ColumnLayout& LeftLayout();

    // The left column's reward ladders (VIP log-in points, thirty-day log-in, spend gift, free
    // rewards) and the right column's breeding, each opening its screen; the first three tell
    // theirs that the player came from the home tab.
    void OnThirtyDayClick();
    void OnVipPointClick();
    void OnClickGiftConsumption();
    void OnTapFreeReward();
    void OnBreedBoxClick();
    // Toasts that the feature is still to come, or that it is open in developer builds only.
    void OnComingSoonButtonClicked();
    void ShowCommingSoon();
    void ShowDevMode();
    // The hidden developer button: from its sixth tap on, every tap opens the panel.
    void OnClickOpenGMTool();
    // Opens the developer panel where the build has one; start-up, which owns the panel, sets it.
    static inline std::function<void()> openGMTool;
    int CountGMTool() const { return countGMTool; }
    void SetCircleReconnect(bool isActibe);
    void SetNotificationTransparent(bool isOn) override;

    // ---- Opening screens ----
    // A view with the menu's input off until it is open; the seven-day log-in first passes the
    // day's refresh check.
    void OpenScene(std::string sceneName, bool fullScene, std::shared_ptr<Data> data);
    void OpenScene(std::string sceneName);
    // A popup with the menu's controls off until it is open; the quests first pass the day's
    // refresh check.
    void PopupScene(std::string sceneName);

    // ---- Feature flags and tab availability ----
    // Passes when the remote flag of `key` is open for this server and the build suits it;
    // otherwise tells the player why (maintenance toast, or the forced-update box).
    Engine::Task<bool> FeatureGate(std::string key);
    // Greys and covers the menu's flagged controls (quests, events, battle pass) by the flags.
    void LoadFeatureFlagUI();
    const std::vector<UiFeatureFlag>& ListFeaturesFlag() const { return listFeaturesFlag; }
    bool isOpenFeatureFlag(std::string_view key) const;
    bool isSuitableVersion(std::string_view key) const;
    // Availability, look and unlock masks of the base, mode and formation tabs.
    void CheckUnlockFeature();
    void OnTapBtnUnlockCamp();
    void OnTapBtnUnlockMode();
    void OnTapBtnUnlockRoster();
    bool isFeatureFlagCamp = false;
    bool isVersionFeatureFlagCamp = false;
    bool isFeatureFlagMode = false;
    bool isVersionFeatureFlagMode = false;

    // ---- Tabs ----
    // One tab's look: the picture shown while it is not chosen and those shown while it is.
    struct ToggleDetail {
        Engine::Node* ToggleTarget = nullptr;
        Engine::Node* ImageDisable = nullptr;
        std::vector<Engine::Node*> ImagesActive;
        void SetActive(bool isOn) const;
    };
    // Closes every screen on the stack and turns the tab on; completes when no switch runs.
    Engine::Task<> ChangeToggle(MainTab tab) override;
    // Rebuilds the idle team when the saved formation changed, or when a tower, challenge or
    // guild boss battle left its own team in the battle core. Its answer is always empty.
    Engine::Task<std::string> CheckChangeFormation();
    bool IsChangingFormation() const { return isChangingFormation; }
    // The home tab's battle emblem: lifted while home is chosen, lowered otherwise. Forced, it
    // takes its resting look at once (when the bottom bar comes back).
    void SetBossBattleAnim(bool isOn, bool forceState);
    const std::string& BossButtonState() const { return bossButtonState; }
    // The battle emblem is grey on the home tab once the campaign has no stage left.
    void ChangeColorToggleBattle();
    bool BattleEmblemGreyed() const;
    const std::vector<ToggleDetail>& ListToggleDetails() const { return listToggleDetails; }
    MainTab SelectedTab() const { return selected; }
    // The tab whose screen was last switched to.
    int LastToggleOn() const { return lastToggleOn; }
    bool IsSwitchToggle() const { return isSwitchToggle; }
    bool IsFormationChanged = false;

    void PopupToastMessage(std::string message) override;
    void PopupMidToastMessage(std::string message) override;
    void PopupToastMessageError() override;
    void SetSubLoadingState(bool isActive) override;
    void SetFormationChanged() override { IsFormationChanged = true; }

    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "OverlayMenu"; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDisable() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    void StartSocial();
    void BindSideColumns();
    void LayColumn(Engine::Node& hidden, Engine::Node& dropdown, Engine::Node& arrow,
                   const ColumnSize& size, bool expanded);
    void SlideIn(Engine::Node& column, glm::vec2 home, float fromX);
    // The height the left column may open to: from its top down to the home's bottom controls.
    float LeftColumnRoom() const;
    // The lower edges of the left column's listed buttons, from the top of its list.
    std::vector<float> LeftButtonBottoms() const;
    // Lays the left column out at `wanted`, shrunk to its room and ending under a whole button.
    void LayLeftColumn(const ColumnSize& wanted, bool expanded);
    void UpdateCountdowns();
    void PinHeader(Engine::Node& target, Engine::Node*& current, int& currentIndex,
                   Engine::Node& dropdown, Engine::Node& main);
    void CloseHandPointTutorial();
    Engine::Task<> OpenSceneFlow(std::string sceneName, bool fullScene, std::shared_ptr<Data> data);
    void NoScreen(const std::string& sceneName);
    Engine::Task<> PopupSceneFlow(std::string sceneName);
    Engine::Task<bool> PassRefreshCheck();
    Engine::Task<> SkipTutorialPass();
    Engine::Task<> PerformSkip();
    Engine::Task<> ShowCinematicFlow();
    Engine::Node* TabNode(MainTab tab) const;
    bool CheckTutorialGacha();
    bool CheckTutorialBounty();
    bool CheckRemindUpgrade();
    bool ShowFlashSaleFirstTime();
    bool CheckForceFirstPurchaseGift();
    Engine::Task<> OpenBlocked(std::string sceneName);
    bool CheckForcePiggyBank();
    void ShowAvatar();
    void OnMenuToggleChanged(int index);
    void OnMenuToggleReselected(int index);
    Engine::Task<> SwitchTab(int index);
    void BuildToggleDetails();
    void ShowToggleLooks(int current);
    // The stage-1003 step of the tutorial that leads from the home tab to the battle button.
    void ResumeHomeTutorial();
    Engine::Task<> PlayCurrencyEffect(std::string itemId);
    void OnTapAvatar();
    void OnTapExpBar();
    Engine::Task<> TapLockedTab(int tab);
    void ListenToSave();
    CurrencyView* FindView(const std::string& itemId);
    const CurrencyView* FindView(const std::string& itemId) const;

    VELKAR_BIND(Engine::Node, topRoot);
    VELKAR_BIND(Engine::Node, botRoot);
    VELKAR_BIND(Engine::Node, popupRightRoot);
    VELKAR_BIND(Engine::Node, hiddenRectTransform);
    VELKAR_BIND(Engine::Node, dropDownListRectTransform);
    VELKAR_BIND(Button, minimizeButton);
    VELKAR_BIND(Engine::Node, minimizeIcon);
    VELKAR_BIND(Badge, rightDropdownRedDot);
    VELKAR_BIND(Button, friendButton);
    VELKAR_BIND(Badge, friendReddot);
    VELKAR_BIND(Button, breedBoxButton);
    VELKAR_BIND(Engine::Node, popupLeftRoot);
    VELKAR_BIND(Engine::Node, hiddenLeftRectTransform);
    VELKAR_BIND(Engine::Node, dropDownLeftListRectTransform);
    VELKAR_BIND(Engine::Node, safeRoot);
    VELKAR_BIND(Engine::Node, sideColumnFloor);
    VELKAR_BIND(Button, minimizeLeftButton);
    VELKAR_BIND(Engine::Node, minimizeLeftIcon);
    VELKAR_BIND(Badge, leftDropdownRedDot);
    VELKAR_BIND(Button, eventsButton);
    VELKAR_BIND(Badge, eventRedDot);
    // The left column's "Shop" button, which opens the shop "s_iap".
    VELKAR_BIND(Button, iapShopButton);
    VELKAR_BIND(Badge, iapShopRedDot);
    VELKAR_BIND(Badge, vipPointRedDot);
    VELKAR_BIND(Button, firstPurchaseButton);
    VELKAR_BIND(Button, bostterBundleButton);
    VELKAR_BIND(Label, coodownBotster);
    VELKAR_BIND(Button, bostterBundleSelect);
    VELKAR_BIND(Label, coodownBotsterSelect);
    VELKAR_BIND(Button, battlePass);
    VELKAR_BIND(Badge, battlePassReddot);
    VELKAR_BIND(Button, sevendayEventButton);
    VELKAR_BIND(Label, coodownSevenday);
    VELKAR_BIND(Badge, sevenDayEventRedDot);
    VELKAR_BIND(Button, mapRewardButton);
    VELKAR_BIND(Button, vipPointButton);
    VELKAR_BIND(Button, thirtyDayButton);
    VELKAR_BIND(Button, giftConsumptionButton);
    VELKAR_BIND(Button, freeRewardButton);
    VELKAR_BIND(Button, btnOpenGMTool);
    VELKAR_BIND(Engine::Node, circleReconnect);
    VELKAR_BIND(Engine::Node, wsNotification);
    VELKAR_BIND(Label, appVersion);
    VELKAR_BIND(Button, avatarButton);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Button, mailButton);
    VELKAR_BIND(Badge, mailRedDot);
    VELKAR_BIND(Button, inventoryButton);
    VELKAR_BIND(Badge, inventoryRedDot);
    VELKAR_BIND(Button, questButton);
    VELKAR_BIND(Badge, questRedDot);
    VELKAR_BIND(Label, nickNameText);
    VELKAR_BIND(Label, txtLevel);
    VELKAR_BIND(Bar, barExp);
    VELKAR_BIND(Button, expBarTouchZone);
    VELKAR_BIND(Engine::Node, maxLvlNotice);
    VELKAR_BIND(Label, powerText);
    VELKAR_BIND(Engine::Node, currencyViewTemplate);
    VELKAR_BIND(Engine::Node, currencyViewContainer);
    VELKAR_BIND(Tabs, tabsMain);
    VELKAR_BIND(Badge, baseTabRedDot);
    VELKAR_BIND(Badge, modeTabRedDot);
    VELKAR_BIND(Badge, formationTabRedDot);
    VELKAR_BIND(Engine::Node, subLoadingCanvas);
    VELKAR_BIND(Button, btnUnlockCamp);
    VELKAR_BIND(Button, btnUnlockMode);
    VELKAR_BIND(Button, btnUnlockRoster);
    VELKAR_BIND(Engine::Node, parrentDropdown);
    VELKAR_BIND(Engine::Node, parrentMain);
    VELKAR_BIND(Engine::Node, parrentDropdownLeft);
    VELKAR_BIND(Engine::Node, parrentMainLeft);
    VELKAR_BIND(Engine::Node, bossButtonAnimator);

    // The right column's buttons (the layout's); the left one's are listed by AddLeft.
    std::vector<Engine::Node*> listHidden;
    std::vector<Engine::Node*> listLeftHidden;
    bool isRightDropdownExpand = false;
    bool isLeftDropdownExpand = false;
    bool showAllMenuIcon = true;
    bool removedFirstPurchase = false;
    int countGMTool = 0;
    std::optional<TriggerOfferData> minBundle;
    std::optional<TriggerOfferData> MinbundleSelect;
    CountdownRelayout countdownRelayout;
    // End flags of the three countdowns, as the last frame left them.
    bool refCheckButer = false;
    bool refCheckSelect = false;
    bool refCheckSevenday = false;
    // The pinned header of each column and the place in its list it came from.
    Engine::Node* header = nullptr;
    int headerIndex = -1;
    Engine::Node* leftHeader = nullptr;
    int leftHeaderIndex = -1;
    ColumnSize rightTarget;
    ColumnSize leftTarget;
    // The left column's size before it was fitted to its room, and that room.
    ColumnSize leftWanted;
    float leftRoom = 0;
    glm::vec2 rightHome{0};
    glm::vec2 leftHome{0};
    PlayerSummary player;
    std::vector<std::string> currencyConfig;
    std::vector<std::string> currencyPlus;
    std::vector<CurrencyView> currencyViews;
    std::vector<std::string> effectsPlaying;
    std::vector<ICheckTutorial*> registedCheckTutorial;
    MainTab selected = MainTab::Home;
    int lastToggleOn = int(MainTab::Home);
    bool isSwitchToggle = false;
    bool isChangingFormation = false;
    std::vector<ToggleDetail> listToggleDetails;
    std::vector<UiFeatureFlag> listFeaturesFlag;
    std::vector<Engine::Node*> arrImgBattle;
    std::string bossButtonState;
    bool disableCheckForcePopupAtNextCheck = false;
    bool firsttime = false;
    bool listening = false;
    Engine::Connection mailChanged;
    Engine::Connection itemChanged;
    Engine::Connection partCompleted;
    Engine::Connection levelChanged;
    Engine::Connection powerChanged;
};

}  // namespace Velkar
