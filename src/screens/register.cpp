#include "screens/register.h"

#include <fmt/format.h>

#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "screens/gallery/gallery.h"
#include "screens/icons/auto_apply_icon.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/screen_tags.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_components.h"

namespace Velkar {
namespace {

std::shared_ptr<PopupMessage::MessageData> SampleMessage(std::string title, std::string message,
                                                         std::string no, int look) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = std::move(title);
    data->Message = std::move(message);
    data->Yes = look == 2 ? "STRING_OK" : "STRING_CONFIRMATION";
    data->No = std::move(no);
    data->template_ = look;
    return data;
}

// Opens a sample popup and waits until it stands on the screen; its answer is not awaited.
Engine::Task<> ShowMessage(Engine::SceneLoader* scenes,
                           std::shared_ptr<PopupMessage::MessageData> data) {
    SceneManager& manager = Gallery::Screens();
    manager.CloseAllCurrentScene();
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
    co_await manager.Popup(std::string(PopupMessage::kScene), std::move(data));
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

void AddGalleryEntries(Gallery& gallery, Engine::SceneLoader& scenes) {
    const std::string message(PopupMessage::kScene);
    Engine::SceneLoader* loader = &scenes;
    gallery.Add(message, [loader] {
        return ShowMessage(loader, SampleMessage("STRING_NOTICE", "POPUP_NOT_ENOUGH_CURRENCY",
                                                 "STRING_CANCEL", 0));
    });
    gallery.AddState(message, "warning", [loader] {
        return ShowMessage(loader, SampleMessage("STRING_WARNING", "STRING_SAMPLE_LEAVE_GUILD",
                                                 "STRING_CANCEL", 1));
    });
    gallery.AddState(message, "notice", [loader] {
        return ShowMessage(loader, SampleMessage("STRING_NOTICE", "STRING_SAMPLE_SAVED", "", 2));
    });
}

}  // namespace

void RegisterScreenLayouts(Engine::LayoutLoader& layouts) {
    RegisterScreenTags(layouts);
    layouts.RegisterController<PopupMessage>("PopupMessage");
    layouts.RegisterController<OverlayMessageBox>("OverlayMessageBox");
    layouts.RegisterController<ToastMessageController>("ToastMessageController");
    layouts.RegisterController<ToolTipController>("ToolTipController");
    // uiClipId="UI_pop", clip="UI_tap": the clip's name.
    const auto clipOf = [](Engine::LayoutElement& e, std::string_view attribute,
                           UiClipId fallback) {
        const auto name = e.Find(attribute);
        if (!name) return fallback;
        const auto id = UiClipByName(*name);
        if (!id) e.Fail(fmt::format("{}: no sound is named \"{}\"", attribute, *name));
        return *id;
    };
    layouts.RegisterConfiguredController<PlayUiSound>(
        "PlayUiSound", [clipOf](PlayUiSound& c, Engine::LayoutElement& e) {
            c.uiClipId = clipOf(e, "uiClipId", c.uiClipId);
        });
    layouts.RegisterConfiguredController<PlaySoundOnTap>(
        "PlaySoundOnTap", [clipOf](PlaySoundOnTap& c, Engine::LayoutElement& e) {
            c.clip = clipOf(e, "clip", c.clip);
        });
    layouts.RegisterController<CardFlipSound>("CardFlipSound");
    layouts.RegisterConfiguredController<AutoApplyIconFromAssetBundle>(
        "AutoApplyIconFromAssetBundle",
        [](AutoApplyIconFromAssetBundle& c, Engine::LayoutElement& e) {
            c.itemId = e.RequireString("itemId");
            c.needAsync = e.Bool("needAsync", c.needAsync);
        });
}

void RegisterScreenScenes(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes) {
    layouts.RegisterScene(scenes, std::string(PopupMessage::kScene), "screens/popup_message");
}

void RegisterScreens(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterScreenLayouts(layouts);
    RegisterScreenScenes(layouts, scenes);
    if (gallery) AddGalleryEntries(*gallery, scenes);
}

}  // namespace Velkar
