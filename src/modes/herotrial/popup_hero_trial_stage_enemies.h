// The bot team of a hero-trial stage "s_popupHeroTrialStageEnemies", and the button that takes
// the stage into the battle lobby.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"

namespace Velkar {

class CharacterCardViewItem;
struct HeroTrialEnemyResponse;

// The cards are bound from the layout and only shown or hidden, so a team of more than five shows
// just its first five.
class PopupHeroTrialStageEnemies : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupHeroTrialStageEnemies";
    // Must match the number of enemy bindings and of entries in Cards, which OnAwake indexes up to
    // this bound.
    static constexpr int kSlots = 5;

    class PopupHeroTrialStageEnemiesData : public Data {
    public:
        // Entry i belongs to card i; a null entry hides its slot without moving the later ones up.
        std::vector<Ref<HeroTrialEnemyResponse>> enemies;
        // Fills in the title and also ends the text key of the stage's description.
        int stageId = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    Engine::Task<> onClickBeginBattle();
    void OnEnemyClick(int slot);
    int ShownEnemies() const;
    const std::string& Title() const { return txtTitle->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtInfo);
    VELKAR_BIND(Engine::Button, btnBegin);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(CharacterCardViewItem, enemy0);
    VELKAR_BIND(CharacterCardViewItem, enemy1);
    VELKAR_BIND(CharacterCardViewItem, enemy2);
    VELKAR_BIND(CharacterCardViewItem, enemy3);
    VELKAR_BIND(CharacterCardViewItem, enemy4);

    std::vector<CharacterCardViewItem*> Cards() const;
    // Null until the first OnActive, hence the checks in OnEnemyClick and onClickBeginBattle.
    std::shared_ptr<PopupHeroTrialStageEnemiesData> data;
};

}  // namespace Velkar
