#pragma once

#include "frontend/session/Session.h"
#include "records/RecordFile.h"
#include "sim/SessionRecord.h"

#include <cstddef>

namespace ostravel::app {

// Keeps `file`'s journal in step with `record` while a session plays: once
// a step is over, the clicks it played go to the journal in one write, or,
// when a seek in the theatre rewrote clicks the journal holds, all of them
// replace it. A game killed at any moment thus leaves the session it played
// up to its last step, whatever seeks, pauses or takeovers came before.
class RecordJournal final : public frontend::SessionObserver {
public:
    // Attached to `session`, which keeps it. `record` and `file` must
    // outlive its play.
    static RecordJournal& attachTo(frontend::Session& session, sim::SessionRecord& record, records::RecordFile& file);

    RecordJournal(frontend::Session& session, sim::SessionRecord& record, records::RecordFile& file);

    // Gives the journal what the record gained since the last time. Steps
    // before the session starts (a seek to --at) tell no one: call it then.
    void commit();

    void stepped() override { commit(); }

private:
    sim::SessionRecord& record_;
    records::RecordFile& file_;
    std::size_t journaled_;  // the record's first clicks that the journal holds
    std::size_t unchanged_;  // of those, how many no rewrite since has touched
};

}  // namespace ostravel::app
