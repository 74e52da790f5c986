/*
 * Reads the built-in table through a reader that start-up supplies, then starts localisation
 * through a second hook. Both hooks are static and must be set before the component wakes, since
 * waking runs the whole load in one go. The first copy to wake stays registered for lookup until
 * it is destroyed.
 */
#include "boot/startup/raw_data_manager.h"

#include <memory>
#include <stdexcept>

#include "engine/json/record.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"

namespace Velkar {

namespace {

RawDataManager* registered = nullptr;

RawData::RawDataModel ReadModel() {
    const auto text = RawDataManager::readResource
                          ? RawDataManager::readResource(RawDataManager::kResource)
                          : std::nullopt;
    // An unset reader and a reader that finds nothing both end here, so waking stops before
    // localisation starts.
    if (!text)
        throw std::runtime_error("the built-in resource " + std::string(RawDataManager::kResource) +
                                 " is missing");
    RawData::RawDataModel model;
    Engine::ReadJson(*text, model);
    return model;
}

}  // namespace

RawDataManager::ResourceReader RawDataManager::readResource;
std::function<void()> RawDataManager::initLocalization;

RawDataManager* RawDataManager::Instance() {
    return registered;
}

void RawDataManager::LoadData() {
    DataModel = ReadModel();
}

Engine::Task<> RawDataManager::LoadDataAsync() {
    co_await Engine::NextFrame();
    DataModel = ReadModel();
}

void RawDataManager::OnAwake() {
    if (!registered) {
        registered = this;
    } else if (registered != this) {
        // A later copy goes at the end of the frame; it still loads and starts localisation.
        if (auto* loop = Engine::Loop::TryCurrent()) {
            // The node is held weakly, so one already gone by then is skipped.
            loop->Post([weak = std::weak_ptr(NodePtr())] {
                if (const auto node = weak.lock()) node->Destroy();
            });
        }
    }
    if (auto node = NodePtr(); node && node->Parent())
        Engine::SceneLoader::Current().DontDestroyOnLoad(node);
    LoadData();
    if (initLocalization) initLocalization();
}

void RawDataManager::OnObjectDestroyed() {
    // A discarded later copy must not clear the first one's registration.
    if (registered == this) registered = nullptr;
    Component::OnObjectDestroyed();
}

}  // namespace Velkar
