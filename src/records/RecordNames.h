#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace ostravel::records {

// The names of the files a recording game keeps beside FILE, which follow
// from FILE's own name, and the first lines by which they are known to be
// the game's. Every name is .STEM plus a suffix, STEM being FILE's name when
// that fits the folder's name limit with the longest suffix.
//   .STEM.ostravel-journal, .STEM.ostravel-journal-2 ... -16  the journals
//   .STEM.ostravel-record         a record being written, renamed over FILE
//   .STEM.ostravel-new-XXXXXX     a journal being made, where the file
//                                 system cannot make a file without a name

// How many journals one FILE may have at once: the running game's and those
// left by earlier games.
inline constexpr int kJournalSlots = 16;

// FILE's name as its files' names start: whole when it fits `nameMax` with
// the longest suffix; otherwise cut, never inside a UTF-8 character, and
// followed by a hash of the whole name, so that two long names still part.
std::string stemOf(std::string_view name, long nameMax);

// The journal in `slot`, 0 to kJournalSlots - 1.
std::string journalName(const std::string& stem, int slot);
std::string recordTempName(const std::string& stem);
// A fresh random name for a journal being made.
std::string newJournalTempName(const std::string& stem);

// Whether `name` is a journal's or a journal temporary's, for any FILE; the
// stem it starts with.
std::optional<std::string> journalStemOf(std::string_view name);

// A hash of `text` as 16 hexadecimal digits: the same for the same bytes on
// every run.
std::string hashName(std::string_view text);

// A journal's first line, naming the game's process and its FILE.
std::string journalHeader(pid_t process, const std::string& path);
// The process a journal's first line names, when `head` (a file's first
// bytes) starts with one; nothing when the file is not a journal.
std::optional<pid_t> journalProcess(std::string_view head);
// Whether `head` (a whole file) is a journal that holds nothing but its
// header and seed line: no click.
bool holdsNoClick(std::string_view head);
// Whether `head` starts with a record's first line.
bool isRecordStart(std::string_view head);

// The time of the last whole click line in `text`, the end of a journal;
// -1 when it has none.
long long lastClickTime(std::string_view text);
// The time the last line of `lines` starts with; -1 when it starts with none.
long long lastLineTime(std::string_view lines);

}  // namespace ostravel::records
