/*
 * Reads whole answers into records through the service, then checks which bare texts count as an
 * answer at all. A value of the wrong type is skipped and logged while the rest of the record is
 * still filled, so the tests look at the neighbours of a bad value and at the log.
 */
#include <gtest/gtest.h>

#include "records/core/save_records.h"
#include "records/core/user.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

class ResponseParserTest : public NetFixture {};

// Members that the server sends in another shape are converted; one that does not read stays
// absent and costs nothing else.
TEST_F(ResponseParserTest, AValueThatDoesNotReadStaysAbsentAndTheRestIsRead) {
    http.Answer(200, R"({"name":"Ann","inventory":{"items":[{"itemId":"CUR1","number":5},
        {"itemId":"GEM","number":2}],"maxSlotChar":40},"rewardItems":{"CUR1":5}})");
    http.Answer(200, R"({"name":"Bob","inventory":{"items":[{"itemId":"CUR1","number":5},
        {"itemId":"GEM","number":1}],"maxSlotChar":"lots","timeBuySlotChar":3}})");
    auto good = service->UserApiGet<User>("/profile");
    Finish(good);
    ASSERT_EQ(good.Result().errorMessage, "");
    EXPECT_EQ(good.Result().inventory->items.At("GEM"), 2.0f);
    EXPECT_EQ(good.Result().rewardItems.At("CUR1"), 5.0f);

    log.Clear();
    // maxSlotChar is text in this answer; timeBuySlotChar stands after it and shows that the read
    // goes on. The log was cleared, so the error line belongs to this answer.
    auto repeated = service->UserApiGet<User>("/profile");
    Finish(repeated);
    const User& user = repeated.Result();
    EXPECT_EQ(user.errorMessage, "") << "a bad value does not fail the request";
    EXPECT_EQ(user.name, "Bob");
    EXPECT_EQ(user.inventory->maxSlotChar, 0) << "the value that does not read stays absent";
    EXPECT_EQ(user.inventory->timeBuySlotChar, 3);
    EXPECT_EQ(user.inventory->items.At("GEM"), 1.0f);
    EXPECT_TRUE(log.Contains("error parsing data", Engine::LogLevel::Error));
}

TEST_F(ResponseParserTest, AHugeArrayOfMistypedValuesCostsAFewLines) {
    std::string days;
    // Joins 5000 texts with commas and none before the first. Ten values are logged one by one and
    // a last line sums up the other 4990, hence 11 lines.
    for (int i = 0; i < 5000; ++i) days += i ? ",\"x\"" : "\"x\"";
    http.Answer(200, R"({"dailyLogin":[)" + days + R"(],"name":"Ann"})");
    auto answer = service->UserApiGet<User>("/profile");
    Finish(answer);
    EXPECT_EQ(answer.Result().errorMessage, "");
    EXPECT_EQ(answer.Result().name, "Ann") << "the read goes on past them";
    EXPECT_EQ(log.Count("error parsing data"), 10u + 1) << "ten values, then the count";
    EXPECT_TRUE(log.Contains("4990 more unreadable values", Engine::LogLevel::Error));
}

TEST(ResponseParserShapeTest, OnlyObjectsAndNullAreAnswers) {
    EXPECT_EQ(ResponseParser::Classify(" null\n"), ResponseParser::Body::Null);
    EXPECT_EQ(ResponseParser::Classify("{}"), ResponseParser::Body::Object);
    // The last entry is a cut-off null: a matching start is not enough.
    for (const char* text : {"", "[]", "12", "\"x\"", "true", "nul"})
        EXPECT_THROW(ResponseParser::Classify(text), Engine::JsonError) << text;
}

}  // namespace
}  // namespace Velkar::Testing
