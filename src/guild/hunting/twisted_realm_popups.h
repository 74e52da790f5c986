// The twisted realm's popups: the boss that comes after the current one, with its arrival time,
// description and skills; and the mastery ladder against the player's best damage on the
// current boss, one row per rank.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// Shows the boss that follows the one in its data. OnActive checks the data's type,
// HandleIncomingData derives nextBoss and draws it, and the skill buttons afterwards need nothing
// but that id.
class PopupTwistedRealmNextBoss : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupTwistedRealmNextBoss";
    static constexpr std::string_view kCountdownColour = "#00FAFF";
    // The twisted bosses come in this order, round and round.
    static constexpr std::array<std::string_view, 3> circularSequence = {"B1", "B2", "B4"};

    class NextBossViewData : public Data {
    public:
        // The current boss, not the one displayed: "B1" here makes the popup show B2.
        std::string bossId;
        // The moment the countdown in txtTime runs towards.
        std::int64_t next_boss_time = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnClickConfirmButton();
    // Needs non-null data, which OnActive makes sure of. Calling it again replaces the boss shown
    // and restarts the countdown.
    void HandleIncomingData(std::shared_ptr<NextBossViewData> data);
    static std::string GetNextBossElement(std::string_view inputElement);
    void ShowBossSkills(const std::string& bossId);
    void OnActiveSkillButtonClicked();
    void OnPassiveSkillButtonClicked(int index);
    // Empty until the first data has been handled.
    const std::string& NextBoss() const { return nextBoss; }

protected:
    void OnAwake() override;

private:
    // Null until the first data arrives; data of another type doesn't replace it.
    std::shared_ptr<NextBossViewData> viewData;
    std::string nextBoss;

    VELKAR_BIND(Engine::Button, confirmButton);
    VELKAR_BIND(Engine::Label, txtBossTitle);
    VELKAR_BIND(Engine::Label, txtDescription);
    VELKAR_BIND(Engine::Label, txtTime);
    VELKAR_BIND(Engine::UiImage, imgBackground);
    VELKAR_BIND(Engine::Button, activeSkillButton);
    VELKAR_BIND(Engine::Button, passiveSkillButton0);
    VELKAR_BIND(Engine::Button, passiveSkillButton1);
    VELKAR_BIND(Engine::UiImage, skillImage0);
    VELKAR_BIND(Engine::UiImage, skillImage1);
    VELKAR_BIND(Engine::UiImage, skillImage2);
};

// One rank of the mastery ladder: reached or not, its threshold and its rewards.
class TwistedProgressMilestone : public Engine::Component {
public:
    VELKAR_CLONE(TwistedProgressMilestone)
    void Init(std::int64_t milestoneDamage, std::int64_t damage, int rank, int currentRank,
              std::vector<Item> items);
    // Redraws from the stored fields alone, so Init comes first. With the defaults, threshold 0
    // and damage 0, the row would show as reached.
    void ShowUI();
    bool Reached() const;

private:
    // Counted from 1 as shown to the player; 0 is just the value before Init.
    int _rank = 0;
    std::int64_t _milestoneDamage = 0;
    // The player's highest damage, the same in all rows of one ladder, while the threshold above
    // differs from row to row.
    std::int64_t _damage = 0;
    int _currentRank = 0;
    std::vector<Item> _items;
    // The cells drawn for _items, kept as a member so that each ShowUI hands the same list to
    // UpdateContainer.
    std::vector<std::shared_ptr<AllItemView>> itemPool;

    VELKAR_BIND(Engine::Label, txtRank);
    VELKAR_BIND(Engine::Node, reachedMarker);
    VELKAR_BIND(Engine::Node, dimOverlay);
    VELKAR_BIND(Engine::Node, willReceiveBadge);
    VELKAR_BIND(Engine::Node, workHarderBadge);
    // The reward cells are placed under this template's parent, so its place in the layout decides
    // where they appear.
    VELKAR_BIND(AllItemView, itemTemplate);
};

// Draws straight from its data without keeping it. Only the player's figures come in that way; the
// thresholds and rewards are asked from GuildBossBattleHandler each time data is handled.
class PopupTwistedRealmReward : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupTwistedRealmReward";

    class TwistedRealmReward : public Data {
    public:
        // Set against every threshold of the ladder to decide which rows are reached.
        std::int64_t highestDamage = 0;
        std::string bossId;
        int currentRank = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void HandleIncomingData(const TwistedRealmReward& data);
    // May include rows that are switched off; ShownRows counts the visible ones.
    const std::vector<std::shared_ptr<TwistedProgressMilestone>>& Rows() const { return rows; }
    std::size_t ShownRows() const;

protected:
    void OnAwake() override;

private:
    std::vector<std::shared_ptr<TwistedProgressMilestone>> rows;

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Label, txtHighestDamage);
    VELKAR_BIND(Engine::Label, txtBossName);
    VELKAR_BIND(Engine::UiImage, imgBoss);
    // Hidden in OnAwake, as it serves only as the pattern for the ladder's rows and marks their
    // parent.
    VELKAR_BIND(TwistedProgressMilestone, rowTemplate);
};

}  // namespace Velkar
