/*
 * Turns the answers of ElderTreeUtil, the configuration and the save into what the tree's nodes
 * and panels show. For nodes and panels, MakeViewData takes a snapshot, ShowData stores it in
 * currentData, and Refresh paints from that copy, so Refresh alone brings in no new level. LevelUp
 * and ResetSkill take the snapshot again, so the save must already hold the new state when they
 * are called. Taps leave through callbacks that the owner sets, except on hero cards, which open
 * the hero's page directly.
 */
#include "heroes/eldertree/elder_tree_views.h"

#include <algorithm>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/race_text.h"
#include "core/util/collections.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/lodge/hero_ui.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/heroes/elder_tree_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/star_config.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_manager.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kNextColour = "#00FF0A";
constexpr glm::vec4 kUnlockedText{1, 1, 1, 1};
constexpr glm::vec4 kLockedText{1, 0.3F, 0.3F, 1};

ElderTreeUtil& Rules() {
    return ElderTreeUtil::Instance();
}

std::string LevelText(int level) {
    return Engine::FormatText("{0}{1}", ScreenTexts::Tr("STRING_LV"), level);
}

// Shows the first item of the cost beside the amount held. An empty cost hides the whole price,
// and the early return keeps front() from being called on an empty list.
void SetOwnedPrice(PriceItem& price, const std::vector<Item>& cost) {
    price.GetNode()->SetActive(!cost.empty());
    if (cost.empty()) return;
    const User* save = GameData::TrySave();
    // The amount is read at paint time, not taken from the snapshot; without a save it counts as
    // 0.
    const float held = save ? UserSaveUtilities::GetItemAmount(*save, cost.front().itemId) : 0;
    price.InitCost(cost.front().itemId, cost.front().number, held);
}

// The node is activated first because OnAwake leaves it inactive, and the effect is stopped before
// it plays so that a second level-up during a running burst starts over.
void Burst(Engine::UiParticles& effect) {
    effect.GetNode()->SetActive(true);
    effect.Stop(true);
    effect.Play();
}

}  // namespace

// The result has exactly two entries even when both lists are empty, so a row fed from it stays
// visible in ElderTreeStat::SetUp. With MaxHp 100 now and 120 next, it gives [100, 120], which
// SetUp shows as 100 with a gain of 20.
std::vector<BonusStat> StatPair(const std::vector<BonusStat>& current,
                                const std::vector<BonusStat>& next, StatType type) {
    const auto valueOf = [type](const std::vector<BonusStat>& list) {
        // The first entry of the type wins; a later one of the same type is not added to it.
        for (const BonusStat& stat : list)
            if (stat.Type == type) return stat.Value;
        return 0.0F;
    };
    return {BonusStat{type, valueOf(current)}, BonusStat{type, valueOf(next)}};
}

// ---- Branch node ----------------------------------------------------------------------------

ElderTreeFactionItem::ViewData ElderTreeFactionItem::MakeViewData(RaceCharacterType race) {
    ElderTreeUtil& rules = Rules();
    ViewData data;
    data.race = race;
    data.level = rules.GetBranchLevel(race);
    data.amountSkillUnlocked = rules.GetAmountSkillUnlocked(race);
    // IsEnable is asked before IsUnlock, so a disabled branch stays Disable even if its unlock
    // condition is met. Only Ready lets CanChoose answer true.
    data.factionStatus = !rules.IsEnable(race)  ? Status::Disable
                         : rules.IsUnlock(race) ? Status::Ready
                                                : Status::NotUnlocked;
    data.reddot = rules.CanLevelUpBranch(race);
    return data;
}

void ElderTreeFactionItem::OnAwake() {
    button->onClick = [this] { OnTap(); };
    levelUpFX->GetNode()->SetActive(false);
}

void ElderTreeFactionItem::OnTap() {
    if (OnClick) OnClick(currentData.race);
}

// Name and board depend on the race alone and are set here once; Refresh does not touch them.
// ShowData then stores the race, which LevelUp, ResetSkill and OnTap read back from currentData.
void ElderTreeFactionItem::Init(RaceCharacterType race) {
    nameText->SetText(LocalizationUtilitites::GetNameText(race));
    if (const auto* board = ElderTreeUtil::GetBackgroundFaction(race)) mainImage->SetSprite(*board);
    ShowData(MakeViewData(race));
}

void ElderTreeFactionItem::ShowData(const ViewData& data) {
    currentData = data;
    Refresh();
}

void ElderTreeFactionItem::Refresh() {
    levelText->SetText(LevelText(currentData.level));
    const auto& marks = parrentSkill->Children();
    // The marks are the children already placed under the node, lit from the first one on: with 2
    // skills unlocked and 4 children, marks 0 and 1 show. An amount above the number of children
    // simply lights them all.
    for (size_t k = 0; k < marks.size(); ++k)
        marks[k]->SetActive(static_cast<int>(k) < currentData.amountSkillUnlocked);
    // A disabled branch loses its taps, level and marks but shows no lock. A branch that is merely
    // not unlocked keeps all three and gains the lock, so it can still be tapped and the owner
    // must check CanChoose.
    const bool disabled = currentData.factionStatus == Status::Disable;
    button->SetInteractable(!disabled);
    levelText->GetNode()->SetActive(!disabled);
    parrentSkill->SetActive(!disabled);
    lockObject->SetActive(currentData.factionStatus == Status::NotUnlocked);
    reddotObject->SetActive(currentData.reddot);
}

void ElderTreeFactionItem::LevelUp() {
    // The race is read from the old data before the assignment replaces it, and the level comes
    // afresh from the save.
    currentData = MakeViewData(currentData.race);
    Burst(*levelUpFX);
    Refresh();
}

// The same reread as LevelUp without the burst, since a reset is no gain.
void ElderTreeFactionItem::ResetSkill() {
    currentData = MakeViewData(currentData.race);
    Refresh();
}

void ElderTreeFactionItem::SetHighlight(bool on) {
    highlightObject->SetActive(on);
}

// ---- Pool node ------------------------------------------------------------------------------

ElderTreePoolItem::ViewData ElderTreePoolItem::MakeViewData() {
    return {.level = Rules().GetPoolLevel()};
}

void ElderTreePoolItem::OnAwake() {
    button->onClick = [this] { OnTap(); };
    levelUpFx->GetNode()->SetActive(false);
}

void ElderTreePoolItem::OnTap() {
    if (OnClick) OnClick();
}

void ElderTreePoolItem::ShowData(const ViewData& data) {
    currentData = data;
    Refresh();
}

void ElderTreePoolItem::Refresh() {
    levelText->SetText(LevelText(currentData.level));
}

void ElderTreePoolItem::LevelUp() {
    // The pool has no race to carry over, so the new snapshot depends on the save alone.
    currentData = MakeViewData();
    Burst(*levelUpFx);
    Refresh();
}

void ElderTreePoolItem::ShowHighlight(bool on) {
    // Both the lit and the unlit picture come from the rules; if there is none, the image keeps
    // its current one while the highlight still switches.
    if (const auto* sprite = ElderTreeUtil::GetPoolSprite(on)) mainImage->SetSprite(*sprite);
    highlightObject->SetActive(on);
}

// ---- Skill mark -----------------------------------------------------------------------------

void ElderTreeSkillItem::OnAwake() {
    // The id is looked up at tap time, not captured, so a mark that ShowData has filled with
    // another skill reports the new one.
    button->onClick = [this] {
        if (OnClick) OnClick(currentData.skillId);
    };
}

void ElderTreeSkillItem::ShowData(const ViewData& data) {
    currentData = data;
    // Without an icon the image keeps the sprite it had, which on a reused mark may belong to the
    // skill shown before.
    if (const auto* sprite = ElderTreeUtil::GetSkillIcon(data.skillId))
        iconImage->SetSprite(*sprite);
    iconImage->greyed = !data.unlocked;
    unlockBackgroundLevel->SetActive(data.unlocked);
    lockBackgroundLevel->SetActive(!data.unlocked);
    // The two numbers mean different things: an unlocked mark shows the bare skill level, a locked
    // one shows the required branch level with the level prefix. Text, colour and size are set in
    // both cases because a mark can change from one to the other.
    if (data.unlocked) {
        levelText->SetText(Engine::FormatText("{0:N0}", data.level));
        levelText->SetTextColour(kUnlockedText);
        levelText->SetFontSize(kUnlockedTextSize);
    } else {
        levelText->SetText(LevelText(data.level));
        levelText->SetTextColour(kLockedText);
        levelText->SetFontSize(kLockedTextSize);
    }
}

// ---- Stat pair ------------------------------------------------------------------------------

void ElderTreeStat::SetUp(StatItem& statItem, const std::vector<BonusStat>& list, bool percent) {
    statItem.GetNode()->SetActive(!list.empty());
    if (list.empty()) return;
    const BonusStat& first = list.front();
    // The second entry is the total at the next level, not an increment, hence the subtraction:
    // [100, 120] gives 20. A list of one entry has no next value and shows a gain of 0.
    const float gain = list.size() > 1 ? list[1].Value - first.Value : 0;
    if (percent) {
        statItem.Init2Percent(first.Type, first.Value, gain);
    } else {
        statItem.Init2(first.Type, first.Value, gain);
    }
}

// The left side is shown as a flat value in either case; the flag affects the right side alone.
void ElderTreeStat::Init(const std::vector<BonusStat>& left, const std::vector<BonusStat>& right,
                         bool percentRight) {
    InitLeftItem(left);
    if (percentRight) {
        InitPercentRightItem(right);
    } else {
        InitRightItem(right);
    }
}

// ---- Pool panel -----------------------------------------------------------------------------

ElderTreePoolUpgradePanel::ViewData ElderTreePoolUpgradePanel::MakeViewData() {
    ElderTreeUtil& rules = Rules();
    ViewData data;
    data.level = rules.GetPoolLevel();
    data.currentBonusStat = rules.GetTotalBonusPoolAtLevel(data.level);
    // Totals are asked for both levels, so the gain is left to StatPair and SetUp to work out.
    data.nextBonusStat = rules.GetTotalBonusPoolAtLevel(data.level + 1);
    data.currentMaxPoolLevel = rules.GetMaxFactionLevelAtPoolLevel(data.level);
    data.nextMaxPoolLevel = rules.GetMaxFactionLevelAtPoolLevel(data.level + 1);
    // The price is stored under the level it leads to: at level 7 this asks for level 8. Refresh
    // takes an empty answer as the sign that no further level can be bought.
    data.costNextLevel = rules.GetCostLevelUpPoolAtLevel(data.level + 1);
    return data;
}

void ElderTreePoolUpgradePanel::OnAwake() {
    // Group() answers null until this has run.
    canvasGroup = GetNode()->Get<Engine::CanvasGroup>();
}

void ElderTreePoolUpgradePanel::ShowData(ViewData data) {
    currentData = std::move(data);
    Refresh();
}

void ElderTreePoolUpgradePanel::Refresh() {
    const auto& now = currentData.currentBonusStat;
    const auto& next = currentData.nextBonusStat;
    // The step a level-up takes, while there is a next level to pay for.
    poolLevelText->SetText(currentData.costNextLevel.empty()
                               ? LevelText(currentData.level)
                               : Engine::FormatText("{0} ➜ <color={1}>{2}</color>",
                                                    LevelText(currentData.level), kNextColour,
                                                    LevelText(currentData.level + 1)));
    treeStat1->Init(StatPair(now, next, StatType::MaxHp), StatPair(now, next, StatType::Attack),
                    false);
    // The empty right list makes SetUp hide the second half of this row, as the pool shows three
    // stats in two rows of two.
    treeStat2->Init(StatPair(now, next, StatType::Defence), {}, false);

    // The cap row stays hidden until the next pool level allows at least one branch level. With a
    // cap of 10 now and 15 next, it reads 10 followed by (+5).
    limitLevelItem->GetNode()->SetActive(currentData.nextMaxPoolLevel >= 1);
    limitLevelItem->SetCustomText(
        ScreenTexts::Tr("STRING_ELDER_BONUS_LIMIT"),
        Engine::FormatText("{0}<color={1}>(+{2})</color>", currentData.currentMaxPoolLevel,
                           kNextColour,
                           currentData.nextMaxPoolLevel - currentData.currentMaxPoolLevel));
    SetOwnedPrice(*priceItem, currentData.costNextLevel);
}

// The holdings are read from the save at the time of the call, but the price is the one stored by
// the last ShowData, so refresh the panel after a level change before asking. Without a save the
// answer is false.
bool ElderTreePoolUpgradePanel::CanLevelUp() const {
    const User* save = GameData::TrySave();
    return save && UserSaveUtilities::EnoughItems(*save, currentData.costNextLevel);
}

// ---- Branch panel ---------------------------------------------------------------------------

ElderTreeFactionUpgradePanel::ViewData ElderTreeFactionUpgradePanel::MakeViewData(
    RaceCharacterType race) {
    ElderTreeUtil& rules = Rules();
    const ConfigAll& config = GameData::Config();
    ViewData data;
    data.race = race;
    data.level = rules.GetBranchLevel(race);

    // The heroes the branch strengthens: Elite and above, those met first, then the rest by id.
    std::vector<CharacterCardData> heroes;
    const User* save = GameData::TrySave();
    for (const auto& hero : config.FollowerCharacter) {
        // RareP itself is excluded by the <= comparison, which relies on the rarity enumeration
        // rising in value.
        if (!hero || hero->race != race || hero->rarity <= RarityCharacter::RareP) continue;
        const Engine::Ref<LibraryItemData>* met =
            save && save->library ? save->library->unlockedCharacters.Find(hero->followerId)
                                  : nullptr;
        // Find can miss, and a found entry can itself hold null; both count as never met. A hero
        // that was met skips the star test below and shows the highest star reached.
        if (met && *met) {
            heroes.push_back({hero->followerId, true, (*met)->maxStarReach});
            continue;
        }
        // An unmet hero shows the lowest star its rarity can have. If no limit row matches, the
        // star stays 0, falls under kLowestStarShown (4) and the hero is left out.
        int star = 0;
        for (const auto& limit : config.StarLimit) {
            if (limit && limit->rarity == hero->rarity) star = limit->minStar;
        }
        if (star >= kLowestStarShown) heroes.push_back({hero->followerId, false, star});
    }
    // Ids are compared as text, so an id ending in 10 sorts before one with the same stem ending
    // in 2.
    Utilities::StableSort(heroes, [](const CharacterCardData& a, const CharacterCardData& b) {
        if (a.unlocked != b.unlocked) return a.unlocked;
        return a.followerId < b.followerId;
    });
    // The map is filled after the sort because Refresh builds its card list by walking this map.
    for (CharacterCardData& hero : heroes) data.dictCharacterIdData.Set(hero.followerId, hero);

    data.costLevelUp = rules.GetCostLevelUpBranchAtLevel(data.level + 1);
    data.plusBonusStat = rules.GetTotalPlusBonusBranchAtLevel(data.level);
    data.nextLevelPlusBonusStat = rules.GetTotalPlusBonusBranchAtLevel(data.level + 1);
    data.percentBonusStat = rules.GetTotalPercentBonusBranchAtLevel(data.level);
    data.nextLevelPercentBonusStat = rules.GetTotalPercentBonusBranchAtLevel(data.level + 1);

    // Unlocked skills show their level, locked ones the branch level that opens them.
    if (const ElderTreeConfig* row = rules.GetBranchConfig(race)) {
        for (const std::string& skillId : row->skills) {
            const auto* skill = config.ElderTreeSkillRef.Find(skillId);
            if (!skill || !*skill) continue;
            const auto& unlock = (*skill)->unlockLevel;
            // A skill without unlock levels counts as open at level 0. This check must come first,
            // since front() below needs a list that is not empty.
            if (unlock.empty()) {
                data.dictSkillData.Set(skillId, {skillId, true, 0});
                continue;
            }
            // The skill level is the number of thresholds reached. With thresholds 5, 10 and 20,
            // branch level 12 gives n = 2, shown as an unlocked level 2; branch level 3 gives n =
            // 0, shown as locked with 5. The count works in any order, but front() is the next
            // threshold only if the list is ascending.
            const int n = static_cast<int>(std::count_if(
                unlock.begin(), unlock.end(), [&data](int at) { return at <= data.level; }));
            data.dictSkillData.Set(skillId, {skillId, n > 0, n > 0 ? n : unlock.front()});
        }
    }
    // The text doubles as the verdict: CanLevelUp is true exactly when it is empty, so it has to
    // be taken in the same snapshot as the level.
    data.errorLevelUp = rules.GetLevelUpError(race);
    return data;
}

void ElderTreeFactionUpgradePanel::OnAwake() {
    canvasGroup = GetNode()->Get<Engine::CanvasGroup>();
    Init();
}

// The skill mark and hero card placed in the scene serve as templates for the lists in Refresh, so
// they must not show themselves.
void ElderTreeFactionUpgradePanel::Init() {
    skillItem->GetNode()->SetActive(false);
    cardTemplate->GetNode()->SetActive(false);
}

void ElderTreeFactionUpgradePanel::ShowData(ViewData data) {
    currentData = std::move(data);
    Refresh();
}

void ElderTreeFactionUpgradePanel::OnSetData(CharacterCardViewItem& card,
                                             const CharacterCardData& data) {
    card.SetItemData(data.followerId, data.star);
    card.SetEnable(data.unlocked, false);
    // The handler captures nothing and asks the tapped card for its hero, so it stays right when a
    // card is given another hero.
    card.OnClickedSelf = [](CharacterCardViewItem& tapped) {
        ElderTreeUtil::ShowHeroPage(tapped.CurrentCharacterId);
    };
}

// The race is passed along with the id because a mark knows only its skill, not the branch it
// belongs to.
void ElderTreeFactionUpgradePanel::OnTapSkill(const std::string& skillId) {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (OnClickSkill) OnClickSkill(currentData.race, skillId);
}

void ElderTreeFactionUpgradePanel::Refresh() {
    const RaceCharacterType race = currentData.race;
    std::vector<CharacterCardData> heroes;
    for (const auto& [id, hero] : currentData.dictCharacterIdData) heroes.push_back(hero);
    ContainerUtilities::UpdateContainer<CharacterCardViewItem, CharacterCardData>(
        heroCards, cardTemplate.Ptr(), *scroller->GetNode()->Require("content"), heroes,
        [this](CharacterCardViewItem& view, const CharacterCardData& card) {
            OnSetData(view, card);
        });

    // The coloured name needs the RaceCharacterUtil instance; until that exists the plain name
    // stands in.
    factionTitleText->SetText(RaceCharacterUtil::TryInstance()
                                  ? RaceCharacterUtil::Instance().GetTextWithColor(race)
                                  : LocalizationUtilitites::GetNameText(race));
    SetOwnedPrice(*priceItem, currentData.costLevelUp);
    if (const auto* board = ElderTreeUtil::GetBackgroundFaction(race))
        backgroundScroller->SetSprite(*board);

    // Each row: the flat bonus on the left, the percent bonus on the right.
    const std::pair<ElderTreeStat*, StatType> rows[] = {{statItem1.Ptr().get(), StatType::MaxHp},
                                                        {statItem2.Ptr().get(), StatType::Attack},
                                                        {statItem3.Ptr().get(), StatType::Defence}};
    // StatPair fills both sides even for a stat the branch lacks, so the three rows stay in place
    // and show 0.
    for (const auto& [row, type] : rows) {
        row->Init(
            StatPair(currentData.plusBonusStat, currentData.nextLevelPlusBonusStat, type),
            StatPair(currentData.percentBonusStat, currentData.nextLevelPercentBonusStat, type),
            true);
    }

    std::vector<ElderTreeSkillItem::ViewData> skills;
    for (const auto& [id, skill] : currentData.dictSkillData)
        skills.push_back({skill.skillId, skill.unlocked, skill.levelShow});
    // The template is passed beside skillItemPool, a member that outlasts this call and keeps the
    // marks for the next refresh.
    ContainerUtilities::UpdateContainer<ElderTreeSkillItem, ElderTreeSkillItem::ViewData>(
        skillItemPool, skillItem.Ptr(), *skillListObject, skills,
        [this](ElderTreeSkillItem& view, const ElderTreeSkillItem::ViewData& skill) {
            view.ShowData(skill);
            view.OnClick = [this](const std::string& id) { OnTapSkill(id); };
        });
}

}  // namespace Velkar
