/*
 * Mirrors a session record's clicks into a record file after each step. A rewrite watcher lowers
 * unchanged_, and commit() either rewrites every click line or appends only the new ones, then
 * resets both counters.
 */
#include "RecordJournal.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace ostravel::app {

namespace {

// Larger than any kept count, so it means no rewrite since the last commit.
constexpr std::size_t kAllKept = std::numeric_limits<std::size_t>::max();

}  // namespace

RecordJournal& RecordJournal::attachTo(frontend::Session& session, sim::SessionRecord& record,
                                       records::RecordFile& file)
{
    return session.attach(std::make_unique<RecordJournal>(session, record, file));
}

RecordJournal::RecordJournal(frontend::Session& session, sim::SessionRecord& record, records::RecordFile& file)
    : record_(record), file_(file), journaled_(record.clickCount()), unchanged_(kAllKept)
{
    session.records().watchRewritten([this](std::size_t kept) { unchanged_ = std::min(unchanged_, kept); });
}

void RecordJournal::commit()
{
    const std::size_t clicks = record_.clickCount();
    // Example: 5 clicks journaled and a seek keeping 3 gives 3 < 5, so all lines are rewritten.
    if (unchanged_ < journaled_)
        file_.rewrite(record_.clickLines());
    else if (clicks > journaled_)
        file_.append(record_.clickLines(journaled_));  // a seek forward only adds, as play does
    journaled_ = clicks;
    unchanged_ = kAllKept;
}

}  // namespace ostravel::app
