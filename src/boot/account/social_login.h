// The social sign-in providers the account flows ask for a credential: Google (also serving the
// Game Center kind) and Facebook. The client never reads what a credential contains.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "platform/services/social_sign_in.h"

namespace Velkar {

// One provider behind the flows.
class ISocialLogin {
public:
    virtual ~ISocialLogin() = default;
    // The credential, or the empty text when the sign-in failed or was cancelled.
    virtual Engine::Task<std::string> GetAuthCodeSocial() = 0;
    // Signs the provider's user out, so that the next sign-in asks the player again.
    virtual void LogOut() = 0;
};

// Google sign-in; the only implementation, so the Game Center kind uses it too.
class GooglePlayGameLogin final : public ISocialLogin {
public:
    static constexpr std::string_view kWaiting = "Waiting";
    // `webClientId` is the web client id of the product's Google sign-in project (a setting).
    GooglePlayGameLogin(Platform::SocialSignIn* client, std::string webClientId);
    Engine::Task<std::string> GetAuthCodeSocial() override;
    void LogOut() override;
    bool IsInitialized() const { return isInitialized; }

    // Not used by the account flows: forgets that the player allowed the game; a silent sign-in
    // (no games sign-in, with the ID token); an interactive one with games sign-in and no token.
    void OnDisconnect();
    void OnSignInSilently();
    void OnGamesSignIn();

private:
    void InitGooglePlayGames();
    Engine::Task<std::string> AuthenticateGooglePlayGames();
    void SignIn(bool silent, bool useGameSignIn, bool requestIdToken);
    static void OnAuthenticationFinished(const std::shared_ptr<std::string>& slot,
                                         const Platform::SignInResult& task);

    Platform::SocialSignIn* client;
    std::string webClientId;
    bool isInitialized = false;
    Platform::SignInConfiguration configuration;
    std::shared_ptr<std::string> authCode = std::make_shared<std::string>(kWaiting);
};

// Facebook log-in: the access token, "Cancel" when the player cancelled, "Error" when it failed.
// One whole-run instance on the persistent scene starts the library and reports the app as
// active at creation and on every return from pause; a later copy removes itself.
class FacebookManager : public Engine::Component {
public:
    static constexpr std::string_view kCancel = "Cancel";
    static constexpr std::string_view kError = "Error";
    enum class Scope {
        PublicProfile = 1,
        UserFriends = 2,
        UserBirthday = 3,
        UserAgeRange = 4,
        PublishActions = 5,
        UserLocation = 6,
        UserHometown = 7,
        UserGender = 8,
        email = 9
    };

    explicit FacebookManager(Platform::SocialSignIn* client = nullptr) : client(client) {}
    // The instance on the persistent scene, made with the running client's library if there is
    // none yet.
    static FacebookManager& Ensure();
    static FacebookManager* Instance();

    Engine::Task<std::string> GetToken();
    void LogOut();
    // The read permissions of a scope set, in the library's order.
    static std::vector<std::string> Permissions(const std::vector<Scope>& scopes);
    bool IsInitSuccess() const { return isInitSuccess; }
    std::string Status;

protected:
    void OnAwake() override;
    void OnPause(bool paused) override;
    void OnObjectDestroyed() override;

private:
    void OnInitComplete();
    void OnHideUnity(bool isGameShown);

    Platform::SocialSignIn* client;
    bool isInitSuccess = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::shared_ptr<std::string> authCode = std::make_shared<std::string>("Waiting");
};

// The providers of the running client (made from the start-up services on first use; Facebook's
// on the persistent scene).
ISocialLogin& CurrentSocial();
FacebookManager& Facebook();
// Forgets the providers (a new client).
void ResetSocialProviders();

}  // namespace Velkar
