// The message box and the loading overlay: holders, fades, the back key and confirming.
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "engine/ui/graphics/label.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Each test gets a box of its own, and the frame after its creation lets it start before anything
// is shown.
class OverlayMessageBoxTest : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        box = &OverlayMessageBox::Create(layouts, scenes);
        Frame();
    }
    std::string LoadingText() {
        // An inactive text node reads as empty, so a text left over from an earlier show is not
        // mistaken for a visible one.
        Engine::Node& text = Node("txt_loading");
        return text.ActiveSelf() ? text.Get<Label>()->Text() : "";
    }
    OverlayMessageBox* box = nullptr;
};

TEST_F(OverlayMessageBoxTest, TheOverlayStaysWhileAnyHolderRemainsWithTheLatestLook) {
    auto& blocks = SceneManagerSupporter::Instance();
    box->ShowLoadingPopup(std::string("buy"), "Buying…");
    // The caller brings no key here: the box returns one, and the same string must be handed back
    // to hide the overlay.
    const std::string session = box->ShowLoadingReturnSession();
    EXPECT_EQ(box->LoadingCount(), 2u);
    // Two holders are registered and the newer one's text shows, though the older one is still
    // there.
    EXPECT_EQ(LoadingText(), "Loading…");
    EXPECT_TRUE(blocks.DisableBackKeyStatus());

    // Registering a holder again replaces its look and keeps the count.
    box->ShowLoadingPopup("Still buying…", false, std::string("buy"));
    EXPECT_EQ(box->LoadingCount(), 2u);
    EXPECT_EQ(LoadingText(), "Still buying…");

    // The holder that remains supplies the look again, with the text from its second registration.
    box->HideLoadingPopup(session);
    EXPECT_TRUE(box->IsLoadingShown());
    EXPECT_EQ(LoadingText(), "Still buying…");
    box->HideLoadingPopup(session);  // removed twice: nothing changes
    EXPECT_EQ(box->LoadingCount(), 1u);

    box->HideLoadingPopup(std::string("buy"));
    EXPECT_FALSE(box->IsLoadingShown());
    // The back key is freed along with the last holder, not with the first one that leaves.
    EXPECT_FALSE(blocks.DisableBackKeyStatus());
}

// Waits for an answer that never comes, under the loading overlay.
class WaitsUnderTheOverlay : public Engine::Component {
protected:
    void OnStart() override { StartRoutine(Wait()); }

private:
    Engine::Task<> Wait() {
        // The session lives in the coroutine's frame, so cancelling the routine destroys it and
        // takes its holder off the overlay.
        const LoadingSession loading;
        // Far longer than the few frames the test runs, so the routine can end only by being
        // cancelled.
        co_await Engine::Delay(600'000);
    }
};

TEST_F(OverlayMessageBoxTest, ALoadingSessionEndsWithItsFlowAlsoWhenTheFlowIsCancelled) {
    {
        LoadingSession loading;
        EXPECT_EQ(box->LoadingCount(), 1u);
        loading.End();
        EXPECT_EQ(box->LoadingCount(), 0u);
        // Another holder is registered before the block ends, so the session's destructor runs
        // while the overlay is in use. Were it to hide anything again, the count after the block
        // would not be 1.
        box->ShowLoadingPopup(std::string("buy"), "Buying…");
    }
    EXPECT_EQ(box->LoadingCount(), 1u) << "an ended session hides nothing a second time";
    box->HideLoadingPopup(std::string("buy"));

    // The screen of a waiting flow goes, as in a restart: its overlay must not stay for good.
    auto node = std::make_shared<Engine::Node>("waiting");
    scenes.PersistentScene().Root()->AddChild(node);
    node->Add<WaitsUnderTheOverlay>();
    // The component has to start and its routine reach the wait before the overlay counts it.
    Frame(2);
    EXPECT_EQ(box->LoadingCount(), 1u);
    node->Destroy();
    Frame(2);
    EXPECT_EQ(box->LoadingCount(), 0u);
}

TEST_F(OverlayMessageBoxTest, TheFirstShowFadesInAndLaterShowsAppearAtOnce) {
    // The holder is the variable's address and its value plays no part, so showing and hiding must
    // pass the same variable.
    const int holder = 0;
    box->ShowLoadingPopup(&holder);
    EXPECT_EQ(LoadingText(), "") << "no text and no dark panel";
    loop.RunFor(250, 16.67);
    // Half the opacity after 250 means a fade of about 500. One step of 16.67 adds some 0.03,
    // which the tolerance covers.
    EXPECT_NEAR(box->LoadingAlpha(), 0.5f, 0.05f);
    // In total 550 have passed, beyond the end of the fade, and the alpha must stop at exactly 1.
    loop.RunFor(300, 16.67);
    EXPECT_FLOAT_EQ(box->LoadingAlpha(), 1);
    box->HideLoadingPopup(&holder);
    // The same holder comes back after the overlay was empty, and a single frame is enough for
    // full opacity: the fade is not played again.
    box->ShowLoadingPopup(&holder);
    Frame();
    EXPECT_FLOAT_EQ(box->LoadingAlpha(), 1);
}

TEST_F(OverlayMessageBoxTest, BoxesWaitTheirTurnAndEachEndsOnItsConfirm) {
    box->OnTapConfirm();
    // A state of -1 stands for no box on show. The stray confirm must not be stored up either, or
    // it would answer the next box.
    EXPECT_EQ(box->InitState(), -1) << "a confirm while idle does nothing";

    // Both are asked for before a frame runs. The returned tasks are the callers' ends, each
    // finishing when its own box is confirmed.
    const auto first = box->Show("Notice", "Connection lost.", "Retry");
    const auto second =
        box->ShowWithLocalize("STRING_NOTICE", "STRING_CHANG_NAME_SUCCESS", "STRING_OK");
    Frame(2);
    EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), "Connection lost.");
    EXPECT_FALSE(Back()) << "the box blocks the back key";
    Tap("confirmButton");
    Finish(first);
    // The tap belonged to the first box; the second has yet to be shown and must still be waiting.
    EXPECT_FALSE(second.IsDone());
    Frame(2);
    EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), "Your name has been changed.");
    Tap("confirmButton");
    Finish(second);
    EXPECT_FALSE(Node("boxObject").ActiveSelf());
}

TEST_F(OverlayMessageBoxTest, TheFixedBoxesTranslateTheirTexts) {
    const std::string update = "A new version of Drumvale is ready. Please update to keep playing.";
    // Pointers to the member functions let one loop run every fixed box through the same checks.
    const struct {
        Engine::Task<> (OverlayMessageBox::*show)();
        std::string title, body;
    } boxes[] = {
        {&OverlayMessageBox::ShowPopupForceUpdate, "Update available", update},
        {&OverlayMessageBox::ShowFlexileUpdate, "Update available", update},
        {&OverlayMessageBox::ShowPopupNameInUse, "Notice",
         "That name is already taken. Please choose another."},
        {&OverlayMessageBox::ShowChangeNameSuccess, "Notice", "Your name has been changed."},
    };
    for (const auto& fixed : boxes) {
        const auto shown = (box->*fixed.show)();
        Frame(2);
        EXPECT_EQ(Node("titleText").Get<Label>()->Text(), fixed.title);
        EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), fixed.body);
        EXPECT_EQ(Node("confirmButton").GetInChildren<Label>()->Text(), "OK");
        Tap("confirmButton");
        // Finishing before the next turn leaves the box idle, so the next text appears without
        // queueing.
        Finish(shown);
    }
}

TEST_F(OverlayMessageBoxTest, ALineOfBoxesAndAMaintenanceBoxEndsEachOnItsOwnConfirm) {
    // Three boxes and the maintenance box asked for at once, as failures of several flows at
    // a time do: each must be shown in turn and end its own caller, none left waiting.
    const auto first = box->Show("Notice", "First.", "OK");
    // Asked for second, between plain boxes, so it has to keep its place in the same queue.
    const auto maintenance = box->ShowPopupMainternance();
    const auto second = box->Show("Notice", "Second.", "OK");
    const auto third = box->Show("Notice", "Third.", "OK");
    Frame(2);
    EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), "First.");
    EXPECT_FALSE(box->IsShowingMaintenance()) << "the maintenance box waits its turn";
    Tap("confirmButton");
    Finish(first);
    Frame(2);
    ASSERT_TRUE(box->IsShowingMaintenance());
    // The maintenance box has its own view, and the plain one must be hidden while it shows.
    EXPECT_FALSE(Node("boxObject").ActiveSelf());
    box->OnTapConfirm();  // its retry button
    Finish(maintenance);
    // The remaining two must come in the order they were asked for, which also shows that the
    // maintenance box passed the turn on.
    for (const auto& [task, text] : {std::pair{second, "Second."}, std::pair{third, "Third."}}) {
        Frame(2);
        EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), text);
        EXPECT_FALSE(box->IsShowingMaintenance());
        Tap("confirmButton");
        Finish(task);
    }
    EXPECT_FALSE(Node("boxObject").ActiveSelf());
    // With the queue empty the state is back at -1, the same as before any box was shown.
    EXPECT_EQ(box->InitState(), -1);
}

TEST_F(OverlayMessageBoxTest, ACancelledBoxHoldsUpNoLaterOne) {
    const auto first = box->Show("Notice", "First.", "OK");
    const auto waiting = box->Show("Notice", "Never shown.", "OK");
    const auto last = box->Show("Notice", "Last.", "OK");
    Frame(2);
    // Cancelled while still queued behind the first box, so it never had the screen and no confirm
    // will come for it.
    waiting.Cancel();
    Frame();
    EXPECT_TRUE(waiting.IsCanceled());
    Tap("confirmButton");
    Finish(first);
    Frame(2);
    // One confirm moves from the first box straight to the last: the cancelled one takes no turn
    // and uses up no tap.
    EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), "Last.");
    Tap("confirmButton");
    Finish(last);
}

}  // namespace
}  // namespace Velkar::Testing
