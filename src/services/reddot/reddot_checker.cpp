/*
 * Decides whether a red dot is lit, with one checker class per kind of source: a supplied test, an
 * unlocked feature, a watched value, a server flag, a free shop offer or an unclaimed reward step.
 * Callbacks given at construction may be left empty, except the one that reads a watched value,
 * which is called without a check.
 */
#include "services/reddot/reddot_checker.h"

#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "records/shop/bundle_config.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"

namespace Velkar {

ReddotChecker::ReddotChecker(ReddotName name, ReddotType type, std::vector<ReddotName> children,
                             ReddotTest test)
    : name(name), type(type), test(std::move(test)) {
    // An empty list leaves the member unset, so ChildList answers nullopt instead of an empty
    // vector.
    if (!children.empty()) this->children = std::move(children);
}

// HaveReddot alone is true here whatever the children say; their names are handed out through
// ChildList.
std::shared_ptr<ReddotChecker> ReddotChecker::Gate(ReddotName name,
                                                   std::vector<ReddotName> children) {
    return std::make_shared<ReddotChecker>(name, ReddotType::NeedChild, std::move(children),
                                           [](const User&, const ConfigAll&) { return true; });
}

std::shared_ptr<ReddotChecker> ReddotChecker::Leaf(ReddotName name, ReddotTest test,
                                                   ReddotTest peek) {
    auto leaf = std::make_shared<ReddotChecker>(name, ReddotType::Child, std::vector<ReddotName>{},
                                                std::move(test));
    leaf->peek = std::move(peek);
    return leaf;
}

bool ReddotChecker::HaveReddot(const User& user, const ConfigAll& config) {
    return test && test(user, config);
}

// Without a separate peek test this runs the ordinary one, with whatever effects that has.
bool ReddotChecker::PeekReddot(const User& user, const ConfigAll& config) {
    return peek ? peek(user, config) : HaveReddot(user, config);
}

std::optional<std::vector<ReddotName>> ReddotChecker::ChildList() {
    return children;
}

NeedUnlockFeatureReddotChecker::NeedUnlockFeatureReddotChecker(ReddotName name, std::string feature,
                                                               std::vector<ReddotName> children,
                                                               ReddotTest extra, ReddotType type)
    : name(name),
      feature(std::move(feature)),
      children(std::move(children)),
      extra(std::move(extra)),
      type(type) {}

// A locked feature ends the check before `extra` runs. With no `extra`, the unlock alone lights
// the dot.
bool NeedUnlockFeatureReddotChecker::HaveReddot(const User& user, const ConfigAll& config) {
    if (!Utilities::CheckUnlockFeature(feature)) return false;
    return !extra || extra(user, config);
}

ModifyValueReddotChecker::ModifyValueReddotChecker(ReddotName name, Watched data)
    : name(name), data(std::move(data)) {}

// A missing value is passed on as nullopt, distinct from a real zero, which is passed as "0".
bool ModifyValueReddotChecker::HaveReddot(const User& user, const ConfigAll& config) {
    const std::optional<std::int64_t> value = data(user, config);
    return ModifiedValueChecker().Check(
        name, value ? std::optional<std::string>(std::to_string(*value)) : std::nullopt);
}

IAPProgressReddotChecker::IAPProgressReddotChecker(ReddotName name, std::string progressType,
                                                   Calculate calculate)
    : name(name), progressType(std::move(progressType)), calculate(std::move(calculate)) {}

bool IAPProgressReddotChecker::HaveReddot(const User&, const ConfigAll&) {
    if (calculate) {
        // An answer from `calculate` is final even when it is false; nullopt falls through to the
        // server's flag.
        if (const std::optional<bool> lit = calculate(progressType)) return *lit;
    }
    bool lit = false;
    ReddotManager::TryGetFromServer(progressType, lit);
    return lit;
}

IAPOfferReddotChecker::IAPOfferReddotChecker(ReddotName name, ShopType shopType, Offers offers)
    : name(name), shopType(shopType), offers(std::move(offers)) {}

bool IAPOfferReddotChecker::HaveReddot(const User&, const ConfigAll& config) {
    const auto tab = offers ? offers(shopType) : std::nullopt;
    if (!tab) return false;
    for (const Offer& offer : *tab) {
        const auto* row = config.IAPConfigRef.Find(offer.id);
        // The price must be exactly "Free" and purchases must remain: with timesPurchase 3, a
        // timePurchase of 2 leaves 1 and lights the dot, while 3 leaves 0 and does not. Offers
        // without a configuration row are skipped.
        if (row && (*row)->price == "Free" && (*row)->timesPurchase - offer.timePurchase > 0) {
            return true;
        }
    }
    return false;
}

WoHProgressReddotChecker::WoHProgressReddotChecker(ReddotName name,
                                                   WoHProgressionType progressionType,
                                                   Cached cached)
    : name(name), progressionType(progressionType), cached(std::move(cached)) {}

// One enum name keys both the save's currentReward and the response's progressionData. The save is
// tested first, so `cached` is not called when the save lacks the key.
bool WoHProgressReddotChecker::HaveReddot(const User& user, const ConfigAll&) {
    const std::string key = Engine::EnumName(progressionType);
    if (!user.wallOfHonor || !user.wallOfHonor->currentReward.Contains(key)) return false;
    const WohResponse* response = cached ? cached() : nullptr;
    if (!response) return false;
    const auto* progression = response->progressionData.Find(key);
    if (!progression || !*progression) return false;
    // One unclaimed step is enough; null steps are passed over.
    for (const auto& [step, data] : (*progression)->data) {
        if (data && !data->claimed) return true;
    }
    return false;
}

}  // namespace Velkar
