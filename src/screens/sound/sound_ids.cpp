/*
 * Translates the numbers of interface clips and music tracks to asset names, and interface names
 * back to numbers. An enum's number is the index of its name in a constant table, so each table
 * must keep the order of its enum. A number outside the table throws, while an unknown name gives
 * an empty optional.
 */
#include "screens/sound/sound_ids.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Velkar {
namespace {

// A list longer than kUiClipCount does not compile, but a shorter one does and leaves empty names
// at the end, so count and list must change together. A name inserted in the middle shifts the
// number of each later one.
constexpr std::array<std::string_view, kUiClipCount> kUiNames{
    "touch_screen",
    "levelup_account",
    "levelup_equipment",
    "levelup_character",
    "starup_character",
    "starup_equipment",
    "collect_idleloot",
    "show_popup_reward",
    "boss_appear_start",
    "boss_appear_end",
    "victory",
    "defeat",
    "gacha_open_box",
    "gacha_open_card",
    "gacha_open_card_legend",
    "gacha_show_legend",
    "tap_button",
    "pz_victory",
    "pz_defeat",
    "gacha_rare_card",
    "gacha_commom_card",
    "gacha_draw_card",
    "gacha_elite_card",
    "gacha_info_Hero",
    "gacha_intro_Hero",
    "gacha_switchtab",
    "UI_back_cancel_btn",
    "UI_battle_btn",
    "UI_claim_rewardPop",
    "UI_close_droplistMenu",
    "UI_collect_btn",
    "UI_collect_ItemReward",
    "UI_collect_questPoint",
    "UI_collectItem_Bag",
    "UI_deleted_Mail",
    "UI_formation_btnFight",
    "UI_formation_moveHero",
    "UI_formation_removeHero",
    "UI_formation_selectHero",
    "UI_formation_swapHero",
    "UI_incomplete_btn",
    "UI_levelup_equipment",
    "UI_levelup_Player",
    "UI_levelup_Player2",
    "UI_notice_pop",
    "UI_open_Bag",
    "UI_open_droplistMenu",
    "UI_open_Progression",
    "UI_pop",
    "UI_pop_close",
    "UI_pop_highEquipment",
    "UI_pop_IdleChest",
    "UI_pop_lowEquipment",
    "UI_pop_mediumEquipment",
    "UI_pop_Reward",
    "UI_select_Arena",
    "UI_select_Camp",
    "UI_select_Chat",
    "UI_select_Combat",
    "UI_select_feature",
    "UI_select_Gacha",
    "UI_select_MazeDungeon",
    "UI_select_Mission",
    "UI_select_Roster",
    "UI_select_specialGacha",
    "UI_selectable_ItemHero",
    "UI_shop_changeTab",
    "UI_shop_eventShop",
    "UI_shop_heroJourney",
    "UI_shop_offer",
    "UI_shop_packageDetail",
    "UI_shop_Vip",
    "UI_Skill_icon",
    "UI_sortHero_all",
    "UI_sortHero_Faction1",
    "UI_sortHero_Faction2",
    "UI_sortHero_Faction3",
    "UI_sortHero_Faction4",
    "UI_sortHero_Faction5",
    "UI_sortHero_Faction6",
    "UI_store_tab1",
    "UI_store_tab2",
    "UI_store_tab3",
    "UI_store_tab4",
    "UI_store_tab5",
    "UI_switchtab",
    "UI_tap",
    "UI_update_progressBar",
    "Summon_Ascend_btn",
    "Ascending_FX",
    "ActiveSkill",
    "Roster_levelup_Hero",
    "ArcaneMaze_Checker_Jump",
    "ArcaneMaze_Checker_Landing",
    "ArcaneMaze_Healing",
    "ArcaneMaze_Pop_Battle",
    "ArcaneMaze_Pop_BossBattle",
    "ArcaneMaze_Pop_HeroMercenary",
    "ArcaneMaze_Pop_Sale",
    "ArcaneMaze_RewardChest",
    "ArcaneMaze_selectRelic",
};

// Position 0 stands for no track, and SoundManager::SetTrack returns before it would look up a
// clip for it.
constexpr std::array<std::string_view, kBgmCount> kBgmNames{
    "None",
    "Main",
    "Battle",
    "Shop",
    "Start",
    "CinematicIntro",
    "CustomizeCharacter",
    "Combat",
    "Roster",
    "Camp",
    "ENV_Camp",
    "Store",
    "Tavern_Gacha",
    "Ascension",
    "Totem",
    "SpiritLodge",
    "Honor",
    "Guild",
    "Mission",
    "ENV_Mission",
    "Arena",
    "BountyBoard",
    "MazeDungeon",
    "ShadowHunt",
    "Tower",
    "Library",
};

}  // namespace

// Number 0 gives "touch_screen" and number 16 gives "tap_button".
std::string_view UiClipName(UiClipId id) {
    // The unsigned cast turns a negative number into a huge index, so the single comparison below
    // catches both ends of the range.
    const auto index = std::size_t(id);
    if (index >= kUiNames.size())
        throw std::out_of_range("no UI clip number " + std::to_string(int(id)));
    return kUiNames[index];
}

std::string_view BgmName(BgmId id) {
    const auto index = std::size_t(id);
    if (index >= kBgmNames.size())
        throw std::out_of_range("no music track number " + std::to_string(int(id)));
    // The view points into a string literal, so it stays valid for the whole run.
    return kBgmNames[index];
}

// Compares names exactly and in table order: "tap_button" gives number 16, while "Tap_Button"
// gives nothing.
std::optional<UiClipId> UiClipByName(std::string_view name) {
    for (std::size_t i = 0; i < kUiNames.size(); ++i) {
        if (kUiNames[i] == name) return UiClipId(i);
    }
    return std::nullopt;
}

}  // namespace Velkar
