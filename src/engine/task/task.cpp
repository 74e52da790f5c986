/*
 * Carries out the end of a task and reports failures nobody took up. Complete() runs the
 * continuations through which waiting flows wake. Errors never observed are logged, cancellations
 * excepted.
 */
#include "engine/task/task.h"

#include <atomic>
#include <string>

#include "engine/log/log.h"

namespace Velkar::Engine {
namespace {
std::atomic<std::int64_t> liveTasks{0};
}

std::int64_t LiveTaskCount() {
    return liveTasks;
}

namespace Detail {

void AddLiveTask(int delta) {
    liveTasks += delta;
}

void LogUnobservedError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {
        // Cancellation is how flows end when their reason is gone.
    } catch (const std::exception& failure) {
        LogError(LogChannel::Tasks, "unobserved task error: {}", failure.what());
    } catch (...) {
        LogError(LogChannel::Tasks, "unobserved task error of an unknown type");
    }
}

void TaskStateBase::Complete() noexcept {
    done = true;
    // With done set and the list moved out, a continuation added during the loop runs at once and
    // leaves this list untouched.
    auto waiting = std::move(continuations);
    continuations.clear();
    for (auto& fn : waiting) {
        try {
            fn();
        } catch (const std::exception& failure) {
            LogError(LogChannel::Tasks, "task continuation failed: {}", failure.what());
        } catch (...) {
            LogError(LogChannel::Tasks, "task continuation failed with an unknown error");
        }
    }
}

}  // namespace Detail

Task<> CompletedTask() {
    TaskSource<> source;
    // Without a result, the source's destructor would end the task as canceled.
    source.SetResult();
    return source.GetTask();
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    for (std::size_t i = 0; i < tasks.size(); ++i) co_await Detail::Settle(tasks[i]);
    // If tasks 1 and 2 of three fail, all three still end first, then task 1's error is thrown;
    // settling marked task 2's observed, so it goes unlogged.
    for (std::size_t i = 0; i < tasks.size(); ++i) tasks[i].Result();
}

void RunDetached(Task<> task, std::string_view what) {
    // Then() marks the task observed, so this callback must do the logging. It copies the text
    // because the view may not outlive the call.
    task.Then([what = std::string(what)](const Task<>& done) {
        if (!done.Failed() || done.IsCanceled()) return;
        try {
            std::rethrow_exception(done.Error());
        } catch (const std::exception& error) {
            LogError(LogChannel::General, "{} failed: {}", what, error.what());
        } catch (...) {
            LogError(LogChannel::General, "{} failed with an error of an unknown type", what);
        }
    });
}

}  // namespace Velkar::Engine
