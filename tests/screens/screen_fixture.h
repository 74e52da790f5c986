// Test fixture for screens: a loop on the virtual clock, scenes, layouts, the UI on a
// 1080x1920 screen with the game's theme and English texts, and the screen manager; taps go
// through hit-testing as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <boost/json.hpp>

#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "screens/manager/scene_manager.h"
#include "screens/manager/scene_manager_supporter.h"
#include "screens/register.h"

namespace Velkar::Testing {

// Builds a fresh game world for each test from files in the source tree: the constructor loads
// theme, texts and layouts, and SetUp then creates the scene manager. Scenes and UI share one
// loop, which Frame, Finish and taps step forward. A test starts something on the manager, lets
// frames pass, then finds nodes by name to inspect or tap them.
inline std::filesystem::path SourceFolder() {
    // A set variable wins even when it is empty; without it, the tests must be started from the
    // source root.
    if (const char* source = std::getenv("DRUMVALE_SOURCE")) return source;
    return std::filesystem::current_path();
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenTest : public ::testing::Test {
public:
    ScreenTest() : scenes(loop), layouts(SourceFolder() / "assets" / "layouts"), ui(loop) {
        ui.SetScreenSize({1080, 1920});
        const auto themeFile = SourceFolder() / "assets" / "theme" / "theme.json";
        ui.SetTheme(Engine::Theme::Parse(ReadWholeFile(themeFile), themeFile.string()));
        // Each entry must parse as a JSON object of strings, or the constructor throws. The files
        // merge into one map, so a key found in two of them keeps the value read last, and
        // directory order is unspecified.
        for (const auto& entry :
             std::filesystem::directory_iterator(SourceFolder() / "assets" / "text")) {
            const auto table = boost::json::parse(ReadWholeFile(entry.path())).as_object();
            for (const auto& [key, value] : table)
                texts[std::string(key)] = std::string(value.as_string());
        }
        ui.SetTranslator([this](std::string_view key) {
            const auto found = texts.find(std::string(key));
            return found == texts.end() ? "<" + std::string(key) + ">" : found->second;
        });
        Engine::RegisterUiTags(layouts);
        RegisterScreens(layouts, scenes, nullptr);
    }

    // Runs before this class's members are destroyed, so the scenes unload while loop, ui and
    // texts still exist.
    ~ScreenTest() override { scenes.UnloadAll(true); }

    // Settings is called here because a call from the constructor would not reach a subclass's
    // override. An overriding SetUp has to call this one, or manager stays null.
    void SetUp() override { manager = SceneManager::Create(scenes, Settings()); }

    virtual SceneManagerSettings Settings() { return {}; }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) loop.Step();
    }

    // Runs frames until the task ends (at most ten seconds of game time).
    template <class T>
    void Finish(const Engine::Task<T>& task) {
        loop.RunUntil([&] { return task.IsDone(); }, 10000);
        // A failed assertion leaves just this helper; the calling test continues.
        ASSERT_TRUE(task.IsDone()) << "the task did not end";
    }

    Engine::Node& Node(std::string_view name) {
        Engine::Node* node = scenes.FindDeep(std::string(name)).get();
        if (!node) throw std::runtime_error("no node " + std::string(name));
        return *node;
    }

    // A tap on the centre of the node, which must be shown and not covered.
    void Tap(std::string_view name) {
        Engine::Node& node = Node(name);
        ASSERT_TRUE(ui.IsReachable(node)) << name << " cannot be tapped";
        const glm::vec2 point = ui.ScreenPointOf(*node.Get<Engine::RectTransform>());
        TapAt(point);
    }
    void TapAt(glm::vec2 point) {
        // Press and release are a frame apart, so one tap advances the loop by two frames.
        ui.PointerDown(point);
        Frame();
        ui.PointerUp(point);
        Frame();
    }
    bool Back() { return SceneManagerSupporter::Instance().OnBackKey(); }

    // Stays ahead of scenes and ui, which are constructed with it and destroyed before it.
    Engine::Loop loop;
    Engine::SceneLoader scenes;
    Engine::LayoutLoader layouts;
    Engine::UiSystem ui;
    std::map<std::string, std::string> texts;
    std::shared_ptr<SceneManager> manager;
};

}  // namespace Velkar::Testing
