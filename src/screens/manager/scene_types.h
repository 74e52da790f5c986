// The small records that travel between an opener and a screen: how it was opened, what it was
// given and what it answered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace Velkar {

// The kind a screen is opened as; it decides its sort band, its shields and what it covers.
enum class SceneType : std::int32_t {
    DEFAULT = 0,
    SCENE = 1,
    SCENE_CLEAR_ALL = 2,
    POPUP = 3,
    VIEW = 4,
    VIEW_FULL_SCREEN = 5,
    LOADING = 6,
    TAB = 7,
    TOOLTIP = 8,
};

const char* SceneTypeName(SceneType type);

// Base of every open-data record. Screens that take more declare a subclass named after them.
class Data {
public:
    virtual ~Data() = default;
    // Which tab (and sub-tab) the screen opens on: "0", "2", "2-0"; empty for its default.
    std::string URLTapIndex;
};

// Base of every answer a screen hands back to its opener.
class ReturnedData {
public:
    static constexpr int WAITING = -1;
    static constexpr int YES = 1;
    static constexpr int NO = 0;
    static constexpr int CHANGE = 2;

    virtual ~ReturnedData() = default;
    int Result = WAITING;
};

// One executed open: where, with what, as which kind, in which sort band.
struct SceneData {
    glm::vec3 Position{0, 0, 0};
    std::shared_ptr<Data> Data;
    Velkar::SceneType SceneType = Velkar::SceneType::VIEW;
    int MinDepth = 0;
    bool InStack = false;
    bool IsShowNow = true;
};

}  // namespace Velkar
