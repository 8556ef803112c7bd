// The mirror on fake peers: what every binding gets from it, checked once
// here rather than per toolkit: the order of a control's changes, the rule
// for windows out of view, when a label's text is fitted again, where each
// control's peer is made, which window goes on top, and where presses and
// clicks go.

#include "frontend/mirror/Mirror.h"
#include "frontend/theatre/Theatre.h"
#include "support/FakeWakeTimer.h"

#include "screens/Game.h"
#include "sim/ByteSource.h"
#include "sim/Script.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {
namespace {

using runtime::Millis;

// Peers that write what they are asked to do into one log, each line
// "<window>.<control> <call>" or "<window> <call>". What every sync asks
// (syncLook, syncDetails) is not written.
class LoggingControl final : public ControlPeer {
public:
    LoggingControl(std::vector<std::string>& log, std::string name, std::function<void()> click)
        : onClick(std::move(click)), log_(log), name_(std::move(name))
    {
    }

    void place(const PixelRect& rect) override
    {
        write("place " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) +
              "x" + std::to_string(rect.height));
    }
    void show(bool visible) override { write(visible ? "show" : "hide"); }
    void syncDetails() override {}
    void setText(const std::string& text) override { write("text " + text); }
    void setFont(const runtime::Font& font) override { write("font " + std::to_string(font.pointSize)); }
    void fitText(const runtime::Font& font) override { write("fit " + std::to_string(font.pointSize)); }
    void press(Millis duration) override { write("press " + std::to_string(duration)); }

    const std::string& name() const { return name_; }
    std::function<void()> onClick;

private:
    void write(const std::string& call) { log_.push_back(name_ + " " + call); }

    std::vector<std::string>& log_;
    std::string name_;
};

class LoggingWindow final : public WindowPeer {
public:
    LoggingWindow(std::vector<std::string>& log, std::string name, std::map<std::string, LoggingControl*>& controls)
        : log_(log), name_(std::move(name)), controls_(controls)
    {
    }

    void syncLook() override {}
    void show(bool again) override { log_.push_back(name_ + (again ? " show again" : " show")); }
    void hide() override { log_.push_back(name_ + " hide"); }
    std::unique_ptr<ControlPeer> makePeer(const runtime::Control& control, ControlPeer* parent,
                                          std::function<void()> onClick) override
    {
        const std::string in = parent != nullptr ? static_cast<LoggingControl*>(parent)->name() : name_;
        auto peer = std::make_unique<LoggingControl>(log_, name_ + "." + control.name(), std::move(onClick));
        log_.push_back(peer->name() + " made in " + in);
        controls_[peer->name()] = peer.get();
        return peer;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::map<std::string, LoggingControl*>& controls_;
};

// A binding of logging peers on a wall clock the test moves. A window is out
// of view while its name is in `covered`.
class LoggingMirror final : public Mirror {
public:
    explicit LoggingMirror(runtime::Program& program) : Mirror(program) { openSession(clock_, timer_, 0); }

    // The log's lines for one window or control, in order.
    std::vector<std::string> linesOf(const std::string& name) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : log) {
            if (line.starts_with(name + " "))
                lines.push_back(line.substr(name.size() + 1));
        }
        return lines;
    }

    std::string top() const { return topmost() != nullptr ? topmost()->window().name() : ""; }

    Millis wall = 0;
    std::vector<std::string> log;
    std::set<std::string> covered;
    std::map<std::string, LoggingControl*> controls;

private:
    std::unique_ptr<WindowPeer> makeWindowPeer(runtime::Window& window) override
    {
        log.push_back(window.name() + " made");
        return std::make_unique<LoggingWindow>(log, window.name(), controls);
    }
    bool inView(const WindowMirror& window) const override { return covered.count(window.window().name()) == 0; }
    void thinkAfterPaint() override {}

    FunctionWallClock clock_{[this] { return wall; }};
    support::FakeWakeTimer timer_;
};

class MirrorOnGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        mirror.session().start();
    }

    void showLevel(int number)
    {
        game.program().show(game.level(number));
        mirror.session().sync();
    }

    screens::Game game{1};
    LoggingMirror mirror{game.program()};
};

TEST_F(MirrorOnGame, MakesEachPeerInTheModelsOrderInsideItsParent)
{
    showLevel(2);
    std::vector<std::string> made;
    for (const std::string& line : mirror.log) {
        if (line.starts_with("LEVEL2.") && line.find(" made in ") != std::string::npos)
            made.push_back(line);
    }
    std::vector<std::string> expected;
    for (const auto& control : game.level(2).controls()) {
        const std::string in = control->parent != nullptr ? "LEVEL2." + control->parent->name() : "LEVEL2";
        expected.push_back("LEVEL2." + control->name() + " made in " + in);
    }
    EXPECT_EQ(made, expected);
    EXPECT_NE(std::find(made.begin(), made.end(), "LEVEL2.Command5 made in LEVEL2.Picture2"), made.end())
        << "Quit lies inside the floor from the second level on";
}

TEST_F(MirrorOnGame, AControlIsPlacedBeforeItIsShownAndALabelFittedBeforeThat)
{
    EXPECT_EQ(mirror.linesOf("Form1.Label1"), (std::vector<std::string>{"made in Form1", "place 8,408 49x17",
                                                                        "text Level", "font 12", "fit 12", "show"}));
    EXPECT_EQ(mirror.linesOf("Form1.Command1"),
              (std::vector<std::string>{"made in Form1", "place 80,400 57x33", "show"}));

    // Moved and shown in one step: it never shows up where it was.
    showLevel(1);
    runtime::Box& hero = *game.level(1).hero;
    hero.visible = false;
    mirror.session().sync();
    mirror.log.clear();
    hero.move(hero.left + 150, hero.top);
    hero.visible = true;
    mirror.session().sync();
    EXPECT_EQ(mirror.linesOf("LEVEL1.Picture1"), (std::vector<std::string>{"place 26,288 64x64", "show"}));
}

TEST_F(MirrorOnGame, AnUnchangedModelAsksThePeersNothing)
{
    showLevel(1);
    mirror.log.clear();
    mirror.session().sync();
    mirror.session().sync();
    EXPECT_EQ(mirror.log, std::vector<std::string>{});
}

struct RefitCase {
    const char* name;
    std::function<void(runtime::Label&)> change;
    std::vector<std::string> calls;

    friend void PrintTo(const RefitCase& c, std::ostream* os) { *os << c.name; }
};

class LabelRefit : public MirrorOnGame, public ::testing::WithParamInterface<RefitCase> {};

TEST_P(LabelRefit, FollowsItsWidthTextAndFontOnly)
{
    showLevel(1);
    runtime::Label& counter = *game.level(1).tickCounter;
    mirror.log.clear();
    GetParam().change(counter);
    mirror.session().sync();
    EXPECT_EQ(mirror.linesOf("LEVEL1.Label2"), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LabelRefit,
    ::testing::Values(RefitCase{"Text", [](runtime::Label& l) { l.setNumber(12345); }, {"text 12345", "fit 24"}},
                      RefitCase{"Font", [](runtime::Label& l) { l.font.pointSize = 12; }, {"font 12", "fit 12"}},
                      RefitCase{"Width", [](runtime::Label& l) { l.width += 150; }, {"place 456,24 131x33", "fit 24"}},
                      RefitCase{"LessThanAPixelWider", [](runtime::Label& l) { l.width += 14; }, {}},
                      RefitCase{
                          "Moved", [](runtime::Label& l) { l.move(l.left + 150, l.top); }, {"place 466,24 121x33"}},
                      RefitCase{"Colours",
                                [](runtime::Label& l) {
                                    l.background = runtime::Colour::rgb(1, 2, 3);
                                    l.alignment = runtime::Alignment::Left;
                                },
                                {}},
                      RefitCase{"Hidden", [](runtime::Label& l) { l.visible = false; }, {"hide"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A won level runs on under the next one; nobody sees its controls until it
// is back in view, and then they catch up before anything is painted.
TEST_F(MirrorOnGame, OutOfViewAWindowsControlsWaitAndCatchUpInOneSync)
{
    showLevel(1);
    mirror.covered.insert("LEVEL1");
    mirror.log.clear();
    runtime::Box& robot = *game.level(1).robot;
    robot.move(robot.left + 300, robot.top);
    robot.visible = false;
    game.level(1).gameOver->visible = true;
    mirror.session().sync();
    EXPECT_EQ(mirror.log, std::vector<std::string>{});

    robot.visible = true;
    mirror.covered.clear();
    mirror.session().sync();
    EXPECT_EQ(mirror.linesOf("LEVEL1.Picture3").front().substr(0, 6), "place ");
    EXPECT_EQ(mirror.linesOf("LEVEL1.Picture3").size(), 1u) << "shown before, shown now";
    EXPECT_EQ(mirror.linesOf("LEVEL1.Label3"), std::vector<std::string>{"show"});
}

TEST_F(MirrorOnGame, OutOfViewAWindowItselfStillFollows)
{
    showLevel(1);
    mirror.covered.insert("LEVEL1");
    mirror.log.clear();
    game.program().hide(game.level(1));
    mirror.session().sync();
    game.program().show(game.level(1));
    mirror.session().sync();
    EXPECT_EQ(mirror.linesOf("LEVEL1"), (std::vector<std::string>{"hide", "show again"}));
}

TEST_F(MirrorOnGame, AWindowShownGoesOnTopOfThoseShownBefore)
{
    EXPECT_EQ(mirror.top(), "Form1");
    game.title().findButton("Command1")->onClick();  // LEVEL1, and the title hidden
    mirror.session().sync();
    EXPECT_EQ(mirror.top(), "LEVEL1");
    game.level(1).showNextScreen();
    mirror.session().sync();
    EXPECT_EQ(mirror.top(), "LEVEL2");
    game.program().show(game.level(1));  // already shown: it stays under
    mirror.session().sync();
    EXPECT_EQ(mirror.top(), "LEVEL2");
    game.program().hide(game.level(2));
    mirror.session().sync();
    EXPECT_EQ(mirror.top(), "LEVEL1");
    game.program().show(game.level(2));
    mirror.session().sync();
    EXPECT_EQ(mirror.top(), "LEVEL2");
    EXPECT_EQ(mirror.linesOf("LEVEL2"), (std::vector<std::string>{"made", "show", "hide", "show again"}));
    game.program().hide(game.level(1));
    game.program().hide(game.level(2));
    mirror.session().sync();
    EXPECT_EQ(mirror.top(), "");
}

// A seek back to before a window first showed takes it back: hidden, its
// peers kept; shown again, it is a first showing, on top, laid out anew.
TEST_F(MirrorOnGame, AWindowASeekTakesBackShowsNextAsForTheFirstTime)
{
    sim::StringSource script("500 click Form1 Command4\n600 click LEVEL4 Command2\n3000 end\n");
    sim::ParsedScript parsed = sim::readScript(script, sim::Simulator::vocabulary());
    ASSERT_FALSE(parsed.error);
    Theatre& theatre = Theatre::attachTo(mirror.session());
    theatre.openReplay(game, std::move(parsed.events), {});
    mirror.wall = 2000;
    mirror.session().wake();
    ASSERT_EQ(mirror.top(), "LEVEL4");

    mirror.log.clear();
    theatre.seek(100);
    EXPECT_EQ(mirror.linesOf("LEVEL4"), std::vector<std::string>{"hide"});
    EXPECT_EQ(mirror.top(), "Form1");
    theatre.seek(550);
    EXPECT_EQ(mirror.linesOf("LEVEL4"), (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(mirror.top(), "LEVEL4");
    for (const std::string& line : mirror.log)
        EXPECT_EQ(line.find(" made"), std::string::npos) << line;
    // The hero is back where the level starts him, as the peer shows it.
    const std::vector<std::string> hero = mirror.linesOf("LEVEL4.Picture1");
    ASSERT_FALSE(hero.empty());
    EXPECT_EQ(hero.back(), "place " + std::to_string(game.level(4).hero->left / 15) + "," +
                               std::to_string(game.level(4).hero->top / 15) + " 64x64");
}

// Both windows have a Command1: a press goes to the one the session names,
// and a click on a peer to that peer's own button.
TEST_F(MirrorOnGame, PressesAndClicksGoToTheirOwnWindowsButtons)
{
    sim::StringSource script("0 click Form1 Command4\n10 click LEVEL4 Command1\n");
    sim::ParsedScript parsed = sim::readScript(script, sim::Simulator::vocabulary());
    ASSERT_FALSE(parsed.error);
    Theatre::attachTo(mirror.session()).openReplay(game, std::move(parsed.events), {});
    mirror.wall = 20;
    mirror.session().wake();
    for (const char* control : {"Form1.Command4", "LEVEL4.Command1"})
        EXPECT_EQ(mirror.linesOf(control).back(), "press 150") << control;
    for (const std::string& line : mirror.linesOf("Form1.Command1"))
        EXPECT_NE(line, "press 150");

    mirror.controls.at("LEVEL4.Command5")->onClick();
    EXPECT_TRUE(game.program().ended());
}

}  // namespace
}  // namespace ostravel::frontend::tests
