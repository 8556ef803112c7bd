// The layout's extent that a zooming front end fits, measured on the game's
// own screens as they are built.

#include "frontend/mirror/LayoutExtent.h"

#include "runtime/Units.h"
#include "screens/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Twips;

// Every screen, built: the title, each level, the win screen.
std::vector<runtime::Window*> everyScreen(screens::Game& game)
{
    game.start();
    std::vector<runtime::Window*> screens{&game.title()};
    for (int n = 1; n <= level::kLevelCount; ++n)
        screens.push_back(&game.level(n));
    screens.push_back(&game.win());
    for (runtime::Window* screen : screens)
        game.program().show(*screen);
    return screens;
}

// A control's left and top in its window, through the boxes that hold it.
std::pair<Twips, Twips> origin(const runtime::Control& control)
{
    Twips left = control.left;
    Twips top = control.top;
    for (const runtime::Box* box = control.parent; box != nullptr; box = box->parent) {
        left += box->left;
        top += box->top;
    }
    return {left, top};
}

TEST(LayoutExtent, IsHowFarTheControlsOfEveryScreenReachAtTheirStart)
{
    screens::Game game(1);
    Twips right = 0;
    Twips bottom = 0;
    for (const runtime::Window* screen : everyScreen(game)) {
        for (const auto& control : screen->controls()) {
            const auto [left, top] = origin(*control);
            right = std::max(right, left + control->width);
            bottom = std::max(bottom, top + control->height);
        }
    }
    EXPECT_EQ(right / runtime::kTwipsPerPixel, kLayoutExtent.width);
    EXPECT_EQ(bottom / runtime::kTwipsPerPixel, kLayoutExtent.height);
}

// Those a player taps most: the four that steer the hero and those that
// choose a level.
TEST(LayoutExtent, TheSmallButtonsSideIsTheShortestSideOfTheButtonsThatSteerAndChoose)
{
    screens::Game game(1);
    Twips shortest = std::numeric_limits<Twips>::max();
    for (const runtime::Window* screen : everyScreen(game)) {
        const bool title = screen == &game.title();
        for (const auto& control : screen->controls()) {
            const std::string& name = control->name();
            const bool steers = name == "Command1" || name == "Command2" || name == "Command3" || name == "Command4";
            const bool chooses = name.starts_with("Command") && name != "Command8";
            if (control->kind() == runtime::Control::Kind::Button && screen != &game.win() &&
                (title ? chooses : steers))
                shortest = std::min({shortest, control->width, control->height});
        }
    }
    EXPECT_EQ(shortest / runtime::kTwipsPerPixel, kSmallButtonSide);
}

}  // namespace
}  // namespace ostravel::frontend::tests
