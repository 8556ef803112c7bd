#include "RecordJournal.h"

#include <string>

namespace ostravel::app {

void journalClicks(frontend::Session& session, sim::SessionRecord& record, records::RecordFile& file)
{
    session.watchClicks([&record, &file](runtime::Window&, runtime::Button&, bool scripted) {
        file.append(record.lastClickLine(), scripted);
    });
    session.records().watchRewritten([&record, &file] {
        // The clicks without their seed line: the journal has its own.
        const std::string clicks = record.clicksSoFar();
        file.rewrite(clicks.substr(clicks.find('\n') + 1));
    });
}

}  // namespace ostravel::app
