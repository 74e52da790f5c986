/*
 * Turns quest records into display text, answers whether rewards wait to be claimed, builds reward
 * lists and leads the player to the place where a quest is done. For text, GetDescriptionText
 * finds the quest and calls Describe, which joins the sentence for its type with an optional
 * coloured counter. Builders throw when a quest lacks a parameter, and GetDescriptionText catches
 * that and shows a marked fallback. GoHandler closes the current screen, then tries its two
 * feature tables and finally the menu and guild routes. The guild routes depend on a hook that may
 * not be set.
 */
#include "events/quests/all_quest_util.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/progress/progress_utils.h"
#include "core/save/guild_membership.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/values/number.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "events/event_links.h"
#include "events/list/event_util.h"
#include "records/campaign/campaign_save.h"
#include "records/core/user.h"
#include "records/events/quest_config.h"
#include "records/guild/guild_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "services/quests/all_quest_manager.h"

namespace Velkar {

namespace {

// Stage numbers pack area and stage together: 12005 is area 12, stage 5.
constexpr int kStagesPerArea = 1000;

std::string KeyOf(const std::string& type) {
    // The type CompleteArea gives the key QUEST_COMPLETEAREA.
    return "QUEST_" + Engine::ToUpperAscii(type);
}

const std::string& Param(const QuestUnitData& quest, std::size_t i) {
    // Parameters come from quest data, so a short list is reported with the quest id instead of
    // being read past its end.
    if (i >= quest.requires_.size())
        throw std::out_of_range("quest " + quest.id + " lacks parameter " + std::to_string(i));
    return quest.requires_[i];
}

template <class... ARGS>
std::string Format(const std::string& key, ARGS&&... args) {
    // The text behind the key decides where arguments land, so their order at each call has to
    // match the placeholders of that key.
    return Engine::FormatText(AllQuestUtil::Text(key), std::forward<ARGS>(args)...);
}

// Builders that may fail only in formatting fall back to the plain text of the key.
template <class... ARGS>
std::string FormatOrPlain(const std::string& key, ARGS&&... args) {
    try {
        // Only formatting errors are caught here; any other exception passes on to the caller.
        return Format(key, std::forward<ARGS>(args)...);
    } catch (const Engine::FormatError& failure) {
        Engine::LogDebug(Engine::LogChannel::Events, "quest text {}: {}", key, failure.what());
        return AllQuestUtil::Text(key);
    }
}

// Picks the text key and arguments by quest type. Types without a branch of their own use their
// key with the required number as the single argument.
std::string Sentence(const QuestUnitData& quest) {
    const std::string& type = quest.type;
    const std::string key = KeyOf(type);
    const int r = quest.requiredNumber;
    if (type == "WinBattleWithRarityHero" || type == "StartBattleWithRarityHero")
        return Format(key, r, Param(quest, 0),
                      AllQuestUtil::Text("STRING_RARITY_STAR_" + Param(quest, 1)));
    // The hero's name comes before the number here, unlike in the battle sentences around it. The
    // id enters the key as given, while race and currency ids are put in upper case first.
    if (type == "PlayUsingHero")
        return Format(key, AllQuestUtil::Text("TOOLTIP_NAME_" + Param(quest, 0)), r);
    if (type == "WinBattleWithRaceA")
        return Format(key, r, Param(quest, 0),
                      AllQuestUtil::Text("STRING_RACE_" + Engine::ToUpperAscii(Param(quest, 1))));
    if (type == "WinBattleWithRaceARaceB")
        return Format(key, r, Param(quest, 0),
                      AllQuestUtil::Text("STRING_RACE_" + Engine::ToUpperAscii(Param(quest, 1))),
                      Param(quest, 2),
                      AllQuestUtil::Text("STRING_RACE_" + Engine::ToUpperAscii(Param(quest, 3))));
    if (type == "WinBattleWithHeroAlive" || type == "WinBattleUnderSeconds")
        return Format(key, r, Param(quest, 0));
    if (type == "CollectCurrency") {
        // A currency quest without a named currency shows a fixed text marked with a hash, and the
        // required number is not part of it.
        if (quest.requires_.empty())
            return "#" + AllQuestUtil::Text("QUEST_COLLECTCURRENCY_DEFAULT_NULL");
        return Format("QUEST_COLLECTCURRENCY_REQUIRE", r,
                      AllQuestUtil::Text("TOOLTIP_NAME_" + Engine::ToUpperAscii(Param(quest, 0))));
    }
    if (type == "SpendCurrency")
        return Format(key, r,
                      AllQuestUtil::Text("TOOLTIP_NAME_" + Engine::ToUpperAscii(Param(quest, 0))));
    // The division keeps the area only: a requirement of 7000 reads as area 7.
    if (type == "CompleteArea") return Format(key, r / kStagesPerArea);
    if (type == "CompleteStage")
        return Format(key, Engine::FormatText("{0}-{1}", r / kStagesPerArea, r % kStagesPerArea));
    if (type == "LinkAccount") return AllQuestUtil::Text(key);
    if (type == "DonateGuild") {
        if (quest.requires_.empty()) return FormatOrPlain(key, r);
        const std::string rarity = AllQuestUtil::GetStringLocalizeRare(quest.requires_[0]);
        // A known rarity comes back as a text key and is translated. An unknown one, such as Epic,
        // comes back as #Epic and is used as it is, since it is no key.
        const std::string name = rarity.starts_with('#') ? rarity : AllQuestUtil::Text(rarity);
        return FormatOrPlain(key, r, name);
    }
    // A single battle has its own text, QUEST_STARTCAMPAIGNBATTLE_1, while other numbers use the
    // plain key.
    if (type == "StartCampaignBattle") return FormatOrPlain(r == 1 ? key + "_1" : key, r);
    return FormatOrPlain(key, r);
}

int PlayerStage() {
    const User* save = GameData::TrySave();
    // Without a save or its stage record the player counts as being at stage 0.
    return save != nullptr && save->lb ? save->lb->currentAreaStage : 0;
}

}  // namespace

std::string AllQuestUtil::Text(std::string_view key) {
    return ScreenTexts::Tr(key);
}

std::string AllQuestUtil::Plural(std::string text, int count) {
    const std::string mark = "(s)";
    const std::string replacement = count == 1 ? "" : "s";
    // Each mark is replaced, not just the first: "battle(s)" becomes "battle" for 1 and "battles"
    // for any other count, 0 included. The search goes on behind the inserted text.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), replacement);
        at += replacement.size();
    }
    return text;
}

std::string AllQuestUtil::Describe(const QuestUnitData& quest, bool progress) {
    // The plural marks are resolved after formatting, so marks inside inserted names are replaced
    // as well.
    std::string text = AllQuestUtil::Plural(Sentence(quest), quest.requiredNumber);
    if (!progress) return text;
    int current = quest.progress;
    int target = quest.requiredNumber;
    if (quest.type == "CompleteArea") {
        // Standing in an area means the one before it is done. Progress 5003 against a requirement
        // of 7000 gives 5 - 1 = 4, shown as 4/7.
        current = quest.progress / kStagesPerArea - 1;
        target = quest.requiredNumber / kStagesPerArea;
    } else if (quest.type == "CompleteStage") {
        // The stage counter takes the player's stage from the save, not the quest's own progress.
        // Both stages are turned into map positions first, because the packed numbers jump between
        // areas and would not count evenly.
        current = Utilities::GetIndexMap(PlayerStage()) + 1;
        target = Utilities::GetIndexMap(quest.requiredNumber) + 1;
    }
    return text + " " + FormatNumber(current, std::to_string(target));
}

std::string AllQuestUtil::GetDescriptionText(std::string_view questGroup, std::string_view questId,
                                             bool progress) {
    const auto* keeper = AllQuestManager::TryInstance();
    const Engine::Ref<QuestUnitData> quest =
        keeper ? keeper->GetQuestData(questGroup, questId) : Engine::Ref<QuestUnitData>{};
    // A missing quest manager and an unknown quest id end in the same placeholder text.
    if (!quest) return std::string(kUnknownQuest);
    try {
        return Describe(*quest, progress);
    } catch (const std::exception& failure) {
        Engine::LogDebug(Engine::LogChannel::Events, "quest text of {} failed: {}", quest->id,
                         failure.what());
        // The fallback names the quest and its type, so a broken quest can be recognised on screen
        // while the rest of the list still shows.
        return "#" + quest->id + "_" + quest->type;
    }
}

std::string AllQuestUtil::FormatNumber(int number1, const std::string& number2) {
    // A target that is not a number counts as 0 but is still printed as given.
    const int target = Engine::ParseInt32(number2).value_or(0);
    const bool reached = number1 >= target;
    // The shown count stops at the target: 7 of 5 prints 5/5 in the complete colour, and 3 of 5
    // prints 3/5 in the open one.
    const int shown = reached ? target : number1;
    const std::string_view colour = reached ? kCompleteColour : kOpenColour;
    return "  (<color=" + std::string(colour) + ">" + std::to_string(shown) + "/" + number2 +
           "</color>)";
}

std::string AllQuestUtil::GetStringLocalizeRare(std::string_view type) {
    if (type == "Common") return "STRING_RARITY_CHARACTER_01";
    if (type == "Rare") return "STRING_RARITY_CHARACTER_02";
    if (type == "Elite") return "STRING_RARITY_CHARACTER_03";
    // The hash tells Sentence that this is not a text key.
    return "#" + std::string(type);
}

bool AllQuestUtil::HaveAnyCompleteWithClaimYet(std::string_view questGroup,
                                               const std::vector<std::string>* questIds) {
    const auto* keeper = AllQuestManager::TryInstance();
    if (questIds == nullptr || keeper == nullptr) return false;
    for (const std::string& id : *questIds) {
        const auto quest = keeper->GetQuestData(questGroup, id);
        // Ids the manager does not know are skipped, and the first finished, unclaimed quest
        // settles the answer.
        if (quest && quest->IsComplete() && !quest->isClaimed) return true;
    }
    return false;
}

bool AllQuestUtil::HaveAnyQuestClaimYet(std::string_view questGroup,
                                        const std::vector<std::string>* questIds) {
    return HaveAnyCompleteWithClaimYet(questGroup, questIds);
}

std::vector<Item> AllQuestUtil::GetRewards(const DailyQuestReward& row) {
    // The bonus is merged into a copy, so the configured row keeps its own rewards.
    std::vector<Item> items(row.reward.begin(), row.reward.end());
    Utilities::AddItemsToTotalItem(items, EventUtil::GetRewardBonusOfDaily());
    return items;
}

std::vector<Item> AllQuestUtil::GetRewards(const WeeklyQuestReward& row) {
    // Asked once for the whole row. When it says no, only the regal pass points are left out and
    // the other rewards stay in order.
    const bool regalPassAllows = RegalUtil::IsQuestWeeklyRewardEnable();
    std::vector<Item> items;
    for (const Item& item : row.reward)
        if (item.itemId != kRegalPassPoint || regalPassAllows) items.push_back(item);
    return items;
}

// The type is taken by value because it is still needed while the coroutine is suspended.
Engine::Task<> AllQuestUtil::GoHandler(std::string questType) {
    auto* screens = SceneManager::TryInstance();
    // The screen closes before the type is looked at, so an empty or unknown type still closes it.
    if (screens != nullptr) screens->Close();
    if (questType.empty()) co_return;
    // The feature keys of the destinations; the navigator opens them with their unlock checks.
    static const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> features{
        {{"SummonHero", "SummonHeroAtSpiritLodge", "SummonHeroEliteOrHigher"}, "gacha"},
        {{"RetireCommonHeroes"}, "spiritLodge"},
        {{"PossessHeroesAtTheTotem", "RaiseLowestHeroToLevelInTotem",
          "ReachLevelWithLowestLevelHeroTotem"},
         "totem"},
        {{"UseFastReward"}, "godspeed"},
        {{"PurchaseAtTheStore", "PurchaseFromStore"}, "heroStore"},
        {{"LevelUpHero", "LevelUpEquipment", "EnhancementEquipment"}, "roster"},
        {{"AscendHero"}, "starUpgrade"},
        {{"CompleteFloorMaze1stFloor", "CompleteFloorMaze2stFloor", "CompleteFloorMaze3rdFloor",
          "DefeatMazeBoss1stFloor", "WinArcaneMazeBoss"},
         "arcanemaze"},
        {{"CompleteFactionTower"}, "generalTower"},
        {{"FightInShadowHunt"}, "dungeon"},
        {{"CompleteBountyBoard"}, "bounty"},
        {{"FightInArenaPvp"}, "arena"},
        {{"JoinGuild"}, "guild"},
        {{"CollectLoot", "CollectIdleChest"}, "idleLoot"},
    };
    // These open their feature without asking whether it is unlocked.
    static const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> unchecked{
        {{"StartArenaBattle"}, "arena"},
        {{"CompleteArea", "CompleteAreaWithCurrentArea", "BeVictoriousInTheCampaign"}, "Battle"},
    };
    // Types must match exactly, including case, and the first match ends the search.
    for (const auto& [types, feature] : features) {
        if (std::find(types.begin(), types.end(), questType) == types.end()) continue;
        // Idle loot also needs the remaining scenes closed, and this has to happen before the
        // navigator opens the feature.
        if (feature == "idleLoot" && screens != nullptr) screens->CloseAllCurrentScene();
        co_await FeatureNavigator::Instance().GoToFeatureAsync(std::string(feature), {}, true);
        co_return;
    }
    for (const auto& [types, feature] : unchecked) {
        if (std::find(types.begin(), types.end(), questType) == types.end()) continue;
        co_await FeatureNavigator::Instance().GoToFeatureAsync(std::string(feature), {}, false);
        co_return;
    }
    // The friends and the quests open as the menu's own buttons open them: with the friends'
    // analytics and the quests' feature gate.
    if (questType == "AddFriend" || questType == "SendFriendPoint") {
        // Without a menu the tap does nothing further, as the quest's screen is already closed.
        if (auto* menu = IOverlayMenu::TryInstance()) menu->OnTapFriend();
    } else if (questType == "AcquireDailyQuestPoint") {
        if (auto* menu = IOverlayMenu::TryInstance()) menu->OnTapQuest();
    } else if (questType == "StartBossGuildHunt" || questType == "CollectGuildCoin" ||
               questType == "FightGuildSoloBoss") {
        OnGuildHunt();
    } else if (questType == "FightGuildTeamBoss") {
        GoToGuildBossTeam();
    } else if (questType == "DonateGuild") {
        GoToGuildDonate();
    } else if (questType == "LevelUpSkillGuild") {
        LevelUpGuildSkill();
    } else if (questType == "PurchaseFromGuildStore") {
        GoToGuildStore();
    } else {
        // An unknown type is only logged, and the player gets no message.
        Engine::LogDebug(Engine::LogChannel::Events, "Set go button {}", questType);
    }
}

namespace {

// The guild's buildings answer only while its grounds are open, as the quest rows inside the
// guild are the ones that lead there.
void OpenGuildBuilding(EventLinks::GuildBuilding building) {
    // The hook is empty while no guild grounds are open, and the request is then dropped silently.
    if (const auto& open = EventLinks::Instance().openGuildBuilding) open(building);
}

}  // namespace

void AllQuestUtil::OnGuildHunt() {
    const User* save = GameData::TrySave();
    // A missing save counts as not being in a guild, so the player sees the message instead of a
    // request that leads nowhere.
    const bool inGuild = save != nullptr && UserSaveUtilities::InGuild(*save);
    if (!inGuild) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_TWITSED_BOUNTY_MUST_JOIN_GUILD"));
        return;
    }
    OpenGuildBuilding(EventLinks::GuildBuilding::Hunting);
}

void AllQuestUtil::GoToGuildDonate() {
    OpenGuildBuilding(EventLinks::GuildBuilding::Donate);
}
void AllQuestUtil::LevelUpGuildSkill() {
    OpenGuildBuilding(EventLinks::GuildBuilding::Skill);
}
void AllQuestUtil::GoToGuildStore() {
    OpenGuildBuilding(EventLinks::GuildBuilding::Store);
}
void AllQuestUtil::GoToGuildBossTeam() {
    // Leads to the same building as OnGuildHunt, but without the membership check and its message.
    OpenGuildBuilding(EventLinks::GuildBuilding::Hunting);
}

}  // namespace Velkar
