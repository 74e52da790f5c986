/*
 * Answers consent, review and geolocation requests with fixed results chosen by `sandboxMode`.
 * Results go out through the dispatcher, so `done` is called from a posted task. Those tasks hold
 * the shared `alive` flag and the values they need instead of `this`, and the destructor clears
 * the flag so that answers still waiting are dropped.
 */
#include "platform/services/device_services.h"

#include "engine/log/log.h"

namespace Velkar::Platform {

namespace {

constexpr const char* kSampleGeoAnswer =
    R"({"status":"success","country":"Netherlands","countryCode":"NL","region":"NH",)"
    R"("regionName":"North Holland","city":"Amsterdam","zip":"1012","lat":52.37,"lon":4.89,)"
    R"("timezone":"Europe/Amsterdam","isp":"Sandbox Networks","org":"Drumvale Sandbox",)"
    R"("query":"127.0.0.1"})";

}  // namespace

SandboxDeviceServices::SandboxDeviceServices(bool sandboxMode, Dispatcher dispatcher)
    : sandboxMode(sandboxMode),
      dispatcher(std::move(dispatcher)),
      alive(std::make_shared<bool>(true)) {}

SandboxDeviceServices::~SandboxDeviceServices() {
    *alive = false;
}

void SandboxDeviceServices::RequestTracking(std::function<void(TrackingStatus)> done) {
    const TrackingStatus status =
        sandboxMode ? TrackingStatus::Authorized : TrackingStatus::NotDetermined;
    dispatcher([guard = alive, status, done = std::move(done)] {
        if (*guard && done) done(status);
    });
}

void SandboxDeviceServices::RequestReview(std::function<void(bool shown)> done) {
    if (sandboxMode) {
        // Counts requests, not closed sheets: the number rises before the player has answered
        // anything.
        ++reviewRequests;
        Engine::LogInfo(Engine::LogChannel::Platform, "store review: the test dialog was shown");
    }
    // As the store's own sheet, the request ends when the player has closed it.
    if (sandboxMode && reviewSheet) {
        // The sheet may close after this object is gone, so the lambda carries its own copy of the
        // dispatcher instead of reaching for the member.
        reviewSheet([dispatcher = dispatcher, guard = alive, done = std::move(done)] {
            dispatcher([guard, done] {
                if (*guard && done) done(true);
            });
        });
        return;
    }
    // Reached in the sandbox without a sheet, which reports true, or outside the sandbox, which
    // reports false even if a sheet was set.
    dispatcher([guard = alive, shown = sandboxMode, done = std::move(done)] {
        if (*guard && done) done(shown);
    });
}

void SandboxDeviceServices::Lookup(std::function<void(HttpResponse)> done) {
    HttpResponse response;
    if (sandboxMode) {
        response.status = 200;
        response.headers = {{"Content-Type", "application/json"}};
        response.body = kSampleGeoAnswer;
    } else {
        response.error = "service unavailable";
    }
    dispatcher([guard = alive, response = std::move(response), done = std::move(done)] {
        if (*guard && done) done(response);
    });
}

}  // namespace Velkar::Platform
