/*
 * Lists the island's exchange offers and carries out a trade. RefreshUI rebuilds the rows from
 * ImmortalIslandUtil and gives the panel a callback that starts OnClickExchange with a row's
 * index. That flow asks for an amount, sends the exchange through the manager and calls RefreshUI
 * again. The index is the only link between a row and its offer, so both methods must read the
 * same list in the same order.
 */
#include "modes/island/island_exchange_scene.h"

#include "engine/scene/node.h"
#include "events/exchange/popup_story.h"
#include "modes/common/mode_screen.h"
#include "modes/island/island_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/user_interface_lock.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

void ImmortalIslandItemExchangeScene::OnAwake() {
    backButton->onClick = Call(&ImmortalIslandItemExchangeScene::OnKeyBack);
    storyButton->onClick = Call(&ImmortalIslandItemExchangeScene::OnClickStory);
    titleItem->Init({std::string(ImmortalIslandUtil::kStone)});
}

void ImmortalIslandItemExchangeScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::Shop);
    IsAsyncComplete = true;
    RefreshUI();
}

void ImmortalIslandItemExchangeScene::OnTopView() {
    Controller::OnTopView();
    RefreshUI();
}

void ImmortalIslandItemExchangeScene::RefreshUI() {
    const ImmortalIslandUtil util;
    // Without island data the label and any earlier countdown stay as they are. At the end time
    // the screen acts as if the back key had been pressed.
    if (const auto* manager = ImmortalIslandManager::TryInstance(); manager && manager->Data())
        countdown.Start(*this, manager->Data()->endTime, endInText.Ptr(),
                        std::string(kCountdownColour), [this] { OnKeyBack(); });
    ItemExchangePanelModel model;
    const auto offers = util.GetExchangeConfigAvailable();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const auto& offer = *offers[i];
        ItemExchangeModel row;
        row.index = static_cast<int>(i);
        // Only the first reward is drawn. An offer without one still gets its row, so the rows
        // after it keep the index of their offer.
        if (!offer.reward.empty()) row.reward = offer.reward.front();
        row.exchangeItemList = offer.cost;
        row.exchangeMaxLimit = offer.limit;
        row.currentExchangeTime = util.GetExchangeTime(offer.id);
        model.listItemExchangeModel.push_back(std::move(row));
    }
    emptyText->SetActive(offers.empty());
    itemExchangePanel->SetDataView(std::move(model), [this](int index) {
        Engine::RunDetached(OnClickExchange(index), "the island's exchange");
    });
}

Engine::Task<> ImmortalIslandItemExchangeScene::OnClickExchange(int index) {
    const ImmortalIslandUtil util;
    const auto offers = util.GetExchangeConfigAvailable();
    // The offers are read anew on the tap, so an index drawn earlier may lie past the end: with 3
    // offers left, index 3 stops here.
    if (index < 0 || index >= static_cast<int>(offers.size())) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_ERROR"));
        co_return;
    }
    // Copied because it is needed after the popup's wait.
    const std::string id = offers[static_cast<std::size_t>(index)]->id;
    const auto chosen = co_await PopupItemExchangeNotice::Ask(
        offers[static_cast<std::size_t>(index)]->cost,
        offers[static_cast<std::size_t>(index)]->reward, util.GetRemainExchangeTime(id), index);
    if (!chosen) co_return;
    std::optional<ExchangeReponseUI> result;
    {
        // The lock covers the server call alone; it is gone before the reward popup opens.
        const UserInterfaceLock lock(*this);
        result = co_await ImmortalIslandManager::Instance().ExchangeItem(id, chosen->amount);
    }
    if (!result) co_return;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [item, amount] : result->rewards) popup->DictRewardItems.Set(item, amount);
    Engine::RunDetached(SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup),
                        "the island's exchange rewards");
    // The popup is not awaited, so the rows and their exchange counts are redrawn behind it.
    RefreshUI();
}

void ImmortalIslandItemExchangeScene::OnClickStory() {
    auto story = std::make_shared<PopupStory::PopupStoryData>();
    story->title = ScreenTexts::Tr("STRING_TITLE_STORY_IMMORTAL_ISLAND");
    story->description = ScreenTexts::Tr("STRING_DESCRIPTION_STORY_IMMORTAL_ISLAND");
    story->bannerImage = std::string(kBanner);
    Engine::RunDetached(SceneManager::Instance().Popup(std::string(PopupStory::kScene), story),
                        "the island's story");
}

}  // namespace Velkar
