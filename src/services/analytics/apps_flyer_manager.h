// Holds the settings of the install-attribution service. It reports nothing: no event, purchase
// or user property reaches attribution from this client.
#pragma once

#include <string>

namespace Velkar {

class AppsFlyerManager {
public:
    // The deployment's developer key (22 letters and digits) and the app's numeric store id.
    static void Configure(std::string devKey, std::string appID);
    static const std::string& DevKey();
    static const std::string& AppID();

    // A purchase's revenue: builds its empty value map and sends nothing.
    static void LogInAppPurchased(std::string currency, double revenue, int quantity,
                                  std::string contentType);
};

}  // namespace Velkar
