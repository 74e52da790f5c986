/*
 * Fills a fixed set of row nodes with the arena's season rewards and sizes the frame around them.
 * On awake the rows are collected from the layout, the configuration becomes one table entry per
 * row node, and the number of shown entries is kept for the frame. LateUpdate then compares the
 * parent's height with the one last fitted and fits again when they differ. The row contents are
 * therefore independent of the screen's size, while the frame follows it.
 */
#include "modes/arena/scene_reward_arena.h"

#include <algorithm>
#include <charconv>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/arena_config.h"
#include "records/modes/modes_save.h"
#include "screens/manager/scene_manager.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

namespace {

// Without a loaded configuration the callers get a static empty table, so the reference stays
// valid and they only have to handle zero rows.
const Table<PvpRewardConfig>& ConfigRows() {
    static const Table<PvpRewardConfig> none;
    const ConfigAll* config = GameData::TryConfig();
    return config ? config->PvpRewardConfig : none;
}

}  // namespace

void ArenaRewardRankItem::InitReward(const std::string& idItem, int from, int to,
                                     const std::string& valueReward, int multiple) {
    txtRank->SetText(ArenaRules::RankRangeText(from, to));
    // Like the leader board: the first three single ranks wear their medal, bands do not.
    const auto& medals = lstIconRank->Children();
    // A row can be filled more than once, so every medal goes off before one is lit; otherwise an
    // earlier medal could stay on.
    for (const auto& medal : medals) medal->SetActive(false);
    // A `to` above 0 marks a band, which takes the number look directly. A single rank has `to` 0
    // and asks RankLookOf, which is told how many medals the layout holds.
    const ArenaRules::RankLook look =
        to > 0 ? ArenaRules::RankLook{.number = true}
               : ArenaRules::RankLookOf(from, static_cast<int>(medals.size()));
    if (look.badge >= 0) medals[static_cast<std::size_t>(look.badge)]->SetActive(true);
    // The season multiple applies to whole amounts only (see RewardAmountText).
    const std::string amount = ArenaRules::RewardAmountText(valueReward, multiple);
    // The parse leaves `number` untouched when the text does not start with a number, so such a
    // reward shows as 1; "250" gives 250.
    float number = 1;
    std::from_chars(amount.data(), amount.data() + amount.size(), number);
    rewardItem->Init(idItem, number);
}

int ArenaRewardRankItem::Medal() const {
    const auto& medals = lstIconRank->Children();
    for (std::size_t i = 0; i < medals.size(); ++i)
        if (medals[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void SceneRewardArena::OnAwake() {
    btnBack->onClick = [] { SceneManager::Instance().Close(kScene); };
    // Children without the row component are skipped. The list must be complete before
    // InitRankReward runs, because its length sets the size of the reward table.
    for (const auto& child : rankRewards->Children())
        if (auto row = child->Get<ArenaRewardRankItem>()) listRankRewards.push_back(row);
    InitRankReward();
}

void SceneRewardArena::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    HideModeBarsFor(kScene);
}

void SceneRewardArena::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

// An empty table gives null, so callers must check the result. With five rows, both 5 and -1 log
// an error and give row 0.
const PvpRewardConfig* SceneRewardArena::GetConfigRange(int i) const {
    const auto& rows = ConfigRows();
    if (rows.empty()) return nullptr;
    if (i < 0 || i >= static_cast<int>(rows.size())) {
        Engine::LogError(Engine::LogChannel::General, "no arena reward row {}", i);
        return rows.front().TryGet();
    }
    return rows[static_cast<std::size_t>(i)].TryGet();
}

std::string SceneRewardArena::GetIDReward(int i) const {
    const PvpRewardConfig* row = GetConfigRange(i);
    return row && !row->seasonReward.empty() ? row->seasonReward.front().itemId : std::string();
}

std::string SceneRewardArena::GetRewardValue(int i) const {
    const PvpRewardConfig* row = GetConfigRange(i);
    return row && !row->seasonReward.empty()
               ? Engine::FormatText("{0}", row->seasonReward.front().number)
               : std::string();
}

void SceneRewardArena::InitRankReward() {
    const User* save = GameData::TrySave();
    const int multiple = save && save->pvp ? save->pvp->multipleReward : 0;
    // The table is asked for as many entries as there are row nodes, since the loop below reads
    // both with the same index. Nodes whose entry is not shown are switched off.
    const auto table =
        ArenaRules::SeasonRewardTable(ConfigRows(), static_cast<int>(listRankRewards.size()));
    for (std::size_t i = 0; i < listRankRewards.size(); ++i) {
        const ArenaRules::RankRow& row = table[i];
        listRankRewards[i]->GetNode()->SetActive(row.shown);
        if (row.shown)
            listRankRewards[i]->InitReward(row.itemId, row.from, row.to, row.value, multiple);
    }
    shownRows = static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const auto& row) { return row.shown; }));
    FitFrame();
}

void SceneRewardArena::LateUpdate() {
    const auto frame = rewardFrame->Get<Engine::RectTransform>();
    const Engine::RectTransform* screen = frame ? frame->ParentRect() : nullptr;
    // The exact float comparison works because FitFrame stores the very value read here, so an
    // unchanged height causes no new fit.
    if (screen && screen->Size().y != fittedScreenHeight) FitFrame();
}

void SceneRewardArena::FitFrame() {
    const auto frame = rewardFrame->Get<Engine::RectTransform>();
    const Engine::RectTransform* screen = frame ? frame->ParentRect() : nullptr;
    if (!screen) return;
    fittedScreenHeight = screen->Size().y;
    const RowsFit fit{.rowHeight = kRowHeight,
                      .gap = kRowGap,
                      .chrome = kFramePadding,
                      .tallest = fittedScreenHeight - kFrameTop - kFrameLeastFoot};
    // The offset is what remains below the rows: on a screen 1600 high, a fitted height of 600
    // leaves 1600 - 340 - 600 = 660. The maximum in the next line keeps at least 120 free, and
    // only the lower edge moves.
    const float foot = fittedScreenHeight - kFrameTop - fit.Height(shownRows);
    frame->SetOffsets({frame->OffsetMin().x, std::max(kFrameLeastFoot, foot)}, frame->OffsetMax());
}

float SceneRewardArena::FrameHeight() const {
    const auto frame = rewardFrame->Get<Engine::RectTransform>();
    return frame ? frame->Size().y : 0;
}

}  // namespace Velkar
