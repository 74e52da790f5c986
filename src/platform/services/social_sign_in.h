// Social sign-in providers behind one interface, and the stand-in that signs in test players.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatcher.h"

namespace Velkar::Platform {

enum class SignInProvider { Google, Facebook, GameCenter };
enum class SignInStatus { Success, Cancelled, Failed };

const char* ToString(SignInProvider provider);

// How a sign-in is to be made.
struct SignInRequest {
    // Asks without showing anything; fails when the player has not signed in before.
    bool silent = false;
    // Read permissions (Facebook), in the order given.
    std::vector<std::string> permissions;
};

// The credential is the text the game server checks: the ID token (Google), the access token
// (Facebook) or the identity signature (Game Center). `serverAuthCode` is Google's.
struct SignInResult {
    SignInStatus status = SignInStatus::Failed;
    std::string credential;
    std::string serverAuthCode;
    std::string displayName;
    std::string error;
};

// How the Google library makes the sign-ins that follow.
struct SignInConfiguration {
    std::string webClientId;
    bool requestServerAuthCode = false;
    bool requestEmail = false;
    bool requestIdToken = false;
    bool useGameSignIn = false;
};

// One provider's sign-in. Results arrive on the main loop.
class SocialSignIn {
public:
    virtual ~SocialSignIn() = default;

    // Sets how the following sign-ins are made (Google); a provider without settings ignores it.
    virtual void Configure(const SignInConfiguration& configuration) = 0;
    // The library's own start-up (Facebook): whether it has started, starting it with a callback
    // for its end and one for the game being hidden or shown, and reporting the app as active.
    // A provider that needs no start-up counts as started.
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> onInitComplete,
                            std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;

    virtual SignInProvider Provider() const = 0;
    virtual void SignIn(SignInRequest request, std::function<void(SignInResult)> done) = 0;
    virtual void SignOut() = 0;
    // Signs out and forgets that the player ever allowed the game.
    virtual void Disconnect() = 0;
    virtual bool IsSignedIn() const = 0;
    // The current access token while signed in (Facebook).
    virtual std::optional<std::string> CurrentToken() const = 0;
};

using TestSignInDialog =
    std::function<void(SignInProvider, std::function<void(SignInStatus)> answer)>;

// Signs in a test player against the sandbox; elsewhere every sign-in fails as unavailable. The
// credential is "sandbox-<provider>-<identity>", so the sandbox can tell players apart, and the
// same identity gives the same credential in every run.
class SandboxSignIn final : public SocialSignIn {
public:
    SandboxSignIn(SignInProvider provider, bool sandboxMode, Dispatcher dispatcher,
                  std::string identity);
    ~SandboxSignIn() override;

    SignInProvider Provider() const override { return provider; }
    void Configure(const SignInConfiguration& configuration) override;
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> onInitComplete,
                    std::function<void(bool isGameShown)> onHideUnity) override;
    void ActivateApp() override { ++activations; }
    void SignIn(SignInRequest request, std::function<void(SignInResult)> done) override;
    void SignOut() override;
    void Disconnect() override;
    bool IsSignedIn() const override { return signedIn; }
    std::optional<std::string> CurrentToken() const override;

    // The app shows its test sign-in screen through this; without one every sign-in succeeds.
    void SetTestSignInDialog(TestSignInDialog dialog);
    void QueueOutcome(SignInStatus status);
    const std::vector<std::string>& LastPermissions() const { return lastPermissions; }
    const SignInConfiguration& LastConfiguration() const { return configuration; }
    int Activations() const { return activations; }

private:
    void Finish(SignInStatus status, std::function<void(SignInResult)> done);

    const SignInProvider provider;
    const bool sandboxMode;
    const Dispatcher dispatcher;
    const std::string identity;
    std::shared_ptr<bool> alive;
    bool signedIn = false;
    bool allowed = false;
    // Only Facebook's library starts up before use.
    bool initialized;
    int activations = 0;
    SignInConfiguration configuration;
    std::deque<SignInStatus> outcomes;
    std::vector<std::string> lastPermissions;
    TestSignInDialog dialog;
};

}  // namespace Velkar::Platform
