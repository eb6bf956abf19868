#include "game/frontend/front_end_routes.h"

#include <gtest/gtest.h>

namespace {

// The game's launch hands the front end's screens to the HUD; every game test program does the same
// before its first test, so a run built by a test leaves for the stage selection as a real one does.
class FrontEndRoutesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { game::registerFrontEndRoutes(); }
};

const ::testing::Environment* const kFrontEndRoutes =
    ::testing::AddGlobalTestEnvironment(new FrontEndRoutesEnvironment);

} // namespace
