// A replay that clicks a button tens of thousands of times in one
// millisecond: each button is shown pressed with one timer of its own, so
// the event loop stays free, and comes up again once.

#include "desktop/ControlViews.h"
#include "desktop/QtFrontEnd.h"
#include "frontend/session/Session.h"
#include "frontend/theatre/Theatre.h"
#include "screens/Game.h"
#include "sim/ByteSource.h"
#include "sim/Simulator.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ostravel::desktop::tests {
namespace {

using runtime::Millis;

// Counts the timer events the whole application delivers.
class TimerEvents final : public QObject {
public:
    TimerEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    TimerEvents(const TimerEvents&) = delete;
    TimerEvents& operator=(const TimerEvents&) = delete;
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Timer ? 1 : 0;
        return false;
    }
};

constexpr int kClicks = 45000;
// Longer than a press is shown, and the frames on a clock that stands still
// meanwhile wake the driver a few dozen times at most.
constexpr int kWaitMs = 3 * frontend::Session::kPressDuration;
constexpr int kFewTimerEvents = 200;

struct Flood : ::testing::Test {
    void SetUp() override
    {
        frontEnd.session().setFreshWindowInterval(0);
        std::string script = "0 click Form1 Command7\n";
        for (int i = 0; i < kClicks / 2; ++i)
            script += "100 click LEVEL7 Command2\n100 click LEVEL7 Command3\n";
        sim::StringSource text(script);
        sim::ParsedScript parsed = sim::readScript(text, sim::Simulator::vocabulary());
        ASSERT_FALSE(parsed.error);
        game.start();
        frontend::Theatre::attachTo(frontEnd.session()).openReplay(game, std::move(parsed.events), {});
        frontEnd.session().start();
    }

    QPushButton* push(const char* name)
    {
        QWidget* level7 = frontEnd.widgetFor(game.level(7));
        return level7 != nullptr ? level7->findChild<QPushButton*>(name) : nullptr;
    }

    Millis wall = 0;
    screens::Game game{1};
    QtFrontEnd frontEnd{game.program(), [this] { return wall; }};
};

TEST_F(Flood, OfClicksInOneMillisecondShowsEachButtonPressedWithOneTimer)
{
    wall = 101;
    frontEnd.session().wake();
    ASSERT_EQ(game.program().now(), 101);
    ASSERT_NE(push("Command2"), nullptr);
    EXPECT_TRUE(push("Command2")->isDown());
    EXPECT_TRUE(push("Command3")->isDown());
    TimerEvents timers;
    QTest::qWait(kWaitMs);
    EXPECT_LT(timers.count, kFewTimerEvents);
    EXPECT_FALSE(push("Command2")->isDown());
    EXPECT_FALSE(push("Command3")->isDown());
}

// A button's view alone, asked to show a press again and again: the press
// is held on, not queued, and is over once.
TEST_F(Flood, OfPressesOnAButtonsViewHoldsItDownAndLetsItUpOnce)
{
    wall = 50;
    frontEnd.session().wake();
    runtime::Button* button = game.level(7).findButton("Command4");
    ASSERT_NE(button, nullptr);
    QWidget parent;
    int over = 0;
    const std::unique_ptr<ControlView> view = makeControlView(*button, &parent, {}, [&over] { ++over; });
    auto* push = qobject_cast<QPushButton*>(view->widget());
    ASSERT_NE(push, nullptr);
    TimerEvents timers;
    for (int i = 0; i < kClicks; ++i)
        view->press(frontend::Session::kPressDuration);
    EXPECT_TRUE(push->isDown());
    QTest::qWait(kWaitMs);
    EXPECT_LT(timers.count, kFewTimerEvents);
    EXPECT_FALSE(push->isDown());
    EXPECT_EQ(over, 1);
}

}  // namespace
}  // namespace ostravel::desktop::tests
