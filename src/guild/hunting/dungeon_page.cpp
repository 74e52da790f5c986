// The page of the guild hunting screen: which boss it shows, its name, best damage, skills and
// what a fight brings, the twisted realm's mastery lines and countdown, the ticket line, the
// buttons that fit the boss's state, and the arrows between the three pages.
#include "guild/hunting/dungeon_scene.h"

#include <cstdint>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "guild/hunting/boss_skills.h"
#include "guild/screens/guild_screen_util.h"
#include "heroes/stand/hero_stand.h"
#include "net/time/time_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_save.h"
#include "screens/overlay/toast_message.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/menu_texts.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

namespace {

using GuildScreens::Tr;
using GuildScreens::TrFormat;

}  // namespace

// The redraw used after a page change, an opening, a return and the end of the countdown;
// RefreshIfAtTeamBoss goes straight to ShowBoss.
void DungeonScene::Refresh() {
    ShowBoss();
}

// The solo and team bosses have fixed ids, while the twisted realm's id is asked for on each call,
// so a redraw picks up a new boss. Any other status falls back to the solo boss.
std::string DungeonScene::GetBossGuildId() const {
    switch (currentBossStatus) {
        case BossStatus::TwistedRealm:
            return GuildBossBattleHandler::GetBossIDForTwistedReal();
        case BossStatus::TeamBoss:
            return std::string(GUILD_TEAM_BOSS_ID);
        default:
            return std::string(GUILD_SOLO_BOSS_ID);
    }
}

// Tests the boss of the current page, whichever it is, and not the team boss alone. The boss
// counts as open while the guild clock is before its reset time; a clock equal to that time
// already counts as closed. Callers let the solo boss pass before they ask.
bool DungeonScene::IsTeamBossOpenning() const {
    const std::int64_t now =
        TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcGuildNow() : 0;
    return now < GuildBossBattleHandler::GetResetBossTime(currentBossStatus);
}

// Zero saved damage means there is no earlier fight to repeat, so ShowTicketsAndButtons offers
// neither quick button. A missing guild record is tested first and also counts as a first play.
bool DungeonScene::IsFirstPlay() const {
    GuildData* guild = SavedGuild();
    return !guild ||
           GuildBossBattleHandler::GetGuildBossData(*guild, currentBossStatus)->damage == 0;
}

// Either condition is enough, and both limits are strict: area 10 with VIP level 3 fails, while
// area 11 or level 4 passes. Without saved progress the level counts as 0, so only the area can
// allow it.
bool DungeonScene::CanQuickBattle() {
    int area = 0;
    int stage = 0;
    Utilities::SplitAreaStage(AreaManager::Instance().NextAreaStage(), area, stage);
    const User* save = GameData::TrySave();
    const int vip = save && save->progress ? save->progress->currentLevelVip : 0;
    return area > kQuickBattleArea || vip > kQuickBattleVip;
}

// The team and twisted pages share one string, but ShowRewards returns before parsing it on the
// twisted page.
std::string_view DungeonScene::GetRewardsBasedOnBossState() const {
    return currentBossStatus == BossStatus::SoloBoss ? kSoloRewards : kOtherRewards;
}

void DungeonScene::ShowBoss() {
    // Must come first: the name, the skills and the model below all read bossId, and after a page
    // change it still holds the previous page's boss.
    bossId = GetBossGuildId();
    GuildData* guild = SavedGuild();
    const std::int64_t saved =
        guild ? GuildBossBattleHandler::GetGuildBossData(*guild, currentBossStatus)->damage : 0;
    // The milestones of the page's own kind, whichever kind was fought last; the search
    // starts at milestone 1.
    std::int64_t threshold = 0;
    // When TryFindMilestone returns false, this index is not used and the threshold stays 0.
    int milestone = 0;
    if (GuildBossBattleHandler::TryFindMilestone(currentBossStatus, 0, static_cast<float>(saved),
                                                 milestone))
        threshold = GuildBossBattleHandler::GetMaxHealth(currentBossStatus, milestone);
    txtBossName->SetText(Tr("CHARACTER_" + bossId));
    txtSavedDamage->SetText(Engine::FormatNumber(saved, "N0") + "/" +
                            Engine::FormatNumber(threshold, "N0"));
    ShowTextRewardsPanel();
    ShowRewards(GetRewardsBasedOnBossState());
    ShowBossSkills();
    SetTimeView();
    ShowListButtons();
    ShowTicketsAndButtons();
    SetStatusArrow();
    bossStand->Show(bossId);
}

// The solo and team pages need just the heading; the remaining labels are written for the twisted
// realm alone and otherwise keep their last text.
void DungeonScene::ShowTextRewardsPanel() {
    if (currentBossStatus != BossStatus::TwistedRealm) {
        txtChallengeRewards->SetText(Tr("STRING_CHALLENGE_REWARDS"));
        return;
    }
    GuildData* guild = SavedGuild();
    // Without a guild a fresh record stands in, so the code below can read the record without
    // testing for null.
    const Ref<DungeonDamageRecord> record =
        guild ? GuildBossBattleHandler::GetCurrentDataOfTwistedBoss(*guild)
              : Engine::MakeRef<DungeonDamageRecord>();
    // The rank comes from the record's levelReward, not from its damage; the damage decides
    // whether that rank is announced at all.
    const int rank = GuildBossBattleHandler::GetCurrentRankForTwistedBoss(record->levelReward);
    // At the top of the ladder the next rank stays equal to the current one, so no rank beyond the
    // maximum is ever named.
    const int nextRank = rank == GuildBossBattleHandler::GetMaximumOfRank() ? rank : rank + 1;
    if (record->damage < 1) {
        txtChallengeRewards->SetText(Tr("STRING_TWISTED_BOSS_NOT_REACH_ANY_LEVEL"));
        txtHighestDamage->SetText("");
    } else {
        txtChallengeRewards->SetText(
            TrFormat("STRING_TWISTED_REALM_MASTERY_LEVEL", {std::to_string(rank)}));
        txtHighestDamage->SetText(TrFormat("STRING_HIGHEST_DAMAGE_THIS_ROUND",
                                           {GuildBossBattleHandler::FormatDamage(record->damage)}));
    }
    // The value -1 means no milestone is left. It must be tested before formatting, or it would be
    // shown as a damage figure.
    const std::int64_t next =
        GuildBossBattleHandler::GetNextMileStoneToReachNewLevel(record->levelReward);
    // The next rank's line, under its label, is there only while a rank is left to reach.
    txtNextRank->GetNode()->Parent()->SetActive(next != -1);
    if (next == -1) {
        txtNextMilestone->SetText(Tr("STRING_MAX_LEVEL"));
        txtNextRank->SetText("");
    } else {
        txtNextRank->SetText(
            TrFormat("STRING_TWISTED_REALM_MASTERY_LEVEL", {std::to_string(nextRank)}));
        txtNextMilestone->SetText(TrFormat("STRING_TWISTED_REALM_MASTERY_NEXT_DAME",
                                           {GuildBossBattleHandler::FormatDamage(next)}));
    }
}

// Either the reward cells or the damage panel is visible, never both. Cells are reused between
// redraws: the list grows when a string holds more items than it has cells, and surplus cells are
// hidden instead of destroyed.
void DungeonScene::ShowRewards(std::string_view rewardConfig) {
    const bool twisted = currentBossStatus == BossStatus::TwistedRealm;
    rewardPanel->SetActive(!twisted);
    damagePanel->SetActive(twisted);
    if (twisted) return;
    const std::vector<Item> items = Utilities::ParseStringToListItem(rewardConfig);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Init puts the template itself in the list as the first cell. With six items the first
        // draw therefore makes five clones under the template's parent, and later draws with six
        // make none.
        if (i >= inventoryItemList.size()) {
            auto node = Engine::Instantiate(rewardItemTemplate->GetNode()->Self<Engine::Node>(),
                                            rewardItemTemplate->GetNode()->ParentPtr());
            inventoryItemList.push_back(node->Get<AllItemView>());
        }
        // Activated each time, because an earlier draw with fewer items may have hidden this cell.
        AllItemView& cell = *inventoryItemList[i];
        cell.GetNode()->SetActive(true);
        // What a fight can bring: the kinds, not amounts.
        cell.Init(items[i].itemId, 0);
    }
    for (std::size_t i = items.size(); i < inventoryItemList.size(); ++i)
        inventoryItemList[i]->GetNode()->SetActive(false);
}

// The twisted page hides the panel but leaves its cells marked active, so the panel's own state
// decides whether the count applies or 0 is returned.
std::size_t DungeonScene::ShownRewards() const {
    std::size_t shown = 0;
    for (const auto& cell : inventoryItemList)
        if (cell->GetNode()->ActiveSelf()) ++shown;
    return rewardPanel->ActiveSelf() ? shown : 0;
}

// Reads the row afresh from bossId, so the list always belongs to the boss last drawn by ShowBoss.
// OnPassiveSkillButtonClicked uses the same list, which keeps a button's index in step with its
// icon.
std::vector<std::string> DungeonScene::PassiveSkills() const {
    const Ref<DungeonBossConfig> row = BossSkills::Row(bossId);
    return row ? BossSkills::Passives(row) : std::vector<std::string>();
}

// A boss without a row leaves the icons and buttons as they were.
void DungeonScene::ShowBossSkills() {
    const Ref<DungeonBossConfig> row = BossSkills::Row(bossId);
    if (!row) return;
    BossSkills::ShowIcon(*skillImage0, row->skillId);
    const std::vector<std::string> passives = PassiveSkills();
    // The images are numbered one ahead of the buttons, because skillImage0 belongs to the active
    // skill: passive 0 uses skillImage1 and passiveSkillButton0. Passives beyond the second have
    // no slot and are not drawn.
    Engine::UiImage* images[] = {skillImage1.Ptr().get(), skillImage2.Ptr().get()};
    Engine::Button* buttons[] = {passiveSkillButton0.Ptr().get(), passiveSkillButton1.Ptr().get()};
    for (std::size_t i = 0; i < 2; ++i) {
        buttons[i]->GetNode()->SetActive(i < passives.size());
        if (i < passives.size()) BossSkills::ShowIcon(*images[i], passives[i]);
    }
}

// Running routines are stopped before the page is tested. A redraw of the twisted page thus never
// leaves two countdowns writing to one label, and leaving that page ends its countdown.
void DungeonScene::SetTimeView() {
    StopRoutines();
    if (currentBossStatus != BossStatus::TwistedRealm) return;
    // The callback leads back here through Refresh, which starts a new countdown; retryAttempt
    // limits how often that can happen during one opening.
    StartRoutine(EventHelper::CountdownTimer(
        GuildBossBattleHandler::GetResetBossTime(BossStatus::TwistedRealm), txtEndsTime.Ptr(),
        Call(&DungeonScene::OnResetTwistedBossTime), std::string(kCountdownColour),
        "STRING_END_COUNT"));
}

void DungeonScene::ShowListButtons() {
    const bool twisted = currentBossStatus == BossStatus::TwistedRealm;
    timePanel->SetActive(twisted);
    twistedButtons->SetActive(twisted);
    rewardsButton->GetNode()->SetActive(twisted);
    nextBossButton->GetNode()->SetActive(twisted);
    bountyButton->GetNode()->SetActive(twisted);
}

// Starts with every action button hidden, then turns on those that fit. OnUseDiamondClicked also
// calls this alone, so it has to leave the ticket text and the buttons complete without the rest
// of ShowBoss.
void DungeonScene::ShowTicketsAndButtons() {
    const int used = GuildBossBattleHandler::GetCurrentUsedTicket(currentBossStatus);
    const int max = GuildBossBattleHandler::GetMaxTicket(currentBossStatus);
    UpdateInfoText(used, max);
    for (Engine::Button* button :
         {challengeButton.Ptr().get(), exhaustedButton.Ptr().get(), quickButton.Ptr().get(),
          quickLockedButton.Ptr().get(), openButton.Ptr().get(), closedButton.Ptr().get(),
          useDiamondButton.Ptr().get()})
        button->GetNode()->SetActive(false);
    // An open boss offers a fight while tickets remain and the exhausted button afterwards. A
    // closed one shows the open button to the guild leader and the closed button to everybody
    // else.
    if (currentBossStatus == BossStatus::SoloBoss || IsTeamBossOpenning()) {
        if (used < max) {
            challengeButton->GetNode()->SetActive(true);
            if (!IsFirstPlay()) {
                const bool quick = CanQuickBattle();
                quickButton->GetNode()->SetActive(quick);
                quickLockedButton->GetNode()->SetActive(!quick);
            }
        } else {
            exhaustedButton->GetNode()->SetActive(true);
        }
    } else {
        const bool leader = IsGuildLeader();
        openButton->GetNode()->SetActive(leader);
        closedButton->GetNode()->SetActive(!leader);
    }
    // Has to follow the general choice, since it overrides part of it: this page has no quick
    // battle, and spent tickets lead to the paid reset instead of the exhausted notice. A
    // challenge button turned on above stays.
    if (currentBossStatus == BossStatus::TwistedRealm) {
        quickButton->GetNode()->SetActive(false);
        quickLockedButton->GetNode()->SetActive(false);
        exhaustedButton->GetNode()->SetActive(false);
        useDiamondButton->GetNode()->SetActive(used >= max);
    }
    // Without a quick battle its slot leaves the row, so the other buttons stand centred.
    if (Engine::Node* quickSlot = quickButton->GetNode()->Parent())
        quickSlot->SetActive(quickButton->GetNode()->ActiveSelf() ||
                             quickLockedButton->GetNode()->ActiveSelf());
}

// The ticket line and the activity row share the place, one visible at a time. With 1 of 3 tickets
// used the line ends in "2/3".
void DungeonScene::UpdateInfoText(int currentUsedTicket, int maxTicket) {
    const bool open = currentBossStatus == BossStatus::SoloBoss || IsTeamBossOpenning();
    txtRemainChallenge->GetNode()->SetActive(open);
    activityRow->SetActive(!open);
    if (open) {
        txtRemainChallenge->SetText(Engine::FormatText("{0} {1}/{2}",
                                                       Tr("STRING_REMAINING_CHALLENGE"),
                                                       maxTicket - currentUsedTicket, maxTicket));
        return;
    }
    const float points = ActivityPoint();
    const int needed = OpenGuildTeamBossPoint();
    // The colour is chosen from the untruncated points while the text drops the fraction, so 99.5
    // of 100 shows as 99 in red.
    txtActivity->SetText(Engine::FormatText("{0}{1}/{2}", points >= needed ? "" : "<color=red>",
                                            Engine::TruncateToInt(points), needed));
}

// The solo page is the left end and the twisted page the right end, so the arrows never use the
// wrap-around in the switch methods.
void DungeonScene::SetStatusArrow() {
    rightArrow->GetNode()->SetActive(currentBossStatus != BossStatus::TwistedRealm);
    leftArrow->GetNode()->SetActive(currentBossStatus != BossStatus::SoloBoss);
}

// Only the step from the team boss to the twisted realm has an unlock condition. The selection is
// reported before that test, so a tap on a locked realm is reported too.
void DungeonScene::SwitchToNextBoss() {
    const auto next = static_cast<BossStatus>((static_cast<int>(currentBossStatus) + 1) % 3);
    if (currentBossStatus == BossStatus::TeamBoss) {
        AnalyticManager::AnalyticsSelectContent("f_twisted_boss", "f_twisted_boss");
        if (!Utilities::CheckUnlockFeature("twistedboss")) {
            ToastMessageController::Show(MenuTexts::UnlockTextOfFeature("twistedboss"));
            return;
        }
    }
    // Assigned after the unlock test, so a refused step leaves both the status and the drawn page
    // unchanged.
    currentBossStatus = next;
    Refresh();
}

// Adding 2 modulo 3 steps back by one without a negative value: 2 gives 1, and 0 gives 2. No
// unlock test is needed on the way back.
void DungeonScene::SwitchToPreviousBoss() {
    currentBossStatus = static_cast<BossStatus>((static_cast<int>(currentBossStatus) + 2) % 3);
    Refresh();
}

}  // namespace Velkar
