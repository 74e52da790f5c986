// The menu's bottom tabs: switching the main screen, its music and the idle team, the look of
// each tab and the home tab's battle emblem.
#include "campaign/menu/overlay_menu.h"

#include <array>
#include <string>

#include "battle/core/core_manager.h"
#include "battle/modes/mode_battle_screens.h"
#include "campaign/home/idle_scene.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "records/battle/battle_enums.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/menu_texts.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/common/day_refresh.h"

namespace Velkar {
namespace {

// The stage on which the tutorial leads from the home tab to the battle button.
constexpr int kHomeTutorialStage = 1003;
constexpr int kHomeTutorialPart = 6;
constexpr int kHomeTutorialStep = 6002;
// The emblem rises and grows while home is chosen.
constexpr float kEmblemOpenScale = 1.12f;
constexpr float kEmblemClosedScale = 0.92f;
constexpr float kEmblemLift = 18;
constexpr double kEmblemSeconds = 0.25;
// A tab's caption lies along its foot, under its picture.
constexpr float kCaptionHeight = 50;

// Each tab's pictures, by tab: the dimmed one shown while it is not chosen and the glow shown
// while it is. The home tab has the battle emblem instead of a dimmed picture.
struct TabPictures {
    std::string_view tab;
    std::string_view off;
    std::string_view on;
    std::string_view glow;
};
constexpr std::array<TabPictures, OverlayMenu::kTabCount> kTabPictures{{
    {"tabBase", "iconBaseOff", "iconBaseOn", "glowBase"},
    {"tabMode", "iconModeOff", "iconModeOn", "glowMode"},
    {"tabHome", "", "", "glowHome"},
    {"tabFormation", "iconFormationOff", "iconFormationOn", "glowFormation"},
    {"tabComingSoon", "iconComingSoonOff", "iconComingSoonOn", "glowComingSoon"},
}};

bool RebuildsIdleTeam(BattleState state) {
    switch (state) {
        case BattleState::Tower:
        case BattleState::Challenge:
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss:
            return true;
        default:
            return false;
    }
}

int ClearedStageOfSave() {
    const User* save = GameData::TrySave();
    return save && save->lb ? save->lb->currentAreaStage : 0;
}

}  // namespace

void OverlayMenu::ToggleDetail::SetActive(bool isOn) const {
    for (Engine::Node* image : ImagesActive)
        if (image) image->SetActive(isOn);
    if (ImageDisable) ImageDisable->SetActive(!isOn);
}

void OverlayMenu::BuildToggleDetails() {
    listToggleDetails.clear();
    Engine::Node& bar = *tabsMain->GetNode();
    const auto find = [&bar](std::string_view name) -> Engine::Node* {
        if (name.empty()) return nullptr;
        return bar.FindDeep(std::string(name)).get();
    };
    for (const TabPictures& pictures : kTabPictures) {
        ToggleDetail detail;
        detail.ToggleTarget = find(pictures.tab);
        detail.ImageDisable = find(pictures.off);
        for (std::string_view name : {pictures.on, pictures.glow})
            if (Engine::Node* image = find(name)) detail.ImagesActive.push_back(image);
        if (detail.ToggleTarget) {
            if (const auto caption = detail.ToggleTarget->Find("label")) {
                auto rect = caption->Get<Engine::RectTransform>();
                rect->SetAnchors({0, 0}, {1, 0});
                rect->SetPivot({0.5f, 0});
                rect->SetOffsets({8, 6}, {-8, 6 + kCaptionHeight});
            }
        }
        listToggleDetails.push_back(std::move(detail));
    }
    arrImgBattle = {bossButtonAnimator.Ptr().get()};
    ShowToggleLooks(int(selected));
    SetBossBattleAnim(selected == MainTab::Home, true);
}

void OverlayMenu::ShowToggleLooks(int current) {
    for (std::size_t i = 0; i < listToggleDetails.size(); ++i)
        listToggleDetails[i].SetActive(int(i) == current);
}

void OverlayMenu::SetBossBattleAnim(bool isOn, bool forceState) {
    Engine::Node& emblem = *bossButtonAnimator;
    if (!emblem.ActiveInHierarchy()) return;
    auto rect = emblem.Get<Engine::RectTransform>();
    Engine::KillTweensOf(emblem);
    Engine::KillTweensOf(*rect);
    const glm::vec2 rest = {0, isOn ? kEmblemLift : 0};
    const float scale = isOn ? kEmblemOpenScale : kEmblemClosedScale;
    if (forceState) {
        if (listToggleDetails.size() > std::size_t(MainTab::Home))
            listToggleDetails[std::size_t(MainTab::Home)].SetActive(isOn);
        bossButtonState = isOn ? "boss_button_open_idle" : "boss_button_idle";
        emblem.SetLocalScale(glm::vec3(scale));
        rect->SetAnchoredPosition(rest);
        return;
    }
    bossButtonState = isOn ? "boss_button_open" : "boss_button_close";
    Engine::ScaleTo(emblem, scale, kEmblemSeconds)
        .SetEase(isOn ? Engine::Ease::OutBack : Engine::Ease::InOutQuad);
    Engine::AnchorTo(*rect, rest, kEmblemSeconds).SetEase(Engine::Ease::OutQuad);
}

void OverlayMenu::ChangeColorToggleBattle() {
    const IdleScene* home = IdleScene::Instance();
    const bool grey = lastToggleOn == int(MainTab::Home) && home && home->IsFinalMap();
    for (Engine::Node* image : arrImgBattle)
        if (auto group = image ? image->Get<Engine::CanvasGroup>() : nullptr) group->greyed = grey;
}

bool OverlayMenu::BattleEmblemGreyed() const {
    const auto group = bossButtonAnimator->Get<Engine::CanvasGroup>();
    return group && group->greyed;
}

Engine::Task<std::string> OverlayMenu::CheckChangeFormation() {
    CoreManager* core = CoreManager::TryInstance();
    const BattleState state = core ? core->CurrentBattleState() : BattleState::IdleLoop;
    if (!IsFormationChanged && !RebuildsIdleTeam(state)) co_return std::string();
    IsFormationChanged = false;
    if (!core) co_return std::string();
    isChangingFormation = true;
    const Engine::FlagOnExit done(isChangingFormation);
    co_await core->RequestChangeFormationPlayer();
    co_return std::string();
}

void OverlayMenu::ResumeHomeTutorial() {
    if (ClearedStageOfSave() != kHomeTutorialStage) return;
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    tutorial->isQuickChecking = false;
    if (!tutorial->QuickCheckTutorial(kHomeTutorialPart)) return;
    tutorial->ResumeTutorial(kHomeTutorialStep);
    if (IdleScene* home = IdleScene::Instance())
        tutorial->SetHighlightObject(kHomeTutorialStep, *home->BattleButton());
}

Engine::Task<> OverlayMenu::ChangeToggle(MainTab tab) {
    auto keep = Self<OverlayMenu>();
    // A switch under way (home's own first opening, just after the start) would drop this one.
    while (isSwitchToggle) co_await Engine::NextFrame();
    if (auto* manager = SceneManager::TryInstance()) manager->CloseAllCurrentScene();
    if (int(tab) != tabsMain->Selected()) tabsMain->Select(int(tab));
    while (isSwitchToggle) co_await Engine::NextFrame();
}

void OverlayMenu::OnMenuToggleChanged(int index) {
    if (index < 0 || index >= kTabCount) return;
    if (isSwitchToggle) {
        // The tap is dropped, and the bar shows the tab being switched to again, so that the
        // tapped tab takes the next tap rather than count it as a second tap on itself.
        tabsMain->SelectWithoutNotify(int(selected));
        return;
    }
    if (isChangingFormation) {
        // The idle team is being rebuilt: the tap is dropped and the bar keeps its tab.
        selected = MainTab(lastToggleOn);
        tabsMain->SelectWithoutNotify(lastToggleOn);
        return;
    }
    selected = MainTab(index);
    ShowToggleLooks(index);
    const bool isRetap = index == lastToggleOn;
    if (isRetap) return;
    if (lastToggleOn == int(MainTab::Home)) SetBossBattleAnim(false, false);
    StartRoutine(SwitchTab(index));
}

void OverlayMenu::OnMenuToggleReselected(int index) {
    // Only home answers a second tap, with its tutorial step; the others are already shown.
    if (isSwitchToggle || index != int(MainTab::Home)) return;
    ResumeHomeTutorial();
}

Engine::Task<> OverlayMenu::SwitchTab(int index) {
    isSwitchToggle = true;
    const Engine::FlagOnExit done(isSwitchToggle);
    const UserInterfaceLock input(*this);
    const int previous = lastToggleOn;
    // The overlay's own first opening of home is no switch: the forced popups come after it.
    const bool initial = previous == index;
    // After a notice the chosen tab is not kept: the tab of the screen shown is selected again,
    // so that the player can tap the chosen one once more.
    const auto restore = [this](int tab) {
        selected = MainTab(tab);
        tabsMain->SelectWithoutNotify(tab);
        ShowToggleLooks(tab);
        if (tab == int(MainTab::Home)) SetBossBattleAnim(true, false);
    };
    co_await CheckChangeFormation();
    if (MainTab(index) == MainTab::ComingSoon) {
        auto message = PopupMessage::Notice("STRING_COMING_SOON");
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                                message);
        restore(previous);
        co_return;
    }
    const bool home = MainTab(index) == MainTab::Home;
    if (home && !initial) ResumeHomeTutorial();
    const std::string scene(kTabScenes[std::size_t(index)]);
    // The first opening of home follows the loading's own look at the day and asks nothing
    // more: refused, it would leave no tab to show and home's tab already chosen.
    if ((MainTab(index) == MainTab::Mode || home) && !initial && GameData::TrySave() &&
        !co_await DayRefresh::Pass()) {
        restore(previous);
        co_return;
    }
    // Any switch takes the first boss's pointer off the home's battle button.
    CloseHandPointTutorial();
    // A game without the roster (a test of this menu alone) only shows the choice.
    const auto* scenes = Engine::SceneLoader::TryCurrent();
    if (!scenes || !scenes->IsRegistered(scene)) {
        lastToggleOn = index;
        if (home) SetBossBattleAnim(true, false);
        co_return;
    }
    SoundManager* sound = SoundManager::TryInstance();
    if (sound) {
        switch (MainTab(index)) {
            case MainTab::Base:
                sound->SetBgmNonLoop(BgmId::Camp);
                sound->SetBgm(BgmId::ENV_Camp);
                sound->StopBgm2();
                break;
            case MainTab::Mode:
                sound->SetBgmNonLoop(BgmId::Mission);
                sound->SetBgm(BgmId::ENV_Mission);
                sound->StopBgm2();
                break;
            case MainTab::Home:
                break;
            default:
                sound->StopBgmNonLoop();
                sound->StopBgm2();
                sound->SetBgm(BgmId::Roster);
                break;
        }
    }
    try {
        if (home) {
            // The home screen opens while the battle core goes back to the idle battle.
            Engine::Task<> view = SceneManager::Instance().AsyncTabView(scene);
            CoreManager* core = CoreManager::TryInstance();
            if (core && core->CurrentBattleState() != BattleState::IdleLoop)
                (void)core->RequestIdleBattle(true, true);
            co_await Engine::NextFrame();
            co_await view;
        } else {
            co_await SceneManager::Instance().AsyncTabView(scene);
        }
        lastToggleOn = index;
        // The battlefield is drawn under the home tab only.
        ModeBattleScreens::Current().SetBattleCamera(home);
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& failure) {
        // The old tab view stays; the screen manager has told the player.
        LogWarning(Engine::LogChannel::Scenes, "tab {} did not open: {}", scene, failure.what());
        restore(previous);
        co_return;
    }
    if (home) {
        if (sound) {
            sound->StopBgmNonLoop();
            sound->StopBgm2();
            sound->SetBgm(BgmId::Combat);
        }
        SetBossBattleAnim(true, false);
        ChangeColorToggleBattle();
        if (IdleScene* idle = IdleScene::Instance(); idle && !initial) idle->CheckTutorials();
    }
}

}  // namespace Velkar
