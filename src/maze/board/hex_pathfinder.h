// The board of the maze floor being played: its hexagonal cells, the prop of every slot, the
// floor's gate and the player's token. It turns taps into slot and gate taps and walks the token
// one row up after each finished slot; it never asks the server anything.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/input/pointer_target.h"
#include "maze/board/maze_props.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

namespace Engine {
class UiImage;
}

class HexPathfinder : public Engine::Component, public PointerTarget {
public:
    VELKAR_CLONE(HexPathfinder)

    // Board geometry in pixels of the board: the distance of two cells of a row, of two rows,
    // the height of row 0 above the board's foot, and one board unit (camera and token speed).
    static constexpr float kPitchX = 216;
    static constexpr float kPitchY = 176;
    static constexpr float kFoot = 150;
    static constexpr float kUnitPixels = 380;
    static constexpr float kTapGuardSeconds = 1;
    static constexpr float kCameraTapMargin = 0.15f;
    // How far a finger may move between press and release and still tap a cell.
    static constexpr float kDragDistance = 10;

    using SlotClick = std::function<void(Engine::Ref<MazeSlotData>, bool)>;

    // Builds floor `stage` of the run; taps on its slots go to `onClick`.
    void InitMap(Engine::Ref<AcanmazeData> run, int stage, SlotClick onClick);
    // Moves onto `v`, which must touch the token's cell; anything else is logged and ignored.
    void OnProcesssMove(Vector3Int v);
    // Moves onto `v` wherever it is (the replay of a move, a defeated slot).
    void MoveWithoutCondition(Vector3Int v);
    // Commits the player to `pos` before a battle or a purchase.
    Engine::Task<> WaitingForRemoveRow(Vector3Int pos);
    void UpdateGate();
    bool IsFinishAllSlot() const;
    int curRentStage = 0;

    // What the slot panels and side panels of the screen say about themselves.
    std::function<bool()> isSlotPanelOpen;
    std::function<bool()> slotPanelsClosedLongAgo;
    std::function<bool()> IsActiveObject;

    // Reading the board (tests and the screen).
    bool HasTile(const Vector3Int& cell) const;
    bool IsLitTile(const Vector3Int& cell) const;
    MazeProp* PropAt(const Vector3Int& cell) const;
    Vector3Int GetLastPostFinish() const;
    bool IsFinishLastStep() const;
    bool IsSlotMoveAble(const Vector3Int& v) const;
    std::vector<Vector3Int> GetTopNeighbors(const Vector3Int& position) const;
    glm::vec2 CellCentre(const Vector3Int& cell) const;
    std::optional<Vector3Int> CellUnder(glm::vec2 boardPoint) const;
    glm::vec2 TokenPosition() const;
    GateProps& Gate() const { return *gateProp; }
    AcamazeCamera& Camera() const { return *cam; }
    // A tap on a cell as the finger would make it.
    void TapCell(const Vector3Int& cell);
    void OnSlotClick(const Vector3Int& v, bool isActive);
    void ClickToChestPosition(const Vector3Int& gridPossition);

    std::uint32_t PointerEvents() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Tile {
        std::shared_ptr<Engine::Node> node;
        std::shared_ptr<Engine::UiImage> image;
        bool lit = false;
    };

    void InitProp(const Engine::Ref<MazeSlotData>& slot, const Vector3Int& gridpos);
    void MakeLiteObject();
    void ShowLightPath();
    void PaintTile(const Vector3Int& cell, bool lit);
    void RemoveTile(const Vector3Int& cell);
    bool IsRemoveTile(const Vector3Int& pos) const;
    void RemoveRowsa(int row);
    void RemoveOnlyObject(const Vector3Int& pos, bool showAnim);
    void ActiveRow(int row);
    void ShowGate(int stage);
    void Move(const Vector3Int& v, bool withoutCondition);
    Engine::Task<> MoveAlongPath(std::vector<Vector3Int> path);
    Vector3Int LastHistoryCell() const;
    StageAcanmaze* Floor() const;
    std::vector<MazeProp*> PropsOn(const Vector3Int& cell) const;
    void PlaceToken(const Vector3Int& cell);

    VELKAR_BIND(AcamazeCamera, cam);
    VELKAR_BIND(Engine::Node, map);
    VELKAR_BIND(Engine::Node, tileLayer);
    VELKAR_BIND(Engine::Node, tileTemplate);
    VELKAR_BIND(Engine::Node, parrentProp);
    VELKAR_BIND(Engine::Node, propTemplate);
    VELKAR_BIND(GateProps, gateProp);
    VELKAR_BIND(MazePlayer, player);

    Engine::Ref<AcanmazeData> data;
    SlotClick OnClick;
    std::vector<std::shared_ptr<MazeProp>> mazeProps;
    std::vector<std::shared_ptr<MazeProp>> propPool;
    std::map<std::pair<int, int>, Tile> tiles;
    float lastTime = 0;
    bool pressCounts = false;
};

}  // namespace Velkar
