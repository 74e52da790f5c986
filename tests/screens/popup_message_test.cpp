// The message popup, played by taps: its answers, its looks and its refusals.
#include <gtest/gtest.h>

#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/scene_transition.h"
#include "screens/popups/popup_message.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Builds a yes-or-no question from text keys. An empty `no` leaves that button out, and `look`
// picks which of the popup's templates is filled.
std::shared_ptr<PopupMessage::MessageData> Question(std::string no = "STRING_CANCEL",
                                                    int look = 0) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = "POPUP_NOT_ENOUGH_CURRENCY";
    data->Yes = "STRING_CONFIRMATION";
    data->No = std::move(no);
    data->template_ = look;
    return data;
}

class PopupMessageTest : public ScreenTest {
public:
    // Opens the popup and runs three frames so that it can be tapped on return. The task stays
    // pending until the popup closes and then carries the answer.
    Engine::Task<std::shared_ptr<ReturnedData>> Ask(std::shared_ptr<Data> data) {
        auto task = manager->PopupWithReturnedData(std::string(PopupMessage::kScene), data);
        Frame(3);
        return task;
    }
    PopupMessage& Popup() {
        // The popup must have been opened once before this is called, as the result of the cast is
        // dereferenced. It is still found after closing, when only its node is inactive.
        return *dynamic_cast<PopupMessage*>(manager->Find(PopupMessage::kScene));
    }
};

TEST_F(PopupMessageTest, YesAnswersYesAndCloses) {
    const auto answer = Ask(Question());
    EXPECT_FALSE(answer.IsDone());
    EXPECT_EQ(manager->CountStack(), 1);
    EXPECT_EQ(manager->CurrentSceneView(), "s_popupMessage");
    EXPECT_FALSE(manager->Transition().Active()) << "the shield is down once the popup shows";
    // The first popup on an empty stack sits at the very start of the popups' sort band.
    EXPECT_EQ(Popup().HighestSortingOrder(), SceneManager::BEGIN_SORT_POPUP);
    EXPECT_EQ(Node("titleText0").Get<Label>()->Text(), "Notice");
    // The digit at the end of the node names is the look, so look 0 is read through titleText0 and
    // yesButton0.
    EXPECT_EQ(Node("yesButton0").Get<Button>()->GetLabel().Text(), "Confirm");

    Tap("yesButton0");
    Finish(answer);
    EXPECT_EQ(answer.Result()->Result, ReturnedData::YES);
    EXPECT_EQ(manager->CountStack(), 0);
    // Closing hides the popup and keeps it loaded, which is why it can still be asked here.
    EXPECT_FALSE(Popup().GetNode()->ActiveSelf());
}

// Every way out that is not the yes button answers no.
TEST_F(PopupMessageTest, EveryOtherWayOutAnswersNo) {
    // Each way is a function on the fixture, so one loop can open a new question, leave it and
    // compare the answer.
    const std::vector<std::pair<std::string, std::function<void(PopupMessageTest&)>>> ways{
        {"no button", [](PopupMessageTest& t) { t.Tap("noButton0"); }},
        {"back key", [](PopupMessageTest& t) { EXPECT_TRUE(t.Back()); }},
        {"shield tap", [](PopupMessageTest& t) { t.TapAt({60, 60}); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        const auto answer = Ask(Question());
        leave(*this);
        Finish(answer);
        EXPECT_EQ(answer.Result()->Result, ReturnedData::NO);
        EXPECT_EQ(manager->CountStack(), 0);
    }
}

TEST_F(PopupMessageTest, WithoutNoOnlyYesShowsAndTheBackKeyStillAnswersNo) {
    const auto answer = Ask(Question(""));
    EXPECT_FALSE(Node("noButton0").ActiveSelf());
    // The remaining button has to be open to taps as well as visible.
    EXPECT_TRUE(ui.IsReachable(Node("yesButton0")));
    Back();
    Finish(answer);
    EXPECT_EQ(answer.Result()->Result, ReturnedData::NO);
}

TEST_F(PopupMessageTest, OnlyTheChosenLookShowsAndIsFilled) {
    // This opening fills look 0, so that its texts can be compared after look 2 was used.
    const auto first = Ask(Question("STRING_CANCEL", 0));
    Tap("yesButton0");
    Finish(first);

    auto data = Question("STRING_CANCEL", 2);
    data->Message = "Spend 300 gems?";
    // The message is then shown as written; otherwise it would be looked up as a text key, as in
    // the first question.
    data->MessageIsNotLocalization = true;
    const auto second = Ask(data);
    EXPECT_FALSE(Node("objTemplate0").ActiveSelf());
    EXPECT_FALSE(Node("objTemplate1").ActiveSelf());
    EXPECT_TRUE(Node("objTemplate2").ActiveSelf());
    EXPECT_EQ(Node("messageText2").Get<Label>()->Text(), "Spend 300 gems?");
    EXPECT_EQ(Node("messageText0").Get<Label>()->Text(),
              "You do not have enough to pay for this. Visit the shop to get more?")
        << "the hidden look keeps its old texts";
    // The second opening starts from waiting again, independent of the first answer.
    EXPECT_FALSE(second.IsDone());
    // Each look has buttons of its own, and the one of the shown look must answer.
    Tap("noButton2");
    Finish(second);
    EXPECT_EQ(second.Result()->Result, ReturnedData::NO);
}

TEST_F(PopupMessageTest, AScreenThatFailsToOpenFailsItsOpenerAndTellsThePlayer) {
    std::vector<std::string> told;
    // Notes the scene of every failed opening, in order, so a report that is missing or made twice
    // shows up in the comparison.
    manager->onOpenFailed = [&](const std::string& scene, const std::string&) {
        told.push_back(scene);
    };
    // Unknown scene, and a popup whose OnActive throws (no open-data).
    const auto unknown = manager->Popup("s_noSuchScreen");
    // A failed opening must still end its task, or the caller would wait for good.
    Finish(unknown);
    const auto broken = manager->Popup(std::string(PopupMessage::kScene), nullptr);
    Finish(broken);

    EXPECT_TRUE(unknown.Failed());
    EXPECT_TRUE(broken.Failed());
    EXPECT_EQ(told, (std::vector<std::string>{"s_noSuchScreen", "s_popupMessage"}));
    EXPECT_FALSE(manager->Transition().Active()) << "the shield came down";
    EXPECT_EQ(manager->CountStack(), 0);
    // The open request is gone as well, so the next opening of this popup starts afresh with its
    // own data.
    EXPECT_FALSE(manager->HasCommand("s_popupMessage"));

    // The popup still opens afterwards with proper data.
    const auto answer = Ask(Question());
    Tap("yesButton0");
    Finish(answer);
    EXPECT_EQ(answer.Result()->Result, ReturnedData::YES);
}

}  // namespace
}  // namespace Velkar::Testing
