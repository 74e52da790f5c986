// A timed move of what an object draws to another render layer.
#include "engine/render3d/scene/layer_change.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render3d/scene/billboard.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"

namespace Velkar::Engine {
namespace {

// Each drawing node goes back to its own former layer, an inactive child included; a node that
// draws nothing keeps its layer throughout, and one destroyed during the wait is left alone.
TEST(LayerChange, EveryRendererReturnsToItsOwnLayer) {
    Loop loop;
    auto root = std::make_shared<Node>("figure");
    root->Add<MeshRenderer>();
    auto hidden = root->CreateChild("cape");
    hidden->Add<MeshRenderer>();
    hidden->SetLayer(3);
    hidden->SetActive(false);
    auto pivot = root->CreateChild("pivot");
    pivot->SetLayer(5);
    auto badge = pivot->CreateChild("badge");
    badge->Add<Billboard>();
    badge->SetLayer(2);
    auto gone = root->CreateChild("torch");
    gone->Add<MeshRenderer>();
    gone->SetLayer(1);

    auto task = ChangeLayerMaskTask(root, 1.0f, 9);
    EXPECT_EQ(root->Layer(), 9);
    EXPECT_EQ(hidden->Layer(), 9);
    EXPECT_EQ(badge->Layer(), 9);
    EXPECT_EQ(pivot->Layer(), 5) << "it draws nothing";
    EXPECT_EQ(gone->Layer(), 9);
    gone->Destroy();
    for (int i = 0; i < 50; ++i) loop.Step(10);
    EXPECT_FALSE(task.IsDone()) << "half a second of the second it lasts";
    EXPECT_EQ(root->Layer(), 9);
    for (int i = 0; i < 60; ++i) loop.Step(10);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(hidden->Layer(), 3);
    EXPECT_EQ(badge->Layer(), 2);
    EXPECT_EQ(pivot->Layer(), 5);
    EXPECT_EQ(gone->Layer(), 9) << "destroyed: skipped";
}

}  // namespace
}  // namespace Velkar::Engine
