#include "sim/SessionRecord.h"

#include "sim/Simulator.h"

#include <algorithm>
#include <sstream>

namespace ostravel::sim {

namespace {

std::string dumpAt(screens::Game& game, runtime::Millis at)
{
    std::ostringstream text;
    writeDump(game, text, at);
    return text.str();
}

}  // namespace

SessionRecord::SessionRecord(screens::Game& game, std::uint64_t seed) : game_(game), seed_(seed) {}

void SessionRecord::clickComing(const runtime::Window& window, const runtime::Button& button)
{
    const runtime::Program& program = game_.program();
    const runtime::Millis t = program.now();
    if (clicks_.empty() || clicks_.back().time != t) {
        // The ticks before t have run, those at t have not. A dump at t shows
        // the state after them; one at t - 1 shows exactly this. At t itself
        // when nothing can be due then.
        const runtime::Millis at = t == 0 || program.nextDue() > t ? t : t - 1;
        lastDump_ = dumpAt(game_, at);
        lastDumpAt_ = at;
        clicksBeforeLastDump_ = clicks_.size();
    }
    clicks_.push_back({t, window.name(), button.name()});
}

void SessionRecord::endingNow()
{
    runtime::Program& program = game_.program();
    if (program.ended())
        return;
    program.advanceTo(program.now());
    lastDump_ = dumpAt(game_, program.now());
    lastDumpAt_ = program.now();
    clicksBeforeLastDump_ = clicks_.size();
    endedOutside_ = true;
}

std::string SessionRecord::script()
{
    if (!game_.program().ended())
        endingNow();
    std::ostringstream out;
    out << "# An Ostravel session: replay it with ostravel --replay FILE, or ostravel-sim FILE.\n";
    out << "seed " << seed_ << '\n';
    for (std::size_t i = 0; i <= clicks_.size(); ++i) {
        if (i == clicksBeforeLastDump_ && lastDumpAt_ >= 0) {
            out << "# The game's last state, as the dump below shows it:\n";
            std::istringstream lines(lastDump_);
            for (std::string line; std::getline(lines, line);)
                out << "# " << line << '\n';
            out << lastDumpAt_ << " dump\n";
        }
        if (i < clicks_.size())
            out << clicks_[i].time << " click " << clicks_[i].window << ' ' << clicks_[i].button << '\n';
    }
    const runtime::Millis last = clicks_.empty() ? lastDumpAt_ : std::max(lastDumpAt_, clicks_.back().time);
    out << last << " end\n";
    return out.str();
}

}  // namespace ostravel::sim
