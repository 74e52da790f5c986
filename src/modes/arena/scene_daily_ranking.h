// The arena's daily ranking "s_DailyRanking": who gained the most rating on one day of the
// season, with the player's own place; the arrows move between the season's days.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "modes/arena/scene_arena.h"
#include "records/battle/battle_end_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

// Passed in by whoever opens the ranking; OnActive raises a day count below 1 to 1.
class DataSceneRanking : public Data {
public:
    int numdayRanking = 0;
};

class SceneDailyRanking : public Controller {
public:
    static constexpr std::string_view kScene = "s_DailyRanking";
    // The most rows kept from one answer; ShowDay drops the rest.
    static constexpr int MAX_COUNT_HISTORY = 50;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    // Takes any number, as it is clamped to the season's days before the request. A failed answer
    // shows the error box and then closes the screen.
    Engine::Task<> ShowDay(int day);
    int Day() const { return day; }
    const std::vector<Ref<UserPvpData>>& Rows() const { return ListLeaderBoardPvpData; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnPrevDay);
    VELKAR_BIND(Engine::Button, btnNextDay);
    VELKAR_BIND(Engine::Label, txtDay);
    VELKAR_BIND(Engine::Node, itemPvpRanking);
    VELKAR_BIND(Engine::Node, listContent);
    VELKAR_BIND(Engine::Node, circleLoading);
    VELKAR_BIND(Engine::Node, emptyRanking);
    VELKAR_BIND(ArenaItem, selfArenaItem);

    // Row views kept between days, so the list update gets the earlier ones back with the new
    // board.
    std::vector<std::shared_ptr<Engine::Node>> listUserPvpItem;
    std::vector<Ref<UserPvpData>> ListLeaderBoardPvpData;
    int SelfRank = 0;
    // Counted from 1. It changes before the answer arrives, so during a load it can already differ
    // from the day Rows() belongs to.
    int day = 1;
    int days = 1;
    std::shared_ptr<DataSceneRanking> data;
};

}  // namespace Velkar
