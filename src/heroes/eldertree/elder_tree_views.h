// The parts of the elder tree screen: the branch and pool nodes, the skill marks and stat pairs,
// and the two upgrade panels that show what the next level of the chosen node brings.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/particles/ui_particles.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "records/heroes/hero_enums.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/prices/price_item.h"
#include "widgets/views/small_views.h"

namespace Velkar {

// One branch on the tree: its board, level, skill marks, lock, highlight and badge.
class ElderTreeFactionItem : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreeFactionItem)
    enum class Status { Disable = 0, NotUnlocked = 1, Ready = 2 };
    struct ViewData {
        RaceCharacterType race = RaceCharacterType::Unknown;
        int level = 0;
        int amountSkillUnlocked = 0;
        Status factionStatus = Status::Disable;
        bool reddot = false;
    };
    static ViewData MakeViewData(RaceCharacterType race);

    void Init(RaceCharacterType race);
    void ShowData(const ViewData& data);
    void Refresh();
    // A new level: the data again, and the node's burst.
    void LevelUp();
    void ResetSkill();
    void SetHighlight(bool on);
    bool CanChoose() const { return currentData.factionStatus == Status::Ready; }
    const ViewData& Data() const { return currentData; }
    void OnTap();

    std::function<void(RaceCharacterType)> OnClick;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::UiImage, mainImage);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Node, parrentSkill);
    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, highlightObject);
    VELKAR_BIND(Engine::Node, reddotObject);
    VELKAR_BIND(Engine::UiParticles, levelUpFX);

    ViewData currentData;
};

// The tree's heart in the middle: its picture, lit while its panel shows, and its level.
class ElderTreePoolItem : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreePoolItem)
    struct ViewData {
        int level = 0;
    };
    static ViewData MakeViewData();

    void ShowData(const ViewData& data);
    void Refresh();
    void LevelUp();
    void ShowHighlight(bool on);
    void OnTap();

    std::function<void()> OnClick;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::UiImage, mainImage);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Node, highlightObject);
    VELKAR_BIND(Engine::UiParticles, levelUpFx);

    ViewData currentData;
};

// One skill mark of a branch: its level once unlocked, else the branch level that unlocks it.
class ElderTreeSkillItem : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreeSkillItem)
    static constexpr int kUnlockedTextSize = 30;
    // Smaller than the level, but still readable at arm's length.
    static constexpr int kLockedTextSize = 28;
    struct ViewData {
        std::string skillId;
        bool unlocked = false;
        int level = 0;
    };

    void ShowData(const ViewData& data);
    const ViewData& Data() const { return currentData; }

    std::function<void(const std::string&)> OnClick;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Node, unlockBackgroundLevel);
    VELKAR_BIND(Engine::Node, lockBackgroundLevel);
    VELKAR_BIND(Engine::Label, levelText);

    ViewData currentData;
};

// Two stat rows side by side, each a value now and what the next level adds.
class ElderTreeStat : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreeStat)

    // Hides the row for an empty list; else shows its first entry, and the second's gain.
    static void SetUp(StatItem& statItem, const std::vector<BonusStat>& list, bool percent);
    void Init(const std::vector<BonusStat>& left, const std::vector<BonusStat>& right,
              bool percentRight);
    void InitLeftItem(const std::vector<BonusStat>& list) { SetUp(*stat1, list, false); }
    void InitRightItem(const std::vector<BonusStat>& list) { SetUp(*stat2, list, false); }
    void InitPercentLeftItem(const std::vector<BonusStat>& list) { SetUp(*stat1, list, true); }
    void InitPercentRightItem(const std::vector<BonusStat>& list) { SetUp(*stat2, list, true); }

private:
    VELKAR_BIND(StatItem, stat1);
    VELKAR_BIND(StatItem, stat2);
};

// [the stat of `type` in `current`, the same in `next`], each 0 when absent.
std::vector<BonusStat> StatPair(const std::vector<BonusStat>& current,
                                const std::vector<BonusStat>& next, StatType type);

// The pool's panel: the three stats every hero gains, the branch cap and the next price.
class ElderTreePoolUpgradePanel : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreePoolUpgradePanel)
    struct ViewData {
        int level = 0;
        std::vector<BonusStat> currentBonusStat;
        std::vector<BonusStat> nextBonusStat;
        int currentMaxPoolLevel = 0;
        int nextMaxPoolLevel = 0;
        std::vector<Item> costNextLevel;
    };
    static ViewData MakeViewData();

    void ShowData(ViewData data);
    void Refresh();
    void LevelUp() { ShowData(MakeViewData()); }
    // Whether the player holds every item of the next level's price.
    bool CanLevelUp() const;
    const ViewData& Data() const { return currentData; }
    Engine::CanvasGroup* Group() const { return canvasGroup.get(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, poolLevelText);
    VELKAR_BIND(ElderTreeStat, treeStat1);
    VELKAR_BIND(ElderTreeStat, treeStat2);
    VELKAR_BIND(StatItem, limitLevelItem);
    VELKAR_BIND(PriceItem, priceItem);

    std::shared_ptr<Engine::CanvasGroup> canvasGroup;
    ViewData currentData;
};

// A branch's panel: the heroes it strengthens, its skills, its flat and percent stats and the
// next price.
class ElderTreeFactionUpgradePanel : public Engine::Component {
public:
    VELKAR_CLONE(ElderTreeFactionUpgradePanel)
    // Heroes below this star that the player never met are not shown.
    static constexpr int kLowestStarShown = 4;
    struct CharacterCardData {
        std::string followerId;
        bool unlocked = false;
        int star = 0;
    };
    struct SkillCardData {
        std::string skillId;
        bool unlocked = false;
        int levelShow = 0;
    };
    struct ViewData {
        Engine::OrderedMap<std::string, CharacterCardData> dictCharacterIdData;
        std::vector<Item> costLevelUp;
        std::vector<BonusStat> plusBonusStat;
        std::vector<BonusStat> nextLevelPlusBonusStat;
        std::vector<BonusStat> percentBonusStat;
        std::vector<BonusStat> nextLevelPercentBonusStat;
        Engine::OrderedMap<std::string, SkillCardData> dictSkillData;
        RaceCharacterType race = RaceCharacterType::Unknown;
        int level = 0;
        std::string errorLevelUp;
    };
    static ViewData MakeViewData(RaceCharacterType race);

    void Init();
    void ShowData(ViewData data);
    void Refresh();
    void LevelUp() { ShowData(MakeViewData(currentData.race)); }
    void ResetSkill() { ShowData(MakeViewData(currentData.race)); }
    bool CanLevelUp() const { return currentData.errorLevelUp.empty(); }
    const std::string& GetCurrentErrorLevelUp() const { return currentData.errorLevelUp; }
    int GetCurrentLevel() const { return currentData.level; }
    RaceCharacterType GetCurrentRace() const { return currentData.race; }
    const ViewData& Data() const { return currentData; }
    Engine::CanvasGroup* Group() const { return canvasGroup.get(); }

    std::function<void(RaceCharacterType, const std::string&)> OnClickSkill;

protected:
    void OnAwake() override;

private:
    void OnSetData(CharacterCardViewItem& card, const CharacterCardData& data);
    void OnTapSkill(const std::string& skillId);

    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(CharacterCardViewItem, cardTemplate);
    VELKAR_BIND(Engine::UiImage, backgroundScroller);
    VELKAR_BIND(PriceItem, priceItem);
    // Named apart from the stat rows' own title texts.
    VELKAR_BIND(Engine::Label, factionTitleText);
    VELKAR_BIND(ElderTreeStat, statItem1);
    VELKAR_BIND(ElderTreeStat, statItem2);
    VELKAR_BIND(ElderTreeStat, statItem3);
    VELKAR_BIND(Engine::Node, skillListObject);
    VELKAR_BIND(ElderTreeSkillItem, skillItem);

    std::shared_ptr<Engine::CanvasGroup> canvasGroup;
    std::vector<std::shared_ptr<ElderTreeSkillItem>> skillItemPool;
    std::vector<std::shared_ptr<CharacterCardViewItem>> heroCards;
    ViewData currentData;
};

}  // namespace Velkar
