#include "sandbox/core/reply.h"

#include <boost/json/serialize.hpp>

#include "sandbox/core/router.h"
#include "sandbox/core/state.h"

namespace Velkar::Sandbox {

namespace json = boost::json;

json::object Envelope(const Context& context) {
    json::object out{{"errorMessage", nullptr}, {"errorCode", 0}, {"httpCode", 200}};
    if (context.account != nullptr) {
        out["noticeObj"] = json::object{{"mailbox", context.account->mailWaiting}};
    }
    return out;
}

HttpResponse Ok(const Context& context, json::object members) {
    json::object body = Envelope(context);
    for (auto& member : members) body[member.key()] = std::move(member.value());
    return JsonReply(200, body);
}

HttpResponse Refuse(int status, int errorCode, std::string_view message) {
    return JsonReply(
        status,
        json::object{{"errorMessage", message}, {"errorCode", errorCode}, {"httpCode", status}});
}

HttpResponse RefuseNotEnough(std::string_view message) {
    return Refuse(400, ErrorCode::NotEnoughResources, message);
}

HttpResponse RefuseNothingToClaim(std::string_view message) {
    return Refuse(ErrorCode::BadRequest, ErrorCode::NothingToClaim, message);
}

HttpResponse RefuseNotReached(std::string_view message) {
    return Refuse(ErrorCode::BadRequest, ErrorCode::NotReached, message);
}

HttpResponse RefuseAlreadyClaimed(std::string_view message) {
    return Refuse(ErrorCode::BadRequest, ErrorCode::AlreadyClaimed, message);
}

HttpResponse JsonReply(int status, const json::value& body) {
    HttpResponse response;
    response.status = status;
    response.body = json::serialize(body);
    return response;
}

HttpResponse FileReply(std::string contentType, std::string bytes) {
    HttpResponse response;
    response.contentType = std::move(contentType);
    response.body = std::move(bytes);
    return response;
}

}  // namespace Velkar::Sandbox
