#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_batch_node.h"
#include "sprite_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace engine {
namespace {

struct BatchCase {
    // One letter per child of the root, in drawing order: A and B are sprites of two textures,
    // F a coloured layer, o a sprite of A that is off screen, and [AAA] a batch node of A.
    const char* children;
    std::size_t drawCalls;
    std::size_t quads;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << '"' << c.children << '"';
}

class RenderBatching : public testing::SpriteFixture, public ::testing::WithParamInterface<BatchCase> {
protected:
    Node* build(const std::string& layout) {
        Node* root = Node::create();
        Node* parent = root;
        float x = 10;
        for (char c : layout) {
            Node* child = nullptr;
            switch (c) {
            case '[':
                parent = SpriteBatchNode::create("solid_a.png");
                root->addChild(parent);
                continue;
            case ']':
                parent = root;
                continue;
            case 'A':
                child = Sprite::create("solid_a.png");
                break;
            case 'B':
                child = Sprite::create("solid_b.png");
                break;
            case 'o':
                child = Sprite::create("solid_a.png");
                child->setPosition(-100, -100);
                break;
            case 'F': {
                LayerColor* fill = LayerColor::create(0, 0, 255, 255);
                fill->setContentSize(Size(20, 20));
                child = fill;
                break;
            }
            }
            if (child->getPosition() == Vec2()) {
                child->setPosition(x, 100);
            }
            x += 10;
            parent->addChild(child);
        }
        return root;
    }
};

// Quads that follow one another with one texture go in one call; any other texture between them
// (or a fill) starts a new call; what is off screen costs nothing.
TEST_P(RenderBatching, CountsDrawCallsPerFrame) {
    Renderer renderer;
    ASSERT_TRUE(renderer.createSoftwareTarget(800, 480));
    Node* root = build(GetParam().children);
    renderer.beginFrame(Size(800, 480), FitPolicy::ExactFit);
    renderer.drawTree(root);
    renderer.endFrame();
    EXPECT_EQ(renderer.drawCallsLastFrame(), GetParam().drawCalls) << GetParam().children;
    EXPECT_EQ(renderer.quadsLastFrame(), GetParam().quads) << GetParam().children;
}

INSTANTIATE_TEST_SUITE_P(Layouts, RenderBatching,
                         ::testing::Values(BatchCase{"", 0, 0}, BatchCase{"[AAAAAAAAAA]", 1, 10},
                                           BatchCase{"ABAB", 4, 4}, BatchCase{"AABB", 2, 4},
                                           BatchCase{"[AAA]A[AA]", 1, 6}, BatchCase{"AoA", 1, 2},
                                           BatchCase{"AFA", 3, 3}, BatchCase{"FF", 1, 2},
                                           BatchCase{"[AA]B[AA]", 3, 5}, BatchCase{"ooo", 0, 0}),
                         [](const auto& testInfo) {
                             // Brackets become letters so "[AA]" and "AA" name different cases.
                             std::string layout = testInfo.param.children;
                             for (char& c : layout) {
                                 c = c == '[' ? 'L' : c == ']' ? 'R' : c;
                             }
                             return testing::caseName(layout);
                         });

} // namespace
} // namespace engine
