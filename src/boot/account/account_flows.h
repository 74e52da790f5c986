// What every account flow shares: the credential of the chosen sign-in kind, the passcode
// rules, and the texts of the server's answers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/task.h"
#include "records/boot/account_save.h"
#include "records/net/account_records.h"
#include "records/net/net_enums.h"

namespace Velkar {

namespace Engine {
class Label;
class Node;
class TextField;
}  // namespace Engine

// What the player proved, as the link and switch requests carry it. The ids a kind did not
// fill are empty; the pass is always there (null members for the social kinds).
struct AccountCredential {
    std::string googleId;
    std::string gameCenterId;
    std::string facebookId;
    Ref<DrumvalePass> drumvalePass = Engine::MakeRef<DrumvalePass>();
    bool Empty() const;
};

// The credential step's outcome: a credential, or the end of the flow with the message key to
// show (empty: end silently).
struct CredentialStep {
    std::optional<AccountCredential> credential;
    std::string message;
};

namespace AccountRules {

inline constexpr std::size_t kPasscodeLength = 6;
inline constexpr std::string_view kCannotLink = "STRING_CAN_NOT_LINK_ACCOUNT";

// Google and Game Center ask the current provider (signed out first, unless `keepSignIn`);
// Facebook its token; DRUMVALE the typed e-mail and passcode.
Engine::Task<CredentialStep> CollectCredential(AccountType kind, std::string email,
                                               std::string passcode, bool keepSignIn = false);
// Exactly six characters.
bool IsPasscodeValid(std::string_view passcode);
// The six digit boxes: character i in box i for a text of one to six characters, else empty.
std::array<std::string, kPasscodeLength> PasscodeDigits(std::string_view passcode);
// Writes the six digit boxes of the passcode typed so far.
void ShowPasscodeDigits(std::string_view passcode,
                        const std::array<Engine::Label*, kPasscodeLength>& boxes);
// Takes a refused passcode away, from the field and its six boxes, so that the right one is
// typed into empty boxes.
void ClearPasscode(Engine::TextField& passcode,
                   const std::array<Engine::Label*, kPasscodeLength>& boxes);
// The e-mail screens' second step, once a passcode went out to `email`: the e-mail panel and
// its notice give way to an empty passcode field under the address it was sent to. Sent again
// from that step, a notice says a new passcode went out.
void ShowPasscodeStep(Engine::Node& emailPanel, Engine::Node& emailNotice,
                      Engine::Node& passcodePanel, Engine::TextField& passcode,
                      Engine::Label& sentTo, const std::string& email);
// The message of a link answer for the kind linked.
std::string LinkMessage(EAccountLinkStatus status, AccountType kind);
// The analytics name of a sign-in kind ("Email", "Google" ...), empty for the others.
std::string LoginMethod(AccountType kind);
// Puts the credential's identities into a link or switch request.
template <class Request>
void PutCredential(Request& request, AccountType kind, const AccountCredential& credential) {
    request.accountType = Engine::EnumName(kind);
    request.googleId = credential.googleId;
    request.gameCenterId = credential.gameCenterId;
    request.facebookId = credential.facebookId;
    request.drumvalePass = credential.drumvalePass;
}
// The notice box of the account screens: the key's text (or `text` itself when
// `notLocalized`) with a confirmation button.
Engine::Task<> ShowNotice(std::string text, bool notLocalized = false);
// Copies the one identity of the kind into the save's link record (when it has one) and
// reports the link.
void ProcessLink(AccountType kind, const AccountCredential& credential);
// The country of the IP lookup, empty until it answered.
std::string Country();

}  // namespace AccountRules

}  // namespace Velkar
