// The loading mode that tells the loading scene what to build next, and the build's constants.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace Velkar {

// Whole-run holder of the loading mode; lives on the persistent scene of the client.
class LoadingManager : public Engine::Component {
public:
    enum class LoadingType { StartGame = 0, ToWorldMap = 1, ToIdleGame = 2, SwitchAccount = 3 };

    LoadingType TypeLoading = LoadingType::StartGame;

    // The holder of the running client, made on first use on the persistent scene.
    static LoadingManager& Instance();
    static LoadingManager* TryInstance();

protected:
    void OnObjectDestroyed() override;
};

// Whole-run holder of a user token carried from one scene to the next. The first copy stays and
// survives scene loads; a later copy removes its own object as it wakes.
class SaveDataChangeOverScene : public Engine::Component {
public:
    VELKAR_CLONE(SaveDataChangeOverScene)
    std::string usertoken;

    static SaveDataChangeOverScene* Instance();
    void SetUserToken(std::string token) { usertoken = std::move(token); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;
};

// The constants of this build.
struct BuildInfo {
    static constexpr std::string_view DataVersion = "1";
    static constexpr std::string_view Version = "2.20.0";
    static constexpr int BuildNumber = 1483;
    static constexpr std::string_view GitHash = "5d0c2a91be";
    static constexpr std::string_view Mode = "PRO";
    static constexpr std::string_view AssetBundleType = "Include";

    // Splits "major.minor.build"; false (outputs 0) on an empty text, fewer than three parts
    // or a part that is not a whole number.
    static bool TryGetVersion(std::string_view version, int& major, int& minor, int& buildNumber);
};

}  // namespace Velkar
