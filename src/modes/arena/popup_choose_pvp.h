// The arena's opponent panel inside the arena screen: the offered opponents with their
// challenge buttons, a refresh with a three-minute cool-down kept on the device, the ticket count
// and a way to buy tickets.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/battle_end_records.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

class SceneArena;

// One opponent: avatar, name, rating, defence power, the free or ticket mark and Challenge.
class UserPvpItem : public Engine::Component {
public:
    VELKAR_CLONE(UserPvpItem)

    void SetData(const UserPvpData& data, std::function<void()> onBuyTicket);
    void RefreshCellView();
    Engine::Task<> ListenerBtnChallenge();
    const UserPvpData& Shown() const { return userPvpData; }

protected:
    void OnAwake() override;

private:
    void Draw();

    VELKAR_BIND(Engine::Button, btnChallenge);
    VELKAR_BIND(Engine::Node, freeContent);
    VELKAR_BIND(Engine::Node, costContent);
    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, txtNickName);
    VELKAR_BIND(Engine::Label, txtCp);
    VELKAR_BIND(Engine::Label, txtPvpElo);
    UserPvpData userPvpData;
};

class PopupChoosePvp : public Engine::Component, public RecyclingListView::Delegate {
public:
    VELKAR_CLONE(PopupChoosePvp)
    static constexpr std::string_view kPreferenceKey = "timeResetArena";
    static constexpr float kCellSize = 195;
    // The window around the list: title above, tickets and refresh below, the list's margin.
    static constexpr float kWindowChrome = 360;
    static constexpr int kFewestRows = 3;
    static constexpr float kTallestWindow = 1460;

    // The window's height for `rows` opponents: as tall as its rows, never shorter than three
    // (the loading spinner stands there), no taller than the screen allows; more rows scroll.
    static float WindowHeight(int rows);
    static constexpr int kTutorialStep = 5;

    // The panel of the loaded arena screen, or null.
    static PopupChoosePvp* Instance();
    static void ClearInstance(PopupChoosePvp* panel);

    // Once, by the arena screen.
    void Init(SceneArena* arena);
    void Show(const std::vector<Ref<UserPvpData>>& list);
    void ResetData();
    void RefreshData();
    void RefreshTicket();
    void ListenerBtnBack();
    Engine::Task<> ListenerBtnRefresh();
    Engine::Task<> ListenerBtnBuyTicket();

    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

    const std::vector<Ref<UserPvpData>>& Opponents() const { return listEnemyPvpData; }
    std::int64_t TimeReset() const { return timeReset; }
    bool RefreshUsable() const;
    const std::string& RemainText() const { return txt_remainTimeRefresh->Text(); }
    const std::string& TicketText() const { return txtTicket->Text(); }
    UserPvpItem* Row(int index) const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ReadTimeReset();
    void FitWindow();

    VELKAR_BIND(Engine::Button, btnBackground);
    VELKAR_BIND(Engine::Button, btnRefresh);
    VELKAR_BIND(Engine::Button, btnBackPanel);
    VELKAR_BIND(Engine::Button, btnBuyTicket);
    VELKAR_BIND(Engine::Label, txt_Refresh);
    VELKAR_BIND(Engine::Label, txt_remainTimeRefresh);
    VELKAR_BIND(Engine::Label, txtTicket);
    VELKAR_BIND(Engine::Node, userPvpItemPrefab);
    VELKAR_BIND(RecyclingListView, scrollerOpponents);
    VELKAR_BIND(Engine::Node, circleLoading);
    VELKAR_BIND(Engine::Node, windowPanel);

    SceneArena* arena = nullptr;
    std::int64_t timeReset = 0;
    bool hasTimeReset = false;
    std::vector<Ref<UserPvpData>> listEnemyPvpData;
};

}  // namespace Velkar
