#include "heroes/eldertree/elder_tree_scene.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/race_text.h"
#include "core/util/collections.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/canvas.h"
#include "heroes/detail/overlay_visibility.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/lodge/hero_ui.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/elder_tree_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/star_config.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_manager.h"
#include "social/tutorial/tutorial_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

using HeroUi::Translate;

constexpr double kFadeSeconds = 0.3;
constexpr int kLowestStarShown = 4;
constexpr std::string_view kNextColour = "#00FF0A";
// The elder tree's feature tutorial ends on this screen, at its level-up button.
constexpr std::string_view kTutorialFeature = "elderTree";
constexpr int kTutorialLevelUpStep = 4;
constexpr int kTutorialCompletedPart = 999;

ElderTreeUtil& Rules() {
    return ElderTreeUtil::Instance();
}

float StatOf(const std::vector<BonusStat>& list, StatType type) {
    for (const BonusStat& stat : list) {
        if (stat.Type == type) return stat.Value;
    }
    return 0;
}

// "current (+gain)" for one stat, in percent when asked.
std::string Pair(float current, float next, bool percent) {
    const auto show = [percent](float value) {
        return percent ? Engine::FormatText("{0:0.#}%", value * 100)
                       : Engine::FormatText("{0:N0}", value);
    };
    if (next == current) return show(current);
    return Engine::FormatText("{0} <color={1}>(+{2})</color>", show(current), kNextColour,
                              show(next - current));
}

void SetOwnedPrice(PriceItem& price, const std::vector<Item>& cost) {
    price.GetNode()->SetActive(!cost.empty());
    if (cost.empty()) return;
    const User* save = GameData::TrySave();
    const float held = save ? UserSaveUtilities::GetItemAmount(*save, cost.front().itemId) : 0;
    price.InitCost(cost.front().itemId, cost.front().number, held);
}

}  // namespace

// ---- Branch node ----------------------------------------------------------------------------

ElderTreeFactionItem::ViewData ElderTreeFactionItem::MakeViewData(RaceCharacterType race) {
    ElderTreeUtil& rules = Rules();
    ViewData data;
    data.race = race;
    data.level = rules.GetBranchLevel(race);
    data.amountSkillUnlocked = rules.GetAmountSkillUnlocked(race);
    data.factionStatus = !rules.IsEnable(race)  ? Status::Disable
                         : rules.IsUnlock(race) ? Status::Ready
                                                : Status::NotUnlocked;
    data.reddot = rules.CanLevelUpBranch(race);
    return data;
}

void ElderTreeFactionItem::OnAwake() {
    button->onClick = [this] {
        if (OnClick) OnClick(currentData.race);
    };
}

void ElderTreeFactionItem::Init(RaceCharacterType race) {
    currentData = MakeViewData(race);
    nameText->SetText(LocalizationUtilitites::GetNameText(race));
    if (const auto* board = ElderTreeUtil::GetBackgroundFaction(race)) mainImage->SetSprite(*board);
    Refresh();
}

void ElderTreeFactionItem::Refresh() {
    levelText->SetText(Engine::FormatText("{0}{1}", Translate("STRING_LV"), currentData.level));
    const auto& marks = parrentSkill->Children();
    for (size_t k = 0; k < marks.size(); ++k)
        marks[k]->SetActive(static_cast<int>(k) < currentData.amountSkillUnlocked);
    const bool disabled = currentData.factionStatus == Status::Disable;
    button->SetInteractable(!disabled);
    levelText->GetNode()->SetActive(!disabled);
    parrentSkill->SetActive(!disabled);
    lockObject->SetActive(currentData.factionStatus == Status::NotUnlocked || disabled);
    reddotObject->SetActive(currentData.reddot);
}

void ElderTreeFactionItem::LevelUp() {
    currentData = MakeViewData(currentData.race);
    Refresh();
}

void ElderTreeFactionItem::SetHighlight(bool on) {
    highlightObject->SetActive(on);
}

// ---- The screen -----------------------------------------------------------------------------

void ElderTreeScene::OnAwake() {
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
    elderTreePool->onClick = Call(&ElderTreeScene::OnTapPool);
    for (auto& [race, node] : dictElderTreeFaction)
        node->OnClick = Call(&ElderTreeScene::OnTapFaction);
    skillTemplate->SetActive(false);
    heroCardTemplate->GetNode()->SetActive(false);
}

void ElderTreeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowOverlayMenu(false);
    Rules().PrepareData();
    hasData = true;
    factionUpgradePanel->SetActive(false);
    selectedRace = RaceCharacterType::Unknown;
    for (auto& [race, node] : dictElderTreeFaction) node->Init(race);
    ShowPoolPanel();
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
    if (auto* manager = ElderTreeManager::TryInstance()) manager->LevelUpSync();
    ShowOverlayMenu(true);
    Controller::OnHidden();
}

bool ElderTreeScene::PoolPanelShown() const {
    return poolUpgradePanel->ActiveSelf();
}

void ElderTreeScene::FadeIn(Engine::Node& panel) {
    if (panel.ActiveSelf()) return;
    panel.SetActive(true);
    auto group = panel.Get<Engine::CanvasGroup>();
    if (!group) return;
    group->alpha = 0;
    Engine::FadeTo(*group, 1, kFadeSeconds);
}

void ElderTreeScene::ShowPoolPanel() {
    factionUpgradePanel->SetActive(false);
    selectedRace = RaceCharacterType::Unknown;
    FadeIn(*poolUpgradePanel);
}

void ElderTreeScene::ShowFactionPanel(RaceCharacterType race) {
    poolUpgradePanel->SetActive(false);
    selectedRace = race;
    FadeIn(*factionUpgradePanel);
}

void ElderTreeScene::Refresh() {
    if (!hasData) return;
    for (auto& [race, node] : dictElderTreeFaction) {
        node->LevelUp();
        node->SetHighlight(!PoolPanelShown() && race == selectedRace);
    }
    poolLevelText->SetText(
        Engine::FormatText("{0}{1}", Translate("STRING_LV"), Rules().GetPoolLevel()));
    if (const auto* sprite = ElderTreeUtil::GetPoolSprite(PoolPanelShown()))
        poolImage->SetSprite(*sprite);
    poolHighlight->SetActive(PoolPanelShown());
    if (PoolPanelShown()) {
        RefreshPoolUpgradePanel();
    } else {
        RefreshFactionUpgradePanel();
    }
    RefreshLevelUpButton();
}

void ElderTreeScene::RefreshPoolUpgradePanel() {
    ElderTreeUtil& rules = Rules();
    const int level = rules.GetPoolLevel();
    const auto current = rules.GetTotalBonusPoolAtLevel(level);
    const auto next = rules.GetTotalBonusPoolAtLevel(level + 1);
    poolStatHp->SetText(
        Pair(StatOf(current, StatType::MaxHp), StatOf(next, StatType::MaxHp), false));
    poolStatAttack->SetText(
        Pair(StatOf(current, StatType::Attack), StatOf(next, StatType::Attack), false));
    poolStatDefence->SetText(
        Pair(StatOf(current, StatType::Defence), StatOf(next, StatType::Defence), false));
    const int currentMax = rules.GetMaxFactionLevelAtPoolLevel(level);
    const int nextMax = rules.GetMaxFactionLevelAtPoolLevel(level + 1);
    limitLevelText->GetNode()->SetActive(nextMax >= 1);
    limitLevelText->SetText(Engine::FormatText("{0}: {1}<color={2}>(+{3})</color>",
                                               Translate("STRING_ELDER_BONUS_LIMIT"), currentMax,
                                               kNextColour, nextMax - currentMax));
    SetOwnedPrice(*poolPrice, rules.GetCostLevelUpPoolAtLevel(level + 1));
}

void ElderTreeScene::RefreshFactionUpgradePanel() {
    ElderTreeUtil& rules = Rules();
    const RaceCharacterType race = selectedRace;
    const int level = rules.GetBranchLevel(race);
    titleText->SetText(RaceCharacterUtil::TryInstance()
                           ? RaceCharacterUtil::Instance().GetTextWithColor(race)
                           : LocalizationUtilitites::GetNameText(race));
    if (const auto* board = ElderTreeUtil::GetBackgroundFaction(race))
        backgroundScroller->SetSprite(*board);
    const auto plus = rules.GetTotalPlusBonusBranchAtLevel(level);
    const auto nextPlus = rules.GetTotalPlusBonusBranchAtLevel(level + 1);
    const auto percent = rules.GetTotalPercentBonusBranchAtLevel(level);
    const auto nextPercent = rules.GetTotalPercentBonusBranchAtLevel(level + 1);
    const auto line = [&](StatType type) {
        return Engine::FormatText("{0}   {1}",
                                  Pair(StatOf(plus, type), StatOf(nextPlus, type), false),
                                  Pair(StatOf(percent, type), StatOf(nextPercent, type), true));
    };
    factionStatHp->SetText(line(StatType::MaxHp));
    factionStatAttack->SetText(line(StatType::Attack));
    factionStatDefence->SetText(line(StatType::Defence));
    errorLevelUp = rules.GetLevelUpError(race);
    SetOwnedPrice(*factionPrice, rules.GetCostLevelUpBranchAtLevel(level + 1));

    // The branch's skills: unlocked ones show their level, locked ones the level that opens them.
    struct SkillCard {
        std::string skillId;
        bool unlocked = false;
        int levelShow = 0;
    };
    std::vector<SkillCard> skills;
    const ConfigAll& config = GameData::Config();
    if (const ElderTreeConfig* row = rules.GetBranchConfig(race)) {
        for (const std::string& skillId : row->skills) {
            const auto* skill = config.ElderTreeSkillRef.Find(skillId);
            if (!skill || !*skill) continue;
            const auto& unlock = (*skill)->unlockLevel;
            if (unlock.empty()) {
                skills.push_back({skillId, true, 0});
                continue;
            }
            const int n = static_cast<int>(std::count_if(unlock.begin(), unlock.end(),
                                                         [level](int at) { return at <= level; }));
            skills.push_back({skillId, n > 0, n > 0 ? n : unlock.front()});
        }
    }
    ContainerUtilities::UpdateContainer<Engine::Node, SkillCard>(
        skillItems, skillTemplate.Ptr(), *skillRow, skills,
        [this, race](Engine::Node& node, const SkillCard& card) {
            auto icon = node.Require("icon")->Get<Engine::UiImage>();
            if (const auto* sprite = ElderTreeUtil::GetSkillIcon(card.skillId))
                icon->SetSprite(*sprite);
            icon->greyed = !card.unlocked;
            auto label = node.Require("level")->Get<Engine::Label>();
            label->SetText(card.unlocked ? Engine::FormatText("{0:N0}", card.levelShow)
                                         : Engine::FormatText("{0}{1}", Translate("STRING_LV"),
                                                              card.levelShow));
            label->SetTextColour(card.unlocked ? glm::vec4(1, 1, 1, 1)
                                               : glm::vec4(1, 0.35F, 0.35F, 1));
            node.Require("lock")->SetActive(!card.unlocked);
            node.Get<Engine::Button>()->onClick = [this, race, id = card.skillId] {
                PlayUiSound(UiClipId::UI_tap);
                OnTapSkill(race, id);
            };
        });

    // The heroes the branch strengthens: those met first, then the rest by id.
    struct HeroCard {
        std::string followerId;
        bool unlocked = false;
        int star = 0;
    };
    std::vector<HeroCard> heroes;
    const User* save = GameData::TrySave();
    for (const auto& hero : config.FollowerCharacter) {
        if (!hero || hero->race != race || hero->rarity <= RarityCharacter::RareP) continue;
        const Engine::Ref<LibraryItemData>* met =
            save && save->library ? save->library->unlockedCharacters.Find(hero->followerId)
                                  : nullptr;
        if (met && *met) {
            heroes.push_back({hero->followerId, true, (*met)->maxStarReach});
            continue;
        }
        int star = 0;
        for (const auto& limit : config.StarLimit) {
            if (limit && limit->rarity == hero->rarity) star = limit->minStar;
        }
        if (star >= kLowestStarShown) heroes.push_back({hero->followerId, false, star});
    }
    Utilities::StableSort(heroes, [](const HeroCard& a, const HeroCard& b) {
        if (a.unlocked != b.unlocked) return a.unlocked;
        return a.followerId < b.followerId;
    });
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, HeroCard>(
        heroCards, heroCardTemplate.Ptr(), *heroScroller->GetNode()->Require("content"), heroes,
        [](CharacterCardViewItem& view, const HeroCard& card) {
            view.SetItemData(card.followerId, card.star);
            view.SetEnable(card.unlocked, false);
        });
}

void ElderTreeScene::RefreshLevelUpButton() {
    if (PoolPanelShown()) {
        levelUpButton->GetNode()->SetActive(true);
        deactiveLevelUpButton->GetNode()->SetActive(false);
        resetButton->GetNode()->SetActive(false);
        levelUpReddot->SetActive(false);
        return;
    }
    if (!factionUpgradePanel->ActiveSelf()) return;
    const bool can = errorLevelUp.empty();
    levelUpButton->GetNode()->SetActive(can);
    deactiveLevelUpButton->GetNode()->SetActive(!can);
    resetButton->GetNode()->SetActive(Rules().GetBranchLevel(selectedRace) > 0);
    levelUpReddot->SetActive(can);
}

void ElderTreeScene::OnTapPool() {
    PlayUiSound(UiClipId::UI_tap);
    if (PoolPanelShown()) return;
    ElderTreeManager::Instance().LevelUpSync();
    if (!hasData) return;
    ShowPoolPanel();
    Refresh();
}

void ElderTreeScene::OnTapFaction(RaceCharacterType race) {
    PlayUiSound(UiClipId::UI_tap);
    if (!PoolPanelShown() && selectedRace == race) return;
    ElderTreeManager::Instance().LevelUpSync();
    if (!hasData) return;
    const auto found = dictElderTreeFaction.find(race);
    if (found == dictElderTreeFaction.end()) return;
    if (found->second->CanChoose()) {
        ShowFactionPanel(race);
        Refresh();
        return;
    }
    // The same hint serves a branch the pool has not reached and one the campaign has not.
    const ElderTreeConfig* row = Rules().GetBranchConfig(race);
    const ConfigAll& config = GameData::Config();
    const int poolNeed =
        config.ElderTreeConst ? config.ElderTreeConst->levelPoolToLevelUpFaction : 0;
    const int stage = Utilities::GetPreviousStage(row ? row->unlockSkillStageRequire : 0);
    const std::string text = Engine::FormatText(Translate("STRING_ELDER_BRANCH_UNLOCK"), poolNeed,
                                                stage / 1000, stage % 1000);
    if (auto* tip = ToolTipController::TryInstance()) {
        tip->ShowToolTipMessage(text);
    } else {
        HeroUi::Toast(text);
    }
}

void ElderTreeScene::OnTapLevelUp() {
    PlayUiSound(UiClipId::levelup_character);
    ElderTreeManager& manager = ElderTreeManager::Instance();
    if (PoolPanelShown()) {
        const User* save = GameData::TrySave();
        const auto cost = Rules().GetCostLevelUpPoolAtLevel(Rules().GetPoolLevel() + 1);
        if (!save || !UserSaveUtilities::EnoughItems(*save, cost)) {
            HeroUi::Toast(Translate("STRING_EDLER_POOL_LEVELUP_NEED_COST"));
            return;
        }
        manager.LevelUpPoolLocal();
    } else if (factionUpgradePanel->ActiveSelf()) {
        // The hold keeps firing after the last allowed level; the rules stop it here.
        if (!Rules().GetLevelUpError(selectedRace).empty()) {
            levelUpButton->StopHoldRoutine();
            Refresh();
            return;
        }
        manager.LevelUpBranchLocal(selectedRace);
    } else {
        return;
    }
    Refresh();
}

void ElderTreeScene::OnTapDeactiveLevelUp() {
    if (factionUpgradePanel->ActiveSelf() && !errorLevelUp.empty()) HeroUi::Toast(errorLevelUp);
}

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

Engine::Task<> ElderTreeScene::OnTapReset() {
    if (!factionUpgradePanel->ActiveSelf()) co_return;
    if (!co_await ElderTreeManager::Instance().LevelUpSync()) co_return;
    const RaceCharacterType race = selectedRace;
    auto data = std::make_shared<PopupElderTreeResetSkill::ViewData>();
    data->race = race;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupElderTreeResetSkill::kScene), data);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const auto envelope = co_await ElderTreeManager::Instance().ResetSkill(race);
    if (!envelope) co_return;
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems = envelope->rewards;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), reward);
    Refresh();
}

void ElderTreeScene::CheckTutorial() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial || !tutorial->IsFeatureTutorialActive(std::string(kTutorialFeature))) return;
    tutorial->ShowStageTutorial(std::string(kTutorialFeature), kTutorialLevelUpStep,
                                levelUpButton->GetNode(), [] {
                                    if (TutorialManager* done = TutorialManager::Instance())
                                        done->SaveCompletedFeaturePart(
                                            std::string(kTutorialFeature), kTutorialCompletedPart);
                                });
}

Engine::Task<> ElderTreeScene::CheckTriggerClaimElderTreeSpirit() {
    if (!Rules().CanClaimMoreElderTreeSpirit()) {
        Engine::LogInfo(Engine::LogChannel::General, "Nor more elder tree spirit to claim");
        CheckTutorial();
        co_return;
    }
    co_await Engine::WaitUntil([this] { return IsAsyncComplete; });
    co_await Engine::NextFrame();
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupClaimElderTree::kScene));
}

// ---- Spirit popup ---------------------------------------------------------------------------

void PopupClaimElderTree::OnAwake() {
    claimButton->onClick = Call(&PopupClaimElderTree::OnTapClaim);
    backgroundButton->onClick = Call(&PopupClaimElderTree::OnKeyBack);
    cellTemplate->SetActive(false);
    IsAsyncComplete = true;
}

void PopupClaimElderTree::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    spiritData.clear();
    total.clear();
    const ConfigAll& config = GameData::Config();
    if (auto* spirits = ElderTreeManager::Instance().GetElderTreeSpiritData()) {
        for (const auto& spirit : *spirits) {
            if (!spirit) continue;
            for (int star : spirit->stars) {
                const auto* row = config.ElderTreeSpiritConfigRef.Find(star);
                // Stars without a reward row give nothing and show nothing.
                if (!row || !*row) continue;
                std::vector<Item> items((*row)->reward.begin(), (*row)->reward.end());
                UserSaveUtilities::Join(total, items);
                spiritData.push_back({spirit->followerId, star, std::move(items)});
            }
        }
    }
    Utilities::StableSort(spiritData, [](const SpiritCell& a, const SpiritCell& b) {
        if (a.star != b.star) return a.star > b.star;
        return a.characterId > b.characterId;
    });
    IsAsyncComplete = true;
    Refresh();
}

void PopupClaimElderTree::Refresh() {
    if (total.empty()) {
        priceItem->InitPlusNormal("CUR14", 0);
    } else {
        priceItem->InitPlusNormal(total.front().itemId, total.front().number);
    }
    ContainerUtilities::UpdateContainer<Engine::Node, SpiritCell>(
        cells, cellTemplate.Ptr(), *scroller->GetNode()->Require("content"), spiritData,
        [](Engine::Node& node, const SpiritCell& cell) {
            HeroUi::CardIn(*node.FindDeep("cardBox")).SetItemData(cell.characterId, cell.star);
            auto price = node.FindDeep("reward")->Get<PriceItem>();
            if (cell.items.empty()) {
                price->InitPlusNormal("CUR14", 0);
            } else {
                price->InitPlusNormal(cell.items.front().itemId, cell.items.front().number);
            }
        });
    claimButton->SetInteractable(!spiritData.empty() && !claiming);
}

Engine::Task<> PopupClaimElderTree::OnTapClaim() {
    if (claiming) co_return;
    claiming = true;
    LoadingSession loading;
    const auto envelope = co_await ElderTreeManager::Instance().ClaimAllSpirit();
    loading.End();
    claiming = false;
    if (!envelope) {
        // The player must be able to leave a popup whose claim was refused.
        auto message = std::make_shared<PopupMessage::MessageData>();
        message->Title = "STRING_NOTICE";
        message->Message = "STRING_ELDER_SPIRIT_CLAIM_FAILED";
        message->Yes = "STRING_CONFIRMATION";
        spiritData.clear();
        Refresh();
        co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                                message);
        co_return;
    }
    spiritData.clear();
    auto reward = std::make_shared<PopupReward::PopupRewardData>();
    reward->DictRewardItems = envelope->rewards;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), reward);
    OnKeyBack();
}

void PopupClaimElderTree::OnKeyBack() {
    // Leaving with spirits left claims them.
    if (!spiritData.empty()) {
        OnTapClaim();
        return;
    }
    if (claiming) return;
    Controller::OnKeyBack();
}

// ---- Reset popup ----------------------------------------------------------------------------

void PopupElderTreeResetSkill::OnAwake() {
    confirmButton->onClick = Call(&PopupElderTreeResetSkill::OnTapConfirm);
    cancelButton->onClick = Call(&PopupElderTreeResetSkill::OnKeyBack);
    priceTemplate->GetNode()->SetActive(false);
}

void PopupElderTreeResetSkill::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    auto view = std::dynamic_pointer_cast<ViewData>(data);
    if (!view) throw std::invalid_argument("the reset popup needs its branch");
    ElderTreeUtil& rules = Rules();
    const auto refund = rules.GetAllItemWhenResetBranch(view->race);
    cost = rules.GetFeeResetSkill();
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        prices, priceTemplate.Ptr(), *refundRow, refund,
        [](PriceItem& price, const Item& item) { price.InitNormal(item.itemId, item.number); });
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetRaceIcon(view->race)) raceImage->SetSprite(*sprite);
    }
    desText->GetNode()->SetActive(!cost.empty());
    feePrice->GetNode()->SetActive(!cost.empty());
    if (!cost.empty()) {
        feePrice->Init(cost.front().itemId, cost.front().number);
        std::string fee;
        for (const Item& item : cost) {
            fee += Engine::FormatText("{0}{1} {2}", fee.empty() ? "" : ", ",
                                      Engine::FormatText("{0:N0}", item.number),
                                      Translate("TOOLTIP_NAME_" + item.itemId));
        }
        const std::string raceName =
            RaceCharacterUtil::TryInstance()
                ? RaceCharacterUtil::Instance().GetTextWithColor(view->race)
                : LocalizationUtilitites::GetNameText(view->race);
        desText->SetText(
            Engine::FormatText(Translate("STRING_ELDER_LEVEL_RESET_DESC"), fee, raceName));
    }
    IsAsyncComplete = true;
}

Engine::Task<> PopupElderTreeResetSkill::OnTapConfirm() {
    const User* save = GameData::TrySave();
    if (save && UserSaveUtilities::EnoughItems(*save, cost)) {
        returnData->Result = ReturnedData::YES;
        OnKeyBack();
        co_return;
    }
    auto message = std::make_shared<PopupMessage::MessageData>();
    message->Title = "STRING_NOTICE";
    message->Message = "POPUP_NOT_ENOUGH_CURRENCY";
    message->Yes = "STRING_CONFIRMATION";
    message->No = "STRING_CANCEL";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), message);
    if (answer && answer->Result == ReturnedData::YES)
        Pending("shop", "open the gem shop from the elder tree reset");
}

}  // namespace Velkar
