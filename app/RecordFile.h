#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace ostravel::app {

// Where a recorded session goes, FILE on the command line.
//
// While the game runs, the session is kept in a journal beside FILE (its
// target, when FILE is a symbolic link): a private file named
// .ostravel-XXXXXX.session, opened with O_EXCL, that gets each click as it
// happens. An ending that runs none of the game's code (SIGKILL, a power cut)
// thus leaves a script that replays the session up to its last click. A
// normal ending writes FILE whole: to a new file beside it, synced, given the
// old file's permissions, renamed over it; then the journal goes.
class RecordFile {
public:
    // Empty when a record can be kept at `path`; otherwise why not. Refuses a
    // FILE that is not a regular file (or a link to one), or has other hard
    // links, and a place where the rename at the end would be refused (a
    // sticky folder and another user's file) or that takes no write (a full
    // disk). Leaves nothing behind.
    static std::string check(const std::string& path);

    // Journals left by sessions that ended without writing their record, in
    // the folder FILE's record goes to, and not in use by a running game.
    // Journals that never got a click are removed instead.
    static std::vector<std::string> leftovers(const std::string& path);

    // Starts the journal for `path`, holding `firstLines`; failed() says
    // whether that worked.
    RecordFile(const std::string& path, const std::string& firstLines);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Why the journal could not be started or written to; empty while it is
    // fine. The game goes on either way: the record at the end is what counts.
    const std::string& failed() const { return journalError_; }
    const std::string& journalPath() const { return journalPath_; }

    // Appends lines to the journal at once (no buffering in the process).
    void append(const std::string& lines);
    // Replaces every line appended so far with `lines`: the session's clicks
    // were rewritten (a seek in a replay), and the journal holds them as
    // they are now.
    void replaceAppended(const std::string& lines);

    // Writes `text` at FILE; empty on success, otherwise why it failed (and
    // FILE, if any, is as it was, and the journal stays).
    std::string write(const std::string& text);

private:
    std::string target_;
    std::string journalPath_;
    std::string journalError_;
    int journal_ = -1;
    off_t firstLinesSize_ = 0;
    long long lastSyncMs_ = 0;
};

}  // namespace ostravel::app
