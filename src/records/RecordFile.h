#pragma once

#include "runtime/Units.h"

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ostravel::records {

// Where a recorded session goes, FILE on the command line, and its journal.
//
// One game at a time records to a FILE (its target, when FILE is a symbolic
// link). While it runs, its clicks go as they happen to a journal beside
// FILE whose name follows from FILE's, .FILE.ostravel-journal (-2 to -16 when
// earlier games left theirs there), so that another game for the same FILE
// finds it even in a folder it cannot list. The journal is made, locked and
// given its first line (a header naming the game's process) before it gets
// its name, so it never exists unlocked or unproven; it has 1 MiB of disk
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

    // Appends lines to the journal at once (no buffering in the process).
    // Lines that find no room wait, whole, for the next append. A click a
    // replay made (`replayed`) after a rewrite() waits with it.
    void append(const std::string& lines, bool replayed = false);
    // The session's clicks were rewritten rather than added to (a seek in a
    // replay): `lines` are all of them now. The journal is replaced by one
    // holding them, in one rename, at the next click of the player's own or
    // at write(); until then it holds the session as it was before, which
    // replays too. A killed game thus leaves one or the other, never a mix,
    // and a drag across the timeline costs no disk.
    void rewrite(const std::string& lines);

    struct Outcome {
        std::string error;            // why FILE was not written; empty when it was
        std::string keptIn;           // when not: where the session is kept instead; when it was,
                                      // where FILE is now if its folder moved; else empty
        bool whole = false;           // keptIn holds the whole record, not only the clicks
        runtime::Millis keptTo = -1;  // the last millisecond keptIn holds
    };

    // Writes `text`, a whole record ending in an "<ms> end" line, at FILE,
    // or where it can be kept instead; the journal goes once the record is
    // written somewhere, and stays otherwise.
    Outcome write(const std::string& text);

    // Removes the leftover journals of the FILE at `path`, or, when `path` is
    // a folder, every leftover journal in it: only files that the game made,
    // and no running game's. Returns the paths removed, and in `error` why a
    // folder could not be read.
    static std::vector<std::string> dropLeftovers(const std::string& path, std::string& error);

private:
    // Makes, locks and names a journal in `folder` holding journalText_; at
    // start, also finds FILE's leftovers there and refuses when another game
    // records to FILE.
    bool startJournal(int folder, const std::string& folderPath, const std::string& stem, bool atStart);
    // Writes the lines not yet in the journal; false when they wait.
    bool flush();
    // Writes journalText_ whole as the journal, after a rewrite().
    void replaceJournal();
    void moveJournalIfUnlinked();
    void releaseReserve();
    void removeJournal();
    // Renames a new record over FILE; empty on success, otherwise why not.
    std::string replaceFile(const std::string& text);
    // Puts the record in `folder` under FILE's name or a numbered one, never
    // replacing a file; `name` is the one it got.
    bool keepElsewhere(int folder, const std::string& text, std::string& name);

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
    std::string journalText_;  // everything meant for the journal; written_ bytes of it are there
    std::size_t written_ = 0;
    std::size_t headerSize_ = 0;          // the header and seed line at the start of journalText_
    bool rewritten_ = false;              // journalText_ is no longer the journal's lines with more after
    off_t reserved_ = 0;                  // bytes of disk the journal holds from its start
    bool reservable_ = true;              // whether the file system holds disk ahead (fallocate)
    bool journalLost_ = false;            // its name went and no new journal could be made yet
    runtime::Millis lastJournaled_ = -1;  // the time of the last line written; -1 before the first click
    long long lastSyncMs_ = 0;
};

}  // namespace ostravel::records
