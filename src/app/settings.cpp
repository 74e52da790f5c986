/*
 * Turns the JSON settings into a ClientSettings, or throws a SettingsError that names the file and
 * the place or member at fault. ReadSettings loads the file and passes its text to ParseSettings,
 * which parses the whole text before it takes the members one by one through a Checker. The first
 * failure ends the reading, so a caller never receives half-filled settings. Members with unknown
 * names are ignored.
 */
#include "app/settings.h"

#include <boost/json.hpp>

#include "platform/net/address.h"
#include "platform/storage/files.h"

namespace Velkar {

namespace {

namespace json = boost::json;

// Line and column (both from 1) of a byte offset.
std::string PlaceOf(std::string_view text, std::size_t offset) {
    // The clamp keeps the loop inside the text. Columns count bytes, not characters. For an x at
    // offset 4, after a brace, a line break and two spaces, the line is 2, lineStart is 2 and the
    // result is "2:3".
    offset = std::min(offset, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return fmt::format("{}:{}", line, offset - lineStart + 1);
}

class Checker {
public:
    // Keeps a reference to the file name, so the string must outlive the Checker.
    Checker(const std::string& file) : file(file) {}

    [[noreturn]] void Fail(std::string_view member, std::string_view why) const {
        throw SettingsError(fmt::format("{}: {}: {}", file, member, why));
    }

    // A member set to null counts as absent, so a required one written as null is reported as
    // missing.
    const json::value* Member(const json::object& object, std::string_view name) const {
        const auto* found = object.if_contains(name);
        return found && !found->is_null() ? found : nullptr;
    }

    std::string Text(const json::object& object, std::string_view name, std::string_view path,
                     bool required) const {
        const auto* value = Member(object, name);
        if (!value) {
            // required guards against absence only: an empty text is returned as it is, and the
            // callers that mind test for it themselves.
            if (required) Fail(path, "is missing");
            return {};
        }
        if (!value->is_string()) Fail(path, "must be a text");
        return std::string(value->get_string());
    }

    // An address of one of two schemes; the plain one only for this machine.
    std::string Address(const json::object& hosts, std::string_view name, bool required,
                        std::string_view secure, std::string_view plain,
                        std::string_view suffix = {}) const {
        const std::string path = fmt::format("hosts.{}", name);
        std::string address = Text(hosts, name, path, required);
        // An optional address that is absent or empty comes back empty and skips the scheme and
        // suffix checks below.
        if (address.empty()) {
            if (required) Fail(path, "is empty");
            return address;
        }
        // An empty refusal means the address was accepted; otherwise it holds the reason, which
        // goes into the error.
        const std::string refusal = Platform::CheckTransportAddress(address, secure, plain);
        if (!refusal.empty()) Fail(path, fmt::format("\"{}\": {}", address, refusal));
        if (!suffix.empty() && !std::string_view(address).ends_with(suffix)) {
            Fail(path, fmt::format("\"{}\" must end in \"{}\"", address, suffix));
        }
        return address;
    }

private:
    const std::string& file;
};

}  // namespace

ClientSettings ParseSettings(std::string_view text, const std::string& file) {
    json::stream_parser parser;
    boost::system::error_code error;
    const std::size_t used = parser.write_some(text.data(), text.size(), error);
    // write_some accepts a document that merely breaks off, so finish is needed to report one that
    // is incomplete. In that case used is the full length and the error points at the end of the
    // text.
    if (!error) parser.finish(error);
    // write_some stops after the first complete value, so anything left over is turned into an
    // error here.
    if (!error && used < text.size()) error = json::error::extra_data;
    if (error) {
        throw SettingsError(
            fmt::format("{}:{}: not valid JSON: {}", file, PlaceOf(text, used), error.message()));
    }
    const json::value root = parser.release();
    const Checker check(file);
    if (!root.is_object()) check.Fail("the whole file", "must be a JSON object");
    const json::object& members = root.get_object();

    ClientSettings settings;
    if (const auto* sandbox = check.Member(members, "sandbox")) {
        if (!sandbox->is_bool()) check.Fail("sandbox", "must be true or false");
        settings.sandbox = sandbox->get_bool();
    }
    if (const auto* tools = check.Member(members, "developerTools")) {
        if (!tools->is_bool()) check.Fail("developerTools", "must be true or false");
        settings.developerTools = tools->get_bool();
    }
    // When absent, the environment keeps the default from ClientSettings; when given, it must
    // match one of the three names exactly, in capitals.
    if (check.Member(members, "environment")) {
        settings.environment = check.Text(members, "environment", "environment", true);
        if (settings.environment != "DEV" && settings.environment != "STG" &&
            settings.environment != "PRO") {
            check.Fail("environment",
                       fmt::format("\"{}\" is not DEV, STG or PRO", settings.environment));
        }
    }
    settings.accessToken = check.Text(members, "accessToken", "accessToken", true);
    if (settings.accessToken.empty()) check.Fail("accessToken", "is empty");

    settings.googleWebClientId =
        check.Text(members, "googleWebClientId", "googleWebClientId", false);

    const auto* hosts = check.Member(members, "hosts");
    if (!hosts) check.Fail("hosts", "is missing");
    if (!hosts->is_object()) check.Fail("hosts", "must be an object");
    const json::object& h = hosts->get_object();
    settings.hosts.api = check.Address(h, "api", true, "https", "http");
    // With a slash at the end, appending a path such as "/x" would give "//x".
    if (settings.hosts.api.ends_with('/')) {
        check.Fail("hosts.api", "must not end in \"/\": request paths are appended to it");
    }
    settings.hosts.socket = check.Address(h, "socket", true, "wss", "ws", "/ws");
    settings.hosts.socketIo = check.Address(h, "socketIo", true, "https", "http");
    settings.hosts.bundles = check.Address(h, "bundles", true, "https", "http");
    // The last two hosts are optional and stay empty when not given, so their users have to test
    // for that.
    settings.hosts.maintenance = check.Address(h, "maintenance", false, "https", "http");
    settings.hosts.marketplace = check.Address(h, "marketplace", false, "https", "http", "/");
    settings.text = std::string(text);
    return settings;
}

ClientSettings ReadSettings(const std::filesystem::path& file) {
    const auto text = Platform::Files::ReadWhole(file);
    // The read has already failed; the file is looked up only to choose the clearer message. The
    // error_code form keeps exists from throwing a filesystem error in place of the SettingsError.
    if (!text) {
        std::error_code error;
        const bool exists = std::filesystem::exists(file, error);
        throw SettingsError(fmt::format("{}: {}", file.string(),
                                        exists ? "cannot be read" : "there is no such file"));
    }
    return ParseSettings(*text, file.string());
}

}  // namespace Velkar
