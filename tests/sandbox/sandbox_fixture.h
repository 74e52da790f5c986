/*
 * Runs a sandbox server inside the test process, without sockets or real time. Requests are built
 * by Send and handed straight to the server, which answers before the call returns; Get, Post and
 * SignIn all go through it. Time moves when a test advances the clock, and log lines gather in a
 * list that Logged searches.
 */
#pragma once

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/core/clock.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"

namespace Velkar::Sandbox::Testing {

/// The committed sample content, found through the source folder the test runner names.
inline std::filesystem::path SampleContent() {
    // The variable may be unset, which gives a null pointer; the path is then taken from the
    // working directory.
    const char* source = std::getenv("DRUMVALE_SOURCE");
    return std::filesystem::path(source ? source : ".") / "sandbox/content";
}

/// A sandbox in process on a virtual clock, with its log collected.
class SandboxTest : public ::testing::Test {
protected:
    static constexpr std::string_view G = "/api/v2.20.0/marketplace/game";

    // The log callback holds a pointer to this fixture, so a server made with these options must
    // not outlive it.
    ServerOptions Options(std::filesystem::path data = {}) {
        ServerOptions options;
        options.dataFolder = std::move(data);
        options.contentFolders = {SampleContent()};
        options.seed = 7;
        options.log = [this](std::string_view line) { log.emplace_back(line); };
        return options;
    }

    void SetUp() override { server = std::make_unique<Server>(Options(), clock); }

    HttpResponse Send(std::string method, std::string target, std::string token,
                      std::string body = {}) {
        HttpRequest request;
        request.method = std::move(method);
        request.target = std::move(target);
        if (!token.empty()) request.headers["x-access-token"] = std::move(token);
        request.body = std::move(body);
        return server->Handle(request);
    }
    HttpResponse Get(std::string target, std::string token) {
        return Send("GET", std::move(target), std::move(token));
    }
    // Takes a JSON value and so sends well-formed JSON; a test for a malformed body calls Send
    // instead.
    HttpResponse Post(std::string target, std::string token, const boost::json::value& body) {
        return Send("POST", std::move(target), std::move(token), boost::json::serialize(body));
    }

    // Records a failure and returns an empty object when the body is not a JSON object, because
    // the ASSERT macros cannot be used in a function that returns a value. The test runs on.
    static boost::json::object Json(const HttpResponse& response) {
        auto json = ParseJson(response.body);
        if (!json || !json->is_object()) {
            ADD_FAILURE() << "not a JSON object: " << response.body;
            return {};
        }
        return json->get_object();
    }

    std::string EnvironmentToken() const { return server->GetState().AccessToken(); }

    struct Player {
        std::string id;
        std::string token;
        std::string accountId;
    };
    // Signs in through the real endpoint with the environment token. The account id returned is
    // the server's, not the argument.
    Player SignIn(std::string deviceId, std::string accountId = {}) {
        const HttpResponse response =
            Post("/api/v2.20.0/marketplace/custom/sign-in-game", EnvironmentToken(),
                 boost::json::object{{"accountId", accountId},
                                     {"deviceId", deviceId},
                                     {"deviceModel", "Test phone"},
                                     {"country", "Nowhere"}});
        EXPECT_EQ(response.status, 200) << response.body;
        const auto user = Json(response);
        return {TextOf(user, "id"), TextOf(user, "tokenAccess"), TextOf(user, "accountId")};
    }

    // Finds part of a line anywhere in the log since the start of the test, so an earlier request
    // can satisfy it as well.
    bool Logged(std::string_view part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so the server goes first, while the clock and log it
    // uses still exist. Keep it last.
    ManualClock clock;
    std::vector<std::string> log;
    std::unique_ptr<Server> server;
};

}  // namespace Velkar::Sandbox::Testing
