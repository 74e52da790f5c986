#include "campaign/home/idle_scene.h"

#include <fmt/format.h>

#include "battle_view/lobby/lobby_data.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "campaign/idle/idle_rules.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {
namespace {

IdleScene* instance = nullptr;

// The chest's look per stage: it fills up the longer the player stays away.
constexpr std::array<std::string_view, kListLootLevel.size()> kChestLooks{"📦", "🎁", "💰", "👑"};

std::string Clock(double seconds) {
    const auto whole = std::int64_t(seconds);
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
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
            SceneManager::Instance().AsyncView("s_gacha", true);
        };
    }
    UpdateFollowCurrentStage(0);
    ShowChest();
}

void IdleScene::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    Controller::OnObjectDestroyed();
}

void IdleScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
}

void IdleScene::ResetIdleLoot(double idleSeconds) {
    currentIdleTimeInSeconds = idleSeconds;
    indexIdleButton = IdleChestStage(idleSeconds);
    ShowChest();
}

void IdleScene::UpdateFollowCurrentStage(int nextAreaStage) {
    const auto* ui = Engine::UiSystem::TryCurrent();
    const std::string word = ui ? ui->Translate("STRING_STAGE") : "Stage";
    txtCurrentArea->SetText(word + " " + AreaStageToString(nextAreaStage));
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
    btnIdleLoot->SetText(std::string(kChestLooks[std::size_t(indexIdleButton)]));
    txtIdleTime->SetText(Clock(currentIdleTimeInSeconds));
}

void IdleScene::OnTapIdleLoot() {
    Pending("campaign", "open the idle loot popup");
}

void IdleScene::OnTapGodSpeed() {
    Pending("campaign", "open the fast rewards popup");
}

void IdleScene::OnTapBattleButton() {
    SceneManager::Instance().AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                       std::make_shared<LobbyViewData>(BattleState::BossLoop));
}

}  // namespace Velkar
