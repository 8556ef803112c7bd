// How a run moves between windows: the title screen, the chosen level, the
// levels that follow, the win screen, and the three ways to end.

#include "screens/Game.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <string>

namespace ostravel::screens::tests {
namespace {

using runtime::Window;

// Routes a button click through the program, as a player's click would go.
void click(Game& game, Window& window, const std::string& button)
{
    game.program().click(window, *window.findButton(button));
}

class ChoosingALevel : public ::testing::TestWithParam<int> {};

TEST_P(ChoosingALevel, HidesTheTitleForGoodAndCreatesOnlyThatLevel)
{
    Game game;
    game.start();
    // Before any click, only the title window exists.
    EXPECT_EQ(game.program().createdWindows().size(), 1U);
    EXPECT_TRUE(game.title().visible());

    click(game, game.title(), "Command" + std::to_string(GetParam()));
    EXPECT_FALSE(game.title().visible());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(game.level(n).created(), n == GetParam()) << "LEVEL" << n;
    EXPECT_TRUE(game.level(GetParam()).visible());
    EXPECT_FALSE(game.win().created());

    // The hidden title takes no more clicks.
    click(game, game.title(), "Command1");
    // Still only the title and the chosen level: the click on the hidden title created nothing.
    EXPECT_EQ(game.program().createdWindows().size(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Levels, ChoosingALevel, ::testing::Range(1, 8), support::LevelParamName());

TEST(Ending, CloseQuitAndEndProgramEndTheRun)
{
    {
        Game game;
        game.start();
        // Command8 on the title ends the run at once.
        click(game, game.title(), "Command8");
        EXPECT_TRUE(game.program().ended());
        EXPECT_FALSE(game.title().visible());
    }
    for (int level : {1, 2, 7}) {
        Game game;
        game.start();
        click(game, game.title(), "Command" + std::to_string(level));
        // Command5 on a level ends the run.
        click(game, game.level(level), "Command5");
        EXPECT_TRUE(game.program().ended()) << "LEVEL" << level;
        // Nothing runs afterwards: the counter stays where it was.
        game.program().advanceTo(10000);
        // The counter keeps the "1" it had at creation, because ending stopped every timer.
        EXPECT_EQ(game.level(level).tickCounter->caption(), "1");
    }
    {
        Game game;
        game.start();
        // The win screen is shown directly, without playing through.
        game.program().show(game.win());
        EXPECT_EQ(game.win().caption, "YOU WIN!!!");
        click(game, game.win(), "Command1");
        EXPECT_TRUE(game.program().ended());
    }
}

TEST(Ending, EndingCallsEachListenerOnceInTheOrderAdded)
{
    Game game;
    std::string calls;
    game.program().addEndedListener([&] { calls += 'a'; });
    // The value returned by addEndedListener is what removes that listener again.
    const auto gone = game.program().addEndedListener([&] { calls += 'x'; });
    game.program().addEndedListener([&] { calls += 'b'; });
    game.program().removeEndedListener(gone);
    game.start();
    click(game, game.title(), "Command8");
    // The run already ended at Command8. This second end adds no further calls, so each listener
    // runs once.
    game.program().end();
    EXPECT_EQ(calls, "ab");
}

TEST(Chaining, WinningTheLastLevelShowsTheWinScreenOverAllLevels)
{
    Game game;
    game.start();
    click(game, game.title(), "Command6");
    // With the robot's top set to 7201, advancing to 35 must create level 7.
    game.level(6).robot->top = 7201;
    game.program().advanceTo(35);
    ASSERT_TRUE(game.level(7).created());
    game.level(7).robot->top = 7201;
    game.program().advanceTo(36);
    EXPECT_TRUE(game.win().visible());
    // Levels 6 and 7 stay visible beneath the win screen. Level 5 is never created because the run
    // began at level 6.
    EXPECT_TRUE(game.level(6).visible());
    EXPECT_TRUE(game.level(7).visible());
    EXPECT_FALSE(game.level(5).created());
}

}  // namespace
}  // namespace ostravel::screens::tests
