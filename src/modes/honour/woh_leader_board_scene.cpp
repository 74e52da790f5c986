/*
 * Shows one ladder's leader board: it picks the layout for the ladder it was opened with, asks
 * WoHManager for the wall's data and fills the rows from the answer. OnActive starts RequestData,
 * which files the answer in cachedData by ladder; RefreshData then fills the player's own row and
 * hands the rest to an adapter, from which the recycling list pulls its cells through CellView.
 * There are two layouts, one for the race ladders and one for stage and world tower, and
 * currentData.progressionType decides between them throughout. WoHDataDetail draws both the listed
 * rows and the player's own.
 */
#include "modes/honour/woh_leader_board_scene.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "modes/honour/popup_woh_reward.h"
#include "modes/honour/woh_manager.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_enums.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/avatar/avatar_ui.h"

namespace Velkar {

namespace {

// The score's left inset in its pill: clear of the race icon, or the right one without it.
constexpr float kScoreInsetByIcon = 76;
// Also the right inset in both cases; only the left one changes with the icon.
constexpr float kScoreInsetBare = 18;

// The three faction pictures of the header, in the order human, beast, machine.
int FactionIndex(ProgressionType ladder) {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return 0;
        case ProgressionType::beastProgression:
            return 1;
        case ProgressionType::machineProgression:
            return 2;
        // OnActive reads -1 as "no faction" and switches to the stage and tower layout, so a new
        // faction ladder needs a case here as well as in WoHRules::RaceName.
        default:
            return -1;
    }
}

std::string_view TitleKey(ProgressionType ladder) {
    switch (ladder) {
        case ProgressionType::humanProgression:
            return "TITLE_WOH_HUMAN";
        case ProgressionType::beastProgression:
            return "TITLE_WOH_BEAST";
        case ProgressionType::machineProgression:
            return "TITLE_WOH_MACHINE";
        case ProgressionType::stageProgression:
            return "TITLE_WOH_STAGE";
        case ProgressionType::worldTowerProgression:
            return "TITLE_WOH_WORLD_TOWER";
    }
    // Reached only by a value outside the five enumerators.
    return "TITLE_WOH_STAGE";
}

// Child order in the scene is the contract: child 0 must be the human picture, 1 the beast, 2 the
// machine. An index that matches no child hides them all.
void ShowOnly(Engine::Node& group, int index) {
    const auto& children = group.Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace

// ---- A row ----------------------------------------------------------------------------------

void WoHDataDetail::OnAwake() {
    itemButton->onClick = Call(&WoHDataDetail::OnTap);
}

// Fills a row for either a listed player or the player's own entry. The row is hidden while its
// parts change and shown again as the last step. Rows are reused for other players, so whatever
// one entry switches on must be switched off or overwritten for the next.
void WoHDataDetail::SetData(const UserLeaderBoardData& data, ProgressionType typeProgression) {
    GetNode()->SetActive(false);
    userId = std::to_string(data.userId);
    // An id of 0 marks the player's own row, as SetDataSelf sends it. The save's id takes its
    // place so that OnTap opens the player's own profile; without a save the id stays empty.
    if (userId == "0") {
        const User* save = GameData::TrySave();
        userId = save ? save->id : std::string();
    }
    const std::string_view race = WoHRules::RaceName(typeProgression);
    raceIcon->GetNode()->SetActive(!race.empty());
    if (!race.empty()) {
        // A race name that is no RaceCharacterType becomes Unknown instead of failing.
        const auto type =
            Engine::ParseEnum<RaceCharacterType>(race).value_or(RaceCharacterType::Unknown);
        if (IconManager* icons = IconManager::TryInstance())
            if (const auto* sprite = icons->GetRaceIcon(type)) raceIcon->SetSprite(*sprite);
    }
    if (auto rect = pointText->GetNode()->Get<Engine::RectTransform>()) {
        // The score spans the pill between the insets: 76 left and 18 right beside a race icon, 18
        // on both sides without one.
        rect->Stretch(race.empty() ? kScoreInsetBare : kScoreInsetByIcon, 0, kScoreInsetBare, 0);
    }
    pointText->SetText(WoHRules::PointsText(typeProgression, data.point));
    const auto& medals = specialRanks->Children();
    // Clears the medal and the number left by the row's previous entry, since the branches below
    // only switch things on.
    for (const auto& medal : medals) medal->SetActive(false);
    normalRankText->GetNode()->SetActive(false);
    // Yields one of three looks: not ranked, a medal, or the plain number. The medal count goes in
    // because look.badge is then used directly as an index into the medals.
    const ArenaRules::RankLook look =
        ArenaRules::RankLookOf(data.rank, static_cast<int>(medals.size()));
    if (look.notRanked) {
        normalRankText->GetNode()->SetActive(true);
        normalRankText->SetText(ScreenTexts::Tr("STRING_NOT_RANKED"));
    } else if (look.badge >= 0) {
        medals[static_cast<std::size_t>(look.badge)]->SetActive(true);
    } else {
        normalRankText->GetNode()->SetActive(true);
        normalRankText->SetText(std::to_string(data.rank));
    }
    nickNameText->SetText(data.nickName);
    avatarUi->SetData(data.avatarId, data.currentLevel, data.frameId);
    GetNode()->SetActive(true);
}

// Builds a leader-board entry from the save and draws it through SetData, so the own row looks
// like the listed ones. Only the rank comes from the server's answer; name, picture, level and
// score are local.
void WoHDataDetail::SetDataSelf(int selfRank, ProgressionType typeProgression) {
    GetNode()->SetActive(false);
    const User* save = GameData::TrySave();
    // Returning here leaves the row hidden. A stage of -1 hides it, 0 shows it, and a save with no
    // lb block also passes, with OwnScore then giving 0 for every ladder but the world tower.
    if (!save || (save->lb && save->lb->currentAreaStage < 0)) return;
    UserLeaderBoardData self;
    self.rank = selfRank;
    self.currentLevel = save->progress ? save->progress->currentLevel : 0;
    if (save->inventory && save->inventory->mainCharacter) {
        self.avatarId = save->inventory->mainCharacter->avatarId;
        self.frameId = save->inventory->mainCharacter->frameId;
    }
    self.nickName = save->name;
    self.userId = 0;
    self.point = WoHRules::OwnScore(*save, typeProgression);
    SetData(self, typeProgression);
    GetNode()->SetActive(true);
}

bool WoHDataDetail::RankTextShown() const {
    return normalRankText->GetNode()->ActiveSelf();
}

// Medals are switched on one at a time by SetData, so the first active child is the medal shown.
int WoHDataDetail::MedalShown() const {
    const auto& medals = specialRanks->Children();
    for (std::size_t i = 0; i < medals.size(); ++i)
        if (medals[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

Engine::Task<> WoHDataDetail::OnTap() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // Uses the id resolved in SetData, so a tap on the own row asks for the player's real id and
    // not for 0.
    co_await SceneUtilitites::RequestShowUserProfile(userId, controller);
}

// ---- The list -------------------------------------------------------------------------------

void WoHRecyclingScroller::SetData(std::vector<Ref<UserLeaderBoardData>> rows,
                                   ProgressionType ladder) {
    // Takes over the caller's vector. count is set from it here and bounds the indices the list
    // may ask for, so listData should change only through this method.
    listData = std::move(rows);
    count = static_cast<int>(listData.size());
    progressionType = ladder;
}

int WoHRecyclingScroller::NumberOfCells(RecyclingListView&) {
    return count;
}

float WoHRecyclingScroller::CellSize(RecyclingListView&, int) {
    return sizeRow;
}

std::shared_ptr<Engine::Node> WoHRecyclingScroller::CellView(RecyclingListView& list,
                                                             int dataIndex) {
    // The list may hand back a view that showed another player, which is why the name and all the
    // data are set again on each call. dataIndex is used unchecked and must lie below
    // NumberOfCells.
    auto view = list.GetCellView(rowTemplate);
    view->SetName("Cell " + std::to_string(dataIndex));
    const auto& row = listData[static_cast<std::size_t>(dataIndex)];
    if (row) view->Get<WoHDataDetail>()->SetData(*row, progressionType);
    return view;
}

// ---- The screen -----------------------------------------------------------------------------

void WoHLeaderBoardScene::OnAwake() {
    cachedData.clear();
    lastTimeRequests.clear();
    wohDataSelfLadder->GetNode()->SetActive(false);
    wohDataSelfStageAndTower->GetNode()->SetActive(false);
    // The templates are only patterns for the cells handed out by the lists, so they stay hidden
    // themselves.
    factionRowTemplate->SetActive(false);
    stageAndTowerRowTemplate->SetActive(false);
    // The lists keep plain pointers to the adapters, which are members of this scene and must
    // outlive any call from the lists.
    factionScroller->delegate = &factionAdapter;
    stageAndTowerScroller->delegate = &stageAndTowerAdapter;
    backButton->onClick = Call(&WoHLeaderBoardScene::OnTapBackKey);
    rewardButton->onClick = Call(&WoHLeaderBoardScene::OnTapRewardButton);
}

void WoHLeaderBoardScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    HideModeBarsFor(kScene);
    // Without data of this type the scene keeps the ladder it had, which at first is the human
    // one.
    if (const auto open = std::dynamic_pointer_cast<WoHLeaderBoardData>(data)) currentData = *open;
    const ProgressionType ladder = currentData.progressionType;
    titleText->SetText(ScreenTexts::Tr(TitleKey(ladder)));
    const int faction = FactionIndex(ladder);
    if (faction >= 0) {
        ShowOnly(*listImageTypeLadder, faction);
        ShowOnly(*bgTypeLadderImage, faction);
    }
    // A negative faction index means stage or world tower. This test and WoHRules::IsFaction must
    // agree, or the rows would go to the list of the hidden group.
    setActiveLadder(faction < 0);
    UpdateReddot();
    // Set before the request starts, so it does not wait for the server; the rows appear later,
    // when RequestData resumes.
    IsAsyncComplete = true;
    Engine::RunDetached(RequestData(), "a wall-of-honour leader board");
}

void WoHLeaderBoardScene::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    // The badge is read again each time the scene comes back on top, as its state can change while
    // the milestone popup is open.
    UpdateReddot();
}

void WoHLeaderBoardScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

void WoHLeaderBoardScene::setActiveLadder(bool active) {
    stageAndTowerGroup->SetActive(active);
    factionGroup->SetActive(!active);
}

void WoHLeaderBoardScene::UpdateReddot() {
    ReddotManager& badges = ReddotManager::Instance();
    // The wall's badges are checked first, then this ladder's own badge is read from the result.
    badges.CheckReddot(ReddotName::WallOrHonor);
    redDot->SetVisible(badges.HaveReddot(WoHRules::Badge(currentData.progressionType)));
}

// Empties both layouts whatever the ladder, so no rows of an earlier ladder show while the request
// runs.
void WoHLeaderBoardScene::ResetView() {
    factionScroller->GetNode()->SetActive(false);
    stageAndTowerScroller->GetNode()->SetActive(false);
    wohDataSelfLadder->GetNode()->SetActive(false);
    wohDataSelfStageAndTower->GetNode()->SetActive(false);
    emptyBoard->SetActive(false);
}

Engine::Task<> WoHLeaderBoardScene::RequestData() {
    LoadingSession loading;
    ResetView();
    // Read before the wait, so the answer is filed under the ladder that was asked for.
    const ProgressionType ladder = currentData.progressionType;
    const auto response = co_await WoHManager::Instance().GetWallOfHonorData();
    // Ended before the null test, so the loading display also goes away after a failed request.
    loading.End();
    // On failure the manager has already shown the error box; the board stays as ResetView left
    // it.
    if (!response) co_return;
    lastTimeRequests[ladder] = WoHManager::RealSeconds();
    CachedData entry;
    // An answer without this ladder leaves the entry at its defaults: no rows and rank 0, which
    // RefreshData shows as the empty board.
    if (const auto* detail = response->listLbDetail.Find(WoHRules::LadderName(ladder));
        detail && *detail) {
        entry.LbDatas = (*detail)->listLb;
        entry.SelfRank = (*detail)->selfRank;
    }
    cachedData[ladder] = std::move(entry);
    RefreshData();
}

void WoHLeaderBoardScene::RefreshData() {
    const ProgressionType ladder = currentData.progressionType;
    const CachedData& entry = cachedData[ladder];
    // Both own rows are filled without a test, because the one in the inactive group stays unseen.
    wohDataSelfLadder->SetDataSelf(entry.SelfRank, ladder);
    wohDataSelfStageAndTower->SetDataSelf(entry.SelfRank, ladder);
    factionScroller->GetNode()->SetActive(true);
    stageAndTowerScroller->GetNode()->SetActive(true);
    const bool faction = WoHRules::IsFaction(ladder);
    WoHRecyclingScroller& adapter = faction ? factionAdapter : stageAndTowerAdapter;
    RecyclingListView& list = faction ? *factionScroller : *stageAndTowerScroller;
    adapter.sizeRow = kRowSize;
    // Template, row size and rows must all be in place before ReloadData, which makes the list
    // query the adapter.
    adapter.rowTemplate = faction ? factionRowTemplate.Ptr() : stageAndTowerRowTemplate.Ptr();
    // Passes a copy of the vector, so the cached entry keeps its rows.
    adapter.SetData(entry.LbDatas, ladder);
    list.ReloadData(0);
    emptyBoard->SetActive(entry.LbDatas.empty());
}

WoHDataDetail& WoHLeaderBoardScene::SelfRow() const {
    return WoHRules::IsFaction(currentData.progressionType) ? *wohDataSelfLadder
                                                            : *wohDataSelfStageAndTower;
}

bool WoHLeaderBoardScene::ListShown() const {
    const bool faction = WoHRules::IsFaction(currentData.progressionType);
    const RecyclingListView& list = faction ? *factionScroller : *stageAndTowerScroller;
    // Being active is not enough: a list with no cells counts as not shown.
    return list.GetNode()->ActiveInHierarchy() && list.NumberOfCells() > 0;
}

void WoHLeaderBoardScene::OnTapRewardButton() {
    auto data = std::make_shared<PopupWoHReward::PopupWoHRewardData>();
    data->ProgressionType = currentData.progressionType;
    // The popup gets a plain pointer back to this scene, so the scene has to stay alive while the
    // popup uses it.
    data->mainLeaderBoardSceneRef = this;
    Engine::RunDetached(SceneManager::Instance().Popup(std::string(PopupWoHReward::kScene), data),
                        "the wall-of-honour milestones");
}

void WoHLeaderBoardScene::OnTapBackKey() {
    SceneManager::Instance().Close(kScene);
}

ProgressionType WoHLeaderBoardScene::GetProgressionType(LeaderBoardIndex index) {
    switch (index) {
        case LeaderBoardIndex::currentAreaStage:
            return ProgressionType::stageProgression;
        case LeaderBoardIndex::humanScore:
            return ProgressionType::humanProgression;
        case LeaderBoardIndex::beastScore:
            return ProgressionType::beastProgression;
        case LeaderBoardIndex::machineScore:
            return ProgressionType::machineProgression;
        case LeaderBoardIndex::worldTowerScore:
            return ProgressionType::worldTowerProgression;
        // Any other board key falls back to the beast ladder.
        default:
            return ProgressionType::beastProgression;
    }
}

}  // namespace Velkar
