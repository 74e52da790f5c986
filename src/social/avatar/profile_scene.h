// Avatar and frame ids of player pictures, the sprites they name, and the requests that store the
// player's choice.
#pragma once

#include <string>
#include <string_view>

#include "engine/task/task.h"

namespace Velkar {

namespace Engine {
struct Sprite;
}

// A picture is an avatar ("CHAR_" + a hero id) inside a frame (an item id beginning "FRAME").
// The profile screen and every list of players use these; the choice is kept on the server.
class ProfileScene {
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

    // Writes the choice into the save at once and sends it; a confirmed choice is not sent
    // again. A refusal shows the common error box.
    static Engine::Task<> RequestChangeAvatar(std::string avatarId);
    static Engine::Task<> RequestChangeFrameAvatar(std::string frameId);
    // The fallback when the saved avatar's hero is not in the library; does not wait.
    static void RequestChangeAvatarToDefault();

    // The last change was confirmed by the server (whole run).
    static inline bool isLoaded = false;
    static inline bool isFrameLoaded = false;
};

}  // namespace Velkar
