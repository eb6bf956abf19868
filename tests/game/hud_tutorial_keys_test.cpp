// The tutorial run with the keyboard, a pad and the mouse: every lesson answers its own key and pad
// button as it answers a tap, in whatever state the run stands (running, carried by the pet, won),
// and a tutorial run that ended lets the player go on from its board.

#include "hud_keys_support.h"

#include "game/frontend/game_start_scene.h"
#include "game/hud/tutorial_lessons.h"

#include "engine/platform/input_code.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using hud_test::BoardKeysTest;

// The fade takes 30 frames; the new scene takes over at frame 15.
constexpr int kFadeFrames = 30;

// The distance past which each lesson stops the run (index: lesson number).
constexpr int kLessonDistance[] = {0, 401, 901, 1201, 5201};

class TutorialKeysTest : public BoardKeysTest {
protected:
    // A tutorial run on the floor, in `state`.
    enum class State { Running, Carried, Won };
    void startTutorialIn(State state) {
        engine::Director::shared().reset();
        startRun(1, 1, true);
        ASSERT_TRUE(p().run().tutorialActive);
        if (state == State::Carried) {
            // The runner fell into a gap: the pet carries it back, as the fall itself starts it.
            p().runForFixtures().reviving = true;
            p().startPetRescue();
            frames(1);
        } else if (state == State::Won) {
            // Past the last lesson while the goal is reached, so that no lesson holds the win back.
            p().runForFixtures().tutorialStep = game::kLastLessonPicture;
            winTheRun();
            ASSERT_TRUE(p().run().runOver);
        }
    }
    // Runs frames until lesson `lesson` has stopped the run.
    void reachLesson(int lesson) {
        p().runForFixtures().tutorialStep = lesson - 1;
        p().run().player->distance = kLessonDistance[lesson];
        p().run().player->power = 100;
        for (int frame = 0; frame < 120 && p().run().tutorialStep != lesson; ++frame) {
            frames(1);
        }
        ASSERT_EQ(p().run().tutorialStep, lesson);
        ASSERT_TRUE(hud().isTeacherVisible(lesson));
        ASSERT_TRUE(paused());
        if (lesson == game::kFlightLessonPicture) {
            standAt(hud_test::kGround);
        }
    }
    // The world centre of a HUD button, where a finger presses it.
    static engine::Vec2 centreOf(const engine::MenuItemImage* item) {
        const engine::Size& size = item->getContentSize();
        return item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
};

engine::InputCode key(const char* name) {
    return *engine::keyFromName(name);
}
engine::InputCode pad(const char* name) {
    return *engine::padFromName(name);
}

// Each lesson with each of its keys and pad buttons, in the two states a lesson can stop the run
// in. The flight lesson is taught from the ground, so it is only tried on a running run.
TEST_F(TutorialKeysTest, EveryLessonAnswersItsKeysAndPadButtons) {
    struct Input {
        const char* name;
        engine::InputCode code;
    };
    const std::vector<Input> jumps{
        {"space", key("space")}, {"up", key("up")}, {"enter", key("return")}, {"pad a", pad("a")}};
    const std::vector<Input> attacks{{"x", key("x")}, {"left ctrl", key("left ctrl")}, {"pad x", pad("x")}};
    const std::vector<Input> pills{
        {"z", key("z")}, {"pad y", pad("y")}, {"pad left shoulder", pad("leftshoulder")}};
    struct Lesson {
        int number;
        const std::vector<Input>* inputs;
        int pressesNeeded;
    };
    const Lesson lessons[] = {{game::kJumpLessonPicture, &jumps, 1},
                              {game::kAttackLessonPicture, &attacks, 1},
                              {game::kFlightLessonPicture, &jumps, 3},
                              {game::kPillLessonPicture, &pills, 1}};
    for (const State state : {State::Running, State::Carried}) {
        for (const Lesson& lesson : lessons) {
            if (lesson.number == game::kFlightLessonPicture && state != State::Running) {
                continue;
            }
            for (const Input& input : *lesson.inputs) {
                SCOPED_TRACE(std::string("lesson ") + std::to_string(lesson.number) + ", " + input.name +
                             ", state " + std::to_string(static_cast<int>(state)));
                startTutorialIn(state);
                reachLesson(lesson.number);
                for (int i = 0; i < lesson.pressesNeeded; ++i) {
                    press(input.code);
                }
                EXPECT_FALSE(hud().isTeacherVisible(lesson.number));
                EXPECT_FALSE(paused());
                EXPECT_FALSE(hud().pauseBoard->isVisible());
                // The key was the lesson's: it did not press a board's button and leave the run.
                EXPECT_FALSE(engine::Director::shared().isInTransition());
            }
        }
    }
}

// A run that is won (its goal reached before the last lesson) or lost teaches nothing more: no
// lesson stops the game over its board, which slides in and answers as usual.
TEST_F(TutorialKeysTest, AFinishedTutorialRunShowsNoMoreLessons) {
    for (const bool win : {true, false}) {
        for (int lesson = game::kJumpLessonPicture; lesson <= game::kLastLessonPicture; ++lesson) {
            SCOPED_TRACE(std::string(win ? "won" : "lost") + ", lesson " + std::to_string(lesson));
            if (win) {
                startTutorialIn(State::Won);
            } else {
                engine::Director::shared().reset();
                // Without a pill the loss shows its board at once (no revival is offered).
                startRun(0, 1, true);
                loseTheRun();
            }
            p().runForFixtures().tutorialStep = lesson - 1;
            p().run().player->distance = kLessonDistance[lesson];
            p().run().player->power = 100;
            const float boardX = hud().resultBoard->getPositionX();
            frames(60);
            EXPECT_FALSE(paused());
            EXPECT_FALSE(hud().isTeacherVisible(lesson));
            EXPECT_EQ(p().run().tutorialStep, lesson - 1);
            EXPECT_LT(hud().resultBoard->getPositionX(), boardX) << "the board slides in";
        }
    }
}

// A tutorial run that ended (lost or won) is over, and its board lets the player go on by every
// way the board of any other run does.
TEST_F(TutorialKeysTest, AnEndedTutorialRunsBoardAnswersClicksAndKeys) {
    struct Case {
        const char* name;
        bool win;
        std::function<void()> answer;
        int newStage; // -1: the front end
    };
    auto click = [this](engine::MenuItemImage* game::GamePlayMenuLayer::*button) {
        return [this, button] {
            const engine::Vec2 at = centreOf(hud().*button);
            tap(at.x, at.y);
        };
    };
    auto pressed = [this](engine::InputCode input) { return [this, input] { press(input); }; };
    const Case cases[] = {
        {"a click on try again", false, click(&game::GamePlayMenuLayer::overRestartButton), 1},
        {"a click on return", false, click(&game::GamePlayMenuLayer::overReturnButton), -1},
        {"enter", false, pressed(key("return")), 1},
        {"space", false, pressed(key("space")), 1},
        {"escape", false, pressed(key("escape")), -1},
        {"the pad's b", false, pressed(pad("b")), -1},
        {"a click on next after a win", true, click(&game::GamePlayMenuLayer::nextButton), 2},
        {"enter after a win", true, pressed(key("return")), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        // Without a pill the loss shows its board at once (no revival is offered).
        startRun(0, 1, true);
        ASSERT_TRUE(p().run().tutorialActive);
        if (c.win) {
            p().runForFixtures().tutorialStep = game::kLastLessonPicture;
            winTheRun();
        } else {
            loseTheRun();
        }
        slideTheBoardIn();
        c.answer();
        EXPECT_TRUE(engine::Director::shared().isInTransition());
        frames(kFadeFrames);
        if (c.newStage < 0) {
            EXPECT_NE(dynamic_cast<game::GameStartScene*>(engine::Director::shared().getRunningScene()),
                      nullptr);
        } else {
            ASSERT_NE(play(), nullptr);
            EXPECT_EQ(play()->run().stageIndex, c.newStage);
            EXPECT_FALSE(play()->run().tutorialActive);
        }
    }
}

} // namespace
