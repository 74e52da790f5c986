// Countdown texts, with concrete spans.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "tests/screens/screen_picture.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/items/drumvale_item.h"
#include "widgets/texts/drumvale_text.h"
#include "widgets/texts/end_countdown.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {
namespace {

using T = TextLabelUtilities;

// Measure takes its end and its now in ticks of 100 ns, 10'000 to a millisecond: Left(1000) is an
// end 10'000'000 ticks after now. The now is fixed, so these cases do not depend on the clock.
T::Remaining Left(std::int64_t ms) {
    const std::int64_t now = 638'000'000'000'000'000;
    return T::Measure(now + ms * 10'000, now);
}

TEST(TextLabelUtilitiesTest, CountdownFormats) {
    // 90'061 seconds are 86'400 + 3'600 + 60 + 1, one of each unit, so that a unit missing from a
    // text shows.
    const auto dayHourMinuteSecond = Left(90'061'000);
    EXPECT_FALSE(dayHourMinuteSecond.outOfTime);
    EXPECT_EQ(T::DayText(dayHourMinuteSecond), "01d:01h:01m:01s");
    // The hour form drops whole days instead of adding them to the hours: 25 hours read as 01h.
    EXPECT_EQ(T::HourText(dayHourMinuteSecond), "01h:01m:01s");
    EXPECT_EQ(T::CountText(dayHourMinuteSecond), "01d:01h");
    // One second short of a day. CountText gives days and hours from a whole day on, and hours,
    // minutes and seconds below it.
    EXPECT_EQ(T::CountText(Left((23 * 3600 + 59 * 60 + 59) * 1000LL)), "23h:59m:59s");
    // Two digits are the least width of a part and not a limit, so 120 days keep their three
    // digits.
    EXPECT_EQ(T::DayText(Left(120LL * 86'400'000)), "120d:00h:00m:00s");
    // 30 hours are 1 day and 6 hours. With false the day is left out of the text, with true it
    // stands in front.
    EXPECT_EQ(T::FormatTime(Left(30LL * 3'600'000), false), "06h:00m:00s");
    EXPECT_EQ(T::FormatTime(Left(30LL * 3'600'000), true), "01d:06h:00m:00s");
    // The exact end and a time already past give the same result: out of time, with zeros and no
    // negative parts.
    for (std::int64_t ms : {0LL, -5000LL}) {
        const auto gone = Left(ms);
        EXPECT_TRUE(gone.outOfTime);
        EXPECT_EQ(T::DayText(gone), "00d:00h:00m:00s");
    }
    EXPECT_EQ(T::Coloured("#FF3300", "x"), "<color=#FF3300>x</color>");
    // An empty colour leaves the text without a tag.
    EXPECT_EQ(T::Coloured("", "x"), "x");
}

class CountdownLabelTest : public Testing::WidgetTest {};

TEST_F(CountdownLabelTest, SentencesAroundTheTimeAndTheBoldTagClosed) {
    auto owner = std::make_shared<Engine::Label>();
    Engine::Label& label = *owner;
    // No server clock: every end time has come.
    EXPECT_TRUE(T::SetResetInFormat3(label, 0, "STRING_RESET_COUNT"));
    // The setter returns true here, where the end has come, and still writes the whole sentence
    // with zeros in it.
    EXPECT_EQ(label.Text(), "Resets in <b>00h:00m:00s</b>");
    EXPECT_TRUE(T::SetEndIn(label, 0, "#FF3300"));
    EXPECT_EQ(label.Text(), "Ends in <color=#FF3300>00d:00h:00m:00s</color>");
    // A key of blanks counts as no sentence, so the time stands alone. The last argument picks the
    // form: false gives hours, true puts the days in front.
    T::SetTimeColor(label, 0, "", "  ", false);
    EXPECT_EQ(label.Text(), "00h:00m:00s");
    T::SetTimeColor(label, 0, "red", "STRING_ARRIVE_IN", true);
    EXPECT_EQ(label.Text(), "Arrives in <color=red>00d:00h:00m:00s</color>");
    T::SetTimeColor(label, 0, "", "STRING_FEATURE_UNION", false);
    EXPECT_EQ(label.Text(), "Union 00h:00m:00s") << "a label without a place has the time after it";
}

TEST_F(CountdownLabelTest, AnEndCountdownRunsOnceAStartAndEndsInItsActionOrAStop) {
    std::int64_t now = 1'767'225'600'000;
    // The clock reads the local variable by reference, so the test moves server time by changing
    // now. Running the loop does not change it.
    GameData::SetServerClock([&now] { return now; });
    auto scene = scenes.CreateScene("countdown");
    auto root = Engine::MakeUiNode("root", {1080, 1920});
    root->Add<Engine::Canvas>();
    scene->Root()->AddChild(root);
    auto label = root->Add<Engine::Label>();
    Frame();

    EndCountdown countdown;
    int ended = 0;
    // Started twice, as a screen that redraws does: the second replaces the first.
    countdown.Start(*label, now + 2500, label, "#00FAFF", [&ended] { ++ended; });
    countdown.Start(*label, now + 2500, label, "#00FAFF", [&ended] { ++ended; });
    EXPECT_EQ(label->Text().rfind("Ends in <color=#00FAFF>", 0), 0u) << label->Text();
    // The loop runs for 1.1 s while the server clock stands still, so 2500 ms are still left and
    // the countdown goes on. Running counts 1 although Start was called twice.
    loop.RunFor(1100);
    EXPECT_EQ(countdown.Running(), 1);
    // Server time is now exactly the end, which already counts as over. The next run of the loop
    // notices it.
    now += 2500;
    loop.RunFor(1100);
    EXPECT_EQ(ended, 1) << "the end action runs once, for the countdown that was kept";
    EXPECT_EQ(countdown.Running(), 0);

    // A stop ends it without the end action; an end already past runs the action at once.
    countdown.Start(*label, now + 5000, label, {}, [&ended] { ++ended; });
    countdown.Stop();
    // The end passes after the stop, so a countdown that was still alive would raise ended to 2 in
    // the run below.
    now += 5000;
    loop.RunFor(1100);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(countdown.Running(), 0);
    // The end equals now, so the action runs inside Start and no turn of the loop is needed.
    countdown.Start(*label, now, label, {}, [&ended] { ++ended; });
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(countdown.Running(), 0);
    // The clock refers to a local variable of this test, so it has to be taken away before the
    // test returns.
    GameData::SetServerClock({}, {});
}

TEST_F(CountdownLabelTest, PlatesAndLabelsTakeTheWidthOfTheirText) {
    Testing::ScreenPicture picture;  // the fonts that measure the text
    ui.SetFonts(&picture.Fonts());
    auto plate = layouts.LoadString(R"(<Panel style="inset" width="900" height="80">
        <Label name="text" style="body" anchor="center" width="900" height="56"/></Panel>)",
                                    "plate");
    auto& label = *plate->FindDeep("text")->Get<Engine::Label>();
    T::SetEndInWithBackground(label, 0);
    EXPECT_EQ(label.Text(), "Resets in 00d:00h:00m:00s");
    // This is a copy of the size, kept to compare with the shorter text further down.
    const glm::vec2 plateSize = plate->Get<Engine::RectTransform>()->SizeDelta();
    EXPECT_GT(plateSize.x, 100);
    EXPECT_LT(plateSize.x, 600) << "the plate shrinks to the text";
    EXPECT_FLOAT_EQ(plateSize.y, 56) << "and takes the label's height";

    // A shorter text on the same label: the width follows the words and the height stays at 56.
    label.SetText("Hi");
    const glm::vec2 words = T::SetWidthTextEqualWords(label);
    EXPECT_FLOAT_EQ(label.GetNode()->Get<Engine::RectTransform>()->SizeDelta().x, words.x);
    EXPECT_LT(words.x, plateSize.x);
    EXPECT_FLOAT_EQ(label.GetNode()->Get<Engine::RectTransform>()->SizeDelta().y, 56);
}

TEST_F(CountdownLabelTest, FixedTextColoursAndTheSmallItemView) {
    using Type = DrumvaleText::TextType;
    struct Case {
        Type type;
        glm::vec4 colour;
    };
    // The channels are whole 256ths, such as 89/256 = 0.34765625, which a float holds exactly, so
    // comparing with == works. The last case casts a bare number to the type and still gets a
    // colour.
    for (const Case c : {Case{Type::DesLight, {0.34765625f, 0.15625f, 0, 1}},
                         {Type::DesDark, {0.96875f, 0.9609375f, 0.9453125f, 1}},
                         {Type::Red, {0.99609375f, 0.19921875f, 0, 1}},
                         {Type(9), {0, 0.9765625f, 0.99609375f, 1}}}) {
        EXPECT_EQ(DrumvaleText::MainColor(c.type), c.colour) << int(c.type);
    }
    AddItem("CUR1");
    auto view = Show("widgets/drumvale_item");
    // 125'400 is shown in thousands, and the 400 left over are dropped.
    view->Get<DrumvaleItem>()->SetView("CUR1", 125'400);
    EXPECT_EQ(view->FindDeep("txtMain")->Get<Engine::Label>()->Text(), "125K");
}

}  // namespace
}  // namespace Velkar
