/*
 * Walks through a won and a lost level and limits the overlay draw calls of each screen on the
 * way. Each screen is given time to settle before it is measured.
 */
#include "engine/rendering/graphics.h"
#include "hud_test.h"
#include "support/pictures.h"

namespace game {
namespace {

using namespace engine;

TEST_F(HUDTest, EveryScreenOfALevelTakesFewDrawCalls)
{
    support::Pictures pictures{{360, 640}};
    // A picture is taken first, so that the statistics belong to this screen. Zero calls would
    // mean that nothing was drawn.
    const auto expectFewCalls = [&](std::string_view screen) {
        ASSERT_TRUE(Shows(screen)) << screen;
        pictures.Take();
        EXPECT_THAT(Graphics::Statistics().OverlayDrawCalls, testing::AllOf(testing::Gt(0), testing::Le(15))) << screen;
    };

    BootWith(500, 1);
    expectFewCalls("Game/Start/Upgrade");

    Play();
    Run(SettlingTime);
    expectFewCalls("Game/Energy");

    Win();
    Run(SettlingTime);
    expectFewCalls("Game/Victory");

    NextLevel();
    Play();
    Lose();
    Run(SettlingTime);
    expectFewCalls("Game/Defeat");
}

}  // namespace
}  // namespace game
