/*
 * Checks which nodes the renderer's tree walk visits, in what order, and with what transform and
 * opacity. The probe nodes append a record for each draw call to the fixture's shared vector, and
 * the tests then read it by name or in sequence. Records are not cleared between frames, so each
 * test draws a single frame before it looks at them.
 */
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "render_probe.h"
#include "sprite_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::DrawRecord;
using testing::ProbeNode;

class RenderWalkTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        testing::SpriteFixture::SetUp();
        ASSERT_TRUE(renderer.createSoftwareTarget(800, 480));
    }

    void drawOnce(Node* root) {
        // The design size equals the target's, so fitting scales neither axis.
        renderer.beginFrame(Size(800, 480), FitPolicy::ExactFit);
        renderer.drawTree(root);
        renderer.endFrame();
    }

    // Gives the first record of that name. The reference points into the vector, so it holds only
    // until another draw adds a record. A missing name throws, which fails the test with the name
    // in the message.
    const DrawRecord& record(const std::string& name) const {
        for (const DrawRecord& r : records) {
            if (r.name == name) {
                return r;
            }
        }
        throw std::runtime_error("no draw of " + name);
    }

    Renderer renderer;
    std::vector<DrawRecord> records;
};

void expectPoint(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x of (" << expected.x << ", " << expected.y << ")";
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y of (" << expected.x << ", " << expected.y << ")";
}

TEST_F(RenderWalkTest, TheWorldCornersOfARotatedScaledChildOfAScaledParent) {
    ProbeNode* parent = ProbeNode::create(&records, "parent");
    parent->setPosition(100, 50);
    parent->setScale(2);
    ProbeNode* child = ProbeNode::create(&records, "child");
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(30, 40);
    child->setScale(1.5f, 0.5f);
    child->setRotation(90);
    parent->addChild(child);
    drawOnce(parent);

    // By hand: about the anchor (5, 10), scale by (1.5, 0.5), turn 90° clockwise ((x, y) → (y, −x)),
    // move to (30, 40); then the parent doubles and moves to (100, 50).
    const AffineTransform& toWorld = record("child").toWorld;
    expectPoint(toWorld.apply({0, 0}), {150, 145});
    expectPoint(toWorld.apply({10, 0}), {150, 115});
    expectPoint(toWorld.apply({0, 20}), {170, 145});
    // Traced for this corner: (10, 20) less the anchor is (5, 10), scaled (7.5, 5), turned (5,
    // −7.5), moved (35, 32.5), doubled (70, 65), and moved again (170, 115).
    expectPoint(toWorld.apply({10, 20}), {170, 115});
    // The walk agrees with the node's own idea of where it is.
    expectPoint(child->convertToWorldSpace({10, 20}), {170, 115});
}

TEST_F(RenderWalkTest, NegativeZChildrenFirstThenTheParentThenTheRest) {
    ProbeNode* root = ProbeNode::create(&records, "root");
    // Children are added out of z order on purpose, so the expected sequence can only come from
    // sorting. The two at z 0 must keep the order they were added in, and a hidden node takes its
    // child with it.
    root->addChild(ProbeNode::create(&records, "front"), 1);
    root->addChild(ProbeNode::create(&records, "zero_a"), 0);
    root->addChild(ProbeNode::create(&records, "back"), -1);
    root->addChild(ProbeNode::create(&records, "zero_b"), 0);
    Node* hidden = ProbeNode::create(&records, "hidden");
    hidden->addChild(ProbeNode::create(&records, "under_hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    drawOnce(root);

    std::vector<std::string> order;
    for (const DrawRecord& r : records) {
        order.push_back(r.name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"back", "root", "zero_a", "zero_b", "front"}));
}

TEST_F(RenderWalkTest, OpacityCascadesToChildren) {
    ProbeNode* root = ProbeNode::create(&records, "root");
    root->setOpacity(204);
    ProbeNode* child = ProbeNode::create(&records, "child");
    child->setOpacity(51);
    ProbeNode* grandchild = ProbeNode::create(&records, "grandchild");
    child->addChild(grandchild);
    root->addChild(child);
    // This node is not recorded either: root, child and grandchild make up the three records
    // counted at the end.
    ProbeNode* clear = ProbeNode::create(&records, "clear");
    clear->setOpacity(0);
    clear->addChild(ProbeNode::create(&records, "under_clear"));
    root->addChild(clear);
    drawOnce(root);

    // 204 / 255 is 0.8 and 51 / 255 is 0.2, so the child shows at 0.16. The grandchild sets no
    // opacity and inherits that product unchanged.
    EXPECT_FLOAT_EQ(record("root").opacity, 0.8f);
    EXPECT_FLOAT_EQ(record("child").opacity, 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(record("grandchild").opacity, 0.8f * 0.2f);
    // Nothing below a fully transparent node can show.
    EXPECT_EQ(records.size(), 3u);
}

TEST_F(RenderWalkTest, NothingIsDrawnWithoutATarget) {
    ProbeNode* root = ProbeNode::create(&records, "root");
    // Unlike the fixture's renderer, this one never gets a target, so a full frame must pass
    // without reaching the probe.
    Renderer idle;
    idle.beginFrame(Size(800, 480), FitPolicy::ExactFit);
    idle.drawTree(root);
    idle.endFrame();
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(idle.screenshot("/nonexistent/never.png"));
}

} // namespace
} // namespace engine
