// The community house: a small hub of the base tab that leads to the union combos and the elder
// tree.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "screens/manager/controller.h"
#include "services/reddot/reddot_name.h"

namespace Velkar {

class CommunityHouseScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_communityHouse";

    enum class FeatureType { Union = 0, ElderTree = 1 };

    // One entry of the house.
    struct FeatureConfig {
        FeatureType featureType = FeatureType::Union;
        Button* mainButton = nullptr;
        bool haveReddot = false;
        std::string reddotName;
        Badge* reddot = nullptr;
        std::string unlockName;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void OnTapFeature(FeatureType type);
    void RefreshView();
    void CheckTutorial();
    const std::vector<FeatureConfig>& Configs() const { return configs; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Button, btnUnion);
    VELKAR_BIND(Badge, reddotUnion);
    VELKAR_BIND(Button, btnElderTree);
    VELKAR_BIND(Badge, reddotElderTree);
    VELKAR_BIND(Button, backButton);

    std::vector<FeatureConfig> configs;
};

}  // namespace Velkar
