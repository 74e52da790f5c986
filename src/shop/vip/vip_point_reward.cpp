/*
 * Lists rewards that login points unlock and that are claimed strictly in order. Two counters in
 * the player's save drive it, the points gathered and the number of rows claimed, and
 * VipPointRules::StateOf turns them into the state of a row. The screen builds its rows once in
 * OnAwake; RefreshList sets their states at each opening and after a claim. A tap on a ready row
 * runs Claim, which asks the server first and moves the local count only on success.
 */
#include "shop/vip/vip_point_reward.h"
#include "net/endpoints/shop/store_requests.h"

#include <stdexcept>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "records/shop/vip_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/vip/vip_rules.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr glm::vec4 kReadyColour{255 / 255.0f, 245 / 255.0f, 180 / 255.0f, 1};
constexpr glm::vec4 kShortColour{250 / 255.0f, 70 / 255.0f, 50 / 255.0f, 1};

// Returns a copy, so a caller that needs the count after a claim has to call again, as RefreshList
// does. Without a save it is a default-made record.
VipPointLoginReward Counters() {
    const User* save = GameData::TrySave();
    return save && save->vipPointLoginReward ? *save->vipPointLoginReward : VipPointLoginReward{};
}

}  // namespace

// Row ids start at 1, so id - 1 is the number of rows before it. With 2 claimed and 50 points,
// rows 1 and 2 are Complete whatever they require, row 3 requiring 40 is Ready, and row 4
// requiring 50 is InComplete although its points are reached, because row 3 comes first.
TypeCompleteButton VipPointRules::StateOf(const VipPointRewardConfig& row, int totalClaimed,
                                          int totalPointLogin) {
    if (row.id - 1 < totalClaimed) return TypeCompleteButton::Complete;
    if (totalPointLogin < row.requirePoint) return TypeCompleteButton::InComplete;
    if (row.id - 1 == totalClaimed) return TypeCompleteButton::Ready;
    return TypeCompleteButton::InComplete;
}

// ---- A row ----

void VipPointRewardItem::OnAwake() {
    inventoryPrefab->GetNode()->SetTemplate(true);
    btnClaim->onClick = [this] { OnTapbutonClaim(); };
    auto incomplete = [this] { SoundManager::PlayUi(UiClipId::UI_incomplete_btn, this); };
    btnInprogress->onClick = incomplete;
    btnCompleted->onClick = incomplete;
}

// Runs again on the same item at each refresh, so each case sets all the buttons and effect nodes
// and nothing is left over from the previous state.
void VipPointRewardItem::Init(const VipPointRewardConfig& data, TypeCompleteButton typeButton,
                              std::function<void()> onTap, int dayLogin) {
    txtTitleItem->SetText(Tr("S_STRING_VIP_TITLE" + std::to_string(data.id)));
    txtRequirePoint->SetText("/" + std::to_string(data.requirePoint));
    txtDayLogin->SetText(std::to_string(dayLogin));
    glm::vec4 colour = kReadyColour;
    switch (typeButton) {
        case TypeCompleteButton::Ready:
            btnClaim->GetNode()->SetActive(true);
            btnInprogress->GetNode()->SetActive(false);
            btnCompleted->GetNode()->SetActive(false);
            fxPrefab->SetActive(true);
            wrapItem->SetActive(false);
            break;
        case TypeCompleteButton::Complete:
            btnClaim->GetNode()->SetActive(false);
            btnInprogress->GetNode()->SetActive(false);
            btnCompleted->GetNode()->SetActive(true);
            fxPrefab->SetActive(false);
            wrapItem->SetActive(true);
            break;
        case TypeCompleteButton::InComplete:
            btnClaim->GetNode()->SetActive(false);
            btnInprogress->GetNode()->SetActive(true);
            btnCompleted->GetNode()->SetActive(false);
            fxPrefab->SetActive(false);
            wrapItem->SetActive(true);
            colour = kShortColour;
            break;
        // An unknown state throws before the stored state, the colours, the cells and the callback
        // change.
        default:
            throw std::out_of_range("typeButton");
    }
    state = typeButton;
    txtDayLogin->colour = colour;
    txtRequirePoint->colour = colour;
    // The reward cells are built on the first call only, so an item must stay with the same
    // configuration row; later calls would not show another row's rewards.
    if (!isStart) {
        isStart = true;
        for (const Item& item : data.reward) {
            auto cell = Engine::Instantiate(inventoryPrefab->GetNode()->Self<Engine::Node>(),
                                            parentPrefab.Ptr())
                            ->Get<AllItemView>();
            cell->GetNode()->SetActive(true);
            cell->Init(item.itemId, item.number);
            cells.push_back(cell);
        }
    }
    onTapButton = std::move(onTap);
}

void VipPointRewardItem::ResetItem() {
    GetNode()->SetActive(false);
}

void VipPointRewardItem::OnTapbutonClaim() {
    if (onTapButton) onTapButton();
}

// ---- The screen ----

void PopupVipPointReward::OnAwake() {
    vipPointRewardItem->GetNode()->SetTemplate(true);
    vipPointRewardItem->GetNode()->SetActive(false);
    const ConfigAll* config = GameData::TryConfig();
    const int points = Counters().totalPointLogin;
    if (config) {
        for (const auto& row : config->VipPointRewardConfig) {
            if (!row) continue;
            auto item = Engine::Instantiate(vipPointRewardItem->GetNode()->Self<Engine::Node>(),
                                            parentDayPrefab.Ptr())
                            ->Get<VipPointRewardItem>();
            item->GetNode()->SetActive(true);
            // Complete is only a starting value; OnActive calls RefreshList, which sets the real
            // state.
            item->Init(*row, TypeCompleteButton::Complete, [this] { (void)Claim(); }, points);
            listItems.push_back(item);
        }
    }
    btnBack->onClick = [] { SceneManager::Instance().Close(); };
}

void PopupVipPointReward::ShowTopBar() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::Top);
}

void PopupVipPointReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    ShowTopBar();
    IsAsyncComplete = true;
    RefreshList();
}

void PopupVipPointReward::OnTopView() {
    Controller::OnTopView();
    ShowTopBar();
}

void PopupVipPointReward::RefreshList() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    const VipPointLoginReward counters = Counters();
    for (std::size_t i = 0; i < listItems.size() && i < config->VipPointRewardConfig.size(); ++i) {
        const auto& row = config->VipPointRewardConfig[i];
        if (!row) continue;
        listItems[i]->GetNode()->SetActive(true);
        listItems[i]->Init(
            *row, VipPointRules::StateOf(*row, counters.totalClaimed, counters.totalPointLogin),
            [this] { (void)Claim(); }, counters.totalPointLogin);
    }
    txtPointLogin->SetText(std::to_string(counters.totalPointLogin));
}

// The row to claim follows from the count, not from the tapped item: with 2 claimed it is index 2,
// the row with id 3, which StateOf marks Ready. Once all rows are claimed the count equals the
// table size and nothing is sent.
Engine::Task<> PopupVipPointReward::Claim() {
    // The click handlers drop the task, so the coroutine itself keeps the popup alive over the
    // awaits below.
    auto keep = Self<PopupVipPointReward>();
    const ConfigAll* config = GameData::TryConfig();
    const int claimed = Counters().totalClaimed;
    if (!config || claimed < 0 || claimed >= static_cast<int>(config->VipPointRewardConfig.size()))
        co_return;
    const auto row = config->VipPointRewardConfig[static_cast<std::size_t>(claimed)];
    ServerManager& server = ServerManager::Instance();
    const auto answer = co_await StoreRequests::ClaimVipPointReward({});
    // A failure leaves before the count moves, so the row stays Ready and can be tapped again.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
    const auto rewards = Utilities::ToDictionary(row->reward);
    AnalyticManager::AnalyticEarnCurrency(rewards, "f_vip_reward");
    for (const auto& item : listItems) item->ResetItem();
    if (User* save = GameData::TrySave()) {
        if (!save->vipPointLoginReward)
            save->vipPointLoginReward = Engine::MakeRef<VipPointLoginReward>();
        // Has to come before RefreshList, which reads the count anew: going from 2 to 3 turns row
        // 3 Complete and lets row 4 become Ready if its points are reached.
        ++save->vipPointLoginReward->totalClaimed;
        VipRules::ApplyLevelFromPoints(*save, VipRules::RowsOf(*config));
    }
    RefreshList();
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    // The amounts shown come from the configuration row, the same ones given to analytics, not
    // from the answer.
    for (const auto& [id, amount] : rewards) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

}  // namespace Velkar
