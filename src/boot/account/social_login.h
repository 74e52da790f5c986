// The social sign-in providers the account flows ask for a credential: Google (also serving the
// Game Center kind) and Facebook. The client never reads what a credential contains.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/task.h"

namespace Velkar::Platform {
class SocialSignIn;
}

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
    explicit GooglePlayGameLogin(Platform::SocialSignIn* client);
    Engine::Task<std::string> GetAuthCodeSocial() override;
    void LogOut() override;
    bool IsInitialized() const { return isInitialized; }

private:
    void InitGooglePlayGames();
    Platform::SocialSignIn* client;
    bool isInitialized = false;
    std::shared_ptr<std::string> authCode = std::make_shared<std::string>(kWaiting);
};

// Facebook log-in: the access token, "Cancel" when the player cancelled, "Error" when it failed.
class FacebookManager {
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

    explicit FacebookManager(Platform::SocialSignIn* client) : client(client) {}
    Engine::Task<std::string> GetToken();
    void LogOut();
    // The read permissions of a scope set, in the library's order.
    static std::vector<std::string> Permissions(const std::vector<Scope>& scopes);

private:
    Platform::SocialSignIn* client;
    std::shared_ptr<std::string> authCode = std::make_shared<std::string>("Waiting");
};

// The providers of the running client (made from the start-up services on first use).
ISocialLogin& CurrentSocial();
FacebookManager& Facebook();
// Forgets the providers (a new client).
void ResetSocialProviders();

}  // namespace Velkar
