// The universal item cell, its child views and the hero card, against a small configuration;
// a reward cell's pictures through the icon service.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/install.h"
#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/font_library.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/config_tables.h"
#include "services/battle_model/character_info.h"
#include "tests/support/drawn_rects.h"
#include "tests/widgets/picture_fixture.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/avatar/avatar_pictures.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

class ItemCellTest : public WidgetTest {
public:
    ItemCellTest() {
        // Real fonts, so that an amount's text is laid out inside its cell.
        ui.SetFonts(&fonts);
        AddItem("CUR1");
        AddItem("ITEM018", RarityItem::Purple, ItemType::Material);
        AddItem("MAT_ART1");
        AddHero("CB01", RarityCharacter::Legendary);
        AddHero("CM02", RarityCharacter::Rare, RaceCharacterType::Machine);
        AddEquipment("EQ01");
        Put(Configs().ArtifactConfigRef, std::string("ART1")).artifactId = "ART1";
        Put(Configs().FrameConfigRef, std::string("FRAME1")).itemId = "FRAME1";
        OwnHero("g1", "CB01", 13);
        OwnEquipment("e1", "EQ01");
        // An id that is both an owned piece and an item id.
        AddItem("e2");
        OwnEquipment("e2", "EQ01");
        cellNode = Show("widgets/all_item_view");
        cell = cellNode->Get<AllItemView>().get();
    }

    // The cell's view of a kind, made now as showing an item of that kind would make it.
    template <class T>
    T& View(AllItemView::Type type) {
        return dynamic_cast<T&>(cell->ViewOf(type));
    }
    template <class T>
    T& View(std::string_view name) {
        return *cellNode->FindDeep(std::string(name))->Get<T>();
    }
    static constexpr std::array kViewNames{"itemView",          "rewardView", "artifactView",
                                           "equipmentCardView", "heroCard",   "equipmentGroupView",
                                           "raceView",          "frameView"};
    // How many of the views the cell has made, and how many of those show.
    std::pair<int, int> MadeAndShown() const {
        int made = 0, shown = 0;
        for (const char* name : kViewNames) {
            const auto view = cellNode->FindDeep(name);
            made += view ? 1 : 0;
            shown += view && view->ActiveSelf() ? 1 : 0;
        }
        return {made, shown};
    }

    Engine::FontLibrary fonts;
    std::shared_ptr<Engine::Node> cellNode;
    AllItemView* cell = nullptr;
};

TEST_F(ItemCellTest, TheKindComesFromTheFirstRuleThatHolds) {
    using Type = AllItemView::Type;
    const std::tuple<std::string, Type, float> cases[] = {
        {"CUR1", Type::InventoryItem, 5},
        {"e2", Type::InventoryEquipment, 1},  // owned piece before item id
        {"e1", Type::InventoryEquipment, 1},
        {"g1", Type::InventoryCharacter, 1},
        {"Beast", Type::Race, 1},
        {"EQ01", Type::EquipmentGroup, 5},
        {"CB01", Type::LegacyCharacter, 4},  // raised to the Legendary minimum
        {"ART1", Type::InventoryArtifact, 1},
        {"FRAME1", Type::Frame, 1},
    };
    for (const auto& [id, type, number] : cases) {
        cell->Init(id, id == "CUR1" || id == "EQ01" ? 5.0f : 1.0f);
        ASSERT_TRUE(cell->Data()) << id;
        EXPECT_EQ(cell->Data()->type, type) << id;
        EXPECT_EQ(cell->ItemId(), id);
        EXPECT_EQ(cell->Number(), number) << id;
        EXPECT_TRUE(cell->CurrentView()->GetNode()->ActiveSelf()) << id;
        EXPECT_EQ(MadeAndShown().second, 1) << id;
    }
    // A frame's amount stands as the number is, not cut to a whole one.
    cell->Init("FRAME1", 2.5f);
    EXPECT_EQ(cellNode->FindDeep("frameView")->FindDeep("txtStack")->Get<Engine::Label>()->Text(),
              "2.5");
}

TEST_F(ItemCellTest, ACellHoldsOnlyTheViewsOfTheKindsItHasShown) {
    EXPECT_EQ(MadeAndShown(), std::make_pair(0, 0)) << "a cell not yet filled holds no view";
    cell->Sellable(true);
    cell->Init("CUR1", 5);
    EXPECT_EQ(MadeAndShown(), std::make_pair(1, 1));
    cell->Init("CUR1", 7);
    EXPECT_EQ(MadeAndShown(), std::make_pair(1, 1)) << "a refilled cell reuses its view";
    // Owned equipment and owned heroes share the reward view.
    cell->Init("e1", 1);
    cell->Init("g1", 1);
    EXPECT_EQ(MadeAndShown(), std::make_pair(2, 1));
    // What the cell was told before a view existed reaches the view when it is made.
    auto& reward = View<RewardItems>("rewardView");
    EXPECT_TRUE(reward.IsSellable());
    // The view lies below the marks, which cover whichever view shows.
    cell->Check(true);
    const auto& under = cellNode->FindDeep("targetScale")->Children();
    EXPECT_LT(reward.GetNode()->SiblingIndex(), cellNode->FindDeep("checkedPanel")->SiblingIndex());
    EXPECT_EQ(under.size(), 12u) << "two views and the ten marks";
    // The light of a special item glows behind the whole cell, never over its picture.
    const auto light = cellNode->FindDeep("lightRotatePanel");
    ASSERT_TRUE(light);
    EXPECT_EQ(light->Parent(), cellNode->FindDeep("targetScale")->Parent());
    EXPECT_LT(light->SiblingIndex(), cellNode->FindDeep("targetScale")->SiblingIndex());

    // A copy of a filled cell fills its own views, never the original's.
    auto copyNode = Engine::Instantiate(cellNode, cellNode->ParentPtr());
    auto& copy = *copyNode->Get<AllItemView>();
    copy.Init("CB01", 1);
    ASSERT_TRUE(copy.CurrentView());
    EXPECT_TRUE(copyNode->IsAncestorOf(*copy.CurrentView()->GetNode()));
    copy.Init("g1", 1);
    EXPECT_TRUE(copyNode->IsAncestorOf(*copy.CurrentView()->GetNode()));
    EXPECT_EQ(cell->CurrentView(), &reward) << "the original still shows its own";
    EXPECT_EQ(cell->MadeView(AllItemView::Type::LegacyCharacter), nullptr);
}

TEST_F(ItemCellTest, AnEquipmentIdWithAFactionLetterIsOnePieceOfThatFaction) {
    cell->Init("EQ01_B", 7);
    ASSERT_TRUE(cell->Data());
    EXPECT_EQ(cell->Data()->type, AllItemView::Type::EquipmentGroup);
    EXPECT_EQ(cell->Number(), 1);
    EXPECT_EQ(View<EquipmentGroupCardView>("equipmentGroupView").Faction(),
              RaceCharacterType::Beast);
    cell->Init("EQ01", 7);
    EXPECT_EQ(View<EquipmentGroupCardView>("equipmentGroupView").Faction(),
              RaceCharacterType::Unknown);
    EXPECT_EQ(cell->Number(), 7);
}

TEST_F(ItemCellTest, AnUnknownIdShowsTheInvalidMarkAndLogsOnce) {
    Engine::CaptureLog log;
    cell->Init("beast", 3);
    EXPECT_FALSE(cell->Data());
    EXPECT_EQ(cell->ItemId(), "");
    EXPECT_EQ(cell->Number(), 0);
    EXPECT_TRUE(cellNode->FindDeep("invalidItemObject")->ActiveSelf());
    EXPECT_EQ(log.Count("AllItemView RepareObjectData failed! itemId:beast"), 1);
    cell->Init("CUR1", 1);
    EXPECT_FALSE(cellNode->FindDeep("invalidItemObject")->ActiveSelf());
}

TEST_F(ItemCellTest, AClickActionTakesEveryTapUnlessTheCellIsDisabled) {
    int clicks = 0;
    std::string opened;
    cell->Init("CUR1", 5, [&] { ++clicks; });
    auto& item = View<InventoryItem>(AllItemView::Type::InventoryItem);
    item.OnClicked = [&](const std::string& id) { opened = id; };
    TapNode(*cellNode);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(opened, "");  // the view's own button stays quiet

    cell->Disable(true);
    TapNode(*cellNode);
    EXPECT_EQ(clicks, 1);

    cell->Disable(false);
    cell->Init("CUR1", 5);  // no action: the view's own button acts
    TapNode(*cellNode);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(opened, "CUR1");
}

TEST_F(ItemCellTest, EachCoverShowsOnItsOwnAndAClaimedCellKeepsItsItemInSight) {
    struct Marks {
        bool check, disable, black, lock;
    };
    // Every cover follows its own switch, whatever the others show.
    const Marks cases[] = {
        {false, false, false, false}, {true, false, false, false}, {true, true, false, false},
        {true, true, true, true},     {false, true, true, false},  {false, false, true, false},
        {false, false, true, true},   {false, true, false, true},  {false, false, false, false},
    };
    cell->Init("CUR1", 5);
    for (const Marks& m : cases) {
        cell->Check(m.check);
        cell->Disable(m.disable);
        cell->Black(m.black);
        cell->Lock(m.lock);
        const std::pair<const char*, bool> expected[] = {{"checkedPanel", m.check},
                                                         {"disablePanel", m.disable},
                                                         {"blackPanel", m.black},
                                                         {"lockPanel", m.lock}};
        for (const auto& [cover, shown] : expected)
            EXPECT_EQ(cellNode->FindDeep(cover)->ActiveSelf(), shown)
                << cover << " with check " << m.check << " disable " << m.disable << " black "
                << m.black << " lock " << m.lock;
    }
    // The claimed cover lets the item through; the plain dark one nearly hides it.
    const auto alphaOf = [&](const char* cover) {
        return cellNode->FindDeep(cover)->Get<Engine::Panel>()->style.top.a;
    };
    EXPECT_LT(alphaOf("checkedPanel"), 0.5f);
    EXPECT_GT(alphaOf("disablePanel"), alphaOf("checkedPanel"));

    // A disabled cell ignores taps, claimed or not.
    int clicks = 0;
    cell->Init("CUR1", 5, [&] { ++clicks; });
    cell->Lock(false);  // the marks outlive a refill
    cell->Black(false);
    cell->Check(true);
    cell->Disable(true);
    TapNode(*cellNode);
    EXPECT_EQ(clicks, 0);
    cell->Disable(false);
    TapNode(*cellNode);
    EXPECT_EQ(clicks, 1);

    // Chosen is its own mark: a frame over the item in full, beside any claimed cover.
    cell->Check(false);
    const char* covers[] = {"checkedPanel", "disablePanel", "blackPanel", "lockPanel"};
    cell->Choose(true);
    EXPECT_TRUE(cell->Chosen());
    EXPECT_TRUE(cellNode->FindDeep("chosenPanel")->ActiveSelf());
    for (const char* cover : covers) EXPECT_FALSE(cellNode->FindDeep(cover)->ActiveSelf());
    cell->Choose(false);
    EXPECT_FALSE(cellNode->FindDeep("chosenPanel")->ActiveSelf());
}

TEST_F(ItemCellTest, OverlaysScaleAndPerFillFlags) {
    cell->Bonus(true, 3);
    EXPECT_EQ(cellNode->FindDeep("bonusText")->Get<Engine::Label>()->Text(), "+200%");
    cell->forceSize = true;
    cell->forceValueSize = {75, 150};
    cell->Init("CUR1", 1);
    EXPECT_EQ(cellNode->FindDeep("targetScale")->LocalScale(), glm::vec3(0.5f, 1, 1));

    cell->SetShowHeroCinematic(true);
    cell->Init("CB01", 1);
    EXPECT_FALSE(cell->ShowsNewHero());
    cell->AddTag("a");
    cell->AddTag("a");
    cell->RemoveTag("a");
    EXPECT_FALSE(cell->HaveTag("a"));
}

TEST_F(ItemCellTest, InventoryItemAmountsHoursAndSale) {
    auto& item = View<InventoryItem>(AllItemView::Type::InventoryItem);
    auto& stack = View<Engine::Label>("txtStack");
    item.Init("CUR1", 0, 0, 1);
    EXPECT_FALSE(stack.GetNode()->ActiveSelf());
    item.Init("CUR1", 12345.6f, 0, 1);
    EXPECT_EQ(stack.Text(), "12345");
    item.Init("CUR1", 5, 3, 1);
    EXPECT_EQ(stack.Text(), "5[x3]");
    item.Init("ITEM018", 1, 0, 1);
    auto hours = cellNode->FindDeep("itemView")->FindDeep("txtSpecial");
    EXPECT_TRUE(hours->ActiveSelf());
    EXPECT_EQ(hours->Get<Engine::Label>()->Text(), "8 h");
    item.Init("CUR1", 1, 0, 1);
    EXPECT_FALSE(hours->ActiveSelf());

    item.Init("MAT_ART1", 1, 0, 1);
    EXPECT_FALSE(item.IsSellable());
    item.SetSellable(true);
    EXPECT_TRUE(item.IsSellable());
    item.Init("MAT_ART_1", 1, 0, 1);
    EXPECT_FALSE(item.IsSellable());
}

TEST_F(ItemCellTest, EveryViewWritesOneAmountFormInsideTheCell) {
    // The plain item and the reward view write the same text for an amount, and the longest
    // form stands on one line inside the cell's margins, shrunk when it must be.
    auto& item = View<InventoryItem>(AllItemView::Type::InventoryItem);
    auto& reward = View<RewardItems>(AllItemView::Type::InventoryCharacter);
    auto& stack = View<Engine::Label>("txtStack");
    auto& value = View<Engine::Label>("txtValue");
    // Both views stand in the cell at once here, so that both are laid out.
    item.GetNode()->SetActive(true);
    reward.GetNode()->SetActive(true);
    for (const float amount : {9999.0f, 50000.0f, 99999.0f, 120000.0f, 9999999.0f, 2.5e9f}) {
        item.Init("CUR1", amount, 0, 1);
        reward.Init("CUR1", amount);
        Frame();
        EXPECT_EQ(stack.Text(), value.Text()) << amount;
        for (const Engine::Label* label : {&stack, &value}) {
            EXPECT_EQ(label->Layout().lineCount, 1) << label->Text();
            EXPECT_FALSE(label->Overflows()) << label->Text();
        }
    }
    EXPECT_EQ(value.Text(), "2500M");
}

TEST_F(ItemCellTest, AScaledDownCellKeepsItsAmountLegibleInItsFoot) {
    // A list that draws the cell smaller (a smaller slot, or a row scaled down) leaves its
    // amount at the smallest text size down to a cell of 96, undistorted in a squashed slot,
    // whole and inside the cell. A tinier cell keeps its picture in sight: the amount stays in
    // the lower half.
    struct Slot {
        glm::vec2 size;
        float rowScale;
        float drawnAtLeast;
    };
    const Slot slots[] = {
        {{150, 150}, 1, 28},    {{120, 120}, 1, 28}, {{150, 120}, 1, 28},
        {{150, 150}, 0.8F, 28}, {{96, 96}, 1, 28},   {{60, 60}, 1, 18},
    };
    const std::pair<std::string, float> amounts[] = {
        {"CUR1", 5}, {"CUR1", 99'999'000}, {"EQ01", 5}, {"FRAME1", 1}};
    const auto rect = cellNode->Get<Engine::RectTransform>();
    for (const auto& [id, amount] : amounts) {
        float fullSize = 0;
        for (const Slot& slot : slots) {
            rect->SetSizeDelta(slot.size);
            cellNode->SetLocalScale({slot.rowScale, slot.rowScale, 1});
            cell->Init(id, amount);
            Frame();
            Frame();
            const std::string what = id + " " + std::to_string(slot.size.x) + "x" +
                                     std::to_string(slot.size.y) + " at " +
                                     std::to_string(slot.rowScale);
            const Engine::Label* label = nullptr;
            for (const auto& found :
                 cell->CurrentView()->GetNode()->GetAllInChildren<Engine::Label>()) {
                const std::string& name = found->GetNode()->Name();
                if ((name == "txtStack" || name == "txtAmount") && !found->Text().empty())
                    label = found.get();
            }
            ASSERT_NE(label, nullptr) << what;
            const float drawn = DrawnTextSize(*label);
            if (slot.size == glm::vec2(150, 150) && slot.rowScale == 1) fullSize = drawn;
            EXPECT_GE(drawn, std::min(slot.drawnAtLeast, fullSize) - 0.5F)
                << what << " " << label->Text();
            const Engine::Rect box = DrawnRect(*label->GetNode());
            const glm::vec2 local = label->GetNode()->Get<Engine::RectTransform>()->Size();
            EXPECT_NEAR(box.width / local.x, box.height / local.y, 0.01F) << what;
            EXPECT_FALSE(label->Overflows()) << what << " " << label->Text();
            const Engine::Rect whole = DrawnRect(*cellNode);
            EXPECT_TRUE(Inside({whole.x, whole.y, whole.width, whole.height / 2}, box)) << what;
        }
        EXPECT_GE(fullSize, 28) << id;
    }
    // The amount's box widened by a unit stays widened through later fills, scaled down too.
    rect->SetSizeDelta({120, 120});
    cellNode->SetLocalScale({1, 1, 1});
    cell->Init("CUR1", 5);
    Frame();
    Frame();
    const auto& stack = *cellNode->FindDeep("itemView")->FindDeep("txtStack")->Get<Engine::Label>();
    const float before = DrawnRect(*stack.GetNode()).width;
    cell->resetSizeDeltaOfSlackText();
    cell->Init("CUR1", 7);
    Frame();
    Frame();
    EXPECT_NEAR(DrawnRect(*stack.GetNode()).width, before + 120.0F / 150, 0.01F);
}

// Where a label's text is drawn: its glyphs' run, the height of its box.
Engine::Rect DrawnGlyphs(const Engine::Label& label) {
    const Engine::TextLayout& text = label.Layout();
    const Engine::Rect box = DrawnRect(*label.GetNode());
    const glm::vec2 local = label.GetNode()->Get<Engine::RectTransform>()->Size();
    if (text.glyphs.empty() || local.x <= 0) return {box.x, box.y, 0, 0};
    const float scale = box.width / local.x;
    return {box.x + text.glyphs.front().pen.x * scale, box.y, text.size.x * scale, box.height};
}

TEST_F(ItemCellTest, AScaledDownCellKeepsItsOtherSmallTextsLegibleInTheirCorners) {
    // A timed chest's hours (top strip), a hero's level (left of the foot) and the bonus badge
    // (upper left corner) read at the smallest text size in a cell drawn at four fifths or in a
    // 120 slot, undistorted, whole, inside the cell, on their side of it and clear of the amount.
    struct Text {
        std::string id;
        std::string label;
        bool top;
    };
    const Text texts[] = {{"ITEM018", "txtSpecial", true},
                          {"CB01", "txtSpecial", false},
                          {"CUR1", "bonusText", true}};
    struct Slot {
        glm::vec2 size;
        float rowScale;
    };
    const Slot slots[] = {{{150, 150}, 1}, {{150, 150}, 0.8F}, {{120, 120}, 1}, {{150, 120}, 1}};
    const auto rect = cellNode->Get<Engine::RectTransform>();
    for (const Text& text : texts) {
        for (const Slot& slot : slots) {
            rect->SetSizeDelta(slot.size);
            cellNode->SetLocalScale({slot.rowScale, slot.rowScale, 1});
            if (text.id == "CB01")
                View<RewardItems>(AllItemView::Type::InventoryCharacter).Init(text.id, 25);
            else
                cell->Init(text.id, 25);
            cell->Bonus(text.label == "bonusText", 2);
            Frame();
            Frame();
            const std::string what =
                text.id + " " + text.label + " " + std::to_string(slot.size.x) + "x" +
                std::to_string(slot.size.y) + " at " + std::to_string(slot.rowScale);
            const Engine::Label* label = nullptr;
            const Engine::Label* amount = nullptr;
            // The shown view's texts and the cell's own badge.
            const Engine::Node* view = text.id == "CB01" ? cellNode->FindDeep("rewardView").get()
                                                         : cell->CurrentView()->GetNode();
            auto labels = view->GetAllInChildren<Engine::Label>();
            for (const auto& badge :
                 cellNode->FindDeep("bonusPanel")->GetAllInChildren<Engine::Label>())
                labels.push_back(badge);
            for (const auto& found : labels) {
                const std::string& name = found->GetNode()->Name();
                if (name == text.label && !found->Text().empty()) label = found.get();
                if ((name == "txtStack" || name == "txtValue") && !found->Text().empty())
                    amount = found.get();
            }
            ASSERT_NE(label, nullptr) << what;
            EXPECT_GE(DrawnTextSize(*label), 27.5F) << what << " " << label->Text();
            const Engine::Rect box = DrawnRect(*label->GetNode());
            const glm::vec2 local = label->GetNode()->Get<Engine::RectTransform>()->Size();
            EXPECT_NEAR(box.width / local.x, box.height / local.y, 0.01F) << what;
            EXPECT_FALSE(label->Overflows()) << what << " " << label->Text();
            const Engine::Rect whole = DrawnRect(*cellNode);
            const Engine::Rect glyphs = DrawnGlyphs(*label);
            EXPECT_TRUE(Inside(whole, glyphs)) << what;
            // Drawn rects grow upwards from their lower edge.
            const Engine::Rect half{whole.x, text.top ? whole.y + whole.height / 2 : whole.y,
                                    whole.width, whole.height / 2};
            EXPECT_TRUE(Inside(half, glyphs)) << what;
            if (amount) EXPECT_FALSE(Overlap(glyphs, DrawnGlyphs(*amount))) << what;
        }
    }
}

TEST_F(ItemCellTest, RewardViewStarsLevelsAndUnknownIds) {
    auto& reward = View<RewardItems>(AllItemView::Type::InventoryCharacter);
    reward.Init("g1", 1);  // star 13
    EXPECT_EQ(reward.ShownStars(), 3);
    OwnHero("g2", "CB01", 9);
    reward.Init("g2", 1);
    EXPECT_EQ(reward.ShownStars(), 0);
    EXPECT_FALSE(cellNode->FindDeep("rewardView")->FindDeep("starPanel")->ActiveSelf());
    reward.Init("CB01", 1);
    EXPECT_EQ(
        cellNode->FindDeep("rewardView")->FindDeep("txtSpecial")->Get<Engine::Label>()->Text(),
        "Lv.1");
    Engine::CaptureLog log;
    reward.Init("NOPE", 1);
    EXPECT_FALSE(reward.GetNode()->ActiveSelf());
    EXPECT_EQ(log.Count("Not found item"), 1);
}

TEST_F(ItemCellTest, AnOwnedPieceShowsItsLevelStarsAndATypeIdOpensAtLevelZero) {
    auto& reward = View<RewardItems>(AllItemView::Type::InventoryCharacter);
    // EQ01 has a cap of 20 levels; the piece e3 stands at 7, e1 at 0.
    AddEquipment("EQ01").maxLevel = 20;
    OwnEquipment("e3", "EQ01").level = 7;
    reward.Init("e3", 1);
    EXPECT_EQ(reward.EquipmentStarsShown(), 20);
    EXPECT_EQ(reward.LitEquipmentStars(), 7);
    reward.Init("e1", 1);
    EXPECT_EQ(reward.EquipmentStarsShown(), 0) << "a piece at level 0 shows no stars";

    std::vector<std::pair<std::string, int>> opened;
    EquipmentDetailOpener::Open = [&](const std::string& id, int level, RaceCharacterType,
                                      const std::string&) { opened.emplace_back(id, level); };
    reward.Init("EQ01", 1);
    reward.OnButtonClicked();
    View<InventoryItem>(AllItemView::Type::InventoryItem).Init("EQ01", 1, 0, 1);
    View<InventoryItem>(AllItemView::Type::InventoryItem).OnButtonClicked();
    EquipmentDetailOpener::Open = nullptr;
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, int>>{{"EQ01", 0}, {"EQ01", 0}}));
}

// The longest cap of the shipped gear, in cells of the slot sizes the screens use: every star is
// drawn inside the cell's ground, below the picture, clear of the frame's corner ornaments (an
// eighth of the side), the faction tag and every other star, in rows whose lengths differ by one
// at most; the amount, which an owned piece does not show, leaves the foot to them. A later fill
// of a piece without stars gives the picture its whole room back.
TEST_F(ItemCellTest, TheLongestShippedCapsStarsFitInsideTheRewardCell) {
    GameData::SetConfig(ConfigParser::DeserializeConfigAll(
        ReadWholeFile(FindInstall().content / "config" / "ALL_CONFIG.json")));
    const EquipmentConfigP3* longest = nullptr;
    for (const auto& row : GameData::Config().EquipmentConfigP3)
        if (row && (!longest || row->maxLevel > longest->maxLevel)) longest = row.Get();
    ASSERT_NE(longest, nullptr);
    ASSERT_GE(longest->maxLevel, 25) << "the shipped gear has caps of 25 and more";
    InventoryEquipmentCard& piece = OwnEquipment("long", longest->equipmentId);
    piece.level = longest->maxLevel / 2;
    piece.bonusFaction = RaceCharacterType::Human;
    for (const float side : {100.0F, 150.0F, 220.0F}) {
        const std::string label = "a slot of " + std::to_string(static_cast<int>(side));
        auto node = Show("widgets/all_item_view", {side, side});
        auto* shown = node->Get<AllItemView>().get();
        shown->Init(Engine::MakeRef<Item>("long", 1), nullptr);
        Frame(2);
        Engine::Node& reward = *node->FindDeep("rewardView");
        ASSERT_TRUE(reward.ActiveInHierarchy()) << label;
        ASSERT_EQ(reward.Get<RewardItems>()->EquipmentStarsShown(), longest->maxLevel) << label;
        const Engine::Rect cellRect = DrawnRect(reward);
        const Engine::Rect ground = DrawnRect(*reward.FindDeep("imgBg"));
        const Engine::Rect picture = DrawnRect(*reward.FindDeep("imgIcon"));
        const Engine::Rect tag = DrawnRect(*reward.FindDeep("imgTagBg"));
        ASSERT_TRUE(reward.FindDeep("imgTagBg")->ActiveInHierarchy()) << label;
        EXPECT_FALSE(reward.FindDeep("txtValue")->ActiveInHierarchy()) << label;
        const float corner = cellRect.width / 8;
        const Engine::Rect corners[] = {
            {cellRect.x, cellRect.y, corner, corner},
            {cellRect.Right() - corner, cellRect.y, corner, corner},
            {cellRect.x, cellRect.Top() - corner, corner, corner},
            {cellRect.Right() - corner, cellRect.Top() - corner, corner, corner}};
        std::vector<Engine::Rect> stars;
        std::map<float, int> rows;
        for (const auto& child : reward.FindDeep("equipmentStars")->Children())
            if (child->ActiveInHierarchy()) {
                stars.push_back(DrawnRect(*child));
                ++rows[std::round(stars.back().Centre().y)];
            }
        ASSERT_EQ(stars.size(), static_cast<std::size_t>(longest->maxLevel)) << label;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const Engine::Rect& star = stars[i];
            EXPECT_GE(star.width, cellRect.width * 0.06F)
                << label << ": star " << i << " too small";
            EXPECT_TRUE(Inside(ground, star)) << label << ": star " << i;
            EXPECT_LE(star.Top(), picture.y + 0.01F)
                << label << ": star " << i << " on the picture";
            EXPECT_FALSE(Overlap(tag, star)) << label << ": star " << i << " on the tag";
            for (const auto& zone : corners)
                EXPECT_FALSE(Overlap(zone, star)) << label << ": star " << i << " on a corner";
            for (std::size_t j = i + 1; j < stars.size(); ++j)
                EXPECT_FALSE(Overlap(stars[i], stars[j])) << label << ": " << i << ", " << j;
        }
        const auto [fewest, most] =
            std::minmax_element(rows.begin(), rows.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_LE(most->second - fewest->second, 1) << label;
        EXPECT_GE(picture.height, cellRect.height * 0.45F) << label << ": the picture stays large";

        // A piece at level 0 in the same cell: no stars, and the picture as laid out, centred.
        shown->Init(Engine::MakeRef<Item>("e1", 1), nullptr);
        Frame(2);
        const Engine::Rect whole = DrawnRect(*reward.FindDeep("imgIcon"));
        EXPECT_NEAR(whole.height, cellRect.height * 112 / 150, 0.5F) << label;
        EXPECT_NEAR(whole.Centre().y, cellRect.Centre().y, 0.5F) << label;
        node->Destroy();
    }
    GameData::Clear();
}

// A reward cell's pictures as the icon service gives them: an owned hero shows the portrait of
// its configuration row's hero, and an owned piece's tag is its bonus hero's avatar ("CHAR_" and
// the hero's id), replaced by its faction's race icon when it has a faction.
class RewardPictureTest : public PictureWidgetTest {
public:
    RewardPictureTest()
        : PictureWidgetTest({"CB01", IconManager::RaceIconName(RaceCharacterType::Machine)}) {}
};

TEST_F(RewardPictureTest, AnOwnedPiecesTagIsItsBonusHerosAvatarOrItsFactionsIcon) {
    AddHero("CB01", RarityCharacter::Legendary);
    AddEquipment("EQ01");
    auto node = Show("widgets/reward_items");
    auto& reward = *node->Get<RewardItems>();
    Engine::Node& tag = *node->FindDeep("imgTagBg");
    const Engine::Sprite* avatar = AvatarPictures::GetAvatarById("CHAR_CB01");
    const Engine::Sprite* machine = icons->GetRaceIcon(RaceCharacterType::Machine);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(machine, nullptr);

    struct Case {
        std::string bonusHero;
        RaceCharacterType faction;
        const Engine::Sprite* shown;  // null: no tag
    };
    const Case cases[] = {{"CB01", RaceCharacterType::Unknown, avatar},
                          {"CB01", RaceCharacterType::Machine, machine},
                          {"", RaceCharacterType::Machine, machine},
                          {"", RaceCharacterType::Unknown, nullptr}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusHero + "/" + std::string(Engine::EnumName(c.faction)));
        const std::string genId = "p" + std::to_string(n++);
        InventoryEquipmentCard& piece = OwnEquipment(genId, "EQ01");
        piece.bonusHero = c.bonusHero;
        piece.bonusFaction = c.faction;
        reward.Init(genId, 1);
        EXPECT_EQ(tag.ActiveSelf(), c.shown != nullptr);
        if (c.shown) EXPECT_EQ(tag.Get<Engine::UiImage>()->GetSprite(), c.shown);
    }

    OwnHero("g1", "CB01", 13);
    reward.Init("g1", 1);
    EXPECT_EQ(node->FindDeep("imgIcon")->Get<Engine::UiImage>()->GetSprite(),
              icons->GetCharacterIcon("CB01"));
}

TEST_F(ItemCellTest, HeroCardStarsTrialMarkAndCombatPower) {
    auto& card = View<CharacterCardViewItem>(AllItemView::Type::LegacyCharacter);
    card.GetNode()->SetActive(true);
    card.SetData(OwnHero("g3", "CB01", 12));
    EXPECT_EQ(card.ShownStars(), 2);
    card.SetData(OwnHero("g4", "CB01", 6));
    EXPECT_EQ(card.ShownStars(), 0);
    EXPECT_EQ(card.GetNode()->Name(), "CB01-instanceIdg4-Star6");

    auto trial = OwnHero("g5", "CB01", 5);
    trial->isTrialHero = true;
    card.SetData(trial);
    EXPECT_TRUE(card.TrialMarkShown());
    Inventory().characterCards.Erase("g5");
    card.SetData(trial);
    EXPECT_FALSE(card.TrialMarkShown());

    int computed = 0;
    CharacterCardViewItem::CombatPowerOf = [&](const InventoryCharacterCard&) {
        ++computed;
        return std::int64_t{123456};
    };
    card.ShowCombatPower(true);
    card.ShowCombatPower(true);
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(cellNode->FindDeep("combatPowerText")->Get<Engine::Label>()->Text(), "123K");
    card.ResetAllData();
    card.SetData(trial);
    card.ShowCombatPower(true);
    EXPECT_EQ(computed, 2);
    CharacterCardViewItem::CombatPowerOf = nullptr;

    auto item = Engine::MakeRef<Item>("CB01", 1.0f);
    card.Init(item);
    EXPECT_EQ(item->number, 4);
}

TEST_F(ItemCellTest, AHeroValueShowsAsAHeroCardWithItsStarsAndLevel) {
    CharacterCardViewItem::HeroValueCard = &HeroValueCard;
    // A recruit of star 12 at level 37, as the grand adventure's campsites give them; its item
    // id is left empty, as a hero value read from the server leaves it.
    auto hero = Engine::MakeRef<CharacterInfo>();
    hero->CharacterId = "CB01";
    hero->GenId = "r1";
    hero->Level = 37;
    hero->Star = 12;
    cell->Init(Engine::Ref<Item>(hero));
    ASSERT_TRUE(cell->Data());
    EXPECT_EQ(cell->Data()->type, AllItemView::Type::LegacyCharacter);
    EXPECT_EQ(cell->ItemId(), "CB01");
    auto& card = View<CharacterCardViewItem>(AllItemView::Type::LegacyCharacter);
    EXPECT_TRUE(card.GetNode()->ActiveSelf());
    EXPECT_EQ(card.GetStar(), 12);
    EXPECT_EQ(card.ShownStars(), 2) << "not the Legendary minimum of 4, which shows none";
    EXPECT_EQ(card.GetCharacterLevel(), 37);
    EXPECT_TRUE(cellNode->FindDeep("lvlObject")->ActiveSelf());
    EXPECT_EQ(cellNode->FindDeep("levelText")->Get<Engine::Label>()->Text(), "Lv.37");
    EXPECT_FALSE(card.TrialMarkShown());

    // Hero type ids keep their own rule.
    cell->Init("CB01", 1);
    EXPECT_EQ(cell->Number(), 4);
    CharacterCardViewItem::HeroValueCard = nullptr;
}

// A card that shows its health or skill bar gives them a band of its own: whichever bars show,
// they cover neither the portrait nor the level plate, the stars or the faction mark, and a card
// whose bars go again has every part back where a card that never had them draws it.
TEST_F(ItemCellTest, AHeroCardsBarsCoverNothingTheCardShowsAndLeaveNoTraceWhenHidden) {
    auto node = Show("widgets/character_card");
    const auto rect = node->Get<Engine::RectTransform>();
    rect->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect->SetSizeDelta({176, 176});
    auto& card = *node->Get<CharacterCardViewItem>();
    card.SetData(OwnHero("g6", "CB01", 13, 80));
    Frame();
    const auto drawn = [&node](const char* part) { return DrawnRect(*node->FindDeep(part)); };
    constexpr std::array kParts{"avatarImage", "lvlObject", "parrentStar", "raceImage"};
    std::map<std::string, Engine::Rect> plain;
    for (const char* part : kParts) {
        ASSERT_TRUE(node->FindDeep(part)->ActiveInHierarchy()) << part;
        plain[part] = drawn(part);
    }
    struct Case {
        bool hp;
        bool cd;
    };
    for (const Case bars :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "hp " << bars.hp << ", cd " << bars.cd);
        card.SetEnableHp(bars.hp);
        card.SetEnableCD(bars.cd);
        Frame();
        std::vector<const char*> shown;
        if (bars.hp) shown.push_back("hpObject");
        if (bars.cd) shown.push_back("cdObject");
        for (const char* bar : shown) {
            EXPECT_TRUE(Inside(DrawnRect(*node), drawn(bar))) << bar;
            for (const char* part : kParts)
                EXPECT_FALSE(Overlap(drawn(bar), drawn(part))) << bar << " over " << part;
        }
        if (shown.size() == 2) EXPECT_FALSE(Overlap(drawn("hpObject"), drawn("cdObject")));
        if (!shown.empty()) continue;
        for (const char* part : kParts) {
            EXPECT_FLOAT_EQ(drawn(part).y, plain[part].y) << part;
            EXPECT_FLOAT_EQ(drawn(part).height, plain[part].height) << part;
        }
    }
}

}  // namespace
}  // namespace Velkar::Testing
