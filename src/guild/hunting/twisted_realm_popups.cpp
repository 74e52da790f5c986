/*
 * Fills two popups from the data they are opened with. The next-boss popup works out which boss
 * follows the given one and keeps its id in nextBoss, from which each later skill tap looks up the
 * config row again. The reward popup turns the ladder from GuildBossBattleHandler into milestone
 * rows, and each row compares its own threshold with the player's highest damage.
 */
#include "guild/hunting/twisted_realm_popups.h"

#include <algorithm>
#include <charconv>

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "guild/hunting/boss_skills.h"
#include "guild/screens/guild_screen_util.h"
#include "heroes/skills/popup_skill_tool_tip.h"
#include "records/core/config_all.h"
#include "records/guild/guild_boss_config.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/events/event_helper.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

using GuildScreens::Tr;
using GuildScreens::TrFormat;

// If no sprite is found for the id, the image keeps the picture it already had.
void ShowBossPicture(Engine::UiImage& image, const std::string& bossId) {
    if (const Engine::Sprite* sprite =
            InternalResourceManager::LoadSprite("guild_boss_bg_" + bossId))
        image.SetSprite(*sprite);
}

}  // namespace

// ---- Next boss ----------------------------------------------------------------------------

void PopupTwistedRealmNextBoss::OnAwake() {
    confirmButton->onClick = [this] { OnClickConfirmButton(); };
    activeSkillButton->onClick = [this] { OnActiveSkillButtonClicked(); };
    passiveSkillButton0->onClick = [this] { OnPassiveSkillButtonClicked(0); };
    passiveSkillButton1->onClick = [this] { OnPassiveSkillButtonClicked(1); };
}

void PopupTwistedRealmNextBoss::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Missing data or data of another type makes the cast null; the popup then keeps its contents,
    // and it still reports itself complete.
    if (auto given = std::dynamic_pointer_cast<NextBossViewData>(data))
        HandleIncomingData(std::move(given));
    IsAsyncComplete = true;
}

void PopupTwistedRealmNextBoss::OnClickConfirmButton() {
    // Goes straight to the base class, so confirming doesn't play the cancel sound of this class's
    // own OnKeyBack.
    Controller::OnKeyBack();
}

void PopupTwistedRealmNextBoss::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    Controller::OnKeyBack();
}

std::string PopupTwistedRealmNextBoss::GetNextBossElement(std::string_view inputElement) {
    // B1 gives B2, B2 gives B4, and B4 wraps round to B1. An id outside the sequence gives the
    // first one, B1.
    const auto found = std::find(circularSequence.begin(), circularSequence.end(), inputElement);
    if (found == circularSequence.end()) return std::string(circularSequence.front());
    const auto next =
        std::next(found) == circularSequence.end() ? circularSequence.begin() : std::next(found);
    return std::string(*next);
}

void PopupTwistedRealmNextBoss::HandleIncomingData(std::shared_ptr<NextBossViewData> data) {
    viewData = std::move(data);
    // Ends the countdown of an earlier opening; otherwise the old and the new one would both write
    // to txtTime.
    StopRoutines();
    StartRoutine(EventHelper::CountdownTimerForArriveIn(viewData->next_boss_time, txtTime.Ptr(), {},
                                                        std::string(kCountdownColour)));
    // The data names the current boss, while everything drawn from here on belongs to its
    // successor.
    nextBoss = GetNextBossElement(viewData->bossId);
    ShowBossSkills(nextBoss);
    ShowBossPicture(*imgBackground, nextBoss);
    txtBossTitle->SetText(Tr("CHARACTER_" + nextBoss));
    txtDescription->SetText(Tr("STRING_TWISTED_BOSS_NEXT_BOSS_DES_" + nextBoss));
}

void PopupTwistedRealmNextBoss::ShowBossSkills(const std::string& bossId) {
    const Ref<DungeonBossConfig> row = BossSkills::Row(bossId);
    // Without a config row the icons and buttons stay as they were.
    if (!row) return;
    BossSkills::ShowIcon(*skillImage0, row->skillId);
    const std::vector<std::string> passives = BossSkills::Passives(row);
    // The images are shifted by one against the buttons because skillImage0 holds the active
    // skill: passive 0 is drawn on skillImage1 and tapped through passiveSkillButton0.
    Engine::UiImage* images[] = {skillImage1.Ptr().get(), skillImage2.Ptr().get()};
    Engine::Button* buttons[] = {passiveSkillButton0.Ptr().get(), passiveSkillButton1.Ptr().get()};
    for (std::size_t i = 0; i < 2; ++i) {
        // A boss with one passive shows the first button and hides the second. The same bound
        // guards the icon, so passives[i] is read only where it exists; a third passive would not
        // be drawn.
        buttons[i]->GetNode()->SetActive(i < passives.size());
        if (i < passives.size()) BossSkills::ShowIcon(*images[i], passives[i]);
    }
}

void PopupTwistedRealmNextBoss::OnActiveSkillButtonClicked() {
    if (const Ref<DungeonBossConfig> row = BossSkills::Row(nextBoss))
        BossSkills::OpenTip(row->skillId);
}

void PopupTwistedRealmNextBoss::OnPassiveSkillButtonClicked(int index) {
    const std::vector<std::string> passives = BossSkills::Passives(BossSkills::Row(nextBoss));
    if (index >= 0 && index < static_cast<int>(passives.size()))
        BossSkills::OpenTip(passives[static_cast<std::size_t>(index)]);
}

// ---- Mastery ladder -----------------------------------------------------------------------

void TwistedProgressMilestone::Init(std::int64_t milestoneDamage, std::int64_t damage, int rank,
                                    int currentRank, std::vector<Item> items) {
    _milestoneDamage = milestoneDamage;
    _damage = damage;
    _rank = rank;
    _currentRank = currentRank;
    _items = std::move(items);
    // Has to come last, as ShowUI draws from the fields set above.
    ShowUI();
}

bool TwistedProgressMilestone::Reached() const {
    // Meeting the threshold exactly counts: 500 damage reaches a milestone of 500, 499 does not.
    return _damage >= _milestoneDamage;
}

void TwistedProgressMilestone::ShowUI() {
    const bool reached = Reached();
    // The four nodes form two opposite pairs, so a row shows either the marker and the reward
    // badge or the overlay and the "work harder" badge.
    reachedMarker->SetActive(reached);
    willReceiveBadge->SetActive(reached);
    dimOverlay->SetActive(!reached);
    workHarderBadge->SetActive(!reached);
    txtRank->SetText(
        TrFormat("STRING_TWISTED_BOSS_POP_UP_REWARD_RANK_DAMAGE",
                 {std::to_string(_rank), GuildBossBattleHandler::FormatDamage(_milestoneDamage)}));
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        itemPool, itemTemplate.Ptr(), *itemTemplate->GetNode()->ParentPtr(), _items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

void PopupTwistedRealmReward::OnAwake() {
    btnClose->onClick = [this] { OnKeyBack(); };
    rowTemplate->GetNode()->SetActive(false);
}

void PopupTwistedRealmReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (const auto given = std::dynamic_pointer_cast<TwistedRealmReward>(data))
        HandleIncomingData(*given);
    IsAsyncComplete = true;
}

void PopupTwistedRealmReward::HandleIncomingData(const TwistedRealmReward& data) {
    txtHighestDamage->SetText(TrFormat("STRING_HIGHEST_DAMAGE_THIS_ROUND",
                                       {GuildBossBattleHandler::FormatDamage(data.highestDamage)}));
    txtBossName->SetText(Tr("CHARACTER_" + data.bossId));
    ShowBossPicture(*imgBoss, data.bossId);
    const auto ladder = GuildBossBattleHandler::GetTwistedBossRewards();
    std::vector<int> ranks;
    // A row callback receives just its item, so the items are ladder indices: the index leads to
    // both the ladder entry and the rank number.
    for (std::size_t i = 0; i < ladder.size(); ++i) ranks.push_back(static_cast<int>(i));
    const std::int64_t highest = data.highestDamage;
    const int currentRank = data.currentRank;
    // The callback holds the ladder by reference, so it may run only until this method returns.
    ContainerUtilities::UpdateContainer<TwistedProgressMilestone, int>(
        rows, rowTemplate.Ptr(), *rowTemplate->GetNode()->ParentPtr(), ranks,
        [&ladder, highest, currentRank](TwistedProgressMilestone& row, const int& index) {
            // Takes the first pair at both levels of the ladder entry, so neither level may be
            // empty. The inner key is the damage threshold as text, its value the rewards.
            const auto& rewards = ladder[static_cast<std::size_t>(index)].begin()->second;
            const std::string& threshold = rewards.begin()->first;
            // from_chars leaves this 0 when the text has no leading number or one too large for 64
            // bits, and a threshold of 0 counts as reached for a player without damage.
            std::int64_t damage = 0;
            std::from_chars(threshold.data(), threshold.data() + threshold.size(), damage);
            // Ranks are shown from 1, so ladder index 0 becomes rank 1.
            row.Init(damage, highest, index + 1, currentRank, rewards.begin()->second);
        });
}

// Counts active nodes instead of taking rows.size(), since the list may also hold rows that are
// switched off.
std::size_t PopupTwistedRealmReward::ShownRows() const {
    return static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [](const auto& row) { return row->GetNode()->ActiveSelf(); }));
}

}  // namespace Velkar
