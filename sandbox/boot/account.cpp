// The account side of the sandbox: e-mail passcodes (printed to the log instead of mailed),
// identities linked to accounts, switching to the account an identity belongs to, and gift
// codes that grant once per player.

#include "sandbox/boot/account.h"

#include <fmt/format.h>

#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/reply.h"
#include "sandbox/core/server.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

namespace {

// Passcode answers, by their numbers on the wire.
constexpr int LinkSuccess = 0;
// Link answers carry these numbers in `accountLinkStatus`, under HTTP success. Changing one
// changes what the client reads.
constexpr int AlreadyLinked = 1;
constexpr int WrongPasscode = 2;
constexpr int CannotLink = 4;
constexpr int ExpiredPasscode = 5;
// Switch answers have a numbering of their own: 1 is a wrong passcode here but an already linked
// identity in a link answer, so the two sets can't be swapped.
constexpr int SwitchSuccess = 0;
constexpr int SwitchWrongPasscode = 1;
constexpr int SwitchExpiredPasscode = 2;

// 600,000 ms. It is added to `context.Now()`, so both must stay in milliseconds.
constexpr std::int64_t PasscodeLifeMs = 10 * 60 * 1000;

// `code` is a view that owns no text, so it has to point at something that outlives the table, as
// the string literals below do.
struct GiftCode {
    std::string_view code;
    ItemList rewards;
    bool expired = false;
};

// Built on the first call and shared afterwards. Redeem calls this twice and compares an iterator
// from one call with the end from the other, which works because both calls return the same
// vector.
const std::vector<GiftCode>& GiftCodes() {
    static const std::vector<GiftCode> codes{
        {"DRUMVALE2026", {{"CUR2", 300}, {"CUR1", 50000}}},
        {"WELCOME", {{"CUR8", 5}}},
        {"SPRING2025", {{"CUR2", 100}}, true},
    };
    return codes;
}

// The identity fields of a link record, as the client names them.
constexpr std::array SocialFields{"googleId", "gameCenterId", "facebookId"};

// Maps a social `accountType` to its key, which is the same in the request body and in the link
// record. Empty means the kind is not a social one; callers test for that before using the result.
std::string FieldOfKind(std::string_view kind) {
    if (kind == "GG") return "googleId";
    if (kind == "GC") return "gameCenterId";
    if (kind == "FB") return "facebookId";
    return {};
}

// Hands out a reference into the save, so whatever a caller writes through it is stored with the
// account.
json::object& LinksOf(Account& account) {
    return ObjectAt(account.save, "accountLogin");
}

// Reads without adding anything to the save. A missing record, a null `drumvalePass` (which Link
// writes for players with no e-mail) and a wrong type all end as an empty string.
std::string EmailOf(const Account& account) {
    const auto* login = account.save.if_contains("accountLogin");
    if (login == nullptr || !login->is_object()) return {};
    const auto* pass = login->get_object().if_contains("drumvalePass");
    return pass != nullptr && pass->is_object() ? TextOf(pass->get_object(), "email") : "";
}

// Scans the accounts and returns the first match, or null. The comparison is exact, so e-mails
// must arrive in lower case, the form in which Link stores them.
Account* OwnerOf(State& state, std::string_view field, std::string_view value) {
    // EmailOf gives an empty string for an account with no e-mail, so without this test an empty
    // value would match the first such account.
    if (value.empty()) return nullptr;
    for (Account* account : state.Accounts()) {
        // The e-mail sits one level deeper, inside `drumvalePass`, while the social ids are direct
        // members of `accountLogin`.
        if (field == "email") {
            if (EmailOf(*account) == value) return account;
            continue;
        }
        const auto* login = account->save.if_contains("accountLogin");
        if (login != nullptr && login->is_object() && TextOf(login->get_object(), field) == value) {
            return account;
        }
    }
    return nullptr;
}

HttpResponse SendPasscode(Context& context) {
    const std::string email = LowerAscii(TextOf(context.Body(), "email"));
    if (email.find('@') == std::string::npos) {
        return Refuse(400, ErrorCode::BadRequest, "STRING_EMAIL_INVALID");
    }
    State& state = context.server.GetState();
    // Type 0 asks for a passcode to link with, so an address that already has an owner is turned
    // down before a code is made. For other types an owned address is fine, since switching needs
    // one.
    const bool linking = IntOf(context.Body(), "type") == 0;
    if (linking && OwnerOf(state, "email", email) != nullptr) {
        return Ok(context, {{"status", AlreadyLinked}});
    }
    // Kept as text, because a number would lose leading zeros: "004217" must compare equal to what
    // the player types.
    const std::string code = state.RandomText(6, "0123456789");
    // Codes sit in the global state under the address, not in an account, as the anonymous route
    // has no player to hold them.
    json::object& codes = state.Global("passcodes");
    // A second request for the same address overwrites the first, so just the newest code counts
    // and its ten minutes start afresh.
    codes[email] = json::object{{"code", code}, {"until", context.Now() + PasscodeLifeMs}};
    state.MarkChanged();
    context.server.Log(fmt::format("mail to {}: your Drumvale passcode is {}", email, code));
    return Ok(context, {{"status", LinkSuccess}});
}

// 0 when the passcode is the one mailed and still valid, else why not.
enum class PassCheck { Good, Wrong, Expired };
// Compares the code before the time, so an old code typed wrongly is Wrong and not Expired. An
// address that was sent no code is Wrong too.
PassCheck CheckPass(Context& context, const json::object& pass) {
    const std::string email = LowerAscii(TextOf(pass, "email"));
    json::object& codes = context.server.GetState().Global("passcodes");
    const auto* sent = codes.if_contains(email);
    if (sent == nullptr || !sent->is_object()) return PassCheck::Wrong;
    if (TextOf(sent->get_object(), "code") != TextOf(pass, "passcode")) return PassCheck::Wrong;
    // The last millisecond still counts: a code made at 1,000,000 has `until` 1,600,000, passes at
    // 1,600,000 and is expired at 1,600,001.
    if (IntOf(sent->get_object(), "until") < context.Now()) return PassCheck::Expired;
    return PassCheck::Good;
}

// The fallback is static so that the returned reference stays valid after the call. Its empty
// address has no entry among the codes, because SendPasscode insists on an '@', so CheckPass
// answers Wrong.
const json::object& PassOf(Context& context) {
    static const json::object none;
    const auto* pass = context.Body().if_contains("drumvalePass");
    return pass != nullptr && pass->is_object() ? pass->get_object() : none;
}

// Failures set `status` and fall through instead of returning, so each outcome is answered with
// the player's current links beside it.
HttpResponse Link(Context& context) {
    Account& player = context.Player();
    State& state = context.server.GetState();
    const std::string kind = TextOf(context.Body(), "accountType");
    json::object& links = LinksOf(player);
    int status = LinkSuccess;
    if (kind == "DRUMVALE") {
        const json::object& pass = PassOf(context);
        const std::string email = LowerAscii(TextOf(pass, "email"));
        // Checked ahead of ownership: in this method, AlreadyLinked for an address is told just to
        // a caller with a valid code.
        const PassCheck check = CheckPass(context, pass);
        if (check == PassCheck::Wrong) {
            status = WrongPasscode;
        } else if (check == PassCheck::Expired) {
            status = ExpiredPasscode;
        } else if (OwnerOf(state, "email", email) != nullptr) {
            status = AlreadyLinked;
        } else {
            // Replaces an e-mail linked earlier. The passcode member stays null, so the typed code
            // does not end up in the save.
            links["drumvalePass"] = json::object{{"email", email}, {"passcode", nullptr}};
            // Spends the code after a successful link. The failing branches leave it in place, so
            // a player can try again until it expires.
            state.Global("passcodes").erase(email);
        }
    } else if (const std::string field = FieldOfKind(kind); !field.empty()) {
        // One name serves both sides: for "GG" the id is read from `googleId` in the body and
        // saved as `googleId` in the links.
        const std::string id = TextOf(context.Body(), field);
        if (id.empty()) {
            status = CannotLink;
        } else if (OwnerOf(state, field, id) != nullptr) {
            status = AlreadyLinked;
        } else {
            links[field] = id;
        }
    } else {
        status = CannotLink;
    }
    if (status == LinkSuccess) {
        context.server.Log(fmt::format("player {} linked a {} identity", player.id, kind));
    }
    // Fills the gaps with null so that the answer holds all the identity keys; links that exist
    // are left alone.
    for (const char* field : SocialFields) {
        if (!links.contains(field)) links[field] = nullptr;
    }
    if (!links.contains("drumvalePass")) links["drumvalePass"] = nullptr;
    return Ok(context, {{"accountLinkStatus", status}, {"accountLink", links}});
}

// The account that the proven identity belongs to. An e-mail must be linked already; a social
// identity seen for the first time gets a new account of its own, as a first sign-in would.
HttpResponse Switch(Context& context, const Account* current) {
    State& state = context.server.GetState();
    const std::string kind = TextOf(context.Body(), "accountType");
    Account* owner = nullptr;
    if (kind == "DRUMVALE") {
        const json::object& pass = PassOf(context);
        const PassCheck check = CheckPass(context, pass);
        // A failed check returns before any lookup, so the answer doesn't reveal whether the
        // address has an account.
        if (check != PassCheck::Good) {
            const int status =
                check == PassCheck::Wrong ? SwitchWrongPasscode : SwitchExpiredPasscode;
            return Ok(context, {{"accountId", ""}, {"isSameAccount", false}, {"status", status}});
        }
        owner = OwnerOf(state, "email", LowerAscii(TextOf(pass, "email")));
    } else if (const std::string field = FieldOfKind(kind); !field.empty()) {
        const std::string id = TextOf(context.Body(), field);
        if (id.empty()) return Refuse(400, ErrorCode::BadRequest, "No identity given");
        owner = OwnerOf(state, field, id);
        if (owner == nullptr) {
            // The first argument is the device id, as in SignIn. It is empty here: the new account
            // is found through the social id stored two lines below, or by its account id.
            owner = &state.CreateAccount("", context.server.StartingSave("fresh"));
            owner->save["name"] = "Player" + owner->id;
            LinksOf(*owner)[field] = id;
            context.server.Log(fmt::format("new player {} for a {} identity", owner->id, kind));
        }
    }
    // Reached with a good passcode for an address that no account has linked, or with an unknown
    // kind. The status is 0 as in a real switch, so the empty `accountId` is what tells them
    // apart.
    if (owner == nullptr) {
        return Ok(context,
                  {{"accountId", ""}, {"isSameAccount", false}, {"status", SwitchSuccess}});
    }
    state.MarkChanged();
    // No session is made here. The answer names the account, and SignIn accepts that `accountId`.
    // With a null `current` the comparison is false, as `owner` is set by now.
    return Ok(context, {{"accountId", owner->accountId},
                        {"isSameAccount", owner == current},
                        {"status", SwitchSuccess}});
}

HttpResponse Redeem(Context& context) {
    Account& player = context.Player();
    const std::string typed = TextOf(context.Body(), "giftCode");
    // An exact match: "welcome" does not find "WELCOME".
    const auto found = std::ranges::find(GiftCodes(), std::string_view(typed), &GiftCode::code);
    // Refusals have the members of a successful answer, with empty item objects and the reason in
    // `invalid`.
    const auto refuse = [&context](std::string_view reason) {
        return Ok(
            context,
            {{"itemsReward", json::object{}}, {"itemsGet", json::object{}}, {"invalid", reason}});
    };
    if (found == GiftCodes().end()) return refuse("GIFT_CODE_INVALID");
    // Tested before the player's used codes, so a code redeemed earlier that has since expired is
    // reported as expired.
    if (found->expired) return refuse("GIFT_CODE_EXPIRED");
    // Used codes are kept per player, so one player's redemption doesn't block another's.
    json::array& used = ArrayAt(player.Feature("boot"), "giftCodes");
    if (std::ranges::find(used, json::value(typed)) != used.end()) {
        return refuse("GIFT_CODE_USED");
    }
    used.push_back(json::value(typed));
    ItemChange change(player);
    change.Grant(found->rewards);
    json::object reward;
    json::object totals;
    // `itemsReward` is what the code gives, `itemsGet` what ItemAmount reports after the grant.
    // For WELCOME the first is CUR8: 5.
    for (const auto& [item, amount] : found->rewards) {
        reward[item] = amount;
        totals[item] = ItemAmount(player, item);
    }
    json::object members{{"itemsReward", reward}, {"itemsGet", totals}, {"invalid", ""}};
    // The change adds its own members to the answer, so this follows the grant and comes before
    // the object is moved away.
    change.WriteTo(members);
    return Ok(context, std::move(members));
}

}  // namespace

void RegisterAccountRoutes(Router& router) {
    router.Post(GameRoute("/account/passcode"), Access::Session, SendPasscode);
    // The same handler without a session, for a player who has yet to sign in.
    router.Post("/api/marketplace/game/anonymous/account/passcode", Access::Any, SendPasscode);
    router.Post(GameRoute("/account/link"), Access::Session, Link);
    router.Post(GameRoute("/account/switch"), Access::Session,
                [](Context& context) { return Switch(context, &context.Player()); });
    // Before any sign-in no account is being played, so none is "the same".
    router.Post("/api/marketplace/game/anonymous/account/switch", Access::Any,
                [](Context& context) { return Switch(context, nullptr); });
    router.Post(GameRoute("/giftcode/redeem"), Access::Session, Redeem);
}

}  // namespace Velkar::Sandbox
