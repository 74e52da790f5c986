/*
 * Looks up the country of the device once and keeps the answer in a static record, and separately
 * asks for tracking consent. Start sends the request, its callback hands the response to OnAnswer,
 * and OnAnswer overwrites the shared data that Data reads. Until an answer has been stored, Data
 * gives a record of empty strings. The consent half shares no state with the lookup and only logs
 * the status it receives.
 */
#include "boot/services/geo_manager.h"

#include <boost/json.hpp>

#include "engine/log/log.h"
#include "platform/services/device_services.h"

namespace Velkar {
namespace {

struct Held {
    GeoData data;
    bool started = false;
    // Lifetime token: the lookup callback holds it weakly. Reset replaces the whole record and
    // drops the last strong reference, so a late answer to an earlier request is ignored.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

Held& State() {
    static Held held;
    return held;
}

std::string Member(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    // A member that is present but not a string, such as a number, reads as empty too.
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

}  // namespace

void GeoManager::Start(Platform::IpGeolocation* service) {
    // A null service returns before the flag is set, so a later call can still send. A failed
    // answer does not clear the flag, so asking again takes a Reset.
    if (State().started || !service) return;
    State().started = true;
    service->Lookup([weak = std::weak_ptr(State().alive)](Platform::HttpResponse response) {
        if (weak.expired()) return;
        OnAnswer(response.status, response.body);
    });
}

void GeoManager::OnAnswer(int httpStatus, std::string_view body) {
    if (httpStatus != 200) {
        Engine::LogDebug(Engine::LogChannel::Platform, "HTTP request failed with status code: {}",
                         httpStatus);
        return;
    }
    boost::system::error_code error;
    // With an error code passed in, bad JSON is reported through it instead of thrown.
    const auto value = boost::json::parse(body, error);
    if (error || !value.is_object()) {
        Engine::LogDebug(Engine::LogChannel::Platform, "Could not parse geo data: {}",
                         error ? error.message() : std::string("not an object"));
        return;
    }
    const auto& object = value.get_object();
    GeoData data{.status = Member(object, "status"),
                 .country = Member(object, "country"),
                 .countryCode = Member(object, "countryCode"),
                 .isp = Member(object, "isp")};
    if (data.status == "success") {
        Engine::LogDebug(Engine::LogChannel::Platform, "country {}, provider {}", data.country,
                         data.isp);
    } else {
        Engine::LogDebug(Engine::LogChannel::Platform, "Unsuccessful geo data request: ");
    }
    State().data = std::move(data);
}

const GeoData& GeoManager::Data() {
    return State().data;
}

void GeoManager::Reset() {
    State() = Held{};
}

ContextScreenManager& ContextScreenManager::Instance() {
    static ContextScreenManager instance;
    return instance;
}

void ContextScreenManager::Init(Platform::TrackingConsent* consent) {
    if (consent) {
        consent->RequestTracking([](Platform::TrackingStatus status) {
            Instance().AuthorizationTrackingReceived(static_cast<int>(status));
        });
        return;
    }
    Engine::LogDebug(Engine::LogChannel::Platform, "Request ATT");
    Engine::LogDebug(Engine::LogChannel::Platform,
                     "the tracking status is not checked: the platform is not iOS");
}

void ContextScreenManager::AuthorizationTrackingReceived(int status) {
    Engine::LogDebug(Engine::LogChannel::Platform, "Tracking status received: {}", status);
}

}  // namespace Velkar
