// The analytics events that feature screens send through `AnalyticManager`, one class per event:
// public fields in the order the event lists them, a name fixed by the constructor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Velkar {

// The base of every analytics event: a name and its parameters in declaration order. A text
// parameter nobody filled is null and is dropped; numbers and flags are always sent.
class AnalyticEventBase {
public:
    using Value =
        std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, bool>;
    using Params = std::vector<std::pair<std::string, Value>>;
    using Text = std::optional<std::string>;

    virtual ~AnalyticEventBase() = default;
    const std::string& EventName() const { return eventName; }
    virtual Params GetParams() const = 0;

protected:
    explicit AnalyticEventBase(std::string name) : eventName(std::move(name)) {}
    static Value Of(const Text& text) { return text ? Value(*text) : Value(); }
    std::string eventName;
};

// The events sent by name alone; only openGame and closeGame go out that way.
enum class SupportEvent {
    firstOpen = 0,
    openGame = 1,
    closeGame = 2,
    loading = 3,
    login = 4,
    spend_virtual_currency = 5,
};

class EventClaimCurrency : public AnalyticEventBase {
public:
    EventClaimCurrency() : AnalyticEventBase("earn_virtual_currency") {}
    Text virtual_currency_name;
    std::int32_t value = 0;
    Text item_name;
    Text feature_name;
    Params GetParams() const override {
        return {{"virtual_currency_name", Of(virtual_currency_name)},
                {"value", value},
                {"item_name", Of(item_name)},
                {"feature_name", Of(feature_name)}};
    }
};

class EventSpendCurrency : public AnalyticEventBase {
public:
    EventSpendCurrency() : AnalyticEventBase("spend_virtual_currency") {}
    float value = 0;
    Text virtual_currency_name;
    Text item_name;
    Text feature_name;
    Params GetParams() const override {
        return {{"value", value},
                {"virtual_currency_name", Of(virtual_currency_name)},
                {"item_name", Of(item_name)},
                {"feature_name", Of(feature_name)}};
    }
};

class EventSelectContent : public AnalyticEventBase {
public:
    EventSelectContent() : AnalyticEventBase("select_content") {}
    Text content_type;
    Text item_id;
    Params GetParams() const override {
        return {{"content_type", Of(content_type)}, {"item_id", Of(item_id)}};
    }
};

class HeroesEvent : public AnalyticEventBase {
public:
    HeroesEvent() : AnalyticEventBase("heroes") {}
    Text hero_name;
    Text hero_id;
    std::int32_t hero_star = 0;
    Text hero_from_feature;
    Params GetParams() const override {
        return {{"hero_name", Of(hero_name)},
                {"hero_id", Of(hero_id)},
                {"hero_star", hero_star},
                {"hero_from_feature", Of(hero_from_feature)}};
    }
};

class EventPurchaseInGame : public AnalyticEventBase {
public:
    EventPurchaseInGame() : AnalyticEventBase("custom_purchase_in_game") {}
    Text purchase_in_game_cost;
    Text purchase_in_game_reward_value;
    Params GetParams() const override {
        return {{"purchase_in_game_cost", Of(purchase_in_game_cost)},
                {"purchase_in_game_reward_value", Of(purchase_in_game_reward_value)}};
    }
};

// One store purchase attempt.
class EventPurchase : public AnalyticEventBase {
public:
    EventPurchase() : AnalyticEventBase("custom_purchase") {}
    Text purchase_currency;
    Text purchase_product_id;
    float purchase_value = 0;
    bool purchase_success = false;
    Text purchase_content_item;
    Params GetParams() const override {
        return {{"purchase_currency", Of(purchase_currency)},
                {"purchase_product_id", Of(purchase_product_id)},
                {"purchase_value", purchase_value},
                {"purchase_success", purchase_success},
                {"purchase_content_item", Of(purchase_content_item)}};
    }
};

// A battle begins: both teams' power and the player's formation, gear and rating.
class EventStartBattle : public AnalyticEventBase {
public:
    EventStartBattle() : AnalyticEventBase("level_start") {}
    Text level_name;
    std::int64_t cp_start = 0;
    std::int64_t cp_enemy_start = 0;
    Text formation_detail_start;
    Text equipment_detail_start;
    std::int32_t elo_start = 0;
    Params GetParams() const override {
        return {{"level_name", Of(level_name)},
                {"cp_start", cp_start},
                {"cp_enemy_start", cp_enemy_start},
                {"formation_detail_start", Of(formation_detail_start)},
                {"equipment_detail_start", Of(equipment_detail_start)},
                {"elo_start", elo_start}};
    }
};

// A battle ends. The enemy's id only for player-against-player battles; the rating changes and
// the enemy gear only in the arena. Numbers go out as 0 where a mode has none.
class EventEndBattle : public AnalyticEventBase {
public:
    EventEndBattle() : AnalyticEventBase("level_end") {}
    Text level_name;
    bool success = false;
    Text current_player_id;
    std::int64_t current_player_cp_end = 0;
    Text current_player_formation_detail_end;
    Text current_player_equipment_detail_end;
    std::int32_t current_player_elo_end = 0;
    Text enemy_player_id;
    std::int64_t enemy_cp_end = 0;
    Text enemy_formation_detail_end;
    std::int32_t current_player_elo_end_changing_amount = 0;
    std::int32_t enemy_elo_end = 0;
    std::int32_t enemy_elo_end_changing_amount = 0;
    Text enemy_equipment_detail_end;
    Params GetParams() const override {
        return {{"level_name", Of(level_name)},
                {"success", success},
                {"current_player_id", Of(current_player_id)},
                {"current_player_cp_end", current_player_cp_end},
                {"current_player_formation_detail_end", Of(current_player_formation_detail_end)},
                {"current_player_equipment_detail_end", Of(current_player_equipment_detail_end)},
                {"current_player_elo_end", current_player_elo_end},
                {"enemy_player_id", Of(enemy_player_id)},
                {"enemy_cp_end", enemy_cp_end},
                {"enemy_formation_detail_end", Of(enemy_formation_detail_end)},
                {"current_player_elo_end_changing_amount", current_player_elo_end_changing_amount},
                {"enemy_elo_end", enemy_elo_end},
                {"enemy_elo_end_changing_amount", enemy_elo_end_changing_amount},
                {"enemy_equipment_detail_end", Of(enemy_equipment_detail_end)}};
    }
};

// A bounty quest sent out ("start_bountyQuest_Lv_" + its level).
class EventBounty : public AnalyticEventBase {
public:
    EventBounty() : AnalyticEventBase("level_start") {}
    Text level_name;
    Text formation_detail_start;
    Params GetParams() const override {
        return {{"level_name", Of(level_name)},
                {"formation_detail_start", Of(formation_detail_start)}};
    }

    static std::string StartName(int level) {
        return "start_bountyQuest_Lv_" + std::to_string(level);
    }

protected:
    explicit EventBounty(std::string name) : AnalyticEventBase(std::move(name)) {}
};

// A bounty quest finished ("end_bounty_quest_lv_" + its level); its own field comes first.
class EventBountyFinish : public EventBounty {
public:
    EventBountyFinish() : EventBounty("level_end") {}
    bool success = true;
    Params GetParams() const override {
        Params params{{"success", success}};
        for (auto& entry : EventBounty::GetParams()) params.push_back(std::move(entry));
        return params;
    }

    static std::string EndName(int level) { return "end_bounty_quest_lv_" + std::to_string(level); }
};

// A hero or a piece of gear levelled up; the VIP level only from the hero screen.
class EventLevelUP : public AnalyticEventBase {
public:
    EventLevelUP() : AnalyticEventBase("level_up") {}
    std::int32_t level = 0;
    Text character;
    Text vip_level;
    Params GetParams() const override {
        return {{"level", level}, {"character", Of(character)}, {"vip_level", Of(vip_level)}};
    }

    static std::string VipLevel(int vip) { return "VIP_level_" + std::to_string(vip); }
};

class EventMergeHerro : public AnalyticEventBase {
public:
    EventMergeHerro() : AnalyticEventBase("merge_hero") {}
    std::int32_t merge_star = 0;
    Params GetParams() const override { return {{"merge_star", merge_star}}; }
};

// A tutorial step began or ended; one of the two is filled per event.
class EventTutorial : public AnalyticEventBase {
public:
    EventTutorial() : AnalyticEventBase("custom_tutorial") {}
    Text tutorial_start_step;
    Text tutorial_end_step;
    Params GetParams() const override {
        return {{"tutorial_start_step", Of(tutorial_start_step)},
                {"tutorial_end_step", Of(tutorial_end_step)}};
    }
};

// Claims and page views of events, passes and quests.
class EventCustomEvents : public AnalyticEventBase {
public:
    EventCustomEvents() : AnalyticEventBase("custom_event") {}
    Text custom_event_type;
    Text custom_event_name;
    Text quest_name;
    Text quest_reward;
    Params GetParams() const override {
        return {{"custom_event_type", Of(custom_event_type)},
                {"custom_event_name", Of(custom_event_name)},
                {"quest_name", Of(quest_name)},
                {"quest_reward", Of(quest_reward)}};
    }
};

// A maze slot the player stepped on.
class EventTheMazeEvents : public AnalyticEventBase {
public:
    EventTheMazeEvents() : AnalyticEventBase("the_maze") {}
    Text cell_type;
    std::int32_t floor_id = 0;
    Text cell_floor_id;
    Params GetParams() const override {
        return {{"cell_type", Of(cell_type)},
                {"floor_id", floor_id},
                {"cell_floor_id", Of(cell_floor_id)}};
    }
};

// One player of a list: an id and a name.
struct AnalyticPlayerEntry {
    std::string userId;
    std::string name;
};

// The four friend lists, each as "id-name" entries joined with ";".
class FriendInfoAnalytic : public AnalyticEventBase {
public:
    FriendInfoAnalytic() : AnalyticEventBase("friends") {}
    Text friend_list;
    Text friend_requested;
    Text friend_added;
    Text friend_blocked;
    Params GetParams() const override {
        return {{"friend_list", Of(friend_list)},
                {"friend_requested", Of(friend_requested)},
                {"friend_added", Of(friend_added)},
                {"friend_blocked", Of(friend_blocked)}};
    }

    void Init(const std::vector<AnalyticPlayerEntry>& friends,
              const std::vector<AnalyticPlayerEntry>& requested,
              const std::vector<AnalyticPlayerEntry>& added,
              const std::vector<AnalyticPlayerEntry>& blocked);
    static std::string Join(const std::vector<AnalyticPlayerEntry>& players);
};

// One friend point sent or received.
class FriendSendAnalytic : public AnalyticEventBase {
public:
    FriendSendAnalytic() : AnalyticEventBase("friend_send_point") {}
    Text from;
    Text to;
    std::int32_t amount = 1;
    Params GetParams() const override {
        return {{"from", Of(from)}, {"to", Of(to)}, {"amount", amount}};
    }

protected:
    explicit FriendSendAnalytic(std::string name) : AnalyticEventBase(std::move(name)) {}
};

class FriendReceiveAnalytic : public FriendSendAnalytic {
public:
    FriendReceiveAnalytic() : FriendSendAnalytic("friend_receive_point") {}
};

// A guild member as the guild screens know it.
struct AnalyticGuildMember {
    std::string name;
    std::string role;  // "Leader", "Elder" or "Member"
};

// The guild the player belongs to, with the names of its members by role joined with "-".
class GuildInfoAnalytic : public AnalyticEventBase {
public:
    GuildInfoAnalytic() : AnalyticEventBase("guilds") {}
    Text guild_id;
    Text guild_name;
    std::int32_t guild_level = 0;
    Text guild_language;
    float guild_point = 0;
    Text guild_lead;
    Text guild_elders;
    Text guild_members;
    Text guild_members_kicked;
    Text guild_donate_request;
    Text guild_donated;
    Params GetParams() const override {
        return {{"guild_id", Of(guild_id)},
                {"guild_name", Of(guild_name)},
                {"guild_level", guild_level},
                {"guild_language", Of(guild_language)},
                {"guild_point", guild_point},
                {"guild_lead", Of(guild_lead)},
                {"guild_elders", Of(guild_elders)},
                {"guild_members", Of(guild_members)},
                {"guild_members_kicked", Of(guild_members_kicked)},
                {"guild_donate_request", Of(guild_donate_request)},
                {"guild_donated", Of(guild_donated)}};
    }

    void Init(std::string id, std::string name, int level, std::string region, float points,
              const std::vector<AnalyticGuildMember>& members);
};

class LoadingEvent : public AnalyticEventBase {
public:
    LoadingEvent() : AnalyticEventBase("loading") {}
    float loading_time = 0;
    bool loading_complete = false;
    Params GetParams() const override {
        return {{"loading_time", loading_time}, {"loading_complete", loading_complete}};
    }
};

class loginEvent : public AnalyticEventBase {
public:
    loginEvent() : AnalyticEventBase("login") {}
    Text method;
    Params GetParams() const override { return {{"method", Of(method)}}; }
};

// The campaign start and end events; declared for the analytics plan, not yet sent. Their field
// names go out with a lower-case first letter.
class EventCampaignStart : public AnalyticEventBase {
public:
    EventCampaignStart() : AnalyticEventBase("campaign_start") {}
    std::int32_t StageId = 0;
    Text CharSlot1, CharSlot2, CharSlot3, CharSlot4, CharSlot5;
    std::int32_t MainCharLevel = 0;
    Text WeaponId, ArmorId, HeadgearId, TrinketId;
    Params GetParams() const override {
        return {{"stageId", StageId},
                {"charSlot1", Of(CharSlot1)},
                {"charSlot2", Of(CharSlot2)},
                {"charSlot3", Of(CharSlot3)},
                {"charSlot4", Of(CharSlot4)},
                {"charSlot5", Of(CharSlot5)},
                {"mainCharLevel", MainCharLevel},
                {"weaponId", Of(WeaponId)},
                {"armorId", Of(ArmorId)},
                {"headgearId", Of(HeadgearId)},
                {"trinketId", Of(TrinketId)}};
    }

protected:
    explicit EventCampaignStart(std::string name) : AnalyticEventBase(std::move(name)) {}
};

class EventCampaignEnd : public EventCampaignStart {
public:
    EventCampaignEnd() : EventCampaignStart("campaign_end") {}
    Text Result;
    Params GetParams() const override {
        Params params{{"result", Of(Result)}};
        for (auto& entry : EventCampaignStart::GetParams()) params.push_back(std::move(entry));
        return params;
    }
};

}  // namespace Velkar
