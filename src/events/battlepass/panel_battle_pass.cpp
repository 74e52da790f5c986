/*
 * Draws the season panel and runs its claim. Init is the redraw: it takes the pass from the save
 * and the levels from the season config, reuses the rows it made before, and starts the countdown
 * and the scroll. A tap on a row leads to one request that claims everything reached; the answer
 * goes into the save first, and Init then draws from it. Purchases go through the popup, whose
 * callback refreshes the whole scene. The purchase button obeys isOutOftime, which SetTimeView
 * alone sets.
 */
#include "events/battlepass/panel_battle_pass.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "events/battlepass/battle_pass_item.h"
#include "events/battlepass/battle_pass_quest_page.h"
#include "events/battlepass/battle_pass_rules.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/battlepass/popup_premium_battle_pass.h"
#include "events/pass/battle_pass_utils.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/shop/store_wire.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_events.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/popups/info_scene.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeature = "f_battle_pass";
constexpr double kOneSecondMs = 1000;

// Looks the pass up in the save on each call and gives null without a save or a pass. A claim
// replaces the pass in the save, so fetch the pointer again after a co_await instead of keeping
// it.
const BattlePassReponse* Pass() {
    const User* save = GameData::TrySave();
    return save && save->battlePass ? save->battlePass.TryGet() : nullptr;
}

void LogPassEvent(std::string questName, std::string reward) {
    EventCustomEvents event;
    event.custom_event_name = "BattlePass";
    if (!questName.empty()) event.quest_name = std::move(questName);
    if (!reward.empty()) event.quest_reward = std::move(reward);
    AnalyticManager::LogEvent(event);
}

}  // namespace

// ---- Level info ----

void BattlePassLevelInfor::OnAwake() {
    btnCloseLevelInfo->onClick = Call(&BattlePassLevelInfor::OnClose);
    root->SetActive(false);
}

void BattlePassLevelInfor::Show() {
    // Without a pass the points count as 0. With 130 points and a threshold of 200 the second
    // label reads 70; past the threshold the clamp keeps it at 0.
    const int points = Pass() ? Pass()->point : 0;
    root->SetActive(true);
    txtCurentPassLevel->SetText(std::to_string(BattlePassUtils::GetRealLevel()));
    txtNextLevelRequire->SetText(
        std::to_string(std::max(0, BattlePassUtils::GetMinScore(points) - points)));
}

void BattlePassLevelInfor::OnClose() {
    root->SetActive(false);
}

bool BattlePassLevelInfor::IsShowing() const {
    return root->ActiveSelf();
}

// ---- Season panel ----

void PanelBattlePass::OnAwake() {
    btnInfo->onClick = Call(&PanelBattlePass::OpenRules);
    btnPurchase->onClick = Call(&PanelBattlePass::OnPurchaseClick);
    btnLevel->onClick = Call(&PanelBattlePass::OnLevelClick);
    // The cell width is read once from the template; Init multiplies it by the number of rows to
    // size the track.
    valueXPrefabItem = battlePassItemPrefab->GetNode()->Get<Engine::RectTransform>()->SizeDelta().x;
    battlePassItemPrefab->GetNode()->SetActive(false);
}

void PanelBattlePass::OpenRules() {
    auto info = std::make_shared<PopupInfoData>();
    info->title = "STRING_TITLE_BP";
    info->contentLocalizedKey = "POPUP_BP_INFO";
    (void)SceneManager::Instance().Popup(std::string(InfoScene::kScene), info);
}

void PanelBattlePass::Init(Engine::Ref<RootBattlePass> root) {
    rootBattlePass = std::move(root);
    // An open level panel still shows the numbers of its last Show, so a redraw closes it.
    if (battlePassLevelInfor->IsShowing()) battlePassLevelInfor->OnClose();
    const BattlePassReponse* pass = Pass();
    const auto& seasons = rootBattlePass->BattlePassInforConfig;
    if (!seasons.empty() && seasons.front()) {
        const std::string name =
            MenuTexts::TrFormat("STRING_BATTLEPAS_SEASON_X", seasons.front()->season);
        // The season line keeps the layout's words; only the number of the season shows.
        txtNameBattlePass->SetText(name);
    } else {
        txtSeason->SetTextKey("STRING_BATTLEPAS_SEASON_DEFAULT");
        txtNameBattlePass->SetTextKey("STRING_BATTLEPAS_SEASON_NAME_DEFAULT");
    }
    const bool premium = pass && pass->isUnlockPremium;
    btnPurchase->GetNode()->SetActive(!premium);
    objUpgraded->SetActive(premium);

    const auto& rows = rootBattlePass->BattlePassServerConfig;
    // Ends as the last row whose threshold the points reach: with thresholds 0, 100, 200 and 300,
    // 250 points give index 2. This relies on the rows rising by points. With no pass, or below
    // the first threshold, it stays 0.
    currentIndexBattlePass = 0;
    auto prefab = battlePassItemPrefab->GetNode()->Self<Engine::Node>();
    auto parent = battlePassItemPrefab->GetNode()->Parent()->Self<Engine::Node>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BattlePassServerConfig& row = *rows[i];
        if (pass && pass->point >= row.point) currentIndexBattlePass = static_cast<int>(i);
        std::shared_ptr<BattlePassItem> view;
        if (i < listBattlePassItems.size()) {
            view = listBattlePassItems[i];
        } else {
            view = Engine::Instantiate(prefab, parent)->Get<BattlePassItem>();
            listBattlePassItems.push_back(view);
        }
        view->GetNode()->SetActive(true);
        // Moving each row to the end in turn leaves the rows in config order, behind the hidden
        // template.
        view->GetNode()->SetAsLastSibling();
        const int index = static_cast<int>(i);
        view->Init(index, row, index,
                   [this](BattlePassItem* obj, bool normal) { ClaimReward(obj, normal); });
        view->UpdateViewNormalItem();
        view->UpdateViewPremiumItem(index);
    }
    // A shorter config hides the surplus rows but keeps them for a later Init.
    for (std::size_t i = rows.size(); i < listBattlePassItems.size(); ++i)
        listBattlePassItems[i]->GetNode()->SetActive(false);
    if (auto* content = scrollView->Content()) {
        const glm::vec2 size = content->SizeDelta();
        content->SetSizeDelta({valueXPrefabItem * static_cast<float>(rows.size()), size.y});
    }
    SetTimeView();
    const int points = pass ? pass->point : 0;
    const int next = BattlePassUtils::GetMinScore(points);
    // Points at or past the value of GetMinScore show as the top level, with a full bar and no
    // numbers. Otherwise 130 points towards 200 fill the bar to 0.65 and read 130/200.
    if (points >= next) {
        EventHelper::SetProgressBar(1, *imgFillPoint, true);
        txtQuestPoint->SetTextKey("STRING_MAX_LV");
    } else {
        EventHelper::SetProgressBar(
            next > 0 ? static_cast<float>(points) / static_cast<float>(next) : 0, *imgFillPoint,
            true);
        txtQuestPoint->SetText(std::to_string(points) + "/" + std::to_string(next));
    }
    txtCurentLevel->SetText(std::to_string(BattlePassUtils::GetRealLevel()));
    battlePassRedDot->SetActive(BattlePassUtils::CheckHaveRedot());
    // On an inactive panel the routines are left to OnEnable.
    if (IsActiveAndEnabled()) StartRoutines();
}

void PanelBattlePass::OnEnable() {
    if (rootBattlePass) StartRoutines();
}

void PanelBattlePass::StartRoutines() {
    // Init can run again while the panel shows, so the old routines stop first; otherwise the
    // countdowns would pile up.
    StopRoutines();
    StartRoutine(Countdown());
    StartRoutine(ScrollToCurrent());
}

bool PanelBattlePass::SetTimeView() {
    const BattlePassReponse* pass = Pass();
    // An end time of 0, also used when there is no pass, means no time limit, so the season does
    // not count as over.
    const std::int64_t end = pass ? pass->endTime : 0;
    if (end == 0) {
        txtReset->SetTextKey("STRING_EVENT_UNLIMITED");
        isOutOftime = false;
    } else {
        isOutOftime = TextLabelUtilities::SetEndIn(*txtReset, end, "#b2d175", "STRING_END_COUNT");
    }
    if (auto rect = img_reset_bg->Get<Engine::RectTransform>()) {
        const float width = TextLabelUtilities::SetWidthTextEqualWords(*txtReset).x;
        rect->SetSizeDelta({width + off_reset_time_bg, rect->SizeDelta().y});
    }
    return isOutOftime;
}

Engine::Task<> PanelBattlePass::Countdown() {
    // Holds the panel object while the routine is suspended; it can still be destroyed as a
    // component, which the loop checks.
    auto keep = Self<PanelBattlePass>();
    while (!IsDestroyed()) {
        if (SetTimeView()) {
            // The season is over: the left column drops the pass and the screen closes.
            if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->UpdateMinimizeLeftButton();
            SceneManager::Instance().Close(BattlePassScene::kScene);
            co_return;
        }
        co_await Engine::DelayRealtime(kOneSecondMs);
    }
}

float PanelBattlePass::CentredPosition(float current, float viewportCentre, float targetCentre,
                                       float contentWidth, float viewportWidth) {
    // The room is how far the content can travel. With content 2000 and viewport 800 wide, a
    // viewport centre at 400 and a target at 700, position 0 becomes 0 + 300 / 1200 = 0.25.
    // Content that fits returns early, which also keeps zero out of the division.
    const float room = contentWidth - viewportWidth;
    if (room <= 0) return 0;
    return std::clamp(current - (viewportCentre - targetCentre) / room, 0.0f, 1.0f);
}

Engine::Task<> PanelBattlePass::ScrollToCurrent() {
    auto keep = Self<PanelBattlePass>();
    // Init has just resized the content and reordered the rows, so a frame passes before their
    // world rectangles are read.
    co_await Engine::NextFrame();
    // Rows 0 to 2 are shown from the start of the track, and row 3 is the first to be centred. The
    // second test covers an empty list.
    if (currentIndexBattlePass < kScrollFromIndex ||
        static_cast<std::size_t>(currentIndexBattlePass) >= listBattlePassItems.size()) {
        scrollView->SetHorizontalNormalizedPosition(0);
        co_return;
    }
    auto* viewport = scrollView->GetNode()->Get<Engine::RectTransform>().get();
    auto* content = scrollView->Content();
    auto target =
        listBattlePassItems[currentIndexBattlePass]->GetNode()->Get<Engine::RectTransform>();
    if (!viewport || !content || !target) co_return;
    scrollView->SetHorizontalNormalizedPosition(CentredPosition(
        scrollView->HorizontalNormalizedPosition(), viewport->WorldRect().Centre().x,
        target->WorldRect().Centre().x, content->WorldRect().width, viewport->WorldRect().width));
}

void PanelBattlePass::ResetView() {
    StopRoutines();
    // The hidden rows stay in the list, and the next Init switches them on again.
    for (const auto& view : listBattlePassItems) {
        view->ResetView();
        view->GetNode()->SetActive(false);
    }
}

void PanelBattlePass::OnPurchaseClick() {
    if (!isOutOftime) ShowPopupBattlePass(0);
}

void PanelBattlePass::ShowPopupBattlePass(int type) {
    const int page = btScene ? btScene->QuestPage().CurrentPage() : 0;
    BattlePassScene* scene = btScene;
    popupPremiupBattlePass->ShowPopupBattlePass(type, page, [scene] {
        if (scene && !scene->IsDestroyed()) scene->OnRefreshBuyBattlePass();
    });
}

void PanelBattlePass::OnLevelClick() {
    battlePassLevelInfor->Show();
}

// Whichever row or side was tapped, the claim covers everything reached, so both arguments are
// ignored.
void PanelBattlePass::ClaimReward(BattlePassItem*, bool) {
    if (!BattlePassUtils::CheckActive()) {
        Engine::LogInfo(Engine::LogChannel::General, "battle pass: the season is not running");
        return;
    }
    if (Pass() && Pass()->point == 0)
        Engine::LogInfo(Engine::LogChannel::General, "battle pass: no points yet");
    if (BattlePassUtils::CheckHaveRedot()) (void)ListenerClickBtnClaimAll();
}

Engine::Task<> PanelBattlePass::ListenerClickBtnClaimAll() {
    auto keep = Self<PanelBattlePass>();
    ServerManager& server = ServerManager::Instance();
    const ClaimBattlePassResponse answer = co_await StoreRequests::ClaimBattlePassV2({});
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    const DicItem granted = answer.rewards;
    // The inventory takes the updated items, while analytics and the reward popup use the granted
    // ones.
    for (const auto& [id, amount] : answer.updatedItems) server.UpdateInventoryItem(id, amount);
    AnalyticManager::AnalyticEarnCurrency(granted, std::string(kFeature));
    LogPassEvent("battlepass_claim_all_level_" + std::to_string(BattlePassUtils::GetScoreLevel()),
                 BattlePassRules::RewardText(granted));
    // Has to come before Init, which reads the points from the save. An answer without a pass
    // leaves the saved one in place.
    if (User* save = GameData::TrySave(); save && answer.battlePass)
        save->battlePass = answer.battlePass;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = granted;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    // The panel may have been destroyed during the wait, and Init would then touch its views.
    if (IsDestroyed()) co_return;
    Init(rootBattlePass);
    if (btScene) btScene->RefreshBadges();
}

}  // namespace Velkar
