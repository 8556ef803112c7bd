// The widgets follow the model: every kind of change shows, values far out of
// range are held in range, and a sync touches only the widgets that changed.

#include "GameOnScreen.h"

#include "frontend/mirror/PixelGeometry.h"

#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>

#include <functional>
#include <limits>

namespace ostravel::desktop::tests {
namespace {

using frontend::kPixelLimit;
using runtime::Twips;

class WidgetSync : public GameOnScreen {
protected:
    // Runs the shared fixture's setup first and then shows level 1, so every test starts with that
    // level's widgets on screen and screen() returns its model.
    void SetUp() override
    {
        GameOnScreen::SetUp();
        showLevel(1);
    }

    level::LevelScreen& screen() { return game.level(1); }
};

TEST_F(WidgetSync, BoxesDrivenToExtremePositionsStayWithinTheLimit)
{
    struct Case {
        Twips left;
        Twips top;
        int x;
        int y;
    };
    // Each axis is clamped on its own. A position of ±10^12 twips lands on ±kPixelLimit, while 240
    // and 4320 twips, which are in range, map to pixels 16 and 288: fifteen twips to a pixel.
    const Case cases[] = {
        {1'000'000'000'000, 1'000'000'000'000, kPixelLimit, kPixelLimit},
        {-1'000'000'000'000, -1'000'000'000'000, -kPixelLimit, -kPixelLimit},
        {240, 1'000'000'000'000, 16, kPixelLimit},
        {-1'000'000'000'000, 4320, -kPixelLimit, 288},
    };
    QWidget* hero = control(screen(), "Picture1");
    QWidget* robot = control(screen(), "Picture3");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << ',' << c.top);
        // Hero and robot are moved to the same place, so both widgets must end up at the same
        // clamped point.
        screen().hero->move(c.left, c.top);
        screen().robot->move(c.left, c.top);
        frontEnd.session().sync();
        EXPECT_EQ(hero->pos(), QPoint(c.x, c.y));
        // Only the position is clamped; the hero's size stays 64 by 64.
        EXPECT_EQ(hero->size(), QSize(64, 64));
        EXPECT_EQ(robot->pos(), QPoint(c.x, c.y));
        EXPECT_EQ(widget(screen())->childAt(40, 300), nullptr) << "nothing wrapped round into view";
    }
}

// Counts, per widget, the events that a change of geometry, visibility,
// enabled state, font, palette or title sends.
class ChangeCounter : public QObject {
public:
    explicit ChangeCounter(QWidget* window)
    {
        // Filters are installed once, here, so widgets created after construction are not watched.
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    int total() const
    {
        int sum = 0;
        for (int n : counts)
            sum += n;
        return sum;
    }

    // Keyed by object name, so widgets that share a name share one count. A key exists only once
    // its widget has received a counted event.
    QMap<QString, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            ++counts[watched->objectName()];
            break;
        default:
            break;
        }
        // Returning false lets every event go on to its widget, so counting never changes what the
        // widgets do.
        return false;
    }
};

TEST_F(WidgetSync, AnUnchangedModelTouchesNoWidget)
{
    ChangeCounter counter(widget(screen()));
    frontEnd.session().sync();
    frontEnd.session().sync();
    // Two syncs of an unchanged model must send no counted event. On failure, the message names
    // the first widget, in name order, that received one.
    EXPECT_EQ(counter.total(), 0) << counter.counts.firstKey().toStdString();
}

TEST_F(WidgetSync, MovingOneBoxMovesThatWidgetAlone)
{
    ChangeCounter counter(widget(screen()));
    // Fifteen twips is one pixel here, so this move takes the hero widget's x to 17 and sends it a
    // single Move, with no Resize.
    screen().hero->move(screen().hero->left + 15, screen().hero->top);
    frontEnd.session().sync();
    EXPECT_EQ(counter.counts.value("Picture1"), 1);
    EXPECT_EQ(counter.total(), 1);
    EXPECT_EQ(control(screen(), "Picture1")->x(), 17);

    // Less than a pixel: the rectangle on screen is the same, so nothing happens.
    screen().hero->move(screen().hero->left + 7, screen().hero->top);
    // The total staying at 1 shows that this sync sent no further Move.
    frontEnd.session().sync();
    EXPECT_EQ(counter.total(), 1);
}

TEST_F(WidgetSync, ACounterTickingOnChangesOnlyItsText)
{
    ChangeCounter counter(widget(screen()));
    screen().tickCounter->setNumber(12345);
    frontEnd.session().sync();
    EXPECT_EQ(control<QLabel>(screen(), "Label2")->text(), "12345");
    // Text changes are not among the filtered event types, so the label's new text shows while the
    // count stays at zero.
    EXPECT_EQ(counter.total(), 0);
}

// One kind of change: a name for the trace, a change to the level model, and a check on the window
// that must turn true once synced.
struct ModelChange {
    const char* what;
    std::function<void(level::LevelScreen&)> change;
    std::function<bool(QWidget* window)> shows;
};

TEST_F(WidgetSync, EveryKindOfChangeReachesTheScreen)
{
    // Sizes go through the same scale: an energy bar 300 twips wide becomes a widget 20 pixels
    // wide.
    const ModelChange changes[] = {
        {"button caption", [](auto& s) { s.jumpButton->caption = "Hop"; },
         [](QWidget* w) { return w->findChild<QPushButton*>("Command4")->text() == "Hop"; }},
        {"button disabled", [](auto& s) { s.stopButton->enabled = false; },
         [](QWidget* w) { return !w->findChild<QPushButton*>("Command3")->isEnabled(); }},
        {"button hidden", [](auto& s) { s.rightButton->visible = false; },
         [](QWidget* w) { return w->findChild<QPushButton*>("Command2")->isHidden(); }},
        {"label shown", [](auto& s) { s.gameOver->visible = true; },
         [](QWidget* w) { return w->findChild<QLabel*>("Label3")->isVisible(); }},
        {"label text", [](auto& s) { s.energyCaption->setCaption("POWER"); },
         [](QWidget* w) { return w->findChild<QLabel*>("Label1")->text() == "POWER"; }},
        {"label colours",
         [](auto& s) {
             s.energyCaption->background = runtime::Colour::rgb(1, 2, 3);
             s.energyCaption->foreground = runtime::Colour::rgb(4, 5, 6);
         },
         [](QWidget* w) {
             const QPalette p = w->findChild<QLabel*>("Label1")->palette();
             return p.color(QPalette::Window) == QColor(1, 2, 3) && p.color(QPalette::WindowText) == QColor(4, 5, 6);
         }},
        {"box resized", [](auto& s) { s.energyBar->width = 300; },
         [](QWidget* w) { return w->findChild<QWidget*>("Picture4")->width() == 20; }},
        {"box hidden", [](auto& s) { s.robot->visible = false; },
         [](QWidget* w) { return w->findChild<QWidget*>("Picture3")->isHidden(); }},
        {"box colour", [](auto& s) { s.floor->colour = runtime::Colour::rgb(0, 0, 255); },
         [](QWidget* w) {
             return w->findChild<QWidget*>("Picture2")->grab().toImage().pixel(300, 40) == qRgb(0, 0, 255);
         }},
        {"box picture removed", [](auto& s) { s.hero->picture = nullptr; },
         [](QWidget* w) {
             const QImage shown = w->findChild<QWidget*>("Picture1")->grab().toImage();
             return shown.pixel(0, 0) == shown.pixel(32, 32);
         }},
        {"window caption", [](auto& s) { s.caption = "Renamed"; },
         [](QWidget* w) { return w->windowTitle() == "Renamed"; }},
        {"window hidden", [this](auto& s) { program().hide(s); }, [](QWidget* w) { return w->isHidden(); }},
    };
    for (const ModelChange& c : changes) {
        SCOPED_TRACE(c.what);
        // Changes pile up on the same screen in table order, and each check must fail before its
        // change, so a pass proves that the sync made it. The window is hidden last because 'label
        // shown' tests isVisible, which needs a visible window.
        ASSERT_FALSE(c.shows(widget(screen()))) << "already so before the change";
        c.change(screen());
        frontEnd.session().sync();
        EXPECT_TRUE(c.shows(widget(screen())));
    }
}

}  // namespace
}  // namespace ostravel::desktop::tests
