// Small device services: tracking consent, the store-review dialog and IP geolocation.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/dispatcher.h"
#include "platform/net/http_client.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Velkar::Platform {

// Answers of the app-tracking consent request, as the platform numbers them.
enum class TrackingStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// Asks the player whether the app may track them across apps.
class TrackingConsent {
public:
    virtual ~TrackingConsent() = default;
    virtual void RequestTracking(std::function<void(TrackingStatus)> done) = 0;
};

// Only the iPhone's system has the consent request; every other build starts without asking.
#if defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
inline constexpr bool kAsksTrackingConsent = true;
#else
inline constexpr bool kAsksTrackingConsent = false;
#endif

// Asks the store to show its rating dialog; reports whether it could.
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void RequestReview(std::function<void(bool shown)> done) = 0;
};

// Asks which country the device's internet address belongs to. The answer is the service's JSON
// (`status`, `country`, `countryCode`, ... ) as an HTTP response.
class IpGeolocation {
public:
    virtual ~IpGeolocation() = default;
    virtual void Lookup(std::function<void(HttpResponse)> done) = 0;
};

// Shows the plainly marked test rating sheet and calls `closed` once the player has put it away.
using TestReviewSheet = std::function<void(std::function<void()> closed)>;

// Against the sandbox: consent is given, the review dialog counts as shown once the test sheet
// has closed (at once without a sheet), and the lookup answers for a sample country. Elsewhere
// each reports that the service is unavailable.
class SandboxDeviceServices final : public TrackingConsent,
                                    public StoreReview,
                                    public IpGeolocation {
public:
    SandboxDeviceServices(bool sandboxMode, Dispatcher dispatcher);
    ~SandboxDeviceServices() override;

    void RequestTracking(std::function<void(TrackingStatus)> done) override;
    void RequestReview(std::function<void(bool shown)> done) override;
    void Lookup(std::function<void(HttpResponse)> done) override;

    int ReviewRequests() const { return reviewRequests; }
    // The app shows its test rating sheet through this.
    void SetTestReviewSheet(TestReviewSheet sheet) { reviewSheet = std::move(sheet); }

private:
    const bool sandboxMode;
    const Dispatcher dispatcher;
    std::shared_ptr<bool> alive;
    int reviewRequests = 0;
    TestReviewSheet reviewSheet;
};

}  // namespace Velkar::Platform
