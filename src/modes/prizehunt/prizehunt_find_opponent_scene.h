// The prize hunt's matching screen "s_PrizeHuntFindOpponent": it joins the room on the realtime
// channel, shows the player, the stake and the prize, searches an opponent while random portraits
// turn, shows the opponent found and after three seconds hands the battle to the battle core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "modes/prizehunt/prizehunt_wire.h"
#include "screens/manager/controller.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

class PrizeHuntFindOpponentScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_PrizeHuntFindOpponent";
    static constexpr std::string_view kFrame = "FRAME01";
    static constexpr double kRouletteStepMs = 100;
    static constexpr double kBattleDelayMs = 3000;
    static constexpr int kRouletteLowLevel = 50;
    static constexpr int kRouletteHighLevel = 499;
    static constexpr int kRealtimeHttpCode = 400;
    // The cancel came after the search had ended: the pending search result decides.
    static constexpr int kCancelTooLate = 20017;
    static constexpr std::string_view kBattleScene = "s_battleBoss";

    enum class Status {
        Rest = 0,
        JoiningRoom = 1,
        InRoom = 2,
        StartFinding = 3,
        Finding = 4,
        CancelingFind = 5,
        ReadyToMatch = 6,
        LeavingRoom = 7
    };

    // The matching screen while it is loaded.
    static PrizeHuntFindOpponentScene* Instance();
    // The room of the screen's latest visit; empty without a screen.
    static std::string CurrentRoomId();
    // The 58 portraits of the roulette, in order.
    static const std::vector<std::string>& RoulettePortraits();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    Engine::Task<> JoinRoom(std::string roomId);
    Engine::Task<bool> LeaveRoom();
    Engine::Task<> TryLeaveRoom();
    Engine::Task<> FindOpponent();
    Engine::Task<> OnFindOpponentClick();
    Engine::Task<> OnCancelFind();
    void UpdateUI();
    void ResetOpponent();
    void ResetOpponent(const std::string& name, const std::string& avatarId, int level);
    void InitProfile();
    void ShowRoomInfor(const RoomConfig& room);

    Status State() const { return currentState; }
    // The portraits the roulette turns: those of the roulette that have a picture.
    const std::vector<std::string>& RouletteShown() const { return avatarandom; }
    bool FindShown() const { return btnFind->GetNode()->ActiveSelf(); }
    bool CancelShown() const { return btnCancel->GetNode()->ActiveSelf(); }
    bool BackShown() const { return btnBack->GetNode()->ActiveSelf(); }
    bool ReadyShown() const { return readyMarker->ActiveSelf(); }
    bool FeeShown() const { return objectFeefind->ActiveSelf(); }
    // The state of the search below the cards, empty while none runs.
    std::string SearchStatus() const {
        return objectSearchStatus->ActiveSelf() ? txtSearchTitle->Text() : std::string();
    }
    bool PlayerStakeShown() const { return objectPlayerFee->ActiveSelf(); }
    bool EnemyStakeShown() const { return objectEnemyFee->ActiveSelf(); }
    const std::string& EnemyName() const { return txtEnemyName->Text(); }
    const std::string& PrizeText() const { return txtTotalPrize->Text(); }
    const std::string& FeeText() const { return txtFee->Text(); }
    const std::string& FeeInfoText() const { return txtInfoFee->Text(); }
    const std::string& RoomNameText() const { return txtRoomName->Text(); }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void OnConnected();
    void OnDisconnected();
    Engine::Task<> Roulette();
    Engine::Task<> ShowRealtimeError(std::shared_ptr<const WsResponse> reply);
    void BackToRoom();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnFind);
    VELKAR_BIND(Engine::Button, btnCancel);
    VELKAR_BIND(Engine::Label, txtRoomName);
    VELKAR_BIND(AvatarUi, avatarPlayer);
    VELKAR_BIND(AvatarUi, avatarEnemy);
    VELKAR_BIND(Engine::Label, txtPlayerName);
    VELKAR_BIND(Engine::Label, txtEnemyName);
    VELKAR_BIND(Engine::Label, txtTotalPrize);
    VELKAR_BIND(Engine::Node, readyMarker);
    VELKAR_BIND(Engine::Node, objectFeefind);
    VELKAR_BIND(Engine::Node, objectSearchStatus);
    VELKAR_BIND(Engine::Label, txtSearchTitle);
    VELKAR_BIND(Engine::Label, txtSearchHint);
    VELKAR_BIND(Engine::Node, buttonSlot);
    VELKAR_BIND(Engine::Label, txtFee);
    VELKAR_BIND(Engine::Label, txtInfoFee);
    VELKAR_BIND(Engine::Node, objectPlayerFee);
    VELKAR_BIND(Engine::Label, txtPlayerFee);
    VELKAR_BIND(Engine::Node, objectEnemyFee);
    VELKAR_BIND(Engine::Label, txtEnemyFee);

    std::shared_ptr<PrizeHuntFindOpponentData> findData;
    Status currentState = Status::Rest;
    std::string currentRoomId;
    std::vector<std::string> avatarandom;
    bool ignoreBusy = false;
    // Counts the searches, so that the end of one called off is told from the end of the next.
    int searchNumber = 0;
    Engine::Connection readyConnection;
    Engine::Connection busyConnection;
};

}  // namespace Velkar
