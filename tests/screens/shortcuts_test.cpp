// The shared shortcuts (shop question, scene lookup) and the maintenance box's countdown.
#include <gtest/gtest.h>

#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Checks the shortcuts with the gem shop replaced by a counter, so a test can tell whether the
// shop would have opened. Done gives that replacement a task that ends without waiting for
// anything. SetUp also creates the message box that the maintenance test drives, while the
// countdown format is checked directly through a static function.
Engine::Task<> Done() {
    co_return;
}

class ShortcutsTest : public ScreenTest {
public:
    void SetUp() override {
        // Must come first, since it creates the scene manager.
        ScreenTest::SetUp();
        box = &OverlayMessageBox::Create(layouts, scenes);
        SceneUtilitites::openGemShop = [this] {
            ++shopOpened;
            return Done();
        };
        Frame();
    }
    // The hook lives outside the fixture and captures this, so it is cleared before the fixture is
    // destroyed.
    void TearDown() override { SceneUtilitites::openGemShop = nullptr; }

    OverlayMessageBox* box = nullptr;
    int shopOpened = 0;
};

TEST_F(ShortcutsTest, OnlyAYesToTheCurrencyQuestionLeadsToTheShop) {
    int before = 0;
    auto cancelled = SceneUtilitites::ShowAskGotoIAP([&] { ++before; });
    // Tap needs a button that is shown and uncovered, so the popup gets frames to appear first.
    Frame(30);
    Tap("noButton0");
    Finish(cancelled);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(shopOpened, 0);

    auto accepted = SceneUtilitites::ShowAskGotoIAP([&] { ++before; });
    Frame(30);
    Tap("yesButton0");
    Finish(accepted);
    // Both counters were still 0 after the refusal, so 1 here means that the accepted question
    // alone ran the callback and opened the shop, once each.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(shopOpened, 1);
}

TEST_F(ShortcutsTest, SceneNamesMatchWhole) {
    EXPECT_TRUE(SceneUtilitites::IsSceneExists("s_popupMessage"));
    // A mere prefix and a different letter case are both refused.
    EXPECT_FALSE(SceneUtilitites::IsSceneExists("s_popup"));
    EXPECT_FALSE(SceneUtilitites::IsSceneExists("S_POPUPMESSAGE"));
}

TEST_F(ShortcutsTest, TheMaintenanceCountdownShowsHoursMinutesAndSeconds) {
    constexpr std::int64_t kSecond = 1000;
    // Times are in milliseconds. The first is 26 * 60 + 5 = 1565 minutes, then 1565 * 60 + 9 =
    // 93909 seconds, shown as 26h:05m:09s. Hours run past 24 instead of turning into days, and
    // negative times show as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {(((26 * 60) + 5) * 60 + 9) * kSecond, "26h:05m:09s"},  // whole days count in
        {((((3 * 24 + 1) * 60) + 0) * 60 + 1) * kSecond, "73h:00m:01s"},
        {59 * kSecond, "00h:00m:59s"},
        {0, "00h:00m:00s"},
        {-5 * kSecond, "00h:00m:00s"},
    };
    for (const auto& [remain, text] : cases)
        EXPECT_EQ(OverlayMessageBox::FormatTimeRemain(remain), text);
}

TEST_F(ShortcutsTest, AMaintenanceThatIsOverOffersOnlyRetry) {
    // No server answers here: both times are 0, so the countdown is over at the first tick.
    auto shown = box->ShowPopupMainternance();
    Frame(3);
    EXPECT_TRUE(box->IsShowingMaintenance());
    EXPECT_FALSE(Back()) << "the back key is blocked";
    EXPECT_FALSE(Node("facebookLinkBtn").ActiveSelf());
    EXPECT_FALSE(Node("discordLinkBtn").ActiveSelf());
    EXPECT_EQ(Node("timeremain").Get<Label>()->Text(), "00h:00m:00s");
    // With back blocked, retry is the way this test ends the box's task; the showing flag is read
    // after that task is done.
    Tap("retryBtn");
    Finish(shown);
    EXPECT_FALSE(box->IsShowingMaintenance());
}

}  // namespace
}  // namespace Velkar::Testing
