/*
 * Rewrites the kept record's clicks: truncates to the first kept, appends each added line by its
 * vocabulary names, then tells any watcher.
 */
#include "frontend/session/RecordKeeper.h"

#include "sim/GameVocabulary.h"

#include <algorithm>

namespace ostravel::frontend {

void RecordKeeper::rewrite(std::size_t kept, const std::vector<const sim::ScriptEvent*>& added)
{
    if (record_ == nullptr)
        return;
    const std::size_t before = record_->clickCount();
    record_->keepClicks(kept);
    const sim::ScriptVocabulary& names = sim::gameVocabulary();
    for (const sim::ScriptEvent* click : added)
        record_->addClick(click->time, names.windowName(click->window),
                          names.buttonName(click->window, click->control));
    // Truncation past the end keeps fewer: kept 5 of 3 clicks reports 3 unchanged.
    if ((kept < before || !added.empty()) && rewritten_)
        rewritten_(std::min(kept, before));
}

}  // namespace ostravel::frontend
