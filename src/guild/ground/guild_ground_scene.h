// The guild's grounds "s_guildGround": the home of a member, one building per guild feature,
// the guild's name and emblem, and the badges of five buildings.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Holds no guild data: every building asks the guild service when tapped, and the screen
// redraws from the service and the badges whenever it comes to the top.
class GuildGroundScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_guildGround";
    static constexpr std::string_view kDonateFlag = "guildDonate";

    enum class GuildFeature {
        Hall = 0,
        Store = 1,
        Donate = 2,
        Morale = 3,
        Mission = 4,
        Skill = 5,
        Hunting = 6
    };

    // One building as laid out.
    struct UIConfig {
        GuildFeature feature = GuildFeature::Hall;
        std::shared_ptr<Engine::Button> mainButton;
        std::shared_ptr<Engine::UiImage> mainImage;
        std::shared_ptr<Engine::Node> blockObject;
    };

    // The screen while it exists; other features jump to a building through it.
    static GuildGroundScene* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // The server flag that governs a building; empty for a building without one.
    static std::string GetFeatureName(GuildFeature feature);
    // Opens the building's feature; returns at once.
    void OnTapFeature(GuildFeature feature);
    Engine::Task<> TapFeature(GuildFeature feature);
    void Refresh();

    const std::vector<UIConfig>& Features() const { return features; }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    VELKAR_BIND(Engine::Label, guildNameGuildGroundText);
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Badge, hallReddot);
    VELKAR_BIND(Engine::Badge, donateReddot);
    VELKAR_BIND(Engine::Badge, huntingReddot);
    VELKAR_BIND(Engine::Badge, moraleReddot);
    VELKAR_BIND(Engine::Badge, missionReddot);

    std::vector<UIConfig> features;
    std::vector<std::shared_ptr<Engine::UiImage>> avatarImages;
};

}  // namespace Velkar
