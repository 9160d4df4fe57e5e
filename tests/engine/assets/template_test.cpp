/*
 * Spawns nodes from markup and checks what the loader makes of it: fields and references, actions,
 * included pieces, rectangles and mistakes. A small component, Gadget, offers a field of each kind
 * to be set by attribute or child element. References are found by name within the loaded tree,
 * and copying a branch has to turn those that point inside it to the copy while leaving the others
 * alone.
 */
#include "engine/assets/template.h"

#include <gmock/gmock.h>

#include "engine/assets/asset_source.h"
#include "engine/core/describe.h"
#include "engine/core/rect_transform.h"
#include "support/engine_test.h"

namespace engine {
namespace {

struct Tag {
    std::string name;
    Handle<Node> value;
    RECORD(Tag, name, value)
};

class Gadget : public Component {
    COMPONENT(Gadget, Component)
public:
    enum class Mode { Off, On };

    // Called from markup by name with its argument: "Add 2; Add 3" on an event makes two calls.
    void Add(int amount) { count += amount; }

    int count = 0;
    std::string label;
    Mode mode = Mode::Off;
    Handle<Node> lever;
    Handle<Gadget> partner;
    std::vector<Tag> tags;
    Event<> onPull;
};
// These are the words that markup uses, in the order of the enum's values.
ENUM_NAMES(Gadget::Mode, "off", "on")
DESCRIBE(Gadget, FIELDS(count, label, mode, lever, partner, tags, onPull), ACTIONS(Add))

using Templates = EngineTest;

TEST_F(Templates, ReferencesAndActionsFollowACopyOnlyWhenTheyPointInsideIt) {
    // The row holds both kinds of reference: the tag's value and its own Add lie inside the branch
    // to be copied, while its partner is the outer gadget.
    Node& root = Spawn(R"(
        <Gadget name="outer">
          <Gadget name="row" mode="on" partner="outer" onPull="Add 2; Add 3">
            <tags name="first" value="arm/lever"/>
            <Node name="arm"><Node name="lever"/></Node>
          </Gadget>
        </Gadget>)");
    Gadget& row = *root.Find("row")->Get<Gadget>();
    Gadget& copy = Instantiate(row, root);
    // Pulled on the copy alone: 2 + 3 gives it a count of 5, and the row it came from stays at 0.
    copy.onPull.Raise();

    EXPECT_EQ(copy.mode, Gadget::Mode::On);
    // No lever attribute is given in the markup, yet the field holds the node of the same name.
    EXPECT_EQ(copy.lever, copy.node().Find("arm/lever"));
    EXPECT_EQ(copy.tags.at(0).value, copy.lever.Get());
    EXPECT_EQ(copy.partner, root.Get<Gadget>());
    EXPECT_EQ(copy.count, 5);
    EXPECT_EQ(row.count, 0);
}

TEST_F(Templates, APieceTakesParametersOverridesAndChildren) {
    // The attributes rename the piece's root and fill in its word, and the child goes to the place
    // inside the piece meant for guests, not directly under its root.
    Node& root =
        Spawn(R"(<Include src="Test/Piece" name="mine" word="hello"><Node name="guest"/></Include>)");
    EXPECT_EQ(root.name, "mine");
    EXPECT_EQ(root.Get<Gadget>()->label, "hello world");
    EXPECT_TRUE(root.Find("inner/guest"));
}

TEST_F(Templates, RectanglesHangFromTheEdgesTheyName) {
    Node& root = Spawn(R"(
        <Rect name="page" left="0" bottom="0" width="1000" height="2000">
          <Rect name="bar" left="10" right="30" top="5" height="100"/>
          <Rect name="dot" x="100" width="20" bottom="40" height="20" pivot="1 1"/>
        </Rect>)");
    const auto corners = [&](const char* name) {
        const Box box = root.Find(name)->AsRect()->WorldBox();
        return Vec4(box.min, box.max);
    };
    // On the page of 1000 by 2000 the bar runs from 10 to 1000 - 30 = 970, and from 2000 - 5 =
    // 1995 down by its height of 100 to 1895.
    EXPECT_EQ(corners("bar"), Vec4(10, 1895, 970, 1995));
    // x counts from the page's middle to the middle of the dot, 500 + 100 = 600, with 10 to each
    // side. The pivot in the dot's corner does not shift it.
    EXPECT_EQ(corners("dot"), Vec4(590, 40, 610, 60));
}

TEST_F(Templates, AMistakeFailsTheLoadWithFileAndLine) {
    // Each mistake comes with a piece of the message it must cause, worded so that the author of
    // the markup can find it.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Gizmo/>)", "no component Gizmo"},
        {R"(<Gadget colour="1"/>)", "no field colour"},
        {R"(<Gadget count="many"/>)", "not a whole number"},
        {R"(<Gadget mode="half"/>)", "none of: off, on"},
        {R"(<Gadget lever="nowhere"/>)", "no node nowhere"},
        {R"(<Gadget partner="a"/><Node name="a"/>)", "not of this field's type"},
        {R"(<Gadget onPull="Explode"/>)", "action Explode"},
        {R"(<Rect left="1" right="1" width="5"/>)", "give width with one of"},
        {R"(<Include src="Test/Endless"/>)", "too large"},
        {R"(<Include src="../../secret"/>)", "there is no"},
        {R"(<Gadget count=1/>)", "attribute"},
    };
    for (const auto& [line, problem] : cases) {
        EXPECT_THAT([&] { Spawn(fmt::format("<Node name=\"root\">\n{}</Node>", line)); },
                    testing::ThrowsMessage<AssetError>(
                        testing::AllOf(testing::HasSubstr(".xml:2"), testing::HasSubstr(problem))));
    }
}

}  // namespace
}  // namespace engine
