#include "campaign/home/idle_scene.h"

#include <fmt/format.h>

#include "battle_view/lobby/lobby_data.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "campaign/idle/idle_rules.h"
#include "campaign/idle/popup_fast_rewards.h"
#include "campaign/idle/popup_idle_reward.h"
#include "campaign/menu/menu_texts.h"
#include "campaign/menu/overlay_menu.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "net/time/time_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "social/reddot/reddot_manager.h"
#include "social/tutorial/tutorial_manager.h"

namespace Velkar {
namespace {

IdleScene* instance = nullptr;

// The chest's look per stage: it fills up the longer the player stays away.
constexpr std::array<std::string_view, kListLootLevel.size()> kChestLooks{"📦", "🎁", "💰", "👑"};
constexpr std::string_view kIdleLootFeature = "idleLoot";
constexpr std::string_view kFastRewardFeature = "godspeed";
constexpr int kHandPointStage = 1002;

int ClearedStage() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

bool Unlocked(std::string_view feature) {
    return GameData::TryConfig() && GameData::TrySave() && Utilities::CheckUnlockFeature(feature);
}

void ToastUnlock(std::string_view feature) {
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->PopupToastMessage(MenuTexts::UnlockTextOfFeature(feature));
}

}  // namespace

IdleScene* IdleScene::Instance() {
    return instance;
}

void IdleScene::OnAwake() {
    instance = this;
    btnIdleLoot->onClick = Call(&IdleScene::OnTapIdleLoot);
    btnGodSpeed->onClick = Call(&IdleScene::OnTapGodSpeed);
    battleButton->onClick = Call(&IdleScene::OnTapBattleButton);
    if (const auto summon = GetNode()->FindDeep("btnSummonHall")) {
        summon->Get<Button>()->onClick = [] {
            (void)SceneManager::Instance().AsyncView("s_gacha", true);
        };
    }
    if (OverlayMenu* menu = OverlayMenu::TryInstance()) menu->RegisterCheckTutorial(this);
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->SetHighlightObject(4001, *battleButton->GetNode());
    UpdateFollowCurrentStage(0);
    ShowChest();
    CallInEnable();
}

void IdleScene::OnObjectDestroyed() {
    if (OverlayMenu* menu = OverlayMenu::TryInstance()) menu->UnRegisterCheckTutorial(this);
    if (instance == this) instance = nullptr;
    Controller::OnObjectDestroyed();
}

void IdleScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    CallInEnable();
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayMenu::OverlayShowSetting::All);
}

void IdleScene::OnTopView() {
    Controller::OnTopView();
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayMenu::OverlayShowSetting::All);
    UpdateFollowCurrentStage();
    CheckRedDot();
}

void IdleScene::CallInEnable() {
    if (!GameData::TrySave() || !GameData::TryConfig()) return;
    ResetIdleLoot();
    UpdateFollowCurrentStage();
    const bool fast = Unlocked(kFastRewardFeature);
    lockGodSpeed->SetActive(!fast);
    btnIdleLoot->GetNode()->Parent()->SetActive(Unlocked(kIdleLootFeature) ||
                                                TutorialManager::ActiveIdleLoot);
    CheckRedDot();
}

void IdleScene::ResetIdleLoot() {
    const User* save = GameData::TrySave();
    if (!save || !save->progress || !save->progress->currentIdleReward || !GameData::TryConfig())
        return;
    const IdleReward& idle = *save->progress->currentIdleReward;
    maxIdleSeconds = double(IdleChestRewardResponsitory::MaxIdleTime());
    const IdleTime time = CapIdleTime(idle.totalIdleTime, idle.startIdleTime,
                                      GameData::ServerUnixMsNow(), maxIdleSeconds);
    currentIdleTimeInSeconds = time.current;
    indexIdleButton = IdleChestStage(time.sinceStart);
    shownSecond = -1;
    ShowChest();
}

void IdleScene::ResetIdleLoot(double idleSeconds) {
    currentIdleTimeInSeconds = idleSeconds;
    indexIdleButton = IdleChestStage(idleSeconds);
    shownSecond = -1;
    ShowChest();
}

void IdleScene::UpdateFollowCurrentStage() {
    if (!GameData::TrySave() || !GameData::TryConfig()) return;
    const int cleared = ClearedStage();
    UpdateFollowCurrentStage(Utilities::GetNextAreaStage(cleared));
    isFinalMap = isFinalMap || Utilities::IsLastAreaStage(cleared);
    textBattleButton->SetText(MenuTexts::Tr(isFinalMap ? "STRING_COMING_SOON" : "STRING_BATTLE"));
    battleButton->GetNode()->SetLocalScale(glm::vec3(1));
}

void IdleScene::UpdateFollowCurrentStage(int nextAreaStage) {
    txtCurrentArea->SetText(MenuTexts::Tr("STRING_STAGE") + " " + AreaStageToString(nextAreaStage));
}

void IdleScene::CheckRedDot() {
    if (!GameData::TrySave()) return;
    ReddotManager& dots = ReddotManager::Instance();
    dots.CheckReddot(ReddotName::GodSpeed);
    fastRewardRedDot->SetVisible(dots.HaveReddot(ReddotName::GodSpeed));
}

bool IdleScene::CheckTutorials() {
    if (!GetNode()->ActiveInHierarchy()) return false;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return false;
    tutorial->SetHighlightObject(6002, *battleButton->GetNode());
    tutorial->SetHighlightObject(2001, *battleButton->GetNode());
    if (tutorial->QuickCheckTutorial(2)) return true;
    if (tutorial->IsFeatureTutorialActive("battleSpeedx2"))
        tutorial->ShowStageTutorial("battleSpeedx2", 1, battleButton->GetNode());
    return false;
}

void IdleScene::Update() {
    const auto* loop = Engine::Loop::TryCurrent();
    if (!loop) return;
    currentIdleTimeInSeconds += loop->Time().RealDeltaMs() / 1000.0;
    // One stage at most per step; the timer itself is not capped here.
    const int last = int(kListLootLevel.size()) - 1;
    if (indexIdleButton < last &&
        currentIdleTimeInSeconds >= kListLootLevel[std::size_t(indexIdleButton + 1)]) {
        ++indexIdleButton;
    }
    ShowChest();
}

void IdleScene::ShowChest() {
    const auto second = std::int64_t(currentIdleTimeInSeconds);
    if (second == shownSecond && indexIdleButton == shownStage) return;
    shownSecond = second;
    shownStage = indexIdleButton;
    txtChest->SetText(std::string(kChestLooks[std::size_t(indexIdleButton)]));
    txtIdleTime->SetText(IdleClock(second));
    barIdle->SetValue(maxIdleSeconds > 0 ? float(currentIdleTimeInSeconds / maxIdleSeconds) : 0);
}

// On the stage of the first boss the tutorial's pointer waits on the battle button; any other
// entry takes it away.
void IdleScene::CloseHandPointTutorial() {
    if (ClearedStage() != kHandPointStage || !GetNode()->ActiveInHierarchy()) return;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->RemoveHightlight(*battleButton->GetNode());
        tutorial->HideTutorialHandPoint();
    }
}

void IdleScene::OnTapIdleLoot() {
    CloseHandPointTutorial();
    if (!Unlocked(kIdleLootFeature) && !TutorialManager::ActiveIdleLoot) {
        ToastUnlock(kIdleLootFeature);
        return;
    }
    (void)SceneManager::Instance().Popup(std::string(PopupIdleReward::kScene), nullptr);
}

void IdleScene::OnTapGodSpeed() {
    CloseHandPointTutorial();
    if (!Unlocked(kFastRewardFeature)) {
        ToastUnlock(kFastRewardFeature);
        return;
    }
    PopupScene(std::string(PopupFastRewards::kScene));
}

void IdleScene::PopupScene(std::string sceneName) {
    StartRoutine(OpenPopup(std::move(sceneName)));
}

Engine::Task<> IdleScene::OpenPopup(std::string sceneName) {
    if (sceneName == PopupFastRewards::kScene && TimeManager::HasInstance()) {
        ActiveCanvasEvent(false);
        const std::string refused = co_await TimeManager::Instance().CheckRefreshTime(false);
        ActiveCanvasEvent(true);
        if (!refused.empty()) {
            auto notice = std::make_shared<PopupMessage::MessageData>();
            notice->Title = "STRING_NOTICE";
            notice->Message = refused;
            notice->MessageIsNotLocalization = true;
            notice->Yes = "STRING_CONFIRMATION";
            co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(PopupMessage::kScene), notice);
            co_return;
        }
    }
    co_await SceneManager::Instance().Popup(sceneName, nullptr);
}

void IdleScene::OnTapBattleButton() {
    if (isFinalMap) {
        ActiveCanvasEvent(true);
        return;
    }
    Engine::Task<> opening =
        SceneManager::Instance().AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                           std::make_shared<LobbyViewData>(BattleState::BossLoop));
    if (OverlayMenu* menu = OverlayMenu::TryInstance())
        menu->BlockEventInProccess(std::move(opening));
}

void IdleScene::ToggleVisible(bool visible) {
    if (auto group = rootCanvasGroup->Get<Engine::CanvasGroup>()) {
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
}

void IdleScene::OnKeyBack() {
    StartRoutine(ShowQuitPopup());
}

Engine::Task<> IdleScene::ShowQuitPopup() {
    auto question = std::make_shared<PopupMessage::MessageData>();
    question->Title = "STRING_NOTICE";
    question->Message = "POPUP_EXIT";
    question->Yes = "STRING_CONFIRMATION";
    question->No = "STRING_CANCEL";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    if (answer && answer->Result == ReturnedData::YES) {
        if (auto* loop = Engine::Loop::TryCurrent()) loop->Quit();
    }
}

}  // namespace Velkar
