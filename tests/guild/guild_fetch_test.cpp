// The guild's request step: the busy handle names the request only while it runs, and only an
// answer the server agreed to reaches the screen.
#include "guild/common/guild_fetch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/task/task.h"
#include "records/guild/guild_core_wire.h"

namespace Velkar::Testing {
namespace {

using Answer = std::optional<GuildLogListResponse>;

// An answer that did arrive, with nothing but its status filled in. A request that failed is the
// empty optional instead, which is why the two are separate cases below.
Answer WithStatus(std::string status) {
    GuildLogListResponse response;
    response.status = std::move(status);
    return response;
}

TEST(GuildFetch, TheBusyHandleLastsUntilTheAnswerAndOnlyAgreedAnswersPass) {
    struct Case {
        const char* what;
        Answer answer;
        bool passes;
    };
    const Case cases[] = {
        {"a success", WithStatus("SUCCESS"), true},
        {"a pending approval", WithStatus("WAITING_APPROVAL"), true},
        // A status without a notice of its own needs no screen to be told.
        {"a refusal", WithStatus("NOT_ENOUGH_ACTIVITY_POINT"), false},
        {"a status left out", WithStatus(""), false},
        {"a failed request", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string busy;
        // The source holds the answer back until SetResult, so the state while the request runs
        // can be checked.
        Engine::TaskSource<Answer> server;
        // The handle writes into `busy` itself, so the string has to outlive it.
        GuildBusyHandle handle(busy, "LOG");
        auto fetch = GuildFetch(server.GetTask(), std::move(handle));
        EXPECT_EQ(busy, "LOG");
        EXPECT_FALSE(fetch.IsDone());
        server.SetResult(c.answer);
        // The fetch finishes within SetResult; no loop has to run in between.
        ASSERT_TRUE(fetch.IsDone());
        EXPECT_EQ(busy, "");
        const Answer got = fetch.Result();
        EXPECT_EQ(got.has_value(), c.passes);
        if (c.passes) EXPECT_EQ(got->status, c.answer->status);
    }
}

TEST(GuildFetch, ACancelledRequestStillClearsTheBusyHandle) {
    std::string busy;
    Engine::TaskSource<Answer> server;
    auto fetch = GuildFetch(server.GetTask(), GuildBusyHandle(busy, "INFO"));
    EXPECT_EQ(busy, "INFO");
    server.SetCanceled();
    ASSERT_TRUE(fetch.IsDone());
    // The handle is released on the way out by exception too, so a cancelled request does not
    // leave the screen busy.
    EXPECT_EQ(busy, "");
    EXPECT_THROW((void)fetch.Result(), Engine::TaskCanceled);
}

TEST(GuildFetch, AMovedHandleIsClearedOnceByItsLastHolder) {
    std::string busy;
    // Held in an optional so that the moved-from handle can be destroyed at a chosen moment.
    std::optional<GuildBusyHandle> first(std::in_place, busy, "DONATE_HISTORY");
    GuildBusyHandle second = std::move(*first);
    // The moved-from handle no longer owns the mark, so its end must leave the name in place.
    first.reset();
    EXPECT_EQ(busy, "DONATE_HISTORY");
    // Assigning an empty handle releases the one held before, without waiting for the end of the
    // scope.
    second = GuildBusyHandle();
    EXPECT_EQ(busy, "");
}

}  // namespace
}  // namespace Velkar::Testing
