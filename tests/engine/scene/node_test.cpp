/*
 * Exercises the node tree: child order and moves, lookups, transforms that follow parents, and
 * copies of whole subtrees. Tests build small trees of their own and need neither a scene nor a
 * loop. The copy test rests on two components that behave differently when cloned: one passes its
 * node reference through the clone map, the other has no clone support and makes the copy fail.
 * Lineage ids tie copies to their source and exist only once a node has been copied.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/get_or_add.h"
#include "engine/scene/lineage.h"

namespace Velkar::Engine {
namespace {

std::vector<std::string> Names(const Node& node) {
    std::vector<std::string> names;
    for (const auto& child : node.Children()) names.push_back(child->Name());
    return names;
}

// Allows an absolute error of 1e-4 on each axis, because rotations leave small rounding residues
// that exact equality would reject.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class Marker : public Component {
public:
    VELKAR_CLONE(Marker)
    int value = 0;
    std::shared_ptr<Node> target;  // a reference that should follow copies
    // The map swaps target for its counterpart if that node was copied along, and leaves it alone
    // if it lies outside the copied subtree.
    void OnCloned(const CloneMap& map) override { map.Remap(target); }
};

// Has no VELKAR_CLONE, so instantiating a node that carries one throws std::logic_error.
class Unique : public Component {};

TEST(NodeTest, ChildrenKeepOrderAndRefuseCycles) {
    auto root = Make<Node>("root");
    auto a = root->CreateChild("a");
    auto b = root->CreateChild("b");
    auto c = root->AddChild(Make<Node>("c"), 0);
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"c", "a", "b"}));
    // Inserting c at index 0 moved a and b up by one, from 0 and 1 to 1 and 2.
    EXPECT_EQ(b->SiblingIndex(), 2);
    b->SetAsFirstSibling();
    c->SetSiblingIndex(99);  // clamped to last
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"b", "a", "c"}));
    a->AddChild(c);  // moves
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(c->Parent(), a.get());
    // The path leaves out the root's own name, which is the form Find takes when called on the
    // root.
    EXPECT_EQ(c->Path(), "a/c");
    // The chain is now root, a, c, so taking root as a child of c would close a loop.
    EXPECT_THROW(c->AddChild(root), std::invalid_argument);
    EXPECT_THROW(c->AddChild(c), std::invalid_argument);
    EXPECT_THROW((void)root->Child(5), std::out_of_range);
    c->RemoveFromParent();
    EXPECT_EQ(c->Parent(), nullptr);
    EXPECT_EQ(a->ChildCount(), 0u);
}

TEST(NodeTest, LookupByPathDeepNameAndComponent) {
    auto root = Make<Node>("root");
    auto panel = root->CreateChild("Panel");
    auto list = panel->CreateChild("List");
    auto cell = list->CreateChild("Cell");
    auto hidden = panel->CreateChild("Hidden");
    hidden->SetActive(false);
    hidden->Add<Marker>()->value = 1;
    cell->Add<Marker>()->value = 2;
    EXPECT_EQ(root->Find("Panel/List/Cell"), cell);
    // Empty segments are skipped, so a doubled or trailing slash changes nothing.
    EXPECT_EQ(root->Find("Panel//List/"), list);
    // Each segment matches direct children only, and Cell sits one level further down, under List.
    EXPECT_EQ(root->Find("Panel/Cell"), nullptr);
    EXPECT_EQ(root->FindDeep("Cell"), cell);
    EXPECT_EQ(root->FindDeep("Hidden"), hidden);
    EXPECT_EQ(root->FindDeep("root"), nullptr);  // descendants only
    try {
        (void)root->Require("Panel/Missing");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "node \"root\" has no \"Panel/Missing\"");
    }
    EXPECT_EQ(root->GetInChildren<Marker>()->value, 2);      // the hidden one is skipped
    EXPECT_EQ(root->GetInChildren<Marker>(true)->value, 2);  // depth first: List before Hidden
    EXPECT_EQ(root->GetAllInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetAllInChildren<Marker>().size(), 1u);
    // The search begins at the node itself, so cell finds its own marker, while list, panel and
    // root have none to offer.
    EXPECT_EQ(cell->GetInParent<Marker>()->value, 2);
    EXPECT_EQ(list->GetInParent<Marker>(), nullptr);
    EXPECT_EQ(cell->Get<Unique>(), nullptr);
    EXPECT_FALSE(hidden->ActiveInHierarchy());
    panel->SetActive(false);
    // Switching off an ancestor stops the whole subtree but leaves each node's own flag as it was.
    EXPECT_FALSE(cell->ActiveInHierarchy());
    EXPECT_TRUE(cell->ActiveSelf());
}

TEST(NodeTest, GetOrAddComponentAddsOneComponentOnly) {
    auto node = std::make_shared<Node>("n");
    const auto first = GetOrAddComponent<Marker>(*node);
    first->value = 4;
    const auto second = GetOrAddComponent<Marker>(*node);
    EXPECT_EQ(first, second);
    EXPECT_EQ(node->GetAll<Marker>().size(), 1U);
    EXPECT_EQ(second->value, 4) << "the component it had";
}

TEST(NodeTest, WorldTransformFollowsParentsAndCaches) {
    auto root = Make<Node>("root");
    auto arm = root->CreateChild("arm");
    auto hand = arm->CreateChild("hand");
    root->SetLocalPosition({10, 0, 0});
    arm->SetLocalEulerDegrees({0, 0, 90});  // x axis turns into y
    arm->SetLocalScale({2, 2, 2});
    hand->SetLocalPosition({1, 0, 0});
    // The hand's (1,0,0) is scaled to (2,0,0), turned to (0,2,0), then moved by the root to
    // (10,2,0).
    EXPECT_TRUE(Near(hand->WorldPosition(), {10, 2, 0}));
    EXPECT_TRUE(Near(arm->TransformPoint({0, 1, 0}), {8, 0, 0}));
    EXPECT_TRUE(Near(arm->InverseTransformPoint({8, 0, 0}), {0, 1, 0}));
    root->SetLocalPosition({0, 0, 0});  // moving an ancestor invalidates the cached child
    EXPECT_TRUE(Near(hand->WorldPosition(), {0, 2, 0}));
    hand->SetWorldPosition({0, 6, 0});
    // The way back from world (0,6,0): turned by -90 degrees it is (6,0,0), and divided by the
    // scale of 2 it is (3,0,0).
    EXPECT_TRUE(Near(hand->LocalPosition(), {3, 0, 0}));
    auto eye = root->CreateChild("eye");
    eye->SetLocalPosition({0, 0, 5});
    eye->LookAt({0, 0, 0});
    // Forward is the negative z axis, and from z = 5 the origin lies in that direction.
    EXPECT_TRUE(Near(eye->WorldRotation() * glm::vec3(0, 0, -1), {0, 0, -1}));
    eye->LookAt({5, 0, 5});
    EXPECT_TRUE(Near(eye->WorldRotation() * glm::vec3(0, 0, -1), {1, 0, 0}));
}

TEST(NodeTest, InstantiateCopiesTheSubtreeAndRemapsInnerReferences) {
    auto cellTemplate = Make<Node>("Cell");
    auto icon = cellTemplate->CreateChild("Icon");
    auto outside = Make<Node>("Outside");
    auto marker = cellTemplate->Add<Marker>();
    marker->value = 7;
    marker->target = icon;
    icon->Add<Marker>()->target = outside;
    icon->SetLocalPosition({1, 2, 3});
    // Marking a node as a template also switches it off; its copies come out active and unmarked.
    cellTemplate->SetTemplate(true);
    EXPECT_FALSE(cellTemplate->ActiveSelf());

    auto list = Make<Node>("List");
    auto copy = Instantiate(cellTemplate, list);
    EXPECT_EQ(copy->Parent(), list.get());
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_FALSE(copy->IsTemplate());
    auto copiedMarker = copy->Get<Marker>();
    ASSERT_NE(copiedMarker, nullptr);
    EXPECT_NE(copiedMarker, marker);
    EXPECT_EQ(copiedMarker->value, 7);
    EXPECT_EQ(copiedMarker->GetNode(), copy.get());
    EXPECT_EQ(copiedMarker->target, copy->Find("Icon"));            // inside: follows the copy
    EXPECT_EQ(copy->Find("Icon")->Get<Marker>()->target, outside);  // outside: kept
    EXPECT_EQ(copy->Find("Icon")->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(marker->target, icon);  // the original is untouched

    // Added only now, because the copy above would have failed with it.
    cellTemplate->Add<Unique>();
    try {
        (void)Instantiate(cellTemplate);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Unique cannot be copied"), std::string::npos);
    }
}

// The cells a list copies from one template, the template and copies of those cells are one
// lineage; a node never copied has none, and the cells of another template another one.
TEST(NodeTest, CopiesOfOneNodeShareItsLineage) {
    auto cell = Make<Node>("Cell");
    cell->CreateChild("Icon");
    auto other = Make<Node>("Other");
    EXPECT_EQ(LineageOf(*cell), 0u);
    auto list = Make<Node>("List");
    auto first = Instantiate(cell, list);
    auto second = Instantiate(cell, list);
    auto copyOfCopy = Instantiate(first, list);
    // Copying gives the source an id too, not just the copy; before the first copy it was 0,
    // meaning none.
    EXPECT_NE(LineageOf(*cell), 0u);
    for (const auto& copy : {first, second, copyOfCopy})
        EXPECT_EQ(LineageOf(*copy), LineageOf(*cell));
    EXPECT_EQ(LineageOf(*first->Find("Icon")), 0u) << "a copied child is no copy of its own";
    EXPECT_NE(LineageOf(*Instantiate(other, list)), LineageOf(*cell));
    EXPECT_EQ(LineageOf(*list), 0u);
}

}  // namespace
}  // namespace Velkar::Engine
