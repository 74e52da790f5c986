/*
 * Logs a failed record load as one error with its reason and up to 16 stack frames, leaving out
 * the innermost one.
 */
#include "core/local/save_load_utils.h"

#define BOOST_STACKTRACE_GNU_SOURCE_NOT_REQUIRED
#include <boost/stacktrace.hpp>

#include "engine/log/log.h"

namespace Velkar {

void SaveLoadUtils::LogLoadFailure(const std::exception& failure) {
    Engine::LogError(Engine::LogChannel::Saves, "Load file exception: {}. StackTrace: {}",
                     failure.what(),
                     boost::stacktrace::to_string(boost::stacktrace::stacktrace(1, 16)));
}

}  // namespace Velkar
