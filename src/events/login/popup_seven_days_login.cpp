/*
 * Runs the seven-day log-in popup, from drawing its rows to claiming a reward. OnAwake makes one
 * row per configured day, and RefreshSevenDayLoginItem gives each row its reward and its state
 * from the two counts in the save. A tap on a ready row starts OnClaimEventReward, which asks the
 * server, raises the claimed count in the save, redraws the rows and shows the reward. Rows must
 * be reset before they are filled again, because their reward lists only add cells.
 */
#include "events/login/popup_seven_days_login.h"
#include "net/endpoints/events/login_event_requests.h"

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "events/login/list_consumable_items.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/login_event_config.h"
#include "records/events/login_event_wire.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

// Added to the measured text width, so the banner is wider than its words.
constexpr float kResetPadding = 30;

// The record inside the current save, or null when any step on the way to it is missing. Writing
// through the pointer changes the save itself.
SevenDaysLogin* LoginRecord() {
    User* save = GameData::TrySave();
    if (!save || !save->eventData || !save->eventData->sevenDaysLogin) return nullptr;
    return save->eventData->sevenDaysLogin.TryGet();
}

}  // namespace

// ---- Row ----

void SevenDaysLoginItem::OnAwake() {
    btnClaim->onClick = Call(&SevenDaysLoginItem::OnTapButtonClaim);
    btnInprogress->onClick = [] { SoundManager::PlayUi(UiClipId::UI_incomplete_btn); };
    btnCompleted->onClick = [] { SoundManager::PlayUi(UiClipId::UI_incomplete_btn); };
}

void SevenDaysLoginItem::Init(const SevenDaysLoginConfig& row, TypeCompleteButton value,
                              std::function<void()> onTap) {
    state = value;
    // The shared "days" word follows its number elsewhere ("3 days"), so a day's title has a
    // form of its own: "Day 4".
    txtTitle->SetText(MenuTexts::TrFormat("STRING_DAY_FORMAX", row.day));
    // The list adds to the cells already visible, so a second Init without ResetItem in between
    // would show the rewards twice.
    listConsumableItems->Show(Utilities::ToDictionary(row.reward));
    // The three buttons stand for the three states, and exactly one of them is visible.
    btnInprogress->GetNode()->SetActive(value == TypeCompleteButton::InComplete);
    btnClaim->GetNode()->SetActive(value == TypeCompleteButton::Ready);
    btnCompleted->GetNode()->SetActive(value == TypeCompleteButton::Complete);
    // Hidden cells are left over from an earlier, longer reward and are skipped.
    for (const auto& cell : listConsumableItems->Cells())
        if (cell->GetNode()->ActiveSelf()) cell->Check(value == TypeCompleteButton::Complete);
    onTapButton = std::move(onTap);
}

// Hides the reward cells as well as the row, which frees them for the next Init.
void SevenDaysLoginItem::ResetItem() {
    listConsumableItems->ResetListInventory();
    GetNode()->SetActive(false);
}

void SevenDaysLoginItem::OnTapButtonClaim() {
    SoundManager::PlayUi(UiClipId::UI_collect_btn);
    if (onTapButton) onTapButton();
}

// ---- Popup ----

void PopupSevenDaysLogin::OnAwake() {
    Controller::OnAwake();
    rowTemplate->GetNode()->SetActive(false);
    if (const ConfigAll* config = GameData::TryConfig()) {
        // Rows are made once, from the configuration held at this moment; without one the popup
        // has no rows.
        for (size_t i = 0; i < config->SevenDaysLoginConfig.size(); ++i) {
            auto copy = Engine::Instantiate(rowTemplate->GetNode()->Self<Engine::Node>(),
                                            rowTemplate->GetNode()->Parent()->Self<Engine::Node>());
            listItems.push_back(copy->Get<SevenDaysLoginItem>());
        }
    }
    btnBack->onClick = Call(&PopupSevenDaysLogin::OnTapBtnClose);
}

void PopupSevenDaysLogin::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    // The popup may have been shown before, so rows are cleared before the refresh below fills
    // them.
    for (const auto& row : listItems) row->ResetItem();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    PlayUiSound(UiClipId::UI_pop);
    RefreshSevenDayLoginItem();
    IsAsyncComplete = true;
    reset_text->SetTextKey("STRING_EVENT_UNLIMITED");
    // The width is measured from the label, so its text has to be set first.
    if (auto plate = img_reset_banner->Get<Engine::RectTransform>())
        plate->SetWidth(TextLabelUtilities::SetWidthTextEqualWords(*reset_text).x + kResetPadding);
}

void PopupSevenDaysLogin::RefreshSevenDayLoginItem() {
    const ConfigAll* config = GameData::TryConfig();
    const SevenDaysLogin* login = LoginRecord();
    if (!config) return;
    // Without a log-in record both counts are 0, and then no row is ready: row 0 would need 0 < 0.
    const int claimed = login ? login->dayClaimed : 0;
    const int logged = login ? login->totalLoginDay : 0;
    // Both bounds are checked because the configuration may have changed length since OnAwake made
    // the rows.
    for (size_t i = 0; i < listItems.size() && i < config->SevenDaysLoginConfig.size(); ++i) {
        const auto& row = config->SevenDaysLoginConfig[i];
        if (!row) continue;
        listItems[i]->GetNode()->SetActive(true);
        listItems[i]->Init(*row, LoginRules::SevenDayState(static_cast<int>(i), claimed, logged),
                           [this] { (void)OnClaimEventReward(); });
    }
}

// Claims the next unclaimed day. It takes no day from the row tapped, since only the row at
// dayClaimed can be ready.
Engine::Task<> PopupSevenDaysLogin::OnClaimEventReward() {
    // Holds the popup for the whole coroutine, as it may be closed while the request is on its
    // way.
    auto keep = Self<PopupSevenDaysLogin>();
    if (claiming) co_return;
    SevenDaysLogin* login = LoginRecord();
    const ConfigAll* config = GameData::TryConfig();
    // dayClaimed is used as an index below; after the last day it equals the table size and there
    // is nothing left to claim.
    if (!login || !config || login->dayClaimed < 0 ||
        login->dayClaimed >= static_cast<int>(config->SevenDaysLoginConfig.size()))
        co_return;
    // Set before the first wait, so a second tap during the request or the reward popup stops at
    // the check above.
    claiming = true;
    const Engine::FlagOnExit done(claiming);
    // The row is picked and held before the wait, because dayClaimed will point to the following
    // day once the claim is counted.
    const Engine::Ref<SevenDaysLoginConfig> row =
        config->SevenDaysLoginConfig[static_cast<size_t>(login->dayClaimed)];
    ServerManager& server = ServerManager::Instance();
    const ClaimSevenDaysLoginResponse answer =
        co_await LoginEventRequests::ClaimSevenDaysLogin(ClaimSevenDaysLoginRequest{});
    // A failed claim leaves the count and the rows as they were, so the day can be tried again.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
    const auto rewards = Utilities::ToDictionary(row->reward);
    AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::seven_days_login));
    // The answer's own records are not read: the claimed day is the next one.
    if (SevenDaysLogin* held = LoginRecord()) held->dayClaimed += 1;
    // The count has already moved on, so the badge check and the refresh below work with the new
    // day: going from 2 to 3 turns row 2 complete.
    for (const auto& item : listItems) item->ResetItem();
    ReddotManager::Instance().CheckReddot(ReddotName::SevenDay);
    RefreshSevenDayLoginItem();
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : rewards) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

void PopupSevenDaysLogin::OnTapBtnClose() {
    SceneManager::Instance().Close();
}

}  // namespace Velkar
