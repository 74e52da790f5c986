/*
 * Checks how costs and rewards move through an account's inventory, then how the whole server
 * stands up to malformed input. The item tests need no server: they build a small save in memory,
 * run payments and grants through one change object, and compare balances or the serialized save.
 * The bad-input tests use the fixture's running server, sending every body to each registered
 * route and every text to both kinds of socket.
 */
#include "sandbox/core/items.h"
#include "tests/sandbox/sandbox_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// CUR2 is held as text on purpose, so paying and granting also have to cope with an amount that is
// not a JSON number.
Account MakeAccount() {
    Account account;
    account.save = ParseJson(R"({"inventory":{"items":[{"itemId":"CUR1","number":5000},
                                                        {"itemId":"CUR2","number":"300"}]}})")
                       ->as_object();
    return account;
}

TEST(SandboxItems, PaysGrantsAndReportsInTheEnvelope) {
    Account account = MakeAccount();
    ItemChange change(account);
    EXPECT_EQ(ItemAmount(account, "CUR2"), 300);  // amounts written as text read too
    ASSERT_TRUE(change.Pay({{"CUR1", 1200}, {"CUR2", 50}}));
    // CUR7 is new to the save and comes in two entries, which must add up to one item of 5. CUR2
    // goes 300 - 50 + 10 = 260.
    change.Grant({{"CUR7", 3}, {"CUR2", 10}, {"CUR7", 2}});
    EXPECT_EQ(ItemAmount(account, "CUR1"), 3800);
    EXPECT_EQ(ItemAmount(account, "CUR2"), 260);
    EXPECT_EQ(ItemAmount(account, "CUR7"), 5);

    json::object members;
    change.WriteTo(members);
    // The first object holds the balances after the change for each item touched, even CUR1, which
    // was only paid. The second holds what was granted, so CUR2 shows 10 and not the net loss of
    // 40. Comparing text fixes the order of the keys as well.
    EXPECT_EQ(
        json::serialize(members),
        R"({"rewardItems":{"CUR1":3800,"CUR2":260,"CUR7":5},"rewards":{"CUR7":5,"CUR2":10}})");
    // The new item joins the inventory list in the client's wire form.
    EXPECT_EQ(json::serialize(account.save.at("inventory").at("items").as_array().back()),
              R"({"itemId":"CUR7","number":5})");
}

TEST(SandboxItems, ConfigurationItemTextsReadEntryByEntry) {
    const std::vector<std::pair<std::string_view, ItemList>> cases{
        {"CUR1-500;CUR2-12.5", {{"CUR1", 500}, {"CUR2", 12.5}}},
        // Ids may hold dashes: the amount follows the last one.
        {"EQ-RED-01-2", {{"EQ-RED-01", 2}}},
        // An entry without an id or whose amount is no number is left out.
        {"-5;CUR3;CUR4-x;;CUR5-0", {{"CUR5", 0}}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseItems(text), expected) << text;
}

TEST(SandboxItems, WhatCannotBeAffordedIsNotTakenAtAll) {
    Account account = MakeAccount();
    // The whole save is compared, not just the balances: 3000 + 2500 exceeds the 5000 held, and
    // the affordable CUR2 listed before them must stay untouched too.
    const std::string before = json::serialize(account.save);
    ItemChange change(account);
    // Each cost alone is affordable; together the two of CUR1 are not.
    EXPECT_FALSE(change.Pay({{"CUR2", 10}, {"CUR1", 3000}, {"CUR1", 2500}}));
    EXPECT_FALSE(change.Pay({{"CUR9", 1}}));
    EXPECT_EQ(json::serialize(account.save), before);
    // The exact balance can be spent, and the same change object still works after two refusals.
    EXPECT_TRUE(change.Pay({{"CUR1", 5000}}));
    EXPECT_EQ(ItemAmount(account, "CUR1"), 0);
}

using SandboxBadInput = SandboxTest;

// Whatever arrives, on every route any feature registered: an answer, never a failure inside.
TEST_F(SandboxBadInput, NoRouteFailsOnWhatItIsSent) {
    const Player player = SignIn("device-monkey");
    // Five hundred open brackets nest far deeper than the 32 levels Boost.JSON's parser accepts by
    // default.
    std::string deep;
    for (int i = 0; i < 500; ++i) deep += "[";
    const std::vector<std::string> bodies{"",
                                          "null",
                                          "[]",
                                          "{",
                                          "\"text\"",
                                          "{\"deviceId\":5}",
                                          "{\"accountId\":{},\"deviceId\":[]}",
                                          deep,
                                          "\x01\x02\xff"};
    // The routes come from the server's own table, so a newly registered one is tested without a
    // change here.
    for (const auto& route : server->Routes().Routes()) {
        std::string path = route.pattern;
        // Fills each placeholder, braces included, with "x": "/a/{id}/b" becomes "/a/x/b". The
        // search ends because the filler holds no brace.
        for (auto open = path.find('{'); open != std::string::npos; open = path.find('{')) {
            path.replace(open, path.find('}', open) - open + 1, "x");
        }
        for (const std::string& token : {player.token, EnvironmentToken()}) {
            for (const std::string& body : bodies) {
                SCOPED_TRACE(route.method + " " + path + " body " + body.substr(0, 40));
                const HttpResponse response = Send(route.method, path, token, body);
                // Only 500 is ruled out by name; other error statuses count as answers.
                EXPECT_NE(response.status, 500) << response.body;
                EXPECT_GE(response.status, 200);
                EXPECT_LT(response.status, 600);
            }
        }
    }
}

TEST_F(SandboxBadInput, SocketsTakeGarbageCalmly) {
    const std::vector<std::string> texts{"",        "\0",
                                         "CONNECT", "CONNECT\nlogin",
                                         "\n\n\n",  "SEND\ndestination:/app/x/authentication\n\n{",
                                         "42[",     "4",
                                         "2probe",  std::string(10000, 'x')};
    for (const char* target : {"/ws", "/socket.io/?EIO=3&transport=websocket"}) {
        for (const std::string& text : texts) {
            // Declared before the session, so it outlives the callback that refers to it.
            std::vector<std::string> received;
            const auto session = server->OpenSocket(
                target, {[&](std::string out) { received.push_back(out); }, [] {}});
            ASSERT_NE(session, nullptr);
            session->Connect();
            // Sent twice, so the second copy meets whatever state the first left behind. The test
            // asks only that neither call throws or crashes; replies are not compared.
            session->OnClientText(text);
            session->OnClientText(text);
        }
    }
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
