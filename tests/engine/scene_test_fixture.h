#pragma once

#include "engine/action/action_manager.h"
#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/notification_center.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine::testing {

// Every engine test starts from a fresh Director and must leave nothing behind: no scene, action,
// schedule, observer or pending autorelease.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Director::shared().reset(); }

    void TearDown() override {
        Director::shared().reset();
        AutoreleasePool::drain();
        EXPECT_EQ(ActionManager::shared().size(), 0u) << "actions left running";
        EXPECT_EQ(Scheduler::shared().size(), 0u) << "schedules left behind";
        EXPECT_EQ(NotificationCenter::shared().observerCount(), 0u) << "observers left behind";
        EXPECT_EQ(AutoreleasePool::size(), 0u) << "objects left in the pool";
    }

    // A running scene to hang nodes on.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::shared().runWithScene(scene);
        return scene;
    }

    // A plain node added to `parent`.
    static Node* addNode(Node* parent) {
        Node* node = Node::create();
        parent->addChild(node);
        return node;
    }

    static void steps(int count) {
        for (int i = 0; i < count; ++i) {
            Director::shared().step();
        }
    }

    // An action run before a step has that step as its frame 0; this steps until the action has
    // had frame `frame`.
    static void stepThroughActionFrame(int frame) { steps(frame + 1); }

    static std::uint64_t frameNumber() { return Director::shared().getTotalFrames(); }
};

} // namespace engine::testing
