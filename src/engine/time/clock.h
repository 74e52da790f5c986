// The injected time of the game: real and scaled game time per frame, and the wall clock.
#pragma once

#include <cstdint>
#include <memory>

namespace Velkar::Engine {

// Advanced once per frame by the loop. Times are milliseconds since the loop started. A virtual
// clock also keeps a virtual wall clock (tests and tools never sleep); a real one reads the
// system's, shifted when the server tells the true time.
class Clock {
public:
    // 2026-01-01T00:00:00Z, the wall clock a virtual clock starts at unless told otherwise.
    static constexpr std::int64_t kDefaultVirtualUnixMs = 1'767'225'600'000;

    static std::shared_ptr<Clock> Virtual(std::int64_t startUnixMs = kDefaultVirtualUnixMs);
    static std::shared_ptr<Clock> Real();

    bool IsVirtual() const { return isVirtual; }

    double RealTimeMs() const { return realTimeMs; }
    double GameTimeMs() const { return gameTimeMs; }
    // Game time of the last frame (scaled); RealDeltaMs is unscaled.
    double DeltaMs() const { return deltaMs; }
    double RealDeltaMs() const { return realDeltaMs; }
    std::uint64_t FrameCount() const { return frameCount; }

    // 0 freezes game time (and delays in it); negative or not-a-number scales count as 0.
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale);

    // Milliseconds since 1970 (UTC).
    std::int64_t UnixMs() const;
    // Moves the wall clock so that UnixMs() reads `unixMs` now; frame times are untouched.
    void SetUnixMs(std::int64_t unixMs);

    // One frame of `realMs` has passed.
    void Advance(double realMs);

private:
    explicit Clock(bool isVirtual, std::int64_t unixBaseMs);

    bool isVirtual;
    std::int64_t unixOffsetMs;
    double realTimeMs = 0;
    double gameTimeMs = 0;
    double deltaMs = 0;
    double realDeltaMs = 0;
    std::uint64_t frameCount = 0;
    float timeScale = 1;
};

}  // namespace Velkar::Engine
