// The home menu's left column holds more buttons than a phone's height shows; a player scrolls
// it to reach the lower ones.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "tools/drive/driver.h"

namespace Velkar::Testing {

// From home, scrolls the left column until `button` can be touched.
inline void ScrollLeftColumnTo(Drive::Driver& driver, Game& game, std::string_view button) {
    ASSERT_TRUE(
        driver.RunUntil([&] { return driver.Tree().find(button) != std::string::npos; }, 60'000));
    driver.RunFor(1000);  // the column slides in
    Engine::Node& node = driver.FindVisible(button);
    auto scroll = driver.FindVisible("dropDownLeftListRectTransform").Get<Engine::ScrollView>();
    ASSERT_TRUE(scroll);
    for (float y = 1; y >= -0.01F && !game.Ui().IsReachable(node); y -= 0.05F) {
        scroll->SetVerticalNormalizedPosition(y);
        driver.RunFor(50);
    }
}

}  // namespace Velkar::Testing
