// The exchange kit's popups in the running game: the amount popup, whose controls keep the
// amount within what the held items allow and whose answer reaches the board only once it is
// confirmed or closed; and the story popup, which shows what its opener gave on every opening.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/exchange/item_exchange_panel.h"
#include "events/exchange/popup_story.h"
#include "records/core/save_records.h"
#include "screens/popups/popup_message.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

class KitFlow : public ModeFlow {};

using Notice = PopupItemExchangeNotice;

class AmountFlow : public KitFlow {
protected:
    // Opens the amount popup as a board does and keeps its answer when it comes.
    void Open(std::vector<Item> cost, int remain) {
        auto open = std::make_shared<Notice::PopupItemExchangeNoticeData>();
        open->cost = std::move(cost);
        open->itemReward = {Item("CUR8", 2)};
        open->timeExchangeRemain = remain;
        open->idItem = 7;
        answered = false;
        waiting = [](AmountFlow* self, std::shared_ptr<Data> data) -> Engine::Task<> {
            auto reply = co_await SceneManager::Instance().PopupWithReturnedData(
                std::string(Notice::kScene), std::move(data));
            self->answer = AnswerAs<Notice::PopupItemExchangeNoticeReturnedData>(reply);
            self->answered = true;
        }(this, open);
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == Notice::kScene; }));
        RunFor(400);
    }
    static Notice& Popup() { return *Screen<Notice>(Notice::kScene); }
    void Hold(std::string id, float amount) { Save().inventory->items.Set(id, amount); }

    Engine::Task<> waiting;
    std::shared_ptr<Notice::PopupItemExchangeNoticeReturnedData> answer;
    bool answered = false;
};

// 25 held at 10 a time with five exchanges left: two at most, and never fewer than one.
TEST_F(AmountFlow, TheControlsKeepTheAmountWithinWhatIsHeldAndOnlyAYesIsAnswered) {
    ReachHome();
    Hold("TMP", 25);
    Open({Item("TMP", 10)}, 5);
    EXPECT_EQ(Popup().MaxAmount(), 2);
    Expect("exchangeAmountText", "1");
    Tap("minusButton");
    Expect("exchangeAmountText", "1");
    Tap("addButton");
    Tap("addButton");
    Expect("exchangeAmountText", "2");
    Tap("minus10Button");
    Expect("exchangeAmountText", "1");
    Tap("maxButton");
    Expect("exchangeAmountText", "2");

    // The question multiplies the first reward by the amount; a no leaves the popup as it was.
    Tap("panel/content/exchangeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PopupMessage::kScene; }));
    Expect("messageText0", "Exchange for 4 Hero Essence?");
    Tap("noButton0");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == Notice::kScene; }));
    EXPECT_FALSE(answered);
    Expect("exchangeAmountText", "2");

    Tap("panel/content/exchangeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PopupMessage::kScene; }));
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return answered; }));
    EXPECT_NE(Top(), Notice::kScene);
    EXPECT_EQ(answer->Result, ReturnedData::YES);
    EXPECT_EQ(answer->id, 7);
    EXPECT_EQ(answer->amount, 2);
}

// Nothing affordable: the amount still shows 1, and closing answers no.
TEST_F(AmountFlow, WithNothingAffordableTheAmountStaysOneAndClosingAnswersNo) {
    ReachHome();
    Hold("TMP", 3);
    Open({Item("TMP", 10)}, 5);
    EXPECT_EQ(Popup().MaxAmount(), 0);
    Tap("maxButton");
    Tap("addButton");
    Expect("exchangeAmountText", "1");
    Back();
    ASSERT_TRUE(RunUntil([this] { return answered; }));
    EXPECT_EQ(answer->Result, ReturnedData::NO);
    EXPECT_EQ(answer->amount, 1);
}

class StoryFlow : public KitFlow {
protected:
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
    ReachHome();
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

TEST_F(StoryFlow, TheTalesFrameIsAsTallAsTheTaleAndALongTaleScrolls) {
    ReachHome();
    Open("The Sunken Isle", "", "Long ago the tide took the isle.");
    const float oneLine = Story().TaleHeight();
    EXPECT_GT(oneLine, PopupStory::kTaleInsets);
    EXPECT_LT(oneLine, 160) << "one line leaves no bare band under it";
    EXPECT_FALSE(Story().TaleScrolls());
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() != PopupStory::kScene; }));

    std::string saga;
    for (int i = 0; i < 40; ++i)
        saga += "The tide rose, and the lamps of the isle went out one by one. ";
    Open("The Long Night", "", saga);
    EXPECT_FLOAT_EQ(Story().TaleHeight(), PopupStory::kTallestTale);
    EXPECT_TRUE(Story().TaleScrolls()) << "the rest of the tale scrolls";
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() != PopupStory::kScene; }));
}

}  // namespace
}  // namespace Velkar::Testing
