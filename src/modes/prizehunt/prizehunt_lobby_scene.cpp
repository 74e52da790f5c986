/*
 * Draws the prize hunt's betting rooms as cells copied from one template and leads from a tap on a
 * room to the matching screen. PrizeHuntScene builds the cells from the config, then fills in two
 * server answers: the players online and the day's wins. Both are matched to cells by room id, so
 * the cells must exist before the answers arrive. Each PrizeHuntLobbyItem keeps its own copy of
 * its room and reports taps through the two callbacks given to Init; the scene then runs the entry
 * checks or claims the chest. The team's combat power is worked out afresh wherever it is shown or
 * checked.
 */
#include "modes/prizehunt/prizehunt_lobby_scene.h"
#include "net/endpoints/modes/mode_requests.h"

#include <cctype>

#include <glm/vec4.hpp>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "modes/arena/popup_defence_formation_pvp.h"
#include "modes/common/chest_animation.h"
#include "modes/common/mode_screen.h"
#include "modes/prizehunt/prizehunt_find_opponent_scene.h"
#include "modes/prizehunt/prizehunt_history_scene.h"
#include "net/realtime/rocket_server.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/assets/resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/popups/popup_message.h"
#include "services/locale/localization_manager.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

constexpr std::string_view kAtlasGroup = "atlas/prizehunt";
constexpr std::string_view kTeamScene = "s_defenceFormationPvp";
// The lobby's rooms as the layout draws them: cards of 300, 16 apart, in a padding of 16.
constexpr RowsFit kRoomRows{.rowHeight = 300, .gap = 16, .chrome = 16};
const glm::vec4 kFitColour{0.36f, 0.92f, 0.45f, 1};
const glm::vec4 kMisfitColour{1, 0.36f, 0.32f, 1};
// The day's chest is wrapped until it is claimed, and shows its burst paper afterwards, so that
// a claimed chest and one still short of wins do not look alike once both are greyed out.
constexpr std::string_view kWrappedChest = "🎁";
constexpr std::string_view kOpenedChest = "🎊";

// The text key is built from the room's id, so a room with the id "2" reads PRIZEHUNT_ROOMNAME_2.
std::string RoomName(const RoomConfig& room) {
    return ScreenTexts::Tr("PRIZEHUNT_ROOMNAME_" + room.roomId);
}

Engine::Task<> ShowRefusal(std::string message, bool messageIsText) {
    co_await ShowModeNotice("STRING_NOTICE", std::move(message), messageIsText);
}

}  // namespace

// ---- The room art ---------------------------------------------------------------------------

const Engine::Sprite* PrizeHuntArtAtlas::GetSprite(std::string_view name) const {
    // Without a resource manager there is no art at all. Callers must expect null here, as Init
    // does for its three images.
    ResourceManager* resources = ResourceManager::TryInstance();
    return resources ? resources->LoadBuiltinSprite(kAtlasGroup, name) : nullptr;
}

// ---- A room cell ----------------------------------------------------------------------------

void PrizeHuntLobbyItem::OnAwake() {
    btnRoom->onClick = [this] { OnClick(); };
    btnChest->onClick = [this] { OnCollectGiftClick(); };
    // The labels are put together in code from several texts, so a change of language has to
    // rebuild them through UpdateUI. The connection is kept in a member of the cell, not in a
    // local that would end with this method.
    if (auto* texts = LocalizationManager::TryInstance())
        languageChanged.connection = texts->OnLanguageChanged.Connect([this](int) { UpdateUI(); });
}

// Fills a fresh cell for one room. The room is stored first because the art, ShowWinCount and
// UpdateUI below all read roomConfig, and hasRoom is what lets UpdateUI draw at all.
void PrizeHuntLobbyItem::Init(const PrizeHuntArtAtlas& atlas, RoomConfig room,
                              RoomCallback onChoose, RoomCallback onCollect) {
    roomConfig = std::move(room);
    hasRoom = true;
    OnChooseRoomClick = std::move(onChoose);
    OnCollect = std::move(onCollect);
    rewardChest = PrizeHuntRules::Stakes(roomConfig.rewardChest);
    btnChest->SetInteractable(false);
    chestReddot->SetVisible(false);
    PlayChest(PrizeHuntRules::ChestState::Closed);
    const auto has = [&atlas](const std::string& name) { return atlas.GetSprite(name) != nullptr; };
    // Sets one image to the sprite whose name ArtName settles on, using `has` to ask which names
    // the atlas holds. When the atlas has no such sprite the image from the layout stays. The name
    // is returned either way, so backgroundName tells which name was chosen, not that its sprite
    // was found.
    const auto show = [&](Engine::UiImage& image, std::string_view prefix) {
        const std::string name = PrizeHuntRules::ArtName(prefix, roomConfig.roomId, has);
        if (const Engine::Sprite* sprite = atlas.GetSprite(name)) image.SetSprite(*sprite);
        return name;
    };
    backgroundName = show(*imgBackground, "bg");
    show(*imgTitle, "title");
    show(*imgFlag, "flag");
    // Init only hides the sign and does not switch it on: a room with a black list keeps whatever
    // the layout shows.
    if (roomConfig.applyBlackList == 0) mainProhibit->SetActive(false);
    // Until the server reports the room's day, nothing has been won in it.
    ShowWinCount(0, false);
    UpdateUI();
}

void PrizeHuntLobbyItem::UpdateUI() {
    // The language signal is connected in OnAwake, before Init has given the cell a room, so this
    // can be called with nothing to draw yet.
    if (!hasRoom) return;
    txtRoomName->SetText(RoomName(roomConfig));
    txtCompanions->SetText(roomConfig.applyLimit == PrizeHuntRules::kNamedLimit
                               ? Engine::FormatText(ScreenTexts::Tr("STRING_PZ_COMPANIONS"),
                                                    roomConfig.limitStar, roomConfig.limitLevel)
                               : ScreenTexts::Tr("STRING_PZ_NO_COMPANIONS"));
    for (const Item& stake : PrizeHuntRules::Stakes(roomConfig.bet)) {
        // The stake is cut to a whole number before it is doubled. A stake of 500 shows a prize of
        // 1000 and an entry fee of 500.
        const int amount = static_cast<int>(stake.number);
        txtPrize->SetText(ScreenTexts::Tr("PRIZEHUNT_PRIZE") + " " + std::to_string(amount * 2));
        txtEntryFee->SetText(ScreenTexts::Tr("PRIZEHUNT_ENTRY_FEE") + "<color=yellow> " +
                             std::to_string(amount) + "</color>");
    }
    txtLimitCP->SetText(NumberFormatUtil::FormatMoney(double(roomConfig.lowerLimitCP)) + " - " +
                        NumberFormatUtil::FormatMoney(double(roomConfig.upperLimitCP)));
    // The same PowerFits test decides CheckCombatPower, so the colour tells beforehand whether a
    // tap would be refused for power. TeamPower is read at this moment, so a change of team shows
    // only after another UpdateUI.
    txtLimitCP->SetTextColour(PrizeHuntRules::PowerFits(PrizeHuntScene::TeamPower(), roomConfig)
                                  ? kFitColour
                                  : kMisfitColour);
}

void PrizeHuntLobbyItem::ShowPlayerOnline(int online) {
    txtOnline->SetText(ScreenTexts::Tr("PRIZEHUNT_PLAYERONLINE") + "<color=green> " +
                       std::to_string(online) + "</color>");
}

// Sets the win text and the whole chest from one pair of values. The button and the red dot go on
// together, and only in the Ready state, so a chest that is short of wins or already claimed
// cannot be tapped.
void PrizeHuntLobbyItem::ShowWinCount(int wins, bool claimed) {
    txtWinCount->SetText(Engine::FormatText(ScreenTexts::Tr("PRIZEHUNT_WINTCOUNT"),
                                            PrizeHuntRules::WinCount(wins, roomConfig.amountWin)));
    const PrizeHuntRules::ChestState state =
        PrizeHuntRules::ChestOf(wins, roomConfig.amountWin, claimed);
    btnChest->SetInteractable(state == PrizeHuntRules::ChestState::Ready);
    chestReddot->SetVisible(state == PrizeHuntRules::ChestState::Ready);
    PlayChest(state);
}

// Records the state and shows it, but leaves the button and the red dot to the callers. Closed and
// Ready share the wrapped glyph and differ only in their animation; Opened changes both.
void PrizeHuntLobbyItem::PlayChest(PrizeHuntRules::ChestState state) {
    chestState = state;
    if (const auto glyph = chestImage->Get<Engine::Label>())
        glyph->SetText(std::string(state == PrizeHuntRules::ChestState::Opened ? kOpenedChest
                                                                               : kWrappedChest));
    switch (state) {
        case PrizeHuntRules::ChestState::Closed:
            ChestAnimation::Play(*chestImage, ChestAnimation::kClosed);
            break;
        case PrizeHuntRules::ChestState::Ready:
            ChestAnimation::Play(*chestImage, ChestAnimation::kReady);
            break;
        case PrizeHuntRules::ChestState::Opened:
            ChestAnimation::Play(*chestImage, ChestAnimation::kOpened);
            break;
    }
}

void PrizeHuntLobbyItem::OnClick() {
    // A cell that has not been through Init has no callback, and calling an empty std::function
    // throws.
    if (OnChooseRoomClick) OnChooseRoomClick(roomConfig);
}

// The chest is shown as opened and locked before the claim goes out, so a second tap cannot send a
// second claim while the first is under way. The next ShowWinCount sets the chest again from the
// server's count.
void PrizeHuntLobbyItem::OnCollectGiftClick() {
    PlayChest(PrizeHuntRules::ChestState::Opened);
    chestReddot->SetVisible(false);
    btnChest->SetInteractable(false);
    if (OnCollect) OnCollect(roomConfig);
}

// ---- The lobby ------------------------------------------------------------------------------

void PrizeHuntScene::OnAwake() {
    listLobby.Clear();
    // The template is only the pattern that BuildRooms copies, not a room of its own, so it is
    // hidden.
    roomTemplate->GetNode()->SetActive(false);
    isInit = true;
    btnRecord->onClick = [this] { OpenScene(std::string(PrizeHuntHistoryScene::kScene)); };
    btnTeam->onClick = Call(&PrizeHuntScene::OnTeamClick);
    btnBack->onClick = [this] { OnKeyBack(); };
}

void PrizeHuntScene::BuildRooms() {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    for (const Ref<RoomConfig>& row : config->RoomConfig) {
        // OnActive calls BuildRooms on each opening. Rooms that already have a cell are skipped,
        // so reopening the lobby adds no duplicates, and an existing cell keeps the room values it
        // was first given.
        if (!row || listLobby.Contains(row->roomId)) continue;
        auto copy = Engine::Instantiate(roomTemplate->GetNode()->Self<Engine::Node>(),
                                        roomTemplate->GetNode()->Parent()->Self<Engine::Node>());
        auto cell = copy->Get<PrizeHuntLobbyItem>();
        // The scene owns the cells through listLobby and the cells own these callbacks. A shared
        // pointer to the scene in them would close a circle that keeps both alive, so each
        // callback locks a weak one and does nothing once the scene is gone or destroyed.
        const std::weak_ptr<PrizeHuntScene> weak = Self<PrizeHuntScene>();
        cell->Init(
            bgAtlas, *row,
            [weak](const RoomConfig& room) {
                if (const auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnRomClick(room);
            },
            [weak](const RoomConfig& room) {
                if (const auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnCollectGift(room);
            });
        listLobby.Set(row->roomId, cell);
    }
    // The rows are fitted here directly because LateUpdate notices only a changed height of the
    // list, not a changed number of rooms.
    txtEmpty->SetActive(listLobby.Empty());
    FitRooms();
}

void PrizeHuntScene::LateUpdate() {
    Controller::LateUpdate();
    const auto view = roomList->Get<Engine::RectTransform>();
    // FitRooms stores the very value it reads here, so the plain float comparison holds again
    // after one fitting and the rows are not laid out anew each frame.
    if (view && view->Size().y != fittedRoom) FitRooms();
}

void PrizeHuntScene::FitRooms() {
    const auto view = roomList->Get<Engine::RectTransform>();
    const auto screen = GetNode()->Get<Engine::RectTransform>();
    // Before the layout has given the list a height there is nothing to fit. fittedRoom then stays
    // as it was, so LateUpdate tries again once a real height appears.
    if (!view || !screen || view->Size().y <= 0) return;
    fittedRoom = view->Size().y;
    // Takes the screen's extra height back out of the list to get its height on the design screen.
    // On a screen 200 taller than the design, a list 1700 high counts as 1500 there;
    // GrownRowHeight works from both figures.
    const float designRoom = fittedRoom - (screen->Size().y - FittedHeight::kDesignScreenHeight);
    const float height =
        kRoomRows.GrownRowHeight(static_cast<int>(listLobby.Size()), fittedRoom, designRoom);
    for (size_t i = 0; i < listLobby.Size(); ++i)
        if (const auto& room = listLobby.ValueAt(i))
            FittedHeight::SetLayoutHeight(*room->GetNode(), height);
}

// The cells are built before the two loads start, since an answer for a room without a cell is
// dropped.
void PrizeHuntScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    BuildRooms();
    txtTeamPower->SetText(NumberFormatUtil::FormatMoney(double(TeamPower())));
    // The cells can be drawn from the config alone, so the screen counts as ready here, before
    // either server answer has come.
    IsAsyncComplete = true;
    if (!isInit) return;
    StartRoutine(UpdateRoomInfor());
    StartRoutine(LoadProgressReward());
}

void PrizeHuntScene::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    // Asks again only for the day's wins and claims; the players online are asked for in OnActive
    // alone.
    StartRoutine(LoadProgressReward());
}

void PrizeHuntScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

Engine::Task<> PrizeHuntScene::UpdateRoomInfor() {
    // Holds the scene alive across the waits below, since the cells are touched after them.
    auto keep = Self<PrizeHuntScene>();
    std::shared_ptr<GetRoomInfoResponse> answer;
    {
        // The block ends the loading session before an error box can open. A missing channel
        // leaves the answer null, which is then reported as a lost connection, just like a call
        // that brought nothing back.
        LoadingSession loading;
        co_await Engine::Delay(kRoomInfoDelayMs);
        RocketServer* channel = RocketServer::Instance();
        if (channel)
            answer = co_await channel->GetPzRoomInfo(std::make_shared<GetRoomInfoRequest>());
    }
    if (!answer) {
        co_await ServerManager::Instance().ShowErrorBox(
            kRealtimeHttpCode, 0, ScreenTexts::Tr("STRING_PZ_CONNECTION_LOST"));
        co_return;
    }
    if (!answer->error.empty()) {
        co_await ServerManager::Instance().ShowErrorBox(kRealtimeHttpCode, answer->status,
                                                        answer->error);
        co_return;
    }
    for (const auto& [roomId, info] : answer->roomInfos) {
        if (!info) continue;
        // A room the config does not know has no cell and is passed over.
        const std::shared_ptr<PrizeHuntLobbyItem>* cell = listLobby.Find(info->roomId);
        if (!cell) continue;
        (*cell)->ShowPlayerOnline(info->online);
        (*cell)->UpdateUI();
    }
}

Engine::Task<> PrizeHuntScene::LoadProgressReward() {
    auto keep = Self<PrizeHuntScene>();
    const PrizeHuntClaimRewardHistoryResponseDto answer =
        co_await ModeRequests::GetProgressPrizeHuntReward({});
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    for (const Ref<ClaimRewardProgress>& day : answer.claimRewardProgress) {
        // Rooms that the answer does not mention keep what they show, which for a new cell is no
        // wins and a closed chest.
        if (!day) continue;
        if (const auto* cell = listLobby.Find(day->roomId))
            (*cell)->ShowWinCount(day->totalWinToday, day->claimed);
    }
}

// The checks stop at the first failure, so the player gets one notice at a time and not a stack of
// them. Matching opens only when all five have passed.
void PrizeHuntScene::OnRomClick(const RoomConfig& room) {
    if (!CheckCombatPower(room)) return;
    if (!CheckBlackList(room)) return;
    if (!CheckEnoughFormation()) return;
    if (!CheckFomation(room)) return;
    if (!CheckFeeEnterRoom(room)) return;
    Engine::RunDetached(OpenMatching(room), "the prize-hunt matching");
}

Engine::Task<> PrizeHuntScene::OpenMatching(RoomConfig room) {
    auto data = std::make_shared<PrizeHuntFindOpponentData>();
    data->roomConfig = std::move(room);
    co_await SceneManager::Instance().AsyncView(std::string(PrizeHuntFindOpponentScene::kScene),
                                                true, data);
}

void PrizeHuntScene::OnCollectGift(const RoomConfig& room) {
    Engine::RunDetached(CollectAsync(room), "the prize-hunt chest");
}

// The room is taken by value because the task runs detached and outlives the call that started it;
// a reference into the cell could dangle after the first wait.
Engine::Task<> PrizeHuntScene::CollectAsync(RoomConfig room) {
    auto keep = Self<PrizeHuntScene>();
    ClaimPrizeHuntResponse answer;
    {
        // Input is off only while the claim is on its way. The block gives it back before the
        // error box or the reward popup, which the player has to be able to tap.
        CanvasEventsOff input(this);
        ClaimPrizeHuntRequest request;
        request.roomId = room.roomId;
        answer = co_await ModeRequests::ClaimRewardPrizeHunt(request);
    }
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return;
    }
    ServerManager& server = ServerManager::Instance();
    for (const auto& [itemId, amount] : answer.itemsRemain)
        server.UpdateInventoryItem(itemId, amount);
    // The save's day of the room is claimed too, as the server's now is.
    if (User* save = GameData::TrySave(); save && save->prizeHunt) {
        // Find gives null for a room without a stored day, and the entry itself may be null too,
        // hence both tests. A stored day with 7 wins stays at 7; with no stored day, a room that
        // needs 5 wins is kept with 5, and either way it is marked as claimed.
        const Ref<ClaimReward>* day = save->prizeHunt->claimRewards.Find(room.roomId);
        PrizeHuntRules::KeepDay(*save->prizeHunt, room.roomId,
                                day && *day ? (*day)->totalWinToday : room.amountWin, true);
    }
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer.itemsAdded;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    if (ReddotManager::Instance().IsRegistered(ReddotName::Library))
        ReddotManager::Instance().CheckReddot(ReddotName::Library);
}

Engine::Task<> PrizeHuntScene::OnTeamClick() {
    auto keep = Self<PrizeHuntScene>();
    auto data = std::make_shared<DefenceForMationData>();
    data->area = EditEquipmentType::PRIZE_HUNT;
    co_await SceneManager::Instance().PopupAndClose(std::string(kTeamScene), data);
    // The team may be different after the popup, so its power is shown anew and every room's limit
    // is coloured again.
    txtTeamPower->SetText(NumberFormatUtil::FormatMoney(double(TeamPower())));
    for (const auto& [roomId, cell] : listLobby) cell->UpdateUI();
}

void PrizeHuntScene::OpenScene(std::string sceneName) {
    Engine::RunDetached(SceneManager::Instance().AsyncView(std::move(sceneName), false),
                        "a prize-hunt screen");
}

// Adds up the power of the team's cards, skipping empty places: 1200, an empty place and 800 make
// 2000. With no save, or no CombatPowerOf function set, the power is 0.
std::int64_t PrizeHuntScene::TeamPower() {
    std::int64_t power = 0;
    if (!GameData::TrySave() || !CharacterCardViewItem::CombatPowerOf) return power;
    for (const auto& card : Utilities::GetListCardPrizeHuntFormation())
        if (card) power += CharacterCardViewItem::CombatPowerOf(*card);
    return power;
}

Engine::Task<> PrizeHuntScene::Refusal(std::string message, bool messageIsText) {
    co_await ShowRefusal(std::move(message), messageIsText);
}

bool PrizeHuntScene::CheckCombatPower(const RoomConfig& room) {
    if (PrizeHuntRules::PowerFits(TeamPower(), room)) return true;
    Engine::RunDetached(Refusal("POPUP_YOUR_STRENGTH_IS_NOT_SUITABLE_FOR_THIS_ROOM"),
                        "a prize-hunt notice");
    return false;
}

// Passes when the room has no black list or there is no config to look heroes up in. Cards whose
// hero is not in the config add no race to the test, and an empty answer from BannedRace means
// that nobody is banned.
bool PrizeHuntScene::CheckBlackList(const RoomConfig& room) {
    if (room.applyBlackList == 0) return true;
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return true;
    std::vector<std::string> races;
    for (const auto& card : Utilities::GetListCardPrizeHuntFormation()) {
        if (!card) continue;
        const auto* hero = config->FollowerCharacterRef.Find(card->characterId);
        if (hero && *hero) races.push_back(Engine::EnumName((*hero)->race));
    }
    const std::string race = PrizeHuntRules::BannedRace(races, config->BlackListPzConfig);
    if (race.empty()) return true;
    // The refusal names the race, so it is filled in here and shown as it is.
    Engine::RunDetached(
        Refusal(Engine::FormatText(ScreenTexts::Tr("STRING_PZ_BLACK_LIST"),
                                   ScreenTexts::Tr("STRING_RACE_" + Engine::ToUpperAscii(race))),
                true),
        "a prize-hunt notice");
    return false;
}

bool PrizeHuntScene::CheckFeeEnterRoom(const RoomConfig& room) {
    bool enough = true;
    for (const Item& stake : PrizeHuntRules::Stakes(room.bet))
        enough = ServerManager::Instance().CheckEnoughResource(stake.itemId, stake.number);
    if (enough) return true;
    Engine::RunDetached(CallPopupNotEnoughResource(), "the prize-hunt stake notice");
    return false;
}

Engine::Task<> PrizeHuntScene::CallPopupNotEnoughResource() {
    auto ask = PopupMessage::Notice("POPUP_NOT_ENOUGH_VELK_JOIN_ROOM", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), ask);
    // Only a clear yes leads to the market. Closing the popup without an answer counts as a no.
    if (answer && answer->Result == ReturnedData::YES) ServerManager::Instance().GoToMarket();
}

// HeroLimitRefusal gives an empty string for a team that fits. Anything else is passed on as a
// text key, since messageIsText is left at false.
bool PrizeHuntScene::CheckFomation(const RoomConfig& room) {
    const std::string refusal =
        PrizeHuntRules::HeroLimitRefusal(room, Utilities::GetListCardPrizeHuntFormation());
    if (refusal.empty()) return true;
    Engine::RunDetached(Refusal(refusal), "a prize-hunt notice");
    return false;
}

bool PrizeHuntScene::CheckEnoughFormation() {
    const User* save = GameData::TrySave();
    // With no save, TeamComplete is handed null and decides that case itself.
    if (PrizeHuntRules::TeamComplete(save ? save->prizeHunt.TryGet() : nullptr)) return true;
    Engine::RunDetached(Refusal("POPUP_PRIZEHUN_FORMATION_NOT_ENOUGH"), "a prize-hunt notice");
    return false;
}

bool PrizeHuntScene::CheckEnoughProcess(const RoomConfig&) {
    Engine::RunDetached(Refusal("POPUP_PRIZEHUN_FORMATION_NOT_ENOUGH"), "a prize-hunt notice");
    return false;
}

bool PrizeHuntScene::CheckEnoughResource(const std::string& itemId, float price) {
    const User* save = GameData::TrySave();
    float held = 0;
    if (save && save->inventory)
        if (const float* amount = save->inventory->items.Find(itemId)) held = *amount;
    return price <= held;
}

}  // namespace Velkar
