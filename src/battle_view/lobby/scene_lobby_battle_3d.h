// The pre-battle lobby "s_lobbyBattle3D" over the battle scene: both teams on their five slots,
// the owned heroes in a grid filtered by faction, both sides' power and team buffs. The player
// edits the formation by tapping cards, tapping heroes on the scene and dragging them between
// slots; battle stores the formation and starts the mode battle, back returns to the idle one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle_view/lobby/lobby_internal_data.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/pointer_target.h"
#include "screens/manager/controller.h"

namespace Velkar {

class LobbyStage;
class CharacterCardViewItem;

class SceneLobbyBattle3D : public Controller {
public:
    static constexpr std::string_view kScene = "s_lobbyBattle3D";
    static constexpr std::array<std::string_view, 6> kFilters{"All",     "Human",    "Beast",
                                                              "Machine", "Immortal", "Transcended"};
    // Starts the mode battle of the lobby's kind with the formation to use; true when it began.
    // The battle feature binds it.
    using BattleRequest = std::function<Engine::Task<bool>(const LobbyInternalData&, Formation)>;
    static BattleRequest requestBattle;
    // Stores a changed formation on the server (formation, formation id, sub id).
    using FormationSender =
        std::function<Engine::Task<>(Formation, std::optional<std::string>, std::string)>;
    static FormationSender sendFormation;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    // Formation edits (cards, reset, the scene under the finger).
    void ListenerBtnBattle();
    void OnChoosingCard(const std::string& genId);
    void ListenerBtnResetFormation();
    void OnClick(glm::vec2 pointer);
    void OnBeginDrag(glm::vec2 pointer);
    void OnDrag(glm::vec2 pointer);
    void OnEndDrag(glm::vec2 pointer);
    void Filter(std::string filterChar);
    void ListenerBtnRace();

    // The formation stored for this mode; returns the formation the battle is to use.
    Engine::Task<Formation> CheckChangeFormation();

    const Formation& CurrentFormation() const { return currentPlayerFormation; }
    const LobbyInternalData& CurrentData() const { return *currentData; }
    const std::vector<std::string>& PlayerBuffIds() const { return listPlayerBuffId; }
    std::int64_t PlayerCp() const { return playerCp; }
    int DraggingIndex() const { return draggingIndex; }
    bool IsReady() const { return ready; }
    // Where a slot stands on the screen, in canvas units (for the touch zone and its tests).
    glm::vec2 SlotOnScreen(int pointerIndex) const;
    // The shown hero cards in list order, by gen id.
    std::vector<std::string> ShownCards() const;
    Engine::Node* CardNode(const std::string& genId) const;

protected:
    void OnAwake() override;
    void Update() override;

private:
    Engine::Task<> LobbyBeginTask();
    Engine::Task<> BattleFlow();
    Engine::Task<> BackFlow();
    Engine::Task<> ShowTeamBuff(bool enemy);
    void ReloadView();
    void RefreshAll();
    void RefreshCards();
    void RefreshPlates();
    void PlacePlates();
    void HideCardsOutsideTheList();
    void UpdateCpAndTeamBuffPlayer();
    void ShowEnemyUIInfo();
    void UpdateAura(int target);
    void SwapSlot(bool moveBeginSlot);
    void PutDraggingItemBack();
    std::optional<glm::vec3> GroundAt(glm::vec2 pointer) const;
    glm::vec2 GroundToCanvas(glm::vec3 ground) const;
    int IndexAt(glm::vec2 pointer) const;
    CharacterInfoList FormationHeroes(const Formation& formation) const;
    void Sound(int clip) const;

    // The intro tutorial's steps in the campaign lobby (lobby_tutorial.cpp).
    void TutorialTask();
    void CheckTutorialAfterEquip();
    void TutorialAfterSwap();
    void CloseHandPointTutorial();
    bool TutorialStartsEmpty() const;
    bool TutorialKeepsPlacedHeroes() const;
    void OnCardHold();
    Engine::Node* CardButtonOfHero(std::string_view heroId) const;

    VELKAR_BIND(Button, btnBack);
    VELKAR_BIND(Button, btnBattle);
    VELKAR_BIND(Button, resetFormation);
    VELKAR_BIND(Button, btnRace);
    VELKAR_BIND(Button, btnCloseRacePanel);
    VELKAR_BIND(Engine::Node, panelRace);
    VELKAR_BIND(Engine::Node, listToggles);
    VELKAR_BIND(Engine::Node, titleGroup);
    VELKAR_BIND(Label, txtTitle);
    VELKAR_BIND(Label, txtPlayerCp);
    VELKAR_BIND(Label, txtEnemyCp);
    VELKAR_BIND(Engine::Node, playerBuffImages);
    VELKAR_BIND(Engine::Node, enemyBuffImages);
    VELKAR_BIND(Button, btnShowBuffPlayer);
    VELKAR_BIND(Button, btnShowBuffEnemy);
    VELKAR_BIND(Engine::Node, heroCardTemplate);
    VELKAR_BIND(Label, txtEmptyHeroes);
    VELKAR_BIND(Engine::Node, draggableUI);
    VELKAR_BIND(Engine::Node, playerSlots);
    VELKAR_BIND(Engine::Node, enemySlots);
    VELKAR_BIND(Engine::Node, auraFX);

    std::unique_ptr<LobbyInternalData> currentData;
    std::shared_ptr<LobbyStage> stage;
    Formation currentPlayerFormation;
    CharacterInfoList enemyTeam;
    std::vector<std::string> listPlayerBuffId;
    std::vector<std::string> listEnemyBuffId;
    std::int64_t playerCp = 0;
    std::string currentCharacterFilter;
    int draggingIndex = -1;
    int targetIndex = -1;
    std::optional<glm::vec2> dragPointer;
    bool ready = false;
    bool battleRunning = false;
    std::vector<std::shared_ptr<Engine::Node>> cardPool;
    std::vector<std::string> shownCards;
    // The touch zone's cover that the drag step of the intro raises.
    std::shared_ptr<Engine::Node> tutorialDragCover;
};

}  // namespace Velkar
