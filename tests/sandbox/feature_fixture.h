/*
 * Gives the feature tests a signed-in player on a server with the sample content, and short
 * helpers to call routes and to read or set amounts. Boot builds the server first, then signs in,
 * then looks up the account; the helpers rely on all three, so a test that wants another save
 * calls Boot again before it uses them.
 */
#pragma once

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "app/install.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/state.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {

// The sandbox with the baked sample configuration, which the reward tables come from.
class FeatureRoutesTest : public SandboxTest {
protected:
    void SetUp() override { Boot("fresh"); }

    void Boot(std::string save) {
        ServerOptions options = Options();
        // The sample folder goes in front of those the base options already name.
        options.contentFolders.insert(options.contentFolders.begin(), FindInstall().content);
        options.save = std::move(save);
        server = std::make_unique<Server>(options, clock);
        player = SignIn("device-1");
        // The pointer leads into the server's state, so a new Boot makes earlier copies of it
        // invalid.
        account = server->GetState().FindById(player.id);
        ASSERT_NE(account, nullptr);
    }

    double Amount(std::string_view item) const { return ItemAmount(*account, item); }
    void SetAmount(std::string_view item, double amount) {
        ItemChange change(*account);
        // Grant adds, so the difference is granted: with 500 held, setting 120 grants -380.
        change.Grant({{std::string(item), amount - Amount(item)}});
    }
    HttpResponse GetG(std::string path) { return Get(std::string(G) + path, player.token); }
    HttpResponse PostG(std::string path, boost::json::value body) {
        return Post(std::string(G) + path, player.token, body);
    }
    void NextDay() {
        clock.Advance(DayMs);
        // Moving the clock is followed by a request, so that the server gets to see the new day.
        ASSERT_EQ(GetG("/refresh-time").status, 200);
    }
    static std::int64_t Code(const HttpResponse& response) {
        return IntOf(Json(response), "errorCode");
    }

    Player player;
    Account* account = nullptr;
};

}  // namespace Velkar::Sandbox::Testing
