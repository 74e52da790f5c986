// A frame of scrolling through a recycled grid: its cost must not grow with the cell count
// (10,000 cells may cost at most 1.5 times what 100 cells cost).
#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "app/install.h"
#include "bench/figures.h"

#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "widgets/lists/grid_layout_recycling_scroller.h"
#include "widgets/register.h"

namespace Velkar::Bench {
namespace {

// Times one frame of scrolling a recycled grid at 100 and at 10,000 cells, and reports the long
// list's frame cost as a multiple of the short one's. Each run builds a loop, a UI, a canvas and
// the grid from the source tree's layouts and theme, found through the environment variable, then
// the install folder, then the current directory. Set-up frames are stepped before timing starts,
// and the two timings meet in statics that last between runs.
std::filesystem::path Source() {
    if (const char* source = std::getenv("DRUMVALE_SOURCE")) return source;
    const InstallFolders install = FindInstall();
    return install.assets.empty() ? std::filesystem::current_path() : install.assets.parent_path();
}

// Writes each cell's number into its label, so a recycled cell costs a real text change. The data
// must hold an int, or any_cast throws, and the cell's layout must have a txtCell node with a
// label.
class LabelCells : public IGridLayoutRecyclingScrollerDelegate {
public:
    void OnSetData(GridLayoutRecyclingScrollerCellView& view, const std::any& data) override {
        view.GetNode()->FindDeep("txtCell")->Get<Engine::Label>()->SetText(
            std::to_string(std::any_cast<int>(data)));
    }
    void OnRefreshData(GridLayoutRecyclingScrollerCellView&, const std::any&) override {}
};

void ScrollRecycledGrid(benchmark::State& state) {
    // Declared first so that it is destroyed last: the scene loader and the UI are both built on
    // it.
    Engine::Loop loop;
    Engine::SceneLoader scenes(loop);
    Engine::LayoutLoader layouts(Source() / "assets" / "layouts");
    Engine::UiSystem ui(loop);
    ui.SetScreenSize({1080, 1920});
    const auto themeFile = Source() / "assets" / "theme" / "theme.json";
    std::ifstream in(themeFile);
    std::stringstream theme;
    theme << in.rdbuf();
    ui.SetTheme(Engine::Theme::Parse(theme.str(), themeFile.string()));
    Engine::RegisterUiTags(layouts);
    RegisterWidgetLayouts(layouts);

    auto scene = scenes.CreateScene("bench");
    auto canvas = Engine::MakeUiNode("canvas", {1080, 1920});
    canvas->Add<Engine::Canvas>();
    scene->Root()->AddChild(canvas);
    auto node = layouts.Load("widgets/grid_scroller");
    canvas->AddChild(node);
    loop.Step();
    auto& grid = *node->Get<GridLayoutRecyclingScroller>();
    LabelCells cells;
    // The grid is given the address of a local, which has to stay alive through every frame
    // stepped below.
    grid.Delegate = &cells;
    std::vector<int> data;
    for (int i = 0; i < state.range(0); ++i) data.push_back(i);
    grid.SetData(data);
    grid.ReloadData(0);
    loop.Step();

    auto& content = *grid.Scroller().GetNode()->Find("content")->Get<Engine::RectTransform>();
    // Scrolls through the first hundred cells and back, a finger's pace per frame.
    const float span = grid.CurrentHeightSize() * 20 - 1920;
    float offset = 0;
    float step = 37;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        offset += step;
        // The turn comes after the offset has passed an end, so it overshoots by up to one step.
        // With a span of 100 the offsets run 37, 74, 111, 74, 37, 0, -37, 0.
        if (offset > span || offset < 0) step = -step;
        content.SetAnchoredPosition({0, offset});
        loop.Step();
    }
    const double frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["activeRows"] = grid.Scroller().ActiveCellCount();
    // The frame of the long list against that of the short one, once both have run.
    static double shortFrameMs = 0;
    // Static because each cell count is a separate call, and the library may repeat a call while
    // it settles the iteration count; the last timing stands.
    static double longFrameMs = 0;
    (state.range(0) <= 100 ? shortFrameMs : longFrameMs) = frameMs;
    // Zero means that size has not run yet, so a filter that picks one size reports nothing.
    // Frames of 0.2 ms and 0.25 ms give 1.25, within the limit; a repeated report replaces the
    // earlier one.
    if (shortFrameMs > 0 && longFrameMs > 0)
        Report("scroll_frame_10000_vs_100_cells", longFrameMs / shortFrameMs, 1.5);
}

BENCHMARK(ScrollRecycledGrid)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Velkar::Bench
