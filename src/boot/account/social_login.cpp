#include "boot/account/social_login.h"

#include <algorithm>

#include "boot/boot_services.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "platform/services/social_sign_in.h"

namespace Velkar {
namespace {

constexpr double kFacebookLogOutPauseMs = 100;

std::unique_ptr<GooglePlayGameLogin> google;
std::unique_ptr<FacebookManager> facebook;

}  // namespace

GooglePlayGameLogin::GooglePlayGameLogin(Platform::SocialSignIn* client) : client(client) {
    InitGooglePlayGames();
}

void GooglePlayGameLogin::InitGooglePlayGames() {
    if (isInitialized) return;
    isInitialized = true;
}

Engine::Task<std::string> GooglePlayGameLogin::GetAuthCodeSocial() {
    InitGooglePlayGames();
    *authCode = kWaiting;
    if (!client) {
        *authCode = "";
    } else {
        // The slot is shared, so a second sign-in while one waits ends both with its answer.
        client->SignIn({}, [slot = authCode](Platform::SignInResult result) {
            if (result.status == Platform::SignInStatus::Success) {
                *slot = result.credential;
            } else if (result.status == Platform::SignInStatus::Cancelled) {
                Engine::LogDebug(Engine::LogChannel::Platform, "Canceled");
                *slot = "";
            } else {
                // A failed sign-in is the developer's to look into; the player just stays out.
                Engine::LogError(Engine::LogChannel::Platform, "Google sign-in failed: {}",
                                 result.error);
                *slot = "";
            }
        });
    }
    const auto slot = authCode;
    co_await Engine::WaitUntil([slot] { return *slot != kWaiting; });
    co_return *slot;
}

void GooglePlayGameLogin::LogOut() {
    if (isInitialized && client) client->SignOut();
}

std::vector<std::string> FacebookManager::Permissions(const std::vector<Scope>& scopes) {
    static const std::pair<Scope, const char*> names[] = {
        {Scope::PublicProfile, "public_profile"}, {Scope::UserFriends, "user_friends"},
        {Scope::UserBirthday, "user_birthday"},   {Scope::UserAgeRange, "user_age_range"},
        {Scope::UserLocation, "user_location"},   {Scope::UserHometown, "user_hometown"},
        {Scope::UserGender, "user_gender"},       {Scope::email, "email"},
    };
    std::vector<std::string> out;
    for (const auto& [scope, name] : names) {
        if (std::ranges::find(scopes, scope) != scopes.end()) out.emplace_back(name);
    }
    return out;
}

Engine::Task<std::string> FacebookManager::GetToken() {
    LogOut();
    const auto held = authCode;
    Platform::SocialSignIn* const signIn = client;
    co_await Engine::Delay(kFacebookLogOutPauseMs);
    *held = "Waiting";
    if (!signIn) {
        *held = "";
    } else {
        Platform::SignInRequest request;
        request.permissions = Permissions({Scope::PublicProfile, Scope::email});
        signIn->SignIn(std::move(request), [slot = held](Platform::SignInResult result) {
            // Tokens are never written to the log.
            if (result.status == Platform::SignInStatus::Cancelled) {
                Engine::LogDebug(Engine::LogChannel::Platform, "Canceled Response:\n{}",
                                 result.error);
                *slot = std::string(kCancel);
            } else if (result.status == Platform::SignInStatus::Failed) {
                Engine::LogDebug(Engine::LogChannel::Platform, "Error Response:\n{}", result.error);
                *slot = std::string(kError);
            } else {
                if (result.credential.empty())
                    Engine::LogDebug(Engine::LogChannel::Platform, "Empty Response\n");
                *slot = result.credential;
            }
        });
    }
    co_await Engine::WaitUntil([held] { return *held != "Waiting"; });
    co_return *held;
}

void FacebookManager::LogOut() {
    if (client && client->IsSignedIn()) client->SignOut();
}

ISocialLogin& CurrentSocial() {
    if (!google) google = std::make_unique<GooglePlayGameLogin>(BootServices::Current().google);
    return *google;
}

FacebookManager& Facebook() {
    if (!facebook) facebook = std::make_unique<FacebookManager>(BootServices::Current().facebook);
    return *facebook;
}

void ResetSocialProviders() {
    google.reset();
    facebook.reset();
}

}  // namespace Velkar
