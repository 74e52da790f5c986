// The hero and item pickers' slot rules, and the race filters and search field they use.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/controls/toggle.h"
#include "records/core/items.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/filters/filter_character_bar.h"
#include "widgets/filters/search_controller.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

// The picker tests build slot data, where `dicItems` maps a slot number to its candidates, open
// the scene, tap cells and buttons, then compare the live slots with the answer the closed scene
// returns. Choices are indexes into a slot's own candidate list, with -1 for an empty slot. `Open`
// stores the task that `Answer` later finishes, so a test opens first, closes the picker by a
// button or the back key, and reads the answer last. The filter bar and search field tests need no
// picker: they show one widget and record what its callback receives.
std::vector<Engine::Ref<Item>> Candidates(std::initializer_list<const char*> ids,
                                          float amount = 1) {
    std::vector<Engine::Ref<Item>> items;
    for (const char* id : ids) items.push_back(Engine::MakeRef<Item>(id, amount));
    return items;
}

class PickersTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        toast = &ToastMessageController::Create(layouts, scenes);
        // The hero pickers' candidates below are all taken from these seven ids, so a test that
        // offers another hero needs its id added here.
        for (const char* id : {"CH01", "CB02", "CM03", "CH04", "CB05", "CI06", "CT07"})
            AddHero(id, RarityCharacter::Rare);
        Frame();
    }

    // Opens the picker and keeps its answer task.
    template <class Picker, class DataT>
    Picker& Open(std::shared_ptr<DataT> data) {
        // The task stays pending while the picker is open; keeping it in the fixture lets a test
        // act on the picker first and read the result after it closes.
        answer = manager->PopupWithReturnedData(std::string(Picker::kScene), data);
        // The popup does not have to be on top at once, so frames are run before `Top()` is read.
        Frame(30);
        auto* picker = dynamic_cast<Picker*>(manager->Top());
        // The cast gives null both when nothing is on top and when another scene is. A throw ends
        // the test here; gtest's ASSERT macros can't be used in a function that returns a value.
        if (!picker) throw std::runtime_error("the picker did not open");
        return *picker;
    }
    // The index counts in the list of the slot being selected, so with differing slots the same
    // index can mean another item after the selection moves on.
    void TapCandidate(SelectSlotsScene& picker, int index) {
        TapNode(*picker.CandidateCells().at(index)->GetNode());
    }
    // Call it only after something has closed the picker. Entry n of the result is the candidate
    // index chosen for slot n.
    std::vector<int> Answer() {
        Finish(answer);
        return AnswerAs<SelectSlotsReturnData>(answer.Result())->listIndexSelected;
    }

    ToastMessageController* toast = nullptr;
    Engine::Task<std::shared_ptr<ReturnedData>> answer;
};

TEST_F(PickersTest, EqualSlotsShareTheirCandidatesAndEachFillsAtMostOneSlot) {
    auto data = std::make_shared<SelectHeroScene::SelectHeroData>();
    data->dicItems[0] = Candidates({"CH01", "CB02", "CM03", "CH04", "CB05"});
    data->dicItems[1] = Candidates({"CH01", "CB02", "CM03", "CH04", "CB05"});
    auto& picker = Open<SelectHeroScene>(data);
    ASSERT_TRUE(picker.IsSameSet());
    // Slot 0 is selected at the start, so candidate 3 goes there and slot 1 stays at -1.
    TapCandidate(picker, 3);
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{3, -1}));
    EXPECT_EQ(picker.SelectingGroupIndex(), 1) << "moves on to the empty slot";
    EXPECT_TRUE(picker.CandidateCells()[3]->GetNode()->FindDeep("chosenPanel")->ActiveSelf());
    // Slot 1 is now the selected one, yet the tap empties slot 0, which holds candidate 3, rather
    // than putting the same hero in both.
    TapCandidate(picker, 3);
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{-1, -1})) << "a second tap clears its slot";
    EXPECT_EQ(picker.SelectingGroupIndex(), 0);
    EXPECT_FALSE(picker.CanConfirm());
    TapCandidate(picker, 1);
    TapCandidate(picker, 4);
    EXPECT_TRUE(picker.CanConfirm());
    Tap("buttonConfirm");
    EXPECT_EQ(Answer(), (std::vector<int>{1, 4}));
    EXPECT_EQ(answer.Result()->Result, ReturnedData::YES);
}

TEST_F(PickersTest, DifferentSlotsKeepTheirOwnChoicesAndCancelAnswersNone) {
    auto data = std::make_shared<SelectHeroScene::SelectHeroData>();
    data->dicItems[0] = Candidates({"CH01", "CB02", "CM03"});
    data->dicItems[1] = Candidates({"CH04", "CB05", "CI06", "CT07", "CH01", "CB02"});
    // Slot 0 has three candidates, indexes 0 to 2, so a preset of 7 must leave it at -1.
    data->dictChoosed[0] = 7;  // past the end: ignored
    auto& picker = Open<SelectHeroScene>(data);
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{-1, -1}));
    TapCandidate(picker, 2);
    EXPECT_EQ(picker.SelectingGroupIndex(), 1);
    // The list now belongs to slot 1, so index 4 is CH01 there, a place slot 0's list doesn't even
    // have.
    TapCandidate(picker, 4);
    EXPECT_EQ(picker.SelectingGroupIndex(), 1) << "every slot full: the list stays";
    TapCandidate(picker, 4);
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{2, -1}));
    TapCandidate(picker, 2);
    TapCandidate(picker, 5);
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{2, 5})) << "a later choice replaces";
    // Tapping a filled slot both empties it and selects it again; slot 1 keeps its 5.
    TapNode(*picker.SlotCell(0).GetNode());
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{-1, 5}));
    EXPECT_EQ(picker.SelectingGroupIndex(), 0);
    // Slot 1 still holds 5 here, so the two -1 entries show that cancelling drops the choices
    // instead of returning them.
    Tap("buttonCancel");
    EXPECT_EQ(Answer(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(answer.Result()->Result, ReturnedData::NO);
}

TEST_F(PickersTest, ARefusedCandidateLeavesTheSlotsAndSaysWhy) {
    auto data = std::make_shared<SelectHeroScene::SelectHeroData>();
    data->dicItems[0] = Candidates({"CH01", "CB02"});
    // Returning true refuses the candidate: CB02 at index 1 is turned away and CH01 at index 0 is
    // accepted.
    data->checkExist = [](const std::string& id, int) { return id == "CB02"; };
    auto& picker = Open<SelectHeroScene>(data);
    TapCandidate(picker, 1);
    EXPECT_EQ(picker.Chosen(), (std::vector<int>{-1}));
    EXPECT_EQ(toast->Text(), texts["STRING_DUPLICATED_SELECTED_ITEM"]);
    TapCandidate(picker, 0);
    EXPECT_EQ(picker.SelectingGroupIndex(), 0) << "one slot: the selection stays";
    Back();
    EXPECT_EQ(Answer(), (std::vector<int>{0})) << "the back key keeps the slots as they stood";
    EXPECT_EQ(answer.Result()->Result, ReturnedData::NO);
}

TEST_F(PickersTest, HeroCandidatesShowTheBestOwnedStarAndTheRaceFilterReadsTheId) {
    // Two owned cards of the same hero, with 5 and 7 stars: the cell must show 7, not the first
    // card's 5 or the candidate amount of 3.
    OwnHero("a", "CH01", 5);
    OwnHero("b", "CH01", 7);
    auto data = std::make_shared<SelectHeroScene::SelectHeroData>();
    data->dicItems[0] = Candidates({"CH01", "CB02", "CH04"}, 3);
    data->showFilterCharacter = true;
    auto& picker = Open<SelectHeroScene>(data);
    EXPECT_EQ(picker.CandidateCells()[0]->Number(), 7);
    EXPECT_EQ(picker.CandidateCells()[1]->Number(), 3) << "an unowned hero shows its own amount";
    EXPECT_FALSE(Node("sumonTime").ActiveSelf());
    Node("toggleHuman").Get<Engine::Toggle>()->SetIsOn(true);
    std::vector<bool> shown;
    for (auto* cell : picker.CandidateCells()) shown.push_back(cell->GetNode()->ActiveSelf());
    // Filtering hides cells without removing them, so the list still has three entries and the
    // candidate indexes keep their meaning.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    Node("toggleFilterAll").Get<Engine::Toggle>()->SetIsOn(true);
    for (auto* cell : picker.CandidateCells()) EXPECT_TRUE(cell->GetNode()->ActiveSelf());
}

TEST_F(PickersTest, TheItemPickerFiltersOwnedCardsByTheirHeroAndTitlesItself) {
    OwnHero("card1", "CB02", 3);
    OwnHero("card2", "CH01", 3);
    auto data = std::make_shared<SelectItemScene::SelectItemData>();
    // These ids belong to owned cards and name no race, so the filter has to go through each card
    // to its hero: card1 leads to CB02 and stays, card2 leads to CH01 and is hidden.
    data->dicItems[0] = Candidates({"card1", "card2"}, 5);
    data->showFilterCharacter = true;
    auto& picker = Open<SelectItemScene>(data);
    EXPECT_EQ(Node("txtTitle").Get<Engine::Label>()->Text(), texts["STRING_CHOOSE_ITEM"]);
    Node("toggleBeast").Get<Engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(picker.CandidateCells()[0]->GetNode()->ActiveSelf());
    EXPECT_FALSE(picker.CandidateCells()[1]->GetNode()->ActiveSelf());
}

TEST_F(PickersTest, TheRaceBarReportsOnlyTogglesTurnedOnAndResetRestoresInteractability) {
    auto node = Show("widgets/filter_character_bar");
    auto& bar = *node->Get<FilterCharacterBar>();
    std::vector<std::string> reported;
    bar.OnFilterRace = [&](const std::string& race) { reported.push_back(race); };
    auto beast = node->FindDeep("toggleBeast")->Get<Engine::Toggle>();
    TapNode(*beast->GetNode());
    TapNode(*beast->GetNode());
    EXPECT_EQ(reported, (std::vector<std::string>{"Beast"}))
        << "a tap on the chosen chip is silent";
    // Disabled by hand so that the reset has something to restore.
    node->FindDeep("toggleMachine")->Get<Engine::Toggle>()->SetInteractable(false);
    bar.ResetToAll();
    EXPECT_EQ(bar.Choosed(), "All");
    EXPECT_TRUE(node->FindDeep("toggleMachine")->Get<Engine::Toggle>()->IsInteractable());
    EXPECT_FALSE(beast->IsOn());
}

TEST_F(PickersTest, TheRosterBarCombinesRaceAndRangeAndExpandsBackAndForth) {
    auto node = Show("widgets/filter_roster_bar");
    auto& bar = *node->Get<FilterRosterBar>();
    std::pair<std::string, float> last;
    bar.OnFilterRoster = [&](const std::string& race, float range) { last = {race, range}; };
    // Measured before expanding, as the height the bar must return to once it is collapsed.
    const float height = node->FindDeep("filterBackground")->Get<Engine::RectTransform>()->Size().y;
    bar.OnExpandSort();
    Frame();
    TapNode(*node->FindDeep("toggleCloseRange"));
    TapNode(*node->FindDeep("toggleMachine"));
    // Only the latest report is kept. It comes from the race tap, yet carries the range 4 set by
    // the tap before it, so the two filters add up.
    EXPECT_EQ(last, (std::pair<std::string, float>{"Machine", 4}));
    bar.OnExpandSort();
    Frame();
    EXPECT_FLOAT_EQ(node->FindDeep("filterBackground")->Get<Engine::RectTransform>()->Size().y,
                    height);
    EXPECT_FALSE(bar.IsExpand());
}

TEST_F(PickersTest, SearchingNeedsTextAndTheFieldTapsWhenSelected) {
    // The clips the interface asks for, in order: each is asked for once, on its first play.
    std::vector<std::string> clips;
    SoundManager::Create(scenes, {.uiClips = [&](std::string_view name) {
                             clips.emplace_back(name);
                             return nullptr;
                         }});
    auto node = Show("widgets/search_field");
    auto& search = *node->Get<SearchController>();
    std::vector<std::string> searched;
    search.OnSearch = [&](const std::string& text) { searched.push_back(text); };
    auto button = node->FindDeep("searchButton")->Get<Engine::Button>();
    EXPECT_FALSE(button->IsInteractable());
    // Called directly, since the disabled button can't be used to try a search with an empty
    // field. It must add nothing to `searched`.
    search.OnTapSearch();
    node->FindDeep("input")->Get<Engine::TextField>()->SetText("Isolde");
    EXPECT_TRUE(button->IsInteractable());
    TapNode(*button->GetNode());
    search.ResetInput();
    EXPECT_FALSE(button->IsInteractable());
    search.OnTapSearch();
    EXPECT_EQ(searched, (std::vector<std::string>{"Isolde"}));

    // This has to be checked before the field is tapped: a clip is asked for only on its first
    // play, so an earlier request by the search button would make the later check pass for the
    // wrong reason.
    EXPECT_TRUE(std::ranges::find(clips, "UI_tap") == clips.end());
    TapNode(*node->FindDeep("input"));
    EXPECT_TRUE(node->FindDeep("input")->Get<Engine::TextField>()->IsFocused());
    EXPECT_TRUE(std::ranges::find(clips, "UI_tap") != clips.end()) << "selecting the field taps";
}

}  // namespace
}  // namespace Velkar::Testing
