// The versus intro "s_pvp_cinematic" before a replayed battle: both sides' names, avatars,
// powers and team-buff badges; it closes by itself after a few seconds of real time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupPvpCinematic : public Controller {
public:
    static constexpr std::string_view kScene = "s_pvp_cinematic";
    static constexpr double TIME_CLOSE_POPUP = 4.5;

    class PopupPvpCinematicData : public Data {
    public:
        std::int64_t PlayerCp = 0;
        std::vector<std::string> ListPlayerBuffId;
        std::string EnemyName;
        std::int64_t EnemyCp = 0;
        std::vector<std::string> ListEnemyBuffId;
        std::string EnemyAvt;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

private:
    Engine::Task<> CloseLater();
    // The player's big picture, or the side's mark where there is none.
    static void ShowAvatar(UiImage& image, Label& mark, const std::string& avatarId);

    VELKAR_BIND(Engine::Node, animatorObj);
    VELKAR_BIND(Label, txtPlayerName);
    VELKAR_BIND(Label, txtPlayerCp);
    VELKAR_BIND(Engine::Node, playerTeamBuff);
    VELKAR_BIND(Label, txtEnemyName);
    VELKAR_BIND(Label, txtEnemyCp);
    VELKAR_BIND(Engine::Node, enemyTeamBuff);
    VELKAR_BIND(UiImage, imgPlayerAvatar);
    VELKAR_BIND(Label, txtPlayerMark);
    VELKAR_BIND(UiImage, imgEnemyAvatar);
    VELKAR_BIND(Label, txtEnemyMark);
};

}  // namespace Velkar
