/*
 * Builds the plain-text dump of a game. The first line names every created window that is visible.
 * Then each created level screen gets one line with the hero's position and visibility, the
 * robot's position, the energy bar's width and visibility, the tick counter's caption, whether
 * game over shows, the enabled timers and the enabled move buttons. ListWriter joins each list
 * with commas and writes '-' from its destructor when nothing was added. Every line starts with
 * the same time text, taken from the program's clock or given by the caller.
 */
#include "sim/Dump.h"

#include "level/LevelScreen.h"

#include <string>

namespace ostravel::sim {

namespace {

// A comma-separated list, or "-" when it is empty.
class ListWriter {
public:
    explicit ListWriter(std::string& out) : out_(out) {}
    // This runs when the block holding the writer closes, so the '-' lands before whatever is
    // appended next. The braces around each writer below exist for this.
    ~ListWriter()
    {
        if (first_)
            out_ += '-';
    }
    ListWriter(const ListWriter&) = delete;
    ListWriter& operator=(const ListWriter&) = delete;

    void add(const std::string& item)
    {
        if (!first_)
            out_ += ',';
        out_ += item;
        first_ = false;
    }

private:
    std::string& out_;
    bool first_ = true;
};

void appendLevelLine(const level::LevelScreen& screen, const std::string& now, std::string& out)
{
    using std::to_string;
    const runtime::Box& hero = *screen.hero;
    const runtime::Box& robot = *screen.robot;
    const runtime::Box& bar = *screen.energyBar;
    out += now + ' ' + screen.name() + " H=" + to_string(hero.left) + ',' + to_string(hero.top) + ',' +
           to_string(int{hero.visible}) + " R=" + to_string(robot.left) + ',' + to_string(robot.top) +
           " E=" + to_string(bar.width) + ',' + to_string(int{bar.visible}) + " L2=" + screen.tickCounter->caption() +
           " L3=" + to_string(int{screen.gameOver->visible}) + " T=";
    {
        ListWriter timers(out);
        for (const auto& timer : screen.timers()) {
            if (timer->enabled())
                timers.add(timer->name());
        }
    }
    // The timers' writer has already been destroyed here, so an empty list's '-' comes before "
    // B=", not after it.
    out += " B=";
    {
        ListWriter buttons(out);
        for (const runtime::Button* button :
             {screen.leftButton, screen.rightButton, screen.stopButton, screen.jumpButton}) {
            if (button->enabled)
                buttons.add(button->name());
        }
    }
    out += '\n';
}

}  // namespace

std::string dumpText(const screens::Game& game)
{
    return dumpText(game, game.program().now());
}

std::string dumpText(const screens::Game& game, runtime::Millis shownTime)
{
    const runtime::Program& program = game.program();
    const std::string now = std::to_string(shownTime);
    std::string out = now + " shown ";
    {
        ListWriter shown(out);
        for (const runtime::Window* window : program.createdWindows()) {
            if (window->visible())
                shown.add(window->name());
        }
    }
    out += '\n';
    for (const runtime::Window* window : program.createdWindows()) {
        if (const auto* screen = dynamic_cast<const level::LevelScreen*>(window))
            appendLevelLine(*screen, now, out);
    }
    return out;
}

}  // namespace ostravel::sim
