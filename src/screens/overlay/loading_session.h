// The loading overlay for as long as a flow waits: a scope guard, so that every way out of the
// flow, a refusal, an error or a cancellation when its screen goes, hides the overlay again.
#pragma once

#include <string>

namespace Velkar {

class LoadingSession {
public:
    // Shows "Loading…" over the screen when the overlay exists.
    LoadingSession();
    ~LoadingSession();
    LoadingSession(const LoadingSession&) = delete;
    LoadingSession& operator=(const LoadingSession&) = delete;

    // Hides the overlay before the guard goes; later calls do nothing.
    void End();

private:
    std::string key;
};

}  // namespace Velkar
