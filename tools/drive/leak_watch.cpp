/*
 * Collects the credentials a client holds or sends and searches the captured log and a folder for
 * them. Note adds to one set from the game, the server manager and the driver's sent messages;
 * Leaks turns that set into search texts and reports each match. Note has to run before Leaks,
 * because a value sent after the last Note is not looked for.
 */
#include "tools/drive/leak_watch.h"

#include <boost/json.hpp>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/settings.h"
#include "net/request/log_mask.h"
#include "net/request/server_manager.h"
#include "tools/drive/driver.h"

namespace Velkar::Drive {

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// Shorter values are not looked for: they would turn up by chance.
constexpr std::size_t kShortestSecret = 6;

// Walks the whole tree, since a secret may sit at any depth. Only strings under a secret name are
// taken; an object or array under such a name is searched by the names inside it.
void CollectFrom(const json::value& value, std::set<std::string>& secrets) {
    if (const auto* object = value.if_object()) {
        for (const auto& member : *object) {
            if (member.value().is_string() && IsSecretName(member.key())) {
                secrets.insert(std::string(member.value().get_string()));
            }
            CollectFrom(member.value(), secrets);
        }
    } else if (const auto* array = value.if_array()) {
        for (const auto& item : *array) CollectFrom(item, secrets);
    }
}

// The JSON form of a text inside a JSON string, as a file that keeps it would hold it.
std::string Escaped(const std::string& text) {
    // Serializing adds outer quotes, which are cut off again: a"b becomes "a\"b" and then a\"b.
    const std::string quoted = json::serialize(json::value(text));
    return quoted.substr(1, quoted.size() - 2);
}

// `text` around its first `needle`, to say where it was, with every needle in it hidden.
std::string Around(const std::string& text, const std::string& needle,
                   const std::vector<std::string>& needles) {
    constexpr std::size_t kContext = 60;
    // The text must contain the needle, which Leaks checks first. A match at 100 starts the
    // excerpt at 40, one at 20 starts it at 0.
    const std::size_t at = text.find(needle);
    const std::size_t from = at > kContext ? at - kContext : 0;
    std::string excerpt = text.substr(from, at - from + needle.size() + kContext);
    for (const std::string& secret : needles) {
        // The search resumes behind the inserted mask, so a needle that occurs in the mask itself
        // cannot loop for ever. Needles must not be empty; the length limit in Leaks sees to that.
        for (std::size_t i = excerpt.find(secret); i != std::string::npos;
             i = excerpt.find(secret, i + kMaskedSecret.size())) {
            excerpt.replace(i, secret.size(), kMaskedSecret);
        }
    }
    return excerpt;
}

}  // namespace

LeakWatch::LeakWatch() = default;

void LeakWatch::Note(Driver& driver) {
    Game& game = driver.GetGame();
    secrets.insert(game.Settings().accessToken);
    if (ServerManager::HasInstance()) {
        secrets.insert(ServerManager::Instance().CurrentAuthorization());
        secrets.insert(ServerManager::Instance().GetAccountID());
    }
    for (const SentMessage& message : driver.TakeSent()) {
        for (std::size_t at = message.url.find("token="); at != std::string::npos;
             at = message.url.find("token=", at + 1)) {
            const std::size_t end = message.url.find('&', at);
            // Skips the 6 characters of "token=" and stops before the next '&': "token=abc123&v=2"
            // gives "abc123". Without an '&', the rest of the URL is taken.
            secrets.insert(
                message.url.substr(at + 6, end == std::string::npos ? end : end - at - 6));
        }
        boost::system::error_code error;
        const json::value body = json::parse(message.body, error);
        // Bodies that are not JSON are passed over.
        if (!error) CollectFrom(body, secrets);
    }
}

std::vector<std::string> LeakWatch::Leaks(const fs::path& folder) const {
    std::vector<std::string> needles;
    for (const std::string& secret : secrets) {
        if (secret.size() < kShortestSecret) continue;
        needles.push_back(secret);
        // A file or log line holding JSON has the escaped form, which a search for the plain value
        // would miss.
        if (Escaped(secret) != secret) needles.push_back(Escaped(secret));
    }
    std::vector<std::string> found;
    for (const Engine::LogRecord& record : log.Records()) {
        for (const std::string& needle : needles) {
            if (record.message.find(needle) != std::string::npos) {
                found.push_back("the log: " + Around(record.message, needle, needles));
            }
        }
    }
    std::error_code error;
    // An error, such as a missing folder, ends the walk, and what was found so far is still
    // returned.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string content = bytes.str();
        for (const std::string& needle : needles) {
            // Gives one entry per needle and file, quoting the first match only.
            if (content.find(needle) != std::string::npos) {
                found.push_back(fs::relative(it->path(), folder).string() + ": " +
                                Around(content, needle, needles));
            }
        }
    }
    return found;
}

}  // namespace Velkar::Drive
