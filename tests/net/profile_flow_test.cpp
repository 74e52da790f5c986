// The profile endpoints against the sandbox, in process.
#include <algorithm>
#include <cctype>

#include "net/endpoints/account/account_requests.h"
#include "net/request/http_request.h"
#include "platform/net/in_process.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "sandbox/core/http.h"
#include "tests/net/realtime_fixture.h"

namespace Velkar::Testing {
namespace {

// Joins the client's service to the sandbox server without a network: requests go to the
// in-process client, which calls Serve and hands back the sandbox's answer. Both client callbacks
// use the server and loop of the base fixture, which is constructed before these members.
class ProfileFlowTest : public RealtimeFixture {
protected:
    ProfileFlowTest()
        : http([this](const Platform::HttpRequest& request) { return Serve(request); },
               [this] { return loop.Time().RealTimeMs(); }) {
        LinkAPI::SetEnvironment({server->GetState().AccessToken(),
                                 {.api = "http://127.0.0.1:9000",
                                  .socket = "ws://127.0.0.1:9000/ws",
                                  .bundles = "http://127.0.0.1:9000"}});
        // HttpRequest is given a plain pointer to a member, so the destructor takes it back before
        // the member goes away.
        HttpRequest::SetClient(&http);
        pollHook = Platform::PollEachFrame(loop, http);
        service = ServerManager::Create({.keyring = &keyring, .ui = &ui});
        service->SetAuthorizationToken(token);
        // The second player gives the test a taken name and a foreign profile. The save is edited
        // through the reference, so the sandbox itself sees the name.
        Sandbox::Account& other =
            server->GetState().CreateAccount("device-2", server->StartingSave("fresh"));
        other.save["name"] = "Bram";
        otherId = other.id;
    }
    // The service is destroyed while its client and poll hook are still in place; only then are
    // they removed.
    ~ProfileFlowTest() override {
        service->Destroy();
        loop.RemoveHook(pollHook);
        HttpRequest::SetClient(nullptr);
        LinkAPI::Reset();
    }

    // Translates between the two sides' request and answer types. Only status and body are copied
    // back, so a 400 or 404 arrives as an ordinary answer with no transport error.
    Platform::InProcessAnswer Serve(const Platform::HttpRequest& request) {
        Sandbox::HttpRequest forwarded;
        forwarded.method = request.method;
        // Drops scheme and host: with "//" at index 5 the search starts at 7 and stops at the
        // first slash after the host. The URL must have such a slash, or substr throws.
        forwarded.target = request.url.substr(request.url.find('/', request.url.find("//") + 2));
        for (const auto& [name, value] : request.headers) {
            std::string lower = name;
            // The byte goes in as unsigned char because tolower is undefined for negative values.
            std::ranges::transform(lower, lower.begin(), [](unsigned char c) {
                return static_cast<char>(std::tolower(c));
            });
            forwarded.headers[lower] = value;
        }
        forwarded.body = request.body;
        const Sandbox::HttpResponse answer = server->Handle(forwarded);
        Platform::InProcessAnswer out;
        out.response.status = answer.status;
        out.response.body = answer.body;
        return out;
    }

    // Takes the task by value to keep it alive while the loop runs, for at most ten seconds of
    // loop time. A timeout records a failure and yields a default T, since ASSERT cannot be used
    // in a function that returns a value.
    template <class T>
    T Await(Engine::Task<T> task) {
        loop.RunUntil([&] { return task.IsDone(); }, 10'000);
        EXPECT_TRUE(task.IsDone());
        return task.IsDone() ? task.Result() : T{};
    }

    Platform::InProcessHttpClient http;
    Platform::MemoryKeyring keyring;
    Engine::Loop::HookId pollHook{};
    std::shared_ptr<ServerManager> service;
    std::string otherId;
};

TEST_F(ProfileFlowTest, RenamesChecksNamesAndShowsAnotherPlayersProfile) {
    EXPECT_TRUE(Await(AccountRequests::CheckName({.name = "bram"})).duplicate)
        << "names ignore case";
    EXPECT_FALSE(Await(AccountRequests::CheckName({.name = "Nia"})).duplicate);

    // A taken name is not an error: the message stays empty, the duplicate flag is set and the
    // rename count stays at 0. The accepted rename below then brings it to 1.
    const auto taken = Await(AccountRequests::ChangeProfileName({.profileName = "BRAM"}));
    EXPECT_TRUE(taken.errorMessage.empty());
    EXPECT_EQ(taken.duplicateName, std::optional<bool>(true));
    EXPECT_EQ(taken.renameTime, 0);

    const auto renamed = Await(AccountRequests::ChangeProfileName({.profileName = "Nia"}));
    EXPECT_TRUE(renamed.errorMessage.empty()) << renamed.errorMessage;
    EXPECT_EQ(renamed.duplicateName, std::optional<bool>(false));
    EXPECT_EQ(renamed.renameTime, 1);

    // A name of 17 characters is refused with an error envelope, unlike the duplicate above.
    const auto tooLong =
        Await(AccountRequests::ChangeProfileName({.profileName = std::string(17, 'x')}));
    EXPECT_EQ(tooLong.httpCode, 400);
    EXPECT_EQ(tooLong.errorMessage, "STRING_INVALID_NAME");

    EXPECT_TRUE(
        Await(AccountRequests::ChangeAvatar({.avatarId = "CHAR_LB01"})).errorMessage.empty());
    EXPECT_TRUE(
        Await(AccountRequests::ChangeIntroName({.description = "Hello"})).errorMessage.empty());
    EXPECT_TRUE(Await(AccountRequests::ChangeShowHeadgear({.isShow = false})).errorMessage.empty());

    // What another player sees of us, and what we see of them.
    const std::string me = userIdText;
    const auto mine = Await(AccountRequests::UserProfile({.userId = me}));
    EXPECT_TRUE(mine.errorMessage.empty()) << mine.errorMessage;
    // Of the three rename attempts only the second took effect, so neither BRAM nor the long name
    // may appear here.
    EXPECT_EQ(mine.name, "Nia");
    EXPECT_EQ(mine.avatarId, "CHAR_LB01");
    EXPECT_EQ(mine.description, "Hello");
    EXPECT_EQ(Await(AccountRequests::UserProfile({.userId = otherId})).name, "Bram");
    const auto missing = Await(AccountRequests::UserProfile({.userId = "../profile"}));
    EXPECT_EQ(missing.httpCode, 404) << "an odd id names no other path";

    // The save the client reloads carries the changes.
    const User save = Await(AccountRequests::GetUserProfile({}));
    ASSERT_TRUE(save.errorMessage.empty()) << save.errorMessage;
    EXPECT_EQ(save.name, "Nia");
}

}  // namespace
}  // namespace Velkar::Testing
