// The bounty board "s_bounty": the day's hero-dispatch quests with their time left, claiming
// one or all, a paid fresh board and the board-level panel; and the dispatch panel, in which
// the player fills a quest's hero slots from a filtered grid, auto-fills them or sends heroes
// to every quest at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/bounty/bounty_rules.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// Declaring these by name is enough here, because the header holds rows through shared_ptr and a
// binding and hands out board data by pointer without looking inside either. Code that calls into
// a row or reads the board needs the full definition.
class BountyRowView;
class CharacterCardViewItem;
struct BountyData;

// The board and the dispatch panel share one controller and its fields. There is a single set of
// currentQuestId, need, slots and offered, so the scene can hold the dispatch state of one quest
// at a time, and opening another quest has to replace all of it together.
class BountyScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_bounty";
    static constexpr int kSlots = 5;
    static constexpr std::string_view kFeature = "f_bounty_board";
    // The board's tutorial step that marks it done.
    static constexpr int kTutorialDone = 999;

    // Builds a new string on every call; compare with kScene directly where no owned copy is
    // needed.
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    // ---- The board ----
    void ReInitView();
    void UpdateQuestView();
    void Refresh();
    void OnToggleChange(int index, bool isOn);
    void OnBountyQuestClicked(int id, int level);
    Engine::Task<> OnClickClaimAll();
    Engine::Task<> OnRefreshBountyClicked();
    void OnBountyLevelClicked();
    // Returned by value, so the list is a snapshot: claiming while walking it cannot disturb the
    // loop, but its ids may go stale.
    std::vector<int> GetListBountyIdCanClaim() const;
    Engine::Task<> ClaimQuestAsync(int id);
    void ShowBountyLevel();

    // ---- Dispatch ----
    void ShowDispatchPanel(int questId);
    // Takes its own copy of the race, which stays valid even if the control that supplied the
    // string is rebuilt during the call.
    void Filter(std::string race);
    // The id is only borrowed. If handling the tap rebuilds the grid, the string must not live in
    // a cell that the rebuild destroys.
    void OnCharacterViewClicked(const std::string& genId);
    void TapPlusButton();
    // Answers yes or no, while the count is kept apart in bonusStarMatched. It is not const, so do
    // not treat it as a pure read.
    bool IsBonusMatched();
    void OnDispatchButtonClicked();
    Engine::Task<> StartQuestAsync();
    void AutoFillQuest();
    void DispatchAll();
    // The requests come by value because a coroutine keeps such parameters in its own frame: they
    // survive each suspension even after the caller's vector is gone. A reference could dangle.
    Engine::Task<> StarAllQuestAsync(std::vector<Ref<RequestData>> requestDatas);

    // Read-outs for tests.
    std::vector<int> ShownQuestIds() const;
    bool DispatchShown() const;
    // Refers to the live member, so later changes to the slots show through it; copy the list to
    // compare before and after.
    const BountyRules::HeroList& Slots() const { return slots; }
    std::vector<std::string> GridHeroes() const;
    int BonusStarMatched() const { return bonusStarMatched; }

protected:
    void OnAwake() override;

private:
    void Init();
    void NoBounty();
    // The run number is passed by value, so a suspended countdown still holds the number it was
    // started with after countdownRun has moved on.
    Engine::Task<> Countdown(int run);
    void RestartCountdown();
    // The board built afresh when its quests changed, else only its countdowns restarted.
    void RebuildOrRecount();
    void ShowChoosableCharacters(const BountyRules::HeroList& list);
    void InitDispatchPanel();
    void OnSelectedCardViewClicked(int slotIndex);
    void RefreshSlots();
    void RefreshGridMarks();
    void UpdateLocks();
    // The label and the node to fill are parameters, so the same code can serve both the
    // current-level and the next-level column.
    void ShowBountyLevelInfo(int level, Engine::Label& text, Engine::Node& container);
    void HideDispatchPanel();
    void EarnCurrency(const DicItem& rewards) const;
    // The level is handed in instead of being read from currentBountyLevel, so the caller decides
    // which level is logged.
    void LogFinish(int boardLevel) const;
    BountyData* Board() const;

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnCloseDispatch);
    VELKAR_BIND(Engine::Button, btnLevel);
    VELKAR_BIND(Engine::Label, txtBoardLevel);
    VELKAR_BIND(Engine::Button, btnRefresh);
    VELKAR_BIND(PriceItem, refreshPrice);
    VELKAR_BIND(Engine::Label, txtRefreshTime);
    VELKAR_BIND(Engine::Tabs, tabs);
    VELKAR_BIND(Engine::ScrollView, questList);
    VELKAR_BIND(BountyRowView, rowTemplate);
    VELKAR_BIND(Engine::Node, noBountyPanel);
    VELKAR_BIND(Engine::Button, btnClaimAll);
    VELKAR_BIND(Engine::Node, lockClaimAll);
    VELKAR_BIND(Engine::Button, btnDispatchAll);
    VELKAR_BIND(Engine::Node, lockDispatchAll);

    VELKAR_BIND(Engine::Node, dispatchPanel);
    VELKAR_BIND(Engine::Node, slotRow);
    VELKAR_BIND(Engine::Node, raceIcons);
    VELKAR_BIND(Engine::Node, bonusStar);
    VELKAR_BIND(Engine::UiImage, bonusStarImage);
    VELKAR_BIND(Engine::Label, bonusStarMatchedText);
    VELKAR_BIND(Engine::Node, dispatchReward);
    VELKAR_BIND(Engine::Node, dispatchStars);
    VELKAR_BIND(Engine::Label, txtDispatchDesc);
    VELKAR_BIND(Engine::Button, btnDispatch);
    VELKAR_BIND(Engine::Button, btnAutoFill);
    VELKAR_BIND(Engine::Node, lockAutoFill);
    VELKAR_BIND(Engine::Node, heroListPanel);
    VELKAR_BIND(Engine::Tabs, filterCharacterBar);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(Engine::Node, heroCardTemplate);
    VELKAR_BIND(Engine::Label, txtNoHero);

    VELKAR_BIND(Engine::Node, levelPanel);
    VELKAR_BIND(Engine::Label, txtLevelTitle);
    VELKAR_BIND(Engine::Label, txtCurrentLevel);
    VELKAR_BIND(Engine::Node, currentRates);
    VELKAR_BIND(Engine::Node, nextColumn);
    VELKAR_BIND(Engine::Label, txtNextLevel);
    VELKAR_BIND(Engine::Node, nextRates);
    VELKAR_BIND(Engine::Node, requireGroup);
    VELKAR_BIND(Engine::Label, txtRequire);
    VELKAR_BIND(Engine::Bar, levelBar);
    VELKAR_BIND(Engine::Node, requireStars);
    VELKAR_BIND(Engine::Node, maxLevelGroup);
    VELKAR_BIND(Engine::Node, starRowTemplate);
    VELKAR_BIND(Engine::Button, btnCloseLevel);

    // One row per key. The shared pointers keep a row object alive until its entry is removed,
    // even if its node has already left the list.
    Engine::OrderedMap<int, std::shared_ptr<BountyRowView>> dicQuestView;
    std::string costItemId;
    int costItemCount = 0;
    // Starts below the first valid index, so that no tab counts as current yet; starting at 0
    // would look the same as the first tab being chosen.
    int tabIndex = -1;
    int currentBountyLevel = 0;
    int countdownRun = 0;

    int currentQuestId = 0;
    BountyRules::Requirement need;
    int bonusStarMatched = 0;
    BountyRules::HeroList slots;
    std::vector<std::shared_ptr<Engine::Node>> slotNodes;
    std::vector<std::shared_ptr<Engine::Node>> gridCells;
    // A list separate from slots though of the same type: putting a hero into a slot does not by
    // itself take that hero out of this one.
    BountyRules::HeroList offered;
};

}  // namespace Velkar
