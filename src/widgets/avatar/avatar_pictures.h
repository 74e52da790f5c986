// A player's picture as every list of players shows it: an avatar ("CHAR_" + a hero id) inside
// a frame (an item id beginning "FRAME"). The static members turn ids into sprites.
#pragma once

#include <string>
#include <string_view>

namespace Velkar {

namespace Engine {
struct Sprite;
}  // namespace Engine

class AvatarPictures {
public:
    static constexpr std::string_view AvatarCharacterPrefix = "CHAR_";
    static constexpr std::string_view FrameAvatarCharacterPrefix = "FRAME";
    static constexpr std::string_view DefaultAvatarId = "CHAR_CH01";
    static constexpr std::string_view DefaultFrameId = "FRAME01";

    static std::string AvatarIdFromCharacterId(std::string_view characterId);
    static std::string CharacterIdFromAvatarId(std::string_view avatarId);
    static bool IsAvatarIdValid(std::string_view avatarId);
    static bool IsFrameAvatarIdValid(std::string_view frameId);
    // The hero's square icon; null for an empty or malformed id.
    static const Engine::Sprite* GetAvatarById(std::string_view avatarId);
    // The hero's large card.
    static const Engine::Sprite* GetBigAvatarById(std::string_view avatarId);
    // The frame's sprite; the default frame for an empty id, null for a malformed one.
    static const Engine::Sprite* GetFrameAvatarById(std::string_view frameId);
};

}  // namespace Velkar
