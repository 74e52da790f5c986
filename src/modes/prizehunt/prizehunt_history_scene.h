// The prize hunt's record "s_PrizeHuntHisory": the last twenty prize-hunt battles, each with the
// opponent, the outcome, the stake won or lost and the combat report.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "screens/manager/controller.h"

namespace Velkar {

class HistoryPvpItem;

class PrizeHuntHistoryScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_PrizeHuntHisory";
    static constexpr int kRows = 20;
    static constexpr float kRowHeight = 170;
    static constexpr float kRowGap = 8;
    // The window around the list: the title above, the list's margins.
    static constexpr float kWindowChrome = 230;
    static constexpr int kFewestRows = 3;
    static constexpr float kTallestWindow = 1560;

    // The window's height for `rows` battles: as tall as its rows, never shorter than three
    // (the empty note and the spinner stand there), no taller than the screen allows.
    static float WindowHeight(int rows);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    Engine::Task<> LoadHistory();
    int RowsShown() const;
    bool EmptyShown() const { return emptyHistory->ActiveSelf(); }
    bool LoadingShown() const { return circleLoading->ActiveSelf(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, historyPrefab);
    VELKAR_BIND(Engine::Node, circleLoading);
    VELKAR_BIND(Engine::Node, emptyHistory);
    VELKAR_BIND(Engine::Node, windowPanel);

    // The row holders of the list and the rows inside them, in the same order.
    std::vector<std::shared_ptr<Engine::Node>> rowNodes;
    std::vector<std::shared_ptr<HistoryPvpItem>> rows;

    void FitWindow(int rows);
};

}  // namespace Velkar
