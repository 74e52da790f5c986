/*
 * Imitates one sign-in provider for a test player. `SignIn` picks a status from a queued outcome,
 * the stored consent or the dialog, and `Finish` turns it into a result and updates the state.
 * `signedIn` tells whether a session is open, while `allowed` remembers an earlier success and
 * decides silent requests. Tasks check the shared `alive` flag before touching the object, since
 * it may be destroyed while they wait.
 */
#include "platform/services/social_sign_in.h"

#include "engine/log/log.h"

namespace Velkar::Platform {

// These names become part of the test credentials, so changing one changes the identity the
// sandbox server sees.
const char* ToString(SignInProvider provider) {
    switch (provider) {
        case SignInProvider::Google:
            return "google";
        case SignInProvider::Facebook:
            return "facebook";
        case SignInProvider::GameCenter:
            return "gamecenter";
    }
    return "unknown";
}

SandboxSignIn::SandboxSignIn(SignInProvider provider, bool sandboxMode, Dispatcher dispatcher,
                             std::string identity)
    : provider(provider),
      sandboxMode(sandboxMode),
      dispatcher(std::move(dispatcher)),
      identity(std::move(identity)),
      alive(std::make_shared<bool>(true)),
      initialized(provider != SignInProvider::Facebook) {}

SandboxSignIn::~SandboxSignIn() {
    *alive = false;
}

void SandboxSignIn::Configure(const SignInConfiguration& newConfiguration) {
    configuration = newConfiguration;
}

void SandboxSignIn::Initialize(std::function<void()> onInitComplete,
                               std::function<void(bool isGameShown)> onHideUnity) {
    (void)onHideUnity;  // the desktop never hides the game behind a log-in page
    dispatcher([this, guard = alive, done = std::move(onInitComplete)] {
        if (!*guard) return;
        // Set before the callback, which can therefore rely on `IsInitialized`. This happens
        // outside the sandbox too; only `SignIn` fails there.
        initialized = true;
        if (done) done();
    });
}

void SandboxSignIn::SignIn(SignInRequest request, std::function<void(SignInResult)> done) {
    lastPermissions = request.permissions;
    const auto guard = alive;
    if (!sandboxMode) {
        dispatcher([guard, done = std::move(done)] {
            // Here and in `Finish`, `done` is called without a check, so callers must pass a
            // callable one.
            if (*guard) done({.status = SignInStatus::Failed, .error = "service unavailable"});
        });
        return;
    }
    // A queued status answers any request, even a silent one from a player who never signed in.
    if (!outcomes.empty()) {
        const SignInStatus status = outcomes.front();
        outcomes.pop_front();
        dispatcher([this, guard, status, done = std::move(done)]() mutable {
            if (*guard) Finish(status, std::move(done));
        });
        return;
    }
    // A silent request never opens the dialog. It fails at first, succeeds after a sign-in
    // followed by `SignOut`, and fails again after `Disconnect`.
    if (request.silent || !dialog) {
        const SignInStatus status =
            request.silent && !allowed ? SignInStatus::Failed : SignInStatus::Success;
        dispatcher([this, guard, status, done = std::move(done)]() mutable {
            if (*guard) Finish(status, std::move(done));
        });
        return;
    }
    // The dialog may answer once only, because the first answer moves `done` away. `Finish` runs
    // inside that answer, with no dispatcher between.
    dialog(provider, [this, guard, done = std::move(done)](SignInStatus status) mutable {
        if (*guard) Finish(status, std::move(done));
    });
}

void SandboxSignIn::Finish(SignInStatus status, std::function<void(SignInResult)> done) {
    SignInResult result{.status = status};
    if (status == SignInStatus::Success) {
        signedIn = true;
        allowed = true;
        // For Google and identity "p1" this gives "sandbox-google-p1" with the code
        // "sandbox-code-p1". `CurrentToken` builds the same credential text, so the two must
        // change together.
        result.credential = std::string("sandbox-") + ToString(provider) + "-" + identity;
        result.serverAuthCode =
            provider == SignInProvider::Google ? "sandbox-code-" + identity : "";
        result.displayName = "Test Player";
        Engine::LogInfo(Engine::LogChannel::Platform, "sign-in: test player signed in with {}",
                        ToString(provider));
    } else if (status == SignInStatus::Failed) {
        // A cancelled sign-in carries no error text, and neither it nor a failure ends a session
        // that is already open.
        result.error = "the test sign-in failed";
    }
    done(std::move(result));
}

void SandboxSignIn::SignOut() {
    signedIn = false;
}

void SandboxSignIn::Disconnect() {
    signedIn = false;
    allowed = false;
}

std::optional<std::string> SandboxSignIn::CurrentToken() const {
    if (!signedIn) return std::nullopt;
    return std::string("sandbox-") + ToString(provider) + "-" + identity;
}

void SandboxSignIn::SetTestSignInDialog(TestSignInDialog newDialog) {
    dialog = std::move(newDialog);
}

void SandboxSignIn::QueueOutcome(SignInStatus status) {
    outcomes.push_back(status);
}

}  // namespace Velkar::Platform
