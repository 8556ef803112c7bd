#pragma once

#include "runtime/Program.h"
#include "sim/Script.h"
#include "sim/SessionRecord.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ostravel::frontend {

// The one owner of a session's record while it plays: every click that
// reaches the game goes in as it lands, an end from outside is noted first,
// and a jump in time (a seek in the theatre) rewrites the clicks. Whoever
// keeps a copy click by click (a journal) watches it.
class RecordKeeper {
public:
    // Every click from now on goes into `record`, which must outlive the keeping.
    void keep(sim::SessionRecord& record) { record_ = &record; }
    sim::SessionRecord* record() const { return record_; }

    // A click is about to reach the program, the clock at its millisecond.
    void clickComing(const runtime::Window& window, const runtime::Button& button)
    {
        if (record_ != nullptr)
            record_->clickComing(window, button);
    }
    // The program is about to end other than by a click.
    void endingNow()
    {
        if (record_ != nullptr)
            record_->endingNow();
    }

    std::size_t clickCount() const { return record_ != nullptr ? record_->clickCount() : 0; }
    // Keeps the first `kept` clicks and adds `added` after them, click lines
    // the session passed without playing; the watcher hears of it when that
    // changed anything.
    void rewrite(std::size_t kept, const std::vector<const sim::ScriptEvent*>& added);

    // Told when the clicks have been rewritten rather than added to, with
    // how many of the first ones stayed as they were: a copy must hold the
    // record's clicks from there on instead of its own.
    void watchRewritten(std::function<void(std::size_t kept)> watcher) { rewritten_ = std::move(watcher); }

private:
    sim::SessionRecord* record_ = nullptr;
    std::function<void(std::size_t)> rewritten_;
};

}  // namespace ostravel::frontend
