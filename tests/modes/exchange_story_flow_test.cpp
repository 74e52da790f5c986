// The story popup of an exchange board, opened in the running game: it shows what its opener
// gave on every opening, and its button and the back key close it.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/graphics/ui_image.h"
#include "modes/exchange/popup_story.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

class StoryFlow : public ModeFlow {
protected:
    void Home() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil(
            [this] { return Settled() && Screens().CurrentSceneView() == "s_idle_menu"; }));
    }
    void Open(std::string title, std::string banner, std::string description) {
        auto story = std::make_shared<PopupStory::PopupStoryData>();
        story->title = std::move(title);
        story->bannerImage = std::move(banner);
        story->description = std::move(description);
        Screens().Popup(std::string(PopupStory::kScene), story);
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PopupStory::kScene; }));
        RunFor(400);
    }
    static PopupStory& Story() { return *Screen<PopupStory>(PopupStory::kScene); }
    static bool BannerShown() {
        return Story().GetNode()->FindDeep("storyBanner")->ActiveInHierarchy();
    }
};

TEST_F(StoryFlow, EachOpeningShowsItsOpenersTaleAndTheButtonOrBackClosesIt) {
    Home();
    Open("The Sunken Isle", "banner_sevendays", "Long ago the tide took the isle.");
    EXPECT_EQ(Story().Title(), "The Sunken Isle");
    EXPECT_EQ(Story().Description(), "Long ago the tide took the isle.");
    EXPECT_EQ(Story().Banner(), "banner_sevendays");
    EXPECT_TRUE(BannerShown());
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return Top() != PopupStory::kScene; }));

    // A second board's story replaces the first one's, here without a banner.
    Open("Deep Water", "", "Nothing shines this far down.");
    EXPECT_EQ(Story().Title(), "Deep Water");
    EXPECT_EQ(Story().Description(), "Nothing shines this far down.");
    EXPECT_FALSE(BannerShown());
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() != PopupStory::kScene; }));
}

}  // namespace
}  // namespace Velkar::Testing
