/*
 * Fills the portrait, level and frame from ids that AvatarPictures resolves. The portrait and
 * level depend on the avatar id, while the frame is set on every call.
 */
#include "widgets/avatar/avatar_ui.h"

#include "engine/scene/node.h"
#include "widgets/avatar/avatar_pictures.h"

namespace Velkar {

void AvatarUi::SetData(const std::string& avatarId, int lvl, const std::string& frameId) {
    if (avatarId.empty()) {
        if (lvlObject) lvlObject->SetActive(false);
        avatarImage->GetNode()->SetActive(false);
    } else {
        avatarImage->GetNode()->SetActive(true);
        if (const Engine::Sprite* sprite = AvatarPictures::GetAvatarById(avatarId)) {
            avatarImage->SetSprite(*sprite);
        } else {
            // Cells may be filled again, so an unresolved id must replace the previous player's
            // sprite.
            avatarImage->SetSprite(std::string(""));
        }
        const bool showLevel = lvl != 0;
        if (lvlObject) lvlObject->SetActive(showLevel);
        lvlText->SetText(showLevel ? std::to_string(lvl) : "???");
    }
    // Stores the id in use, not the sprite found, so ShownFrame reports it even when the lookup
    // gives null.
    shownFrame = frameId.empty() ? std::string(AvatarPictures::DefaultFrameId) : frameId;
    if (const Engine::Sprite* frame = AvatarPictures::GetFrameAvatarById(shownFrame)) {
        frameImage->SetSprite(*frame);
    } else {
        frameImage->SetSprite(std::string(""));
    }
}

bool AvatarUi::PortraitShown() const {
    return avatarImage->GetNode()->ActiveSelf();
}

bool AvatarUi::LevelShown() const {
    return lvlObject && lvlObject->ActiveSelf();
}

}  // namespace Velkar
