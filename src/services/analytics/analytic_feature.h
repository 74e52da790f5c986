// The feature names that analytics events carry as `feature_name`, `hero_from_feature` and
// `content_type`. Most are "f_" and the constant's name; the tab names are themselves.
#pragma once

#include <string_view>

namespace Velkar::Feature {

// Code refers to the constant, but the text on the right is what gets sent. Renaming a constant
// changes nothing in the events, while editing its text makes later events carry a different name
// from earlier ones. `inline` gives the whole program one object per constant, however many
// sources include the header. A `string_view` does not turn into a `std::string` implicitly, so
// callers of functions such as `AnalyticSpendCurrency` write `std::string(Feature::free_reward)`.
inline constexpr std::string_view free_reward = "f_free_reward";
inline constexpr std::string_view bounty_board = "f_bounty_board";
// Constant and text are spelled differently here: the event carries "f_first_purchase_gift".
// Searching for the constant's spelling will not find the sent name, and the reverse holds too.
inline constexpr std::string_view frist_purchase_gift = "f_first_purchase_gift";
inline constexpr std::string_view bundle_item = "f_bundle_item";
inline constexpr std::string_view bundle_info = "f_bundle_info";
inline constexpr std::string_view fast_reward = "f_fast_reward";
inline constexpr std::string_view gift_for_consumption = "f_gift_for_consumption";
inline constexpr std::string_view consumption = "f_consumption";
inline constexpr std::string_view idle_reward = "f_idle_reward";
inline constexpr std::string_view battle_boss = "f_battle_boss";
inline constexpr std::string_view battle_tower = "f_battle_tower";
inline constexpr std::string_view battle_dungeon = "f_battle_dungeon";
inline constexpr std::string_view battle_token = "f_battle_token";
inline constexpr std::string_view battle_arcane_maze = "f_battle_arcane_maze";
inline constexpr std::string_view seven_days_login = "f_seven_days_login";
inline constexpr std::string_view thirty_days_login = "f_thirty_days_login";
inline constexpr std::string_view vip_reward = "f_vip_reward";
inline constexpr std::string_view level_up = "f_level_up";
inline constexpr std::string_view mail_box = "f_mail_box";
inline constexpr std::string_view purchasing_item = "f_purchasing_item";
inline constexpr std::string_view arena = "f_arena";
inline constexpr std::string_view quest = "f_quest";
inline constexpr std::string_view hero_journey = "f_hero_journey";
inline constexpr std::string_view using_consumable = "f_using_consumable";
inline constexpr std::string_view wall_of_honor = "f_wall_of_honor";
inline constexpr std::string_view battle_pass = "f_battle_pass";
inline constexpr std::string_view token_hunter = "f_token_hunter";
inline constexpr std::string_view training_camp = "f_training_camp";
// The sent text has the same spelling as the constant, so anything that matches on this feature
// has to compare with "f_equiqment" letter for letter.
inline constexpr std::string_view equiqment = "f_equiqment";
inline constexpr std::string_view gacha = "f_gacha";
// This one has no "f_" in front, so a check that recognises features by that prefix does not match
// it.
inline constexpr std::string_view iap = "iap";
inline constexpr std::string_view expand_slot = "f_expand_slot";
inline constexpr std::string_view expand_slot_character = "f_expand_slot_character";
inline constexpr std::string_view second_change = "f_second_change";
inline constexpr std::string_view profile = "f_profile";
inline constexpr std::string_view store = "f_store";
inline constexpr std::string_view guild = "f_guild";
inline constexpr std::string_view collect_heroes = "f_collect_heroes";
inline constexpr std::string_view star_upgrade = "f_star_upgrade";
inline constexpr std::string_view reset = "f_reset";
inline constexpr std::string_view revert = "f_revert";
inline constexpr std::string_view retire = "f_retire";
inline constexpr std::string_view shop = "f_shop";
inline constexpr std::string_view shop_offer = "f_shop_offer";
inline constexpr std::string_view shop_hero_journey = "f_shop_hero_journey";
inline constexpr std::string_view shop_vip = "f_shop_vip";
inline constexpr std::string_view shop_event_offer = "f_shop_event_offer";
inline constexpr std::string_view world_map = "f_world_map";
inline constexpr std::string_view the_maze = "f_the_maze";
// From here to `TAB_IMMORTAL_ISLAND` the text equals the constant's name, capitals included. Some
// subjects have both forms: `collect_heroes` sends "f_collect_heroes" and this one sends
// "TAB_COLLECT_HEROES". They are two separate values, so swapping one for the other moves the
// events to another name.
inline constexpr std::string_view TAB_COLLECT_HEROES = "TAB_COLLECT_HEROES";
// Plural "TOKENS" here, singular in `token_hunter` ("f_token_hunter"), so neither text can be
// derived from the other by changing case and prefix.
inline constexpr std::string_view TAB_TOKENS_HUNTER = "TAB_TOKENS_HUNTER";
inline constexpr std::string_view TAB_LUCK_SPIN = "TAB_LUCK_SPIN";
inline constexpr std::string_view TAB_MYSTICAL_TREASURE = "TAB_MYSTICAL_TREASURE";
inline constexpr std::string_view TAB_DEEP_BOTTOM_EXPLORER = "TAB_DEEP_BOTTOM_EXPLORER";
inline constexpr std::string_view TAB_NEWCOMER_GIFT_PACK = "TAB_NEWCOMER_GIFT_PACK";
inline constexpr std::string_view TAB_HERO_JOURNEY = "TAB_HERO_JOURNEY";
inline constexpr std::string_view TAB_HERO_BATTLE_PASS = "TAB_HERO_BATTLE_PASS";
inline constexpr std::string_view TAB_CAMPAIGN = "TAB_CAMPAIGN";
inline constexpr std::string_view TAB_TOWER = "TAB_TOWER";
inline constexpr std::string_view TAB_HERO_PROGRESS_BEGIN = "TAB_HERO_PROGRESS_BEGIN";
inline constexpr std::string_view TAB_SPECIAL_DEAL = "TAB_SPECIAL_DEAL";
inline constexpr std::string_view TAB_WEEKLY_DEAL = "TAB_WEEKLY_DEAL";
inline constexpr std::string_view TAB_DAILY_OFFER = "TAB_DAILY_OFFER";
inline constexpr std::string_view TAB_DIAMOND_SHOP = "TAB_DIAMOND_SHOP";
inline constexpr std::string_view TAB_VIP_PRIVILEGE = "TAB_VIP_PRIVILEGE";
inline constexpr std::string_view TAB_SETUP_PROGRESS = "TAB_SETUP_PROGRESS";
inline constexpr std::string_view TAB_MAZE_BATTLEPASS = "TAB_MAZE_BATTLEPASS";
inline constexpr std::string_view TAB_ADVENTURE = "TAB_ADVENTURE";
inline constexpr std::string_view TAB_CUSTOMIZE = "TAB_CUSTOMIZE";
inline constexpr std::string_view TAB_REGAL_BATTLEPASS = "TAB_REGAL_BATTLEPASS";
inline constexpr std::string_view TAB_TWISTED_BOUNTIES = "TAB_TWISTED_BOUNTIES";
inline constexpr std::string_view TAB_MONTHLY_VIP = "TAB_MONTHLY_VIP";
inline constexpr std::string_view TAB_FORTUNE_WHEEL = "TAB_FORTUNE_WHEEL";
inline constexpr std::string_view TAB_IMMORTAL_ISLAND = "TAB_IMMORTAL_ISLAND";
// The "f_" names resume here, but several of the following texts can't be derived from their
// constants, so read the right-hand side before relying on one.
inline constexpr std::string_view online_reward = "f_online_reward";
// The text says "sevenday", without the underscore or the plural of the constant, unlike
// `seven_days_login`, whose text follows its name exactly.
inline constexpr std::string_view seven_days_event = "f_sevenday_event";
// Constant and text share almost no wording: the events show "f_handle_reward_respone", spelled
// exactly so.
inline constexpr std::string_view infunctionRewardResponse = "f_handle_reward_respone";
// The words run together in the text, "f_deepbottomexplorer_event", while
// `TAB_DEEP_BOTTOM_EXPLORER` keeps its underscores.
inline constexpr std::string_view deep_bottom_explorer_event = "f_deepbottomexplorer_event";
// The trailing underscore belongs to the identifier alone and is not part of the sent text.
inline constexpr std::string_view union_ = "f_union";  // "union" is a C++ keyword
inline constexpr std::string_view shop_maze_battlepass = "f_shop_maze_battlepass";
inline constexpr std::string_view hero_trial = "f_hero_trial";
// The text splits "battle_pass" where the constant has "battlepass". `shop_maze_battlepass` keeps
// it as one word in both places, so the two names follow different patterns.
inline constexpr std::string_view twisted_boss_battlepass = "f_twisted_boss_battle_pass";
inline constexpr std::string_view twisted_boss = "f_twisted_boss";
inline constexpr std::string_view fortune_wheel = "f_fortune_wheel";
inline constexpr std::string_view mystical_treasure = "f_mystical_treasure";
inline constexpr std::string_view lucky_bee = "f_lucky_bee";
inline constexpr std::string_view immortal_island = "f_immortal_island";
inline constexpr std::string_view popular_hero_campaign = "f_popular_hero_campaign";
inline constexpr std::string_view popular_hero_mystic_tower = "f_popular_hero_mystic_tower";
inline constexpr std::string_view popular_hero_arena = "f_popular_hero_arena";
inline constexpr std::string_view challenge_of_wisdom = "f_challenge_of_wisdom";

}  // namespace Velkar::Feature
