// The contract of one badge node, the plain node the catalogue is made of, and the node families
// that share one kind of test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/modes/progression_config.h"
#include "records/shop/shop_enums.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

struct ConfigAll;
struct User;
struct WohResponse;

// One badge node: which badge it answers for, how it decides and which badges hang under it.
class IReddotChecker {
public:
    virtual ~IReddotChecker() = default;
    virtual ReddotName NameOfReddot() const = 0;
    virtual ReddotType TypeOfReddot() const = 0;
    // The node's own test, from the save and the configuration. It may throw; the registry then
    // takes the badge as unlit.
    virtual bool HaveReddot(const User& user, const ConfigAll& config) = 0;
    // What the own test answers now, for a look that must leave everything as it found it: a
    // node whose test moves a state of its own (the arena record's first look after it was
    // opened) answers here without moving it.
    virtual bool PeekReddot(const User& user, const ConfigAll& config) {
        return HaveReddot(user, config);
    }
    // The children in evaluation order; none for a node without children.
    virtual std::optional<std::vector<ReddotName>> ChildList() { return std::nullopt; }
};

using ReddotTest = std::function<bool(const User&, const ConfigAll&)>;

// A node whose test and children are given when it is made; most of the catalogue is rows of it.
class ReddotChecker : public IReddotChecker {
public:
    ReddotChecker(ReddotName name, ReddotType type, std::vector<ReddotName> children,
                  ReddotTest test);
    // A gate that is always open over `children`.
    static std::shared_ptr<ReddotChecker> Gate(ReddotName name, std::vector<ReddotName> children);
    // A leaf with its own test; `peek`, when given, answers as the test would without its
    // side effect.
    static std::shared_ptr<ReddotChecker> Leaf(ReddotName name, ReddotTest test,
                                               ReddotTest peek = nullptr);

    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return type; }
    bool HaveReddot(const User& user, const ConfigAll& config) override;
    bool PeekReddot(const User& user, const ConfigAll& config) override;
    std::optional<std::vector<ReddotName>> ChildList() override;

private:
    ReddotName name;
    ReddotType type;
    std::optional<std::vector<ReddotName>> children;
    ReddotTest test;
    ReddotTest peek;
};

// A gate that is open once a feature is unlocked; some members add a condition or turn into
// leaves.
class NeedUnlockFeatureReddotChecker : public IReddotChecker {
public:
    NeedUnlockFeatureReddotChecker(ReddotName name, std::string feature,
                                   std::vector<ReddotName> children, ReddotTest extra = nullptr,
                                   ReddotType type = ReddotType::NeedChild);
    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return type; }
    const std::string& FeatureName() const { return feature; }
    bool HaveReddot(const User& user, const ConfigAll& config) override;
    std::optional<std::vector<ReddotName>> ChildList() override { return children; }

private:
    ReddotName name;
    std::string feature;
    std::vector<ReddotName> children;
    ReddotTest extra;
    ReddotType type;
};

// Lit until the player has seen the current value of something the server changes (a reset time,
// a season end); the screen that shows the change saves the value.
class ModifyValueReddotChecker : public IReddotChecker {
public:
    using Watched = std::function<std::optional<std::int64_t>(const User&, const ConfigAll&)>;
    ModifyValueReddotChecker(ReddotName name, Watched data);
    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return ReddotType::Child; }
    bool HaveReddot(const User& user, const ConfigAll& config) override;

private:
    ReddotName name;
    Watched data;
};

// Lit when a purchase progress type has a claimable free package: decided by the purchase
// progress service when it has its data, else by the flag the server sent.
class IAPProgressReddotChecker : public IReddotChecker {
public:
    // `calculate` answers nothing when its data is not loaded.
    using Calculate = std::function<std::optional<bool>(std::string_view progressType)>;
    IAPProgressReddotChecker(ReddotName name, std::string progressType, Calculate calculate);
    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return ReddotType::Child; }
    const std::string& IAPProgressType() const { return progressType; }
    bool HaveReddot(const User& user, const ConfigAll& config) override;
    std::optional<std::vector<ReddotName>> ChildList() override {
        return std::vector<ReddotName>{};
    }

private:
    ReddotName name;
    std::string progressType;
    Calculate calculate;
};

// Lit when some offer of a shop tab is free and still buyable.
class IAPOfferReddotChecker : public IReddotChecker {
public:
    struct Offer {
        std::string id;
        int timePurchase = 0;
    };
    // The offers of a shop tab as the shop last loaded them; nothing when it has no such tab.
    using Offers = std::function<std::optional<std::vector<Offer>>(ShopType)>;
    IAPOfferReddotChecker(ReddotName name, ShopType shopType, Offers offers);
    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return ReddotType::Child; }
    ShopType GetShopType() const { return shopType; }
    bool HaveReddot(const User& user, const ConfigAll& config) override;
    std::optional<std::vector<ReddotName>> ChildList() override {
        return std::vector<ReddotName>{};
    }

private:
    ReddotName name;
    ShopType shopType;
    Offers offers;
};

// The ladders of the wall of honour (a member's name is its key in the save and the response).
using WoHProgressionType = ProgressionType;

// Lit while a ladder of the wall of honour has a step that is not claimed yet.
class WoHProgressReddotChecker : public IReddotChecker {
public:
    // The wall-of-honour service's last response; null before it loaded one.
    using Cached = std::function<const WohResponse*()>;
    WoHProgressReddotChecker(ReddotName name, WoHProgressionType progressionType, Cached cached);
    ReddotName NameOfReddot() const override { return name; }
    ReddotType TypeOfReddot() const override { return ReddotType::Child; }
    WoHProgressionType ProgressionType() const { return progressionType; }
    bool HaveReddot(const User& user, const ConfigAll& config) override;

private:
    ReddotName name;
    WoHProgressionType progressionType;
    Cached cached;
};

}  // namespace Velkar
