/*
 * Caps error lines per thread through a thread-local pointer to the budget in charge, which Spend
 * charges from anywhere on that thread.
 */
#include "engine/log/log_budget.h"

namespace Velkar::Engine {

namespace {
thread_local LogLineBudget* currentBudget = nullptr;
}  // namespace

LogLineBudget::LogLineBudget(LogChannel channel, std::size_t limit, std::string what)
    : channel(channel), limit(limit), what(std::move(what)), inCharge(currentBudget == nullptr) {
    if (inCharge) currentBudget = this;
}

LogLineBudget::~LogLineBudget() {
    if (!inCharge) return;
    currentBudget = nullptr;
    // With a limit of 3 and 5 calls to Spend, this reports 2.
    if (spent > limit)
        Log(LogLevel::Error, channel,
            fmt::format("{}: {} more unreadable values not logged", what, spent - limit));
}

bool LogLineBudget::Spend() {
    LogLineBudget* budget = currentBudget;
    if (budget == nullptr) return true;
    return ++budget->spent <= budget->limit;
}

}  // namespace Velkar::Engine
