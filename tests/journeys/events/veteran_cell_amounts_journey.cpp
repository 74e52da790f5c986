// The veteran opens lists that draw their reward cells smaller than a cell's own size: each
// amount under a reward still reads at the size of the texts beside it, whole and inside its
// cell.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

// The game's smallest text size, in the screen's design units.
constexpr float kSmallestText = 28;

// A shown amount: the label and the cell it is printed on.
struct DrawnAmount {
    const Engine::Label* label;
    const Engine::Node* cell;
};

// The amounts printed on the item cells shown under `root`.
std::vector<DrawnAmount> AmountsUnder(const Engine::Node& root) {
    std::vector<DrawnAmount> amounts;
    root.Visit(false, [&](const Engine::Node& cell) {
        if (!cell.Get<AllItemView>()) return true;
        cell.Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            const bool amount = node.Name() == "txtStack" || node.Name() == "txtValue" ||
                                node.Name() == "txtAmount";
            if (amount && label && !label->Text().empty()) amounts.push_back({label.get(), &cell});
            return true;
        });
        return true;
    });
    return amounts;
}

// Where the label's text is drawn, in the screen's design units.
Engine::Rect DrawnText(const Engine::Label& label) {
    const Engine::TextLayout& text = label.Layout();
    const Engine::Rect box = DrawnRect(*label.GetNode());
    const glm::vec2 local = label.GetNode()->Get<Engine::RectTransform>()->Size();
    const glm::vec2 scale{box.width / local.x, box.height / local.y};
    if (text.glyphs.empty()) return {box.x, box.y, 0, 0};
    const float left = box.x + text.glyphs.front().pen.x * scale.x;
    return {left, box.y, text.size.x * scale.x, box.height};
}

// The first shown label named `name` under `root`, or null.
const Engine::Label* FirstLabelNamed(const Engine::Node& root, std::string_view name) {
    const Engine::Label* found = nullptr;
    root.Visit(false, [&](const Engine::Node& node) {
        if (node.Name() == name) found = node.Get<Engine::Label>().get();
        return found == nullptr;
    });
    return found;
}

class CellAmountsJourney : public VeteranJourney {
protected:
    // Every amount on the cells of each `row` shown is drawn at least at `neighbour`'s size
    // there (the smallest text size when the row has no such text), whole, inside its cell.
    void ExpectAmountsReadBeside(std::string_view row, std::string_view neighbour) {
        Client().Ui().UpdateLayout();
        std::vector<const Engine::Node*> rows;
        for (const auto& scene : Client().Scenes().Scenes()) {
            if (!scene->Root()) continue;
            scene->Root()->Visit(false, [&](const Engine::Node& node) {
                if (node.Name() == row) rows.push_back(&node);
                return true;
            });
        }
        int amounts = 0;
        for (const Engine::Node* shown : rows) {
            float beside = kSmallestText;
            if (const auto* label = FirstLabelNamed(*shown, neighbour))
                beside = DrawnTextSize(*label);
            for (const auto& [label, cell] : AmountsUnder(*shown)) {
                ++amounts;
                const std::string what = cell->Path() + " " + label->Text();
                EXPECT_GE(DrawnTextSize(*label), beside - 0.5F) << what;
                EXPECT_GE(DrawnTextSize(*label), kSmallestText - 0.5F) << what;
                EXPECT_FALSE(label->Overflows()) << what;
                EXPECT_TRUE(Inside(DrawnRect(*cell), DrawnText(*label))) << what;
            }
        }
        EXPECT_GE(rows.size(), 2U) << row << "\n" << Tree();
        EXPECT_GE(amounts, 3) << row << "\n" << Tree();
    }
};

// The quests of the challenge of wisdom show their rewards in a row lower than a cell; the
// amounts read as the quest's progress beside them.
TEST_F(CellAmountsJourney, AQuestRowsAmountsReadAsItsProgress) {
    StartAtHome("veteran");
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::ChallengeWisdom);
    WaitShown("s_godOfWisdom");
    RunFor(500);
    ExpectAmountsReadBeside("questPrefab", "progressText");
}

// A quest row draws its reward cells square, as every cell is, whole inside the row and clear of
// the quest's sentence above them and its progress below.
TEST_F(CellAmountsJourney, AQuestRowsRewardCellsAreSquareAndClearOfTheRest) {
    StartAtHome("veteran");
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::ChallengeWisdom);
    WaitShown("s_godOfWisdom");
    RunFor(500);
    Client().Ui().UpdateLayout();
    int cells = 0;
    Client().Scenes().FindDeep("questScroll")->Visit(false, [&](const Engine::Node& row) {
        if (row.Name() != "questPrefab") return true;
        const Engine::Rect sentence = DrawnRect(*row.FindDeep("descriptionText"));
        const Engine::Rect progress = DrawnRect(*row.FindDeep("progressBar"));
        row.Visit(false, [&](const Engine::Node& cell) {
            if (!cell.Get<AllItemView>()) return true;
            ++cells;
            const Engine::Rect picture = DrawnRect(*cell.FindDeep("targetScale"));
            const std::string what = cell.Path();
            EXPECT_NEAR(picture.width, picture.height, 0.5F) << what;
            EXPECT_TRUE(Inside(DrawnRect(row), picture)) << what;
            EXPECT_FALSE(Overlap(picture, sentence)) << what;
            EXPECT_FALSE(Overlap(picture, progress)) << what;
            return true;
        });
        return true;
    });
    EXPECT_GE(cells, 2) << Tree();
}

// The collect-heroes milestones draw their rewards at four fifths of a cell.
TEST_F(CellAmountsJourney, AMilestoneRowsAmountsReadAtTheSmallestTextSize) {
    StartAtHome("veteran");
    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::CollectHeroes);
    WaitShown("s_collectHeroesMain");
    RunFor(500);
    ExpectAmountsReadBeside("item", "");
}

}  // namespace
}  // namespace Velkar::Testing
