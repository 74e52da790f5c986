// The message box and the loading overlay: holders, fades, the back key and confirming.
#include <gtest/gtest.h>

#include "engine/ui/graphics/label.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

class OverlayMessageBoxTest : public ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        box = &OverlayMessageBox::Create(layouts, scenes);
        Frame();
    }
    std::string LoadingText() {
        Engine::Node& text = Node("txt_loading");
        return text.ActiveSelf() ? text.Get<Label>()->Text() : "";
    }
    OverlayMessageBox* box = nullptr;
};

TEST_F(OverlayMessageBoxTest, TheOverlayStaysWhileAnyHolderRemainsWithTheLatestLook) {
    auto& blocks = SceneManagerSupporter::Instance();
    box->ShowLoadingPopup(std::string("buy"), "Buying…");
    const std::string session = box->ShowLoadingReturnSession();
    EXPECT_EQ(box->LoadingCount(), 2u);
    EXPECT_EQ(LoadingText(), "Loading…");
    EXPECT_TRUE(blocks.DisableBackKeyStatus());

    // Registering a holder again replaces its look and keeps the count.
    box->ShowLoadingPopup("Still buying…", false, std::string("buy"));
    EXPECT_EQ(box->LoadingCount(), 2u);
    EXPECT_EQ(LoadingText(), "Still buying…");

    box->HideLoadingPopup(session);
    EXPECT_TRUE(box->IsLoadingShown());
    EXPECT_EQ(LoadingText(), "Still buying…");
    box->HideLoadingPopup(session);  // removed twice: nothing changes
    EXPECT_EQ(box->LoadingCount(), 1u);

    box->HideLoadingPopup(std::string("buy"));
    EXPECT_FALSE(box->IsLoadingShown());
    EXPECT_FALSE(blocks.DisableBackKeyStatus());
}

TEST_F(OverlayMessageBoxTest, TheFirstShowFadesInAndLaterShowsAppearAtOnce) {
    const int holder = 0;
    box->ShowLoadingPopup(&holder);
    EXPECT_EQ(LoadingText(), "") << "no text and no dark panel";
    loop.RunFor(250, 16.67);
    EXPECT_NEAR(box->LoadingAlpha(), 0.5f, 0.05f);
    loop.RunFor(300, 16.67);
    EXPECT_FLOAT_EQ(box->LoadingAlpha(), 1);
    box->HideLoadingPopup(&holder);
    box->ShowLoadingPopup(&holder);
    Frame();
    EXPECT_FLOAT_EQ(box->LoadingAlpha(), 1);
}

TEST_F(OverlayMessageBoxTest, BoxesWaitTheirTurnAndEachEndsOnItsConfirm) {
    box->OnTapConfirm();
    EXPECT_EQ(box->InitState(), -1) << "a confirm while idle does nothing";

    const auto first = box->Show("Notice", "Connection lost.", "Retry");
    const auto second =
        box->ShowWithLocalize("STRING_NOTICE", "STRING_CHANG_NAME_SUCCESS", "STRING_OK");
    Frame(2);
    EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), "Connection lost.");
    EXPECT_FALSE(Back()) << "the box blocks the back key";
    Tap("confirmButton");
    Finish(first);
    EXPECT_FALSE(second.IsDone());
    Frame(2);
    EXPECT_EQ(Node("bodyText").Get<Label>()->Text(), "Your name has been changed.");
    Tap("confirmButton");
    Finish(second);
    EXPECT_FALSE(Node("boxObject").ActiveSelf());
}

}  // namespace
}  // namespace Velkar::Testing
