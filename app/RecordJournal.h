#pragma once

#include "frontend/session/Session.h"
#include "records/RecordFile.h"
#include "sim/SessionRecord.h"

namespace ostravel::app {

// Keeps `file`'s journal in step with `record` while `session` plays: each
// click appended as it lands, and all of them written again when a seek in
// the theatre rewrote them, so that a game killed after taking over from a
// replay leaves the session it played, not the replay's. All three must
// outlive the session's play.
void journalClicks(frontend::Session& session, sim::SessionRecord& record, records::RecordFile& file);

}  // namespace ostravel::app
