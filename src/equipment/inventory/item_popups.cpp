/*
 * Runs two popups: one asks the player to agree to a cost, the other lists the places where an
 * item can be found. The first redraws the cost against what the save holds, and accepting either
 * answers YES or, when gems are short, answers NO and offers the gem shop. The second picks its
 * rows from the config by item id, closes at once when there are none, and otherwise leads to the
 * scene of the clicked row.
 */
#include "equipment/inventory/item_popups.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "services/gear/equipment_utils.h"
#include "services/menu/overlay_menu_service.h"
#include "widgets/common/view_helpers.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

namespace {

constexpr std::string_view kPremium = "HG";
constexpr std::string_view kFullScreen = "Scene";

}  // namespace

// ---- Ask to use ---------------------------------------------------------------------------------

std::string PopupAskToUseItem::TextOf(const std::string& text) {
    // Text starting with STRING_ is treated as a key and translated; anything else is shown as
    // given, so callers may pass ready-made text.
    return text.starts_with("STRING_") ? ScreenTexts::Tr(text) : text;
}

void PopupAskToUseItem::OnAwake() {
    cancelButton->onClick = [this] { OnKeyBack(); };
    acceptButton->onClick = [this] { (void)OnAccept(); };
    costTemplate->GetNode()->SetActive(false);
}

void PopupAskToUseItem::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    viewData = std::dynamic_pointer_cast<ViewData>(data);
    // Empty data stands in when the opener passes none or another type, since Refresh and OnAccept
    // read viewData without a check.
    if (!viewData) viewData = std::make_shared<ViewData>();
    Refresh();
    IsAsyncComplete = true;
}

void PopupAskToUseItem::OnTopView() {
    // Owned amounts may have changed while another screen was on top, so the cost is drawn again.
    Refresh();
}

void PopupAskToUseItem::Refresh() {
    const User& save = GameData::Save();
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        costCells, costTemplate.Ptr(), *costList, UserSaveUtilities::ConvertToList(viewData->cost),
        [&save](PriceItem& cell, const Item& item) {
            cell.InitCost(item.itemId, item.number,
                          UserSaveUtilities::GetItemAmount(save, item.itemId));
        });
    title->SetText(TextOf(viewData->titleText));
    content->SetText(TextOf(viewData->messageText));
}

void PopupAskToUseItem::OnKeyBack() {
    // Only an undecided popup turns into NO; an answer already given is kept.
    if (returnedData->Result == ReturnedData::WAITING) returnedData->Result = ReturnedData::NO;
    Controller::OnKeyBack();
}

Engine::Task<> PopupAskToUseItem::OnAccept() {
    // Keeps the popup object alive, as the coroutine goes on after its own screen has been closed.
    auto keep = Self<PopupAskToUseItem>();
    // Null when the cost includes no gems, in which case the check is skipped and the answer is
    // YES.
    const float* premium = viewData->cost.Find(std::string(kPremium));
    // Only the gems are checked here: the opener's request answers for the rest.
    if (premium && !UserSaveUtilities::EnoughItem(GameData::Save(), kPremium, *premium)) {
        IOverlayMenu::DisableCheckTutorialAtNextIfSceneStackEqualsOne();
        // The opener gets NO even if the player goes on to the gem shop, so the use has to be
        // asked for again afterwards.
        returnedData->Result = ReturnedData::NO;
        SceneManager::Instance().Close(kScene);
        auto ask = PopupMessage::Notice(
            Engine::FormatText(ScreenTexts::Tr("POPUP_NOT_ENOUGH_CURRENCY_ITEM"),
                               ScreenTexts::Tr("STRING_NAME_HG")),
            true, "STRING_CANCEL");
        const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(PopupMessage::kScene), ask);
        if (!answer || answer->Result != ReturnedData::YES) co_return;
        // A hook that may be unset; without it the player's YES leads nowhere further.
        if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
        co_return;
    }
    returnedData->Result = ReturnedData::YES;
    SceneManager::Instance().Close(kScene);
}

// ---- Find item ----------------------------------------------------------------------------------

std::vector<ItemFindConfig> PopupFindItem::RowsFor(const std::string& itemId) {
    // Rows are copied in config order, and one item may have several.
    std::vector<ItemFindConfig> found;
    for (const auto& row : GameData::Config().ItemFindConfig)
        if (row && row->itemId == itemId) found.push_back(*row);
    return found;
}

Engine::Task<> PopupFindItem::Open(std::string itemId) {
    auto open = std::make_shared<ViewData>();
    open->itemId = std::move(itemId);
    co_await SceneManager::Instance().Popup(std::string(kScene), open);
}

void PopupFindItem::OnAwake() {
    closeButton->onClick = [this] { OnKeyBack(); };
    rowTemplate->SetActive(false);
}

void PopupFindItem::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    auto open = std::dynamic_pointer_cast<ViewData>(data);
    rows = open ? RowsFor(open->itemId) : std::vector<ItemFindConfig>{};
    // Set before the early exit, so it is set whether or not the popup stays open.
    IsAsyncComplete = true;
    if (rows.empty()) {
        SceneManager::Instance().Close(kScene);
        return;
    }
    Refresh();
}

float PopupFindItem::PanelHeight() const {
    return RowsFit{.rowHeight = kRowHeight, .chrome = kPanelMargin, .fewest = 0}.Height(
        static_cast<int>(rows.size()));
}

void PopupFindItem::Refresh() {
    // Needs at least one row. OnActive closes the popup before reaching this when the list is
    // empty.
    const std::string& itemId = rows.front().itemId;
    IconManager* icons = IconManager::TryInstance();
    WidgetViews::SetPicture(*itemImage, icons ? icons->GetItemIcon(itemId) : nullptr);
    titleText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + itemId));
    FittedHeight::SetLayoutHeight(*panel, PanelHeight());
    ContainerUtilities::UpdateContainer<Engine::Node, ItemFindConfig>(
        rowViews, rowTemplate.Ptr(), *rowList, rows,
        [this](Engine::Node& view, const ItemFindConfig& row) {
            if (auto label = view.FindDeep("rowTitle"))
                if (auto text = label->Get<Engine::Label>())
                    text->SetText(ScreenTexts::Tr(row.titleKey));
            if (auto found = view.FindDeep("rowButton");
                auto button = found ? found->Get<Engine::Button>() : nullptr)
                button->onClick = [this, scene = row.sceneName, type = row.sceneType] {
                    (void)Go(scene, type);
                };
        });
}

// Optional hook run before leaving for a scene. When it answers false the move is dropped and this
// popup stays open.
std::function<Engine::Task<bool>(std::string sceneName)> PopupFindItem::prepareScene;

// Both names are taken by value because the button handler that supplied them may go away with the
// popup while this is still waiting.
Engine::Task<> PopupFindItem::Go(std::string sceneName, std::string sceneType) {
    auto keep = Self<PopupFindItem>();
    PlayUiSound(UiClipId::UI_tap);
    // An unknown scene only shows a toast and leaves the popup open, so the player can pick
    // another row.
    if (!SceneUtilitites::IsSceneExists(sceneName)) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_COMING_SOON"));
        co_return;
    }
    if (prepareScene && !co_await prepareScene(sceneName)) co_return;
    SceneManager& manager = SceneManager::Instance();
    // Closed only once the target is known to exist and the hook has agreed.
    manager.Close(kScene);
    // The row's type picks how the target opens: "Scene" as a full view, any other value as a
    // popup.
    if (sceneType == kFullScreen)
        co_await manager.AsyncView(sceneName, true, nullptr);
    else
        co_await manager.Popup(sceneName, nullptr);
}

}  // namespace Velkar
