/*
 * Lists the running events as rows with a countdown and takes the player to the one tapped.
 * OnActive keeps the opener's data and RefreshUI builds the rows from those that have not ended. A
 * tap travels from the row's button through the stored callback to PopupNavigator::OnClickGo,
 * which opens a shop tab or the daily quests by the row's type. Taps are switched off while
 * screens close or the day check is pending.
 */
#include "campaign/navigator/popup_navigator.h"

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "shop/screen/scene_iap.h"
#include "widgets/common/day_refresh.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {
namespace {

constexpr std::string_view kShopScene = "s_iap";
constexpr std::string_view kEventsScene = "s_Events";

// The visiting merchant's ship on the tab of an event's offers.
void OpenShop(std::string_view tab) {
    auto data = std::make_shared<SceneIAPData>();
    data->openShipType = MerchantShipType::Limited;
    // The tab travels as text and must match a ShopType name; one that does not parse opens the
    // shop with ShopType::Unknown.
    data->openShopType = Engine::ParseEnum<ShopType>(tab).value_or(ShopType::Unknown);
    (void)SceneManager::Instance().AsyncView(std::string(kShopScene), true, std::move(data));
}

}  // namespace

// ---- Row ----

void NavigatorItemView::OnAwake() {
    goButton->onClick = [this] { OnClickGo(); };
}

void NavigatorItemView::SetDataView(const NavigatorItemViewModel& model,
                                    std::function<void(ENavigatorType)> onClickGo) {
    _model = model;
    _onClickGo = std::move(onClickGo);
    StartRoutine(EventHelper::CountdownTimer(_model.endTime, endInText->Self<Label>(), {},
                                             "#00FAFF", "STRING_END_COUNT"));
    titleText->SetText(MenuTexts::Tr(_model.title));
    background->SetSprite(fmt::format("navigator_banner_{}", _model.backgroundId));
}

void NavigatorItemView::OnClickGo() {
    if (_onClickGo) _onClickGo(_model.navigationType);
}

// ---- Popup ----

void PopupNavigator::OnAwake() {
    // This node is the template that RefreshUI hands over for the rows, so it is hidden to keep it
    // from showing as a row itself.
    navigatorItemView->SetActive(false);
}

void PopupNavigator::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type, or none, leaves this null; ShownRows then gives no rows and the empty
    // text appears.
    _sceneData = std::dynamic_pointer_cast<PopupNavigatorData>(data);
    IsAsyncComplete = true;
    PlayUiSound(UiClipId::UI_pop);
    RefreshUI();
}

std::vector<NavigatorItemViewModel> PopupNavigator::ShownRows() const {
    std::vector<NavigatorItemViewModel> rows;
    if (!_sceneData) return rows;
    const std::int64_t now = GameData::ServerUnixMsNow();
    // A row must end later than now to be listed; one whose end equals the current server time is
    // dropped.
    for (const NavigatorItemViewModel& row : _sceneData->listNavigatorItemModel)
        if (row.endTime > now) rows.push_back(row);
    return rows;
}

void PopupNavigator::RefreshUI() {
    const std::vector<NavigatorItemViewModel> rows = ShownRows();
    auto prefab = navigatorItemView->Get<NavigatorItemView>();
    ContainerUtilities::UpdateContainer<NavigatorItemView, NavigatorItemViewModel>(
        _navigatorItems, prefab, *navigatorItemView->Parent(), rows,
        [this](NavigatorItemView& view, const NavigatorItemViewModel& row) {
            view.SetDataView(row, Call(&PopupNavigator::OnClickGo));
        });
    txtEmpty->GetNode()->SetActive(rows.empty());
}

void PopupNavigator::OnClickGo(ENavigatorType navigatorType) {
    switch (navigatorType) {
        case ENavigatorType::DailyQuest:
            StartRoutine(GoDailyQuest());
            break;
        case ENavigatorType::PopupLuckySpin: {
            {
                // No tap lands on the popup while it and the screens it was opened over close.
                const CanvasEventsOff inputOff(this);
                // Copied before OnKeyBack starts closing this popup, so that the later steps do
                // not depend on its data. The name may be empty, and then just the events screen
                // is closed after the popup.
                const std::string showing = _sceneData ? _sceneData->showingView : std::string();
                OnKeyBack();
                SceneManager& manager = SceneManager::Instance();
                if (!showing.empty()) manager.Close(showing);
                manager.Close(std::string(kEventsScene));
            }
            OpenShop("FortuneWheel");
            break;
        }
        case ENavigatorType::PopupMysticalShop:
            OpenShop("MysticalTreasure");
            break;
        case ENavigatorType::PopupImmortalIslandShop:
            OpenShop("ImmortalIsland");
            break;
        case ENavigatorType::None:
            break;
        // A type without a case leaves a debug line and opens nothing, whereas None is an expected
        // value and stays silent.
        default:
            LogDebug(Engine::LogChannel::Scenes, "Unknown navigator type : {}", int(navigatorType));
            break;
    }
}

Engine::Task<> PopupNavigator::GoDailyQuest() {
    CanvasEventsOff inputOff(this);
    // An empty answer means the visit may go on; any other text is the reason for the refusal and
    // is passed to Tell.
    std::string refused = co_await DayRefresh::Check();
    // Released by hand, because the lock would otherwise last until the coroutine ends and block
    // taps while the quest popup or the notice is awaited.
    inputOff.Release();
    if (refused.empty()) {
        co_await SceneManager::Instance().Popup("s_quest", nullptr);
        co_return;
    }
    co_await DayRefresh::Tell(std::move(refused));
}

// The lucky spin row closes the popup through here as well, so it plays the same two sounds as the
// back key.
void PopupNavigator::OnKeyBack() {
    Controller::OnKeyBack();
    PlayUiSound(UiClipId::UI_tap);
    PlayUiSound(UiClipId::UI_pop_close);
}

}  // namespace Velkar
