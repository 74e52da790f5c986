// What screens below the shop ask of its flash sales: to present a sale the server pushed once
// their result has been shown, and to open the flash-sale popup on one offer. The shop binds both
// from its register.cpp; a client without the shop shows none.
#pragma once

#include <functional>
#include <string>

#include "records/shop/shop_enums.h"

namespace Velkar {

struct FlashSales {
    std::function<void()> presentPending;
    std::function<void(const std::string& id, BundleType bundleType, const std::string& titleKey,
                       bool localize)>
        open;

    static FlashSales& Instance() {
        static FlashSales sales;
        return sales;
    }
    // Presents the pending pushed sale of this log-in, if any.
    static void PresentPending() {
        if (const auto& present = Instance().presentPending) present();
    }
    // Opens the popup; nothing while the tutorial runs or for an unknown bundle.
    static void Open(const std::string& id, BundleType bundleType, const std::string& titleKey,
                     bool localize) {
        if (const auto& open = Instance().open) open(id, bundleType, titleKey, localize);
    }
};

}  // namespace Velkar
