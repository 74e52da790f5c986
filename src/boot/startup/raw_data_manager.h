// The whole-run holder of the built-in data resource, loaded when the first scene is created;
// localisation starts right after it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "records/boot/raw_data.h"

namespace Velkar {

class RawDataManager : public Engine::Component {
public:
    static constexpr std::string_view kResource = "RawData/Data";

    // Reads a built-in text resource by name; none when there is no such resource.
    using ResourceReader = std::function<std::optional<std::string>(std::string_view name)>;
    // Set by start-up before the first scene: how resources are read, and the start of
    // localisation that follows the load.
    static ResourceReader readResource;
    static std::function<void()> initLocalization;

    // The registered holder, or null.
    static RawDataManager* Instance();

    RawData::RawDataModel DataModel;

    // Reads the resource into a new model; a missing or unreadable resource throws.
    void LoadData();
    // The same, one step later, as an asynchronous read would.
    Engine::Task<> LoadDataAsync();

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;
};

}  // namespace Velkar
