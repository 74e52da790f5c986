// The artifact's picture with its level stars, its stats at a level and its passive skills
// with their state: the parts the artifact popups, the tooltip and the upgrade screen share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/screens/gear_lines.h"

namespace Velkar {

struct ArtifactModel;

namespace Artifact {

// The icon and five stars, the first `level` of them lit; no stars at level 0. What a tap does
// is chosen per placement: the first flag set decides, and a cell with none lets taps through.
class ArtifactCardView : public Engine::Component {
public:
    VELKAR_CLONE(ArtifactCardView)
    static constexpr int kStars = 5;
    void SetDataView(const std::string& artifactId, int level);
    const std::string& ArtifactId() const { return artifactId; }
    int Level() const { return level; }

    // The player's own artifact of this kind, in its popup (bag cells).
    bool isShowPopupInfo = false;
    // The hold tooltip at the shown level.
    bool isShowArtifactToolTip = false;
    // A preview popup at level 0, for an artifact the player may not own.
    bool isShowPopupDetail = false;
    void OnClickArtifact();

protected:
    void OnAwake() override;

private:
    std::string artifactId;
    int level = 0;
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(EquipmentStarsView, starsView);
    VELKAR_BIND(Engine::Button, button);
};

class ArtifactInfoAttributesView : public Engine::Component {
public:
    VELKAR_CLONE(ArtifactInfoAttributesView)
    void ShowArtifactAttributes(const ArtifactModel& artifact);
    std::vector<std::string> Lines() const;

private:
    VELKAR_BIND(Engine::Node, statList);
};

class ArtifactInfoPowersView : public Engine::Component {
public:
    VELKAR_CLONE(ArtifactInfoPowersView)
    void ShowArtifactPowers(const ArtifactModel& artifact);
    const std::vector<std::shared_ptr<SkillUnlockView>>& Views() const { return skillUnlockViews; }
    int ShownCount() const;

private:
    std::vector<std::shared_ptr<SkillUnlockView>> skillUnlockViews;
    VELKAR_BIND(Engine::Node, skillList);
    VELKAR_BIND(SkillUnlockView, skillUnlockView);
};

}  // namespace Artifact

}  // namespace Velkar
