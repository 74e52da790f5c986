// Shortcuts several features share: asking whether to go to the shop when currency runs short,
// opening another player's profile, the tower-limit notice and whether a scene is in the build.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar {

class Controller;
class SceneManager;
struct UserProfileResponse;

class SceneUtilitites {
public:
    static constexpr std::string_view kShopScene = "s_iap";
    static constexpr std::string_view kProfileScene = "s_profile";

    // "Not enough currency: go to the shop?" A yes runs `beforeGoto` (may be empty) and opens the
    // shop on its gem offers; anything else does nothing.
    static Engine::Task<> ShowAskGotoIAP(std::function<void()> beforeGoto);
    // Asks the server for the player's profile and opens it. The calling screen's input is off
    // meanwhile and is switched on again on every way out, a failed open included.
    static Engine::Task<> RequestShowUserProfile(std::string userId, Controller* controller);
    // The toast that the tower's daily battles are used up.
    static void LimitTowerBattle(SceneManager& scene);
    // Whether a scene of this exact name is in the build.
    static bool IsSceneExists(std::string_view sceneName);

    // The features that own the shop and the profile screen open them through these (they
    // build the screens' open-data); until then the shortcut logs what is missing.
    static std::function<Engine::Task<>()> openGemShop;
    static std::function<Engine::Task<>(UserProfileResponse profile)> openProfile;
};

}  // namespace Velkar
