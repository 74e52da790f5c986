/*
 * Runs the thirty-day log-in popup: a window of day cells in groups of 15, each group followed by
 * a chest. OnAwake builds the cells once, and RefreshThirtyDayLoginItem binds them to table rows,
 * starting at an offset that depends on the chests claimed. Taps pass a configured day number to
 * one of two claim coroutines, which ask the server, raise a count in the save, redraw and show
 * the reward. Both share the claiming flag, so a day and a chest can't be claimed at the same
 * time.
 */
#include "events/login/popup_thirty_days_login.h"
#include "net/endpoints/events/login_event_requests.h"

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/json/record.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/login_event_config.h"
#include "records/events/login_event_wire.h"
#include "screens/icons/icon_manager.h"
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

// The scroll hint shows while the list is this close to its top, in canvas units.
constexpr float kArrowScroll = 50;

// Null when the save, its event data or the record is missing. The claims call it again after
// their wait and don't keep a pointer across it.
ThirtyDaysLogin* LoginRecord() {
    User* save = GameData::TrySave();
    if (!save || !save->eventData || !save->eventData->thirtyDaysLogin) return nullptr;
    return save->eventData->thirtyDaysLogin.TryGet();
}

// Takes the map by value, so the coroutine owns its rewards while the popup is open.
Engine::Task<> ShowRewards(Engine::OrderedMap<std::string, float> rewards) {
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : rewards) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

}  // namespace

// ---- Day ----

void ThirtyDaysLoginItem::OnAwake() {
    btnClaim->onClick = Call(&ThirtyDaysLoginItem::OnTapButtonClaim);
}

// Fills the cell for one day. The same cell is filled again after each claim and shows another day
// once the window moves, so everything that depends on the state is set anew.
void ThirtyDaysLoginItem::Init(const ThirtyDaysLoginConfig& row, TypeCompleteButton value,
                               std::function<void(int)> onTap) {
    state = value;
    dayClaim = row.day;
    // The shared "days" word follows its number elsewhere ("3 days"), so a day's title has a
    // form of its own: "Day 4".
    txtTitle->SetText(MenuTexts::TrFormat("STRING_DAY_FORMAX", row.day));
    txtDetail->SetText("x" + IOverlayMenu::ForMatMoney(static_cast<double>(row.reward.number)));
    // Other days keep the template's ground.
    const int mod = row.day % 5;
    // Days 1, 3, 5, 6, 8 and 10 get this ground, days 2, 4, 7 and 9 don't. No branch restores the
    // template's ground: the window moves by 30, a multiple of 5, so with consecutive days in the
    // table a cell that showed day 1 next shows day 31, with the same remainder.
    const Engine::Sprite* sprite = (mod == 1 || mod == 3 || mod == 0) && IconManager::TryInstance()
                                       ? IconManager::Instance().GetEventIcon(bg_1)
                                       : nullptr;
    if (sprite) {
        imgGround->SetSprite(*sprite);
        imgGround->GetNode()->SetActive(true);
    }
    // Clears the tick and the light of the previous state; the cases below switch on only what
    // they need.
    itemCell->Check(false);
    itemCell->LightRotate(false);
    switch (value) {
        case TypeCompleteButton::InComplete:
            btnClaim->SetInteractable(false);
            itemCell->Init(row.reward.itemId, row.reward.number);
            disableObject->SetActive(true);
            break;
        case TypeCompleteButton::Ready:
            btnClaim->SetInteractable(true);
            itemCell->LightRotate(true);
            // On a ready day the item itself can be tapped too and leads to the same handler as
            // the button.
            itemCell->Init(row.reward.itemId, row.reward.number,
                           Call(&ThirtyDaysLoginItem::OnTapButtonClaim));
            disableObject->SetActive(false);
            break;
        case TypeCompleteButton::Complete:
            btnClaim->SetInteractable(false);
            itemCell->Init(row.reward.itemId, row.reward.number);
            itemCell->Check(true);
            disableObject->SetActive(false);
            break;
    }
    // Stored in every state; OnTapButtonClaim is what keeps days that aren't ready from using it.
    onTapButton = std::move(onTap);
}

void ThirtyDaysLoginItem::ResetItem() {
    GetNode()->SetActive(false);
}

void ThirtyDaysLoginItem::OnTapButtonClaim() {
    // The claim takes effect only for a ready day, whichever control the tap came from.
    if (state != TypeCompleteButton::Ready) return;
    SoundManager::PlayUi(UiClipId::UI_tap);
    // Passes the configured day number, not the cell's position, because the claim looks its row
    // up by day.
    if (onTapButton) onTapButton(dayClaim);
}

// ---- Chest ----

void ThirtyDayFinalItem::OnAwake() {
    btnClaim->onClick = Call(&ThirtyDayFinalItem::OnTapButtonClaim);
    btnShowListItem->onClick = Call(&ThirtyDayFinalItem::ShowListitem);
    btnHiddenItem->onClick = Call(&ThirtyDayFinalItem::HiddenListitem);
    rewardTemplate->GetNode()->SetActive(false);
}

// Fills the chest for one milestone. The state decides which chest picture shows, whether the
// reward list starts open and which of the three buttons react.
void ThirtyDayFinalItem::Init(const ThirtyDailyBanerConfig& row, TypeCompleteButton value,
                              std::function<void(int)> onTap) {
    state = value;
    dayClaim = row.day;
    txtChestDay->SetText(MenuTexts::TrFormat("STRING_THIRTY_CHEST_AFTER", row.day));
    // Both pictures go off first, so that a chest going from ready to complete doesn't show closed
    // and open together.
    openChest->SetActive(false);
    closeChest->SetActive(false);
    const bool complete = value == TypeCompleteButton::Complete;
    switch (value) {
        // The list starts closed, and the player may open and close it to see what is coming.
        case TypeCompleteButton::InComplete:
            btnShowListItem->SetInteractable(true);
            btnHiddenItem->SetInteractable(true);
            btnClaim->SetInteractable(false);
            viewListItem->SetActive(false);
            closeChest->SetActive(true);
            break;
        // The list is held open with both toggles off, which leaves the claim as the only action.
        case TypeCompleteButton::Ready:
            btnShowListItem->SetInteractable(false);
            btnHiddenItem->SetInteractable(false);
            btnClaim->SetInteractable(true);
            viewListItem->SetActive(true);
            closeChest->SetActive(true);
            break;
        // The list starts open but may be hidden; HiddenListitem then enables the show button
        // again.
        case TypeCompleteButton::Complete:
            btnShowListItem->SetInteractable(false);
            btnHiddenItem->SetInteractable(true);
            btnClaim->SetInteractable(false);
            viewListItem->SetActive(true);
            openChest->SetActive(true);
            break;
    }
    onTapButton = std::move(onTap);
    // The cells are made for the first chest shown and filled again for later ones; a later
    // chest with more rewards gets more cells, one with fewer hides the rest.
    size_t index = 0;
    for (const Item& reward : row.reward) {
        if (index >= listItemReview.size()) {
            auto copy =
                Engine::Instantiate(rewardTemplate->GetNode()->Self<Engine::Node>(),
                                    rewardTemplate->GetNode()->Parent()->Self<Engine::Node>());
            listItemReview.push_back(copy->Get<AllItemView>());
        }
        const auto& cell = listItemReview[index++];
        cell->GetNode()->SetActive(true);
        cell->Init(reward.itemId, reward.number);
        // All rewards of a chest are claimed together, so its cells are ticked together.
        cell->Check(complete);
    }
    for (; index < listItemReview.size(); ++index)
        listItemReview[index]->GetNode()->SetActive(false);
    isStart = true;
}

void ThirtyDayFinalItem::ShowListitem() {
    viewListItem->SetActive(true);
    // The show button stays off while the list is open; HiddenListitem turns it back on.
    btnShowListItem->SetInteractable(false);
}

void ThirtyDayFinalItem::HiddenListitem() {
    // A ready chest keeps its list open, even if this is called by some way other than the
    // disabled button.
    if (state == TypeCompleteButton::Ready) return;
    viewListItem->SetActive(false);
    btnShowListItem->SetInteractable(true);
}

void ThirtyDayFinalItem::ResetItem() {
    GetNode()->SetActive(false);
}

// Works like the day cell's handler: ready only, and it hands over the chest's configured day.
void ThirtyDayFinalItem::OnTapButtonClaim() {
    if (state != TypeCompleteButton::Ready) return;
    SoundManager::PlayUi(UiClipId::UI_collect_btn);
    if (onTapButton) onTapButton(dayClaim);
}

// ---- Popup ----

void PopupThirtyDaysLogin::OnAwake() {
    Controller::OnAwake();
    currListReward = 0;
    // The templates are hidden first; place switches on each copy it makes, so only copies are
    // seen.
    groupTemplate->SetActive(false);
    dayTemplate->GetNode()->SetActive(false);
    chestTemplate->GetNode()->SetActive(false);
    titleNotifi->SetActive(false);
    Engine::Node& container = *groupTemplate->Parent();
    // Adds a visible copy at the end of the container, so the order of the calls is the order on
    // screen.
    const auto place = [&container](const std::shared_ptr<Engine::Node>& original) {
        auto copy = Engine::Instantiate(original, container.Self<Engine::Node>());
        copy->SetAsLastSibling();
        copy->SetActive(true);
        return copy;
    };
    if (amountReward >= LoginRules::kDaysPerChest) {
        // Groups and chests alternate: an amount of 30 gives group, chest, group, chest. Only full
        // groups of 15 are made.
        for (int group = 0; group < amountReward / LoginRules::kDaysPerChest; ++group) {
            listRewards.push_back(place(groupTemplate.Ptr()));
            listFinalItems.push_back(
                place(chestTemplate->GetNode()->Self<Engine::Node>())->Get<ThirtyDayFinalItem>());
        }
    }
    // Cells 1 to 15 go into group 0; at 15 the counter moves on, so cell 16 starts group 1. The
    // second condition stops the loop when the groups run out: an amount of 40 has two groups and
    // gets 30 cells.
    for (int i = 1; i <= amountReward && currListReward < static_cast<int>(listRewards.size());
         ++i) {
        auto cell = Engine::Instantiate(dayTemplate->GetNode()->Self<Engine::Node>(),
                                        listRewards[static_cast<size_t>(currListReward)]);
        cell->SetAsLastSibling();
        cell->SetActive(true);
        listItems.push_back(cell->Get<ThirtyDaysLoginItem>());
        if (i % LoginRules::kDaysPerChest == 0) ++currListReward;
    }
    img_banner->SetSprite("banner_monthly_inside");
    reset_text->SetTextKey("STRING_EVENT_UNLIMITED");
    // Measured after the text is set, since the width comes from the label's words.
    if (auto plate = img_reset_banner->Get<Engine::RectTransform>())
        plate->SetWidth(TextLabelUtilities::SetWidthTextEqualWords(*reset_text).x +
                        offsetResetBackground);
    // Placed after the loops so that the notice stands below the last chest.
    place(titleNotifi.Ptr());
    btnBack->onClick = Call(&PopupThirtyDaysLogin::OnKeyBack);
    RefreshThirtyDayLoginItem();
}

void PopupThirtyDaysLogin::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    // Drawn again on each activation, because the counts may have changed since OnAwake.
    RefreshThirtyDayLoginItem();
    IsAsyncComplete = true;
}

// Binds every cell to its table row and state. With 2 chests claimed the window starts at 30, so
// day cell 0 shows index 30 and chest cell 0 shows chest 2. With 30 days claimed and 31 logged,
// that first day is ready, since 30 < 31 and 30 < 45.
void PopupThirtyDaysLogin::RefreshThirtyDayLoginItem() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    const ThirtyDaysLogin* login = LoginRecord();
    // A missing record counts as nothing logged or claimed, so no day is ready.
    const int d = login ? login->dayClaimed : 0;
    const int t = login ? login->totalLoginDay : 0;
    const int c = login ? login->totalEspeciallyClaimed : 0;
    const int a = LoginRules::ThirtyDayWindowStart(c);
    for (size_t i = 0; i < listItems.size(); ++i) {
        const size_t k = static_cast<size_t>(a) + i;
        // Days past the end of the table are not shown.
        if (k >= config->ThirtydayConfig.size() || !config->ThirtydayConfig[k]) {
            listItems[i]->ResetItem();
            continue;
        }
        // Switched on again here, because a claim or an earlier pass may have hidden the cell.
        listItems[i]->GetNode()->SetActive(true);
        listItems[i]->Init(*config->ThirtydayConfig[k],
                           LoginRules::ThirtyDayState(static_cast<int>(k), d, t, c),
                           [this](int day) { (void)OnClaimEventReward(day); });
    }
    for (size_t i = 0; i < listFinalItems.size(); ++i) {
        // One chest per 15 days turns the day offset into a chest offset: 30 / 15 = 2.
        const size_t j = static_cast<size_t>(a / LoginRules::kDaysPerChest) + i;
        if (j >= config->ThirtyDailyBaner.size() || !config->ThirtyDailyBaner[j]) {
            listFinalItems[i]->ResetItem();
            continue;
        }
        const auto& row = config->ThirtyDailyBaner[j];
        listFinalItems[i]->GetNode()->SetActive(true);
        // The chest's own configured day is its threshold: it becomes ready when that many days
        // are claimed and the chests before it are taken.
        listFinalItems[i]->Init(*row,
                                LoginRules::ThirtyChestState(static_cast<int>(j), row->day, d, c),
                                [this](int day) { (void)OnClaimEventFinalReward(day); });
    }
}

// Claims one day's reward. The row is looked up by day number, so an unknown day ends here without
// a request.
Engine::Task<> PopupThirtyDaysLogin::OnClaimEventReward(int day) {
    // Keeps the popup alive until the coroutine ends, even if it is closed during the wait.
    auto keep = Self<PopupThirtyDaysLogin>();
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->ThirtyDaysLoginConfigRef.Find(day) : nullptr;
    if (!row || !*row || claiming) co_return;
    // Nothing waits between the check and this line, so two quick taps can't both send a request.
    claiming = true;
    const Engine::FlagOnExit done(claiming);
    // An own reference to the row: the pointer found above leads into the configuration's table,
    // which may be replaced during the wait.
    const Engine::Ref<ThirtyDaysLoginConfig> claimed = *row;
    ServerManager& server = ServerManager::Instance();
    const ClaimThirtyDaysLoginResponse answer = co_await LoginEventRequests::ClaimThirtyDaysLogin(
        {.type = Engine::EnumName(ClaimType::NORMAL), .day = day});
    // Nothing local has changed yet, so the day stays ready.
    if (answer.Failed()) co_return;
    Engine::OrderedMap<std::string, float> rewards;
    rewards.Set(claimed->reward.itemId, claimed->reward.number);
    AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::thirty_days_login));
    server.HandleRewardResponse(answer);
    for (const auto& cell : listItems) cell->ResetItem();
    // Counted before the badge check and the refresh, which should see the new number. Going from
    // 14 to 15 completes the fifteenth day and makes a chest set for day 15 ready, while the next
    // day waits for that chest.
    if (ThirtyDaysLogin* login = LoginRecord()) login->dayClaimed += 1;
    ReddotManager::Instance().CheckReddot(ReddotName::ThirtyDay);
    RefreshThirtyDayLoginItem();
    co_await ShowRewards(rewards);
}

// Claims a chest through the same request as a day, told apart by its type, and raises the chest
// count instead of the day count.
Engine::Task<> PopupThirtyDaysLogin::OnClaimEventFinalReward(int day) {
    auto keep = Self<PopupThirtyDaysLogin>();
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->ThirtyDailyBannerConfigRef.Find(day) : nullptr;
    if (!row || !*row || claiming) co_return;
    claiming = true;
    const Engine::FlagOnExit done(claiming);
    const Engine::Ref<ThirtyDailyBanerConfig> claimed = *row;
    ServerManager& server = ServerManager::Instance();
    const ClaimThirtyDaysLoginResponse answer = co_await LoginEventRequests::ClaimThirtyDaysLogin(
        {.type = Engine::EnumName(ClaimType::ESPECIALLY), .day = day});
    if (answer.Failed()) co_return;
    server.HandleRewardResponse(answer);
    // A chest may hold several items, so its reward list is turned into a map, where a day has a
    // single entry.
    const auto rewards = Utilities::ToDictionary(claimed->reward);
    AnalyticManager::AnalyticEarnCurrency(rewards, std::string(Feature::thirty_days_login));
    for (const auto& cell : listFinalItems) cell->ResetItem();
    // Every second chest moves the window: from 1 to 2 the start goes from 0 to 30, and the
    // refresh below binds all day and chest cells to later rows.
    if (ThirtyDaysLogin* login = LoginRecord()) login->totalEspeciallyClaimed += 1;
    RefreshThirtyDayLoginItem();
    co_await ShowRewards(rewards);
}

// Checks the scroll position every frame; without any content the hint stays visible.
void PopupThirtyDaysLogin::Update() {
    const Engine::RectTransform* scrolled = scrollDays->Content();
    panelArrow->SetActive(scrolled == nullptr || scrolled->AnchoredPosition().y <= kArrowScroll);
}

}  // namespace Velkar
