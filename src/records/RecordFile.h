#pragma once

#include "runtime/Units.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace ostravel::records {

// Where a recorded session goes, FILE on the command line, and its journal.
//
// One game at a time records to a FILE (its target, when FILE is a symbolic
// link). While it runs, its clicks go to a journal beside FILE as they are
// played (those of a step of the game in one append), whose name follows
// from FILE's, .FILE.ostravel-journal (-2 to -16 when earlier games left
// theirs there), so that another game for the same FILE finds it even in a
// folder it cannot list. The journal is made, locked and given its first
// line (a header naming the game's process) before it gets its name, so it
// never exists unlocked or unproven; it has 1 MiB of disk
// reserved ahead of its end, so that a disk filling up never cuts a line
// short. An ending that runs none of the game's code (SIGKILL, a power cut)
// thus leaves a journal that replays the session up to its last click. A
// normal ending writes FILE whole: in a new file beside it, synced, given the
// old file's permissions, renamed over it; then the journal goes.
//
// The folder is held open for the whole game and everything is done relative
// to it, so a folder renamed meanwhile still gets the record. When FILE
// cannot be written at the end (its folder gone, the disk full), the record
// goes to $XDG_STATE_HOME/ostravel/ (~/.local/state/ostravel/), else to the
// working folder; failing those, the journal stays. Nothing is removed that
// the game did not provably make (by name and header), nor a journal holding
// a click, except when the user asks with dropLeftovers().
class RecordFile {
public:
    // A journal left by a game that ended without writing its record.
    struct Leftover {
        std::string path;
        runtime::Millis lastClick = -1;  // the time of its last whole click line; -1 when it shows none
    };

    // Empty when a record can be kept at `path`; otherwise why not. Refuses a
    // FILE that is not a regular file (or a link to one), has other hard
    // links, is a mount point, is immutable or append-only, or is being
    // recorded to by another game; and a place where the rename at the end
    // would be refused (a sticky folder and another user's file) or that has
    // no room for the journal (a full disk). Leaves nothing behind.
    static std::string check(const std::string& path);

    // Starts the journal for `path`, whose session has random seed `seed`,
    // removing journals there that the game made and that hold no click.
    // refused() says whether the record can be kept.
    RecordFile(const std::string& path, std::uint64_t seed);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Why no record can be kept (another game records to FILE, the journal
    // cannot be made); empty when it can. The game must then not start.
    const std::string& refused() const { return refused_; }
    // Journals left for FILE by earlier games, beside it and in the fallback
    // folder, and how many more, left for other files, lie beside it.
    const std::vector<Leftover>& leftovers() const { return leftovers_; }
    int otherLeftovers() const { return otherLeftovers_; }
    const std::string& folderPath() const { return folderPath_; }
    const std::string& journalPath() const { return journalPath_; }

    // Appends lines to the journal at once (no buffering in the process):
    // one look at whether it still has its name, one write. Lines that find
    // no room (a full disk) wait, whole, for the next append.
    void append(std::string_view lines);
    // The session's clicks were rewritten rather than added to (a seek in a
    // replay): `lines` are all of them now. The journal is replaced by one
    // holding them, in one rename, so that a killed game leaves the session
    // as it was or as it is, never a mix.
    void rewrite(std::string_view lines);

    // What has been done to the journal since the start, for measuring.
    struct Activity {
        std::uint64_t writes = 0;  // writes of lines to it: an append's, a replacement, a new journal
        std::uint64_t checks = 0;  // looks at whether its name is still there
    };
    const Activity& activity() const { return activity_; }

    struct Outcome {
        std::string error;            // why FILE was not written; empty when it was
        std::string keptIn;           // when not: where the session is kept instead; when it was,
                                      // where FILE is now if its folder moved; else empty
        bool whole = false;           // keptIn holds the whole record, not only the clicks
        runtime::Millis keptTo = -1;  // the last millisecond keptIn holds
    };

    // A text in parts, written one after another.
    using Parts = std::span<const std::string_view>;

    // Writes `text`, a whole record ending in an "<ms> end" line, at FILE,
    // or where it can be kept instead; the journal goes once the record is
    // written somewhere, and stays otherwise.
    Outcome write(Parts text);

    // Removes the leftover journals of the FILE at `path`, or, when `path` is
    // a folder, every leftover journal in it: only files that the game made,
    // and no running game's. Returns the paths removed, and in `error` why a
    // folder could not be read.
    static std::vector<std::string> dropLeftovers(const std::string& path, std::string& error);

private:
    // Makes, locks and names a journal in `folder` holding `text`; at start,
    // also finds FILE's leftovers there and refuses when another game
    // records to FILE.
    bool startJournal(int folder, const std::string& folderPath, const std::string& stem, bool atStart,
                      std::string_view text);
    // Writes the lines that waited, then `more`; false when some wait.
    bool flush(std::string_view more);
    void moveJournalIfUnlinked();
    void releaseReserve();
    void removeJournal();
    // Renames a new record over FILE; empty on success, otherwise why not.
    std::string replaceFile(Parts text);
    // Puts the record in `folder` under FILE's name or a numbered one, never
    // replacing a file; `name` is the one it got.
    bool keepElsewhere(int folder, Parts text, std::string& name);

    std::string base_;        // FILE's name in its folder (its target's, for a link)
    std::string stem_;        // how the names of its journals and temporaries start
    std::string folderPath_;  // the folder as the user named it
    std::string folderAtStart_;
    int folder_ = -1;  // held open for the whole game
    std::string refused_;
    std::vector<Leftover> leftovers_;
    int otherLeftovers_ = 0;

    int journal_ = -1;
    int journalFolder_ = -1;  // folder_, or the fallback folder the journal moved to
    std::string journalName_;
    std::string journalPath_;
    std::string header_;                  // the journal's first lines: the header and the seed
    std::string waiting_;                 // lines given that are not in the journal yet
    bool waitingReplaces_ = false;        // waiting_ is all the clicks, not lines to add
    std::size_t written_ = 0;             // bytes in the journal
    int unlinked_ = -1;                   // the journal whose name went, kept open until a new one holds its lines
    off_t reserved_ = 0;                  // bytes of disk the journal holds from its start
    bool reservable_ = true;              // whether the file system holds disk ahead (fallocate)
    bool journalLost_ = false;            // its name went and no new journal could be made yet
    runtime::Millis lastJournaled_ = -1;  // the time of the last line written; -1 before the first click
    long long lastSyncMs_ = 0;
    Activity activity_;
};

}  // namespace ostravel::records
