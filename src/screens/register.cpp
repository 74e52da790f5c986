/*
 * Ties names used in layout files to the framework's controllers, registers the message popup's
 * scene, and fills the gallery with sample states. RegisterScreens runs these in turn: layouts,
 * scenes, then the gallery if one was given. The gallery entries are only stored here; each starts
 * a task when it is run, and that task drives the live popup, box or tooltip.
 */
#include "screens/register.h"

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "screens/common/screen_texts.h"
#include "screens/gallery/gallery.h"
#include "screens/icons/auto_apply_icon.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/screen_tags.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/popup_ban_user.h"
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
    // Look 2, the compact notice, is confirmed with OK; looks 0 and 1 take the confirmation text.
    // An empty `no` leaves the popup with one button.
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
    // The popup is opened only once no shield is active after the closing; the second wait does
    // the same after the opening, so the task ends with the shield down.
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
    co_await manager.Popup(std::string(PopupMessage::kScene), std::move(data));
    co_await Engine::WaitUntil([] { return !SceneManager::Instance().ActiveShield(); });
}

// The global boxes are no scenes of their own: their pictures show them over the home, shown
// and left waiting for the player, as he meets them.
constexpr std::string_view kMessageBoxPicture = "OverlayMessageBox";
constexpr std::string_view kHoldTipPicture = "ToolTip";
// 2 h 5 min 9 s of maintenance left.
constexpr std::int64_t kSampleMaintenanceMs = ((2 * 60 + 5) * 60 + 9) * 1000;
// 36 h, which is 129,600,000 ms.
constexpr std::int64_t kSampleBanMs = 36 * 3'600'000;

Engine::Task<> ShowSampleBox() {
    OverlayMessageBox& box = OverlayMessageBox::Instance();
    (void)box.Show(ScreenTexts::Tr("STRING_ALERT"), ScreenTexts::Tr("STRING_POPUP_DISCONNECT"),
                   ScreenTexts::Tr("STRING_OK"));
    co_await Engine::Delay(100);
}

// The box's confirm ends the sample box; then `show` puts up what the state shows.
Engine::Task<> ReplaceSampleBox(std::function<void(OverlayMessageBox&)> show) {
    // Expects the sample box to be open, since it confirms it first. `show` is taken by value
    // because the task still needs it after the first delay, when the caller's object may be gone.
    OverlayMessageBox& box = OverlayMessageBox::Instance();
    box.OnTapConfirm();
    co_await Engine::Delay(100);
    show(box);
    co_await Engine::Delay(700);
}

// Holds a finger on the first control whose hold tip says `key`, until its tip opens.
Engine::Task<> HoldTip(Engine::SceneLoader* scenes, std::string key) {
    const Engine::Node* found = nullptr;
    for (const auto& scene : scenes->Scenes()) {
        // Skips the remaining scenes once a match is found, as well as scenes without a root; the
        // visitor likewise asks to go on only while `found` is null.
        if (found || !scene->Root()) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto tip = node.Get<ToolTip>();
            if (tip && tip->LocalizedKey == key) found = &node;
            return found == nullptr;
        });
    }
    // Throws at once, since there would be no control to press and so no tip to show.
    if (!found) throw std::runtime_error("no control at home has the hold tip " + key);
    Engine::UiSystem& ui = Engine::UiSystem::Current();
    // The home takes touches once its opening has settled.
    co_await Engine::Delay(1000);
    co_await Engine::WaitUntil([&ui] { return !ui.InputLocked(); });
    // Taken after the waits, because the control can still move while the home settles.
    const glm::vec2 point = ui.ScreenPointOf(*found->Get<Engine::RectTransform>());
    ui.PointerDown(point);
    // 800 ms is past the default 0.5 s threshold and leaves about 300 ms for the two frames in
    // which AlignPanel places the tip. A larger `thresHoldTime` would need a longer hold.
    co_await Engine::Delay(800);
    // Lifting the finger stops only the hold timer, so the tip stays open for the picture.
    ui.PointerUp(point);
    co_await Engine::Delay(300);
}

void AddGalleryEntries(Gallery& gallery, Engine::SceneLoader& scenes) {
    const std::string message(PopupMessage::kScene);
    // The entries run after this function has returned, so the scene loader has to outlive them.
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
    const std::string box(kMessageBoxPicture);
    gallery.Add(box, [] { return ShowSampleBox(); });
    gallery.AddState(box, "loading", [] {
        return ReplaceSampleBox([](OverlayMessageBox& shown) {
            shown.ShowLoadingPopupWithTextLoading(std::string("gallery"));
        });
    });
    gallery.AddState(box, "maintenance", [] {
        return ReplaceSampleBox([](OverlayMessageBox& shown) {
            (void)shown.ShowMaintenanceBox(0, kSampleMaintenanceMs);
        });
    });
    // A ban of a day and a half, seen at sign-in.
    gallery.AddState(box, "banned", [] {
        return ReplaceSampleBox([](OverlayMessageBox& shown) {
            // The end is set 36 h after the current server time, so the ban is still running
            // whenever the sample is shown.
            const BanLockUser state{.isBan = true,
                                    .status = EBanUserStatus::BANNED,
                                    .timeStartBan = GameData::ServerUnixMsNow(),
                                    .timeEndBan = GameData::ServerUnixMsNow() + kSampleBanMs,
                                    .reason = "Trading accounts breaks the rules of play."};
            // Detached because `show` is a plain function and cannot wait for the ban popup's
            // task.
            Engine::RunDetached(shown.ShowPopupBannedUser(state, "100042", true), "sample ban");
        });
    });
    // The gems' tip of the top bar, held at home.
    gallery.Add(std::string(kHoldTipPicture),
                [loader] { return HoldTip(loader, "TOOLTIP_FLOAT_HG"); });
}

}  // namespace

void RegisterScreenLayouts(Engine::LayoutLoader& layouts) {
    RegisterScreenTags(layouts);
    layouts.RegisterController<PopupMessage>("PopupMessage");
    layouts.RegisterController<OverlayMessageBox>("OverlayMessageBox");
    layouts.RegisterController<PopupBanUser>("PopupBanUser");
    layouts.RegisterController<ToastMessageController>("ToastMessageController");
    // ToolTipController::Create looks for this controller in its layout and throws if it is not
    // there.
    layouts.RegisterController<ToolTipController>("ToolTipController");
    // uiClipId="UI_pop", clip="UI_tap": the clip's name.
    const auto clipOf = [](Engine::LayoutElement& e, std::string_view attribute,
                           UiClipId fallback) {
        const auto name = e.Find(attribute);
        // A missing attribute keeps the fallback, here the component's own default, but a name
        // that matches no clip is an error. Fail must not return, as the line after it reads
        // `*id`.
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
            // An icon needs its item id, while `needAsync` may be left out and then keeps its
            // default.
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
