// The hero progress offer: for one hero, a free and a paid package per star milestone, shown as
// rows beside a side bar of hero cards, under a banner with the hero's picture. The advanced
// ship lists the heroes as tabs and hands the panel the chosen hero's group.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "shop/progress/milestone_views.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/ship_panels.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

struct UserProgressPackageResponse;

class HeroProgressMilestoneView : public ProgressMilestoneView {
public:
    VELKAR_CLONE(HeroProgressMilestoneView)
    struct HeroProgressMilestoneViewData : ProgressMilestoneViewData {
        std::string heroShopId;
        int star = 0;
    };
    std::function<void(const std::string&)> OnBuySuccess;

protected:
    void OnInitCantClaimButton(ShopButton& button, ProgressMilestoneViewData& data,
                               bool isPremium) override;
    void OnInitButton(ShopButton& button, ProgressMilestoneViewData& data) override;
    // The claimed state shows the hero's own picture.
    void OnBeforeInitButton(ShopButton& button, ProgressMilestoneViewData& data) override;

private:
    VELKAR_BIND(Engine::UiImage, rowFrameImage);
};

class HeroProgressSideBar : public ProgressSideBar {
public:
    VELKAR_CLONE(HeroProgressSideBar)
    struct HeroProgressSideBarData : ProgressSideBarData {
        struct ElementData {
            int star = 0;
            bool isLock = false;
        };
        std::string heroId;
        std::vector<ElementData> stars;
    };

protected:
    void OnAwake() override;
    void OnInit(ProgressSideBarData& data) override;

private:
    // A sized slot holding the card.
    VELKAR_BIND(Engine::Node, characterCardPrefab);
    std::vector<std::shared_ptr<Engine::Node>> cardPool;
};

class PanelHeroProgress : public Engine::Component {
public:
    VELKAR_CLONE(PanelHeroProgress)
    std::function<void(const std::string&)> OnBuySuccess;

    // Where the hero picture stands for fractions of the span between two anchor points.
    static glm::vec3 CharacterPosition(glm::vec3 min, glm::vec3 max, float fx, float fy,
                                       float depth);

    void Init(Engine::Ref<UserProgressPackageResponse> data, bool scroll);
    void Refresh();
    void UpdateBannerCharacterPosition(const std::string& heroId);
    void UpdateBannerCharacterPosition(float x, float y, float z);
    Engine::Task<> DelayUpdateScroll(double time);
    int TargetRow() const { return targetRow; }
    const std::vector<std::shared_ptr<HeroProgressMilestoneView>>& Rows() const {
        return milestonePool;
    }
    const HeroProgressSideBar& SideBar() const { return *progressSideBar; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    VELKAR_BIND(Engine::UiImage, bannerImage);
    VELKAR_BIND(Engine::UiImage, characterImage);
    VELKAR_BIND(Engine::Label, heroNameText);
    VELKAR_BIND(HeroProgressMilestoneView, milestoneViewPrefab);
    VELKAR_BIND(HeroProgressSideBar, progressSideBar);
    VELKAR_BIND(Engine::ScrollView, scrollRect);
    VELKAR_BIND(Engine::Node, minCharacterPosition);
    VELKAR_BIND(Engine::Node, maxCharacterPosition);

    Engine::Ref<UserProgressPackageResponse> currentData;
    std::vector<std::shared_ptr<HeroProgressMilestoneView>> milestonePool;
    std::shared_ptr<Engine::Node> currentTargetScroll;
    int targetRow = -1;
};

// The hero tab of the advanced ship: its panel holds the hero tabs and the hero's offer, which
// the ship fills.
class PanelHeroProgressTab : public BasePanelShop {
public:
    VELKAR_CLONE(PanelHeroProgressTab)
};

// A hero's tab in the advanced ship.
class HeroProgressToggleExtend : public Engine::Component {
public:
    VELKAR_CLONE(HeroProgressToggleExtend)
    Engine::Label& Name() const { return *nameText; }
    Engine::UiImage& Picture() const { return *mainImage; }
    Engine::Node& Reddot() const { return *reddot; }

private:
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::UiImage, mainImage);
    VELKAR_BIND(Engine::Node, reddot);
};

class HeroProgressToggle : public Engine::Component {
public:
    VELKAR_CLONE(HeroProgressToggle)
    struct ViewData {
        std::string heroId;
        bool reddot = false;
    };
    void Init(const ViewData& viewData, std::function<void(std::string)> toggleOnCallback);
    ToggleShop& Toggle() const { return *toggleShop; }
    HeroProgressToggleExtend& UI() const { return *uiExtend; }
    const std::string& HeroId() const { return heroId; }

private:
    VELKAR_BIND(HeroProgressToggleExtend, uiExtend);
    VELKAR_BIND(ToggleShop, toggleShop);
    std::string heroId;
};

// The ship of hero-progress offers, one hero at a time.
class PanelAdvancedShip : public BasePanelShip {
public:
    VELKAR_CLONE(PanelAdvancedShip)
    void Show(Engine::Ref<MerchantShipResponse> ship, ShopType tabType) override;
    void ShowShopPanel(ShopType shopType) override;
    void ShowHeroPanel(const std::string& heroId);
    void OnHavePackageBought(const std::string& packageId);
    void RefreshReddot() override;
    const std::string& CurrentHeroId() const { return currentHeroId; }
    const std::vector<std::shared_ptr<HeroProgressToggle>>& HeroToggles() const {
        return toggleHeroProgressPool;
    }

protected:
    void OnAwake() override;

private:
    Engine::Task<> UpdateUI();

    VELKAR_BIND(PanelHeroProgress, panelHeroProgress);
    VELKAR_BIND(HeroProgressToggle, heroProgressTogglePrefab);
    VELKAR_BIND(Engine::Node, heroEmpty);

    std::vector<std::shared_ptr<HeroProgressToggle>> toggleHeroProgressPool;
    std::map<std::string, std::shared_ptr<HeroProgressToggle>> dictTabToggle;
    std::map<std::string, Engine::Ref<UserProgressPackageResponse>> dictHeroProgressData;
    std::string currentHeroId;
};

}  // namespace Velkar
