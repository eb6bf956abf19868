// What a dump tells of a run beyond the counters: the item in flight, the live fires and warnings,
// the power bar's percentage, and each segment's enemies with their kinds and places.

#include "play_test_support.h"

#include "game/app/script/script_dump.h"

#include "engine/ui/progress_timer.h"

#include <string>

namespace {

using play_test::PlayTest;

bool has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST_F(PlayTest, TheDumpShowsTheItemTheFiresThePowerBarAndTheEnemies) {
    useResources({"enemies"});
    startStage(5); // fire comes from the second stage on
    game::GamePlayScene& p = *play();
    p.clearFires(); // the set-up's own fire
    std::string dump = game::dumpState({});
    EXPECT_TRUE(has(dump, "\"droppedTool\":null,\"fires\":[],\"warnings\":[]")) << dump;
    EXPECT_TRUE(has(dump, "\"powerPercent\":0,")) << dump;
    // Style 2 draws from the numbered maps, which the enemies fixture leaves to the run set.
    EXPECT_TRUE(has(dump, "{\"file\":\"1.tmx\",\"x\":0,\"enemies\":0,\"enemyList\":[]}")) << dump;

    p.run().powerBar->setPercentage(42.5f);
    p.dropTool(1);
    p.run().droppedTool->setPosition(250, 96);
    p.addFire();
    ASSERT_EQ(p.run().fireLayer->getChildrenCount(), 1u);
    engine::Node* enemy = p.getEnemySprite(96, 64, 51);
    p.run().segments.back()->addChild(enemy, 50, 51);
    dump = game::dumpState({});
    EXPECT_TRUE(has(dump, "\"powerPercent\":42.5,")) << dump;
    EXPECT_TRUE(has(dump, "\"droppedTool\":{\"item\":\"shield\",\"x\":250,\"y\":96}")) << dump;
    const std::string y = std::to_string(static_cast<int>(p.run().player->getPositionY()));
    EXPECT_TRUE(has(dump, "\"fires\":[{\"x\":800,\"y\":" + y + ",\"visible\":true}]")) << dump;
    EXPECT_TRUE(has(dump, "\"warnings\":[{\"x\":0,\"y\":" + y + ",\"visible\":true}]")) << dump;
    EXPECT_TRUE(has(dump, "\"x\":800,\"enemies\":1,\"enemyList\":[{\"kind\":51,\"x\":96,\"y\":64,"
                          "\"striking\":false}]}"))
        << dump;

    // The item in flight may be a life; the warning blinks.
    p.runToolCallBack();
    p.dropTool(2);
    frames(1);
    dump = game::dumpState({});
    EXPECT_TRUE(has(dump, "\"droppedTool\":{\"item\":\"life\",")) << dump;
    EXPECT_TRUE(has(dump, "\"warnings\":[{\"x\":0,\"y\":")) << dump;
}

} // namespace
