/*
 * Runs the guided lessons shown on an overlay above the game's screens. SetScript has to come
 * before Create, since Init copies the rows, and InitTutorialStart then builds the trigger tables
 * from the player's save. The intro is a series of numbered parts that TransitionToNextStep walks
 * through step by step, while feature lessons show one step per request through ShowFeatureStep.
 * Both share the overlay and the raised control. Progress is kept in the save's tutorial record
 * and posted to the server, and the coroutines check after their waits that the session they began
 * in still runs.
 */
#include "services/tutorial/tutorial_manager.h"
#include "net/endpoints/account/account_requests.h"

#include <algorithm>
#include <array>

#include "core/config/config_parser.h"
#include "core/progress/progress_utils.h"
#include "core/restart/restart_teardown.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/values/number.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "records/social/social_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/popups/popup_message.h"
#include "services/analytics/analytic_manager.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {
namespace {

// The features that unlock at a campaign stage, in the order their triggers are built.
constexpr std::array<std::string_view, 11> kStateFeatures{
    "battleSpeedx2", "gacha",      "generalTower", "bounty",    "godspeed",       "totem",
    "arena",         "arcanemaze", "guild",        "elderTree", "grandAdventures"};
// The features that have step counts and triggers at all.
constexpr std::array<std::string_view, 17> kListedFeatures{"gacha",
                                                           "bounty",
                                                           "totem",
                                                           "generalTower",
                                                           "raceTower",
                                                           "arena",
                                                           "afterGacha",
                                                           "firstTimeStoreOpen",
                                                           "firstGachaReset",
                                                           "firstGachaRetire",
                                                           "firstGachaRevert",
                                                           "firstLibrary",
                                                           "arcanemaze",
                                                           "guild",
                                                           "elderTree",
                                                           "remindUpgrade",
                                                           "grandAdventures"};
// Taken as the intro part when there is no save. Parts are matched by equality, so an ordinary
// part number such as 2 doesn't start anything.
constexpr int kNoPlayerPart = 100;
// The notice of an intro save the server refused ("{0}" is the server's text) and its answer.
constexpr std::string_view kSaveFailedText = "STRING_TUTORIAL_SAVE_FAILED";
constexpr int kRetryChoice = 1;
constexpr std::array<int, 9> kRemindStages{1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012};

// Weak, so that this pointer doesn't keep a manager alive after its node is gone.
std::weak_ptr<TutorialManager> currentManager;
// Held outside the manager, so a manager created later reads the same rows without loading them
// again.
TutorialManager::Script& HeldScript() {
    static TutorialManager::Script script;
    return script;
}
// The supporter that already has the back-key blocker. Create can run more than once, and this
// keeps it from adding a second blocker to the same supporter.
const SceneManagerSupporter* blockedSupporter = nullptr;

template <size_t N>
bool In(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// "gacha-3" gives "gacha". Without a dash, find returns npos and substr keeps the whole text.
std::string FeatureOfRow(std::string_view featurePartId) {
    return std::string(featurePartId.substr(0, featurePartId.find('-')));
}

// "gacha-3" gives 3. A row without a dash, or with something other than a number after it, counts
// as step 0.
int StepOfRow(std::string_view featurePartId) {
    const auto dash = featurePartId.find('-');
    if (dash == std::string_view::npos) return 0;
    return Engine::ParseInt32(featurePartId.substr(dash + 1)).value_or(0);
}

// Creates the tutorial record when the save has none, so a null result means that there is no
// save. Calling it can therefore change the save.
TutorialData* Progress() {
    User* user = GameData::TrySave();
    if (!user) return nullptr;
    if (!user->tutorial) user->tutorial = Engine::MakeRef<TutorialData>();
    return user->tutorial.TryGet();
}

int NextAreaStage() {
    const User* user = GameData::TrySave();
    const int last = user && user->lb ? user->lb->currentAreaStage : 0;
    return Utilities::GetNextAreaStage(last);
}

}  // namespace

TutorialManager::Script TutorialManager::LoadScript(const std::string& documentText) {
    const auto document = ConfigParser::DeserializeLocalConfigAll(documentText);
    return {document.IntroTutorialConfig, document.StageTriggerTutorialConfig};
}

// Takes effect at the next Init. A manager that already exists keeps the rows it copied.
void TutorialManager::SetScript(Script script) {
    HeldScript() = std::move(script);
}

std::shared_ptr<TutorialManager> TutorialManager::Create() {
    if (auto previous = currentManager.lock()) {
        // The earlier manager goes first, so that two overlays don't stand side by side.
        // Destroying its node also leads to OnObjectDestroyed, which lowers a control it had
        // raised.
        if (Engine::Node* node = previous->GetNode()) node->Destroy();
    }
    auto root = Engine::LayoutLoader::Current().Load(std::string(kLayout));
    // Keeps the overlay alive across scene changes, since a lesson may lead the player from one
    // screen to another.
    Engine::SceneLoader::Current().DontDestroyOnLoad(root);
    auto manager = root->Get<TutorialManager>();
    currentManager = manager;
    manager->Init();
    // The back key does nothing while a step or a hint is up.
    if (auto* supporter = SceneManagerSupporter::TryInstance();
        supporter && supporter != blockedSupporter) {
        blockedSupporter = supporter;
        // The blocker captures nothing and asks for the current manager at each call, so it goes
        // on working after Create has replaced the manager.
        supporter->AddBlocker([] {
            const TutorialManager* tutorial = TutorialManager::Instance();
            return tutorial && tutorial->IsActive();
        });
    }
    return manager;
}

TutorialManager* TutorialManager::Instance() {
    auto manager = currentManager.lock();
    // Someone else may still hold a manager whose node was destroyed, so a successful lock isn't
    // enough and the destroyed flag is checked too.
    return manager && !manager->IsDestroyed() ? manager.get() : nullptr;
}

void TutorialManager::OnObjectDestroyed() {
    pressConnection = {};
    onStartStep = nullptr;
    onCompletePartCallback = nullptr;
    onFeatureHighlightClicked = nullptr;
    // The raised control belongs to a screen that may outlive this manager, so it's put back
    // before the manager goes.
    if (auto control = highlightObject.lock()) LowerControl(*control);
    RemoveHighlightAreas();
    Engine::Component::OnObjectDestroyed();
}

// ---- Start-up -------------------------------------------------------------------------------

void TutorialManager::Init() {
    // Remembered so that SessionOver can tell, after a wait, that the game has since moved to
    // another session.
    session = Utilities::SessionNumber();
    const Script& script = HeldScript();
    messageConfigs.clear();
    for (const IntroTutorialConfig& row : script.intro) {
        // Both the wait for input and the pause come from buttonFocus: a step that points at a
        // button waits for the tap, and the run then stops until a screen calls ResumeTutorial.
        messageConfigs.push_back({.PartId = row.partId,
                                  .CharacterId = row.characterId,
                                  .AvatarPosition = row.avatarPosition,
                                  .Message = row.message,
                                  .WaitUserInput = row.buttonFocus,
                                  .PauseNextMessage = row.buttonFocus,
                                  .Background = row.background});
    }
    // The last step of a part never pauses.
    for (size_t i = 0; i < messageConfigs.size(); ++i) {
        // The part is the id divided by 1000. With the ids 2001, 2002 and 3001, step 2002 is the
        // last of part 2, because the next row belongs to part 3. This relies on the rows of a
        // part standing next to each other.
        const bool last = i + 1 == messageConfigs.size() ||
                          messageConfigs[i + 1].PartId / 1000 != messageConfigs[i].PartId / 1000;
        if (last) messageConfigs[i].PauseNextMessage = false;
    }
    // These two lists run in parallel: the feature at index i belongs to the row at index i. They
    // have to be cleared and filled together.
    stageTriggerRows.clear();
    stageTriggerFeatures.clear();
    for (const StageTriggerTutorialConfig& row : script.stageTriggers) {
        stageTriggerRows.push_back({.PartId = StepOfRow(row.featurePartId),
                                    .CharacterId = row.characterId,
                                    .AvatarPosition = row.avatarPosition,
                                    .Message = row.message,
                                    .WaitUserInput = row.buttonFocus,
                                    .PauseNextMessage = row.buttonFocus,
                                    .Background = row.background});
        stageTriggerFeatures.push_back(FeatureOfRow(row.featurePartId));
    }
    HideOverlayAtStart();
}

bool TutorialManager::SessionOver() const {
    return session != Utilities::SessionNumber();
}

int TutorialManager::LastIntroPart() const {
    // Reads the last row only, so the script has to list its parts in ascending order. A last row
    // of 4003 gives 4.
    return messageConfigs.empty() ? 0 : messageConfigs.back().PartId / 1000;
}

bool TutorialManager::IsListedFeature(std::string_view feature) const {
    return In(kListedFeatures, feature);
}

void TutorialManager::InitTutorialStart() {
    // Runs once per manager. A second call would rebuild the tables and lose the step positions
    // reached since.
    if (started) return;
    started = true;
    User* user = GameData::TrySave();
    if (!user) {
        tutorialPart = kNoPlayerPart;
        return;
    }
    // Progress() also makes sure that the tutorial record exists, which the two trigger builders
    // below rely on when they dereference it.
    TutorialData& progress = *Progress();
    // The saved value is the next part to play. A new player with 0 starts at part 2, and a saved
    // 4 resumes at part 4.
    tutorialPart = std::max(2, progress.features.Get("intro", 0));
    // With a last part of 4, saved values up to 4 leave the intro active and 5 means it is
    // finished.
    if (tutorialPart < LastIntroPart() + 1) activeFeature = std::string(FeatureIntro);
    // Has to come first: the two builders compare the saved progress with these step counts to
    // leave out finished features.
    InitMaxTriggerStep();
    InitStageTriggers(*user);
    InitFeatureTriggers(*user);
}

// Counts the rows of each feature by runs of neighbours: gacha, gacha, bounty gives gacha 2 and
// bounty 1. If a feature's rows were split by another listed feature, the later run would
// overwrite the earlier count, so they have to stay together. Listed features without rows keep 0.
void TutorialManager::InitMaxTriggerStep() {
    maxTriggersStep.Clear();
    for (std::string_view feature : kListedFeatures) maxTriggersStep.Set(std::string(feature), 0);
    std::string previous;
    int count = 0;
    for (const std::string& feature : stageTriggerFeatures) {
        if (!IsListedFeature(feature)) continue;
        if (feature == previous) {
            ++count;
            continue;
        }
        if (!previous.empty()) maxTriggersStep.Set(previous, count);
        previous = feature;
        count = 1;
    }
    // A run is stored when the next one begins, so the final run has to be stored here.
    if (!previous.empty()) maxTriggersStep.Set(previous, count);
}

// Builds the lessons that a campaign stage sets off, keyed by the stage the unlock configuration
// requires. Features that are finished, not tied to a stage or without an unlock entry get no
// trigger. Each listed feature also gains a progress entry of 0 if it had none.
void TutorialManager::InitStageTriggers(User& user) {
    stageTriggers.Clear();
    const ConfigAll* config = GameData::TryConfig();
    TutorialData& progress = *user.tutorial;
    for (std::string_view name : kListedFeatures) {
        const std::string feature(name);
        if (!progress.features.Contains(feature)) progress.features.Set(feature, 0);
        const int saved = progress.features.At(feature);
        if (saved >= MaxTriggerStep(feature) || !In(kStateFeatures, feature) || !config) continue;
        const auto* unlock = config->UnlockConfigRef.Find(feature);
        if (!unlock) continue;
        const int stage = (*unlock)->require;
        // A stage holds one trigger. When two features ask for the same stage, the one earlier in
        // kListedFeatures keeps it and the other is logged and dropped.
        if (stageTriggers.Contains(stage)) {
            LogError(Engine::LogChannel::General,
                     "More than 1 feature has the same trigger stage {} {}", feature, stage);
            continue;
        }
        // Saved progress counts finished steps and the index is zero-based, so a saved 2 resumes
        // at the third row.
        TriggerData trigger{.FeatureName = feature, .CurrentIndex = saved};
        for (size_t i = 0; i < stageTriggerRows.size(); ++i) {
            if (stageTriggerFeatures[i] == feature) {
                trigger.messageConfigs.push_back(stageTriggerRows[i]);
            }
        }
        stageTriggers.Set(stage, std::move(trigger));
    }
    std::string listed;
    for (const auto& [stage, trigger] : stageTriggers) {
        listed += fmt::format(" {}@{}", trigger.FeatureName, stage);
    }
    LogDebug(Engine::LogChannel::General, "tutorial stage triggers:{}", listed);
}

// Builds the lessons that screens ask for by feature name. A feature tied to a stage can be in
// both tables, and the two records then advance separately.
void TutorialManager::InitFeatureTriggers(const User& user) {
    featureTriggers.Clear();
    for (std::string_view name : kListedFeatures) {
        const std::string feature(name);
        const int saved = user.tutorial->features.Get(feature, 0);
        // A feature without rows has a step count of 0, so it's left out here even with no
        // progress saved.
        if (saved >= MaxTriggerStep(feature)) continue;
        TriggerData trigger{.FeatureName = feature, .CurrentIndex = saved};
        for (size_t i = 0; i < stageTriggerRows.size(); ++i) {
            if (stageTriggerFeatures[i] == feature) {
                trigger.messageConfigs.push_back(stageTriggerRows[i]);
            }
        }
        featureTriggers.Set(feature, std::move(trigger));
    }
}

int TutorialManager::MaxTriggerStep(std::string_view feature) const {
    return maxTriggersStep.Get(std::string(feature), 0);
}

const TutorialManager::TriggerData* TutorialManager::StageTrigger(int stage) const {
    return stageTriggers.Find(stage);
}

const TutorialManager::TriggerData* TutorialManager::FeatureTrigger(
    std::string_view feature) const {
    return featureTriggers.Find(std::string(feature));
}

// ---- Intro ----------------------------------------------------------------------------------

bool TutorialManager::IfQuickCheckSuccess(int part) const {
    // A part starts when it's the player's current one and no run is already going on, so screens
    // can ask each time they open.
    return part == tutorialPart && !isQuickChecking;
}

// Starts an intro part if it's the current one. It collects the part's rows, prepares the optional
// control to point at, and hands over to the transition coroutine. The result is false when the
// part isn't due.
bool TutorialManager::QuickCheckTutorial(int part, Engine::Node* highlightObjectTemp) {
    if (!IfQuickCheckSuccess(part)) return false;
    isQuickChecking = true;
    std::vector<TutorialMessageConfig> run;
    for (const TutorialMessageConfig& step : messageConfigs) {
        if (step.PartId / 1000 == tutorialPart) {
            run.push_back(step);
        } else if (!run.empty()) {
            // The rows of a part are adjacent, so the first row of another part after a match ends
            // the search.
            break;
        }
    }
    if (run.empty()) return true;
    currentMessageConfigs = std::move(run);
    ActivateOverlay();
    std::weak_ptr<Engine::Node> temp;
    if (highlightObjectTemp) temp = highlightObjectTemp->Self<Engine::Node>();
    // Raises the given control at the first step that waits for input, and at no later one,
    // because `raised` lives on inside the lambda. The control is held weakly since its screen may
    // close before that step arrives.
    onStartStep = [this, temp, raised = false](int, bool waitsForInput) mutable {
        if (!waitsForInput || raised) return;
        if (auto control = temp.lock()) {
            raised = true;
            ShowHighlightObject(*control);
        }
    };
    onCompletePartCallback = nullptr;
    StartTransition();
    return true;
}

void TutorialManager::SetHighlightObject(int partId, Engine::Node& originalHighlightObject) {
    // Controls of parts already played are ignored: while part 4 is current, 3002 is refused and
    // 4001 is kept.
    if (partId / 1000 < tutorialPart) return;
    highlightObjectDic.Set(partId, originalHighlightObject.Self<Engine::Node>());
}

const TutorialManager::TutorialMessageConfig* TutorialManager::ShownStep() const {
    // The index is -1 while no part runs, so null here means that no intro step is current.
    if (currentStepIndex < 0 || currentStepIndex >= int(currentMessageConfigs.size())) {
        return nullptr;
    }
    return &currentMessageConfigs[currentStepIndex];
}

bool TutorialManager::ResumeTutorial(int partId, std::function<void()> onBeforeResume) {
    const TutorialMessageConfig* shown = ShownStep();
    if (!shown) return false;
    // A screen can only resume with the id right after the paused step: while 3001 is current,
    // 3002 goes on and 3003 is refused.
    if (partId != shown->PartId + 1) {
        LogDebug(Engine::LogChannel::General, "tutorial resume with {} refused while {} is shown",
                 partId, shown->PartId);
        return false;
    }
    ActivateOverlay();
    SetVisible(true);
    // Has to be cleared before the transition starts, which would otherwise take the pause as
    // still in force and just hide the overlay again.
    isPausing = false;
    // Runs before the transition, so a control registered in this callback is found when the next
    // step looks for one.
    if (onBeforeResume) onBeforeResume();
    StartTransition();
    return true;
}

void TutorialManager::StartTransition() {
    TransitionToNextStep();
}

// Ends the current step and brings up the next. It announces the finished id, then either stops at
// a pause or advances the index, writes the message, raises the step's control and fades in. It
// spreads over two frames, so the session is checked after both waits. When no step is left,
// EndPart closes the part.
Engine::Task<> TutorialManager::TransitionToNextStep() {
    // A screen may end the part itself before the overlay takes the answer (the hero screen's
    // back at the third stage): nothing runs any more, and no step of that part comes back.
    if (currentStepIndex < 0 && !isQuickChecking) {
        DeactivateOverlay();
        co_return;
    }
    rootAlpha = 0;
    // Announced before the pause is looked at, so listeners also hear of a step that the run stops
    // on. At the start of a part there is no current step and nothing is sent.
    if (const TutorialMessageConfig* shown = ShownStep()) OnCompletePartId.Emit(shown->PartId);
    if (isPausing) {
        DeactivateOverlay();
        co_return;
    }
    isTransitionRunning = true;
    co_await Engine::NextFrame();
    if (SessionOver()) co_return;

    // When no step is current a marker stands in for the speaker, so the first message of a part
    // counts as a new speaker and fades in.
    const std::string previousSpeaker =
        ShownStep() ? ShownStep()->CharacterId : std::string("\x01none");
    // A part begins at -1, so the first pass lands on step 0.
    ++currentStepIndex;
    if (currentStepIndex >= int(currentMessageConfigs.size())) {
        EndPart();
        co_return;
    }
    // A copy, because the step list may be replaced while the coroutine waits below.
    const TutorialMessageConfig step = currentMessageConfigs[currentStepIndex];
    LogAnalyticStartTutorial(std::to_string(step.PartId));
    ResetMessageBoxPlace();
    SetMessage(step);
    // Takes effect at the next transition: this step is still shown in full, and the run stops
    // once it has been answered.
    isPausing = step.PauseNextMessage;
    co_await Engine::NextFrame();
    if (SessionOver()) co_return;

    // Looked up after the wait, so a control registered during that frame is still found. One
    // whose screen has closed fails the lock and is treated as missing.
    const auto* registered = highlightObjectDic.Find(step.PartId);
    if (auto control = registered ? registered->lock() : nullptr) {
        ShowHighlightObject(*control);
    } else {
        ShowOpaqueWithoutControl();
    }
    if (onStartStep) onStartStep(step.PartId, step.WaitUserInput);
    currentBackgroundAlpha = step.Background;
    // A new speaker fades in. When the same one goes on talking, the text changes at full opacity
    // without a flicker.
    if (previousSpeaker != step.CharacterId) {
        SetVisible(true);
    } else {
        ApplyBackground();
        messageAlpha = 1;
        messageFadeDirection = 0;
    }
    isTransitionRunning = false;
    // Watched from here on: the fade-in above runs one update while the step is still being
    // placed, which would count the step as moved on and leave its control unwatched.
    introControlAwaySeconds = 0;
    if (auto raised = highlightObject.lock()) {
        shownIntroStep = ShownIntroStep{currentStepIndex, raised};
    } else {
        shownIntroStep.reset();
    }
}

// Closes the part and moves on. The index, the running flag and the part number are all updated
// before the listeners are called, so a listener may start the next part with QuickCheckTutorial
// straight away.
void TutorialManager::EndPart() {
    DeactivateOverlay();
    currentStepIndex = -1;
    isQuickChecking = false;
    const int finished = tutorialPart;
    ++tutorialPart;
    // The callback is taken out of the member before it's called, so a new one set from inside it
    // isn't wiped afterwards.
    if (auto callback = std::exchange(onCompletePartCallback, nullptr)) callback(finished);
    OnCompletePart.Emit(finished);
    isTransitionRunning = false;
    // The number saved is the next part to play: finishing part 3 stores 4.
    SaveCompletedPart(tutorialPart);
}

// Lets a screen end the current part itself; a call for another part does nothing. The overlay
// isn't touched here: when its answer arrives, TransitionToNextStep sees that no part runs and
// takes it down.
void TutorialManager::ForceCompletePart(int part) {
    if (part != tutorialPart) return;
    currentStepIndex = -1;
    isPausing = false;
    isQuickChecking = false;
    tutorialPart = part + 1;
    if (auto callback = std::exchange(onCompletePartCallback, nullptr)) callback(part);
    OnCompletePart.Emit(part);
    isTransitionRunning = false;
    LogDebug(Engine::LogChannel::General, "tutorial part {} completed by force", part);
    SaveCompletedPart(tutorialPart);
}

void TutorialManager::ForceSkipTutorial() {
    TutorialManager* manager = Instance();
    if (!manager) return;
    manager->TestSkipTutorial();
}

void TutorialManager::TestSkipTutorial() {
    // One past the last scripted part, so no part of the script matches any more.
    tutorialPart = LastIntroPart() + 1;
    LogDebug(Engine::LogChannel::General, "intro skipped to part {}", tutorialPart);
    SaveCompletedPart(tutorialPart);
    // A raised control goes back to its screen, or it would stay above every later one.
    if (auto raised = highlightObject.lock()) RemoveHightlight(*raised);
    RemoveHighlightAreas();
    DeactivateOverlay();
}

std::optional<std::string> TutorialManager::GetIntroNameWithPart(int i) {
    switch (i) {
        case 1:
            return "custom_character_skin";
        case 2:
            return "start_combat";
        case 3:
            return "idle_loot";
        case 4:
            return "level_up_and_combat";
        default:
            return std::nullopt;
    }
}

// ---- Progress saves -------------------------------------------------------------------------

void TutorialManager::SaveCompletedPart(int nextPart) {
    TutorialData* progress = Progress();
    if (!progress) return;
    const int saved = progress->features.Get("intro", 0);
    // Progress only moves forward. A part already saved is neither written nor posted again.
    if (saved >= nextPart) return;
    // Written before the server answers, so the game goes on at once. The old value goes along
    // with the request so that a refusal can restore it.
    progress->features.Set("intro", nextPart);
    if (!ServerManager::HasInstance()) return;
    busyCompleted = true;
    PostCompletedPart(nextPart, saved);
}

Engine::Task<> TutorialManager::PostCompletedPart(int nextPart, int savedBefore) {
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await AccountRequests::SetCompletedTutorial(
        SetCompletedTutorialRequest{.part = nextPart, .feature = std::string(FeatureIntro)});
    // Cleared before the answer is judged, so that AsynFeatureComplete also ends its wait when the
    // save was refused.
    busyCompleted = false;
    if (!answer.errorMessage.empty()) {
        // The server still holds the earlier part, and so does the save again: a later save
        // sends it anew. The player is told above the overlay, so that a step on the screen
        // waits and nothing is closed under it, and may try again at once.
        if (TutorialData* progress = Progress();
            progress && progress->features.Get("intro", 0) == nextPart)
            progress->features.Set("intro", savedBefore);
        if (!Engine::LayoutLoader::TryCurrent()) co_return;
        using ScreenTexts::Tr;
        const int choice = co_await OverlayPopup::Instance().Show(
            Tr("STRING_NOTICE"), ScreenTexts::TrFormat(kSaveFailedText, {answer.errorMessage}),
            Tr("STRING_RETRY"), Tr("STRING_CANCEL"), false);
        // The retry works because the earlier value was put back above; otherwise
        // SaveCompletedPart would find the part already saved and return.
        if (choice == kRetryChoice) SaveCompletedPart(nextPart);
        co_return;
    }
    // The heroes the intro gives arrive with its progress.
    server.HandleRewardResponse(answer);
    if (TutorialData* progress = Progress()) progress->features.Set("intro", nextPart);
}

// Unlike the intro, a feature's progress isn't written to the save here but once the server has
// accepted it. Until then the save shows the old step.
void TutorialManager::SaveCompletedFeaturePart(std::string feature, int part) {
    if (!ServerManager::HasInstance()) return;
    busyCompleted = true;
    PostCompletedFeaturePart(std::move(feature), part);
}

Engine::Task<> TutorialManager::PostCompletedFeaturePart(std::string feature, int part) {
    // The manager outlives the session; an answer that comes after a restart belongs to a save
    // and screens that are gone, and the next sign-in reads the progress from the server.
    const Engine::Ref<User> session = GameData::SaveRef();
    const auto answer = co_await AccountRequests::SetCompletedTutorial(
        SetCompletedTutorialRequest{.part = part, .feature = feature});
    busyCompleted = false;
    if (!session || GameData::TrySave() != session.TryGet()) co_return;
    if (answer.errorMessage.empty()) {
        ServerManager::Instance().HandleRewardResponse(answer);
        if (TutorialData* progress = Progress()) progress->features.Set(feature, part);
        co_return;
    }
    // A log-out keeps the save until the next sign-in but takes the screens down: at the start
    // screen nothing is left to tell the failure on, and the next sign-in reads the progress.
    if (!SceneManager::TryInstance()) co_return;
    // The server's own words stand as they came; a server down for maintenance sends none, and
    // the answer carries the key of the game's own sentence for it instead.
    const bool maintenance = answer.errorMessage == ServerManager::kMaintenanceMessage;
    auto message = PopupMessage::Notice(answer.errorMessage, !maintenance);
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            message);
}

// Waits at least one frame and then until no progress post is pending. It ends after a refused
// post as well, so a caller that needs the result has to read the progress again.
Engine::Task<> TutorialManager::AsynFeatureComplete() {
    co_await Engine::NextFrame();
    while (busyCompleted) co_await Engine::NextFrame();
}

void TutorialManager::LogAnalyticStartTutorial(const std::string& feature) {
    EventTutorial event;
    event.tutorial_start_step = feature;
    AnalyticManager::LogEventIgnoreAllNull(event);
}

void TutorialManager::LogAnalyticEndStutorial(const std::string& feature) {
    EventTutorial event;
    event.tutorial_end_step = feature;
    AnalyticManager::LogEventIgnoreAllNull(event);
}

// ---- Reminder, skip check, queries ----------------------------------------------------------

void TutorialManager::SetRemindTutorial() {
    const User* user = GameData::TrySave();
    if (!user || !user->lb) return;
    const int stage = user->lb->currentAreaStage;
    // At any other stage the reminder flags stay as they were; they aren't switched off.
    if (std::find(kRemindStages.begin(), kRemindStages.end(), stage) == kRemindStages.end()) {
        return;
    }
    remindTutorial = true;
    remindTutorialStep = 0;
}

Engine::Task<bool> TutorialManager::CheckSkipTutorial() {
    // A yes is remembered and not asked for again. A no isn't stored, so the next call asks the
    // server once more.
    if (isCanSkipTutorial) co_return true;
    const bool canSkip = co_await ServerManager::Instance().CheckSkipTutorial();
    if (canSkip) isCanSkipTutorial = true;
    co_return canSkip;
}

bool TutorialManager::IsActive() const {
    return overlayActive;
}

bool TutorialUtilitites::IsFeatureTutorialActiving(std::string_view feature) {
    const TutorialManager* manager = TutorialManager::Instance();
    return manager && manager->activeFeature == feature;
}

bool TutorialUtilitites::IsDisablePauseBattle() {
    if (IsFeatureTutorialActiving("gacha") || IsFeatureTutorialActiving("battleSpeedx2")) {
        return true;
    }
    // The hook is optional. While none is set, the battle counts as not simulated.
    return isSimulationBattle && isSimulationBattle();
}

// ---- Feature tutorials ----------------------------------------------------------------------

bool TutorialManager::IsFeatureTutorialActive(std::string_view featureName) const {
    return activeFeature == featureName;
}

void TutorialManager::ActivateFeatureTutorial(std::string featureName) {
    LogDebug(Engine::LogChannel::General, "tutorial feature {} is active", featureName);
    activeFeature = std::move(featureName);
}

bool TutorialManager::GetActiveFeatureByUnlockedStage(int stage, std::string& featureName) const {
    if (const TriggerData* trigger = stageTriggers.Find(stage)) {
        featureName = trigger->FeatureName;
        return true;
    }
    // Cleared on failure, so the caller doesn't go on with a name left from an earlier call.
    featureName.clear();
    return false;
}

// Finds the feature's stage record and requests a step. A result of true means the request was
// accepted, not that the step is visible: ShowFeatureStep waits and tests again, and onShowSuccess
// is what reports that the step really appeared.
bool TutorialManager::ShowStageTutorial(const std::string& feature, int partIndex,
                                        Engine::Node* highlight, std::function<void()> onClicked,
                                        std::function<void()> onShowSuccess) {
    for (const auto& [stage, trigger] : stageTriggers) {
        if (trigger.FeatureName != feature) continue;
        if (trigger.CurrentIndex != partIndex) return false;
        std::weak_ptr<Engine::Node> control;
        if (highlight) control = highlight->Self<Engine::Node>();
        ShowFeatureStep(feature, stage, partIndex, control, std::move(onClicked),
                        std::move(onShowSuccess));
        return true;
    }
    return false;
}

void TutorialManager::ShowFeatureTutorial(const std::string& feature, int partIndex,
                                          Engine::Node* highlight,
                                          std::function<void()> onClicked) {
    if (!featureTriggers.Contains(feature)) return;
    std::weak_ptr<Engine::Node> control;
    if (highlight) control = highlight->Self<Engine::Node>();
    // kFeatureRecord in place of a stage number makes RecordOf look in the table keyed by feature
    // name.
    ShowFeatureStep(feature, kFeatureRecord, partIndex, control, std::move(onClicked), nullptr);
}

void TutorialManager::ShowRemindTrigger(const std::string& feature, int partIndex,
                                        Engine::Node* highlight, std::function<void()> onClicked) {
    ShowFeatureTutorial(feature, partIndex, highlight, std::move(onClicked));
}

TutorialManager::TriggerData* TutorialManager::RecordOf(const std::string& feature, int stage) {
    if (stage == kFeatureRecord) return featureTriggers.Find(feature);
    return stageTriggers.Find(stage);
}

// Shows one feature step once no control is raised any more. After the wait it tests everything
// again, because the session, the position or the screen may have changed. Then it advances the
// record, fills the overlay and raises the control. Refused requests end silently without calling
// onShown, and the record stays where it was.
Engine::Task<> TutorialManager::ShowFeatureStep(std::string feature, int stage, int partIndex,
                                                std::weak_ptr<Engine::Node> highlight,
                                                std::function<void()> onClicked,
                                                std::function<void()> onShown) {
    // Noted before the wait, since an expired pointer later on couldn't tell a control that has
    // gone from one that was never given.
    const bool pointsAtControl = !highlight.expired();
    // Tested once per frame, from the next one: two requests of one frame see one step.
    do {
        co_await Engine::NextFrame();
    } while (!highlightObject.expired());
    if (SessionOver()) co_return;
    onFeatureHighlightClicked = std::move(onClicked);
    // Looked up after the wait, because the record may have been removed or moved on in the
    // meantime.
    TriggerData* record = RecordOf(feature, stage);
    // Of two requests for step 0, the first moves the index to 1, and the second fails this test
    // instead of showing the step twice.
    if (!record || partIndex != record->CurrentIndex ||
        record->CurrentIndex >= int(record->messageConfigs.size())) {
        co_return;
    }
    // The screen of the step's control closed or went under another while the step waited: a
    // raised control that is not drawn would leave the player nothing to tap. The step stays
    // next and shows when its screen asks again. A control destroyed with its screen may still
    // be held, inert, by whoever kept it: it is gone all the same.
    if (pointsAtControl) {
        const auto control = highlight.lock();
        if (!control || control->IsDestroyed() || !control->ActiveInHierarchy()) {
            LogDebug(Engine::LogChannel::General,
                     "tutorial step {}-{} waits: its control is not on screen", feature, partIndex);
            co_return;
        }
    }
    // A step is logged as ended when its successor appears: showing index 2 closes the row at
    // index 1. The last step has no successor and is closed below.
    if (partIndex > 0) {
        LogAnalyticEndStutorial(
            fmt::format("{}-{}", feature, record->messageConfigs[partIndex - 1].PartId));
    }
    const TutorialMessageConfig step = record->messageConfigs[record->CurrentIndex];
    LogAnalyticStartTutorial(fmt::format("{}-{}", feature, step.PartId));
    activeFeature = feature;
    // Advanced on showing, not on the tap. With three rows, showing index 2 makes the index 3,
    // which reaches the step count. The feature then stops being the active one while its last
    // step is still on screen.
    record->CurrentIndex += 1;
    if (record->CurrentIndex >= MaxTriggerStep(feature)) {
        LogAnalyticEndStutorial(fmt::format("{}-{}", feature, step.PartId));
        LogDebug(Engine::LogChannel::General, "tutorial feature {} ends with this step", feature);
        activeFeature.clear();
    }
    ActivateOverlay();
    ResetMessageBoxPlace();
    SetMessage(step);
    shownFeatureStep.reset();
    if (auto control = highlight.lock()) {
        ShowHighlightObject(*control);
        // The step is remembered together with its control only if that control really became the
        // raised one.
        if (highlightObject.lock() == control)
            shownFeatureStep = ShownFeatureStep{feature, stage, partIndex, control};
        controlAwaySeconds = 0;
    } else {
        ShowOpaqueWithoutControl();
    }
    // The key uses the zero-based index, not the row's PartId, and has to match the form that
    // SetHighlightObject writes.
    if (const auto* areas = highlightObjectDics.Find(fmt::format("{}-{}", feature, partIndex))) {
        std::vector<Engine::Node*> raised;
        for (const auto& area : *areas) {
            if (auto node = area.lock()) raised.push_back(node.get());
        }
        ShowHightlightAreas(raised);
    }
    currentBackgroundAlpha = step.Background;
    SetVisible(true);
    if (onShown) onShown();
}

bool TutorialManager::HasFeatureTrigger(std::string_view feature) const {
    return featureTriggers.Contains(std::string(feature));
}

bool TutorialManager::RemoveFeatureTrigger(std::string_view feature) {
    const std::string key(feature);
    if (!featureTriggers.Contains(key)) return false;
    // Only the table of named features changes. A stage trigger of the same feature and the saved
    // progress stay as they are.
    featureTriggers.Erase(key);
    return true;
}

void TutorialManager::ForceFeatureCurrentIndex(std::string_view feature, int partIndex,
                                               int conditionIndex) {
    TriggerData* record = featureTriggers.Find(std::string(feature));
    if (!record) return;
    // With -1 the index is moved in any case. Otherwise it moves only from the expected position:
    // partIndex 3 with conditionIndex 2 has no effect on a record at 1.
    if (conditionIndex == -1 || conditionIndex == record->CurrentIndex) {
        record->CurrentIndex = partIndex;
    }
}

bool TutorialManager::IsFeatureTutorialCompleted(std::string_view featureName) const {
    if (!IsListedFeature(featureName)) return false;
    const User* user = GameData::TrySave();
    // For a listed feature, missing progress counts as completed, so a lesson isn't offered before
    // the save's record exists. An unlisted feature has already returned false above.
    if (!user || !user->tutorial) return true;
    const int* saved = user->tutorial->features.Find(std::string(featureName));
    if (!saved) return true;
    return *saved >= MaxTriggerStep(featureName);
}

void TutorialManager::ForceCompleteFeature(const std::string& feature) {
    if (!IsListedFeature(feature)) return;
    TutorialData* progress = Progress();
    if (!progress) return;
    if (!progress->features.Contains(feature)) progress->features.Set(feature, 0);
    // A feature already finished isn't posted again. That includes one without rows, whose step
    // count is 0.
    if (progress->features.At(feature) >= MaxTriggerStep(feature)) return;
    LogDebug(Engine::LogChannel::General, "tutorial feature {} completed by force", feature);
    SaveCompletedFeaturePart(feature, kFinished);
}

void TutorialManager::SetHighlightObject(const std::string& feature, int partIndex,
                                         std::vector<Engine::Node*> originalHighlightObject) {
    std::vector<std::weak_ptr<Engine::Node>> areas;
    for (Engine::Node* node : originalHighlightObject) {
        if (node) areas.push_back(node->Self<Engine::Node>());
    }
    // Replaces what was registered for this step before; an empty list therefore removes its
    // areas.
    highlightObjectDics.Set(fmt::format("{}-{}", feature, partIndex), std::move(areas));
}

void TutorialManager::CheckCurrentStageFeatureStartGame() {
    const int next = NextAreaStage();
    const TutorialData* progress = Progress();
    if (!progress) return;
    if (TriggerData* trigger = stageTriggers.Find(next)) {
        // With no progress saved, the feature tied to the next stage begins at its second step.
        // Just the position in memory changes; the save is left alone.
        if (progress->features.Get(trigger->FeatureName, 0) == 0) trigger->CurrentIndex = 1;
    }
}

// Brings saved progress in line with the campaign. With 20 as the next stage, a trigger at 12 is
// marked finished, one at 20 is moved to step 1 if it had none, and one at 30 is left for later.
Engine::Task<> TutorialManager::CheckForceCompleteFeaturePart() {
    const int next = NextAreaStage();
    // Copied first, because the loop suspends and the trigger table may change while it waits.
    std::vector<std::pair<int, std::string>> triggers;
    for (const auto& [stage, trigger] : stageTriggers) {
        triggers.emplace_back(stage, trigger.FeatureName);
    }
    for (size_t i = 0; i < triggers.size(); ++i) {
        const int stage = triggers[i].first;
        const std::string feature = triggers[i].second;
        if (stage < next) {
            // A single flag covers all pending posts, so the previous one has to finish before the
            // next is sent. The progress is read after this wait to include its result.
            co_await AsynFeatureComplete();
            const TutorialData* progress = Progress();
            if (!progress || progress->features.Get(feature, 0) < MaxTriggerStep(feature)) {
                SaveCompletedFeaturePart(feature, kFinished);
            }
        } else if (stage == next) {
            TutorialData* progress = Progress();
            if (progress && progress->features.Get(feature, 0) <= 0) {
                co_await AsynFeatureComplete();
                SaveCompletedFeaturePart(feature, 1);
                // Set at once without waiting for the answer, so code that reads the progress next
                // already sees step 1. The save is fetched again because the wait above may have
                // outlasted it.
                if (TutorialData* held = Progress()) held->features.Set(feature, 1);
            }
        }
    }
}

}  // namespace Velkar
