/*
 * Fills a story popup with the title, text and banner its opener passed, and closes it from the
 * confirm button or the back key.
 */
#include "modes/exchange/popup_story.h"

#include "engine/scene/node.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

void PopupStory::OnAwake() {
    confirmButton->onClick = [this] { OnKeyBack(); };
}

// Each opening shows what this opener gave; an opening without data keeps the laid-out texts.
void PopupStory::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    // The sound manager may be absent; the popup then opens silently.
    if (auto* sound = SoundManager::TryInstance()) sound->PlayUiSound(UiClipId::UI_pop, this);
    const auto story = std::dynamic_pointer_cast<PopupStoryData>(open);
    if (!story) return;
    txtTitle->SetText(story->title);
    descriptionText->SetText(story->description);
    banner = story->bannerImage;
    // The image is switched on as well as off here, since an earlier opening without a banner may
    // have hidden it.
    storyBanner->GetNode()->SetActive(!banner.empty());
    if (!banner.empty()) storyBanner->SetSprite(banner);
}

void PopupStory::OnKeyBack() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->PlayUiSound(UiClipId::UI_tap, this);
        sound->PlayUiSound(UiClipId::UI_pop_close, this);
    }
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
