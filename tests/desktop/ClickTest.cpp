// Clicks and window closing travel from the widgets to the game, and the end
// of the game ends the application's event loop.

#include "GameOnScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace ostravel::desktop::tests {
namespace {

class Clicks : public GameOnScreen {
protected:
    // Runs the application's event loop around `action`; the loop's exit
    // status, or -1 when nothing ended it within a few seconds.
    int execAround(std::function<void()> action)
    {
        // The action is queued with no delay so that it runs only once exec() below has started
        // the loop. Qt ignores an exit() made while no loop is running, so a program end reached
        // before exec() would leave the loop waiting for the guard.
        QTimer::singleShot(0, qApp, std::move(action));
        // The guard exits with -1 after 5000 ms, so a test whose action never ends the loop fails
        // instead of hanging. It is a local timer, so it is destroyed on return and cannot fire
        // into a later test.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1); });
        guard.start(5000);
        return QApplication::exec();
    }
};

// One test per level number, supplied by the instantiation below.
class LevelButton : public Clicks, public ::testing::WithParamInterface<int> {};

TEST_P(LevelButton, HidesTheTitleAndShowsThatLevelMaximized)
{
    const int n = GetParam();
    // Title button CommandN opens LEVELN; the name is built from the parameter, so Command3 opens
    // LEVEL3.
    click(game.title(), ("Command" + std::to_string(n)).c_str());

    EXPECT_FALSE(widget(game.title())->isVisible());
    QWidget* level = widget(game.level(n));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_TRUE(level->isMaximized());
    EXPECT_EQ(level->windowTitle().toStdString(), "LEVEL" + std::to_string(n));
    // The maximized window's frame must cover the whole available area of the primary screen.
    EXPECT_TRUE(level->frameGeometry().contains(QGuiApplication::primaryScreen()->availableGeometry()));
    // Every level other than n is expected to have no widget at all, not just a hidden one.
    for (int other = 1; other <= level::kLevelCount; ++other) {
        if (other != n) {
            EXPECT_EQ(widget(game.level(other)), nullptr) << "LEVEL" << other << " was never shown";
        }
    }
}

// Range excludes its end, so the +1 makes it run from 1 through kLevelCount.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelButton, ::testing::Range(1, level::kLevelCount + 1));

struct Ending {
    const char* name;
    int level;  // 0: the title screen
    const char* button;

    // gtest calls PrintTo to show a failing parameter, so the case appears by its name.
    friend void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }
};

class EndingButton : public Clicks, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingButton, EndsTheProgramAndTheEventLoopWithStatusZero)
{
    const Ending& e = GetParam();
    // The static_cast gives both branches of ?: the same type, runtime::Window&.
    runtime::Window& window = e.level == 0 ? static_cast<runtime::Window&>(game.title()) : game.level(e.level);
    // A level window is shown first so its button widget exists to be clicked.
    if (e.level != 0)
        showLevel(e.level);

    const int status = execAround([&] { click(window, e.button); });

    // Zero means the game's end stopped the loop itself; the guard's -1 would mean it never did.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(program().ended());
    // Syncs before checking visibility, so the widget reflects the ended program.
    frontEnd.session().sync();
    EXPECT_FALSE(widget(window)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndingButton,
                         ::testing::Values(Ending{"TitleClose", 0, "Command8"}, Ending{"Level1Quit", 1, "Command5"},
                                           Ending{"Level2QuitInsideTheFloor", 2, "Command5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clicks, ClosingAnyWindowFromTheDesktopEndsTheProgram)
{
    for (int level : {0, 3}) {
        SCOPED_TRACE(level);
        // A new game and front end on each pass, so the first close cannot leave the next pass's
        // program already ended.
        screens::Game fresh{1};
        QtFrontEnd shown{fresh.program(), [] { return runtime::Millis{0}; }};
        fresh.start();
        shown.session().start();
        runtime::Window& window =
            level == 0 ? static_cast<runtime::Window&>(fresh.title()) : fresh.level(level);
        fresh.program().show(window);
        shown.session().sync();

        // close() on the widget stands for the desktop's own close, not a game button.
        const int status = execAround([&] { shown.widgetFor(window)->close(); });

        EXPECT_EQ(status, 0);
        EXPECT_TRUE(fresh.program().ended());
    }
}

TEST_F(Clicks, ADisabledButtonIsDisabledOnScreenAndItsClickGoesNowhere)
{
    showLevel(1);
    // Disables the button in the model; the sync carries it to the QPushButton.
    game.level(1).quitButton->enabled = false;
    frontEnd.session().sync();

    auto* quit = control<QPushButton>(game.level(1), "Command5");
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(quit->isEnabled());
    QTest::mouseClick(quit, Qt::LeftButton);
    EXPECT_FALSE(program().ended());

    // Re-enabling the same widget shows that the earlier click was ignored only because the button
    // was disabled.
    game.level(1).quitButton->enabled = true;
    frontEnd.session().sync();
    QTest::mouseClick(quit, Qt::LeftButton);
    EXPECT_TRUE(program().ended());
}

// What a click changes is on the screen at once, not a frame later: the
// level it opens is painted before the driver next wakes.
TEST_F(Clicks, AClicksEffectIsPaintedWithoutWaitingForTheNextFrame)
{
    // Counts paint events for LEVEL4 only; returning false passes every event on unchanged.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->objectName() == "LEVEL4")
                ++paints;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    // If wakes is unchanged at the end, the paints came without the driver waking.
    const std::uint64_t wakes = frontEnd.session().driver().wakes();

    // A bare QTest click, with no sync() after it as click() would do.
    QTest::mouseClick(control<QPushButton>(game.title(), "Command4"), Qt::LeftButton);
    QWidget* level = widget(game.level(4));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_FALSE(widget(game.title())->isVisible());
    QCoreApplication::processEvents();  // what is already queued, no waiting

    // Removed before the stack-allocated filter goes out of scope.
    qApp->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(frontEnd.session().driver().wakes(), wakes);
}

// The guard's timing is the session's (tests/frontend); a mouse click on a
// widget goes through it.
TEST_F(Clicks, AMouseClickOnAWindowJustShownIsIgnored)
{
    constexpr runtime::Millis kInterval = 400;
    frontEnd.session().setFreshWindowInterval(kInterval);
    // The level opens at 1000 ms; a click at that same time falls inside the 400 ms interval,
    // while at 1400 ms it is accepted.
    wall = 1000;
    click(game.title(), "Command1");
    ASSERT_TRUE(game.level(1).visible());

    click(game.level(1), "Command5");
    EXPECT_FALSE(program().ended());
    wall = 1000 + kInterval;
    click(game.level(1), "Command5");
    EXPECT_TRUE(program().ended());
}

// Space and Enter must not click again whatever button was clicked last.
TEST_F(Clicks, KeysDoNotRepeatTheLastClickedButton)
{
    showLevel(1);
    int leftClicks = 0;
    game.level(1).leftButton->onClick = [&] { ++leftClicks; };
    QWidget* window = widget(game.level(1));
    QApplication::setActiveWindow(window);

    click(game.level(1), "Command1");
    ASSERT_EQ(leftClicks, 1);

    // Falls back to the window when nothing has focus.
    QWidget* keyTarget = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    // These keys can press a focused or default button; leftClicks staying at 1 shows none did.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(keyTarget, key);
    EXPECT_EQ(leftClicks, 1);
}

}  // namespace
}  // namespace ostravel::desktop::tests
