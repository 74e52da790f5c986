// The arena record "s_historyPvp": the latest fights, attacks and defences, with how long ago,
// the rating change, a revenge button on the newest lost fight against each opponent and the
// combat report; also the ticket count and a way to buy tickets.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/battle_end_records.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct PvpReport;
struct PrizeReport;

// One fight of the record; the prize hunt's record shows its fights in the same row.
class HistoryPvpItem : public Engine::Component {
public:
    VELKAR_CLONE(HistoryPvpItem)
    static constexpr std::string_view kFrame = "FRAME01";

    void SetData(Ref<PvpReport> report, const UserPvpData& enemy, bool showButtonChallene);
    void SetDataPrizeHunt(Ref<PrizeReport> report);
    Engine::Task<> ListenerBtnChallenge();
    Engine::Task<> ListenerBtnCombatReport();

    // The price of the next ticket by the purchases made so far; the row shows no price, so
    // nothing calls it.
    void GetCostTicket();
    const std::string& CostTicketId() const { return costTicketId; }
    int CostTicketValue() const { return costTicketValue; }

    bool RevengeShown() const;
    const std::string& EloText() const { return txtElo->Text(); }
    const std::string& AgeText() const { return txtTime->Text(); }

protected:
    void OnAwake() override;

private:
    void ShowTicketMarks();
    void ShowAge(std::int64_t startAt);

    VELKAR_BIND(AvatarUi, avatarUi);
    VELKAR_BIND(Engine::Label, txtNickName);
    VELKAR_BIND(Engine::Label, txtElo);
    VELKAR_BIND(Engine::Label, txtTime);
    VELKAR_BIND(Engine::Node, resultWin);
    VELKAR_BIND(Engine::Node, resultLose);
    VELKAR_BIND(Engine::Node, freeContent);
    VELKAR_BIND(Engine::Node, costContent);
    VELKAR_BIND(Engine::Button, btnChallenge);
    VELKAR_BIND(Engine::Button, btnCombatReport);
    VELKAR_BIND(Engine::Node, velkReward);
    VELKAR_BIND(Engine::Label, txtAddVelk);

    Ref<PvpReport> pvpReport;
    UserPvpData enemyUserData;
    bool isPrizeHunt = false;
    Ref<PrizeReport> pz;
    std::string costTicketId;
    int costTicketValue = 0;
};

class SceneHistoryPvp : public Controller, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = "s_historyPvp";
    static constexpr float kCellSize = 170;

    // The window's height for a record of `rows` fights: as tall as its rows up to its tallest,
    // past which the list scrolls; a record with none keeps the room of its empty part.
    static float WindowHeight(int rows);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    Engine::Task<> InitData();
    Engine::Task<> ListenerBtnBuyTicket();
    void RefreshTicket();
    void Nohistorydata(const std::vector<Ref<PvpReport>>* list);

    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

    const std::vector<Ref<PvpReport>>& Shown() const { return listHistory; }
    const std::vector<bool>& Revenge() const { return challenge; }
    HistoryPvpItem* Row(int index) const;
    const std::string& TicketText() const { return txtTicket->Text(); }
    float ShownWindowHeight() const;

protected:
    void OnAwake() override;

private:
    void FitWindow(int rows);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnBuyTicket);
    VELKAR_BIND(Engine::Label, txtTicket);
    VELKAR_BIND(Engine::Node, historyPvpItemPrefab);
    VELKAR_BIND(Engine::Node, empty_board);
    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(Engine::Node, circleLoading);
    VELKAR_BIND(Engine::Node, windowPanel);

    std::map<std::string, UserPvpData> dictUserPvpData;
    // One mark per report of `listHistory`: whether its row offers revenge.
    std::vector<bool> challenge;
    std::vector<Ref<PvpReport>> listHistory;
};

}  // namespace Velkar
