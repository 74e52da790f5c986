#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string_view>

#include "sandbox/core/http.h"

namespace Velkar::Sandbox {

struct Context;

/// Error codes the sandbox answers with; features add their own beside these.
namespace ErrorCode {
inline constexpr int BadRequest = 400;
inline constexpr int Unauthorized = 401;
inline constexpr int NotFound = 404;
inline constexpr int AccountNotFound = 2000;
inline constexpr int NotEnoughResources = 3001;
inline constexpr int SessionTakenOver = 20008;
// Claims that every feature with rewards refuses alike.
inline constexpr int NothingToClaim = 4010;
inline constexpr int NotReached = 4011;
inline constexpr int AlreadyClaimed = 4012;
}  // namespace ErrorCode

/// The envelope every answer begins with: no error, HTTP 200 and the player's notices.
boost::json::object Envelope(const Context& context);

/// 200 with the envelope followed by `members`, in their order.
HttpResponse Ok(const Context& context, boost::json::object members = {});
/// An error status with the envelope's error members filled.
HttpResponse Refuse(int status, int errorCode, std::string_view message);
/// The common refusal of something the player cannot afford or may not do yet.
HttpResponse RefuseNotEnough(std::string_view message = "STRING_NOT_ENOUGH_RESOURCES");
/// A claim of a reward that is not there, not yet earned, or taken already.
HttpResponse RefuseNothingToClaim(std::string_view message = "STRING_NOTHING_TO_CLAIM");
HttpResponse RefuseNotReached(std::string_view message);
HttpResponse RefuseAlreadyClaimed(std::string_view message = "STRING_ALREADY_CLAIMED");
HttpResponse JsonReply(int status, const boost::json::value& body);
HttpResponse FileReply(std::string contentType, std::string bytes);

}  // namespace Velkar::Sandbox
