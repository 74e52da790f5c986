// The step-up offer: bundles tied to one hero the player chooses, a list of steps the server
// enables one after another and one special package shown apart, with a countdown to the
// offer's reset and a button to change the hero.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/screen/ship_panels.h"

namespace Velkar {

struct User;
struct ConfigAll;
struct UserProgressPackageResponse;
struct UserProgressPackageValueResponse;

namespace StepUpRules {
// The heroes the step-up offer may take, with the star each shows: active Legendary heroes the
// player owns below the top star (at their best copy's star), and "LH12" at star 4 when the
// player does not own it.
std::vector<Item> Candidates(const User& save, const ConfigAll& config);
}  // namespace StepUpRules

class SetupProgressBundleItem : public BaseBundleItem {
public:
    VELKAR_CLONE(SetupProgressBundleItem)
    struct SetupProgressBundleItemData : BaseBundleItemData {
        bool isSpecial = false;
        bool isDisable = false;
        bool isBought = false;
        static SetupProgressBundleItemData From(const UserProgressPackageValueResponse& package);
    };
    void Init(SetupProgressBundleItemData data);
    const SetupProgressBundleItemData& StepData() const { return stepData; }
    bool Pressable() const;

protected:
    void OnAwake() override;
    void OnBeforeInit() override;
    void UpdateInterate() override;
    void OnInit(const BaseBundleItemData& data) override;

private:
    VELKAR_BIND(Engine::Node, disableCover);
    VELKAR_BIND(Engine::Node, soldPanel);
    SetupProgressBundleItemData stepData;
};

class PanelSetupProgress : public BasePanelShop {
public:
    VELKAR_CLONE(PanelSetupProgress)
    static constexpr std::string_view kFeature = "shopBonusAdditionChangeCharacter";
    static constexpr std::string_view kMark = "reddot";
    static constexpr std::string_view kDefaultHero = "LH12";
    static constexpr int kDefaultHeroStar = 4;

    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    Engine::Task<> Refresh();
    Engine::Task<> OnTapChange();
    void OnHaveBought(const std::string& packageId);
    const std::vector<std::shared_ptr<SetupProgressBundleItem>>& Steps() const {
        return bundlePool;
    }
    const Engine::Ref<UserProgressPackageResponse>& CurrentData() const { return currentData; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    VELKAR_BIND(Velkar::Button, changeHeroButton);
    VELKAR_BIND(Engine::Node, changeHeroReddot);
    VELKAR_BIND(Engine::Label, timeText);
    VELKAR_BIND(Engine::Label, choosingText);
    VELKAR_BIND(SetupProgressBundleItem, allPackageBundle);
    VELKAR_BIND(SetupProgressBundleItem, bundlePrefab);

    std::vector<std::shared_ptr<SetupProgressBundleItem>> bundlePool;
    Engine::Ref<UserProgressPackageResponse> currentData;
};

}  // namespace Velkar
