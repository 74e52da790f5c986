// Countdown texts, with concrete spans.
#include <gtest/gtest.h>

#include "engine/ui/graphics/label.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {
namespace {

using T = TextLabelUtilities;

T::Remaining Left(std::int64_t ms) {
    const std::int64_t now = 638'000'000'000'000'000;
    return T::Measure(now + ms * 10'000, now);
}

TEST(TextLabelUtilitiesTest, CountdownFormats) {
    const auto dayHourMinuteSecond = Left(90'061'000);
    EXPECT_FALSE(dayHourMinuteSecond.outOfTime);
    EXPECT_EQ(T::DayText(dayHourMinuteSecond), "01d:01h:01m:01s");
    EXPECT_EQ(T::HourText(dayHourMinuteSecond), "01h:01m:01s");
    EXPECT_EQ(T::CountText(dayHourMinuteSecond), "01d:01h");
    EXPECT_EQ(T::CountText(Left((23 * 3600 + 59 * 60 + 59) * 1000LL)), "23h:59m:59s");
    EXPECT_EQ(T::DayText(Left(120LL * 86'400'000)), "120d:00h:00m:00s");
    EXPECT_EQ(T::FormatTime(Left(30LL * 3'600'000), false), "06h:00m:00s");
    EXPECT_EQ(T::FormatTime(Left(30LL * 3'600'000), true), "01d:06h:00m:00s");
    for (std::int64_t ms : {0LL, -5000LL}) {
        const auto gone = Left(ms);
        EXPECT_TRUE(gone.outOfTime);
        EXPECT_EQ(T::DayText(gone), "00d:00h:00m:00s");
    }
    EXPECT_EQ(T::Coloured("#FF3300", "x"), "<color=#FF3300>x</color>");
    EXPECT_EQ(T::Coloured("", "x"), "x");
}

class CountdownLabelTest : public Testing::WidgetTest {};

TEST_F(CountdownLabelTest, SentencesAroundTheTimeAndTheBoldTagClosed) {
    auto owner = std::make_shared<Engine::Label>();
    Engine::Label& label = *owner;
    // No server clock: every end time has come.
    EXPECT_TRUE(T::SetResetInFormat3(label, 0, "STRING_RESET_COUNT"));
    EXPECT_EQ(label.Text(), "Resets in <b>00h:00m:00s</b>");
    EXPECT_TRUE(T::SetEndIn(label, 0, "#FF3300"));
    EXPECT_EQ(label.Text(), "Ends in <color=#FF3300>00d:00h:00m:00s</color>");
    T::SetTimeColor(label, 0, "", "  ", false);
    EXPECT_EQ(label.Text(), "00h:00m:00s");
    T::SetTimeColor(label, 0, "red", "STRING_ARRIVE_IN", true);
    EXPECT_EQ(label.Text(), "Arrives in {0} <color=red>00d:00h:00m:00s</color>");
}

}  // namespace
}  // namespace Velkar
