// The start screen answers every state the sign-in can meet: a ban (with a session or without
// one), maintenance, a demanded update and each refusal of the sign-in show their notice on the
// start screen itself, before any of the game's screens exists, and the notice takes the
// player's tap. While a notice waits nothing is asked again, each answer costs at most one
// more pass of the sign-in, and once the server is back the player reaches home.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <fmt/format.h>
#include <boost/json/serialize.hpp>

#include "app/game.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kSignIn = "/api/v{version}/marketplace/custom/sign-in-game";
constexpr std::string_view kSignInPath = "/marketplace/custom/sign-in-game";
constexpr std::string_view kVersionCheck = "/api/v{version}/marketplace/game/force-version";
constexpr std::string_view kDeviceCheck = "/api/marketplace/game/anonymous/account/check-device";
// How long a notice is left waiting, to see that nothing is asked meanwhile.
constexpr double kWaitingMs = 5000;

// A ban as the server writes it.
boost::json::object Ban(std::string_view status, std::int64_t endMs) {
    return {{"isBan", true},
            {"status", status},
            {"timeStartBan", 0},
            {"timeEndBan", endMs},
            {"reason", "Trading accounts breaks the rules of play."}};
}

class SignInStatesJourney : public FlowFixture {
public:
    using GameFixture::Answer;
    using GameFixture::Control;
    void BanEveryAccount(bool banned) {
        for (Sandbox::Account* account : Server().GetState().Accounts()) {
            account->save["banlockUser"] =
                banned ? boost::json::value(Ban("PERMANENTLY", 0))
                       : boost::json::value(boost::json::object{{"isBan", false}});
        }
    }

protected:
    // Confirms whatever box stands in the way until the game's screens are up.
    void PlayOn() {
        for (int step = 0; step < 20 && !PastStart(); ++step) {
            RunUntil([this] { return PastStart() || !Answerable().empty(); });
            const std::string button = Answerable();
            if (!button.empty()) Tap(button);
        }
    }
    // The button that answers the notice shown now; empty with none.
    std::string Answerable() {
        const std::string tree = Tree();
        for (const char* button :
             {"btn_Retry", "btn_Confirm", "retryBtn", "confirmButton", "continueButton"}) {
            if (tree.find(std::string("/") + button + " [") != std::string::npos) return button;
        }
        return {};
    }
};

struct SignInState {
    const char* name;
    // Puts the server in the state (a sandbox control line or a prepared answer).
    std::function<void(SignInStatesJourney&)> arrange;
    // A text the notice must show, and the button that answers it.
    const char* shown;
    const char* button;
    // How often the notice comes back before `settle` ends the state.
    int times = 1;
    std::function<void(SignInStatesJourney&)> settle = {};
};

// A banned sign-in answer that still carries a session and a save.
std::string BannedAnswerWithSession() {
    const boost::json::object answer{{"id", "100042"},
                                     {"accountId", "a-100042"},
                                     {"tokenAccess", "t-100042"},
                                     {"inventory", boost::json::object{}},
                                     {"banlockUser", Ban("BANNED", 4'102'444'800'000)}};
    return boost::json::serialize(answer);
}

const SignInState kStates[] = {
    {"banned, with a session",
     [](SignInStatesJourney& j) { j.Answer(kSignIn, 200, BannedAnswerWithSession()); },
     "Account suspended", "btn_Retry"},
    // The account itself is banned: every sign-in answers so, without a session, until the ban
    // is lifted; each retry shows the notice again.
    {"banned, without a session", [](SignInStatesJourney& j) { j.BanEveryAccount(true); },
     "Account suspended", "btn_Retry", 2, [](SignInStatesJourney& j) { j.BanEveryAccount(false); }},
    {"maintenance at the version check",
     [](SignInStatesJourney& j) { j.Control(fmt::format("fault {} 503", kVersionCheck)); },
     "Maintenance", "retryBtn"},
    {"maintenance at sign-in",
     [](SignInStatesJourney& j) { j.Control(fmt::format("fault {} 503", kSignIn)); }, "Maintenance",
     "retryBtn"},
    {"update demanded",
     [](SignInStatesJourney& j) {
         j.Answer(kVersionCheck, 200,
                  R"({"mobileVersion":[{"name":"2.20.0","status":0}],"iosVersion":[]})");
     },
     "A new version of Drumvale is ready", "confirmButton"},
    {"sign-in refused with a text of its own",
     [](SignInStatesJourney& j) { j.Answer(kSignIn, 401, "{}"); },
     "Your session has ended. Please sign in again.", "confirmButton"},
    {"sign-in refused",
     [](SignInStatesJourney& j) { j.Control(fmt::format("fault {} 500", kSignIn)); },
     "The connection to the server was lost", "confirmButton"},
    {"server down at sign-in",
     [](SignInStatesJourney& j) { j.Control(fmt::format("fault {} drop", kSignIn)); },
     "The connection to the server was lost", "confirmButton"},
    {"empty sign-in answer", [](SignInStatesJourney& j) { j.Answer(kSignIn, 200, ""); },
     "The connection to the server was lost", "confirmButton"},
    // An account the server does not know is forgotten; the device check that follows fails.
    {"unknown account, then the device check fails",
     [](SignInStatesJourney& j) {
         j.Answer(kSignIn, 400, R"({"errorMessage":"ACCOUNT_NOT_FOUND","errorCode":2000})");
         j.Control(fmt::format("fault {} 500", kDeviceCheck));
     },
     "The connection to the server was lost", "confirmButton"},
};

TEST_F(SignInStatesJourney, EveryStateIsToldOnTheStartScreenAndNoneLoops) {
    bool first = true;
    for (const SignInState& state : kStates) {
        SCOPED_TRACE(state.name);
        state.arrange(*this);
        if (first) {
            Start();
        } else {
            Restart();
        }
        first = false;
        TakeSent();
        for (int time = 0; time < state.times; ++time) {
            SCOPED_TRACE(fmt::format("notice {}", time + 1));
            const bool shown = RunUntil([&] {
                return PastStart() || (Answerable() == state.button &&
                                       Tree().find(state.shown) != std::string::npos);
            });
            if (!shown) {
                ADD_FAILURE() << "no notice \"" << state.shown << "\" and no home; the start "
                              << "screen shows " << Answerable();
                break;
            }
            if (PastStart()) {
                ADD_FAILURE() << "home without the notice \"" << state.shown << "\"";
                break;
            }
            if (Answerable() != state.button || Tree().find(state.shown) == std::string::npos) {
                ADD_FAILURE() << "no notice \"" << state.shown << "\"; the start screen shows "
                              << Answerable();
                break;
            }
            EXPECT_TRUE(Client().Scenes().IsLoaded("s_start"));
            EXPECT_EQ(SceneManager::TryInstance(), nullptr) << "a later screen exists";
            EXPECT_FALSE(ServerManager::Instance().IsBlockTouch()) << "touches are blocked";
            // Shown notices wait for the player: nothing is asked of the server meanwhile.
            TakeSent();
            RunFor(kWaitingMs);
            EXPECT_EQ(SentWithin("/marketplace/"), 0u) << "asked again while the notice waits";
            if (time + 1 == state.times && state.settle) state.settle(*this);
            Tap(state.button);
            // One answer, at most one more sign-in before the next notice or home.
            RunUntil([&] { return PastStart() || !Answerable().empty(); });
            EXPECT_LE(SentWithin(kSignInPath), 1u) << "the sign-in ran again by itself";
        }
        if (state.settle) state.settle(*this);
        Control("clear");
        PlayOn();
        EXPECT_TRUE(PastStart()) << "home once the server is back; shown: " << Answerable();
        // Failed start-up requests are logged as errors; this journey asks for them.
        TakeErrors();
    }
}

}  // namespace
}  // namespace Velkar::Testing
