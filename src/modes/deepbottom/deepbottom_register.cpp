/*
 * Connects the explorer's controllers, scenes and gallery entries to the rest of the game in a
 * single call. Controllers are registered under their class names, scenes are tied to their layout
 * paths, and a reload hook goes into EventLinks. With a gallery given, it also adds entries that
 * load the user's data if there is none, open one screen and then wait a fixed time. That work
 * sits in coroutines, so registration itself opens no screen.
 */
#include "modes/deepbottom/deepbottom_register.h"

#include <memory>
#include <string>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/event_links.h"
#include "events/exchange/popup_story.h"
#include "modes/common/mode_screen.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "modes/deepbottom/menu_dbe_item_exchange.h"
#include "modes/deepbottom/menu_deep_bottom_explorer.h"
#include "modes/deepbottom/popup_dbe_navigator.h"
#include "modes/herotrial/hero_trial_board.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

// The veteran's event, loaded when the gallery opened without it.
Engine::Task<> Loaded() {
    // With data already held this finishes without a request, so stepping through the gallery
    // doesn't ask the server at every entry.
    if (!DeepBottomExplorerHandler::HasData())
        co_await DeepBottomExplorerHandler::UpdateUserDataFromServer(nullptr);
}

// The events hub opens the board and the daily quests' deep-bottom rewards reload it.
Engine::Task<DeepBottomExplorerResponseDto> UpdateForEvents() {
    // Unlike Loaded, this goes to the server even when data is already held.
    co_return co_await DeepBottomExplorerHandler::UpdateUserDataFromServer(nullptr);
}

// The scene name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference to the caller's temporary string would dangle after a suspension.
Engine::Task<> ShowView(std::string scene, double waitMs) {
    co_await Loaded();
    co_await Gallery::Screens().AsyncView(std::move(scene), true);
    co_await Engine::Delay(waitMs);
}

// The caller builds the payload before Loaded runs, so this suits popups whose payload doesn't
// come from the explorer's data.
Engine::Task<> ShowPopup(std::string scene, std::shared_ptr<Data> data) {
    co_await Loaded();
    co_await Gallery::Screens().Popup(std::move(scene), std::move(data));
    co_await Engine::Delay(400);
}

}  // namespace

void RegisterDeepBottomExplorer(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                                Gallery* gallery) {
    EventLinks::Instance().updateDeepBottomExplorer = &UpdateForEvents;
    layouts.RegisterController<MilestoneView>("MilestoneView");
    layouts.RegisterController<FriendProgressView>("FriendProgressView");
    layouts.RegisterController<UserProgressView>("UserProgressView");
    layouts.RegisterController<MenuDeepBottomExplorer>("MenuDeepBottomExplorer");
    layouts.RegisterController<ExchangeItemView>("ExchangeItemView");
    layouts.RegisterController<MenuDBEItemExchange>("MenuDBEItemExchange");
    layouts.RegisterController<PopupDBEItemExchangeNotice>("PopupDBEItemExchangeNotice");
    layouts.RegisterController<PopupDBENavigator>("PopupDBENavigator");
    layouts.RegisterController<PopupDBERewardInfo>("PopupDBERewardInfo");
    layouts.RegisterController<PopupDBEStory>("PopupDBEStory");
    // kScene is a string_view, and std::string's constructor from it is explicit, hence the
    // spelled-out conversions. Openers pass the same constant to Popup or AsyncView, so a scene is
    // registered and opened under one name.
    layouts.RegisterScene(scenes, std::string(MenuDeepBottomExplorer::kScene),
                          "modes/deepbottom/deepbottom_board");
    layouts.RegisterScene(scenes, std::string(MenuDBEItemExchange::kScene),
                          "modes/deepbottom/deepbottom_exchange");
    layouts.RegisterScene(scenes, std::string(PopupDBEItemExchangeNotice::kScene),
                          "modes/deepbottom/deepbottom_exchange_notice");
    layouts.RegisterScene(scenes, std::string(PopupDBENavigator::kScene),
                          "modes/deepbottom/deepbottom_navigator");
    layouts.RegisterScene(scenes, std::string(PopupDBERewardInfo::kScene),
                          "modes/deepbottom/deepbottom_reward_info");
    layouts.RegisterScene(scenes, std::string(PopupDBEStory::kScene),
                          "modes/deepbottom/deepbottom_story");

    // Without a gallery the game still has its controllers, scenes and hook, as they are
    // registered above this exit.
    if (!gallery) return;
    // The board gets the longest wait, 1800 ms, as its Opening goes on after reporting completion:
    // it fades in and may then pause and scroll to a claimable milestone.
    gallery->Add(std::string(MenuDeepBottomExplorer::kScene),
                 [] { return ShowView(std::string(MenuDeepBottomExplorer::kScene), 1800); });
    gallery->Add(std::string(MenuDBEItemExchange::kScene),
                 [] { return ShowView(std::string(MenuDBEItemExchange::kScene), 500); });
    // This entry can't use ShowPopup: its payload is the first offer in the loaded data, so it has
    // to be built after Loaded has finished. With no offers the payload's data stays null, and the
    // popup opens with price and maximum at 0.
    gallery->Add(std::string(PopupDBEItemExchangeNotice::kScene), []() -> Engine::Task<> {
        co_await Loaded();
        auto open = std::make_shared<PopupDBEItemExchangeNotice::PopupData>();
        if (const auto& data = DeepBottomExplorerHandler::UserData();
            data && !data->itemsExchange.empty())
            open->data = data->itemsExchange.front();
        co_await Gallery::Screens().Popup(std::string(PopupDBEItemExchangeNotice::kScene), open);
        co_await Engine::Delay(400);
    });
    gallery->Add(std::string(PopupDBENavigator::kScene), [] {
        auto open = std::make_shared<PopupDBENavigator::PopupData>();
        open->showingView = std::string(MenuDeepBottomExplorer::kScene);
        return ShowPopup(std::string(PopupDBENavigator::kScene), open);
    });
    gallery->Add(std::string(PopupDBERewardInfo::kScene),
                 [] { return ShowPopup(std::string(PopupDBERewardInfo::kScene), nullptr); });
    gallery->Add(std::string(PopupDBEStory::kScene),
                 [] { return ShowPopup(std::string(PopupDBEStory::kScene), nullptr); });
    // The exchange kit's story popup, as a board opens it with its own tale.
    gallery->Add(std::string(PopupStory::kScene), [] {
        auto story = std::make_shared<PopupStory::PopupStoryData>();
        story->title = ScreenTexts::Tr("STRING_DBE_STORY_TITLE");
        story->bannerImage = "banner_deepbottomexplorer";
        story->description = ScreenTexts::Tr("STRING_DBE_STORY");
        return ShowPopup(std::string(PopupStory::kScene), story);
    });
}

}  // namespace Velkar
