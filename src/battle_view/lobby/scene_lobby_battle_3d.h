// The pre-battle lobby "s_lobbyBattle3D" over the live battle scene: both teams stand on their
// five slots of the battlefield, the owned heroes wait in a grid filtered by faction, both sides'
// power and team buffs show above. The player edits the formation by tapping cards, tapping the
// heroes on the ground and dragging them between slots (a ray from the battle camera finds the
// slot under the finger); battle stores the formation and starts the mode battle, back returns
// to the idle one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle_view/lobby/lobby_internal_data.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/pointer_target.h"
#include "maze/relics/relic_views.h"
#include "screens/manager/controller.h"

namespace Velkar {

class LobbyStage;
class LobbySlotRings;
class CharacterCardViewItem;

class SceneLobbyBattle3D : public Controller {
public:
    static constexpr std::string_view kScene = kLobbyBattleScene;
    static constexpr std::array<std::string_view, 6> kFilters{"All",     "Human",    "Beast",
                                                              "Machine", "Immortal", "Transcended"};
    // The tokens hunter's token of each faction: Machine, Beast, Human, Transcended, Immortal.
    static constexpr std::array<std::string_view, 5> tokensHunterItemList{
        "CUR_TOKEN_M_001", "CUR_TOKEN_B_001", "CUR_TOKEN_H_001", "CUR_TOKEN_T_001",
        "CUR_TOKEN_I_001"};
    static constexpr float kPanelSlideSeconds = 0.45F;
    static constexpr float kTopPanelHide = 460;
    static constexpr float kBottomPanelHide = 820;
    // Starts the mode battle of the lobby's kind with the formation to use; true when it began.
    // The battle feature binds it.
    using BattleRequest = std::function<Engine::Task<bool>(const LobbyInternalData&, Formation)>;
    static BattleRequest requestBattle;
    // Stores a changed formation on the server (formation, formation id, sub id).
    using FormationSender =
        std::function<Engine::Task<>(Formation, std::optional<std::string>, std::string)>;
    static FormationSender sendFormation;

    SceneLobbyBattle3D();
    ~SceneLobbyBattle3D() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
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
    // Where a slot stands on the screen through the battle camera, in canvas units.
    glm::vec2 SlotOnScreen(int pointerIndex) const;
    // The intro's drag step: the slot of the summoned hero and the empty slot nearest it.
    std::pair<int, int> TutorialDragSlots() const;
    // The ground point under a screen point (the plane through the origin), false off it.
    bool TryGetWorldPosition(glm::vec2 pointerPosition, glm::vec3& worldPosition) const;
    // The slot under a screen point: enemy slot j as j + 5, player slot i as i, -1 for none.
    int GetIndexCharacterAtPointer(glm::vec2 pointerPosition, float distanceCheck) const;
    // The ring of a player slot waiting for a hero, and the glow under a drag's target.
    bool EmptySlotShown(int slot) const;
    bool AuraShown() const;
    // The lobby's panels have slid into place.
    bool PanelsHome() const;
    // The shown hero cards in list order, by gen id.
    std::vector<std::string> ShownCards() const;
    Engine::Node* CardNode(const std::string& genId) const;

protected:
    void OnAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One sliding panel: where it rests and where it waits while hidden.
    struct AnimationConfig {
        Engine::Node* mainRect = nullptr;
        glm::vec2 mainPosition{0};
        glm::vec2 offset{0};
        float time = 1;
    };

    Engine::Task<> LobbyBeginTask();
    Engine::Task<> BattleFlow();
    // A campaign battle that could not start: the idle battle runs again behind the lobby.
    Engine::Task<> RestoreAfterRefusal();
    Engine::Task<> BackFlow();
    Engine::Task<> ShowTeamBuff(bool enemy);
    Engine::Task<> ShowAllUI();
    Engine::Task<> ShowCharacterInfo(std::string genId);
    std::vector<Ref<CharacterInfo>> PrepareAllHeroes() const;
    CharacterInfoList PrepareEnemiesFormation() const;
    void ReloadView();
    void RefreshAll();
    void UpdateCellStatus();
    void HideCardsOutsideTheList();
    void UpdateCpAndTeamBuffPlayer();
    void ShowEnemyUIInfo();
    void ShowRelicInfos();
    void UpdateItemFollowRace();
    int GetFollowerAmount(RaceCharacterType race) const;
    void UpdateTile();
    void SetViewToggle();
    void InitAnimationUI();
    void ForceHideAllUI();
    void InitPlayerEmptySlot();
    void HideAllEmptySlot();
    void RefreshPlayerEmptySlot();
    void UpdateAura(int target);
    bool CheckCanHandleWhenClickCharacter(const CharacterInfo* hero) const;
    void SwapSlot(bool moveBeginSlot);
    void PutDraggingItemBack();
    float RelicMultiplier() const;
    CharacterInfoList ConvertListIdCharacterFormation(const Formation& listFormationId) const;

    // The intro tutorial's steps in the campaign lobby (lobby_tutorial.cpp).
    void TutorialTask();
    void CheckTutorialAfterEquip();
    void TutorialAfterSwap();
    void CloseHandPointTutorial();
    bool TutorialStartsEmpty() const;
    bool TutorialKeepsPlacedHeroes() const;
    void OnCardHold();
    // The heroes the lobby step on show points at, and the list opening with them.
    std::vector<std::string> TutorialHeroes() const;
    void MoveTutorialHeroesFirst(std::vector<Ref<CharacterInfo>>& heroes) const;
    // Frees a slot for the hero a step asks to place, taking her out if she stands in the line.
    void MakeRoomForTutorialHero(std::string_view heroId);
    // The card whose press places the hero, or null when none would.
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
    VELKAR_BIND(Engine::Node, topPanel);
    VELKAR_BIND(Engine::Node, bottomPanel);
    VELKAR_BIND(Engine::Node, relicTextGroup);
    VELKAR_BIND(Label, cpIncreaseText);
    VELKAR_BIND(RelicRaritySlotController, relicSlotController);
    VELKAR_BIND(Button, relicInfoButton);
    VELKAR_BIND(Engine::Node, itemFollowRaceBar);

    std::unique_ptr<LobbyInternalData> currentData;
    std::shared_ptr<LobbyStage> stage;
    // The slot rings on the ground (emptySlotPlayer) and the drag target's glow (auraFX).
    std::unique_ptr<LobbySlotRings> rings;
    std::vector<AnimationConfig> animationConfigs;
    bool initAnimation = false;
    bool isShowingCharacterInfo = false;
    Formation currentPlayerFormation;
    CharacterInfoList enemyTeam;
    std::vector<std::string> listPlayerBuffId;
    std::vector<std::string> listEnemyBuffId;
    std::int64_t playerCp = 0;
    std::string currentCharacterFilter;
    int draggingIndex = -1;
    int targetIndex = -1;
    bool ready = false;
    // The opening runs from OnActive until the panels stand; `opened` once it has ended so.
    bool opening = false;
    bool opened = false;
    int openingRun = 0;
    bool battleRunning = false;
    std::vector<std::shared_ptr<Engine::Node>> cardPool;
    std::vector<std::string> shownCards;
    // The touch zone's cover that the drag step of the intro raises.
    std::shared_ptr<Engine::Node> tutorialDragCover;
};

}  // namespace Velkar
