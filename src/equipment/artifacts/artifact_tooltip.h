// The artifact hold tooltip: an artifact's name, picture, stats and passive skills at one level,
// shown next to the touched cell above every screen.
#pragma once

#include <memory>
#include <string>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/graphics/label.h"
#include "equipment/artifacts/artifact_views.h"

namespace Velkar {

struct ArtifactModel;

class ArtifactEquipmentTooltip : public Engine::Component {
public:
    VELKAR_CLONE(ArtifactEquipmentTooltip)
    static constexpr std::string_view kLayout = "equipment/artifacts/artifact_tooltip";

    // Shows the tooltip for an artifact at a level; the panel is sized a frame later, once the
    // passive skills have been placed.
    void Show(const std::string& artifactId, int level);
    const Engine::Ref<ArtifactModel>& Shown() const { return artifactModel; }
    const Artifact::ArtifactInfoAttributesView& Attributes() const { return *attributesView; }
    const Artifact::ArtifactInfoPowersView& Powers() const { return *powersView; }
    float MinimumHeight() const;

private:
    Engine::Task<> SetDataView();

    Engine::Ref<ArtifactModel> artifactModel;

    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Artifact::ArtifactCardView, artifactEquipmentView);
    VELKAR_BIND(Artifact::ArtifactInfoAttributesView, attributesView);
    VELKAR_BIND(Artifact::ArtifactInfoPowersView, powersView);
    VELKAR_BIND(Engine::Node, layoutElement);
};

}  // namespace Velkar
