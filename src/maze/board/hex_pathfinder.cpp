/*
 * Runs one maze floor as a board of hex cells: it builds tiles and props from the run's data,
 * turns taps into cell choices and walks the player token upward. The run's moveHistory and the
 * status of the prop on its last cell are the shared state; nearly every step derives from them
 * where the player stands, which cells can be reached and what stays lit or hidden. InitMap has to
 * run first, since it sets the floor, the run and the click callback. A tap goes from screen point
 * to cell to OnClick and moves nothing itself; the token moves through OnProcesssMove or
 * MoveWithoutCondition, which both end in Move. Tiles are hidden and reused rather than destroyed,
 * so an active node is what makes a tile exist.
 */
#include "maze/board/hex_pathfinder.h"

#include <algorithm>
#include <cmath>

#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "maze/board/maze_props.h"
#include "screens/common/screen_texts.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/menu/menu_bars_when_closed.h"

namespace Velkar {

namespace {

using MazeUtil::kGateBoardRow;

// Board columns are centred: even rows at -1, 0, 1 pitches, odd rows half a pitch right.
constexpr float kColumnShift = 0.25f;
// A press counts as a tap on a cell within this share of the row distance of its centre.
constexpr float kPickRadius = 0.62f;
// The least distance at which the token snaps to its target, for frames so short that one step is
// smaller than this.
constexpr float kArriveDistance = 0.5f;

// The floor is clamped into the range that has sprites, so floor -1 unlit gives
// "maze_tile_dark_0".
std::string TileSprite(int floor, bool lit) {
    const int shown = std::clamp(floor, 0, MazeUtil::kLastFloorIndex);
    return (lit ? "maze_tile_lit_" : "maze_tile_dark_") + std::to_string(shown);
}

// The map key leaves out z, so cells that differ only in z share one tile.
std::pair<int, int> Key(const Vector3Int& cell) {
    return {cell.x, cell.y};
}

// The last frame's length in seconds; a 20 ms frame gives 0.02.
float FrameSeconds() {
    return static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
}

}  // namespace

// ---- Geometry -----------------------------------------------------------------------------

glm::vec2 HexPathfinder::CellCentre(const Vector3Int& cell) const {
    // Testing against != 0 rather than == 1 also counts negative odd rows as odd, because -1 % 2
    // is -1 in C++.
    const float odd = (cell.y % 2 != 0) ? 0.5f : 0.0f;
    // Cell (1, 0) lands at -0.25 pitch and cell (0, 1) at -0.75 pitch, half a pitch right of cell
    // (0, 0) at -1.25.
    return {(static_cast<float>(cell.x) - 1 + odd - kColumnShift) * kPitchX,
            kFoot + static_cast<float>(cell.y) * kPitchY};
}

// Rounds to the nearest row, then takes the nearest centre in that row. It returns nothing for
// rows outside 0 to the gate row or when no centre is close enough. The cell found need not have a
// tile, so callers check that themselves.
std::optional<Vector3Int> HexPathfinder::CellUnder(glm::vec2 point) const {
    const int row = static_cast<int>(std::lround((point.y - kFoot) / kPitchY));
    if (row < 0 || row > kGateBoardRow) return std::nullopt;
    std::optional<Vector3Int> best;
    // At 0.62 of a pitch the circles of neighbouring cells overlap, so the limit shrinks with each
    // hit and the nearest centre wins; on an exact tie the smaller x is kept.
    float bestDistance = kPickRadius * kPitchX;
    for (int x = -1; x <= MazeUtil::kColumns; ++x) {
        const Vector3Int cell{x, row, 0};
        const glm::vec2 centre = CellCentre(cell);
        const float distance = std::hypot(centre.x - point.x, centre.y - point.y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = cell;
        }
    }
    return best;
}

// A removed tile keeps its map entry with an inactive node, so finding the key is not enough.
bool HexPathfinder::HasTile(const Vector3Int& cell) const {
    const auto found = tiles.find(Key(cell));
    return found != tiles.end() && found->second.node->ActiveSelf();
}

bool HexPathfinder::IsLitTile(const Vector3Int& cell) const {
    const auto found = tiles.find(Key(cell));
    return found != tiles.end() && found->second.node->ActiveSelf() && found->second.lit;
}

// Creates the tile on first use and only repaints or shows it afterwards, so its position is set
// once. The sprite comes from curRentStage, which must therefore be set before any painting.
void HexPathfinder::PaintTile(const Vector3Int& cell, bool lit) {
    Tile& tile = tiles[Key(cell)];
    if (!tile.node) {
        tile.node = Engine::Instantiate(tileTemplate.Ptr(), tileLayer.Ptr());
        tile.image = tile.node->GetInChildren<Engine::UiImage>(true);
        if (auto rect = tile.node->Get<Engine::RectTransform>())
            rect->SetAnchoredPosition(CellCentre(cell));
    }
    tile.node->SetActive(true);
    tile.lit = lit;
    if (tile.image) tile.image->SetSprite(TileSprite(curRentStage, lit));
}

// Only hides the node. HasTile then answers false, which also takes the cell out of
// GetTopNeighbors.
void HexPathfinder::RemoveTile(const Vector3Int& cell) {
    const auto found = tiles.find(Key(cell));
    if (found != tiles.end()) found->second.node->SetActive(false);
}

// Null when there is no run, the floor index is out of range or the stage entry is empty; callers
// have to check.
StageAcanmaze* HexPathfinder::Floor() const {
    if (!data || curRentStage < 0 || curRentStage >= static_cast<int>(data->stages.size()))
        return nullptr;
    return data->stages[static_cast<std::size_t>(curRentStage)].TryGet();
}

// The pointers are borrowed from mazeProps and must not be kept across InitMap, which destroys the
// props. Hidden props are still found.
std::vector<MazeProp*> HexPathfinder::PropsOn(const Vector3Int& cell) const {
    std::vector<MazeProp*> found;
    for (const auto& prop : mazeProps)
        if (prop->Data() && prop->Data()->position == cell) found.push_back(prop.get());
    return found;
}

MazeProp* HexPathfinder::PropAt(const Vector3Int& cell) const {
    const auto found = PropsOn(cell);
    return found.empty() ? nullptr : found.front();
}

Vector3Int HexPathfinder::LastHistoryCell() const {
    if (!data || data->moveHistory.empty()) return MazeUtil::kStartCell;
    return data->moveHistory.back();
}

// With at most the start cell in the history there is nothing to finish, so the answer is true.
// Otherwise the last cell needs a prop whose slot is Completed; a last cell without a prop counts
// as unfinished.
bool HexPathfinder::IsFinishLastStep() const {
    if (!data || data->moveHistory.size() <= 1) return true;
    const MazeProp* prop = PropAt(data->moveHistory.back());
    return prop && prop->Data()->status == SlotStatus::Completed;
}

Vector3Int HexPathfinder::GetLastPostFinish() const {
    if (!data) return MazeUtil::kStartCell;
    return MazeUtil::LastFinishedPosition(data->moveHistory, IsFinishLastStep());
}

std::vector<Vector3Int> HexPathfinder::GetTopNeighbors(const Vector3Int& position) const {
    return MazeUtil::TopNeighbors(position, [this](const Vector3Int& c) { return HasTile(c); });
}

// Reach is measured from the last finished cell, not from the last cell entered, so an unfinished
// step opens nothing above it.
bool HexPathfinder::IsSlotMoveAble(const Vector3Int& v) const {
    const auto neighbours = GetTopNeighbors(GetLastPostFinish());
    return std::find(neighbours.begin(), neighbours.end(), v) != neighbours.end();
}

// Only the boss cell's prop is looked at, whatever the status of the other slots.
bool HexPathfinder::IsFinishAllSlot() const {
    const MazeProp* boss = PropAt(MazeUtil::kBossCell);
    if (!boss) {
        Engine::LogWarning(Engine::LogChannel::General, "the floor has no boss prop");
        return false;
    }
    return boss->Data()->status == SlotStatus::Completed;
}

glm::vec2 HexPathfinder::TokenPosition() const {
    const auto rect = player->GetNode()->Get<Engine::RectTransform>();
    return rect ? rect->AnchoredPosition() : glm::vec2(0);
}

void HexPathfinder::PlaceToken(const Vector3Int& cell) {
    if (auto rect = player->GetNode()->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(CellCentre(cell));
}

// ---- Building a floor ---------------------------------------------------------------------

void HexPathfinder::OnAwake() {
    tileTemplate->SetActive(false);
    propTemplate->SetActive(false);
    cam->Bind(map.Ptr().get(), kUnitPixels);
    // The callbacks are read at each call, so they may be set after OnAwake; an unset one counts
    // as a closed panel.
    cam->isPanelOpen = [this] {
        return (isSlotPanelOpen && isSlotPanelOpen()) || (IsActiveObject && IsActiveObject());
    };
}

// Restarts the delay during which taps are ignored; Update counts it down and the tap handlers
// test it.
void HexPathfinder::OnEnable() {
    lastTime = kTapGuardSeconds;
}

void HexPathfinder::Update() {
    if (lastTime > 0) lastTime -= FrameSeconds();
}

// Rebuilds the board for one floor and can be called again for another. The old tiles and props go
// first, so a null run leaves a board without either. The order below matters: the history gets
// its start cell before anything reads it, tiles exist before neighbours are sought, and the gate
// comes last because it depends on the boss prop.
void HexPathfinder::InitMap(Engine::Ref<AcanmazeData> run, int stage, SlotClick onClick) {
    curRentStage = stage;
    for (auto& [key, tile] : tiles) tile.node->SetActive(false);
    const auto children = parrentProp->Children();
    // The template is a child of the same parent and has to survive, as InitProp clones it.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it != propTemplate.Ptr()) (*it)->Destroy();
    OnClick = std::move(onClick);
    mazeProps.clear();
    data = std::move(run);
    if (!data) return;
    if (data->moveHistory.empty()) data->moveHistory.push_back(MazeUtil::kStartCell);
    if (auto rect = gateProp->GetNode()->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(CellCentre(MazeUtil::kGateCell));
    if (StageAcanmaze* floor = Floor()) {
        for (const auto& row : floor->rows) {
            if (!row) continue;
            for (const auto& slot : row->slots) {
                if (!slot) continue;
                InitProp(slot, slot->position);
                // Gate slots get no tile. A history cell darkened here is lit again by the next
                // prop that InitProp creates, through ShowLightPath.
                if (slot->mazeType != MazeType::NormalGate && slot->mazeType != MazeType::HardGate)
                    PaintTile(slot->position, false);
            }
        }
    }
    // Needs the tiles of all rows painted, because neighbours without an active tile are skipped
    // and nothing would be lit.
    MakeLiteObject();
    const Vector3Int finished = GetLastPostFinish();
    if (finished.y != kGateBoardRow) PaintTile(finished, true);
    // The number of history cells stands for the number of rows entered, one cell per row. With 3
    // cells and the last one finished, rows 0 to 2 are cleared; if it is unfinished, only rows 0
    // and 1 are, and in the last cell's row just the other props are hidden so the current one
    // stays usable.
    const int count = static_cast<int>(data->moveHistory.size());
    if (IsFinishLastStep()) {
        for (int row = 0; row <= count - 1; ++row) RemoveRowsa(row);
    } else {
        for (int row = 0; row <= count - 2; ++row) RemoveRowsa(row);
        RemoveOnlyObject(LastHistoryCell(), false);
    }
    PlaceToken(GetLastPostFinish());
    ShowGate(curRentStage);
}

// True for a cell off the path in a row strictly below the last one entered. Dereferences data, so
// a run must be set.
bool HexPathfinder::IsRemoveTile(const Vector3Int& pos) const {
    return !MazeUtil::HistoryContains(*data, pos) && pos.y < LastHistoryCell().y;
}

// Creates a prop only for the slot types listed; others, gates among them, get none. The slot must
// not be null. Each prop starts dark and MakeLiteObject lights the reachable ones later.
void HexPathfinder::InitProp(const Engine::Ref<MazeSlotData>& slot, const Vector3Int& gridpos) {
    switch (slot->mazeType) {
        case MazeType::Boss:
        case MazeType::EliteEnemy:
        case MazeType::NormalEnemy:
        case MazeType::MiniBoss:
        case MazeType::Campsite:
        case MazeType::GuardianCampsite:
        case MazeType::ShrineOfRejuvenation:
        case MazeType::ShrineOfResurrection:
        case MazeType::Merchant:
            break;
        default:
            return;
    }
    // A mini boss that was passed by gets no prop at all.
    if (slot->mazeType == MazeType::MiniBoss && IsRemoveTile(gridpos)) return;
    auto node = Engine::Instantiate(propTemplate.Ptr(), parrentProp.Ptr());
    node->SetActive(true);
    if (auto rect = node->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition(CellCentre(gridpos));
    auto prop = node->Get<MazeProp>();
    prop->InitProp(slot);
    mazeProps.push_back(prop);
    // These three kinds are hidden when they lie more than two rows above the last cell entered:
    // from row 3, row 5 stays and row 6 is hidden. Other kinds, such as the boss or a merchant,
    // stay in view from the start.
    const MazeType kind = slot->mazeType;
    if ((kind == MazeType::EliteEnemy || kind == MazeType::NormalEnemy ||
         kind == MazeType::Campsite) &&
        LastHistoryCell().y < gridpos.y - 2)
        prop->PlayHideAnim(false);
    prop->DarkObject();
    ShowLightPath();
}

// Lights the tiles and props that can be reached from the last finished cell, and shows the icons
// one step further: standing on row 4, the props of row 6 show theirs. Gate row cells are never
// painted here.
void HexPathfinder::MakeLiteObject() {
    const Vector3Int finished = GetLastPostFinish();
    const std::vector<Vector3Int> ahead = GetTopNeighbors(finished);
    // With nowhere to go, nothing further up is announced either.
    if (ahead.empty()) return;
    for (const Vector3Int& next : ahead) {
        if (next.y != kGateBoardRow) PaintTile(next, true);
        for (MazeProp* prop : PropsOn(next)) prop->LightObject();
    }
    for (const auto& prop : mazeProps)
        if (prop->Data()->position.y == finished.y + 2) prop->ShowIcon();
}

void HexPathfinder::ShowLightPath() {
    for (const Vector3Int& cell : data->moveHistory)
        if (cell.y != kGateBoardRow) PaintTile(cell, true);
}

// Clears a row that has been passed: tiles off the path go, tiles on it stay as the visible trail,
// and every prop in the row is hidden, even one on the path. Rows the floor doesn't have are
// ignored.
void HexPathfinder::RemoveRowsa(int row) {
    StageAcanmaze* floor = Floor();
    if (!floor || row < 0 || row >= static_cast<int>(floor->rows.size()) || !floor->rows[row])
        return;
    for (const auto& slot : floor->rows[static_cast<std::size_t>(row)]->slots) {
        if (!slot) continue;
        if (!MazeUtil::HistoryContains(*data, slot->position)) RemoveTile(slot->position);
        for (MazeProp* prop : PropsOn(slot->position)) prop->PlayHideAnim(false);
    }
}

// Hides the other props of the row and keeps the one at pos; the tiles are left alone. Rows above
// the boss row are skipped.
void HexPathfinder::RemoveOnlyObject(const Vector3Int& pos, bool showAnim) {
    if (pos.y > MazeUtil::kBossRow) return;
    for (const auto& prop : mazeProps) {
        const Vector3Int& at = prop->Data()->position;
        if (at.y == pos.y && !(at == pos)) prop->PlayHideAnim(showAnim);
    }
}

// Move passes the row two above the target, which near the top may not exist; such a row does
// nothing. A prop can get Active once for each slot in its row, so that call must bear repeats.
void HexPathfinder::ActiveRow(int row) {
    StageAcanmaze* floor = Floor();
    if (!floor || row < 0 || row >= static_cast<int>(floor->rows.size()) || !floor->rows[row])
        return;
    for (const auto& slot : floor->rows[static_cast<std::size_t>(row)]->slots) {
        if (!slot) continue;
        for (const auto& prop : mazeProps)
            if (prop->Data()->position.y == slot->position.y) prop->Active();
    }
}

// Picks the gate's look in order: boss unfinished, reward not claimed, then claimed. A claimed
// gate opens, except on the last floor, where it disappears because no floor follows.
void HexPathfinder::ShowGate(int stage) {
    Engine::LogInfo(Engine::LogChannel::General, "maze gate of floor {}", stage);
    if (!IsFinishAllSlot()) {
        gateProp->ShowAnimation(GateProps::NotFinish, stage);
        return;
    }
    // The current run is preferred over the one InitMap was given; with neither, the reward counts
    // as unclaimed.
    const AcanmazeData* run = MazeRun::Get();
    if (!run) run = data.TryGet();
    const bool claimed = run && stage >= 0 && stage < static_cast<int>(run->stages.size()) &&
                         run->stages[static_cast<std::size_t>(stage)] &&
                         MazeUtil::CheckClaimLastRow(*run->stages[static_cast<std::size_t>(stage)]);
    if (!claimed) {
        gateProp->ShowAnimation(GateProps::ReadyCollect, stage);
    } else if (stage == MazeUtil::kLastFloorIndex) {
        gateProp->HideAllGate();
        gateProp->GetNode()->SetActive(false);
    } else {
        gateProp->ShowAnimation(GateProps::Open, stage);
    }
}

void HexPathfinder::UpdateGate() {
    ShowGate(curRentStage);
}

// ---- Moves --------------------------------------------------------------------------------

void HexPathfinder::OnProcesssMove(Vector3Int v) {
    if (!data) return;
    if (!IsSlotMoveAble(v)) {
        Engine::LogInfo(Engine::LogChannel::General, "not move able {}", MazeUtil::CellText(v));
        return;
    }
    Move(v, false);
}

// Skips the reach test, so the caller answers for the target; only a missing run stops it.
void HexPathfinder::MoveWithoutCondition(Vector3Int v) {
    if (!data) return;
    Move(v, true);
}

// Enters v, marks the step as completed and starts the walk. The board is updated at once, while
// the token follows over the next frames.
void HexPathfinder::Move(const Vector3Int& v, bool withoutCondition) {
    // The history has to hold v before its row is cleared, or RemoveRowsa would hide the tile
    // being entered.
    if (!MazeUtil::HistoryContains(*data, v)) data->moveHistory.push_back(v);
    RemoveRowsa(v.y);
    // Taken before the status changes below: while v is unfinished this still gives the earlier
    // cell, where the token starts. Afterwards it would give v itself.
    std::vector<Vector3Int> path{GetLastPostFinish()};
    StageAcanmaze* floor = Floor();
    if (floor && v.y >= 0 && v.y < static_cast<int>(floor->rows.size()) && floor->rows[v.y] &&
        !floor->rows[static_cast<std::size_t>(v.y)]->slots.empty()) {
        // From here on GetLastPostFinish counts the new cell as finished, which MakeLiteObject
        // below relies on to light the next cells.
        if (MazeProp* prop = PropAt(LastHistoryCell()))
            prop->Data()->status = SlotStatus::Completed;
    }
    path.push_back(v);
    Engine::RunDetached(MoveAlongPath(std::move(path)), "a maze flow");
    for (const Vector3Int& next : GetTopNeighbors(LastHistoryCell()))
        if (!withoutCondition || next.y != kGateBoardRow) PaintTile(next, true);
    PaintTile(LastHistoryCell(), true);
    ActiveRow(v.y + 2);
    MakeLiteObject();
    if (withoutCondition) ShowLightPath();
    ShowGate(curRentStage);
}

// Records the choice of a cell and hides its rivals without completing it, so the cells above stay
// out of reach until its slot is Completed. It waits one frame, not for the hide animation to end.
Engine::Task<> HexPathfinder::WaitingForRemoveRow(Vector3Int pos) {
    if (data && !MazeUtil::HistoryContains(*data, pos)) data->moveHistory.push_back(pos);
    RemoveOnlyObject(pos, true);
    co_await Engine::NextFrame();
}

// Walks the token through the cells in a straight line each, at kUnitPixels per second. The path
// is held by value because the coroutine outlives the call that started it. A cell the token
// already stands on costs no frame but still plays both sounds.
Engine::Task<> HexPathfinder::MoveAlongPath(std::vector<Vector3Int> path) {
    if (path.empty()) {
        Engine::LogInfo(Engine::LogChannel::General, "null path");
        co_return;
    }
    player->Jumping();
    auto rect = player->GetNode()->Get<Engine::RectTransform>();
    for (const Vector3Int& cell : path) {
        SoundManager::PlayUi(UiClipId::ArcaneMaze_Checker_Jump, this);
        const glm::vec2 target = CellCentre(cell);
        while (rect) {
            const glm::vec2 at = rect->AnchoredPosition();
            const glm::vec2 gap = target - at;
            const float distance = std::hypot(gap.x, gap.y);
            const float step = kUnitPixels * FrameSeconds();
            // Snapping within one step prevents overshoot, and the lower limit keeps the division
            // below away from a zero distance. With a step of 3, a gap of 2 snaps, while a gap of
            // 12 covers a quarter of the way.
            if (distance <= std::max(step, kArriveDistance)) {
                rect->SetAnchoredPosition(target);
                break;
            }
            rect->SetAnchoredPosition(at + gap * (step / distance));
            co_await Engine::NextFrame();
        }
        SoundManager::PlayUi(UiClipId::ArcaneMaze_Checker_Landing, this);
    }
}

// ---- Taps ---------------------------------------------------------------------------------

std::uint32_t HexPathfinder::PointerEvents() const {
    return Engine::PointerDownEvent | Engine::PointerClickEvent | Engine::PointerDragEvent;
}

void HexPathfinder::OnPointerDown(const PointerEvent&) {
    // A press made while the board still ignores taps is no tap when it is let go.
    pressCounts = lastTime <= 0;
}

void HexPathfinder::OnBeginDrag(const PointerEvent&) {
    cam->onBeginDragDelegate();
}

void HexPathfinder::OnDrag(const PointerEvent& event) {
    cam->OnDragDelegate(event.delta.y, FrameSeconds());
}

void HexPathfinder::OnPointerClick(const PointerEvent& event) {
    if (lastTime > 0 || !pressCounts) return;
    // A finger that wandered off its press point was moving the board, not choosing a cell.
    const glm::vec2 moved = event.position - event.pressPosition;
    if (std::hypot(moved.x, moved.y) > kDragDistance) return;
    const auto rect = map->Get<Engine::RectTransform>();
    if (!rect) return;
    const glm::vec2 local = rect->ToLocal(event.position);
    // CellCentre counts x from the middle of the board, so half the width is taken off; y is used
    // as it is.
    const auto cell = CellUnder({local.x - rect->Size().x / 2, local.y});
    if (!cell) return;
    TapCell(*cell);
}

// Tests the delay again, so a call that doesn't come through OnPointerClick obeys it too. The gate
// row is handled before the tile test because InitMap paints no tiles for gate slots.
void HexPathfinder::TapCell(const Vector3Int& cell) {
    if (lastTime > 0 || !data) return;
    if (cell.y == kGateBoardRow) {
        ClickToChestPosition(cell);
        return;
    }
    if (!HasTile(cell)) return;
    OnSlotClick(cell, IsSlotMoveAble(cell));
}

// Decides whether a tap on a slot is passed on; isActive tells the callback whether the slot can
// be reached, and unreachable slots are reported too if their prop is shown.
void HexPathfinder::OnSlotClick(const Vector3Int& v, bool isActive) {
    MazeProp* prop = PropAt(v);
    if (!prop) return;
    const Engine::Ref<MazeSlotData>& slot = prop->Data();
    const Vector3Int last = LastHistoryCell();
    // Completed slots at the last cell or in rows below it are done with; an unfinished last cell
    // can still be tapped to open it again.
    if (v == last && slot->status == SlotStatus::Completed) return;
    if (v.y < last.y && slot->status == SlotStatus::Completed) return;
    if (isSlotPanelOpen && isSlotPanelOpen()) return;
    if (IsActiveObject && IsActiveObject()) return;
    if (slotPanelsClosedLongAgo && !slotPanelsClosedLongAgo()) return;
    // The cell's row must lie strictly above the camera's height plus the margin, so rows at the
    // lower edge of the view don't react.
    if (!(static_cast<float>(v.y) > cam->Height() + kCameraTapMargin)) return;
    if (prop->IsShown()) {
        if (OnClick) OnClick(slot, isActive);
    } else if (!prop->IsLight() && !prop->GlowShown()) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_TOO_DARK"));
    }
    ShowLightPath();
}

// Handles a tap in the gate row, where only columns 0 to 2 count; CellUnder can also return column
// -1, which is dropped here.
void HexPathfinder::ClickToChestPosition(const Vector3Int& gridPossition) {
    const int x = gridPossition.x;
    if (x < 0 || x > 2) return;
    StageAcanmaze* floor = Floor();
    if (!floor) return;
    const AcanmazeData* run = MazeRun::Get();
    if (!run) run = data.TryGet();
    // Floor() returned a stage, so curRentStage is not negative and only the upper bound needs
    // checking against this run.
    const bool claimed =
        run && curRentStage < static_cast<int>(run->stages.size()) &&
        run->stages[static_cast<std::size_t>(curRentStage)] &&
        MazeUtil::CheckClaimLastRow(*run->stages[static_cast<std::size_t>(curRentStage)]);
    const auto tap = MazeUtil::GateColumn(x, curRentStage, claimed,
                                          Utilities::CheckUnlockFeature("mazeHardGate"));
    if (tap == MazeUtil::GateTap::HideGate) {
        gateProp->GetNode()->SetActive(false);
        return;
    }
    if (tap == MazeUtil::GateTap::Refused) {
        Engine::LogInfo(Engine::LogChannel::General, "gate column {} refused", x);
        return;
    }
    if (floor->rows.size() <= static_cast<std::size_t>(MazeUtil::kGateSlotRow) ||
        !floor->rows[MazeUtil::kGateSlotRow])
        return;
    const auto& gates = floor->rows[MazeUtil::kGateSlotRow]->slots;
    // The gate row's slots are read by position: the hard gate is entry 1, any other accepted tap
    // uses entry 0. A missing entry ends the tap without a callback.
    const std::size_t index = tap == MazeUtil::GateTap::HardGate ? 1 : 0;
    if (index >= gates.size() || !gates[index]) return;
    if (OnClick) OnClick(gates[index], true);
}

}  // namespace Velkar
