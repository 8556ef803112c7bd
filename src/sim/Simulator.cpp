#include "sim/Simulator.h"

#include <memory>

namespace ostravel::sim {

namespace {

// A comma-separated list, or "-" when it is empty.
class ListWriter {
public:
    explicit ListWriter(std::ostream& out) : out_(out) {}
    ~ListWriter()
    {
        if (first_)
            out_ << '-';
    }
    ListWriter(const ListWriter&) = delete;
    ListWriter& operator=(const ListWriter&) = delete;

    void add(const std::string& item)
    {
        if (!first_)
            out_ << ',';
        out_ << item;
        first_ = false;
    }

private:
    std::ostream& out_;
    bool first_ = true;
};

void writeLevelLine(const level::LevelScreen& screen, runtime::Millis now, std::ostream& out)
{
    const runtime::Box& hero = *screen.hero;
    const runtime::Box& robot = *screen.robot;
    const runtime::Box& bar = *screen.energyBar;
    out << now << ' ' << screen.name() << " H=" << hero.left << ',' << hero.top << ',' << int{hero.visible}
        << " R=" << robot.left << ',' << robot.top << " E=" << bar.width << ',' << int{bar.visible}
        << " L2=" << screen.tickCounter->caption() << " L3=" << int{screen.gameOver->visible} << " T=";
    {
        ListWriter timers(out);
        for (const auto& timer : screen.timers()) {
            if (timer->enabled())
                timers.add(timer->name());
        }
    }
    out << " B=";
    {
        ListWriter buttons(out);
        for (const runtime::Button* button :
             {screen.leftButton, screen.rightButton, screen.stopButton, screen.jumpButton}) {
            if (button->enabled)
                buttons.add(button->name());
        }
    }
    out << '\n';
}

}  // namespace

void writeDump(screens::Game& game, std::ostream& out)
{
    const runtime::Program& program = game.program();
    const runtime::Millis now = program.now();
    out << now << " shown ";
    {
        ListWriter shown(out);
        for (const runtime::Window* window : program.createdWindows()) {
            if (window->visible())
                shown.add(window->name());
        }
    }
    out << '\n';
    for (const runtime::Window* window : program.createdWindows()) {
        if (const auto* screen = dynamic_cast<const level::LevelScreen*>(window))
            writeLevelLine(*screen, now, out);
    }
}

const ScriptVocabulary& Simulator::vocabulary()
{
    // A game of its own with every window built: the names come from the
    // windows themselves.
    static const std::unique_ptr<screens::Game> probe = [] {
        auto game = std::make_unique<screens::Game>();
        for (runtime::Window* window : game->program().declaredWindows())
            game->program().show(*window);
        return game;
    }();
    static const ScriptVocabulary names{
        [](std::string_view window) { return probe->program().find(window) != nullptr; },
        [](std::string_view window, std::string_view button) {
            const runtime::Window* found = probe->program().find(window);
            return found != nullptr && found->findButton(button) != nullptr;
        },
    };
    return names;
}

Simulator::Simulator(std::uint64_t seed) : game_(seed)
{
    game_.start();
}

void Simulator::click(const ScriptEvent& event)
{
    runtime::Window* window = game_.program().find(event.window);
    if (window == nullptr || !window->created())
        return;
    if (runtime::Button* button = window->findButton(event.control))
        game_.program().click(*window, *button);
}

void Simulator::run(const std::vector<ScriptEvent>& events, std::ostream& out)
{
    runtime::Program& program = game_.program();
    std::size_t i = 0;
    while (i < events.size()) {
        const runtime::Millis time = events[i].time;
        std::size_t groupEnd = i;
        while (groupEnd < events.size() && events[groupEnd].time == time)
            ++groupEnd;

        program.advanceUpTo(time);
        for (std::size_t k = i; k < groupEnd; ++k) {
            if (events[k].kind == ScriptEvent::Kind::Click)
                click(events[k]);
            if (program.ended()) {
                out << time << " ended\n";
                return;
            }
        }
        program.advanceTo(time);
        for (std::size_t k = i; k < groupEnd; ++k) {
            if (events[k].kind == ScriptEvent::Kind::Dump)
                writeDump(game_, out);
            if (events[k].kind == ScriptEvent::Kind::End)
                return;
        }
        i = groupEnd;
    }
}

}  // namespace ostravel::sim
