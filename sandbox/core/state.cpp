/*
 * Holds the players' accounts, the shared feature objects and the access token in memory and
 * carries them to and from one JSON file. The constructor draws a fresh token, then Load replaces
 * it and the accounts with what the file holds. Changes made here set a flag, and SaveIfChanged
 * writes the whole state once the flag is up. Session tokens pass through a digest on the way in
 * and on lookup, so the accounts can be searched without keeping the token text.
 */
#include "sandbox/core/state.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <boost/json/serialize.hpp>
#include <fstream>
#include <system_error>

#include "sandbox/core/content.h"
#include "sandbox/core/json_util.h"

namespace Velkar::Sandbox {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// Load reads a file only when its "format" equals this number, so raising it sets existing state
// files aside and starts empty.
constexpr int FileFormat = 1;
constexpr std::int64_t FirstUserId = 10000001;
constexpr std::string_view FileName = "state.json";
constexpr std::string_view Base64Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view HexDigits = "0123456789abcdef";
// The production environment's token is 56 Base64 characters; the sandbox's looks the same.
constexpr std::size_t AccessTokenLength = 56;
constexpr std::size_t SessionTokenLength = 64;

// The digest has no salt and is the same each time, which lets the lookups digest an incoming
// token and compare it with the stored text.
std::string TokenDigest(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    std::string hex;
    // Two digits per byte keep leading zeros: the byte 10 becomes "0a", so a SHA-256 digest is
    // always 64 characters long.
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

// Zero asks for entropy, joined from two draws into 64 bits. Any other seed passes through
// unchanged, so the same calls in the same order give the same tokens and picks.
std::uint64_t Seed(std::uint64_t seed) {
    if (seed != 0) return seed;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

json::object AccountToJson(const Account& account) {
    return {{"id", account.id},
            {"accountId", account.accountId},
            {"marketplaceId", account.marketplaceId},
            {"deviceId", account.deviceId},
            {"tokenDigest", account.tokenDigest},
            {"previousTokenDigest", account.previousTokenDigest},
            {"mailWaiting", account.mailWaiting},
            {"save", account.save},
            {"features", account.features}};
}

// The keys must match those AccountToJson writes. A save or features member that is not an object
// is passed over, leaving the empty object.
std::unique_ptr<Account> AccountFromJson(const json::object& object) {
    auto account = std::make_unique<Account>();
    account->id = TextOf(object, "id");
    account->accountId = TextOf(object, "accountId");
    account->marketplaceId = TextOf(object, "marketplaceId");
    account->deviceId = TextOf(object, "deviceId");
    account->tokenDigest = TextOf(object, "tokenDigest");
    account->previousTokenDigest = TextOf(object, "previousTokenDigest");
    account->mailWaiting = BoolOf(object, "mailWaiting");
    if (const auto* save = object.if_contains("save"); save && save->is_object()) {
        account->save = save->get_object();
    }
    if (const auto* features = object.if_contains("features"); features && features->is_object()) {
        account->features = features->get_object();
    }
    return account;
}

}  // namespace

// The reference leads into the account itself; a caller that writes through it must also call
// MarkChanged, or the change is not saved.
json::object& Account::Feature(std::string_view name) {
    return ObjectAt(features, name);
}

State::State(fs::path folder, std::uint64_t seed)
    : file(folder.empty() ? fs::path{} : folder / FileName), random(Seed(seed)) {
    accessToken = RandomText(AccessTokenLength, Base64Letters);
    nextUserId = FirstUserId;
}

State::~State() = default;

void State::Load() {
    if (file.empty()) return;
    const auto text = ReadFile(file);
    if (!text) return;
    const auto json = ParseJson(*text);
    if (!json || !json->is_object() || IntOf(json->get_object(), "format") != FileFormat) {
        std::error_code ignored;
        // The copy is named "state.json.damaged" and replaces an earlier one. A failed copy is
        // ignored, so the sandbox still starts, with the token from the constructor and no
        // accounts.
        fs::copy_file(file, fs::path(file) += ".damaged", fs::copy_options::overwrite_existing,
                      ignored);
        return;
    }
    FromJson(*json);
}

void State::SaveIfChanged() {
    if (!changed || file.empty()) return;
    changed = false;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // The side file lies in the same folder, so the rename does not have to cross file systems.
    const fs::path aside = fs::path(file) += ".tmp";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << json::serialize(ToJson());
        // Flushing first brings buffered write errors into the stream's state, where the check
        // below can see them before the old file is replaced.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + aside.string());
    }
    fs::rename(aside, file);
}

json::value State::ToJson() const {
    json::array list;
    for (const auto& account : accounts) list.push_back(AccountToJson(*account));
    return json::object{{"format", FileFormat},
                        {"accessToken", accessToken},
                        {"nextUserId", nextUserId},
                        {"accounts", std::move(list)},
                        {"global", global}};
}

void State::FromJson(const json::value& value) {
    const json::object& root = value.get_object();
    if (auto token = TextOf(root, "accessToken"); !token.empty()) accessToken = std::move(token);
    // The counter never falls below the first id: a stored 5 becomes 10000001, while 10000007
    // stays.
    nextUserId = std::max(IntOf(root, "nextUserId", FirstUserId), FirstUserId);
    accounts.clear();
    if (const auto* list = root.if_contains("accounts"); list && list->is_array()) {
        for (const auto& entry : list->get_array()) {
            if (entry.is_object()) accounts.push_back(AccountFromJson(entry.get_object()));
        }
    }
    if (const auto* shared = root.if_contains("global"); shared && shared->is_object()) {
        global = shared->get_object();
    }
}

// The alphabet must not be empty, since the highest index is its size minus one: 16 hex digits
// give picks from 0 to 15.
std::string State::RandomText(std::size_t length, std::string_view alphabet) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string out(length, ' ');
    for (char& c : out) c = alphabet[pick(random)];
    return out;
}

std::string State::NewToken() {
    return RandomText(SessionTokenLength, HexDigits);
}

// The new account has no session token until Reissue is called. Accounts are held by pointer, so
// the returned reference stays valid when later accounts make the list grow.
Account& State::CreateAccount(std::string deviceId, json::object save) {
    auto account = std::make_unique<Account>();
    account->id = std::to_string(nextUserId++);
    account->accountId = "acc-" + RandomText(24, HexDigits);
    account->marketplaceId = "mkt-" + RandomText(24, HexDigits);
    account->deviceId = std::move(deviceId);
    account->save = std::move(save);
    accounts.push_back(std::move(account));
    MarkChanged();
    return *accounts.back();
}

std::string State::Reissue(Account& account) {
    std::string token = NewToken();
    // The old digest must move before the new one is stored. One earlier token is remembered:
    // after A, B and C, C is current, B is previous and A matches nothing.
    account.previousTokenDigest = std::move(account.tokenDigest);
    account.tokenDigest = TokenDigest(token);
    MarkChanged();
    return token;
}

Account* State::FindByToken(std::string_view token) {
    if (token.empty()) return nullptr;
    const std::string digest = TokenDigest(token);
    for (auto& account : accounts) {
        if (account->tokenDigest == digest) return account.get();
    }
    return nullptr;
}

Account* State::FindByPreviousToken(std::string_view token) {
    if (token.empty()) return nullptr;
    const std::string digest = TokenDigest(token);
    for (auto& account : accounts) {
        if (account->previousTokenDigest == digest) return account.get();
    }
    return nullptr;
}

Account* State::FindById(std::string_view id) {
    for (auto& account : accounts) {
        if (account->id == id) return account.get();
    }
    return nullptr;
}

Account* State::FindByAccountId(std::string_view accountId) {
    if (accountId.empty()) return nullptr;
    for (auto& account : accounts) {
        if (account->accountId == accountId) return account.get();
    }
    return nullptr;
}

// An empty device id finds nobody, so accounts created without one are not mistaken for each
// other. If several share a device, the oldest in the list wins.
Account* State::FindByDevice(std::string_view deviceId) {
    if (deviceId.empty()) return nullptr;
    for (auto& account : accounts) {
        if (account->deviceId == deviceId) return account.get();
    }
    return nullptr;
}

// The pointers do not own the accounts; they survive new accounts but not a Load that reads a
// file, which clears the list.
std::vector<Account*> State::Accounts() {
    std::vector<Account*> out;
    for (auto& account : accounts) out.push_back(account.get());
    return out;
}

json::object& State::Global(std::string_view feature) {
    return ObjectAt(global, feature);
}

}  // namespace Velkar::Sandbox
