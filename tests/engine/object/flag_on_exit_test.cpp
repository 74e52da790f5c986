// A flow's flag falls back however the flow ends: by its end, by an error, or by a cancellation
// while it waits.
#include "engine/object/flag_on_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/task/task.h"

namespace Velkar::Engine::Testing {
namespace {

// Raises the flag, waits for `gate`, then ends or throws.
Task<> Claim(bool* claiming, Task<> gate, bool fail) {
    *claiming = true;
    const FlagOnExit done(*claiming);
    co_await std::move(gate);
    if (fail) throw std::runtime_error("refused");
}

TEST(FlagOnExit, TheFlagFallsBackOnEveryWayOut) {
    enum class End { Finish, Fail, Cancel };
    for (const End end : {End::Finish, End::Fail, End::Cancel}) {
        SCOPED_TRACE(static_cast<int>(end));
        bool claiming = false;
        TaskSource<> gate;
        auto flow = Claim(&claiming, gate.GetTask(), end == End::Fail);
        EXPECT_TRUE(claiming);
        if (end == End::Cancel) {
            gate.SetCanceled();
        } else {
            gate.SetResult();
        }
        ASSERT_TRUE(flow.IsDone());
        EXPECT_FALSE(claiming);
        if (end == End::Finish) {
            EXPECT_NO_THROW(flow.Result());
        } else {
            EXPECT_ANY_THROW(flow.Result());
        }
    }
}

TEST(FlagOnExit, AFlagCanBeRaisedOnTheWayOutInstead) {
    bool answered = false;
    {
        const FlagOnExit setOnExit(answered, true);
        EXPECT_FALSE(answered);
    }
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace Velkar::Engine::Testing
