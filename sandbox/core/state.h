#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Velkar::Sandbox {

/// One player known to the sandbox: who they are, their save as the client receives it, and
/// whatever each feature keeps about them beyond the save.
struct Account {
    std::string id;  // user id, decimal text
    std::string accountId;
    std::string marketplaceId;
    std::string deviceId;
    // Session tokens are kept only as digests, like passwords: the state file never holds one.
    std::string tokenDigest;          // of the current session token
    std::string previousTokenDigest;  // of the token a newer sign-in replaced
    bool mailWaiting = false;         // announced to the client in every envelope's notice
    boost::json::object save;         // the player record without the envelope members
    boost::json::object features;

    /// The feature's own state for this player, an empty object the first time.
    boost::json::object& Feature(std::string_view name);
};

/// Everything the sandbox remembers: accounts, shared feature state and the environment's
/// access token. Kept as one JSON file in the data folder, written aside and then renamed so
/// that a kill during the write leaves the previous file whole.
class State {
public:
    /// `folder` empty keeps everything in memory. `seed` 0 draws tokens from the system's
    /// entropy; any other seed makes them repeatable.
    State(std::filesystem::path folder, std::uint64_t seed);
    ~State();

    /// Reads the state file; a missing or damaged file starts empty (a damaged one is kept
    /// beside it for inspection).
    void Load();
    /// Writes the state file when something changed since the last write.
    void SaveIfChanged();
    void MarkChanged() { changed = true; }

    /// The token a client sends before it has a session ("x-access-token").
    const std::string& AccessToken() const { return accessToken; }

    Account& CreateAccount(std::string deviceId, boost::json::object save);
    /// Gives the account a new session token and returns it; the old one is remembered as
    /// taken over.
    std::string Reissue(Account& account);

    Account* FindByToken(std::string_view token);
    Account* FindByPreviousToken(std::string_view token);
    Account* FindById(std::string_view id);
    Account* FindByAccountId(std::string_view accountId);
    Account* FindByDevice(std::string_view deviceId);
    std::vector<Account*> Accounts();

    /// State a feature shares between all players (guilds, rankings, ...).
    boost::json::object& Global(std::string_view feature);

    /// A random identifier of `length` characters drawn from `alphabet`.
    std::string RandomText(std::size_t length, std::string_view alphabet);
    std::mt19937_64& Random() { return random; }

    const std::filesystem::path& File() const { return file; }

private:
    boost::json::value ToJson() const;
    void FromJson(const boost::json::value& json);
    std::string NewToken();

    std::filesystem::path file;
    std::mt19937_64 random;
    std::string accessToken;
    std::int64_t nextUserId = 0;
    std::vector<std::unique_ptr<Account>> accounts;
    boost::json::object global;
    bool changed = false;
};

}  // namespace Velkar::Sandbox
