// Rules of the developer panels: the hidden gesture that opens the tool panel, its information
// texts, the checks of its game-master actions, and the stored choices of the server screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Velkar {

namespace Platform {
class Preferences;
}

struct AddTriggerOfferRequest;
struct ConfigAll;

// What the hidden gesture sees of one frame: the desktop shortcut and the second finger.
struct GestureInput {
    enum class Phase { None, Began, Moved, Stationary, Ended };
    // Left Control held with D pressed.
    bool controlD = false;
    int touchCount = 0;
    Phase secondPhase = Phase::None;
    glm::vec2 secondPosition{0};
};

// Hold one finger, put down a second and swipe it across more than a quarter of the screen's
// width four times within `gestureTime` seconds.
class HiddenGesture {
public:
    static constexpr int kSwipes = 4;
    double gestureTime = 2.0;

    // True when this frame completes the gesture.
    bool CheckHiddenTouchSuccess(const GestureInput& input, float screenWidth, double nowSeconds);
    int GestureCount() const { return gestureCount; }

private:
    double startGestureTime = 0;
    glm::vec2 startGesturePos{0};
    int gestureCount = 0;
};

// The smoothed frame time: average += (frame - average) * 0.1.
double SmoothFrameTime(double average, double frameSeconds);
// "FPS: {0}" with 1 / average rounded.
std::string FpsText(double averageSeconds);
// The memory text, in whole MiB.
std::string MemoryText(std::size_t allocated, std::size_t reserved, std::size_t unusedReserved);
std::string SafeAreaText(float x, float y, float width, float height);
// "Version: 2.20.0 (PRO)\nBuild: 1483\nGitHash: ..."
std::string BuildInfoText();
// The device lines; a processor clock the system does not tell is left out.
std::string SystemInfoText(std::string_view processor, int processorCount,
                           std::optional<int> megahertz, std::string_view deviceModel,
                           std::string_view deviceId, std::string_view graphicsApi,
                           std::string_view graphicsDevice, std::string_view graphicsVersion);

// The trigger offers the panel can add: rows without a predecessor whose bundle exists.
std::vector<std::string> TriggerOfferChoices(const ConfigAll& config);
// The request that adds offer `id`, every "SELECT" piece of its bundle unchosen (-1); none
// when the bundle is missing.
std::optional<AddTriggerOfferRequest> TriggerOfferRequest(const ConfigAll& config,
                                                          std::string_view id);
// A hero may be added with a chosen id, 0 < star <= 15 and 0 < level <= 1000.
bool CanAddHero(std::string_view id, int level, int star);
// True only for an integer equal to 1.
bool ParseFlag(std::string_view text);

// The developer-chosen device and account of a test device; both empty unless all three keys
// are stored and "ACCOUNT_USE" is 1.
class AccountEditorService {
public:
    static constexpr const char* ACCOUNT_DEVICEID = "ACCOUNT_DEVICEID";
    static constexpr const char* ACCOUNT_KEY = "ACCOUNT_KEY";
    static constexpr const char* ACCOUNT_USE = "ACCOUNT_USE";
    static bool TryGetAccountLocal(Platform::Preferences& preferences, std::string& deviceId,
                                   std::string& key);
};

}  // namespace Velkar
