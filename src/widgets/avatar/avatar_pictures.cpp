/*
 * Builds and takes apart prefixed avatar ids and resolves them to sprites. The two avatar lookups
 * check the prefix, strip it and ask the icon manager for the remaining hero id, while frames go
 * to the resource manager under their whole id. A malformed id is logged and gives null, and a
 * manager that does not exist gives null without a log.
 */
#include "widgets/avatar/avatar_pictures.h"

#include "engine/log/log.h"
#include "screens/assets/resource_manager.h"
#include "screens/icons/icon_manager.h"

namespace Velkar {

std::string AvatarPictures::AvatarIdFromCharacterId(std::string_view characterId) {
    return std::string(AvatarCharacterPrefix) + std::string(characterId);
}

std::string AvatarPictures::CharacterIdFromAvatarId(std::string_view avatarId) {
    // An id no longer than the prefix has nothing after it, and substr would throw on a shorter
    // one. The prefix itself is not compared here: callers check it first with IsAvatarIdValid.
    // "CHAR_CH01" gives "CH01".
    if (avatarId.size() <= AvatarCharacterPrefix.size()) return {};
    return std::string(avatarId.substr(AvatarCharacterPrefix.size()));
}

bool AvatarPictures::IsAvatarIdValid(std::string_view avatarId) {
    return avatarId.starts_with(AvatarCharacterPrefix);
}

bool AvatarPictures::IsFrameAvatarIdValid(std::string_view frameId) {
    return frameId.starts_with(FrameAvatarCharacterPrefix);
}

const Engine::Sprite* AvatarPictures::GetAvatarById(std::string_view avatarId) {
    if (avatarId.empty()) return nullptr;
    if (!IsAvatarIdValid(avatarId)) {
        LogWarning(Engine::LogChannel::General, "Avatar not found for id: {}", avatarId);
        return nullptr;
    }
    IconManager* icons = IconManager::TryInstance();
    return icons ? icons->GetCharacterIcon(CharacterIdFromAvatarId(avatarId)) : nullptr;
}

const Engine::Sprite* AvatarPictures::GetBigAvatarById(std::string_view avatarId) {
    if (avatarId.empty()) return nullptr;
    if (!IsAvatarIdValid(avatarId)) {
        LogWarning(Engine::LogChannel::General, "Avatar not found for id: {}", avatarId);
        return nullptr;
    }
    IconManager* icons = IconManager::TryInstance();
    return icons ? icons->GetCharacterBigCard(CharacterIdFromAvatarId(avatarId)) : nullptr;
}

const Engine::Sprite* AvatarPictures::GetFrameAvatarById(std::string_view frameId) {
    // Unlike an avatar id, an empty frame id is accepted and falls through to the default frame
    // below.
    if (!frameId.empty() && !IsFrameAvatarIdValid(frameId)) {
        LogWarning(Engine::LogChannel::General, "Avatar not found for id: {}", frameId);
        return nullptr;
    }
    ResourceManager* resources = ResourceManager::TryInstance();
    if (!resources) return nullptr;
    return resources->FindSprite(frameId.empty() ? DefaultFrameId : frameId);
}

}  // namespace Velkar
