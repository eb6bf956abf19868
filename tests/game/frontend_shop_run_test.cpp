// The shop pushed over a run: the run stands still underneath and goes on from the frame it left
// when the shop's return button pops it.

#include "play_test_support.h"

#include "game/frontend/game_shop_scene.h"

namespace {

class ShopOverRunTest : public play_test::PlayTest {};

TEST_F(ShopOverRunTest, TheRunResumesAtTheFrameItLeft) {
    useTerrainFixtures();
    engine::Scene* run = startStage(1);
    useSegments("floor.tmx");
    frames(30);
    // The push takes effect after the updates of the next frame, as the HUD's button asks for it.
    engine::Director::shared().pushScene(game::GameShopScene::getShopScene());
    frames(1);
    ASSERT_NE(engine::Director::shared().getRunningScene(), run);
    game::GamePlayScene& p = *dynamic_cast<game::GamePlayScene*>(run->getChildByTag(game::kPlayLayerTag));
    const int frameCount = p.run().frameCount;
    const float runnerY = p.run().player->getPositionY();
    const float segmentX = p.run().segments.front()->getPositionX();
    EXPECT_EQ(frameCount, 31);

    frames(200);
    // The shop's return button, at the top-left corner.
    tap(50, 450);
    frames(1);
    ASSERT_EQ(engine::Director::shared().getRunningScene(), run);
    EXPECT_EQ(play()->run().frameCount, frameCount) << "the run did not move while the shop was on top";
    EXPECT_EQ(player()->getPositionY(), runnerY);
    EXPECT_EQ(play()->run().segments.front()->getPositionX(), segmentX);
    frames(1);
    EXPECT_EQ(play()->run().frameCount, frameCount + 1);
}

} // namespace
