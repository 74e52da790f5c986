/*
 * Decides who receives the back key. Holders place keyed blocks, and while at least one stands,
 * OnBackKey hands the key only to a sheet that has claimed it over the loading. With no block it
 * consults the pending server request, the added blockers, the scene manager, the transition
 * shield and the interceptor in that order, and ends at the front controller. BackKeyBlock ties
 * one key to a scope, and a file-level pointer set by Create leads both to the same watcher.
 */
#include "screens/manager/scene_manager_supporter.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_transition.h"

namespace Velkar {
namespace {

SceneManagerSupporter* instance = nullptr;

}  // namespace

SceneManagerSupporter& SceneManagerSupporter::Instance() {
    if (!instance) throw std::logic_error("there is no back-key watcher");
    return *instance;
}

SceneManagerSupporter* SceneManagerSupporter::TryInstance() {
    return instance;
}

SceneManagerSupporter& SceneManagerSupporter::Create(Engine::SceneLoader& scenes) {
    if (instance) return *instance;
    auto node = Make<Engine::Node>("SceneManagerSupporter");
    auto supporter = node->Add<SceneManagerSupporter>();
    instance = supporter.get();
    scenes.DontDestroyOnLoad(node);
    return *supporter;
}

SceneManagerSupporter::~SceneManagerSupporter() {
    if (instance == this) instance = nullptr;
}

void SceneManagerSupporter::OnObjectDestroyed() {
    if (instance == this) instance = nullptr;
    blockers.clear();
    interceptor = nullptr;
    sheetOwner = nullptr;
    sheetTakesKey = nullptr;
}

void SceneManagerSupporter::AddBlock(BlockKey key) {
    if (std::find(blocks.begin(), blocks.end(), key) == blocks.end())
        blocks.push_back(std::move(key));
}

// Keys are not counted: after the same key was added twice, one removal frees it.
void SceneManagerSupporter::RemoveBlock(const BlockKey& key) {
    const auto found = std::find(blocks.begin(), blocks.end(), key);
    if (found != blocks.end()) blocks.erase(found);
}

void SceneManagerSupporter::AddBlocker(std::function<bool()> isBlocking) {
    blockers.push_back(std::move(isBlocking));
}

void SceneManagerSupporter::SetSheetOverLoading(const void* owner, std::function<void()> takeKey) {
    sheetOwner = owner;
    sheetTakesKey = std::move(takeKey);
}

void SceneManagerSupporter::ClearSheetOverLoading(const void* owner) {
    // An owner that clears late, after another has set its own claim, leaves the newer claim
    // alone.
    if (sheetOwner != owner) return;
    sheetOwner = nullptr;
    sheetTakesKey = nullptr;
}

// True means that a sheet, the interceptor or a controller took the key; false means that it was
// ignored.
bool SceneManagerSupporter::OnBackKey() {
    if (DisableBackKeyStatus()) {
        if (!sheetTakesKey) return false;
        // Called from a copy: the sheet usually ends its claim while it answers.
        const auto take = sheetTakesKey;
        take();
        return true;
    }
    // A request in flight keeps the screen that waits for it.
    if (ServerManager::HasInstance() && ServerManager::Instance().IsBlockTouch()) return false;
    for (const auto& blocker : blockers) {
        if (blocker && blocker()) return false;
    }
    SceneManager* manager = SceneManager::TryInstance();
    if (!manager) return false;
    // A restart takes the screens down after the managers they would ask: none of them answers
    // a key meanwhile, as none takes a press.
    if (manager->IsTearingDown()) return false;
    if (manager->Transition().Active()) return false;
    if (interceptor && interceptor()) return true;
    // When no controller is on top, the tab used last answers instead, provided its name is set
    // and it can still be found.
    Controller* front = manager->Top();
    if (!front && !manager->LastActiveTabName().empty())
        front = manager->Find(manager->LastActiveTabName());
    if (!front) return false;
    front->OnKeyBack();
    return true;
}

BackKeyBlock::BackKeyBlock(BlockKey value) : key(std::move(value)) {
    if (auto* supporter = SceneManagerSupporter::TryInstance()) supporter->AddBlock(*key);
}

// A moved-from optional still counts as filled, so the source is reset by hand; otherwise its
// destructor would try to remove a block it no longer owns.
BackKeyBlock::BackKeyBlock(BackKeyBlock&& other) noexcept : key(std::move(other.key)) {
    other.key.reset();
}

BackKeyBlock& BackKeyBlock::operator=(BackKeyBlock&& other) noexcept {
    if (this != &other) {
        // The block held so far is given back first, or its key would stay in the registry with
        // nobody left to remove it.
        Release();
        key = std::move(other.key);
        other.key.reset();
    }
    return *this;
}

BackKeyBlock::~BackKeyBlock() {
    Release();
}

void BackKeyBlock::Release() {
    if (!key) return;
    if (auto* supporter = SceneManagerSupporter::TryInstance()) supporter->RemoveBlock(*key);
    key.reset();
}

std::string NewGuid() {
    static std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t a = random();
    const std::uint64_t b = random();
    // The fixed 4 marks a version 4 GUID, and 0x8000 with 14 random bits sets the variant: bits
    // 0x1234 give 9234, so the fourth group runs from 8000 to bfff.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", std::uint32_t(a >> 32),
                       std::uint32_t((a >> 16) & 0xffff), std::uint32_t(a & 0xfff),
                       std::uint32_t(0x8000 | ((b >> 48) & 0x3fff)), b & 0xffffffffffffULL);
}

}  // namespace Velkar
