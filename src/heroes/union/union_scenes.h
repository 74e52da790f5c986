// The union screens: the list of combos with their progress, one combo's collection and bonus
// steps, and the sum of every union bonus.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "records/heroes/progression_wire.h"
#include "screens/manager/controller.h"
#include "widgets/controls/status_button.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct UnionComboHeroDetail;
struct DictHeroComboDetail;

// Where a hero stands on a banner: its anchored position from the middle of the banner's
// picture band, its scale and whether it is mirrored; (0.5, 0.5) at scale 1 when unplaced.
struct BannerPlacement {
    float x = 0.5F;
    float y = 0.5F;
    float scale = 1;
    bool flip = false;
};
BannerPlacement PlacementOf(const DictHeroComboDetail& placements, const std::string& heroId);
// The banner's scale for a screen aspect (width / height).
float BannerScaleForAspect(float aspect);
// How much the pictures of a banner `width` wide may grow, at most `wanted`: as much as keeps
// every picture (`size` wide at scale 1, placed from the banner's middle) `gap` clear of its
// neighbours and inside the banner.
// A banner not laid out yet (no width) takes `wanted`; pictures placed on one spot keep half.
float RoomyPictureFactor(const std::vector<BannerPlacement>& places, float width, float size,
                         float gap, float wanted);

class UnionScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_union";
    class UnionSceneData : public Data {
    public:
        std::vector<Engine::Ref<UnionHeroComboResponse>> items;
    };
    // The combos of a state that the configuration knows, in the server's order.
    static std::shared_ptr<UnionSceneData> GetData(const UnionHeroResponse* state);
    // Waits for the state and opens the list; nothing opens without one.
    static Engine::Task<> Open();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    Engine::Task<> OnClick(std::string comboId);
    Engine::Task<> OnTapOverview();
    // For the content's authors: one log line per banner with each picture's placement as the
    // configuration writes it ("heroId-...;positionX-...;positionY-...;scale-...|").
    static std::string ShowPosition(const Engine::Node& cell);
    // The G key logs every banner's placements.
    void ShowPositions() const;
    // The combos listed, in the order of the banners.
    const std::vector<Engine::Ref<UnionHeroComboResponse>>& Combos() const {
        return currentData->items;
    }

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    void Refresh();
    // The banners share a tall screen's extra height, their heroes grow with them.
    void FitBanners();

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, overviewButton);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(Engine::Node, unionItemTemplate);

    std::shared_ptr<UnionSceneData> currentData;
    std::vector<std::shared_ptr<Engine::Node>> pool;
    // The hero pictures of each banner cell, reused on every refresh.
    std::map<const Engine::Node*, std::vector<std::shared_ptr<Engine::Node>>> cellPictures;
    std::map<const Engine::Node*, std::vector<std::shared_ptr<Engine::Node>>> cellStars;
    Engine::Connection positionKey;
    float fittedRoom = 0;
    float pictureFactor = 1;
    // The width of the banners' picture band that the pictures were last fitted to.
    float picturesWidth = 0;
};

class UnionHeroComboScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_unionHeroCombo";
    enum TapType { Collection = 0, Bonus = 1 };
    class UnionHeroComboSceneData : public Data {
    public:
        std::string comboId;
        bool claimed = false;
        std::vector<Engine::Ref<UnionHeroComboDetailResponse>> heroes;
        ListBool activeBonus;
    };
    // One bonus step: the step number, whether it is done or may be done, and its stats.
    struct UnionHeroComboDetailData {
        int amount = 0;
        bool activated = false;
        bool canActive = false;
        std::vector<BonusStat> bonus;
    };
    static std::vector<UnionHeroComboDetailData> Steps(const UnionHeroComboSceneData& data);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnToggleChange(int index);
    Engine::Task<> OnClickClaim();
    Engine::Task<> OnClickActive(int index);
    // Scales the banner's heroes, their places with them, for the screen's shape: a taller
    // screen has a taller banner.
    void OnChangeScreenSize();
    float BannerScale() const { return bannerScale; }
    const UnionHeroComboSceneData& Current() const { return *currentData; }

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    void Refresh();

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Label, comboNameText);
    VELKAR_BIND(Engine::UiImage, bannerImage);
    VELKAR_BIND(Engine::Node, rootCharactor);
    VELKAR_BIND(Engine::Node, heroPictureTemplate);
    VELKAR_BIND(Engine::Tabs, toggles);
    VELKAR_BIND(Engine::Node, collectionPanel);
    VELKAR_BIND(Engine::Node, stepPanel);
    VELKAR_BIND(Engine::Node, heroRow);
    VELKAR_BIND(Engine::Node, rewardRow);
    VELKAR_BIND(AllItemView, itemTemplate);
    VELKAR_BIND(StatusButton, claimButton);
    VELKAR_BIND(Engine::ScrollView, stepScroller);
    VELKAR_BIND(Engine::Node, stepTemplate);
    VELKAR_BIND(Engine::Node, collectionReddot);
    VELKAR_BIND(Engine::Node, bonusRewardReddot);

    std::shared_ptr<UnionHeroComboSceneData> currentData;
    std::vector<std::shared_ptr<Engine::Node>> poolHeroBanners;
    std::vector<std::shared_ptr<AllItemView>> poolHeroes;
    std::vector<std::shared_ptr<AllItemView>> poolRewards;
    std::vector<std::shared_ptr<Engine::Node>> poolStatDetail;
    float bannerScale = 1;
};

class UnionOverview : public Controller {
public:
    static constexpr std::string_view kScene = "s_unionOverview";
    class UnionOverviewData : public Data {
    public:
        std::vector<BonusStat> stats;
    };
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Label, hpName);
    VELKAR_BIND(Engine::Label, hpValue);
    VELKAR_BIND(Engine::Label, attackName);
    VELKAR_BIND(Engine::Label, attackValue);
    VELKAR_BIND(Engine::Label, defenceName);
    VELKAR_BIND(Engine::Label, defenceValue);
};

}  // namespace Velkar
