#include "sim/SessionRecord.h"

#include "sim/Dump.h"

#include <algorithm>

namespace ostravel::sim {

SessionRecord::SessionRecord(screens::Game& game, std::uint64_t seed) : game_(game), seed_(seed)
{
}

void SessionRecord::clickComing(const runtime::Window& window, const runtime::Button& button)
{
    const runtime::Program& program = game_.program();
    const runtime::Millis t = program.now();
    if (clicks_.empty() || clicks_.back().time != t) {
        // The ticks before t have run, those at t have not. A dump at t shows
        // the state after them; one at t - 1 shows exactly this. At t itself
        // when nothing can be due then.
        const runtime::Millis at = t == 0 || program.nextDue() > t ? t : t - 1;
        lastDump_ = dumpText(game_, at);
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
    lastDump_ = dumpText(game_);
    lastDumpAt_ = program.now();
    clicksBeforeLastDump_ = clicks_.size();
}

void SessionRecord::keepClicks(std::size_t count)
{
    if (count >= clicks_.size())
        return;
    clicks_.resize(count);
    // The last state noted came after clicks now gone: the next click or the
    // end notes it afresh.
    if (clicksBeforeLastDump_ > count) {
        clicksBeforeLastDump_ = count;
        lastDumpAt_ = -1;
        lastDump_.clear();
    }
}

void SessionRecord::addClick(runtime::Millis time, std::string window, std::string button)
{
    clicks_.push_back({time, std::move(window), std::move(button)});
}

std::string SessionRecord::clicksSoFar() const
{
    std::string script = "seed " + std::to_string(seed_) + '\n';
    for (const Click& click : clicks_)
        script += clickLine(click);
    return script;
}

std::string SessionRecord::lastClickLine() const
{
    return clicks_.empty() ? std::string() : clickLine(clicks_.back());
}

std::string SessionRecord::clickLine(const Click& click)
{
    return std::to_string(click.time) + " click " + click.window + ' ' + click.button + '\n';
}

std::string SessionRecord::script()
{
    if (!game_.program().ended())
        endingNow();
    std::string out = std::string(kFirstLine) + '\n';
    out += "seed " + std::to_string(seed_) + '\n';
    for (std::size_t i = 0; i <= clicks_.size(); ++i) {
        if (i == clicksBeforeLastDump_ && lastDumpAt_ >= 0) {
            out += "# The game's last state, as the dump below shows it:\n";
            for (std::size_t start = 0; start < lastDump_.size();) {
                const std::size_t end = lastDump_.find('\n', start);
                out += "# " + lastDump_.substr(start, end - start) + '\n';
                start = end == std::string::npos ? lastDump_.size() : end + 1;
            }
            out += std::to_string(lastDumpAt_) + " dump\n";
        }
        if (i < clicks_.size())
            out += clickLine(clicks_[i]);
    }
    const runtime::Millis last = clicks_.empty() ? lastDumpAt_ : std::max(lastDumpAt_, clicks_.back().time);
    out += std::to_string(last) + " end\n";
    return out;
}

}  // namespace ostravel::sim
