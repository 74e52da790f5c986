// The tutorials: the intro that leads a new player through the first screens, the short feature
// tutorials that introduce a feature when it unlocks or when a screen meets its occasion, and the
// overlay through which every step and hint is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/progress/tutorial_switches.h"
#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "records/social/social_config.h"

namespace Velkar {

namespace Engine {
class CanvasGroup;
class Canvas;
class Graphic;
class LayoutLoader;
struct Rect;
class SceneLoader;
}  // namespace Engine

struct User;

// The whole-run component of the tutorial overlay. Screens register the controls a step raises,
// start and resume the intro parts, ask whether their feature's tutorial is active, request its
// steps and pass the callbacks that continue their own flow. A raised control alone accepts
// input until the player uses it; the overlay swallows every other touch.
//
// A "control" is the node of a Button, a ButtonLongPress or a Toggle.
class TutorialManager : public Engine::Component {
public:
    // One shown step.
    struct TutorialMessageConfig {
        int PartId = 0;
        std::string CharacterId;
        int AvatarPosition = 0;
        std::string Message;
        bool WaitUserInput = false;
        bool PauseNextMessage = false;
        float Background = 0;
    };
    // A feature tutorial's steps and the index of the next one to show.
    struct TriggerData {
        std::string FeatureName;
        int CurrentIndex = 0;
        std::vector<TutorialMessageConfig> messageConfigs;
    };

    static constexpr std::string_view kLayout = "social/tutorial_overlay";
    // Above every screen and tooltip, below the loading overlay and the message box.
    static constexpr int kSortOrder = 15000;

    // ---- Intro script: part x 1000 + step ----
    static constexpr int IntroPartWelcome = 1;
    static constexpr int AreaSelectChar = 1001;
    static constexpr int IntroPartCombat = 2;
    static constexpr int IntroCombat = 2001;
    static constexpr int IntroSelectChar1st = 2002;
    static constexpr int IntroSelectChar2nd = 2003;
    static constexpr int FinishPart2 = 2004;
    static constexpr int ContinuesCombat = 3;
    static constexpr int ContinuesCombatStar = 3001;
    static constexpr int ContinuesCombatSKill = 3002;
    static constexpr int ContinuesCombatFinish = 3003;
    static constexpr int BattleAgain = 4;
    static constexpr int BattleAgainButton = 4001;
    static constexpr int BattleSelectAzoni = 4002;
    static constexpr int BattleChangeSlot = 4003;
    static constexpr int BattleFighting = 4004;
    static constexpr int EquipItem = 5;
    static constexpr int EquipItemButton = 5001;
    static constexpr int SelectCharactor = 5002;
    static constexpr int TapLevelUpButton = 5003;
    static constexpr int TapEquipGear = 5004;
    static constexpr int EquipBack = 5005;
    static constexpr int TapToCampaign = 5006;
    static constexpr int BattleAgainWithPapaPart = 6;
    static constexpr int TapToCampaignButton = 6001;
    static constexpr int TapToBattle = 6002;
    static constexpr int TapToSelectPapa = 6003;
    static constexpr int CanWaitToSee = 6004;
    static constexpr int YouLearnEveryThing = 7;
    static constexpr int YouLearnEveryThingButton = 7001;
    // Campaign stage ids.
    static constexpr int AreaEquipmentItem = 1003;
    static constexpr int AreaSkipIntro = 1005;

    static constexpr std::string_view FeatureIntro = "intro";
    static constexpr float Background_Color_Default = 0.60546875f;
    static constexpr std::string_view Avatar_Girl = "char_tut_1";
    static constexpr int Position_Left = 1;
    static constexpr int Position_Right = 0;
    static constexpr std::string_view FeatureAfterGacha = "afterGacha";
    static constexpr std::string_view FeatureDungeonCoin = "dungeonCoin";
    static constexpr std::string_view FeatureFirstTimeStoreOpen = "firstTimeStoreOpen";
    static constexpr std::string_view FeatureFirstBattleSpeedX2 = "firstBattleSpeedX2";
    static constexpr std::string_view FeatureFirstGachaReset = "firstGachaReset";
    static constexpr std::string_view FeatureFirstGachaRetire = "firstGachaRetire";
    static constexpr std::string_view FeatureFirstGachaRevert = "firstGachaRevert";
    static constexpr std::string_view FeatureFirstLibrary = "firstLibrary";
    static constexpr std::string_view FeatureFirstEnoughHeroShard = "firstEnoughHeroShard";
    static constexpr std::string_view FeatureFirstCommunity = "firstCommunity";
    static constexpr std::string_view FeatureRemindUpgrade = "remindUpgrade";
    // Progress values of a finished tutorial.
    static constexpr int kFinished = 999;
    static constexpr int kFinishedGuild = 9999;

    // The built-in script tables.
    struct Script {
        std::vector<IntroTutorialConfig> intro;
        std::vector<StageTriggerTutorialConfig> stageTriggers;
    };
    // Reads the built-in script document; throws naming the file when it is malformed.
    static Script LoadScript(const std::string& documentText);
    // The script of the game, read from the assets once per run by the feature's registration.
    static void SetScript(Script script);

    // Makes the overlay in the persistent scene (destroying an earlier one) and prepares the
    // intro steps. The start of every play calls it.
    static std::shared_ptr<TutorialManager> Create();
    // The current component, or null.
    static TutorialManager* Instance();

    // The idle screen lets the idle loot be collected before its feature unlocks while set.
    static inline bool& ActiveIdleLoot = TutorialSwitches::activeIdleLoot;

    // ---- Start-up ----
    void Init();
    // Reads the player's progress: the current intro part and the feature triggers. Once.
    void InitTutorialStart();

    // ---- Intro ----
    int CurrentPart() const { return tutorialPart; }
    // Starts the current part when `part` is the current part and no quick-started part runs;
    // `highlightObjectTemp` is raised at the first step that waits for input.
    bool QuickCheckTutorial(int part, Engine::Node* highlightObjectTemp = nullptr);
    bool IfQuickCheckSuccess(int part) const;
    // The control to raise for intro step `partId`; ignored for a part already passed.
    void SetHighlightObject(int partId, Engine::Node& originalHighlightObject);
    // Continues a paused part when `partId` is the shown step's id + 1.
    bool ResumeTutorial(int partId, std::function<void()> onBeforeResume = {});
    // Ends the current part at once and saves the next one.
    void ForceCompletePart(int part);
    static void ForceSkipTutorial();
    void TestSkipTutorial();
    // Analytics name of an intro part: 1 to 4, else none.
    static std::optional<std::string> GetIntroNameWithPart(int i);
    Engine::Signal<int> OnCompletePart;
    Engine::Signal<int> OnCompletePartId;

    // ---- Progress saves and analytics ----
    void SaveCompletedFeaturePart(std::string feature, int part);
    // Ends once no progress save is in flight; screens await it before their own request.
    Engine::Task<> AsynFeatureComplete();
    void LogAnalyticStartTutorial(const std::string& feature);
    void LogAnalyticEndStutorial(const std::string& feature);

    // ---- Reminder, skip check, queries ----
    void SetRemindTutorial();
    Engine::Task<bool> CheckSkipTutorial();
    // The overlay is active: the back key is ignored, tooltips and flash sales wait.
    bool IsActive() const;

    // ---- Feature tutorials ----
    void CheckCurrentStageFeatureStartGame();
    Engine::Task<> CheckForceCompleteFeaturePart();
    bool IsFeatureTutorialActive(std::string_view featureName) const;
    void ActivateFeatureTutorial(std::string featureName);
    bool GetActiveFeatureByUnlockedStage(int stage, std::string& featureName) const;
    // Requests the step `partIndex` of the stage-triggered tutorial of `feature` when it is the
    // next one; it is shown once no earlier raised control is pending.
    bool ShowStageTutorial(const std::string& feature, int partIndex,
                           Engine::Node* highlight = nullptr,
                           std::function<void()> onFeatureHighlightClicked = {},
                           std::function<void()> onShowSuccess = {});
    void ShowFeatureTutorial(const std::string& feature, int partIndex,
                             Engine::Node* highlight = nullptr,
                             std::function<void()> onFeatureHighlightClicked = {});
    void ShowRemindTrigger(const std::string& feature, int partIndex,
                           Engine::Node* highlight = nullptr,
                           std::function<void()> onFeatureHighlightClicked = {});
    bool HasFeatureTrigger(std::string_view feature) const;
    bool RemoveFeatureTrigger(std::string_view feature);
    void ForceFeatureCurrentIndex(std::string_view feature, int partIndex, int conditionIndex);
    bool IsFeatureTutorialCompleted(std::string_view featureName) const;
    void ForceCompleteFeature(const std::string& feature);
    // Extra areas raised with a feature step.
    void SetHighlightObject(const std::string& feature, int partIndex,
                            std::vector<Engine::Node*> originalHighlightObject);

    // ---- Overlay ----
    void SetMessage(const TutorialMessageConfig& messageConfig);
    void SetMessage(const std::string& keyText, const std::string& characterId, int position);
    void SetVisible(bool visible);
    void ShowHighlightObject(Engine::Node& originalHighlightObject);
    void RemoveHightlight(Engine::Node& originalHighlightObject);
    // A hint that any press closes; the press still reaches the screen below.
    void ShowHighLightOnly(Engine::Node* highlight, int position, const std::string& character,
                           const std::string& keyText, float backgroundColor, bool canskip);
    void HideHighLightOnly();
    // A pointing hand that stays until the player uses the control.
    void ShowHandPointNotTurnOff(Engine::Node* highlight, int position,
                                 const std::string& character, const std::string& keyText,
                                 float backgroundColor, bool canskip);
    void HideTutorialHandPoint();
    // The drag hint between two points of the overlay (canvas units, origin bottom-left).
    void SetDragDropIndicator(glm::vec3 startPos, glm::vec3 endPos);
    void HideDragDropIndicator();
    void SetOffsetMessageBoxAtNext(glm::vec3 offset) { addPositionMessagePos = offset; }
    // The centre of a control in overlay coordinates, for the drag hint.
    glm::vec3 OverlayPointOf(const Engine::Node& node) const;
    // Waits until no raised control is pending, then runs the callback.
    Engine::Task<> DelayFrame(std::function<void()> callback);
    // The overlay's inputs.
    void OnNextMessageClicked();
    void OnHighlightObjectClicked();
    void OnHighlightObjectHold();
    void OnHighlightToggleChanged(bool isOn);

    // ---- Shared state that screens read and write ----
    int tutorialPart = 0;
    int currentStepIndex = -1;
    bool isQuickChecking = false;
    bool IgnoreHoldButtonAtNext = false;
    bool remindTutorial = false;
    int remindTutorialStep = 0;
    bool isJustFinishArcanmaze = false;
    std::string activeFeature;

    // ---- Read-outs (tests, the drive tool) ----
    Engine::Node* RaisedControl() const { return highlightObject.lock().get(); }
    bool IsOnShowHighLightOnly() const { return isOnShowHighLightOnly; }
    const TutorialMessageConfig* ShownStep() const;
    const std::string& ShownMessageKey() const { return shownMessageKey; }
    // The portrait of the message on the overlay.
    const std::string& ShownSpeaker() const { return lastSpeaker; }
    bool IsPausing() const { return isPausing; }
    bool InputCatcherOn() const;
    const TriggerData* StageTrigger(int stage) const;
    const TriggerData* FeatureTrigger(std::string_view feature) const;
    int MaxTriggerStep(std::string_view feature) const;
    float CurrentBackgroundAlpha() const { return currentBackgroundAlpha; }
    // The drag hint on show and its two ends (overlay units, origin bottom-left).
    bool DragHintShown() const { return dragActive; }
    std::pair<glm::vec3, glm::vec3> DragHint() const { return {dragStart, dragEnd}; }
    float MessageBoxOffset() const;

protected:
    void OnAwake() override;
    void Update() override;
    void OnObjectDestroyed() override;

private:
    // Marks a request on the feature records rather than on a stage trigger.
    static constexpr int kFeatureRecord = -1;
    void InitMaxTriggerStep();
    void InitStageTriggers(User& user);
    void InitFeatureTriggers(const User& user);
    TriggerData* RecordOf(const std::string& feature, int stage);
    Engine::Task<> ShowFeatureStep(std::string feature, int stage, int partIndex,
                                   std::weak_ptr<Engine::Node> highlight,
                                   std::function<void()> onClicked, std::function<void()> onShown);
    Engine::Task<> ShowHandPointAfterWait(std::weak_ptr<Engine::Node> control, int position,
                                          std::string character, std::string keyText,
                                          float backgroundColor);
    Engine::Task<> TransitionToNextStep();
    void StartTransition();
    void EndPart();
    void SaveCompletedPart(int nextPart);
    Engine::Task<> PostCompletedPart(int nextPart, int savedBefore);
    Engine::Task<> PostCompletedFeaturePart(std::string feature, int part);
    Engine::Task<> PlaceAfterFrame(std::weak_ptr<Engine::Node> control);
    void HideOverlayAtStart();
    void ActivateOverlay();
    void DeactivateOverlay();
    void ApplyBackground();
    void ResetMessageBoxPlace();
    void ShowOpaqueWithoutControl();
    void AttachListeners(Engine::Node& control);
    void DetachListeners(Engine::Node& control);
    void LowerControl(Engine::Node& control);
    // Puts the highlighted control back and forgets it; false when none is highlighted.
    bool ReleaseHighlight();
    void ShowHightlightAreas(const std::vector<Engine::Node*>& areas);
    void RemoveHighlightAreas();
    void AlignMessageBox(const Engine::Node& target);
    void PlaceBelowWindow(const Engine::Node& target, const Engine::Rect& box, float scale);
    void SetInputCatcher(bool on);
    // Takes back a feature step whose raised control left the screen (its screen closed or
    // went under another): the step is next again for the screen's next request.
    void WithdrawFeatureStep();
    void WatchFeatureStep(double seconds);
    // Takes back an intro step whose raised control left the screen (a screen closed under it
    // by a refresh of the player's data): the step before is on show again, paused, and the
    // screen that raises the control asks for the step anew when it comes back.
    void WithdrawIntroStep();
    void WatchIntroStep(double seconds);
    void PointAt(const Engine::Node& control);
    void OnAnyPress();
    // A restart ended the session this component was made for: what the screens of that session
    // asked for belongs to screens that are gone, and the next start makes a component of its own.
    bool SessionOver() const;
    int LastIntroPart() const;
    bool IsListedFeature(std::string_view feature) const;

    VELKAR_BIND(Engine::Node, rootNode);
    VELKAR_BIND(Engine::Node, backgroundImage);
    VELKAR_BIND(Engine::Node, messageBox);
    VELKAR_BIND(Engine::Node, messageBoxRect);
    VELKAR_BIND(Engine::Label, messageText);
    VELKAR_BIND(Engine::UiImage, leftAvatarImage);
    VELKAR_BIND(Engine::UiImage, rightAvatarImage);
    VELKAR_BIND(Engine::Node, parrentAvatar);
    VELKAR_BIND(Engine::Node, highlightIndicator);
    VELKAR_BIND(Engine::Node, dragDropIndicator);
    VELKAR_BIND(Engine::Node, graphicRaycat);

    std::uint64_t session = 0;
    // Script and progress.
    std::vector<TutorialMessageConfig> messageConfigs;
    std::vector<TutorialMessageConfig> currentMessageConfigs;
    std::vector<TutorialMessageConfig> stageTriggerRows;
    std::vector<std::string> stageTriggerFeatures;
    bool isPausing = false;
    bool isTransitionRunning = false;
    bool busyCompleted = false;
    bool simpleTutorialClick = false;
    bool started = false;
    bool isCanSkipTutorial = false;
    std::function<void(int, bool)> onStartStep;
    std::function<void(int)> onCompletePartCallback;
    Engine::OrderedMap<int, std::weak_ptr<Engine::Node>> highlightObjectDic;
    Engine::OrderedMap<int, TriggerData> stageTriggers;
    Engine::OrderedMap<std::string, TriggerData> featureTriggers;
    Engine::OrderedMap<std::string, int> maxTriggersStep;
    std::function<void()> onFeatureHighlightClicked;
    Engine::OrderedMap<std::string, std::vector<std::weak_ptr<Engine::Node>>> highlightObjectDics;

    // The feature step on show with a raised control, watched until it is answered.
    struct ShownFeatureStep {
        std::string feature;
        int stage = 0;
        int index = 0;
        std::weak_ptr<Engine::Node> control;
    };
    std::optional<ShownFeatureStep> shownFeatureStep;
    double controlAwaySeconds = 0;
    // The intro step on show with a raised control, watched until it is answered.
    struct ShownIntroStep {
        int index = -1;
        std::weak_ptr<Engine::Node> control;
    };
    std::optional<ShownIntroStep> shownIntroStep;
    double introControlAwaySeconds = 0;

    // Presentation.
    std::weak_ptr<Engine::Node> highlightObject;
    // The card under a raised touch area, raised with it.
    std::weak_ptr<Engine::Node> raisedLook;
    std::vector<std::weak_ptr<Engine::Node>> highlightObjects;
    std::vector<std::weak_ptr<Engine::Node>> listHilight;
    bool isOnShowHighLightOnly = false;
    bool overlayActive = false;
    float rootAlpha = 0;
    float messageAlpha = 0;
    float messageFadeDirection = 0;
    float currentBackgroundAlpha = Background_Color_Default;
    glm::vec3 addPositionMessagePos{0};
    glm::vec2 originalMessageBoxPos{0};
    glm::vec2 originalAvatarPos{0};
    float messageBoxOffset = 0;
    std::string shownMessageKey;
    std::string lastSpeaker;
    bool portraitReturn = false;
    bool dragActive = false;
    glm::vec3 dragStart{0}, dragEnd{0};
    double dragClock = 0;
    Engine::Connection pressConnection;
    Engine::Connection letterConnection;
};

// Static questions other features ask about the tutorials.
struct TutorialUtilitites {
    static bool IsFeatureTutorialActiving(std::string_view feature);
    // Gacha and double-speed tutorials, or a replayed battle: the battle cannot be paused.
    static bool IsDisablePauseBattle();
    // The battle core answers whether the running battle is a replay; bound by the battle.
    static inline std::function<bool()> isSimulationBattle;
};

}  // namespace Velkar
