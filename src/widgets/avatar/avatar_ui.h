// The small player picture: a hero portrait in a frame, with an optional level.
#pragma once

#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar {

// Placed by the top bar and by every row that shows a player (guild, arena, friends, rankings)
// through <Include layout="widgets/avatar_ui"/>; `SetData` fills it.
class AvatarUi : public Engine::Component {
public:
    VELKAR_CLONE(AvatarUi)

    // An empty avatar id hides the portrait and the level; level 0 shows no level. The frame
    // always shows, the default one for an empty id.
    void SetData(const std::string& avatarId, int lvl, const std::string& frameId);

    bool PortraitShown() const;
    bool LevelShown() const;
    const std::string& ShownFrame() const { return shownFrame; }

private:
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Node, lvlObject);
    VELKAR_BIND(Engine::UiImage, frameImage);
    VELKAR_BIND(Engine::Label, lvlText);
    std::string shownFrame;
};

}  // namespace Velkar
