// The artifact changes the server makes: blessing a hero, taking one off, moving a full
// artifact's blessing between heroes, raising a level and selling fragments. A refusal shows the
// error box and leaves the save as it was; an accepted change stores the server's record of the
// artifact (a new object: holders of the old one keep the old values) and updates the heroes.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/task/task.h"

namespace Velkar {

struct ArtifactModel;
struct SellArtifactFragmentRequest;

namespace ArtifactServerHandler {

// Each change answers whether the server accepted it, so that callers tell a refusal (whose error
// box has been shown) from a success.

// `heroIds`: the artifact's heroes with `currentHeroId` appended.
Engine::Task<bool> EquipArtifact(Engine::Ref<ArtifactModel> artifact,
                                 std::vector<std::string> heroIds, std::string currentHeroId);
Engine::Task<bool> RemoveArtifact(Engine::Ref<ArtifactModel> artifact, std::string genIdHeroRemove);
// `heroIds`: the artifact's heroes with the first `swappedHeroId` replaced by `currentHeroId`.
Engine::Task<bool> SwapArtifact(Engine::Ref<ArtifactModel> artifact,
                                std::vector<std::string> heroIds, std::string currentHeroId,
                                std::string swappedHeroId);
// True when the server raised the artifact; the record passed in keeps its old level.
Engine::Task<bool> LevelUpArtifact(Engine::Ref<ArtifactModel> artifact);
// Shows what the sale yielded and completes once that popup has closed.
Engine::Task<> SellArtifactFragment(SellArtifactFragmentRequest request);

}  // namespace ArtifactServerHandler

}  // namespace Velkar
