/*
 * Drives the elder tree screen by switching between the pool panel and the branch panel, whose
 * active flags are themselves the selection. OnActive fills missing save entries through
 * ElderTreeUtil, exports the branch levels and opens on the pool; taps then go through
 * ElderTreeManager and reach the views again through Refresh. Level-ups are applied locally first,
 * and changing the selection, opening a skill, resetting a branch or hiding the screen calls
 * LevelUpSync. currentData mirrors the branch levels, so a level-up or a reset has to change it
 * together with the views. Refresh draws nothing until hasData is set.
 */
#include "heroes/eldertree/elder_tree_scene.h"

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/elder_tree_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_visibility.h"
#include "services/tutorial/tutorial_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// The elder tree's feature tutorial ends on this screen, at its level-up button.
constexpr std::string_view kTutorialFeature = "elderTree";
constexpr int kTutorialLevelUpStep = 4;
constexpr int kTutorialCompletedPart = 999;

ElderTreeUtil& Rules() {
    return ElderTreeUtil::Instance();
}

}  // namespace

// Matches saved entries to config rows by id and keys the result by race. Without a save the map
// stays empty, and if two entries share a race the later one replaces the earlier.
ElderTreeScene::ViewData ElderTreeScene::ExportViewData() {
    ViewData data;
    const User* save = GameData::TrySave();
    if (!save || !save->progress) return data;
    const ConfigAll& config = GameData::Config();
    for (const auto& entry : save->progress->elderTrees) {
        if (!entry) continue;
        const auto* row = config.ElderTreeConfigRef.Find(entry->id);
        if (!row || !*row || (*row)->race == RaceCharacterType::Unknown) continue;
        data.factionData[(*row)->race] = {(*row)->race, entry->level};
    }
    return data;
}

void ElderTreeScene::OnAwake() {
    animationGroup = std::make_unique<AnimationRoutineGroup>(*this);
    // The map holds plain pointers to the bound nodes and owns none of them. A race missing here
    // is skipped by Refresh and ignored by OnTapFaction, while the at(race) calls after a level-up
    // or reset would throw for it.
    dictElderTreeFaction = {{RaceCharacterType::Human, elderTreeHuman.Ptr().get()},
                            {RaceCharacterType::Beast, elderTreeBeast.Ptr().get()},
                            {RaceCharacterType::Machine, elderTreeMachine.Ptr().get()},
                            {RaceCharacterType::Immortal, elderTreeImmortal.Ptr().get()},
                            {RaceCharacterType::Transcended, elderTreeTransceded.Ptr().get()}};
    backButton->onClick = Call(&ElderTreeScene::OnKeyBack);
    // A hold repeats the level-up at the button's rate.
    levelUpButton->OnClick = Call(&ElderTreeScene::OnTapLevelUp);
    levelUpButton->OnHold = Call(&ElderTreeScene::OnTapLevelUp);
    resetButton->onClick = Call(&ElderTreeScene::OnTapReset);
    deactiveLevelUpButton->onClick = Call(&ElderTreeScene::OnTapDeactiveLevelUp);
    elderTreePool->OnClick = Call(&ElderTreeScene::OnTapPool);
    for (auto& [race, node] : dictElderTreeFaction)
        node->OnClick = Call(&ElderTreeScene::OnTapFaction);
    factionUpgradePanel->OnClickSkill = Call(&ElderTreeScene::OnTapSkill);
}

void ElderTreeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowOverlayMenu(false);
    // Has to come before ExportViewData: a branch with no saved entry gets one at level 0 here,
    // and without it the branch would be absent from factionData and Refresh would pass over its
    // node.
    Rules().PrepareData();
    ActiveFactionUpgradePanel(false);
    ActivePoolUpgradePanel(true);
    currentData = ExportViewData();
    hasData = true;
    for (auto& [race, node] : dictElderTreeFaction) node->Init(race);
    poolUpgradePanel->ShowData(ElderTreePoolUpgradePanel::MakeViewData());
    Refresh();
    IsAsyncComplete = true;
    CheckTriggerClaimElderTreeSpirit();
}

void ElderTreeScene::OnTopView() {
    Controller::OnTopView();
    Refresh();
    CheckTutorial();
}

void ElderTreeScene::OnHidden() {
    // TryInstance allows for the manager being gone by the time the screen hides. The sync is not
    // awaited, so hiding does not depend on its result.
    if (auto* manager = ElderTreeManager::TryInstance()) manager->LevelUpSync();
    ShowOverlayMenu(true);
    Controller::OnHidden();
}

// No separate field records the selection, so toggling this panel's node also changes what the
// highlights, the buttons and OnTapLevelUp act on.
bool ElderTreeScene::PoolPanelShown() const {
    return poolUpgradePanel->GetNode()->ActiveSelf();
}

RaceCharacterType ElderTreeScene::SelectedRace() const {
    return factionUpgradePanel->GetNode()->ActiveSelf() ? factionUpgradePanel->GetCurrentRace()
                                                        : RaceCharacterType::Unknown;
}

// A panel that is already active returns at once, so selecting it again does not restart the fade
// from alpha 0. A panel without a canvas group simply appears at full strength.
void ElderTreeScene::FadeIn(Engine::Node& panel, Engine::CanvasGroup* group) {
    if (panel.ActiveSelf()) return;
    panel.SetActive(true);
    if (!group) return;
    group->alpha = 0;
    animationGroup->AddToGroup(
        std::make_shared<TweenAnimationProgress>(Engine::FadeTo(*group, 1, kFadeSeconds)));
}

void ElderTreeScene::ActivePoolUpgradePanel(bool active) {
    Engine::Node& panel = *poolUpgradePanel->GetNode();
    if (!active) {
        panel.SetActive(false);
        return;
    }
    FadeIn(panel, poolUpgradePanel->Group());
}

void ElderTreeScene::ActiveFactionUpgradePanel(bool active) {
    Engine::Node& panel = *factionUpgradePanel->GetNode();
    if (!active) {
        panel.SetActive(false);
        return;
    }
    FadeIn(panel, factionUpgradePanel->Group());
}

// Redraws the branch nodes, the pool node and both highlights, then the one panel that is active,
// and the buttons last because they depend on that panel's state. Races without a node are passed
// over.
void ElderTreeScene::Refresh() {
    if (!hasData) return;
    for (const auto& [race, faction] : currentData.factionData) {
        const auto found = dictElderTreeFaction.find(race);
        if (found != dictElderTreeFaction.end())
            found->second->ShowData(ElderTreeFactionItem::MakeViewData(race));
    }
    elderTreePool->ShowData(ElderTreePoolItem::MakeViewData());
    UpdatePoolHighlight();
    UpdateFactionHighlight();
    if (PoolPanelShown()) {
        RefreshPoolUpgradePanel();
    } else if (factionUpgradePanel->GetNode()->ActiveSelf()) {
        RefreshFactionUpgradePanel();
    }
    RefreshLevelUpButton();
}

void ElderTreeScene::UpdatePoolHighlight() {
    elderTreePool->ShowHighlight(PoolPanelShown());
}

// At most one node lights up. The Unknown test keeps every node dark while the pool is selected,
// whatever race a node is keyed by.
void ElderTreeScene::UpdateFactionHighlight() {
    const RaceCharacterType selected = SelectedRace();
    for (auto& [race, node] : dictElderTreeFaction)
        node->SetHighlight(selected != RaceCharacterType::Unknown && race == selected);
}

void ElderTreeScene::RefreshPoolUpgradePanel() {
    poolUpgradePanel->Refresh();
}

void ElderTreeScene::RefreshFactionUpgradePanel() {
    factionUpgradePanel->Refresh();
}

void ElderTreeScene::RefreshLevelUpButton() {
    // On the pool the level-up button stays visible even when the cost cannot be met; OnTapLevelUp
    // answers that case with a toast. The pool has no reset, and its red dot stays off.
    if (PoolPanelShown()) {
        levelUpButton->GetNode()->SetActive(true);
        deactiveLevelUpButton->GetNode()->SetActive(false);
        resetButton->GetNode()->SetActive(false);
        levelUpReddot->SetActive(false);
        return;
    }
    if (!factionUpgradePanel->GetNode()->ActiveSelf()) return;
    // For a branch the two buttons swap: the normal one when a level-up is allowed, the inactive
    // one otherwise, whose tap explains the refusal. Reset needs at least level 1, since level 0
    // has nothing to give back.
    const bool can = factionUpgradePanel->CanLevelUp();
    levelUpButton->GetNode()->SetActive(can);
    deactiveLevelUpButton->GetNode()->SetActive(!can);
    resetButton->GetNode()->SetActive(factionUpgradePanel->GetCurrentLevel() > 0);
    levelUpReddot->SetActive(can);
}

void ElderTreeScene::OnTapPool() {
    PlayUiSound(UiClipId::UI_tap);
    if (PoolPanelShown()) return;
    ElderTreeManager::Instance().LevelUpSync();
    if (!hasData) return;
    // Running fades are finished before the panels switch, so that an older fade does not compete
    // with the alpha that FadeIn sets back to 0.
    animationGroup->ForceCompleteAll();
    ActivePoolUpgradePanel(true);
    ActiveFactionUpgradePanel(false);
    poolUpgradePanel->ShowData(ElderTreePoolUpgradePanel::MakeViewData());
    UpdatePoolHighlight();
    UpdateFactionHighlight();
    RefreshLevelUpButton();
}

// Selects a branch, or explains why it is locked. Tapping the selected branch again ends after the
// sound; any other tap first calls LevelUpSync for levels gained on the previous selection.
void ElderTreeScene::OnTapFaction(RaceCharacterType race) {
    PlayUiSound(UiClipId::UI_tap);
    if (SelectedRace() == race) return;
    ElderTreeManager::Instance().LevelUpSync();
    animationGroup->ForceCompleteAll();
    if (!hasData) return;
    const auto found = dictElderTreeFaction.find(race);
    if (found == dictElderTreeFaction.end()) return;
    if (found->second->CanChoose()) {
        ActivePoolUpgradePanel(false);
        ActiveFactionUpgradePanel(true);
        factionUpgradePanel->ShowData(ElderTreeFactionUpgradePanel::MakeViewData(race));
        UpdatePoolHighlight();
        UpdateFactionHighlight();
        RefreshLevelUpButton();
        return;
    }
    // The same hint serves a branch the pool has not reached and one the campaign has not.
    const ElderTreeConfig* row = Rules().GetBranchConfig(race);
    const ConfigAll& config = GameData::Config();
    const int poolNeed =
        config.ElderTreeConst ? config.ElderTreeConst->levelPoolToLevelUpFaction : 0;
    const int stage = Utilities::GetPreviousStage(row ? row->unlockSkillStageRequire : 0);
    // A stage number is split by thousands for the text: 3012 is passed as 3 and 12. The pool
    // level and the stage requirement come from the same config fields that
    // ElderTreeUtil::IsUnlock tests.
    const std::string text = Engine::FormatText(ScreenTexts::Tr("STRING_ELDER_BRANCH_UNLOCK"),
                                                poolNeed, stage / 1000, stage % 1000);
    if (auto* tip = ToolTipController::TryInstance()) {
        tip->ShowToolTipMessage(text);
    } else {
        ToastMessageController::Show(text);
    }
}

// Serves a tap and each repeat of a hold, so the rules are checked again on every call. The
// manager changes the level first, then the node and the panel follow, and Refresh brings the
// buttons in line. The pool branch leaves currentData alone because that holds branch levels.
void ElderTreeScene::OnTapLevelUp() {
    PlayUiSound(UiClipId::levelup_character);
    ElderTreeManager& manager = ElderTreeManager::Instance();
    if (PoolPanelShown()) {
        if (!poolUpgradePanel->CanLevelUp()) {
            ToastMessageController::Show(ScreenTexts::Tr("STRING_EDLER_POOL_LEVELUP_NEED_COST"));
            return;
        }
        manager.LevelUpPoolLocal();
        elderTreePool->LevelUp();
        poolUpgradePanel->LevelUp();
    } else if (factionUpgradePanel->GetNode()->ActiveSelf()) {
        const RaceCharacterType race = factionUpgradePanel->GetCurrentRace();
        // The hold keeps firing after the last allowed level; the rules stop it here.
        if (!Rules().GetLevelUpError(race).empty()) {
            levelUpButton->StopHoldRoutine();
            factionUpgradePanel->LevelUp();
            Refresh();
            return;
        }
        manager.LevelUpBranchLocal(race);
        // operator[] may have just created this entry with race Unknown and level 0, so the race
        // is written before the level goes up.
        currentData.factionData[race].race = race;
        currentData.factionData[race].LevelUp();
        dictElderTreeFaction.at(race)->LevelUp();
        factionUpgradePanel->LevelUp();
    } else {
        return;
    }
    Refresh();
}

void ElderTreeScene::OnTapDeactiveLevelUp() {
    if (factionUpgradePanel->GetNode()->ActiveSelf() && !factionUpgradePanel->CanLevelUp())
        ToastMessageController::Show(factionUpgradePanel->GetCurrentErrorLevelUp());
}

// The arguments are taken by value because the coroutine suspends before using them. A failed sync
// ends it without a popup, so the skill level shown is read after pending level-ups have been
// synced.
Engine::Task<> ElderTreeScene::OnTapSkill(RaceCharacterType race, std::string skillId) {
    if (!hasData) co_return;
    if (!co_await ElderTreeManager::Instance().LevelUpSync()) co_return;
    auto data = std::make_shared<PopupSkillToolTipv2::PopupData>();
    data->skillId = skillId;
    data->passiveSkillIds = Rules().GetAllSkillIds(skillId);
    data->currentIndex = Rules().GetCurrentLevelOfSkill(race, skillId);
    data->unlockLevels = Rules().GetDictLevelUnlock(skillId);
    co_await SceneManager::Instance().Popup(std::string(kSkillToolTipScene), data);
}

// Syncs, asks, resets, shows the refund and then sets the views to level 0. A failed sync, any
// answer but YES or an empty reset result leaves the method early with the displayed levels
// untouched.
Engine::Task<> ElderTreeScene::OnTapReset() {
    if (!factionUpgradePanel->GetNode()->ActiveSelf()) co_return;
    if (!co_await ElderTreeManager::Instance().LevelUpSync()) co_return;
    // Read once and kept across the later awaits, so the question, the reset and the view updates
    // all concern the same branch.
    const RaceCharacterType race = factionUpgradePanel->GetCurrentRace();
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupElderTreeResetSkill::kScene),
        PopupElderTreeResetSkill::MakeViewData(race));
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const auto envelope = co_await ElderTreeManager::Instance().ResetSkill(race);
    if (!envelope) co_return;
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems = envelope->rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), reward);
    factionUpgradePanel->ResetSkill();
    currentData.factionData[race].race = race;
    currentData.factionData[race].ResetSkill();
    dictElderTreeFaction.at(race)->ResetSkill();
    Refresh();
}

void ElderTreeScene::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive(std::string(kTutorialFeature))) return;
    tutorial->ShowStageTutorial(std::string(kTutorialFeature), kTutorialLevelUpStep,
                                levelUpButton->GetNode(), [] {
                                    // The callback runs later, so it fetches the manager again and
                                    // tests it instead of keeping the pointer from above.
                                    if (TutorialManager* done = TutorialManager::Instance())
                                        done->SaveCompletedFeaturePart(
                                            std::string(kTutorialFeature), kTutorialCompletedPart);
                                });
}

// With no spirit to claim the tutorial can be checked straight away. Otherwise the claim popup is
// opened instead, and the tutorial check is left to OnTopView.
Engine::Task<> ElderTreeScene::CheckTriggerClaimElderTreeSpirit() {
    if (!Rules().CanClaimMoreElderTreeSpirit()) {
        Engine::LogInfo(Engine::LogChannel::General, "Nor more elder tree spirit to claim");
        CheckTutorial();
        co_return;
    }
    // OnActive sets the flag just before calling this, so from there the wait is already satisfied
    // and the popup is held back by the extra frame.
    co_await Engine::WaitUntil([this] { return IsAsyncComplete; });
    co_await Engine::NextFrame();
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupClaimElderTree::kScene));
}

}  // namespace Velkar
