// The country of the device's internet address, asked once per run and sent with every
// sign-in; and the app-tracking consent request of the start.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Velkar::Platform {
class IpGeolocation;
class TrackingConsent;
}  // namespace Velkar::Platform

namespace Velkar {

// The lookup's answer, read member by member (unknown ones ignored, missing ones empty).
struct GeoData {
    std::string status;
    std::string country;
    std::string countryCode;
    std::string isp;
};

class GeoManager {
public:
    // Sends the one lookup of this run; a later call does nothing until Reset.
    static void Start(Platform::IpGeolocation* service);
    // Reads an answer: 200 replaces the data (also when its status is not "success"); any
    // other status, or a body that does not read, keeps the earlier data.
    static void OnAnswer(int httpStatus, std::string_view body);
    static const GeoData& Data();
    static std::string Country() { return Data().country; }
    static void Reset();
};

// Asks for tracking consent where the platform has it (the iPhone build hands in its consent
// request); elsewhere (no request handed in) it only notes that.
class ContextScreenManager {
public:
    static ContextScreenManager& Instance();
    void Init(Platform::TrackingConsent* consent);
    // The platform's answer to the consent request, as the platform numbers it.
    void AuthorizationTrackingReceived(int status);
};

}  // namespace Velkar
