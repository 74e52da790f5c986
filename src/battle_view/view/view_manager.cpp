/*
 * Turns the battle core's actions into calls on character views and runs the walks, camera moves
 * and entrances around a fight. Views come from a pool that grows on demand; spawning enters one
 * in characterViews under its in-game id, and actions and shows then find it by that id. Each
 * transition creates a fresh cancellation source and waits until its walks end or its token is
 * cancelled. A cancelled wave transition acknowledges through isCancelBattleComplete, which the
 * canceller waits for. The camera, texts, scenery and screen hooks may be absent and are tested
 * before use.
 */
#include "battle_view/view/view_manager.h"

#include <glm/geometric.hpp>

#include "battle/core/icore_manager.h"
#include "battle_view/camera/main_camera.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/scenery/environment_manager.h"
#include "battle_view/texts/in_game_menu.h"
#include "battle_view/view/character_view.h"
#include "core/containers/pool_manager.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_model.h"

namespace Velkar {

namespace {

// Set in OnAwake and cleared in OnObjectDestroyed, so it is null outside the manager's life and
// TryInstance callers have to test for it.
ViewManager* liveViewManager = nullptr;

// Two points closer than this count as the same place, because float positions rarely compare
// exactly equal.
constexpr float kSameSpot = 1e-3f;
constexpr float kStarHeight = 2.3f;

// The grade badge over a head: object k holds k + 1 small gold gems.
void BuildStars(CharacterView& view) {
    // The star root is a child of the view's node, so it follows the character and stays with the
    // view when the pool reuses it.
    auto root = view.GetNode()->CreateChild("Stars");
    root->SetLocalPosition({0, kStarHeight, 0});
    // One mesh and one material are built on the first call and shared by the gems of later views,
    // so changing either one changes the badges of all characters.
    static const auto gem = std::make_shared<Engine::Mesh>(
        Engine::Primitives::Sphere(0.07f, 6, 4, {1, 0.85f, 0.3f, 1}));
    static const auto gold = Engine::MakeLitMaterial("star gem", {1, 0.85f, 0.3f, 1});
    for (int grade = 0; grade < 5; ++grade) {
        auto row = root->CreateChild("Star" + std::to_string(grade + 1));
        for (int i = 0; i <= grade; ++i) {
            auto piece = row->CreateChild("gem");
            // Centres the row on the head with 0.18 between neighbours. For grade 1 the two gems
            // sit at -0.09 and 0.09; for grade 2 the three sit at -0.18, 0 and 0.18.
            piece->SetLocalPosition({0.18f * (static_cast<float>(i) - grade * 0.5f), 0, 0});
            piece->Add<Engine::MeshRenderer>(gem, gold);
        }
        // Rows are pushed in rising order, so starView[k] is the row with k + 1 gems.
        // CharacterStar picks its row from this list, so the order must hold.
        view.characterStar.starView.push_back(row);
    }
    view.characterStar.root = root;
    // Hidden until a caller shows the badge, as ShowLobbyCharacters does.
    root->SetActive(false);
}

}  // namespace

ViewManager* ViewManager::TryInstance() {
    return liveViewManager;
}

void ViewManager::OnAwake() {
    liveViewManager = this;
}

void ViewManager::OnObjectDestroyed() {
    // Clears the pointer only if it is still this manager; a newer one may already have registered
    // itself in OnAwake, and it must stay reachable.
    if (liveViewManager == this) liveViewManager = nullptr;
    // Both tweens are stopped here because the chatter callback uses this manager and the camera
    // tween moves a node the manager does not own.
    randomDialogueTween.Kill();
    tweenMoveCamera.Kill();
    if (cancellationBattle) cancellationBattle->Cancel();
    Component::OnObjectDestroyed();
}

// ---- Pool --------------------------------------------------------------------------------------

CharacterView& ViewManager::CreateView() {
    // The kFreeName prefix marks the node as free for GetCacheCharacterView; the number, the pool
    // size before this view, only tells the nodes apart.
    auto node = GetNode()->CreateChild(std::string(kFreeName) +
                                       std::to_string(listCachedCharacterViews.size()));
    auto view = node->Add<CharacterView>();
    view->viewManager = this;
    view->InitData();
    BuildStars(*view);
    node->SetActive(false);
    // The pool keeps a shared pointer to the view for good, so removing a character from
    // characterViews does not destroy its view.
    listCachedCharacterViews.push_back(view);
    return *view;
}

// Hands out a free view or builds one. The view is not reserved by this call: it stops being free
// when its node is activated, so the caller must do that before asking for another.
CharacterView& ViewManager::GetCacheCharacterView() {
    for (const auto& view : listCachedCharacterViews) {
        Engine::Node* node = view->GetNode();
        // Both tests are needed: an inactive node may still belong to a spawned character, and a
        // prefix match alone says nothing about whether the view is in use. rfind with position 0
        // tests only the start of the name.
        if (!node->ActiveSelf() && node->Name().rfind(kFreeName, 0) == 0) return *view;
    }
    return CreateView();
}

Engine::Task<> ViewManager::InitData() {
    if (InGameMenu* texts = InGameMenu::TryInstance()) texts->InitAllData();
    if (!cinematicSkill) cinematicSkill = std::make_shared<CinematicSkill>();
    cinematicSkill->Init();
    // Lets a frame pass before the pool is filled. The fill counts the views that exist already,
    // so a second call, or one after some early spawns, adds only what is missing up to
    // kInitialViews.
    co_await Engine::NextFrame();
    while (listCachedCharacterViews.size() < static_cast<std::size_t>(kInitialViews)) CreateView();
}

// Never fails: an unknown id gets a pooled view that is not yet entered under that id. Use
// FindCharacterView to ask whether a character exists.
CharacterView& ViewManager::GetCharacterView(const std::string& gameId) {
    if (CharacterView* view = FindCharacterView(gameId)) return *view;
    return GetCacheCharacterView();
}

CharacterView* ViewManager::FindCharacterView(const std::string& gameId) const {
    const auto* found = characterViews.Find(gameId);
    return found ? found->get() : nullptr;
}

// Returns an owner rather than a bare pointer, for callers that go on using the view while its
// entry is erased.
std::shared_ptr<CharacterView> ViewManager::FindCharacterViewPtr(const std::string& gameId) const {
    const auto* found = characterViews.Find(gameId);
    return found ? *found : nullptr;
}

// For ids that must already be spawned; there is no fallback to the pool here. Code that may meet
// a character who has left uses FindCharacterView instead.
CharacterView& ViewManager::RequireView(const std::string& id) const {
    return *characterViews.At(id);
}

// Spawning an id that already has a view reuses that view with the new model, so one id never
// occupies two views.
void ViewManager::SpawnCharacter(const CharacterModel& model) {
    CharacterView& view = GetCharacterView(model.IdInGame);
    // Activated before Spawn, which also takes the view out of the free set while it is being
    // filled.
    view.GetNode()->SetActive(true);
    view.Spawn(model);
    // Characters start without a bar; TakeDamage and the show and revive methods bring it up
    // later.
    view.ShowCharacterBar(false);
    if (!characterViews.Contains(model.IdInGame)) {
        characterViews.Set(model.IdInGame, view.Self<CharacterView>());
    }
}

void ViewManager::SpawnCharacter(const std::vector<const CharacterModel*>& models) {
    for (const CharacterModel* model : models) {
        if (model) SpawnCharacter(*model);
    }
}

// Ids without a view are skipped, so removing the same character twice does no harm.
void ViewManager::RemoveCharacter(const std::vector<std::string>& modelIds) {
    for (const std::string& id : modelIds) {
        const auto view = FindCharacterViewPtr(id);
        if (!view) continue;
        view->RemoveData();
        // Deactivating the node and restoring the free name together return the view to the pool.
        // Leaving out either one would keep it from being handed out again.
        view->GetNode()->SetActive(false);
        view->GetNode()->SetName(kFreeName);
        view->RemovePlayerViewInfo();
        characterViews.Erase(id);
    }
}

// Only plays the deaths and gives them time to show. The entries stay in characterViews until
// RemoveCharacter is called, and each model in the list must have a view.
Engine::Task<> ViewManager::RemoveAllCharacter(std::vector<CharacterModel> listAllChar) {
    for (const CharacterModel& model : listAllChar) DoAction(ActionDie(model.IdInGame));
    co_await Engine::Delay(kRemoveAllWaitMs);
}

// ---- Actions -----------------------------------------------------------------------------------

void ViewManager::DoAction(const ActionBase& actionBase) {
    switch (actionBase.CharacterAction) {
        // These return before the view lookup, so their acting id need not have a view.
        // Transitions are played by WalkAll and revivals by Revive and ReviveAll instead.
        case ActionCharacter::TransitionBattle:
        case ActionCharacter::ActiveStatus:
        case ActionCharacter::UpdateDungeonBoss:
        case ActionCharacter::RemoveModifyStat:
        case ActionCharacter::Revive:
        case ActionCharacter::DropReward:
        case ActionCharacter::Unknown:
            return;
        case ActionCharacter::ActiveInstanceSkill: {
            // The casts in this method are to references, so an action whose CharacterAction tag
            // disagrees with its real type throws std::bad_cast rather than being ignored.
            const auto& data = dynamic_cast<const ActionActiveInstanceSkill&>(actionBase);
            for (const std::string& id : data.ListCharBeAffect) {
                RequireView(id).DoActionActiveInstanceSkill(data.InstanceType);
            }
            return;
        }
        case ActionCharacter::AddModifyStat: {
            const auto& data = dynamic_cast<const ActionAddModifyStat&>(actionBase);
            CharacterView& view = RequireView(data.CharBeAffect);
            // Each bonus is shown by its sign: 5 and 0 go to DoActionAddModifyStat, -5 goes to
            // DoActionRemoveModifyStat. One action can therefore show both kinds on the same view.
            for (const BonusStat& bonus : data.BonusStats) {
                // A bonus of 0 counts as an increase.
                if (bonus.Value >= 0) {
                    view.DoActionAddModifyStat(bonus.Type);
                } else {
                    view.DoActionRemoveModifyStat(bonus.Type);
                }
            }
            return;
        }
        default:
            break;
    }
    // From here on the acting character must have a view, even for an action kind that the second
    // switch does not list.
    CharacterView& view = RequireView(actionBase.CharacterActionId);
    switch (actionBase.CharacterAction) {
        case ActionCharacter::MoveToPosition:
            view.DoActionMove(dynamic_cast<const ActionMoveTo&>(actionBase));
            break;
        case ActionCharacter::PlaySkill:
            view.DoActionPlaySkill(dynamic_cast<const ActionPlaySkill&>(actionBase));
            break;
        case ActionCharacter::HealHp:
            view.DoActionHealHp(dynamic_cast<const ActionHealHP&>(actionBase));
            break;
        case ActionCharacter::TakeDamage: {
            // The damage is applied first and the bar's visibility decided after. In IdleLoop an
            // enemy's bar appears and a player hero's is hidden; in any other battle state both
            // appear.
            view.DoActionTakeDamage(dynamic_cast<const ActionTakeDamage&>(actionBase));
            // Player heroes keep their bars hidden in the idle battle: they never lose health
            // there.
            const bool show =
                battleState != BattleState::IdleLoop || view.Model().TeamId == IdTeam::Enemy;
            view.ShowCharacterBar(show);
            break;
        }
        case ActionCharacter::Die:
            view.DoActionDie();
            break;
        case ActionCharacter::AddStatus:
            view.DoActionAddStatus(dynamic_cast<const ActionAddStatus&>(actionBase));
            break;
        case ActionCharacter::RemoveStatus:
            view.DoActionRemoveStatus(dynamic_cast<const ActionRemoveStatus&>(actionBase));
            break;
        case ActionCharacter::ActiveSkillAoe:
            view.DoActionActiveSkillAoe(dynamic_cast<const ActionActiveSkillAoe&>(actionBase));
            break;
        case ActionCharacter::ActiveSkillMultiTarget:
            view.DoActionActiveSkillMultiTarget(
                dynamic_cast<const ActionActiveSkillMultiTarget&>(actionBase));
            break;
        case ActionCharacter::NormalAttack:
            view.DoActionNormalAttack(dynamic_cast<const ActionNormalAttack&>(actionBase));
            break;
        case ActionCharacter::ActiveNormalAttack:
            view.DoActionActiveNormalAttack(
                dynamic_cast<const ActionActiveNormalAttack&>(actionBase));
            break;
        case ActionCharacter::UpdateCooldownSkill:
            view.DoUpdateCooldownSkill(dynamic_cast<const ActionUpdateCooldownSkill&>(actionBase));
            break;
        case ActionCharacter::StopMove:
            view.DoActionStopRun(dynamic_cast<const ActionStopMove&>(actionBase));
            break;
        case ActionCharacter::StopAttack:
            view.DoActionStopAttack(dynamic_cast<const ActionStopAttack&>(actionBase));
            break;
        case ActionCharacter::StopPlaySkill:
            view.DoActionStopSkill(dynamic_cast<const ActionStopSkill&>(actionBase));
            break;
        case ActionCharacter::MoveBounce:
            view.DoActionMoveBounce(dynamic_cast<const ActionMoveBounceProjectile&>(actionBase));
            break;
        case ActionCharacter::ActiveLinearSkill:
            view.DoActionActiveSkillLinear(
                dynamic_cast<const ActionActiveLinearSkill&>(actionBase));
            break;
        case ActionCharacter::MoveMultiShot:
            view.DoActionMoveMultiShot(dynamic_cast<const ActionMoveMultiShot&>(actionBase));
            break;
        case ActionCharacter::MoveBounceLinear:
            view.DoActionMoveLinearBounce(dynamic_cast<const ActionMoveBounceLinear&>(actionBase));
            break;
        case ActionCharacter::Impact:
            view.DoActionImpact(dynamic_cast<const ActionImpact&>(actionBase));
            break;
        default:
            break;
    }
}

// ---- Transitions -------------------------------------------------------------------------------

void ViewManager::StartNewCancelationTokenBattle() {
    cancellationBattle = std::make_unique<Engine::CancellationSource>();
    isCancelBattleComplete = false;
    Engine::LogInfo(Engine::LogChannel::Battle, "Start New View CancelationToken Battle");
}

// The acknowledgement of a cancelled wave transition. Raising the flag releases
// CancelBattleCompleteTask, and with the source gone a further cancel request has nothing to do.
void ViewManager::CompleteCancelllationBattle() {
    Engine::LogInfo(Engine::LogChannel::Battle, "Complete View Cancelllation Battle");
    cancellationBattle.reset();
    isCancelBattleComplete = true;
}

void ViewManager::CancelBattle() {
    if (cancellationBattle) cancellationBattle->Cancel();
}

// Requests the cancel and, while a wave transition runs, returns only after that transition has
// noticed it. A caller can then start the next battle without the old walk still acting.
Engine::Task<> ViewManager::CancelBattleCompleteTask() {
    Engine::LogInfo(Engine::LogChannel::Battle, "Cancel View Battle Complete Task");
    if (!cancellationBattle) co_return;
    // Only a wave transition that is still walking can acknowledge; a request after it ended
    // (or during a lobby walk, which never acknowledges) is answered at once.
    if (!isTransitionRunning) {
        cancellationBattle->Cancel();
        co_return;
    }
    CancelBattle();
    // The flag is raised by TransitionToNextBattle when it wakes on the cancelled token, so this
    // wait depends on that coroutine still running.
    co_await Engine::WaitUntil([this] { return isCancelBattleComplete; });
}

// Starts the walks without waiting for them. The tasks go into the caller's vector rather than a
// return value, so if a later record throws, the caller still holds the walks already started.
void ViewManager::WalkAll(const std::vector<ActionTransitionBattle>& transitions,
                          std::vector<Engine::Task<>>& walks) {
    for (const auto& record : transitions) {
        CharacterView& view = RequireView(record.CharacterActionId);
        // Only a record with a real distance puts the walker at its start point. When start and
        // target coincide, as with a length of 0.0005, the view keeps its current position and
        // walks from there.
        if (glm::length(record.FromBase - record.ToTarget) > kSameSpot) {
            view.ForcePosition(record.FromBase);
        }
        walks.push_back(view.TransitionBattle(kWalkSpeed, record.ToTarget));
    }
}

namespace {
// An empty list counts as done, so a transition without walks ends at once.
bool AllDone(const std::vector<Engine::Task<>>& tasks) {
    for (const auto& task : tasks) {
        if (!task.IsDone()) return false;
    }
    return true;
}
void Observe(const std::vector<Engine::Task<>>& tasks) {
    // Walks that were cancelled end with the cancellation; that is their expected end.
    for (const auto& task : tasks) task.Failed();
}
}  // namespace

// The list is taken by value because the coroutine outlives the call that started it, and a
// reference to the caller's list could dangle after the first wait.
Engine::Task<> ViewManager::TransitionToNextBattle(std::vector<ActionTransitionBattle> transitions,
                                                   glm::vec3 nextBattleBase, bool isBossBattle) {
    StartNewCancelationTokenBattle();
    isTransitionRunning = true;
    // A local copy of the token is kept because the member source can be reset or replaced while
    // this coroutine waits.
    const Engine::CancellationToken token = cancellationBattle->Token();
    std::vector<Engine::Task<>> walks;
    try {
        WalkAll(transitions, walks);
        MainCamera* camera = MainCamera::Instane;
        // Out of the lobby's still view, the camera follows the fight again.
        if (camera && camera->CurrentState() == MainCamera::CameraState::Lobby)
            camera->ChangeState(MainCamera::CameraState::Normal);
        // The idle battle has its own camera setting for the walk; it is applied before CameraMove
        // starts, and the setting for the fight follows after arrival.
        if (battleState == BattleState::IdleLoop && camera) {
            camera->ChangeCameraSetting(MainCamera::CameraSetting::IdleMove);
            camera->ChangeState(MainCamera::CameraState::Normal);
        }
        // The camera move joins the walks, so the wave begins only when both the characters and
        // the camera have arrived.
        walks.push_back(CameraMove(nextBattleBase));
        // Waits on the token as well as the tasks, so a cancel ends the wait even if some walk has
        // not finished yet. The lambda refers to walks, which lives in this coroutine's frame for
        // the whole wait.
        co_await Engine::WaitUntil(
            [&walks, token] { return token.IsCanceled() || AllDone(walks); });
    } catch (...) {
        // The running flag must drop on failure too, or a later CancelBattleCompleteTask would
        // wait for an acknowledgement that this coroutine no longer gives.
        isTransitionRunning = false;
        Observe(walks);
        throw;
    }
    isTransitionRunning = false;
    Observe(walks);
    // A cancelled transition acknowledges and leaves before the combat camera setting is applied,
    // since the fight it was walking to does not start.
    if (token.IsCanceled()) {
        CompleteCancelllationBattle();
        co_return;
    }
    // Fetched again because the camera seen before the wait may have been destroyed meanwhile.
    MainCamera* camera = MainCamera::Instane;
    if (!camera) co_return;
    // Three outcomes: an ordinary wave gets NormalCombat; a guild boss, or a BossLoop on a dungeon
    // stage, gets BossDungeonCombat; any other boss gets BossCombat. Without a core manager the
    // stage cannot be asked for, so a BossLoop falls to BossCombat.
    if (!isBossBattle) {
        camera->ChangeCameraSetting(MainCamera::CameraSetting::NormalCombat);
    } else if (BattleStateExtension::IsGuildBossState(battleState) ||
               (iCoreManager && battleState == BattleState::BossLoop &&
                EnvironmentManager::IsDungeonStage(iCoreManager->GetCurrentStageBattle()))) {
        camera->ChangeCameraSetting(MainCamera::CameraSetting::BossDungeonCombat);
    } else {
        camera->ChangeCameraSetting(MainCamera::CameraSetting::BossCombat);
    }
}

// Unlike the wave transition it leaves the camera alone and does not set isTransitionRunning,
// which is how CancelBattleCompleteTask knows not to wait for an answer from it.
Engine::Task<> ViewManager::TransitionToLobbyBattle(
    std::vector<ActionTransitionBattle> transitions) {
    StartNewCancelationTokenBattle();
    const Engine::CancellationToken token = cancellationBattle->Token();
    std::vector<Engine::Task<>> walks;
    WalkAll(transitions, walks);
    co_await Engine::WaitUntil([&walks, token] { return token.IsCanceled() || AllDone(walks); });
    Observe(walks);
}

Engine::Task<> ViewManager::CancelTransitionBattle(
    std::vector<ActionTransitionBattle> transitions) {
    // The camera is stopped first, then each walker, and only then is the transition asked to
    // acknowledge, so nothing is still moving when this task ends.
    tweenMoveCamera.Kill();
    tweenMoveCamera = {};
    // A walker may have left meanwhile (a lobby edit removes heroes while the idle battle behind
    // it walks): it has no walk left to stop.
    for (const auto& record : transitions) {
        if (CharacterView* view = FindCharacterView(record.CharacterActionId))
            view->CancelTransitionBattle();
    }
    co_await CancelBattleCompleteTask();
}

// Ends when the camera target should have arrived, so it can be waited for like a walk. Without a
// camera it is done at once and does not hold up the transition.
Engine::Task<> ViewManager::CameraMove(glm::vec3 target) {
    MainCamera* camera = MainCamera::Instane;
    if (!camera || !camera->CameraTarget) co_return;
    const Engine::CancellationToken token =
        cancellationBattle ? cancellationBattle->Token() : Engine::CancellationToken();
    // Constant speed: a distance of three times kCameraSpeed takes 3 seconds, and the delay below
    // is then 3000 milliseconds. A target already reached gives 0.
    const float duration =
        glm::length(target - camera->CameraTarget->WorldPosition()) / kCameraSpeed;
    tweenMoveCamera = Engine::MoveTo(*camera->CameraTarget, target, duration);
    co_await Engine::Delay(duration * 1000.0, token);
}

// Kills a running camera move first, since its next step would pull the target away from the
// position set here. The position is also stored, so CameraTarget has an answer when there is no
// camera.
void ViewManager::SetCameraTarget(glm::vec3 position) {
    if (MainCamera* camera = MainCamera::Instane; camera && camera->CameraTarget) {
        tweenMoveCamera.Kill();
        camera->CameraTarget->SetWorldPosition(position);
    }
    cameraTarget = position;
}

glm::vec3 ViewManager::CameraTarget() const {
    if (MainCamera* camera = MainCamera::Instane; camera && camera->CameraTarget) {
        return camera->CameraTarget->WorldPosition();
    }
    return cameraTarget;
}

// Active only during the new-area intro, when isMovingCamera is set. The target glides along its
// own forward axis, and scaling by the frame time keeps the speed the same at any frame rate: a 20
// ms frame moves it 0.02 times kCameraSpeed.
void ViewManager::Update() {
    if (!isMovingCamera) return;
    MainCamera* camera = MainCamera::Instane;
    if (!camera || !camera->CameraTarget) return;
    const float dt = static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
    Engine::Node& target = *camera->CameraTarget;
    target.SetWorldPosition(target.WorldPosition() +
                            target.WorldRotation() * glm::vec3(0, 0, kCameraSpeed * dt));
}

// ---- Battle kind and chatter -------------------------------------------------------------------

void ViewManager::SetBattleCamera(bool on) {
    if (MainCamera* camera = MainCamera::Instane) camera->DefaultCamera().SetEnabled(on);
}

// The camera draws only if the component is enabled and its node and the node's parents are
// active, so a hidden parent counts as off.
bool ViewManager::BattleCameraOn() {
    const MainCamera* camera = MainCamera::Instane;
    if (!camera) return false;
    const Engine::Camera3D& drawing = camera->DefaultCamera();
    return drawing.IsEnabled() && drawing.GetNode() && drawing.GetNode()->ActiveInHierarchy();
}

void ViewManager::ShowLobbyCamera() {
    SetBattleCamera(true);
    MainCamera* camera = MainCamera::Instane;
    if (!camera) return;
    camera->ChangeCameraSetting(MainCamera::CameraSetting::Lobby);
    camera->ChangeState(MainCamera::CameraState::Lobby);
}

void ViewManager::ChangeBattleState(BattleState state) {
    battleState = state;
    // Whatever battle comes next is shown: the idle one, a lobby or a mode battle.
    SetBattleCamera(true);
    InGameMenu* texts = InGameMenu::TryInstance();
    // The old chatter timer is dropped on each state change, so entering IdleLoop twice does not
    // leave two timers running.
    randomDialogueTween.Kill();
    randomDialogueTween = {};
    if (state != BattleState::IdleLoop) {
        if (texts) texts->HideRandomDialogueText();
        return;
    }
    // The tween serves as a repeating timer: its setter does nothing, and the work happens at the
    // end of each loop of kChatterMs. It runs on unscaled time, so battle speed does not change
    // how often heroes talk, and it is linked to this component's life.
    randomDialogueTween = Engine::TweenFloat(0, 1, kChatterMs / 1000.0, [](float) {})
                              .SetLoops(Engine::kInfiniteLoops, Engine::LoopType::Restart)
                              .SetUnscaled()
                              .SetLink(*this)
                              .OnStepComplete([this] {
                                  InGameMenu* layer = InGameMenu::TryInstance();
                                  if (!layer) return;
                                  // The list is gathered anew at each step because characters
                                  // spawn and leave between two lines of chatter.
                                  std::vector<CharacterView*> views;
                                  for (const auto& entry : characterViews) {
                                      views.push_back(entry.second.get());
                                  }
                                  layer->ShowRandomDialogueText(views);
                              });
}

// ---- Entrances ---------------------------------------------------------------------------------

Engine::Task<> ViewManager::CinematicPhaseBoss(std::vector<const CharacterModel*> listAllChar,
                                               std::vector<std::string> listIdBoss,
                                               glm::vec3 currentBattlePosition, int typeCinematic) {
    std::vector<glm::vec3> notices;
    std::vector<std::string> players;
    for (const CharacterModel* model : listAllChar) {
        if (!model) continue;
        // Every listed character is halted before any position is read, so the notices are placed
        // over heroes who have stopped walking.
        DoAction(ActionStopMove(model->IdInGame));
    }
    for (const CharacterModel* model : listAllChar) {
        if (!model || model->TeamId != IdTeam::Player) continue;
        Engine::Node* feet = RequireView(model->IdInGame).GetLocatorTransform(LocatorType::Base);
        // The notice point lies at the hero's base raised by its model's Size: a base at height 0
        // with Size 2 puts it at height 2. The model pointers are read only before the first wait,
        // while the boss ids, needed later, are held by value.
        notices.push_back(feet->WorldPosition() + glm::vec3(0, model->Size, 0));
        players.push_back(model->IdInGame);
    }
    ShowCharacters(players, true);
    if (MainCamera* camera = MainCamera::Instane) {
        co_await camera->StartCinematicBossAsync(notices, static_cast<int>(listIdBoss.size()),
                                                 currentBattlePosition, typeCinematic);
    }
    co_await Engine::Delay(kBossShowDelayMs);
    // Bosses appear only after the camera sequence and the extra delay. ShowCharacters skips ids
    // whose view has gone in the meantime.
    ShowCharacters(listIdBoss, true);
}

Engine::Task<> ViewManager::CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                                glm::vec3 currentBattlePosition) {
    if (MainCamera* camera = MainCamera::Instane) {
        co_await camera->StartCinematicTowerAsync(currentBattlePosition);
    }
    ShowCharacters(listIdCharacter, true);
}

Engine::Task<> ViewManager::CinematicPhasePvp(std::vector<std::string> listIdCharacter,
                                              glm::vec3 currentBattlePosition) {
    if (MainCamera* camera = MainCamera::Instane) {
        co_await camera->StartCinematicPvpAsync(currentBattlePosition);
    }
    co_await Engine::Delay(kPvpShowDelayMs);
    ShowCharacters(listIdCharacter, true);
}

Engine::Task<> ViewManager::FallingMeteor(int amount, glm::vec3 position) {
    if (MainCamera* camera = MainCamera::Instane) {
        co_await camera->StartCinematicMetor(amount, position);
    }
    co_await Engine::Delay(kMeteorWaitMs);
}

Engine::Task<> ViewManager::StartCinematicNewArea(int areaId) {
    // The loading cover goes up before the scenery changes and comes down only after the new area
    // and the moving camera setting are in place, so the swap is not seen.
    if (screenHooks.setSubLoadingState) screenHooks.setSubLoadingState(true);
    if (MainCamera* camera = MainCamera::Instane) {
        camera->ChangeCameraSetting(MainCamera::CameraSetting::NormalCombat);
    }
    co_await ChangeEnvironment(areaId);
    if (MainCamera* camera = MainCamera::Instane) {
        camera->ChangeCameraSetting(MainCamera::CameraSetting::Moving);
    }
    if (screenHooks.setSubLoadingState) screenHooks.setSubLoadingState(false);
    // Update moves the camera target for as long as the popup task runs. The flag is cleared on
    // the error path as well, otherwise the camera would glide on after a failed or cancelled
    // popup.
    isMovingCamera = true;
    try {
        // The battle screen binds the popup; before it ever opened the area just changes.
        if (screenHooks.popupIntroNewArea) co_await screenHooks.popupIntroNewArea(areaId);
    } catch (...) {
        isMovingCamera = false;
        throw;
    }
    isMovingCamera = false;
}

Engine::Task<> ViewManager::ChangeEnvironment(int areaId) {
    if (EnvironmentManager* scenery = EnvironmentManager::Instance) {
        co_await scenery->ChangeEnvironment(areaId);
    }
}

// ---- Revival and shows -------------------------------------------------------------------------

Engine::Task<> ViewManager::ReviveViews(std::vector<std::shared_ptr<CharacterView>> views,
                                        double waitMs) {
    for (const auto& view : views) {
        const std::string& id = view->Model().IdInGame;
        // Skill and attack are stopped before DoRevive so that their leftover effects do not run
        // on into the new life.
        view->DoActionStopSkill(ActionStopSkill(id));
        view->DoActionStopAttack(ActionStopAttack(id));
        view->DoRevive();
    }
    co_await Engine::Delay(waitMs);
    for (const auto& view : views) {
        view->ShowCharacterModel3D(true);
        view->ShowCharacterBar(true);
    }
}

// Starts the revival without waiting, so the caller returns before the model and bar are shown. An
// id without a view gives an empty list and shows nothing.
void ViewManager::Revive(const std::string& id) {
    std::vector<std::shared_ptr<CharacterView>> views;
    for (const auto& entry : characterViews) {
        if (entry.second->Model().IdInGame == id) views.push_back(entry.second);
    }
    ReviveViews(std::move(views), kReviveOneMs);
}

Engine::Task<> ViewManager::ReviveAll(IdTeam idTeam) {
    std::vector<std::shared_ptr<CharacterView>> views;
    for (const auto& entry : characterViews) {
        if (entry.second->Model().TeamId == idTeam) views.push_back(entry.second);
    }
    co_await ReviveViews(std::move(views), kReviveAllMs);
}

void ViewManager::ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& ids, bool isShow) {
    // The battle screen receives both teams' data before any skill panel is shown. Hiding the
    // panels skips this step, as does a missing hook or core manager.
    if (isShow && screenHooks.initData && iCoreManager) {
        screenHooks.initData(iCoreManager->GetListTeamBuffIdByTeamId(IdTeam::Enemy),
                             iCoreManager->GetListTeamBuffIdByTeamId(IdTeam::Player),
                             iCoreManager->CurrentBattleState(),
                             iCoreManager->GetCombatPowerByTeamId(IdTeam::Player),
                             iCoreManager->GetCombatPowerByTeamId(IdTeam::Enemy),
                             iCoreManager->GetCurrentStageBattle());
    }
    for (const std::string& id : ids) {
        CharacterView& view = RequireView(id);
        view.ShowPlayerViewInfo(isShow);
        // The bar over the head is hidden in both directions, whether the panels are being shown
        // or hidden.
        view.ShowCharacterBar(false);
    }
}

void ViewManager::ActiveGroupButtonBattleBoss(bool isActive) {
    if (screenHooks.activeGroupButton) screenHooks.activeGroupButton(isActive);
}

void ViewManager::ShowCharacters(const std::vector<std::string>& ids, bool isShow) {
    for (const std::string& id : ids) {
        if (CharacterView* view = FindCharacterView(id)) view->ShowCharacterModel3D(isShow);
    }
}

void ViewManager::ShowLobbyCharacters() {
    for (const auto& entry : characterViews) {
        entry.second->ShowCharacterModel3D(true);
        entry.second->ShowCharacterLevel(true);
        entry.second->ShowCharacterStar(true);
    }
}

void ViewManager::ShowAllCharacters(bool isShow) {
    for (const auto& entry : characterViews) {
        entry.second->ShowCharacterModel3D(isShow);
        entry.second->ShowCharacterBar(isShow);
        entry.second->ShowPlayerViewInfo(isShow);
    }
}

// Takes one ratio per in-game id; ids without a view are passed over, so a list that still names
// departed characters is fine.
void ViewManager::ForceHp(const Engine::OrderedMap<std::string, float>& ratios) {
    for (const auto& entry : ratios) {
        if (CharacterView* view = FindCharacterView(entry.first)) view->ForceHp(entry.second);
    }
}

void ViewManager::ForceCooldown(const Engine::OrderedMap<std::string, float>& ratios) {
    for (const auto& entry : ratios) {
        if (CharacterView* view = FindCharacterView(entry.first)) view->ForceCooldown(entry.second);
    }
}

void ViewManager::ForcePosition(const std::string& id, glm::vec3 position) {
    if (CharacterView* view = FindCharacterView(id)) view->ForcePosition(position);
}

glm::vec3 ViewManager::GetPositionCharacterById(const std::string& id) const {
    return RequireView(id).GetNode()->WorldPosition();
}

void ViewManager::ResetAllKeepProjectile() {
    for (const auto& entry : characterViews) entry.second->ResetAllKeepProjectile();
}

void ViewManager::ResetAllStatusView() {
    for (const auto& entry : characterViews) entry.second->ResetAllStatusView();
}

// ---- Routines and the stop before a restart ----------------------------------------------------

Engine::Task<> ViewManager::PlayRoutine(Engine::Task<> routine) {
    std::erase_if(routines, [](const Engine::Task<>& task) { return task.IsDone(); });
    // Reading the failure in the continuation marks it as observed, so a cancelled routine does
    // not surface as an unhandled error.
    routine.Then([](const Engine::Task<>& task) { task.Failed(); });
    routines.push_back(routine);
    return routine;
}

void ViewManager::StopRoutineView(const Engine::Task<>& routine) {
    routine.Cancel();
}

// Stops in order from the characters outward: their skills and attacks, the kept routines, then
// music, resources and effects. The object pools are cleared last, when the work that draws on
// them has been told to stop.
Engine::Task<> ViewManager::ForceStopGame() {
    for (const auto& entry : characterViews) {
        const std::string& id = entry.second->Model().IdInGame;
        entry.second->DoActionStopSkill(ActionStopSkill(id));
        entry.second->DoActionStopAttack(ActionStopAttack(id));
    }
    for (const auto& routine : routines) routine.Cancel();
    routines.clear();
    if (auto* sound = SoundManager::TryInstance()) sound->ForceStopBgm();
    InternalResourceManager::ForceStop();
    if (EffectManager::Instance) EffectManager::Instance->ForceStopAll();
    PoolManager::Instance().ClearAllCached();
    co_return;
}

}  // namespace Velkar
