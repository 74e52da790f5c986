// The prize hunt's lobby "s_PrizeHunt_Lobby": one cell per betting room with its stake, prize,
// players present, combat-power window, hero limits and the daily chest that the room's wins
// open; a tap on a room checks the hero team and opens the matching screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "modes/prizehunt/prizehunt_rules.h"
#include "records/modes/prizehunt_records.h"
#include "screens/manager/controller.h"

namespace Velkar {

// The room art: backgrounds, titles and flags by name, shipped with the client.
class PrizeHuntArtAtlas {
public:
    // The sprite of that name, or none.
    const Engine::Sprite* GetSprite(std::string_view name) const;
};

// One room of the lobby.
class PrizeHuntLobbyItem : public Engine::Component {
public:
    VELKAR_CLONE(PrizeHuntLobbyItem)
    using RoomCallback = std::function<void(const RoomConfig&)>;

    void Init(const PrizeHuntArtAtlas& atlas, RoomConfig room, RoomCallback onChoose,
              RoomCallback onCollect);
    void UpdateUI();
    void ShowPlayerOnline(int online);
    void ShowWinCount(int wins, bool claimed);
    void OnClick();
    void OnCollectGiftClick();

    RoomCallback OnChooseRoomClick;
    RoomCallback OnCollect;

    const RoomConfig& Room() const { return roomConfig; }
    PrizeHuntRules::ChestState Chest() const { return chestState; }
    bool ChestUsable() const { return btnChest->Interactable(); }
    bool ChestBadgeShown() const { return chestReddot->IsVisible(); }
    bool ProhibitShown() const { return mainProhibit->ActiveSelf(); }
    const std::string& PrizeText() const { return txtPrize->Text(); }
    const std::string& EntryText() const { return txtEntryFee->Text(); }
    const std::string& OnlineText() const { return txtOnline->Text(); }
    const std::string& WinText() const { return txtWinCount->Text(); }
    const std::string& LimitText() const { return txtLimitCP->Text(); }
    const std::string& CompanionsText() const { return txtCompanions->Text(); }
    const std::string& BackgroundName() const { return backgroundName; }

protected:
    void OnAwake() override;

private:
    void PlayChest(PrizeHuntRules::ChestState state);

    VELKAR_BIND(Engine::Button, btnRoom);
    VELKAR_BIND(Engine::Label, txtRoomName);
    VELKAR_BIND(Engine::Label, txtPrize);
    VELKAR_BIND(Engine::Label, txtOnline);
    VELKAR_BIND(Engine::Label, txtEntryFee);
    VELKAR_BIND(Engine::Label, txtWinCount);
    VELKAR_BIND(Engine::Label, txtLimitCP);
    VELKAR_BIND(Engine::Label, txtCompanions);
    VELKAR_BIND(Engine::UiImage, imgBackground);
    VELKAR_BIND(Engine::UiImage, imgTitle);
    VELKAR_BIND(Engine::UiImage, imgFlag);
    VELKAR_BIND(Engine::Button, btnChest);
    VELKAR_BIND(Engine::Node, chestImage);
    VELKAR_BIND(Engine::Badge, chestReddot);
    VELKAR_BIND(Engine::Node, mainProhibit);

    RoomConfig roomConfig;
    bool hasRoom = false;
    std::vector<Item> rewardChest;
    PrizeHuntRules::ChestState chestState = PrizeHuntRules::ChestState::Closed;
    std::string backgroundName;
    // A copy of the cell listens for itself: the connection is never copied.
    struct Subscription {
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
        Engine::Connection connection;
    };
    Subscription languageChanged;
};

class PrizeHuntScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_PrizeHunt_Lobby";
    static constexpr double kRoomInfoDelayMs = 500;
    static constexpr int kRealtimeHttpCode = 400;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    Engine::Task<> UpdateRoomInfor();
    Engine::Task<> LoadProgressReward();
    void OnRomClick(const RoomConfig& room);
    void OnCollectGift(const RoomConfig& room);
    Engine::Task<> CollectAsync(RoomConfig room);
    Engine::Task<> OnTeamClick();
    void OpenScene(std::string sceneName);

    // The entry checks: each shows its own refusal and answers false.
    bool CheckCombatPower(const RoomConfig& room);
    bool CheckBlackList(const RoomConfig& room);
    bool CheckFeeEnterRoom(const RoomConfig& room);
    bool CheckFomation(const RoomConfig& room);
    bool CheckEnoughFormation();
    bool CheckEnoughProcess(const RoomConfig& room);
    static bool CheckEnoughResource(const std::string& itemId, float price);
    Engine::Task<> CallPopupNotEnoughResource();

    // The combat power of the prize-hunt hero team.
    static std::int64_t TeamPower();

    const Engine::OrderedMap<std::string, std::shared_ptr<PrizeHuntLobbyItem>>& Rooms() const {
        return listLobby;
    }
    bool EmptyShown() const { return txtEmpty->ActiveSelf(); }

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    // `message` is a text key, or the text itself with `messageIsText`.
    Engine::Task<> Refusal(std::string message, bool messageIsText = false);
    Engine::Task<> OpenMatching(RoomConfig room);
    void BuildRooms();
    // The rooms share a tall screen's extra height.
    void FitRooms();

    VELKAR_BIND(PrizeHuntLobbyItem, roomTemplate);
    VELKAR_BIND(Engine::Button, btnRecord);
    VELKAR_BIND(Engine::Button, btnTeam);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Label, txtTeamPower);
    VELKAR_BIND(Engine::Node, txtEmpty);
    VELKAR_BIND(Engine::Node, roomList);

    PrizeHuntArtAtlas bgAtlas;
    float fittedRoom = 0;
    bool isInit = false;
    Engine::OrderedMap<std::string, std::shared_ptr<PrizeHuntLobbyItem>> listLobby;
};

}  // namespace Velkar
