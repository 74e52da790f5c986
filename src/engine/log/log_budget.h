// A cap on the error lines of one long read.
#pragma once

#include <cstddef>
#include <string>

#include "engine/log/log.h"

namespace Velkar::Engine {

// While a budget lives, the first `limit` error lines that ask it are written and the rest only
// counted; when it ends, one line tells how many were left out. A read of hostile data with a
// million bad values then costs a few lines, not a million. Without a live budget every line is
// written. Budgets do not nest: an inner one leaves the outer in charge.
class LogLineBudget {
public:
    LogLineBudget(LogChannel channel, std::size_t limit, std::string what);
    ~LogLineBudget();
    LogLineBudget(const LogLineBudget&) = delete;
    LogLineBudget& operator=(const LogLineBudget&) = delete;

    // Whether the next error line may be written; counts it otherwise.
    static bool Spend();

private:
    LogChannel channel;
    std::size_t limit;
    std::size_t spent = 0;
    std::string what;
    bool inCharge = false;
};

}  // namespace Velkar::Engine
