/*
 * Drives the interface from one loop: CheckHold and UpdateLayout hook into its frames, while
 * drawing, pointer, wheel and key calls come from outside. Draw and HitTest rebuild the same
 * sorted list of layers and walk it in opposite directions, so what is drawn in front is hit
 * first. PointerDown creates the single Press and fixes its receivers; PointerMove, CheckHold,
 * PointerUp and CancelPointer work on it until it ends. Handlers can destroy nodes, cancel the
 * press or lock the input, so receivers are held weakly and the press is checked again after
 * calls.
 */
#include "engine/ui/core/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/renderer_2d.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {
namespace {
// The newest system; each one remembers its predecessor and puts it back when destroyed.
UiSystem* current = nullptr;
// Added to a lifted node's index, so that it comes after a canvas of the same order, whose
// sequence counts up by one per registration.
constexpr std::uint64_t liftedSequenceBase = 1ull << 40;
}  // namespace

// A canvas, a nested canvas that sorts itself, or a lifted node: drawn and hit as one unit.
struct UiSystem::Layer {
    RectTransform* root = nullptr;
    int order = 0;
    std::uint64_t sequence = 0;
    float scale = 1;
    glm::vec2 size{0, 0};
    // Not a root: the transparency, input and clipping of its ancestors apply.
    bool nested = false;
};

namespace {
// A receiver of one kind of event of a press, held weakly.
struct PressTarget {
    std::weak_ptr<Object> owner;
    PointerTarget* target = nullptr;
    Node* node = nullptr;
    // The owner, kept alive for a call, or null once it is gone.
    PointerTarget* Get(std::shared_ptr<Object>& hold) const {
        hold = owner.lock();
        // Others may still share an object that is already destroyed, so a successful lock alone
        // is not enough.
        return hold && !hold->IsDestroyed() ? target : nullptr;
    }
};
}  // namespace

// The one pointer that is down.
struct UiSystem::Press {
    int pointerId = 0;
    glm::vec2 start{0, 0};
    glm::vec2 last{0, 0};
    double startMs = 0;
    float scale = 1;
    // Chosen once at the press, so a drag keeps its receiver wherever the pointer goes.
    PressTarget down, click, drag, hold, swipe;
    bool dragging = false;
    // Went beyond the drag threshold, with or without a drag receiver; it rules out a hold.
    bool moved = false;
    bool held = false;
    bool clickSuppressed = false;
};

namespace {

// Walks up from the hit node to the nearest enabled receiver of this kind. Each kind is searched
// alone, so a click may go to a button and the drag to a list around it.
PressTarget FindTarget(RectTransform* hit, std::uint32_t kind) {
    for (Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent()) {
        const auto rect = n->Get<RectTransform>();
        if (!rect) break;
        for (PointerTarget* target : rect->GetParts().targets) {
            auto* component = dynamic_cast<Component*>(target);
            if (!component || !component->IsEnabled()) continue;
            if (target->PointerEvents() & kind) return {component->weak_from_this(), target, n};
        }
    }
    return {};
}

Component* FindTextTarget(RectTransform* hit) {
    for (Node* n = hit ? hit->GetNode() : nullptr; n; n = n->Parent()) {
        for (const auto& component : n->Components()) {
            if (dynamic_cast<TextTarget*>(component.get()) && component->IsEnabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

// Transparency, greying, input and clipping that the ancestors of a nested layer pass down.
struct Inherited {
    float alpha = 1;
    bool greyed = false;
    bool blocks = true;
    bool visible = true;
    std::optional<Rect> clip;
};

Inherited InheritedFrom(const RectTransform& rect) {
    Inherited state;
    const Node* node = rect.GetNode();
    // Starts above the layer's root, whose own group and mask DrawTree and HitTree apply.
    for (const Node* n = node ? node->Parent() : nullptr; n; n = n->Parent()) {
        if (!n->ActiveSelf()) state.visible = false;
        const auto r = n->Get<RectTransform>();
        if (!r) break;
        const auto& parts = r->GetParts();
        if (parts.group && parts.group->IsEnabled()) {
            state.alpha *= parts.group->alpha;
            state.greyed = state.greyed || parts.group->greyed;
            state.blocks = state.blocks && parts.group->blocksRaycasts;
        }
        if (parts.mask && parts.mask->IsEnabled()) {
            // Nested masks narrow the clip to what all of them show.
            state.clip = state.clip ? state.clip->Intersect(r->WorldRect()) : r->WorldRect();
        }
    }
    return state;
}

void DrawGraphic(const RectTransform& rect, Graphic& graphic, const UiDrawContext& context) {
    const Rect& world = rect.WorldRect();
    const glm::vec2 scale = glm::abs(rect.WorldScale());
    const bool scaled = std::abs(scale.x - 1) >= 1e-4f || std::abs(scale.y - 1) >= 1e-4f;
    if (!scaled && !context.transformed) {
        graphic.Draw(context, world);
        return;
    }
    // A node shrunk to almost nothing is skipped, which also keeps the divisions below from zero.
    if (scale.x < 1e-4f || scale.y < 1e-4f) return;
    // Drawn at its own size and scaled about its lower-left corner, so that text and rounded
    // corners keep their shapes while the node grows and shrinks.
    const Rect own{world.x, world.y, world.width / scale.x, world.height / scale.y};
    glm::mat3 transform(1);
    transform[0][0] = scale.x;
    transform[1][1] = scale.y;
    // Moves the scaled corner back to its place: with x 100, width 100 and scale 2, own is 50
    // wide, the offset is -100, and the edges 100 and 150 land on 100 and 200.
    transform[2][0] = world.x - world.x * scale.x;
    transform[2][1] = world.y - world.y * scale.y;
    context.renderer.SetTransform(context.transform * transform);
    graphic.Draw(context, own);
    context.renderer.ResetTransform();
}

// The node's turn about the view axis, in radians.
float TurnOf(const Node& node) {
    const glm::quat& q = node.LocalRotation();
    // For a turn about z alone, q.z is the sine and q.w the cosine of half the angle: 90 degrees
    // gives about 0.707 for both, a quarter of pi, doubled to half of pi.
    return 2 * std::atan2(q.z, q.w);
}

glm::mat3 RotationAbout(glm::vec2 centre, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    glm::mat3 m(1);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    // The offset is the centre minus its rotated self, which keeps the centre fixed. For centre
    // (10, 0) and 90 degrees it is (10, -10): the rotation takes the centre to (0, 10), the offset
    // back to (10, 0).
    m[2][0] = centre.x - c * centre.x + s * centre.y;
    m[2][1] = centre.y - s * centre.x - c * centre.y;
    return m;
}

// DrawTree and HitTree leave such a node to its own entry in the layer list; without this it would
// be drawn twice, once with its parent.
bool SortsOnItsOwn(const RectTransform& rect) {
    if (rect.IsLifted()) return true;
    const Canvas* canvas = rect.GetParts().canvas;
    return canvas && canvas->IsEnabled() && canvas->OverridesSorting() && !canvas->IsRoot();
}

}  // namespace

InputLock::InputLock(UiSystem& owner) : alive(owner.alive), ui(&owner) {
    // Counted before the cancel, so handlers called by it already find the input locked. Several
    // locks can overlap, and each gives back one count.
    ++ui->lockCount;
    ui->CancelPointer();
}

InputLock::InputLock(InputLock&& other) noexcept
    : alive(std::move(other.alive)), ui(std::exchange(other.ui, nullptr)) {}

InputLock& InputLock::operator=(InputLock&& other) noexcept {
    if (this != &other) {
        Release();
        alive = std::move(other.alive);
        ui = std::exchange(other.ui, nullptr);
    }
    return *this;
}

InputLock::~InputLock() {
    Release();
}

void InputLock::Release() {
    // A lock may outlive the system; the expired token then keeps it from touching freed memory.
    if (ui && !alive.expired()) ui->Unlock();
    ui = nullptr;
}

UiSystem::UiSystem(Loop& loop) : loop(loop), previous(current) {
    current = this;
    hooks.push_back(loop.AddHook(LoopPhase::Update, [this] { CheckHold(); }));
    hooks.push_back(loop.AddHook(LoopPhase::LateUpdate, [this] { UpdateLayout(); }));
    // The release of a finger held while the window loses the focus or the game goes to the
    // background reaches someone else, or comes long after: the press ends there, unclicked.
    focusLost = loop.FocusChanged().Connect([this](bool focused) {
        if (!focused) CancelPointer();
    });
    paused = loop.PauseChanged().Connect([this](bool isPaused) {
        if (isPaused) CancelPointer();
    });
}

UiSystem::~UiSystem() {
    for (const auto id : hooks) loop.RemoveHook(id);
    // A canvas that outlives this system can then register with another.
    for (Canvas* canvas : canvases) canvas->registered = false;
    if (current == this) current = previous;
}

UiSystem& UiSystem::Current() {
    if (!current) throw std::logic_error("there is no UI system");
    return *current;
}

UiSystem* UiSystem::TryCurrent() {
    return current;
}

void UiSystem::SetScreenSize(glm::ivec2 pixels) {
    // At least one pixel each way, so that ratios to the screen stay finite. Canvases take the new
    // size at their next Refresh.
    screen = glm::max(pixels, glm::ivec2(1));
}

void UiSystem::SetSafeArea(const Rect& pixels) {
    safeArea = pixels;
}

Rect UiSystem::SafeAreaPixels() const {
    const Rect whole{0, 0, float(screen.x), float(screen.y)};
    return safeArea ? safeArea->Intersect(whole) : whole;
}

glm::vec2 UiSystem::FromWindow(glm::vec2 point, glm::vec2 windowSize) const {
    const glm::vec2 size = glm::max(windowSize, glm::vec2(1));
    // Window y runs down, screen y up. In a 400 by 800 window on an 800 by 1600 screen, (100, 200)
    // becomes (200, 1200).
    return {point.x / size.x * screen.x, (1 - point.y / size.y) * screen.y};
}

void UiSystem::SetTheme(std::shared_ptr<const Theme> value) {
    theme = std::move(value);
    if (theme) theme->RegisterRichTextColours();
}

const Theme& UiSystem::GetTheme() const {
    return theme ? *theme : *Theme::BuiltIn();
}

void UiSystem::SetTranslator(std::function<std::string(std::string_view)> fn) {
    translator = std::move(fn);
}

std::string UiSystem::Translate(std::string_view key) const {
    return translator ? translator(key) : std::string(key);
}

void UiSystem::SetTextChecker(std::function<bool(std::string_view)> fn) {
    textChecker = std::move(fn);
}

bool UiSystem::HasText(std::string_view key) const {
    if (textChecker) return textChecker(key);
    const std::string text = Translate(key);
    // Without a checker, a key counts as missing if the translation is the key itself or the key
    // in angle brackets.
    return text != key && text != "<" + std::string(key) + ">";
}

namespace {

void RefreshLabels(const Canvas& canvas) {
    // Nested canvases lie below a root, whose walk reaches their labels as well.
    if (!canvas.IsRoot()) return;
    for (const auto& label : canvas.GetNode()->GetAllInChildren<Label>(true)) {
        label->RefreshTranslation();
    }
}

}  // namespace

void UiSystem::RefreshTexts() {
    // By index, because a canvas registered during the refresh may reallocate the list and would
    // break iterators.
    for (std::size_t i = 0; i < canvases.size(); ++i) RefreshLabels(*canvases[i]);
}

void UiSystem::SetSpriteResolver(std::function<const Sprite*(std::string_view)> fn) {
    spriteResolver = std::move(fn);
    ++spriteGeneration;
}

const Sprite* UiSystem::FindSprite(std::string_view name) const {
    return spriteResolver ? spriteResolver(name) : nullptr;
}

void UiSystem::PlaySound(std::string_view sound) const {
    if (sounds && !sound.empty()) sounds(sound);
}

void UiSystem::Register(Canvas& canvas) {
    if (canvas.registered) return;
    canvas.registered = true;
    // Taken anew on each registration, so a canvas registered again moves in front of others with
    // its order.
    canvas.sequence = ++canvasSequence;
    canvases.push_back(&canvas);
    // A screen hidden while the language changed was left out of the refresh: it reads its
    // texts again as it shows. A keyed label shows its key's text, so this changes nothing else.
    RefreshLabels(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    canvas.registered = false;
    std::erase(canvases, &canvas);
}

int UiSystem::HighestSortOrder() const {
    int highest = 0;
    bool any = false;
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsLayer()) continue;
        // The first layer replaces the initial 0, so orders -5 and -2 give -2. Without layers the
        // result is 0.
        highest = any ? std::max(highest, canvas->SortOrder()) : canvas->SortOrder();
        any = true;
    }
    return highest;
}

// Layout

void UiSystem::UpdateLayout() {
    // The canvases take the screen size first, since the layouts below measure against the root
    // rectangles.
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->Refresh(screen);
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        if (!canvases[i]->IsRoot()) continue;
        if (const auto rect = canvases[i]->GetNode()->Get<RectTransform>()) {
            LayoutTree(*rect, false);
        }
    }
}

void UiSystem::ForceLayout(Node& node) {
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->Refresh(screen);
    if (const auto rect = node.Get<RectTransform>()) LayoutTree(*rect, true);
}

// Works from parent to child, because a child's rectangle depends on its parent's: safe area,
// fitter and layout settle this node before the walk goes down. An inactive node skips its
// subtree, and force is handed on to the Rebuild calls.
void UiSystem::LayoutTree(RectTransform& rect, bool force) {
    Node* node = rect.GetNode();
    if (!node || !node->ActiveSelf()) return;
    const auto& parts = rect.GetParts();
    if (parts.safeArea && parts.safeArea->IsEnabled()) parts.safeArea->Apply();
    if (parts.fitter && parts.fitter->IsEnabled()) parts.fitter->Rebuild(force);
    if (parts.layout && parts.layout->IsEnabled()) parts.layout->Rebuild(force);
    const auto& children = node->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (const auto child = children[i]->Get<RectTransform>()) LayoutTree(*child, force);
    }
}

// Layers

void UiSystem::BuildLayers() {
    layers.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsLayer() || !canvas->GetNode()->IsRunning()) continue;
        const auto rect = canvas->GetNode()->Get<RectTransform>();
        if (!rect) continue;
        layers.push_back({rect.get(), canvas->SortOrder(), canvas->Sequence(),
                          canvas->ScaleFactor(), canvas->Size(), !canvas->IsRoot()});
    }
    // Removes the dead entries first, so the locks below cannot return null.
    std::erase_if(lifted, [](const auto& weak) { return weak.expired(); });
    for (std::size_t i = 0; i < lifted.size(); ++i) {
        const auto rect = lifted[i].lock();
        if (!rect->GetNode() || !rect->GetNode()->IsRunning()) continue;
        const Canvas* canvas = rect->GetCanvas();
        // Scale and size come from a canvas, so a lifted node outside one is left out.
        if (!canvas) continue;
        layers.push_back({rect.get(), rect->LiftOrder(), liftedSequenceBase + i,
                          canvas->ScaleFactor(), canvas->Size(), true});
    }
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

void UiSystem::Lift(Node& node, int order) {
    const auto rect = node.Get<RectTransform>();
    if (!rect) throw std::logic_error("cannot lift " + node.Path() + ": it is no UI node");
    rect->lift = order;
    for (const auto& weak : lifted) {
        // Lifting again changes only the order; the node keeps its place among equals.
        if (weak.lock() == rect) return;
    }
    lifted.push_back(rect);
}

void UiSystem::Unlift(Node& node) {
    const auto rect = node.Get<RectTransform>();
    if (!rect) return;
    rect->lift.reset();
    std::erase_if(lifted, [&](const auto& weak) { return weak.lock() == rect; });
}

// Drawing

void UiSystem::Draw(Renderer2D& renderer, GlyphAtlas& glyphs) {
    BuildLayers();
    glm::vec2 frameSize{-1, -1};
    bool open = false;
    for (const Layer& layer : layers) {
        // Neighbouring layers of one size share a Begin and End. The start value of -1 matches no
        // real size, so the first layer opens a frame.
        if (layer.size != frameSize) {
            if (open) renderer.End();
            renderer.Begin(layer.size, screen);
            frameSize = layer.size;
            open = true;
        }
        UiDrawContext context{renderer, &glyphs, this};
        std::optional<Rect> clip;
        if (layer.nested) {
            const Inherited state = InheritedFrom(*layer.root);
            // Leaves before PushClip, so pushes and pops stay paired.
            if (!state.visible || state.alpha <= 0) continue;
            context.alpha = state.alpha;
            context.greyed = state.greyed;
            clip = state.clip;
        }
        if (clip) renderer.PushClip(*clip);
        DrawTree(*layer.root, context, true);
        if (clip) renderer.PopClip();
    }
    if (open) renderer.End();
}

void UiSystem::DrawTree(const RectTransform& rect, UiDrawContext& context, bool layerRoot) {
    const Node* node = rect.GetNode();
    if (!node || !node->ActiveSelf()) return;
    if (!layerRoot && SortsOnItsOwn(rect)) return;
    const auto& parts = rect.GetParts();
    // A copy, so that what this node adds reaches its subtree but not its siblings.
    UiDrawContext local{context.renderer,  context.glyphs,     this, context.alpha, context.greyed,
                        context.transform, context.transformed};
    if (const float turn = TurnOf(*node); std::abs(turn) > 1e-5f) {
        const Rect& world = rect.WorldRect();
        const glm::vec2 pivot = world.Min() + world.Size() * rect.Pivot();
        // The ancestors' transform stands on the left and so acts last: this node turns about its
        // own pivot first.
        local.transform = context.transform * RotationAbout(pivot, turn);
        local.transformed = true;
    }
    if (parts.group && parts.group->IsEnabled()) {
        local.alpha *= parts.group->alpha;
        local.greyed = local.greyed || parts.group->greyed;
    }
    // Must stay above the clip and mask calls, or an early return would leave one pushed.
    if (local.alpha <= 0.001f) return;
    Graphic* graphic = parts.graphic && parts.graphic->IsEnabled() ? parts.graphic : nullptr;
    const Mask* mask = parts.mask && parts.mask->IsEnabled() ? parts.mask : nullptr;
    if (mask && mask->mode == MaskMode::Rect) {
        context.renderer.PushClip(rect.WorldRect());
    } else if (mask) {
        // The graphic is drawn as the mask's shape, at full alpha and ungreyed, so fading the
        // group does not thin out the mask. Without a graphic nothing is drawn into the shape.
        context.renderer.PushMask();
        if (graphic) {
            UiDrawContext shape{context.renderer, context.glyphs,   this, 1, false,
                                local.transform,  local.transformed};
            DrawGraphic(rect, *graphic, shape);
        }
        context.renderer.EndMaskShape();
    }
    if (graphic && (!mask || mask->showGraphic)) DrawGraphic(rect, *graphic, local);
    const auto& children = node->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (const auto child = children[i]->Get<RectTransform>()) DrawTree(*child, local, false);
    }
    if (mask && mask->mode == MaskMode::Rect) {
        context.renderer.PopClip();
    } else if (mask) {
        context.renderer.PopMask();
    }
}

// Hit-testing

RectTransform* UiSystem::HitTest(glm::vec2 screenPoint) {
    float scale = 1;
    return HitTest(screenPoint, &scale);
}

RectTransform* UiSystem::HitTest(glm::vec2 screenPoint, float* scale) {
    BuildLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        // Layers may differ in scale, so each one converts the pixel point for itself.
        const glm::vec2 point = screenPoint / layer->scale;
        if (layer->nested) {
            const Inherited state = InheritedFrom(*layer->root);
            if (!state.visible || !state.blocks) continue;
            if (state.clip && !state.clip->Contains(point)) continue;
        }
        // The scale is written only on a hit; otherwise the caller's value stays.
        if (RectTransform* hit = HitTree(*layer->root, point, true)) {
            *scale = layer->scale;
            return hit;
        }
    }
    return nullptr;
}

RectTransform* UiSystem::HitTree(RectTransform& rect, glm::vec2 point, bool layerRoot) {
    Node* node = rect.GetNode();
    if (!node || !node->ActiveSelf()) return nullptr;
    if (!layerRoot && SortsOnItsOwn(rect)) return nullptr;
    const auto& parts = rect.GetParts();
    if (parts.group && parts.group->IsEnabled() && !parts.group->blocksRaycasts) return nullptr;
    const Rect& world = rect.WorldRect();
    // Whatever its mode, a mask tests its rectangle here, not its shape.
    if (parts.mask && parts.mask->IsEnabled() && !world.Contains(point)) return nullptr;
    const auto& children = node->Children();
    // Last child first and children before their parent, the reverse of the draw order. With three
    // children the indices run 2, 1, 0, and the test before the decrement keeps the unsigned index
    // from wrapping inside the loop.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (const auto child = children[i]->Get<RectTransform>()) {
            if (RectTransform* hit = HitTree(*child, point, false)) return hit;
        }
    }
    const Graphic* graphic = parts.graphic;
    if (graphic && graphic->IsEnabled() && graphic->raycastTarget && world.Contains(point)) {
        return &rect;
    }
    return nullptr;
}

glm::vec2 UiSystem::ScreenPointOf(const RectTransform& rect, glm::vec2 fraction) const {
    const Canvas* canvas = rect.GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const Rect& world = rect.WorldRect();
    return (world.Min() + world.Size() * fraction) * scale;
}

Rect UiSystem::ScreenRectOf(const RectTransform& rect) const {
    const Canvas* canvas = rect.GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    const Rect& world = rect.WorldRect();
    return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
}

bool UiSystem::IsReachable(const Node& node) {
    const auto rect = node.Get<RectTransform>();
    if (!rect || !node.IsRunning()) return false;
    RectTransform* hit = HitTest(ScreenPointOf(*rect));
    if (!hit) return false;
    const Node* hitNode = hit->GetNode();
    // A hit on a descendant counts, such as a label on its button; one on a covering node does
    // not.
    return hitNode == &node || node.IsAncestorOf(*hitNode);
}

// Pointer input

PointerEvent UiSystem::MakeEvent(glm::vec2 screenPoint) const {
    PointerEvent event;
    event.pointerId = press->pointerId;
    event.position = screenPoint / press->scale;
    event.pressPosition = press->start / press->scale;
    event.delta = (screenPoint - press->last) / press->scale;
    event.pressTimeMs = press->startMs;
    return event;
}

bool UiSystem::IsPressed() const {
    return press != nullptr;
}

std::optional<glm::vec2> UiSystem::PressPoint() const {
    if (!press) return std::nullopt;
    return press->last;
}

void UiSystem::PointerDown(glm::vec2 screenPoint, int pointerId) {
    // One pointer at a time: a second finger is ignored until the first press ends.
    if (press) return;
    // Emitted before the lock is checked, so listeners hear of presses that the interface refuses.
    pointerPressed.Emit(screenPoint);
    if (InputLocked()) return;
    float scale = 1;
    RectTransform* hit = HitTest(screenPoint, &scale);
    // A press that finds no text field passes null and takes the focus away.
    SetFocus(FindTextTarget(hit));
    if (!hit) return;
    press = std::make_unique<Press>();
    press->pointerId = pointerId;
    press->start = press->last = screenPoint;
    press->startMs = loop.Time().RealTimeMs();
    press->scale = scale;
    press->down = FindTarget(hit, PointerDownEvent);
    press->click = FindTarget(hit, PointerClickEvent);
    press->drag = FindTarget(hit, PointerDragEvent);
    press->hold = FindTarget(hit, PointerHoldEvent);
    press->swipe = FindTarget(hit, PointerSwipeEvent);
    std::shared_ptr<Object> keep;
    if (PointerTarget* target = press->down.Get(keep))
        target->OnPointerDown(MakeEvent(screenPoint));
}

void UiSystem::PointerMove(glm::vec2 screenPoint, int pointerId) {
    if (!press || press->pointerId != pointerId) return;
    // Measured in canvas units, so the threshold scales with the interface.
    const float distance = glm::length(screenPoint - press->start) / press->scale;
    std::shared_ptr<Object> keep;
    if (!press->moved && distance > dragThreshold) {
        press->moved = true;
        if (PointerTarget* target = press->drag.Get(keep)) {
            // Set before the call, so a cancel inside OnBeginDrag still sends OnEndDrag.
            press->dragging = true;
            PointerEvent event = MakeEvent(screenPoint);
            target->OnBeginDrag(event);
        }
    }
    // The handler may have ended the press. The move that starts a drag also delivers a first
    // OnDrag.
    if (press && press->dragging) {
        if (PointerTarget* target = press->drag.Get(keep)) target->OnDrag(MakeEvent(screenPoint));
    }
    if (press) press->last = screenPoint;
}

void UiSystem::PointerUp(glm::vec2 screenPoint, int pointerId) {
    if (!press || press->pointerId != pointerId) return;
    // Built while press still exists, since MakeEvent reads it.
    const PointerEvent base = MakeEvent(screenPoint);
    // Released first, so that a handler may open something that takes the next press.
    const std::unique_ptr<Press> ended = std::move(press);
    std::shared_ptr<Object> keep;
    if (PointerTarget* target = ended->down.Get(keep)) target->OnPointerUp(base);
    if (ended->dragging) {
        const auto drop = FindTarget(HitTest(screenPoint), PointerDropEvent);
        // A second hold, because drop.Get overwrites keep and the dragged object must last until
        // OnEndDrag.
        std::shared_ptr<Object> dragKeep;
        PointerTarget* dragged = ended->drag.Get(dragKeep);
        if (PointerTarget* target = drop.Get(keep)) {
            PointerEvent event = base;
            event.dragged = dragged ? ended->drag.node : nullptr;
            target->OnDrop(event);
        }
        if (dragged) dragged->OnEndDrag(base);
    } else if (!ended->clickSuppressed) {
        if (PointerTarget* target = ended->click.Get(keep)) {
            // Tested again after OnPointerUp, which may have changed the tree. The click counts
            // only on the receiver's node or below it, so sliding off a button before the release
            // gives no click.
            RectTransform* over = HitTest(screenPoint);
            const Node* overNode = over ? over->GetNode() : nullptr;
            const Node* clickNode = ended->click.node;
            if (overNode && (overNode == clickNode || clickNode->IsAncestorOf(*overNode))) {
                target->OnPointerClick(base);
            }
        }
    }
    const glm::vec2 travel = (screenPoint - ended->start) / ended->scale;
    const double duration = loop.Time().RealTimeMs() - ended->startMs;
    if (glm::length(travel) >= swipeMinDistance && duration <= swipeMaxMs) {
        if (PointerTarget* target = ended->swipe.Get(keep)) {
            // The longer axis decides, and a tie goes to the horizontal: at scale 2, (-300, 80)
            // pixels are (-150, 40) units, a swipe to the left.
            const SwipeDirection direction =
                std::abs(travel.x) >= std::abs(travel.y)
                    ? (travel.x > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                    : (travel.y > 0 ? SwipeDirection::Up : SwipeDirection::Down);
            target->OnSwipe(direction, base);
        }
    }
    pointerReleased.Emit(screenPoint);
}

// Ends the press without click, drop or swipe. The receivers still get OnPointerUp and OnEndDrag,
// so they can leave their pressed or dragging state.
void UiSystem::CancelPointer() {
    if (!press) return;
    const std::unique_ptr<Press> ended = std::move(press);
    // The press is already moved out here, so MakeEvent cannot be used.
    const PointerEvent base = [&] {
        PointerEvent event;
        event.pointerId = ended->pointerId;
        event.position = event.pressPosition = ended->last / ended->scale;
        return event;
    }();
    std::shared_ptr<Object> keep;
    if (PointerTarget* target = ended->down.Get(keep)) target->OnPointerUp(base);
    if (ended->dragging) {
        if (PointerTarget* target = ended->drag.Get(keep)) target->OnEndDrag(base);
    }
    pointerCancelled.Emit();
}

void UiSystem::CheckHold() {
    if (!press || press->dragging || press->moved || press->held) return;
    if (loop.Time().RealTimeMs() - press->startMs < holdMs) return;
    std::shared_ptr<Object> keep;
    PointerTarget* target = press->hold.Get(keep);
    if (!target) return;
    // Set before the call, so one press gives one hold.
    press->held = true;
    // A handler that returns true swallows the click; it may also have ended the press, hence the
    // second test.
    if (target->OnHold(MakeEvent(press->last)) && press) press->clickSuppressed = true;
}

void UiSystem::Wheel(glm::vec2 screenPoint, glm::vec2 steps) {
    if (InputLocked()) return;
    float scale = 1;
    RectTransform* hit = HitTest(screenPoint, &scale);
    const auto found = FindTarget(hit, PointerScrollEvent);
    std::shared_ptr<Object> keep;
    if (PointerTarget* target = found.Get(keep)) {
        PointerEvent event;
        event.position = event.pressPosition = screenPoint / scale;
        event.scroll = steps;
        target->OnScroll(event);
    }
}

// Text input

void UiSystem::SetFocus(Component* target) {
    const auto old = focus.lock();
    if (old.get() == target) return;
    // Cleared before the old target hears of it, so Focused is null when its OnFocusChanged
    // begins.
    focus.reset();
    const bool wasText = old && dynamic_cast<TextTarget*>(old.get());
    if (old && !old->IsDestroyed()) {
        if (auto* text = dynamic_cast<TextTarget*>(old.get())) text->OnFocusChanged(false);
    }
    if (target) {
        focus = target->weak_from_this();
        if (auto* text = dynamic_cast<TextTarget*>(target)) text->OnFocusChanged(true);
    }
    // Read again, because a handler may have moved the focus. The listener hears only changes
    // between text and no text, so going from one field to another does not call it.
    const bool isText = Focused() && dynamic_cast<TextTarget*>(Focused());
    if (wasText != isText && textInputListener) textInputListener(isText);
}

Component* UiSystem::Focused() const {
    const auto found = focus.lock();
    return found && !found->IsDestroyed() ? dynamic_cast<Component*>(found.get()) : nullptr;
}

void UiSystem::TextInput(std::string_view utf8) {
    const auto held = focus.lock();
    if (!held || held->IsDestroyed() || InputLocked()) return;
    if (auto* text = dynamic_cast<TextTarget*>(held.get())) text->OnTextInput(utf8);
}

void UiSystem::KeyDown(UiKey key) {
    if (InputLocked()) return;
    const auto held = focus.lock();
    if (held && !held->IsDestroyed()) {
        if (auto* text = dynamic_cast<TextTarget*>(held.get())) {
            // A focused text field takes the key, and keyPressed listeners do not hear of it.
            text->OnKey(key);
            return;
        }
    }
    keyPressed.Emit(key);
}

void UiSystem::LetterKeyDown(char letter) {
    const auto held = focus.lock();
    // With a text field focused the letter is dropped here, so typing into it does not set off
    // letterKeyPressed listeners.
    if (held && !held->IsDestroyed() && dynamic_cast<TextTarget*>(held.get())) return;
    if (InputLocked()) return;
    letterKeyPressed.Emit(letter);
}

void UiSystem::Unlock() {
    if (lockCount > 0) --lockCount;
}

}  // namespace Velkar::Engine
