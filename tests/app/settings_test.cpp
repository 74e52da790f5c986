/*
 * Checks how the client's start-up input is read: the JSON settings through ParseSettings and
 * ReadSettings, and the command line through ParseAppOptions. Settings faults arrive as a
 * SettingsError whose text begins with the file name passed in, while option faults come back as a
 * string in the result and throw nothing. The settings tests move from a full file, through one
 * with only the required members, to a table of broken ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"
#include "app/settings.h"

namespace Velkar {
namespace {

// Plain http passes here because each host is a loopback one. The endings matter too: the socket
// must end in "/ws", the marketplace in "/", and the api must not end in "/".
constexpr std::string_view kGood = R"({
  "sandbox": true,
  "environment": "PRO",
  "accessToken": "c+5Sb6hK2qh6KE92btvv/smhnUuPbTkZl2dZMEu/eV7gG1SluNyOhKDO",
  "hosts": {
    "api": "http://127.0.0.1:37413",
    "socket": "ws://127.0.0.1:37413/ws",
    "socketIo": "http://127.0.0.1:37413",
    "bundles": "http://127.0.0.1:37413",
    "maintenance": "http://127.0.0.1:37413/maintenance",
    "marketplace": "http://127.0.0.1:37413/marketplace/"
  }
})";

TEST(Settings, ReadsEveryMemberOfTheSandboxFile) {
    const ClientSettings settings = ParseSettings(kGood, "settings.json");
    EXPECT_TRUE(settings.sandbox);
    EXPECT_EQ(settings.environment, "PRO");
    // Comparing the length means a failure prints two numbers, not the token.
    EXPECT_EQ(settings.accessToken.size(), 56u);
    EXPECT_EQ(settings.hosts.api, "http://127.0.0.1:37413");
    EXPECT_EQ(settings.hosts.socket, "ws://127.0.0.1:37413/ws");
    EXPECT_EQ(settings.hosts.socketIo, "http://127.0.0.1:37413");
    EXPECT_EQ(settings.hosts.bundles, "http://127.0.0.1:37413");
    EXPECT_EQ(settings.hosts.maintenance, "http://127.0.0.1:37413/maintenance");
    EXPECT_EQ(settings.hosts.marketplace, "http://127.0.0.1:37413/marketplace/");
    EXPECT_EQ(settings.googleWebClientId, "") << "absent: empty";
}

TEST(Settings, ARealServerNeedsOnlyItsHostsAndToken) {
    // Leaves out each optional member, so the checks below pin the defaults: both switches off,
    // environment "PRO", and empty text for an absent host.
    const ClientSettings settings = ParseSettings(
        R"({"accessToken": "t", "hosts": {"api": "https://api.example.com",
            "socket": "wss://rt.example.com/ws", "socketIo": "https://io.example.com",
            "bundles": "https://cdn.example.com"}})",
        "prod.json");
    EXPECT_FALSE(settings.sandbox);  // absent means false: the stand-ins stay unavailable
    EXPECT_FALSE(settings.developerTools) << "the player's build";
    EXPECT_EQ(settings.environment, "PRO");
    EXPECT_EQ(settings.hosts.maintenance, "");
    // With the optional client id added, the value must come through exactly as written.
    EXPECT_EQ(ParseSettings(R"({"accessToken": "t", "googleWebClientId": "123-abc.apps",
                  "hosts": {"api": "https://a.example.com", "socket": "wss://r.example.com/ws",
                  "socketIo": "https://i.example.com", "bundles": "https://c.example.com"}})",
                            "prod.json")
                  .googleWebClientId,
              "123-abc.apps");
}

// A broken file names itself and the place; the token never appears in a message.
TEST(Settings, ABrokenFileNamesTheFileAndThePlace) {
    // The four required hosts, all valid, so that a row can add one faulty optional host and have
    // that one reported instead of a missing required host.
    const std::string hosts = R"("api": "http://127.0.0.1:1", "socket": "ws://127.0.0.1:1/ws",
        "socketIo": "http://127.0.0.1:1", "bundles": "http://127.0.0.1:1")";
    const auto with = [&](std::string_view extra) {
        // Doubled braces are fmt's escape for a literal brace, and the two single pairs take hosts
        // and extra. Since extra lands straight after the last required host, it must bring its
        // own leading comma.
        return fmt::format(R"({{"accessToken": "SECRET", "hosts": {{{}{}}}}})", hosts, extra);
    };
    // Syntax errors are placed by line and column, both counted from 1: the first text breaks off
    // after three line breaks, hence 4:1, and in the fourth the stray x is the tenth character,
    // hence 1:10. Faults in valid JSON are placed by member path instead, such as hosts.api. Rows
    // with an empty hosts object are still expected to name the other member that is wrong.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\n  \"sandbox\": true,\n  \"hosts\": {\n", "s.json:4:1: not valid JSON"},
        {"{\"sandbox\": tru}", "s.json:1:"},
        {"[1, 2]", "s.json: the whole file: must be a JSON object"},
        {"{\"a\": 1} x", "s.json:1:10: not valid JSON"},
        {R"({"hosts": {}})", "s.json: accessToken: is missing"},
        {R"({"accessToken": 5, "hosts": {}})", "s.json: accessToken: must be a text"},
        {R"({"accessToken": "", "hosts": {}})", "s.json: accessToken: is empty"},
        {R"({"accessToken": "SECRET"})", "s.json: hosts: is missing"},
        {R"({"accessToken": "SECRET", "hosts": []})", "s.json: hosts: must be an object"},
        {R"({"accessToken": "SECRET", "sandbox": "yes", "hosts": {}})",
         "s.json: sandbox: must be true or false"},
        {R"({"accessToken": "SECRET", "developerTools": 1, "hosts": {}})",
         "s.json: developerTools: must be true or false"},
        {R"({"accessToken": "SECRET", "environment": "LIVE", "hosts": {}})",
         "s.json: environment: \"LIVE\" is not DEV, STG or PRO"},
        {R"({"accessToken": "SECRET", "hosts": {"socket": "ws://127.0.0.1/ws"}})",
         "s.json: hosts.api: is missing"},
        {R"({"accessToken": "SECRET", "hosts": {"api": "http://game.example.com"}})",
         "s.json: hosts.api: \"http://game.example.com\": plain http is allowed only for "
         "loopback hosts"},
        {R"({"accessToken": "SECRET", "hosts": {"api": "http://127.0.0.1/"}})",
         "s.json: hosts.api: must not end in \"/\""},
        {R"({"accessToken": "SECRET", "hosts": {"api": "ftp://127.0.0.1"}})",
         "s.json: hosts.api: \"ftp://127.0.0.1\": unsupported scheme"},
        {R"({"accessToken": "SECRET", "hosts": {"api": "http://127.0.0.1",
             "socket": "ws://127.0.0.1/socket"}})",
         "s.json: hosts.socket: \"ws://127.0.0.1/socket\" must end in \"/ws\""},
        {with(R"(, "marketplace": "https://shop.example.com")"),
         "s.json: hosts.marketplace: \"https://shop.example.com\" must end in \"/\""},
        {with(R"(, "maintenance": 3)"), "s.json: hosts.maintenance: must be a text"},
        {R"({"accessToken": "SECRET", "googleWebClientId": 7, "hosts": {}})",
         "s.json: googleWebClientId: must be a text"},
    };
    for (const auto& c : cases) {
        try {
            ParseSettings(c.text, "s.json");
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // rows still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SettingsError& error) {
            // Looks for a part of the message, which lets the "tru" row fix the line but leave the
            // column open.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "got: " << error.what() << "\nwanted: " << c.message;
            // The broken texts that carry a usable token use this one word for it, so a message
            // that quoted the token or the whole file would be caught here.
            EXPECT_EQ(std::string(error.what()).find("SECRET"), std::string::npos);
        }
    }
}

TEST(Settings, AMissingFileIsNamed) {
    try {
        ReadSettings("/nonexistent/settings.json");
        ADD_FAILURE();
    } catch (const SettingsError& error) {
        // Compares the whole message, unlike the table above: the path as given, then the reason.
        EXPECT_STREQ(error.what(), "/nonexistent/settings.json: there is no such file");
    }
}

// Each row is a command line without the program name. An option whose value is absent, an empty
// value, a repeated option and an unknown one are each refused with their own text.
TEST(AppOptions, ReadsTheCommandLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
        bool help;
        std::string settings;
        std::string data;
    } cases[] = {
        {{}, "", false, "", ""},
        {{"--help"}, "", true, "", ""},
        {{"--settings", "s.json", "--data", "/tmp/d"}, "", false, "s.json", "/tmp/d"},
        {{"--settings"}, "--settings needs a value", false, "", ""},
        {{"--data", ""}, "--data needs a value", false, "", ""},
        {{"--settings", "a", "--settings", "b"}, "--settings is given twice", false, "a", ""},
        {{"--veteran"}, "unknown option --veteran", false, "", ""},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = ParseAppOptions(c.arguments);
        EXPECT_EQ(parsed.error, c.error);
        // The options are compared only for a command line that was accepted.
        if (!c.error.empty()) continue;
        EXPECT_EQ(parsed.options.help, c.help);
        // An option that was not given becomes "", which is what the rows hold for it.
        EXPECT_EQ(parsed.options.settingsFile.value_or("").string(), c.settings);
        EXPECT_EQ(parsed.options.dataFolder.value_or("").string(), c.data);
    }
    EXPECT_NE(AppUsage().find("--settings FILE"), std::string::npos);
}

}  // namespace
}  // namespace Velkar
