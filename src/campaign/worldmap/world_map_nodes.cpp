/*
 * Builds and drives the figures on the world map's strip out of simple primitives. MakeTemplate
 * makes a node to copy from, and SetData then gives each copy its stage and look. Chests keep
 * their stage in the node's name and swing their lid with a tween when their status changes.
 * ScrollHandler remembers the chest under a press and taps it on release.
 */
#include "campaign/worldmap/world_map_nodes.h"

#include <cstdlib>
#include <string>

#include "campaign/worldmap/world_map_scenery.h"
#include "core/progress/progress_utils.h"
#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/collider3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/render3d/scene/world_text.h"
#include "engine/scene/node.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/theme/theme.h"

namespace Velkar {
namespace {

using WorldMapRules::ClaimStatus;
using WorldMapRules::NodeSprite;
using WorldMapScenery::MeshNode;
using WorldMapScenery::Rgb;

// Turns the size from NodeLabelSize into a text height: "1-4" has size 1.75 and stands 0.35 high,
// "3-12" has 1.5 and stands 0.3.
constexpr float kLabelScale = 0.2f;

// The node sprites stand as small lit figures on the path.
struct NodeLookParts {
    glm::vec4 base;
    float radius;
    bool flag;
    glm::vec4 flagColour;
};

// Only boss stages still to be won carry a flag. BossPass serves ordinary cleared stages too,
// since NodeLookOf gives it to every cleared stage. The last return covers a value outside the
// listed ones.
NodeLookParts PartsOf(NodeSprite sprite) {
    switch (sprite) {
        case NodeSprite::NormalCurrent:
            return {Rgb(0xffd24a), 0.2f, false, {}};
        case NodeSprite::NormalNotPass:
            return {Rgb(0x8a94a8), 0.14f, false, {}};
        case NodeSprite::BossPass:
            return {Rgb(0x4ac86a), 0.16f, false, {}};
        case NodeSprite::BossCurrent:
            return {Rgb(0xffb02a), 0.28f, true, Rgb(0xff3a3a)};
        case NodeSprite::BossNotPass:
            return {Rgb(0xb8443a), 0.24f, true, Rgb(0x6a1a1a)};
    }
    return {Rgb(0xffffff), 0.15f, false, {}};
}

}  // namespace

// ---- NodeConfig -------------------------------------------------------------------------------

std::shared_ptr<Engine::Node> NodeConfig::MakeTemplate() {
    auto node = Engine::Make<Engine::Node>("NodeConfig");
    node->Add<NodeConfig>();
    auto label = node->CreateChild("label");
    label->SetLocalPosition({0, 0.12f, -0.05f});
    auto text = label->Add<Engine::WorldText>();
    text->upright = true;
    // Without a UI system the text keeps its default style, so the template can be built without
    // one.
    if (auto* ui = Engine::UiSystem::TryCurrent()) text->SetStyle(ui->GetTheme().Text("heading"));
    node->SetTemplate(true);
    return node;
}

// Call it once for each copied node: the base, pole and flag are added as new children and none
// from an earlier call is removed.
void NodeConfig::SetData(int areaStage, NodeSprite look, bool isShowText) {
    AreaStageValue = areaStage;
    sprite = look;
    textShown = isShowText;
    Engine::Node& node = *GetNode();
    const NodeLookParts parts = PartsOf(look);
    auto base = MeshNode("base", Engine::Primitives::Cylinder(parts.radius, parts.radius * 0.9f,
                                                              0.08f, 16, parts.base));
    node.AddChild(base);
    if (parts.flag) {
        auto pole =
            MeshNode("pole", Engine::Primitives::Cylinder(0.02f, 0.02f, 0.6f, 6, Rgb(0xe0d8c0)));
        // Raised by half its height of 0.6, so that it stands on the path. The flag beside it,
        // 0.16 high around 0.52, ends level with the pole's top at 0.6.
        pole->SetLocalPosition({0, 0.3f, 0});
        node.AddChild(pole);
        auto flag =
            MeshNode("flag", Engine::Primitives::Box({0.26f, 0.16f, 0.02f}, parts.flagColour));
        flag->SetLocalPosition({0.14f, 0.52f, 0});
        node.AddChild(flag);
    }
    if (auto label = node.Find("label")) label->SetActive(isShowText);
    // Has to follow the assignment of AreaStageValue, from which the label and the node's name are
    // made.
    SetData();
}

void NodeConfig::SetData() {
    const std::string text = Utilities::AreaStageToString(AreaStageValue);
    if (auto label = GetNode()->Find("label")) {
        auto world = label->Get<Engine::WorldText>();
        world->SetText(text);
        world->height = WorldMapRules::NodeLabelSize(text) * kLabelScale;
    }
    GetNode()->SetName(text);
}

// ---- TreasureNode -----------------------------------------------------------------------------

std::shared_ptr<Engine::Node> TreasureNode::MakeTemplate() {
    auto node = Engine::Make<Engine::Node>("TreasureNode");
    node->Add<TreasureNode>();
    node->AddChild(MeshNode(
        "chest", Engine::Primitives::RoundedBox({0.42f, 0.26f, 0.3f}, 0.04f, 3, Rgb(0x8a5a2a))));
    node->Find("chest")->SetLocalPosition({0, 0.13f, 0});
    // The lid turns around this empty node at the chest's back edge: z -0.15 is half the depth of
    // 0.3, and y 0.26 the chest's height. The mesh is moved forward by the same 0.15, so it lies
    // centred over the chest when closed.
    auto hinge = node->CreateChild("lid");
    hinge->SetLocalPosition({0, 0.26f, -0.15f});
    auto lid = MeshNode(
        "lidMesh", Engine::Primitives::RoundedBox({0.44f, 0.1f, 0.32f}, 0.04f, 3, Rgb(0xc8902a)));
    lid->SetLocalPosition({0, 0.05f, 0.15f});
    hinge->AddChild(lid);
    auto glow = MeshNode("glow", Engine::Primitives::Sphere(0.16f, 12, 8, Rgb(0xfff0a0)));
    glow->SetLocalPosition({0, 0.3f, 0});
    glow->Get<Engine::MeshRenderer>()->OwnMaterial()->EnableKeyword("UNLIT");
    node->AddChild(glow);
    auto dot = MeshNode("reddot", Engine::Primitives::Sphere(0.07f, 10, 6, Rgb(0xff2a2a)));
    dot->SetLocalPosition({0.2f, 0.5f, 0});
    dot->Get<Engine::MeshRenderer>()->OwnMaterial()->EnableKeyword("UNLIT");
    node->AddChild(dot);
    // Larger than the chest, to be easier to hit: it reaches from y -0.15 to 0.65 and so takes in
    // the red dot too.
    auto collider = node->Add<Engine::Collider3D>();
    collider->shape = Engine::Collider3D::Shape::Box;
    collider->center = {0, 0.25f, 0};
    collider->size = {0.9f, 0.8f, 0.9f};
    node->SetTemplate(true);
    return node;
}

namespace {
// Degrees around the hinge's x axis, with 0 as closed; negative angles lift the front of the lid.
constexpr float kLidAjar = -18.f;
constexpr float kLidOpen = -110.f;
constexpr double kLidSwingSeconds = 0.45;
}  // namespace

void TreasureNode::SetData(int stage, std::function<void()> action) {
    GetNode()->SetName(std::to_string(stage));
    OnClick = std::move(action);
}

// The name written by SetData is the only place the stage is kept, so renaming the node changes
// the stage. A name that does not start with a number, such as the template's, reads as 0.
int TreasureNode::AreaStageValue() const {
    return std::atoi(GetNode()->Name().c_str());
}

void TreasureNode::SetStatus(ClaimStatus value) {
    status = value;
    playAnimation(value);
    if (auto dot = GetNode()->Find("reddot")) dot->SetActive(value == ClaimStatus::Claimable);
}

void TreasureNode::playAnimation(ClaimStatus value) {
    const float target = value == ClaimStatus::Claimed     ? kLidOpen
                         : value == ClaimStatus::Claimable ? kLidAjar
                                                           : 0.f;
    if (auto glow = GetNode()->Find("glow")) glow->SetActive(value == ClaimStatus::Claimable);
    auto lidNode = GetNode()->Find("lid");
    // The running swing is stopped before anything else, or two tweens would write lidAngle at
    // once. As lidAngle follows each step, a new swing starts where the last one stopped: from -10
    // on the way to -18, a claim swings on to -110.
    lid.Kill();
    if (!lidNode) return;
    // A chest built in a state stands in it; a change of state swings the lid there.
    if (!GetNode()->ActiveInHierarchy() || lidAngle == target) {
        lidAngle = target;
        lidNode->SetLocalEulerDegrees({lidAngle, 0, 0});
        return;
    }
    // The callback must not keep the lid node alive, so it holds a weak pointer and skips a node
    // that is gone. It also captures this, which is why the tween is linked to the component.
    // OutBack carries the lid a little past its target before it settles.
    std::weak_ptr<Engine::Node> weak = lidNode;
    lid = Engine::TweenFloat(lidAngle, target, kLidSwingSeconds,
                             [this, weak](float angle) {
                                 lidAngle = angle;
                                 if (const auto node = weak.lock())
                                     node->SetLocalEulerDegrees({angle, 0, 0});
                             })
              .SetEase(Engine::Ease::OutBack)
              .SetLink(*this);
}

float TreasureNode::LidAngle() const {
    return lidAngle;
}

bool TreasureNode::RedDotShown() const {
    auto dot = GetNode()->Find("reddot");
    // Asks for the dot's own switch, so the answer does not depend on whether a parent is hidden.
    return dot && dot->ActiveSelf();
}

void TreasureNode::OnTapClick() {
    if (OnClick) OnClick();
}

// ---- ScrollHandler ----------------------------------------------------------------------------

void ScrollHandler::OnPointerDown(glm::vec2 canvasPoint) {
    // With no findButton set, or no chest at the point, the press is still tracked but taps
    // nothing.
    currentClick = findButton ? findButton(canvasPoint) : nullptr;
    pointering = true;
}

void ScrollHandler::OnPointerUp() {
    // Locking keeps the chest alive through the tap. A destroyed chest can still be held
    // elsewhere, hence the extra IsDestroyed check, and a release without a press forwards
    // nothing.
    const auto taken = currentClick.lock();
    const bool forward = pointering && taken && !taken->IsDestroyed();
    pointering = false;
    currentClick.reset();
    // Tapped last, after the press has been cleared, so an action that leads back into this
    // handler finds no press pending.
    if (forward) taken->OnTapClick();
}

}  // namespace Velkar
