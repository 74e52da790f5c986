/*
 * Turns the callback-based Google and Facebook sign-in clients into tasks that return one text.
 * Each provider writes "Waiting" into a shared string, starts the client, and waits until
 * something else is written there. Callbacks and waits hold the string itself, so they do not need
 * the provider object to live on. The Google provider is created on first use, while the Facebook
 * one is a component that registers itself on waking and unregisters when destroyed.
 */
#include "boot/account/social_login.h"

#include <algorithm>

#include "boot/boot_services.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "platform/services/social_sign_in.h"

namespace Velkar {
namespace {

constexpr double kFacebookLogOutPauseMs = 100;

std::unique_ptr<GooglePlayGameLogin> google;
// Not an owner: the node holds the component, while OnAwake and OnObjectDestroyed set and clear
// this pointer.
FacebookManager* facebook = nullptr;

}  // namespace

GooglePlayGameLogin::GooglePlayGameLogin(Platform::SocialSignIn* client, std::string webClientId)
    : client(client), webClientId(std::move(webClientId)) {
    InitGooglePlayGames();
}

void GooglePlayGameLogin::InitGooglePlayGames() {
    // Called by the constructor and again by GetAuthCodeSocial; the flag keeps later calls from
    // resetting the configuration.
    if (isInitialized) return;
    configuration = {.webClientId = webClientId,
                     .requestServerAuthCode = true,
                     .requestEmail = true,
                     .requestIdToken = true};
    isInitialized = true;
}

Engine::Task<std::string> GooglePlayGameLogin::GetAuthCodeSocial() {
    InitGooglePlayGames();
    co_return co_await AuthenticateGooglePlayGames();
}

Engine::Task<std::string> GooglePlayGameLogin::AuthenticateGooglePlayGames() {
    *authCode = kWaiting;
    // The slot must read "Waiting" before this call. Without a client, SignIn fills it before
    // returning, so a later reset would wipe the answer and the wait would never end.
    SignIn(false, false, true);
    // A local copy of the pointer keeps the wait off the object, which ResetSocialProviders may
    // delete meanwhile.
    const auto slot = authCode;
    co_await Engine::WaitUntil([slot] { return *slot != kWaiting; });
    co_return *slot;
}

void GooglePlayGameLogin::SignIn(bool silent, bool useGameSignIn, bool requestIdToken) {
    if (!client) {
        *authCode = "";
        return;
    }
    // Both flags are written on each sign-in, because the configuration is kept between calls and
    // could still hold the values of an earlier games sign-in.
    configuration.useGameSignIn = useGameSignIn;
    configuration.requestIdToken = requestIdToken;
    client->Configure(configuration);
    // The slot is shared, so a second sign-in while one waits ends both with its answer.
    client->SignIn({.silent = silent}, [slot = authCode](Platform::SignInResult result) {
        OnAuthenticationFinished(slot, result);
    });
}

void GooglePlayGameLogin::OnAuthenticationFinished(const std::shared_ptr<std::string>& slot,
                                                   const Platform::SignInResult& task) {
    if (task.status == Platform::SignInStatus::Success) {
        *slot = task.credential;
    } else if (task.status == Platform::SignInStatus::Cancelled) {
        Engine::LogDebug(Engine::LogChannel::Platform, "Canceled");
        *slot = "";
    } else {
        // A failed sign-in is the developer's to look into; the player just stays out.
        Engine::LogError(Engine::LogChannel::Platform, "Google sign-in failed: {}", task.error);
        *slot = "";
    }
}

void GooglePlayGameLogin::LogOut() {
    if (!isInitialized || !client) return;
    configuration.useGameSignIn = false;
    configuration.requestIdToken = true;
    client->Configure(configuration);
    client->SignOut();
}

void GooglePlayGameLogin::OnDisconnect() {
    if (client) client->Disconnect();
}

void GooglePlayGameLogin::OnSignInSilently() {
    SignIn(true, false, true);
}

void GooglePlayGameLogin::OnGamesSignIn() {
    SignIn(false, true, false);
}

std::vector<std::string> FacebookManager::Permissions(const std::vector<Scope>& scopes) {
    static const std::pair<Scope, const char*> names[] = {
        {Scope::PublicProfile, "public_profile"}, {Scope::UserFriends, "user_friends"},
        {Scope::UserBirthday, "user_birthday"},   {Scope::UserAgeRange, "user_age_range"},
        {Scope::UserLocation, "user_location"},   {Scope::UserHometown, "user_hometown"},
        {Scope::UserGender, "user_gender"},       {Scope::email, "email"},
    };
    std::vector<std::string> out;
    // Walks the table rather than the argument, so {email, PublicProfile} gives public_profile and
    // then email, and a repeated scope appears once. PublishActions has no row and yields nothing.
    for (const auto& [scope, name] : names) {
        if (std::ranges::find(scopes, scope) != scopes.end()) out.emplace_back(name);
    }
    return out;
}

Engine::Task<std::string> FacebookManager::GetToken() {
    LogOut();
    // Copied before the first await, since the component can be destroyed during the pause; no
    // member is touched after it.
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
    // A cancelled or failed log-in ends the wait too, with "Cancel" or "Error" as the text, so a
    // caller must compare against those and not just test for an empty result.
    co_await Engine::WaitUntil([held] { return *held != "Waiting"; });
    co_return *held;
}

void FacebookManager::LogOut() {
    if (client && client->IsSignedIn()) client->SignOut();
}

FacebookManager& FacebookManager::Ensure() {
    if (facebook) return *facebook;
    auto node = std::make_shared<Engine::Node>("FacebookManager");
    auto manager = node->Add<FacebookManager>(BootServices::Current().facebook);
    // Waking on the persistent scene makes it the instance and starts the library.
    Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
    return *manager;
}

FacebookManager* FacebookManager::Instance() {
    return facebook;
}

void FacebookManager::OnAwake() {
    // A second copy leaves before touching the client, so it does not start the library again. Its
    // destruction keeps the registered instance, as OnObjectDestroyed clears the pointer only for
    // that one.
    if (facebook && facebook != this) {
        if (Engine::Node* node = GetNode()) node->Destroy();
        return;
    }
    facebook = this;
    if (auto node = NodePtr();
        node && node->GetScene() != &Engine::SceneLoader::Current().PersistentScene())
        Engine::SceneLoader::Current().DontDestroyOnLoad(node);
    if (!client) return;
    if (client->IsInitialized()) {
        client->ActivateApp();
    } else {
        // The callbacks share this flag and test it before using the component, which may be gone
        // when the library answers.
        const auto guard = alive;
        client->Initialize(
            [this, guard] {
                if (*guard) OnInitComplete();
            },
            [this, guard](bool isGameShown) {
                if (*guard) OnHideUnity(isGameShown);
            });
    }
}

void FacebookManager::OnInitComplete() {
    isInitSuccess = true;
    Status = "Success - Check log for details";
}

void FacebookManager::OnHideUnity(bool isGameShown) {
    (void)isGameShown;
    Status = "Success - Check log for details";
}

void FacebookManager::OnPause(bool paused) {
    if (paused || !client) return;
    if (client->IsInitialized()) {
        client->ActivateApp();
    } else if (!isInitSuccess) {
        // Tries the start again on a return from pause while none has succeeded. The callback
        // holds only the client, so it needs no alive flag.
        client->Initialize([library = client] { library->ActivateApp(); }, {});
    }
}

void FacebookManager::OnObjectDestroyed() {
    *alive = false;
    if (facebook == this) facebook = nullptr;
    Component::OnObjectDestroyed();
}

ISocialLogin& CurrentSocial() {
    if (!google) {
        const BootServices& services = BootServices::Current();
        // The services are read only at creation, so a new client's services take effect after
        // ResetSocialProviders.
        google = std::make_unique<GooglePlayGameLogin>(services.google, services.googleWebClientId);
    }
    return *google;
}

FacebookManager& Facebook() {
    return FacebookManager::Ensure();
}

void ResetSocialProviders() {
    google.reset();
    if (facebook) {
        FacebookManager* const held = facebook;
        // Destroying the node clears the Facebook pointer through OnObjectDestroyed, which is why
        // it is not reset here.
        if (Engine::Node* node = held->GetNode()) node->Destroy();
    }
}

}  // namespace Velkar
