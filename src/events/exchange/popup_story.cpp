#include "events/exchange/popup_story.h"

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {

void PopupStory::OnAwake() {
    confirmButton->onClick = [this] { OnKeyBack(); };
}

// Each opening shows what this opener gave; an opening without data keeps the laid-out texts.
void PopupStory::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    const auto story = std::dynamic_pointer_cast<PopupStoryData>(open);
    if (!story) return;
    txtTitle->SetText(story->title);
    descriptionText->SetText(story->description);
    // A fresh window has no width yet: lay it out first, so the tale is measured as it wraps.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*GetNode());
    ScrollRectUtil::FitFrameToContent(*taleScroll, *taleFrame, kTallestTale - kTaleInsets,
                                      kTaleInsets);
    banner = story->bannerImage;
    storyBanner->GetNode()->SetActive(!banner.empty());
    if (!banner.empty()) storyBanner->SetSprite(banner);
}

float PopupStory::TaleHeight() const {
    const auto rect = taleFrame->Get<Engine::RectTransform>();
    return rect ? rect->Size().y : 0;
}

bool PopupStory::TaleScrolls() const {
    return taleScroll->vertical;
}

void PopupStory::OnKeyBack() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    SoundManager::PlayUi(UiClipId::UI_pop_close, this);
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
