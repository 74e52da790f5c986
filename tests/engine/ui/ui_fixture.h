// Test fixture: a loop, a scene and a UI on a 1080x1920 screen, with taps as a player makes them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"

namespace Velkar::Engine::Testing {

class UiTest : public ::testing::Test {
public:
    UiTest() : scenes(loop), ui(loop) {
        ui.SetScreenSize({1080, 1920});
        scene = scenes.CreateScene("ui");
    }

    // A full-screen canvas in the scene.
    std::shared_ptr<Node> AddCanvas(int sortOrder = 0, std::string name = "canvas") {
        auto node = MakeUiNode(std::move(name));
        node->Add<Canvas>()->SetSortOrder(sortOrder);
        scene->Root()->AddChild(node);
        return node;
    }

    // A node with a rectangle and a panel that takes the pointer.
    static std::shared_ptr<Node> AddBox(const std::shared_ptr<Node>& parent, std::string name,
                                        glm::vec2 position, glm::vec2 size) {
        auto node = parent->AddChild(MakeUiNode(std::move(name), size));
        node->Get<RectTransform>()->SetAnchoredPosition(position);
        node->Add<Panel>();
        return node;
    }

    // Frames pass, so that layouts and holds are processed.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) loop.Step();
    }

    glm::vec2 CentreOf(const Node& node) const {
        return ui.ScreenPointOf(*node.Get<RectTransform>());
    }

    void Tap(const Node& node) { TapAt(CentreOf(node)); }
    void TapAt(glm::vec2 point) {
        ui.PointerDown(point);
        Frame();
        ui.PointerUp(point);
        Frame();
    }
    // Presses at `from`, moves in steps to `to` a frame apart, releases there.
    void DragFromTo(glm::vec2 from, glm::vec2 to, int steps = 8, double frameMs = 16.67) {
        ui.PointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            loop.Step(frameMs);
            ui.PointerMove(from + (to - from) * (float(i) / steps));
        }
        loop.Step(frameMs);
        ui.PointerUp(to);
        Frame();
    }

    Loop loop;
    SceneLoader scenes;
    UiSystem ui;
    std::shared_ptr<Scene> scene;
};

}  // namespace Velkar::Engine::Testing
