// The pieces standing on the world map's strip: a stage node, a treasure chest, and the swipe
// surface's hand-over of a press to the chest under it.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "campaign/worldmap/world_map_rules.h"
#include "engine/animation/tween/tween.h"
#include "engine/scene/component.h"

namespace Velkar {

// A stage node on the strip.
class NodeConfig : public Engine::Component {
public:
    VELKAR_CLONE(NodeConfig)
    // The node every stage node is copied from: a labelled stand on the path.
    static std::shared_ptr<Engine::Node> MakeTemplate();
    void SetData(int areaStage, WorldMapRules::NodeSprite sprite, bool isShowText);
    // Labels the node with its stage ("3-12") and names it so.
    void SetData();
    int AreaStageValue = 0;
    WorldMapRules::NodeSprite Sprite() const { return sprite; }
    bool TextShown() const { return textShown; }
    std::function<void()> OnClick;

private:
    WorldMapRules::NodeSprite sprite = WorldMapRules::NodeSprite::NormalNotPass;
    bool textShown = false;
};

// A chest on the strip; its stage is its node's name.
class TreasureNode : public Engine::Component {
public:
    VELKAR_CLONE(TreasureNode)
    using ClaimStatus = WorldMapRules::ClaimStatus;
    // The chest every treasure is copied from: box, hinged lid, glow, red dot and a collider.
    static std::shared_ptr<Engine::Node> MakeTemplate();

    void SetData(int stage, std::function<void()> action);
    void SetStatus(ClaimStatus value);
    // Plays the chest's state: closed, lid ajar and glowing, wide open.
    void playAnimation(ClaimStatus value);
    // The lid's opening in degrees, as drawn now.
    float LidAngle() const;
    void OnTapClick();
    int AreaStageValue() const;
    ClaimStatus Status() const { return status; }
    bool RedDotShown() const;
    std::function<void()> OnClick;

private:
    ClaimStatus status = ClaimStatus::NotClaimable;
    float lidAngle = 0;
    Tween lid;
};

// The map's swipe surface passes a press on to the chest under it: the chest taken when the
// finger went down is tapped when it comes up, even when the press turned into a swipe.
class ScrollHandler : public Engine::Component {
public:
    VELKAR_CLONE(ScrollHandler)
    // The chest at a canvas point, or null.
    std::function<std::shared_ptr<TreasureNode>(glm::vec2)> findButton;

    void OnPointerDown(glm::vec2 canvasPoint);
    void OnPointerUp();
    bool Pointering() const { return pointering; }

private:
    std::weak_ptr<TreasureNode> currentClick;
    bool pointering = false;
};

}  // namespace Velkar
