// The back-key watcher: hands the back key to the front screen unless something blocks it, and
// keeps the registry of those that block it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/component.h"

namespace Velkar::Engine {
class SceneLoader;
}

namespace Velkar {

// A holder of a back-key block: a text, or the identity of an object.
using BlockKey = std::variant<std::string, const void*>;

class SceneManagerSupporter : public Engine::Component {
public:
    // The watcher of the run, created on first use in the persistent scene; it outlives
    // restarts, and so do the blocks its holders placed.
    static SceneManagerSupporter& Instance();
    static SceneManagerSupporter* TryInstance();
    static SceneManagerSupporter& Create(Engine::SceneLoader& scenes);

    ~SceneManagerSupporter() override;

    // Counted by key: adding a key twice keeps one holder; removing an absent key does nothing.
    void AddBlock(BlockKey key);
    void RemoveBlock(const BlockKey& key);
    bool DisableBackKeyStatus() const { return !blocks.empty(); }
    std::size_t BlockCount() const { return blocks.size(); }
    const std::vector<BlockKey>& Blocks() const { return blocks; }

    // Further reasons to ignore the key that live above this layer (the tutorial overlay, the
    // world map). Each returns true while it blocks.
    void AddBlocker(std::function<bool()> isBlocking);
    // Someone who takes the key before the front screen (the hold tooltip); returns true when
    // it did.
    void SetInterceptor(std::function<bool()> takesKey) { interceptor = std::move(takesKey); }
    // A sheet that lies over the loading overlay (the stand-in store's purchase sheet) takes the
    // key although the loading blocks it; only its owner ends the claim.
    void SetSheetOverLoading(const void* owner, std::function<void()> takeKey);
    void ClearSheetOverLoading(const void* owner);

    // The device's back key went down. Returns whether a screen received it.
    bool OnBackKey();

protected:
    void OnObjectDestroyed() override;

private:
    std::vector<BlockKey> blocks;
    std::vector<std::function<bool()>> blockers;
    std::function<bool()> interceptor;
    const void* sheetOwner = nullptr;
    std::function<void()> sheetTakesKey;
};

// Blocks the back key while it lives.
class BackKeyBlock {
public:
    BackKeyBlock() = default;
    explicit BackKeyBlock(BlockKey key);
    BackKeyBlock(BackKeyBlock&& other) noexcept;
    BackKeyBlock& operator=(BackKeyBlock&& other) noexcept;
    BackKeyBlock(const BackKeyBlock&) = delete;
    BackKeyBlock& operator=(const BackKeyBlock&) = delete;
    ~BackKeyBlock();
    void Release();

private:
    std::optional<BlockKey> key;
};

// A fresh unique key in the usual 36-character text form.
std::string NewGuid();

}  // namespace Velkar
