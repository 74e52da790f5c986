/*
 * Runs the guild skill screen and its reset popup. Opening it exports the saved levels into
 * currentData, which the panels draw from, while totals and prices are asked of GuildUtilitites. A
 * level is bought locally first and SkillResearchSync settles it with the server later, on a range
 * switch, a reset, leaving or hiding. Because currentData is a copy, purchases and resets must
 * update the panels as well as the save. Slides and fades share one animation group, so a tap can
 * finish them early; detailOpen and passiveOpen change as soon as a slide or fade starts.
 */
#include "guild/skills/guild_skill_scene.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "guild/common/guild_fetch.h"
#include "guild/guild_utilitites.h"
#include "guild/screens/guild_screen_util.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/guild/guild_config.h"
#include "records/guild/guild_save.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/menu/overlay_menu_service.h"
#include "services/power/combat_power.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGrey{0.55f, 0.55f, 0.6f, 1};
// The slide moves the detail panel; the shorter fade shows and hides the passive panel.
constexpr double kSlideSeconds = 0.5;
constexpr double kFadeSeconds = 0.2;

const GuildSkillConfig* Row(std::string_view skillId) {
    const ConfigAll* config = GameData::TryConfig();
    if (config == nullptr) return nullptr;
    const auto* row = config->GuildSkillConfigRef.Find(std::string(skillId));
    return row ? row->TryGet() : nullptr;
}

// A research level changes what every hero of its range is worth: the account's power is worked
// out again and shown at once, as it would be at the next start.
void RecountPower() {
    // The reset comes first, so the recount starts from cleared team figures. Without a server
    // manager the recount is skipped and only the reset takes place.
    CalculatorCombatPower::ResetAllCombatPowerTeam();
    if (ServerManager::HasInstance())
        ServerManager::Instance().UpdateCombatPower(
            CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
}

std::string LevelText(int level) {
    return GuildScreens::Tr("STRING_LV") + std::to_string(level);
}

}  // namespace

// Sorts the saved skills into one panel per range, skipping records without a config row. With no
// save or guild the result has no panels but still carries onClick.
std::shared_ptr<GuildSkillScene::ViewData> GuildSkillScene::ExportData(
    std::function<void(RangeType, const std::string&)> onClick) {
    auto data = std::make_shared<ViewData>();
    data->onClick = std::move(onClick);
    const User* save = GameData::TrySave();
    if (save == nullptr || !save->guild) return data;
    for (const auto& skill : save->guild->guildSkills) {
        const GuildSkillConfig* row = skill ? Row(skill->id) : nullptr;
        if (row == nullptr) continue;
        // The slot is filled on the first skill of a range, so a range without skills has no
        // entry; code that looks one up must cope with that.
        auto& panel = data->data[row->range];
        if (!panel) {
            panel = std::make_shared<PanelSkillView::ViewData>();
            const RangeType range = row->range;
            // Captures a copy of the callback and the range, not the shared data: the data owns
            // this panel, so holding it here would form a cycle that is never freed.
            panel->onClick = [tap = data->onClick, range](const std::string& id) {
                if (tap) tap(range, id);
            };
        }
        panel->Add(skill->id, skill->level);
    }
    return data;
}

// Sets up what lasts as long as the scene: the two range views, the button handlers and the hidden
// start state. skillViews must be filled before OnActive, which chooses a range at once.
void GuildSkillScene::OnAwake() {
    Controller::OnAwake();
    animationGroup = std::make_unique<AnimationRoutineGroup>(*this);
    skillViews[RangeType::Close] = {RangeType::Close,   closeTab.Ptr(),   closeTabImage.Ptr(),
                                    closeTabText.Ptr(), closePanel.Ptr(), closeLevelText.Ptr()};
    skillViews[RangeType::Far] = {RangeType::Far,   farTab.Ptr(),   farTabImage.Ptr(),
                                  farTabText.Ptr(), farPanel.Ptr(), farLevelText.Ptr()};
    const auto range = Call(&GuildSkillScene::OnTapRange);
    closeTab->onClick = [range] { range(RangeType::Close); };
    farTab->onClick = [range] { range(RangeType::Far); };
    backButton->onClick = [this] { OnKeyBack(); };
    detailShield->onClick = [this] { OnTapBackgroundSkillDetail(); };
    levelUpButton->OnClick = [this] { OnTapLevelUp(); };
    levelUpButton->OnHold = [this] { OnTapLevelUp(); };
    levelUpButton->intervalHolding = true;
    // Both states stay tappable. In the inactive one the tap still reaches OnTapReset, which can
    // then explain that there is nothing to reset.
    resetButton->configs = {
        {.status = StatusButton::CantActive,
         .text = "STRING_GUILD_SKILL_RESET",
         .interactable = true,
         .background = "secondary"},
        {.status = StatusButton::CanActive,
         .text = "STRING_GUILD_SKILL_RESET",
         .interactable = true,
         .background = "danger"},
    };
    itemContainer->Init({"CUR2", "CUR18"});
    // The detail parts stay hidden until a skill is tapped; OpenDetailPanel and OpenSkillPanel
    // bring them up.
    skillDescriptionView->GetNode()->SetActive(false);
    skillDescriptionPanel->GetNode()->SetActive(false);
    detailShield->GetNode()->SetActive(false);
    levelUpButton->GetNode()->SetActive(false);
}

void GuildSkillScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    IsAsyncComplete = true;
    currentData =
        ExportData([this](RangeType range, const std::string& id) { OnTapSkill(range, id); });
    // Clears the range left from an earlier visit. Otherwise OnTapRange would find Close already
    // chosen and return without drawing the new data.
    currentRange = RangeType::Unknown;
    (void)OnTapRange(RangeType::Close);
}

// Tweens started here go through the group, since that is what the tap handlers finish early. A
// tween run outside it would escape them.
void GuildSkillScene::Animate(Engine::Tween tween) {
    animationGroup->AddToGroup(std::make_shared<TweenAnimationProgress>(std::move(tween)));
}

Engine::Task<> GuildSkillScene::OnTapRange(RangeType range) {
    if (range == currentRange) co_return;
    // Each range shows the levels the server has taken; the answer does not hold the switch.
    co_await GuildManager::Instance().SkillResearchSync();
    currentRange = range;
    // This call settles what is already moving, and the one after the closing calls settles the
    // slides they start, so the new range appears without waiting for them.
    animationGroup->ForceCompleteAll();
    if (detailOpen) CloseDetailPanel();
    if (passiveOpen) CloseSkillPanel();
    animationGroup->ForceCompleteAll();
    for (auto& [key, view] : skillViews) {
        const bool chosen = key == range;
        view.panel->GetNode()->SetActive(chosen);
        // The chosen range's picture and writing are white, the other's grey.
        view.imageButton->colour = chosen ? kWhite : kGrey;
        view.textButton->SetTextColour(chosen ? kWhite : kGrey);
        view.levelText->SetTextColour(chosen ? kWhite : kGrey);
    }
    backgroundImage->SetSprite(
        std::string(GuildUtilitites::GetBackgroundRangeSkill(static_cast<int>(range))));
    RefreshSkillPanel();
}

// Reads the state RefreshSkillPanel last gave the button, so it is as recent as that refresh.
bool GuildSkillScene::ResetActive() const {
    return resetButton->Current() == StatusButton::CanActive;
}

// Totals come from the save and the panels from currentData, so both must be up to date before
// this is called. The reset button follows the current range alone, not the overall total.
void GuildSkillScene::RefreshSkillPanel() {
    totalLevelText->SetText(LevelText(GuildUtilitites::GetWisdomLevel()));
    for (auto& [range, view] : skillViews) {
        view.levelText->SetText(LevelText(GuildUtilitites::GetWisdomLevel(range)));
        const auto found = currentData->data.find(range);
        view.panel->Init(found != currentData->data.end()
                             ? found->second
                             : std::make_shared<PanelSkillView::ViewData>());
    }
    const bool any = GuildUtilitites::GetWisdomLevel(currentRange) > 0;
    resetButton->Init(any ? StatusButton::CanActive : StatusButton::CantActive,
                      Call(&GuildSkillScene::OnTapReset));
}

// The order of the tests matters. An empty id means no skill is chosen. IsCanLevelUp comes before
// the price because a skill at its cap has an empty price, which must not pass as affordable. The
// save is checked before it is dereferenced. The two reasons for a refusal are not used here.
void GuildSkillScene::RefreshLevelUpButton() {
    const std::string id = skillDescriptionView->CurrentSkillId();
    const int level = skillDescriptionView->CurrentSkillLevel();
    int previous = -1;
    int guild = -1;
    const User* save = GameData::TrySave();
    const bool can =
        !id.empty() && GuildUtilitites::IsCanLevelUp(id, level, previous, guild) &&
        save != nullptr &&
        UserSaveUtilities::EnoughItems(*save, GuildUtilitites::GetSkillCostResearch(id, level));
    levelUpButton->SetInteractable(can);
}

void GuildSkillScene::OnTapSkill(RangeType range, const std::string& skillId) {
    // A tap during an animation only finishes it; the skill has to be tapped again to open.
    if (animationGroup->TryForceCompleteAll()) return;
    const auto found = currentData->data.find(range);
    if (found == currentData->data.end() || !found->second) return;
    const SkillDetailView::ViewData* model = nullptr;
    for (const auto& skill : found->second->skillData)
        if (skill.id == skillId) model = &skill;
    if (model == nullptr) return;
    // Must come before RefreshLevelUpButton, which reads the chosen id and level back from this
    // view.
    skillDescriptionView->Init({.id = model->id, .level = model->level});
    skillViews.at(range).panel->OnTap(skillId);
    const bool final = GuildUtilitites::IsFinalSkill(skillId);
    const GuildSkillConfig* row = Row(skillId);
    if (final && row != nullptr)
        skillDescriptionPanel->Show({.currentIndex = model->level,
                                     .skillId = skillId,
                                     .passiveSkillIds = {row->skills.begin(), row->skills.end()}});
    RefreshLevelUpButton();
    // With the details already open, tapping another skill only swaps their content. The passive
    // panel follows the kind of skill: it opens for the final one of a range and closes for the
    // others.
    if (!detailOpen) OpenDetailPanel();
    if (final && !passiveOpen) OpenSkillPanel();
    if (!final && passiveOpen) CloseSkillPanel();
}

// Serves both a click and a hold. The sound plays first, so it is heard even when LevelUpSkill
// turns the request down.
void GuildSkillScene::OnTapLevelUp() {
    PlayUiSound(UiClipId::levelup_character);
    const std::string id = skillDescriptionView->CurrentSkillId();
    if (Row(id) != nullptr) LevelUpSkill(id);
}

void GuildSkillScene::LevelUpSkill(const std::string& skillId) {
    const GuildSkillConfig* row = Row(skillId);
    // The button state is the gate for buying. Each purchase ends by refreshing it, so a continued
    // hold stops here once the next level is not allowed or not affordable.
    if (row == nullptr || !levelUpButton->Interactable()) return;
    const auto view = skillViews.find(row->range);
    const auto data = currentData->data.find(row->range);
    if (view == skillViews.end() || data == currentData->data.end() || !data->second) return;
    // The view, its data and the skill's entry are all confirmed before anything is bought, so no
    // level is spent that this screen could not show.
    const bool known = std::ranges::any_of(data->second->skillData,
                                           [&](const auto& skill) { return skill.id == skillId; });
    if (!known) return;
    // The purchase comes first, since the refreshes below read the levels and items from the save.
    GuildManager::Instance().SkillResearchLocal(skillId);
    view->second.panel->OnLevelUp(skillId);
    view->second.panel->OnTap(skillId);
    skillDescriptionView->OnLevelUp();
    if (GuildUtilitites::IsFinalSkill(skillId)) {
        // Reads the level after OnLevelUp on the description view.
        skillDescriptionPanel->Show({.currentIndex = skillDescriptionView->CurrentSkillLevel(),
                                     .skillId = skillId,
                                     .passiveSkillIds = {row->skills.begin(), row->skills.end()}});
    } else {
        RecountPower();
    }
    RefreshSkillPanel();
    RefreshLevelUpButton();
}

// Resets one range: unsent levels are settled, the player confirms the refund, the server resets,
// and then the screen is brought into line. Each step that fails or is declined ends the routine
// before the next.
Engine::Task<> GuildSkillScene::OnTapReset() {
    animationGroup->ForceCompleteAll();
    if (detailOpen) CloseDetailPanel();
    if (passiveOpen) CloseSkillPanel();
    // Copied because currentRange may change while the routine is suspended, and the rest must
    // concern the range the player asked about.
    const RangeType range = currentRange;
    if (!co_await GuildManager::Instance().SkillResearchSync()) co_return;
    if (GuildUtilitites::GetWisdomLevel(range) < 1) {
        ToastMessageController::ShowMiddle(GuildScreens::Tr("STRING_NO_SKILL_CAN_RESET"));
        co_return;
    }
    auto ask = std::make_shared<PopupGuildResetSkill::ViewData>();
    ask->type = range;
    // This refund is worked out locally for the question; the rewards shown afterwards are those
    // in the server's response.
    ask->item = GuildUtilitites::GetItemReceiveReset(range);
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupGuildResetSkill::kScene), ask);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    const auto response =
        co_await GuildFetch(GuildManager::Instance().SkillReset({.type = Engine::EnumName(range)}));
    if (!response) co_return;
    RecountPower();
    auto rewards = std::make_shared<PopupReward::PopupRewardData>();
    rewards->DictRewardItems = response->rewards;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), rewards);
    // currentData was exported when the screen opened and does not follow the save, so its levels
    // are set to 0 by hand before the panel redraws.
    if (const auto found = currentData->data.find(range); found != currentData->data.end())
        for (auto& skill : found->second->skillData) skill.level = 0;
    skillViews.at(range).panel->OnReset();
    RefreshSkillPanel();
    RefreshLevelUpButton();
}

void GuildSkillScene::OnTapBackgroundSkillDetail() {
    PlayUiSound(UiClipId::UI_pop_close);
    // The first tap during an animation ends it, and a later one closes the panels.
    if (animationGroup->TryForceCompleteAll()) return;
    if (passiveOpen) CloseSkillPanel();
    if (detailOpen) CloseDetailPanel();
}

void GuildSkillScene::OnKeyBack() {
    (void)Back();
}

// Going back peels off one layer at a time: a running animation, then the open panels, then the
// screen. If the sync fails, the screen stays open.
Engine::Task<> GuildSkillScene::Back() {
    if (animationGroup->TryForceCompleteAll()) co_return;
    if (!detailOpen && !passiveOpen) {
        // The screen closes only once the server has every level bought on it.
        if (co_await GuildManager::Instance().SkillResearchSync()) Controller::OnKeyBack();
        co_return;
    }
    if (detailOpen) CloseDetailPanel();
    if (passiveOpen) CloseSkillPanel();
}

// Hiding does not wait for the answer, so the task's result is dropped. It also covers a scene
// that is hidden without passing through Back.
void GuildSkillScene::OnHidden() {
    Controller::OnHidden();
    if (auto* guild = GuildManager::TryInstance()) (void)guild->SkillResearchSync();
}

void GuildSkillScene::OpenDetailPanel() {
    detailOpen = true;
    skillDescriptionView->GetNode()->SetActive(true);
    detailShield->GetNode()->SetActive(true);
    chooseHint->SetActive(false);
    Engine::Node& group = skillDescriptionView->AnimationTransform();
    // Placed explicitly, so the slide starts from the hidden position wherever an interrupted one
    // left the panel.
    group.SetLocalPosition({0, kDetailHidden, 0});
    auto tween = Engine::MoveLocal(group, {0, kDetailShown, 0}, kSlideSeconds);
    // The button waits for the end of the slide, so no level can be bought while the panel is
    // still moving in.
    tween.OnComplete([button = levelUpButton.Ptr()] { button->GetNode()->SetActive(true); });
    Animate(std::move(tween));
}

// The level-up button goes at once, but the view and the shield stay active until the slide ends;
// the hint returns at that same moment.
void GuildSkillScene::CloseDetailPanel() {
    detailOpen = false;
    if (auto panel = skillViews.find(currentRange); panel != skillViews.end())
        panel->second.panel->OnTap(std::string());
    levelUpButton->GetNode()->SetActive(false);
    Engine::Node& group = skillDescriptionView->AnimationTransform();
    group.SetLocalPosition({0, kDetailShown, 0});
    auto tween = Engine::MoveLocal(group, {0, kDetailHidden, 0}, kSlideSeconds);
    tween.OnComplete(
        [hint = chooseHint.Ptr(), view = skillDescriptionView.Ptr(), shield = detailShield.Ptr()] {
            hint->SetActive(true);
            view->GetNode()->SetActive(false);
            shield->GetNode()->SetActive(false);
        });
    Animate(std::move(tween));
}

void GuildSkillScene::OpenSkillPanel() {
    passiveOpen = true;
    skillDescriptionPanel->GetNode()->SetActive(true);
    // Set to 0 before the fade, because an earlier showing may have left another value.
    skillDescriptionPanel->CanvasGroup().alpha = 0;
    Animate(Engine::FadeTo(skillDescriptionPanel->CanvasGroup(), 1, kFadeSeconds));
}

void GuildSkillScene::CloseSkillPanel() {
    passiveOpen = false;
    skillDescriptionPanel->CanvasGroup().alpha = 1;
    auto tween = Engine::FadeTo(skillDescriptionPanel->CanvasGroup(), 0, kFadeSeconds);
    // The node is switched off only after the fade; doing it sooner would cut the fade short.
    tween.OnComplete([panel = skillDescriptionPanel.Ptr()] { panel->GetNode()->SetActive(false); });
    Animate(std::move(tween));
}

// ---- Reset popup --------------------------------------------------------------------------

void PopupGuildResetSkill::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    cancelButton->onClick = [this] { OnKeyBack(); };
    // Only this button writes YES, and it does so before closing, because OnTapReset reads the
    // result afterwards. Close and cancel leave the result alone.
    confirmButton->onClick = [this] {
        returnData->Result = ReturnedData::YES;
        SceneManager::Instance().Close(kScene);
    };
    refundTemplate->GetNode()->SetActive(false);
}

void PopupGuildResetSkill::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    auto view = std::dynamic_pointer_cast<ViewData>(data);
    // Missing data or data of another type becomes an empty view, so the popup opens without
    // refund cells rather than reading a null pointer.
    if (!view) view = std::make_shared<ViewData>();
    const std::string range = Engine::EnumName(view->type);
    // The range's name serves as the icon id; if no icon is found, it is used as the sprite name
    // instead. Without an icon manager the picture is left as it was.
    if (auto* icons = IconManager::TryInstance()) {
        if (const Engine::Sprite* sprite = icons->GetItemIcon(range)) {
            rangeImage->SetSprite(*sprite);
        } else {
            rangeImage->SetSprite(range);
        }
    }
    // Removes the cells of an earlier opening, so refunds do not pile up when the popup is shown
    // again.
    for (const auto& cell : cells) cell->Destroy();
    cells.clear();
    const auto parent = refundTemplate->GetNode()->ParentPtr();
    for (const Item& item : view->item) {
        auto node = Engine::Instantiate(refundTemplate->NodePtr(), parent);
        // The template was switched off in OnAwake, so each copy is switched on here.
        node->SetActive(true);
        node->Get<PriceItem>()->InitNormal(item.itemId, item.number);
        cells.push_back(std::move(node));
    }
    IsAsyncComplete = true;
}

}  // namespace Velkar
