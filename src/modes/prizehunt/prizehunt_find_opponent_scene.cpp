/*
 * Drives the matching screen as a state machine over the realtime channel: currentState decides
 * which buttons and markers show and which actions are accepted. OnActive settles the room and
 * starts JoinRoom; from InRoom a search runs through StartFinding and Finding to ReadyToMatch,
 * then the battle is requested and its scene opened. Roulette and FindOpponent run side by side
 * and share only the state, so changing it is what stops the portraits. Since replies arrive after
 * waits in which the state may have moved on, searchNumber and the state are checked again before
 * a search result is used.
 */
#include "modes/prizehunt/prizehunt_find_opponent_scene.h"

#include <random>

#include "battle/modes/mode_battles.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "modes/prizehunt/prizehunt_rules.h"
#include "net/realtime/rocket_server.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "widgets/avatar/avatar_pictures.h"

namespace Velkar {

namespace {

PrizeHuntFindOpponentScene*& SharedInstance() {
    static PrizeHuntFindOpponentScene* instance = nullptr;
    return instance;
}

// Kept outside the scene object, so the room is still known when the screen is built anew after a
// battle.
std::string& LatestRoom() {
    static std::string room;
    return room;
}

std::vector<std::string> MakePortraits() {
    std::vector<std::string> ids;
    // Numbers run from 1 to last; with twoDigits those below 10 get a leading zero. So 7 under
    // CHAR_LB gives CHAR_LB07 and 10 gives CHAR_LB10, while CHAR_B stays unpadded as CHAR_B1.
    const auto range = [&ids](std::string_view prefix, int last, bool twoDigits) {
        for (int i = 1; i <= last; ++i)
            ids.push_back(std::string(prefix) + (twoDigits && i < 10 ? "0" : "") +
                          std::to_string(i));
    };
    range("CHAR_B", 5, false);
    range("CHAR_CB", 3, true);
    range("CHAR_CH", 3, true);
    range("CHAR_CM", 3, true);
    range("CHAR_EB", 4, true);
    range("CHAR_EH", 4, true);
    range("CHAR_EM", 4, true);
    range("CHAR_LB", 10, true);
    range("CHAR_LH", 10, true);
    range("CHAR_LM", 10, true);
    ids.emplace_back("CHAR_LI01");
    ids.emplace_back("CHAR_LT01");
    return ids;
}

}  // namespace

PrizeHuntFindOpponentScene* PrizeHuntFindOpponentScene::Instance() {
    return SharedInstance();
}

std::string PrizeHuntFindOpponentScene::CurrentRoomId() {
    return SharedInstance() ? SharedInstance()->currentRoomId : std::string();
}

const std::vector<std::string>& PrizeHuntFindOpponentScene::RoulettePortraits() {
    static const std::vector<std::string> ids = MakePortraits();
    return ids;
}

void PrizeHuntFindOpponentScene::OnAwake() {
    SharedInstance() = this;
    // Portraits without a picture would turn up as empty frames; the full list stands in when
    // none has one.
    for (const std::string& id : RoulettePortraits())
        if (AvatarPictures::GetAvatarById(id) != nullptr) avatarandom.push_back(id);
    // The list must not stay empty: Roulette draws an index from 0 to size() - 1, and with size 0
    // that unsigned bound would wrap round.
    if (avatarandom.empty()) avatarandom = RoulettePortraits();
    btnBack->onClick = [this] { OnKeyBack(); };
    btnFind->onClick = Call(&PrizeHuntFindOpponentScene::OnFindOpponentClick);
    btnCancel->onClick = Call(&PrizeHuntFindOpponentScene::OnCancelFind);
}

void PrizeHuntFindOpponentScene::OnObjectDestroyed() {
    // Cleared only if it still points here, so that destroying an old screen does not erase a
    // newer one that has already registered in OnAwake.
    if (SharedInstance() == this) SharedInstance() = nullptr;
    Controller::OnObjectDestroyed();
}

void PrizeHuntFindOpponentScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    HideModeBarsFor(kScene);
    if (RocketServer* channel = RocketServer::Instance()) {
        readyConnection = channel->OnReady.Connect([this] { OnConnected(); });
        busyConnection = channel->OnBusy.Connect([this] { OnDisconnected(); });
    }
    // Brought back after a battle the screen carries no room: it goes back to the last one.
    if (auto found = std::dynamic_pointer_cast<PrizeHuntFindOpponentData>(data)) findData = found;
    if (!findData) findData = std::make_shared<PrizeHuntFindOpponentData>();
    // Applies when the data names no room, as after a battle. The full row is looked up again by
    // its id, because only the id is remembered; findOnJoin in the same data is left as it came.
    if (findData->roomConfig.roomId.empty() && !LatestRoom().empty()) {
        if (const ConfigAll* config = GameData::TryConfig())
            for (const auto& row : config->RoomConfig)
                if (row && row->roomId == LatestRoom()) findData->roomConfig = *row;
    }
    const RoomConfig& room = findData->roomConfig;
    currentState = Status::Rest;
    currentRoomId = room.roomId;
    LatestRoom() = room.roomId;
    txtInfoFee->SetText(Engine::FormatText(ScreenTexts::Tr("PRIZEHUNT_FEE_INFO"), room.fee));
    UpdateUI();
    IsAsyncComplete = true;
    StartRoutine(JoinRoom(room.roomId));
    InitProfile();
    ResetOpponent();
    ShowRoomInfor(room);
    objectEnemyFee->SetActive(false);
}

void PrizeHuntFindOpponentScene::OnHidden() {
    Controller::OnHidden();
    readyConnection.Disconnect();
    busyConnection.Disconnect();
    ShowModeBarsWhenClosed(kScene);
}

void PrizeHuntFindOpponentScene::UpdateUI() {
    const bool find = currentState == Status::InRoom;
    const bool cancel = currentState == Status::Finding;
    const bool found = currentState == Status::ReadyToMatch;
    // Covers the whole search, including the moments of starting and cancelling when neither
    // button may be pressed. In StartFinding, for example, find and cancel are both false, so the
    // button group is hidden while the stake already stands on the player's card.
    const bool searching = found || cancel || currentState == Status::StartFinding ||
                           currentState == Status::CancelingFind;
    btnFind->GetNode()->SetActive(find);
    btnCancel->GetNode()->SetActive(cancel);
    // Without a choice to make the group closes up around the state of the search.
    buttonSlot->SetActive(find || cancel);
    btnBack->GetNode()->SetActive(currentState == Status::Rest || currentState == Status::InRoom);
    readyMarker->SetActive(found);
    // The stake stands below the cards until a search puts it on the player's card.
    objectFeefind->SetActive(!searching);
    objectPlayerFee->SetActive(searching);
    objectSearchStatus->SetActive(searching);
    txtSearchTitle->SetText(
        ScreenTexts::Tr(found ? "STRING_PZ_STATUS_FOUND" : "STRING_PZ_STATUS_SEARCHING"));
    txtSearchHint->SetText(
        ScreenTexts::Tr(found ? "STRING_PZ_STATUS_FOUND_HINT" : "STRING_PZ_STATUS_SEARCHING_HINT"));
}

void PrizeHuntFindOpponentScene::ResetOpponent() {
    UpdateUI();
    avatarEnemy->SetData(std::string(), 0, std::string(kFrame));
    txtEnemyName->SetText("???");
    objectEnemyFee->SetActive(false);
}

void PrizeHuntFindOpponentScene::ResetOpponent(const std::string& name, const std::string& avatarId,
                                               int level) {
    UpdateUI();
    avatarEnemy->SetData(avatarId, level, std::string(kFrame));
    txtEnemyName->SetText(name);
}

void PrizeHuntFindOpponentScene::InitProfile() {
    // Each part of the save may be absent: the avatar and name then stay empty and the level is 0.
    const User* save = GameData::TrySave();
    std::string avatar;
    if (save && save->inventory && save->inventory->mainCharacter)
        avatar = save->inventory->mainCharacter->avatarId;
    const int level = save && save->progress ? save->progress->currentLevel : 0;
    avatarPlayer->SetData(avatar, level, std::string(kFrame));
    txtPlayerName->SetText(save ? save->name : std::string());
}

void PrizeHuntFindOpponentScene::ShowRoomInfor(const RoomConfig& room) {
    for (const Item& stake : PrizeHuntRules::Stakes(room.bet)) {
        const int amount = static_cast<int>(stake.number);
        // Both sides pay the same stake, so the prize is twice the amount: a stake of 500 shows a
        // prize of 1000. Each pass writes the same labels, so the last stake is the one that
        // stays.
        txtTotalPrize->SetText(ScreenTexts::Tr("PRIZEHUNT_PRIZE") + " " +
                               std::to_string(amount * 2));
        txtFee->SetText(ScreenTexts::Tr("PRIZEHUNT_ENTRY_FEE") + " " + std::to_string(amount));
        txtPlayerFee->SetText(std::to_string(amount));
        txtEnemyFee->SetText(std::to_string(amount));
    }
    txtRoomName->SetText(ScreenTexts::Tr("PRIZEHUNT_ROOMNAME_" + room.roomId));
}

Engine::Task<> PrizeHuntFindOpponentScene::ShowRealtimeError(
    std::shared_ptr<const WsResponse> reply) {
    if (!ServerManager::HasInstance()) co_return;
    // A null reply means there was no channel or no answer, so there is no status or text to show
    // and the connection message stands in.
    if (!reply) {
        co_await ServerManager::Instance().ShowErrorBox(
            kRealtimeHttpCode, 0, ScreenTexts::Tr("STRING_PZ_CONNECTION_LOST"));
        co_return;
    }
    co_await ServerManager::Instance().ShowErrorBox(kRealtimeHttpCode, reply->status, reply->error);
}

// The id is taken by value because the coroutine outlives the call: a copy in its frame stays
// valid whatever happens to currentRoomId or findData while it waits.
Engine::Task<> PrizeHuntFindOpponentScene::JoinRoom(std::string roomId) {
    auto keep = Self<PrizeHuntFindOpponentScene>();
    currentState = Status::JoiningRoom;
    UpdateUI();
    auto request = std::make_shared<JoinRoomRequest>();
    request->roomId = std::move(roomId);
    RocketServer* channel = RocketServer::Instance();
    const auto reply = channel ? co_await channel->JoinPzRoom(request) : nullptr;
    if (reply && reply->error.empty()) {
        currentState = Status::InRoom;
        if (findData && findData->findOnJoin) {
            // Cleared before searching, because JoinRoom runs again whenever the channel becomes
            // ready; otherwise a later reconnection would start a search nobody asked for.
            findData->findOnJoin = false;
            UpdateUI();
            co_await OnFindOpponentClick();
            co_return;
        }
    } else {
        // Shown detached, so the screen falls back to Rest at once instead of waiting for the box.
        Engine::RunDetached(ShowRealtimeError(reply), "the prize-hunt join error");
        currentState = Status::Rest;
    }
    UpdateUI();
}

// Joins the current room again each time the channel reports ready while the screen is active;
// OnHidden drops the connection.
void PrizeHuntFindOpponentScene::OnConnected() {
    StartRoutine(JoinRoom(currentRoomId));
}

void PrizeHuntFindOpponentScene::OnDisconnected() {
    if (ignoreBusy) return;
    // Rest lets the player leave without a request to the server, see TryLeaveRoom. It also ends
    // the roulette, and a search result that still arrives is dropped by the state check in
    // FindOpponent.
    currentState = Status::Rest;
    ResetOpponent();
}

void PrizeHuntFindOpponentScene::BackToRoom() {
    currentState = Status::InRoom;
    UpdateUI();
    objectEnemyFee->SetActive(false);
}

Engine::Task<> PrizeHuntFindOpponentScene::OnFindOpponentClick() {
    // Only a joined room can search. A second click finds StartFinding here and does nothing, so
    // two searches cannot begin together.
    if (currentState != Status::InRoom) co_return;
    auto keep = Self<PrizeHuntFindOpponentScene>();
    currentState = Status::StartFinding;
    UpdateUI();
    StartRoutine(Roulette());
    co_await FindOpponent();
}

Engine::Task<> PrizeHuntFindOpponentScene::Roulette() {
    auto keep = Self<PrizeHuntFindOpponentScene>();
    std::uniform_int_distribution<std::size_t> portrait(0, avatarandom.size() - 1);
    std::uniform_int_distribution<int> level(kRouletteLowLevel, kRouletteHighLevel);
    // The state is read again after each step of 100 ms. Once it becomes ReadyToMatch or
    // CancelingFind the loop ends without drawing, so the name and portrait set by ResetOpponent
    // are not overwritten.
    while (currentState == Status::StartFinding || currentState == Status::Finding) {
        std::mt19937& random = Utilities::SharedRandom();
        avatarEnemy->SetData(avatarandom[portrait(random)], level(random), std::string(kFrame));
        txtEnemyName->SetText("???");
        co_await Engine::Delay(kRouletteStepMs);
    }
}

Engine::Task<> PrizeHuntFindOpponentScene::FindOpponent() {
    if (currentState != Status::StartFinding) co_return;
    auto keep = Self<PrizeHuntFindOpponentScene>();
    RocketServer* channel = RocketServer::Instance();
    const auto started =
        channel ? co_await channel->StartFindPzBattle(std::make_shared<FindPzBattleRequest>())
                : nullptr;
    if (!started || !started->error.empty()) {
        co_await ShowRealtimeError(started);
        BackToRoom();
        co_return;
    }
    // From here the search can be cancelled; OnCancelFind ignores clicks made while the start
    // request is still pending.
    currentState = Status::Finding;
    UpdateUI();
    // The first search takes number 1. If it is called off, searchNumber goes to 2 and the next
    // search takes 3, so the old wait no longer matches even when the state is Finding again.
    const int search = ++searchNumber;
    // Fetched anew, since the channel may have changed or gone during the wait above.
    channel = RocketServer::Instance();
    const auto found = channel ? co_await channel->FindPzBattle<FindPzBattleResponse>() : nullptr;
    // A search called off in time ends here without a word; one whose cancel came too late
    // still goes to its battle.
    if (search != searchNumber ||
        (currentState != Status::Finding && currentState != Status::CancelingFind))
        co_return;
    if (!found || !found->error.empty()) {
        co_await ShowRealtimeError(found);
        BackToRoom();
        co_return;
    }
    if (!found->success) {
        // An answer without an error but without an opponent is a normal end. The state changes
        // before ResetOpponent, which calls UpdateUI, so the find button is back before the
        // message box opens.
        currentState = Status::InRoom;
        ResetOpponent();
        auto* box = OverlayMessageBox::TryInstance();
        if (box)
            co_await box->Show(ScreenTexts::Tr("STRING_INFO"),
                               ScreenTexts::Tr("STRING_PZ_DONT_HAVE_OPPONENT"),
                               ScreenTexts::Tr("STRING_OK"));
        UpdateUI();
        objectEnemyFee->SetActive(false);
        co_return;
    }
    currentState = Status::ReadyToMatch;
    // For the three seconds in which the opponent is shown, OnDisconnected returns early;
    // otherwise a busy signal would set Rest and wipe the opponent just before the battle request.
    ignoreBusy = true;
    ResetOpponent(found->enemy.nickName, found->enemy.avatarId, found->enemy.currentLevel);
    co_await Engine::Delay(kBattleDelayMs);
    ignoreBusy = false;
    objectEnemyFee->SetActive(true);
    const bool started2 = co_await RequestPrizeHuntBattle(found->enemy, found->battle);
    // Without a battle the matching screen stays open; it is closed only once the request has
    // succeeded.
    if (!started2) co_return;
    SceneManager::Instance().Close(kScene);
    // Full screen, as from the battle lobby: the room list would otherwise cover the fight.
    co_await SceneManager::Instance().AsyncView(std::string(kBattleScene), true);
}

Engine::Task<> PrizeHuntFindOpponentScene::OnCancelFind() {
    if (currentState != Status::Finding) co_return;
    auto keep = Self<PrizeHuntFindOpponentScene>();
    ResetOpponent();
    currentState = Status::CancelingFind;
    UpdateUI();
    RocketServer* channel = RocketServer::Instance();
    const auto reply =
        channel ? co_await channel->CancelPzFindMatch(std::make_shared<CancelFzFindMatchRequest>())
                : nullptr;
    if (reply && reply->error.empty()) {
        currentState = Status::InRoom;
        UpdateUI();
        objectEnemyFee->SetActive(false);
        // No result comes for a search called off: its wait ends now, or it would take the
        // result of the next search, even on this screen opened again.
        ++searchNumber;
        if (RocketServer* current = RocketServer::Instance())
            current->EndMessageWaits(TypeMessage::PZ_END_FIND_MATCH);
        co_return;
    }
    // The state stays CancelingFind, which FindOpponent still accepts, so the pending result leads
    // on to the battle or back to the room.
    if (reply && reply->status == kCancelTooLate) co_return;
    co_await ShowRealtimeError(reply);
    currentState = Status::Rest;
    UpdateUI();
}

Engine::Task<bool> PrizeHuntFindOpponentScene::LeaveRoom() {
    auto keep = Self<PrizeHuntFindOpponentScene>();
    currentState = Status::LeavingRoom;
    UpdateUI();
    RocketServer* channel = RocketServer::Instance();
    const auto reply =
        channel ? co_await channel->LeavePzRoom(std::make_shared<LeaveRoomRequest>()) : nullptr;
    if (reply && reply->error.empty()) {
        currentState = Status::Rest;
        UpdateUI();
        co_return true;
    }
    Engine::RunDetached(ShowRealtimeError(reply), "the prize-hunt leave error");
    // Back in the room, so that the player can try again or search.
    currentState = Status::InRoom;
    UpdateUI();
    co_return false;
}

Engine::Task<> PrizeHuntFindOpponentScene::TryLeaveRoom() {
    auto keep = Self<PrizeHuntFindOpponentScene>();
    if (currentState == Status::Rest) {
        // Calls the base version by name: the override in this class would only start TryLeaveRoom
        // again.
        Controller::OnKeyBack();
        co_return;
    }
    if (currentState != Status::InRoom) co_return;
    if (co_await LeaveRoom()) Controller::OnKeyBack();
}

void PrizeHuntFindOpponentScene::OnKeyBack() {
    // The same two states in which UpdateUI shows btnBack. During a search the player has to
    // cancel first, and while joining or leaving the press is dropped.
    if (currentState != Status::Rest && currentState != Status::InRoom) return;
    StartRoutine(TryLeaveRoom());
}

}  // namespace Velkar
