/*
 * Sends artifact changes to the server and mirrors the accepted ones into the save. Equip, remove
 * and swap share ChangeSlots, which sends the artifact's complete new hero list and hands back the
 * server's record. The link between hero and artifact is stored twice, as the artifact's `heroes`
 * and as the hero card's `artifactId`, so these three functions update both sides. They do it
 * after the await, once the answer is known to be good.
 */
#include "equipment/artifacts/artifact_server_handler.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace ArtifactServerHandler {

namespace {

// The genId has to be that of an owned hero: the card is dereferenced at once, and there is no
// result for an unknown id.
InventoryCharacterCard& Hero(const std::string& genId) {
    return *GameData::Save().inventory->characterCards.At(genId);
}

// Removes one occurrence: "a" taken from [a, b, a] leaves [b, a]. A missing value changes nothing.
void EraseFirst(std::vector<std::string>& list, const std::string& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

// Sends the heroes an artifact is to have; the server's artifact, or empty after its refusal
// was shown.
Engine::Task<Engine::Ref<ArtifactModel>> ChangeSlots(std::string artifactId,
                                                     std::vector<std::string> heroIds) {
    ChangeArtifactSlotRequest request;
    request.artifactId = std::move(artifactId);
    request.heroIds = std::move(heroIds);
    const ChangeArtifactSlotResponse answer = co_await EquipmentRequests::ChangeArtifact(request);
    // An answer without an artifact counts as a refusal even if it did not fail, because the
    // callers store the record and read its heroes.
    if (answer.Failed() || !answer.artifact) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return Engine::Ref<ArtifactModel>{};
    }
    co_return answer.artifact;
}

}  // namespace

Engine::Task<bool> EquipArtifact(Engine::Ref<ArtifactModel> artifact,
                                 std::vector<std::string> heroIds, std::string currentHeroId) {
    const Engine::Ref<ArtifactModel> changed =
        co_await ChangeSlots(artifact->id, std::move(heroIds));
    if (!changed) co_return false;
    User& save = GameData::Save();
    // The request names only the new artifact, so the former one's list is mended here, in place.
    // This has to come before the loop below overwrites the hero's artifactId, the only pointer to
    // the former artifact. Example: h1 moves from A [h1, h2] to B [h3]; A becomes [h2], B is
    // stored as [h3, h1], and the cards of h3 and h1 both name B.
    InventoryCharacterCard& current = Hero(currentHeroId);
    // The hero leaves its former artifact.
    if (!current.artifactId.empty())
        if (const auto* former = save.artifacts.Find(current.artifactId); former && *former)
            EraseFirst((*former)->heroes, currentHeroId);
    save.artifacts.Set(artifact->id, changed);
    for (const std::string& genId : changed->heroes) Hero(genId).artifactId = changed->id;
    co_return true;
}

Engine::Task<bool> RemoveArtifact(Engine::Ref<ArtifactModel> artifact,
                                  std::string genIdHeroRemove) {
    // A copy, so that a refusal leaves the save's own list untouched.
    std::vector<std::string> heroes = GameData::Save().artifacts.At(artifact->id)->heroes;
    EraseFirst(heroes, genIdHeroRemove);
    const Engine::Ref<ArtifactModel> changed =
        co_await ChangeSlots(artifact->id, std::move(heroes));
    if (!changed) co_return false;
    const auto& kept = changed->heroes;
    // Compares the old heroes with those the server kept, and clears the card of each one that is
    // gone: [h1, h2] against [h2] clears h1.
    for (const std::string& genId : artifact->heroes)
        if (std::find(kept.begin(), kept.end(), genId) == kept.end())
            Hero(genId).artifactId.clear();
    GameData::Save().artifacts.Set(artifact->id, changed);
    co_return true;
}

Engine::Task<bool> SwapArtifact(Engine::Ref<ArtifactModel> artifact,
                                std::vector<std::string> heroIds, std::string currentHeroId,
                                std::string swappedHeroId) {
    const Engine::Ref<ArtifactModel> changed =
        co_await ChangeSlots(artifact->id, std::move(heroIds));
    if (!changed) co_return false;
    User& save = GameData::Save();
    InventoryCharacterCard& current = Hero(currentHeroId);
    InventoryCharacterCard& swapped = Hero(swappedHeroId);
    // A current hero without an artifact simply takes the place, and the swap at the end leaves
    // the other hero with an empty id. Otherwise the two trade. Example: h3 from B [h3] takes the
    // place of h1 in A [h1, h2]; A is stored as [h3, h2], B becomes [h1], h3 names A and h1 names
    // B.
    if (current.artifactId.empty()) {
        save.artifacts.Set(artifact->id, changed);
    } else {
        save.artifacts.Set(swapped.artifactId, changed);
        // The swapped hero takes the current hero's place in its former artifact.
        if (const auto* former = save.artifacts.Find(current.artifactId); former && *former) {
            auto& list = (*former)->heroes;
            const auto found = std::find(list.begin(), list.end(), currentHeroId);
            if (found != list.end()) *found = swappedHeroId;
        }
    }
    // Comes last, since the lines above still need both ids as they were before the trade.
    std::swap(current.artifactId, swapped.artifactId);
    co_return true;
}

Engine::Task<bool> LevelUpArtifact(Engine::Ref<ArtifactModel> artifact) {
    ServerManager& server = ServerManager::Instance();
    LevelUpArtifactRequest request;
    request.artifactId = artifact->id;
    // Asks for a target level, not a step: a record at level 3 requests 4, so the caller should
    // pass the current record.
    request.newLevel = artifact->level + 1;
    const LevelUpArtifactResponse answer = co_await EquipmentRequests::LevelUpArtifact(request);
    if (answer.Failed() || !answer.artifact) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    server.HandleRewardResponse(answer);
    GameData::Save().artifacts.Set(artifact->id, answer.artifact);
    co_return true;
}

// The request is taken by value so that it lives in the coroutine's frame while the server is
// awaited.
Engine::Task<> SellArtifactFragment(SellArtifactFragmentRequest request) {
    ServerManager& server = ServerManager::Instance();
    const SellArtifactFragmentResponse answer =
        co_await EquipmentRequests::SellArtifactFragment(request);
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    data->DictRewardItems = answer.rewards;
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), data);
}

}  // namespace ArtifactServerHandler

}  // namespace Velkar
