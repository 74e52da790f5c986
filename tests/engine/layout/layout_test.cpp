/*
 * Drives a LayoutLoader over XML written to a temporary folder and checks the node trees, bound
 * members, copies and error texts that come out. The fixture registers the tags, controllers and
 * colour resolver first, because the layouts refer to them by name. Tests then write layouts to
 * disk and build them through Load, Instantiate or a registered scene, or hand XML text straight
 * to the loader to provoke an error. Controllers find their parts by node name, so the names in
 * the XML and the names of the bound members must match exactly.
 */
#include "engine/layout/layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"

namespace Velkar::Engine {
namespace {

enum class Align { Left, Centre, Right };

// Stand-ins for the UI's controls: they read attributes as real tags do.
class Text : public Component {
public:
    VELKAR_CLONE(Text)
    std::string text;
    // The tag reader passes its own fallback of 28 and overwrites this value, so the two numbers
    // have to be changed together.
    float size = 28;
    Align align = Align::Left;
};

class Box : public Component {
public:
    VELKAR_CLONE(Box)
    glm::vec4 colour{1};
    // Filled from the attribute "size", not "extent": size="200,88" gives (200, 88).
    glm::vec2 extent{0};
};

class PopupTest : public Component {
public:
    VELKAR_CLONE(PopupTest)
    VELKAR_BIND(Text, txtHint);
    // Binds the node itself rather than a component on it, so a template or a plain Box of that
    // name will do.
    VELKAR_BIND(Node, cellItem);
    VELKAR_BIND(Box, panel);
    std::string seenInAwake;

protected:
    // Reading through txtHint throws while it is unbound, so a filled string also shows that
    // binding came before awakening.
    void OnAwake() override { seenInAwake = txtHint->text; }
};

class CellTest : public Component {
public:
    VELKAR_CLONE(CellTest)
    VELKAR_BIND(Text, txtName);
};

// GoogleTest constructs a new fixture object for each test, so registrations and trees kept by one
// loader do not reach the next test.
class LayoutTest : public ::testing::Test {
protected:
    // Each test gets its own folder: tests run in parallel processes.
    LayoutTest()
        : dir(std::filesystem::temp_directory_path() /
              ("layout_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
              "layouts"),
          layouts(dir) {
        // A process id can come round again, so leftovers under the same name are cleared first.
        // Only "home" is created, and a file stream makes no folders: a layout written elsewhere
        // would need its folder made here.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "home");
        // The reader is all the loader is told about a tag's attributes; one that is not read
        // here, such as colr, is reported as unknown.
        layouts.RegisterTag("Text", [](Node& node, LayoutElement& e) {
            auto text = node.Add<Text>();
            text->text = e.String("text");
            text->size = e.Float("size", 28);
            // The order of the names shows in the error text, which lists them as "left, centre,
            // right".
            text->align =
                e.Enum("align",
                       {{"left", Align::Left}, {"centre", Align::Centre}, {"right", Align::Right}},
                       Align::Left);
        });
        layouts.RegisterTag("Box", [](Node& node, LayoutElement& e) {
            auto box = node.Add<Box>();
            box->colour = e.Colour("colour", glm::vec4(1));
            box->extent = e.Vec2("size");
        });
        layouts.RegisterController<PopupTest>("PopupTest");
        layouts.RegisterController<CellTest>("CellTest");
        // Returning nullopt is what turns an unknown name such as "golden" into the loader's "is
        // not a colour" error.
        layouts.SetColourResolver([](std::string_view name) -> std::optional<glm::vec4> {
            if (name == "gold") return glm::vec4(1, 0.8f, 0, 1);
            return std::nullopt;
        });
    }
    // dir ends in "layouts", so its parent, the folder unique to this test, is what has to go.
    ~LayoutTest() override { std::filesystem::remove_all(dir.parent_path()); }

    // Takes the layout name without its extension: "home/cell_item" becomes home/cell_item.xml
    // under dir. The temporary stream closes at the end of the statement, so the text is on disk
    // before a load, and an existing file is replaced.
    void Write(const std::string& layout, const std::string& xml) {
        std::ofstream(dir / (layout + ".xml")) << xml;
    }
    // Returns "loaded" when nothing is thrown, so a case that wrongly succeeds fails with a
    // readable difference. Exceptions other than LayoutError pass through and fail the test. The
    // name given to LoadString serves the messages; no such file is written.
    std::string LoadError(const std::string& xml) {
        try {
            (void)layouts.LoadString(xml, "home/test.xml");
        } catch (const LayoutError& error) {
            return error.what();
        }
        return "loaded";
    }

    // Must stay declared before layouts: members are initialised in declaration order, and the
    // loader is constructed from this path.
    std::filesystem::path dir;
    LayoutLoader layouts;
};

TEST_F(LayoutTest, BuildsTreeWithControllerBindingsTemplatesAndIncludes) {
    Write("home/cell_item", R"(<Box controller="CellTest" size="200,88">
  <Text name="txtName" text="STRING_NAME"/>
</Box>)");
    Write("home/s_popupTest", R"(<Box name="popup" controller="PopupTest" colour="#10203040">
  <Box name="panel" colour="gold" size="880 600">
    <Text name="txtHint" text="STRING_HINT" size="32" align="centre"/>
    <Node name="hidden" active="false" position="1,2,3" scale="2"/>
  </Box>
  <Template name="cellItem" layout="home/cell_item"/>
</Box>)");
    auto root = layouts.Load("home/s_popupTest");
    EXPECT_EQ(root->Name(), "popup");
    const auto box = root->Get<Box>();
    // The hex pairs run red, green, blue, alpha: in #10203040 red is 0x10, or 16/255, and alpha is
    // 0x40, or 64/255.
    EXPECT_FLOAT_EQ(box->colour.r, 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(box->colour.a, 0x40 / 255.0f);
    auto controller = root->Get<PopupTest>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->txtHint->text, "STRING_HINT");
    EXPECT_FLOAT_EQ(controller->txtHint->size, 32);
    EXPECT_EQ(controller->txtHint->align, Align::Centre);
    EXPECT_EQ(controller->panel->extent, glm::vec2(880, 600));
    EXPECT_EQ(controller->panel->colour, glm::vec4(1, 0.8f, 0, 1));
    EXPECT_EQ(root->Find("panel/hidden")->ActiveSelf(), false);
    EXPECT_EQ(root->Find("panel/hidden")->LocalPosition(), glm::vec3(1, 2, 3));
    // A single number fills all three axes, so scale="2" becomes (2, 2, 2).
    EXPECT_EQ(root->Find("panel/hidden")->LocalScale(), glm::vec3(2));

    // The binding leads to the template itself, which stays inactive while the copy made from it
    // below is active.
    auto cellTemplate = controller->cellItem.Ptr();
    EXPECT_TRUE(cellTemplate->IsTemplate());
    EXPECT_FALSE(cellTemplate->ActiveSelf());
    EXPECT_EQ(cellTemplate->Get<CellTest>()->txtName->text, "STRING_NAME");
    auto cell = Instantiate(cellTemplate, root->Find("panel"));
    auto cellController = cell->Get<CellTest>();
    EXPECT_TRUE(cell->ActiveSelf());
    // The copy's bound members point into the copy.
    EXPECT_EQ(cellController->txtName.Ptr(), cell->Find("txtName")->Get<Text>());
    EXPECT_NE(cellController->txtName.Ptr(), cellTemplate->Find("txtName")->Get<Text>());

    // As a scene: the controller's OnAwake finds its parts bound.
    Loop loop;
    SceneLoader scenes(loop);
    layouts.RegisterScenes(scenes, "home");
    // The folder holds cell_item as well, but only s_popupTest becomes a scene, under its name
    // without the folder.
    EXPECT_EQ(scenes.RegisteredNames(), std::vector<std::string>{"s_popupTest"});
    auto scene = scenes.Load("s_popupTest");
    // The loop is never stepped here, so OnAwake must have run by the time Load returns.
    EXPECT_EQ(scene->Root()->Get<PopupTest>()->seenInAwake, "STRING_HINT");
}

TEST_F(LayoutTest, InstantiatesALayoutFromOneTreeBuiltOnce) {
    Write("home/cell_item", R"(<Box controller="CellTest" size="200,88">
  <Text name="txtName" text="STRING_NAME"/>
</Box>)");
    auto first = layouts.Instantiate("home/cell_item");
    // The file is read once: what it says later reaches no copy.
    Write("home/cell_item",
          R"(<Box controller="CellTest"><Text name="txtName" text="NEW"/></Box>)");
    auto second = layouts.Instantiate("home/cell_item");
    for (const auto& copy : {first, second}) {
        EXPECT_EQ(copy->Parent(), nullptr);
        EXPECT_TRUE(copy->ActiveSelf());
        // The rewritten file has no size, so (200, 88) on the second copy can only come from the
        // first reading.
        EXPECT_EQ(copy->Get<Box>()->extent, glm::vec2(200, 88));
        // Each copy is bound to its own parts.
        EXPECT_EQ(copy->Get<CellTest>()->txtName.Ptr(), copy->Find("txtName")->Get<Text>());
    }
    EXPECT_NE(first->Find("txtName")->Get<Text>(), second->Find("txtName")->Get<Text>());
    first->Find("txtName")->Get<Text>()->text = "changed";
    EXPECT_EQ(second->Find("txtName")->Get<Text>()->text, "STRING_NAME");
    // A copy made after the first was changed still has the original text, so the kept tree is not
    // what callers receive.
    EXPECT_EQ(layouts.Instantiate("home/cell_item")->Find("txtName")->Get<Text>()->text,
              "STRING_NAME");

    // A layout that cannot be built throws each time, and keeps nothing.
    EXPECT_THROW((void)layouts.Instantiate("home/missing"), LayoutError);
    Write("home/missing", R"(<Box><Text name="txtName"/></Box>)");
    EXPECT_NE(layouts.Instantiate("home/missing")->Find("txtName"), nullptr);
}

TEST_F(LayoutTest, BadLayoutsNameFileAndLine) {
    Write("home/loop_a", R"(<Box><Include layout="home/loop_b"/></Box>)");
    Write("home/loop_b", R"(<Box>
<Include layout="home/loop_a"/></Box>)");
    const std::string bound = R"(<Box controller="PopupTest">
  <Text name="txtHint"/>
)";
    struct Case {
        const char* fault;
        std::string xml;
        std::string message;
    };
    const Case cases[] = {
        {"broken XML", "<Box>\n  <Text text=\"a\">\n</Box>",
         "home/test.xml:3: not well-formed XML: Start-end tags mismatch"},
        {"unknown tag", "<Box>\n\n  <Lable/>\n</Box>", "home/test.xml:3: unknown tag <Lable>"},
        {"unknown attribute", "<Box>\n  <Text colr=\"red\"/>\n</Box>",
         "home/test.xml:2: <Text> has no attribute colr"},
        {"bad number", "<Text size=\"big\"/>",
         "home/test.xml:1: <Text> attribute size: \"big\" is not a number"},
        {"bad vector", "<Box size=\"1,2,3\"/>",
         "home/test.xml:1: <Box> attribute size: \"1,2,3\" needs 1 or 2 numbers"},
        {"bad colour", "<Box colour=\"#12345\"/>",
         "home/test.xml:1: <Box> attribute colour: \"#12345\" is not a colour (#rrggbb, "
         "#rrggbbaa or a theme colour)"},
        {"unknown theme colour", "<Box colour=\"golden\"/>",
         "home/test.xml:1: <Box> attribute colour: \"golden\" is not a colour (#rrggbb, "
         "#rrggbbaa or a theme colour)"},
        {"bad enum", "<Text align=\"middle\"/>",
         "home/test.xml:1: <Text> attribute align: \"middle\" is not one of left, centre, right"},
        {"bad bool", "<Box active=\"maybe\"/>",
         "home/test.xml:1: <Box> attribute active: \"maybe\" is not true or false"},
        {"unknown controller", "<Box controller=\"Nope\"/>",
         "home/test.xml:1: <Box> unknown controller Nope"},
        {"missing bound node", bound + "  <Box name=\"panel\"/>\n</Box>",
         "home/test.xml:1: PopupTest binds \"cellItem\" but there is no node of that name"},
        {"bound node of the wrong kind",
         bound + "  <Box name=\"cellItem\"/>\n  <Text name=\"panel\"/>\n</Box>",
         "home/test.xml:4: node \"panel\" has no Box (PopupTest binds it)"},
        {"two nodes of one bound name",
         bound + "  <Box name=\"cellItem\"/>\n  <Box name=\"panel\"/><Box name=\"panel\"/>\n</Box>",
         "home/test.xml:1: PopupTest binds \"panel\" but 2 nodes have that name"},
        {"missing include", "<Box>\n  <Include layout=\"home/none\"/>\n</Box>",
         "home/test.xml:2: includes layouts/home/none.xml, which does not exist"},
        {"include without layout", "<Include/>",
         "home/test.xml:1: <Include> needs attribute layout"},
        {"include loop", "<Include layout=\"home/loop_a\"/>",
         "layouts/home/loop_b.xml:2: layouts/home/loop_a.xml includes itself"},
        {"include leaving the folder", "<Include layout=\"../../etc/passwd\"/>",
         "../../etc/passwd: not a layout name (feature/name)"},
        {"empty", "", "home/test.xml:1: not well-formed XML: No document element found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        EXPECT_EQ(LoadError(c.xml), c.message);
    }
    try {
        (void)layouts.Load("home/missing");
        // Reached only if Load did not throw.
        FAIL();
    } catch (const LayoutError& error) {
        EXPECT_STREQ(error.what(), "layouts/home/missing.xml: no such layout file");
    }
}

TEST_F(LayoutTest, RegistriesRefuseDuplicates) {
    EXPECT_THROW(layouts.RegisterTag("Text", [](Node&, LayoutElement&) {}), std::logic_error);
    // The fixture never registers Include, so this refusal shows that the loader's own tags are
    // taken too.
    EXPECT_THROW(layouts.RegisterTag("Include", [](Node&, LayoutElement&) {}), std::logic_error);
    EXPECT_THROW(layouts.RegisterController<PopupTest>("PopupTest"), std::logic_error);
    EXPECT_TRUE(layouts.HasTag("Node"));
    EXPECT_EQ(&LayoutLoader::Current(), &layouts);
    // Using a member that was never bound names it.
    PopupTest loose;
    // loose was constructed directly instead of by a loader, so nothing has bound its members.
    try {
        (void)loose.txtHint->text;
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "txtHint is not bound");
    }
}

}  // namespace
}  // namespace Velkar::Engine
