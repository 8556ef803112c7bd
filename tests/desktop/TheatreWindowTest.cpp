// The theatre's window on the desktop, offscreen: its keys, a drag on the
// timeline, the marks drawn where they fall, the time as m:ss.mmm, and the
// game's own windows still taking no keys.

#include "desktop/TheatreWindow.h"
#include "desktop/QtFrontEnd.h"
#include "frontend/theatre/Theatre.h"
#include "frontend/theatre/TheatreControls.h"
#include "screens/Game.h"
#include "sim/ByteSource.h"
#include "sim/DemoPilot.h"
#include "sim/DemoRun.h"
#include "sim/ScriptVocabulary.h"
#include "sim/Simulator.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace ostravel::desktop::tests {
namespace {

using frontend::Mark;
using frontend::Speed;
using runtime::Millis;

// The demo's game through LEVEL1 and LEVEL2 into LEVEL3, replayed in the
// theatre on a wall clock that stands still unless a test moves it.
class TheatreOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        frontEnd.session().setFreshWindowInterval(0);
        const sim::DemoRun demo = sim::runDemo(kSeed, 1, 40000);
        sim::StringSource text(demo.script);
        sim::ParsedScript parsed = sim::readScript(text, sim::Simulator::vocabulary());
        ASSERT_FALSE(parsed.error);
        level2At = demo.wins.at(0).shownNextAt;
        game.start();
        theatre().openReplay(game, std::move(parsed.events), {});
        frontEnd.session().start();
        frontEnd.showTheatre(theatre());
        theatre().seek(20000);
        theatre().pause();
    }

    frontend::Theatre& theatre()
    {
        if (theatre_ == nullptr)
            theatre_ = &frontend::Theatre::attachTo(frontEnd.session());
        return *theatre_;
    }
    TheatreWindow& window() { return *frontEnd.theatreWindow(); }
    Millis now() { return game.program().now(); }

    template <typename W = QWidget>
    W* part(const char* name)
    {
        return window().findChild<W*>(QString::fromLatin1(name));
    }

    static constexpr std::uint64_t kSeed = 1;
    Millis level2At = 0;
    Millis wall = 0;
    screens::Game game{kSeed};
    QtFrontEnd frontEnd{game.program(), [this] { return wall; }};

private:
    frontend::Theatre* theatre_ = nullptr;
};

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* typed;   // the character the key types, as Qt gives it
    const char* domKey;  // the page's name for the same key (KeyboardEvent.key)
    frontend::TheatreCommand command;
    const char* text;
    Millis now;  // from 20000, paused, at 1x
    bool paused;
    const char* speed;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

using frontend::TheatreCommand;

const KeyCase kKeyCases[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, " ", " ", TheatreCommand::PlayPause, "0:20.000", 20000, false, "1x"},
    {"Left", Qt::Key_Left, Qt::NoModifier, "", "ArrowLeft", TheatreCommand::SeekBack, "0:19.000", 19000, true, "1x"},
    {"Right", Qt::Key_Right, Qt::NoModifier, "", "ArrowRight", TheatreCommand::SeekForward, "0:21.000", 21000, true,
     "1x"},
    {"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, "", "ArrowLeft", TheatreCommand::SeekFarBack, "0:10.000", 10000,
     true, "1x"},
    {"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, "", "ArrowRight", TheatreCommand::SeekFarForward, "0:30.000",
     30000, true, "1x"},
    {"Comma", Qt::Key_Comma, Qt::NoModifier, ",", ",", TheatreCommand::StepBack, "0:19.983", 19983, true, "1x"},
    {"Period", Qt::Key_Period, Qt::NoModifier, ".", ".", TheatreCommand::StepForward, "0:20.017", 20017, true, "1x"},
    {"LeftBracket", Qt::Key_BracketLeft, Qt::NoModifier, "[", "[", TheatreCommand::Slower, "0:20.000", 20000, true,
     "0.5x"},
    {"RightBracket", Qt::Key_BracketRight, Qt::NoModifier, "]", "]", TheatreCommand::Faster, "0:20.000", 20000, true,
     "2x"},
};

class TheatreKeys : public TheatreOnScreen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TheatreKeys, DoWhatTheySayInTheTheatresWindow)
{
    const KeyCase& c = GetParam();
    QTest::keyClick(&window(), static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(now(), c.now);
    EXPECT_EQ(theatre().state().paused, c.paused);
    EXPECT_EQ(part<QLabel>("speed")->text().toStdString(), c.speed);
    EXPECT_EQ(part<QLabel>("time")->text().toStdString().substr(0, 8), c.text);
}

INSTANTIATE_TEST_SUITE_P(Keys, TheatreKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page looks its keys up in the same table by their DOM names: each key
// gives the same command there as in the desktop's window.
class TheatreKeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TheatreKeyNames, GiveTheSameCommandOnThePage)
{
    const KeyCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.typed));
    EXPECT_EQ(TheatreWindow::commandOf(event), c.command);
    EXPECT_EQ(frontend::theatreCommandOf(c.domKey, (c.modifiers & Qt::ShiftModifier) != 0), c.command);
}

INSTANTIATE_TEST_SUITE_P(Keys, TheatreKeyNames, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key of the table that the desktop has no case for here would be a key
// the page knows and the desktop may not.
TEST(TheatreKeyTable, EveryKeyAndShiftHasACase)
{
    for (const frontend::TheatreKey& key : frontend::kTheatreKeys) {
        for (const bool shift : {false, true}) {
            const TheatreCommand command = shift ? key.withShift : key.command;
            // The same command with or without Shift: one case covers both.
            const bool either = key.withShift == key.command;
            const bool covered = std::any_of(std::begin(kKeyCases), std::end(kKeyCases), [&](const KeyCase& c) {
                const bool caseShift = (c.modifiers & Qt::ShiftModifier) != 0;
                return c.domKey == key.name && c.command == command && (either || caseShift == shift);
            });
            EXPECT_TRUE(covered) << "'" << key.name << "'" << (shift ? " with Shift" : "");
        }
    }
}

// By the character typed: a layout that types "," or "]" on other keys
// steps and speeds up there, and a key that types another character, or
// none, does nothing, on the desktop as on the page.
TEST(TheatreKeyTable, GoesByTheCharacterTyped)
{
    struct Typed {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        std::optional<TheatreCommand> command;
    };
    const Typed cases[] = {
        {Qt::Key_M, Qt::NoModifier, ",", TheatreCommand::StepBack},
        {Qt::Key_Plus, Qt::ShiftModifier, "]", TheatreCommand::Faster},
        {Qt::Key_Comma, Qt::ShiftModifier, "<", std::nullopt},
        {Qt::Key_Period, Qt::KeypadModifier, ".", TheatreCommand::StepForward},
        {Qt::Key_Return, Qt::NoModifier, "\r", std::nullopt},
        {Qt::Key_Up, Qt::NoModifier, "", std::nullopt},
        {Qt::Key_A, Qt::NoModifier, "a", std::nullopt},
    };
    for (const Typed& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.typed));
        EXPECT_EQ(TheatreWindow::commandOf(event), c.command) << "'" << c.typed << "'";
        // A printable character is its own DOM name.
        if (static_cast<unsigned char>(*c.typed) > ' ') {
            EXPECT_EQ(frontend::theatreCommandOf(c.typed, (c.modifiers & Qt::ShiftModifier) != 0), c.command)
                << "'" << c.typed << "'";
        }
    }
}

// The game's windows take no keys: Space on LEVEL1 neither plays nor clicks.
TEST_F(TheatreOnScreen, TheGamesOwnWindowsTakeNoKeys)
{
    QWidget* level1 = frontEnd.widgetFor(game.level(1));
    ASSERT_NE(level1, nullptr);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Period, Qt::Key_Return})
        QTest::keyClick(level1, key);
    EXPECT_EQ(now(), 20000);
    EXPECT_TRUE(theatre().state().paused);
    EXPECT_TRUE(theatre().state().replaying);
}

// A press and a drag seek to the millisecond under the pointer, across a
// level change and back; the handle follows.
TEST_F(TheatreOnScreen, ADragOnTheTimelineSeeksWhereThePointerIs)
{
    auto* timeline = part<TimelineSlider>("timeline");
    ASSERT_NE(timeline, nullptr);
    timeline->resize(400, 28);
    const Millis length = theatre().state().length;
    const int y = timeline->height() / 2;
    const int early = timeline->xOf(level2At) - 40;
    const int late = timeline->xOf(level2At) + 40;
    QTest::mousePress(timeline, Qt::LeftButton, {}, QPoint(early, y));
    EXPECT_EQ(now(), timeline->timeAt(early));
    EXPECT_FALSE(game.level(2).visible());
    QMouseEvent move(QEvent::MouseMove, QPointF(late, y), timeline->mapToGlobal(QPointF(late, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(timeline, &move);
    EXPECT_EQ(now(), timeline->timeAt(late));
    EXPECT_GT(now(), level2At);
    EXPECT_TRUE(game.level(2).visible());
    QTest::mouseRelease(timeline, Qt::LeftButton, {}, QPoint(late, y));
    EXPECT_EQ(timeline->now(), now());
    // Past the right-hand end: the last millisecond a seek reaches.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, QPoint(timeline->width() + 50, y));
    EXPECT_EQ(now(), length);
    EXPECT_TRUE(theatre().state().paused);
}

// Each mark is drawn where its millisecond lies, in its colour: a level's
// opening above the track, its win below.
TEST_F(TheatreOnScreen, TheMarksAreDrawnWhereTheyFall)
{
    auto* timeline = part<TimelineSlider>("timeline");
    timeline->resize(400, 28);
    theatre().seek(theatre().state().length);
    const std::vector<Mark> marks = theatre().state().marks;
    ASSERT_EQ(timeline->marks(), marks);
    ASSERT_GE(marks.size(), 4u);
    EXPECT_EQ(marks[0], (Mark{Mark::Kind::Opened, sim::kDemoChoosesAt, 1}));
    EXPECT_EQ(marks[1], (Mark{Mark::Kind::Won, level2At, 1}));
    const QImage image = timeline->grab().toImage();
    const int middle = timeline->height() / 2;
    for (const Mark& mark : marks) {
        if (mark.kind == Mark::Kind::End)
            continue;
        const bool opened = mark.kind == Mark::Kind::Opened;
        const QColor colour = image.pixelColor(timeline->xOf(mark.at), opened ? middle - 6 : middle + 6);
        if (opened)
            EXPECT_GT(colour.blue(), 2 * colour.red()) << "level " << mark.level << " opens at " << mark.at;
        else
            EXPECT_GT(colour.green(), 2 * colour.red()) << "level " << mark.level << " won at " << mark.at;
    }
}

// Live play at a quarter of the speed: the window shows the rate and the
// time, and has no timeline to seek.
TEST(TheatreWindowLive, ShowsTheSpeedAndNoTimeline)
{
    Millis wall = 0;
    screens::Game game{3};
    QtFrontEnd frontEnd{game.program(), [&wall] { return wall; }};
    game.start();
    frontend::Theatre& theatre = frontend::Theatre::attachTo(frontEnd.session());
    theatre.setSpeed(Speed::quarter());
    frontEnd.session().start();
    frontEnd.showTheatre(theatre);
    TheatreWindow& window = *frontEnd.theatreWindow();
    EXPECT_EQ(window.findChild<QLabel*>("speed")->text().toStdString(), "0.25x");
    EXPECT_EQ(window.findChild<QLabel*>("time")->text().toStdString(), "0:00.000");
    EXPECT_FALSE(window.findChild<TimelineSlider*>("timeline")->isEnabled());
    EXPECT_FALSE(window.findChild<QToolButton*>("stepBack")->isEnabled());
    EXPECT_FALSE(window.findChild<QToolButton*>("slower")->isEnabled());
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(game.program().now(), 0);
}

// Its buttons do what its keys do, and none takes the keyboard.
TEST_F(TheatreOnScreen, ItsButtonsDoWhatItsKeysDoAndTakeNoFocus)
{
    for (const char* name : {"playPause", "stepBack", "stepForward", "slower", "faster"})
        EXPECT_EQ(part<QToolButton>(name)->focusPolicy(), Qt::NoFocus) << name;
    QTest::mouseClick(part<QToolButton>("stepForward"), Qt::LeftButton);
    EXPECT_EQ(now(), 20017);
    QTest::mouseClick(part<QToolButton>("faster"), Qt::LeftButton);
    EXPECT_EQ(theatre().state().speed, Speed::twice());
    QTest::mouseClick(part<QToolButton>("playPause"), Qt::LeftButton);
    EXPECT_FALSE(theatre().state().paused);
    // Closing the window plays on without it.
    theatre().pause();
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(theatre().state().paused);
}

}  // namespace
}  // namespace ostravel::desktop::tests
