#include "records/RecordFile.h"

#include "records/FolderFiles.h"
#include "records/RecordNames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostravel::records {

namespace {

// Disk held ahead of the journal's end, over thirty thousand clicks: a disk
// that fills up meanwhile still takes them.
constexpr off_t kJournalReserve = off_t{1} << 20;
// Once less than this is held ahead, another kJournalReserve is asked for.
constexpr off_t kJournalHeadroom = off_t{256} << 10;
// Where fallocate is not to be had, a probe of this many bytes tells a full disk.
constexpr std::size_t kProbeBytes = 4096;
// How often at most the journal is synced: on disk within a second or so,
// without a disk's wait at every click.
constexpr long long kSyncIntervalMs = 1000;
// The start of a file read to tell whether the game made it: a journal's
// header and seed line fit.
constexpr std::size_t kHeadBytes = 4096;
// The end of a journal read for its last click.
constexpr std::size_t kTailBytes = 8192;
// Tries at giving a new journal its name while other games take theirs.
constexpr int kClaimAttempts = 8;
// Names tried in a fallback folder: FILE's, then FILE.2 and on up to this.
constexpr int kFallbackNames = 16;
// The clicks are the player's own; so is a record kept in a fallback folder.
constexpr mode_t kPrivateMode = 0600;
// A new record, before the umask.
constexpr mode_t kNewRecordMode = 0666;
constexpr mode_t kPermissionBits = 07777;
// Made for the fallback folder where missing: the player's own.
constexpr mode_t kFallbackFolderMode = 0700;

std::string lastError()
{
    return std::generic_category().message(errno);
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `name` in `folder`, one slash between them.
std::string pathIn(const std::string& folder, const std::string& name)
{
    std::string path = folder;
    if (!path.ends_with('/'))
        path += '/';
    path += name;
    return path;
}

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string realPath(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// Where the record is renamed to: `path`, or the file a symbolic link at
// `path` leads to. Empty, with `error` set, when that is no place for it.
std::string targetOf(const std::string& path, std::string& error)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? path : (error = lastError(), std::string());
    std::string target = path;
    if (S_ISLNK(info.st_mode)) {
        target = realPath(path);
        if (target.empty() || ::stat(target.c_str(), &info) != 0) {
            error = "a symbolic link to nothing";
            return {};
        }
    }
    if (S_ISDIR(info.st_mode)) {
        error = std::generic_category().message(EISDIR);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISFIFO(info.st_mode)                           ? "a FIFO, not a regular file"
                : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device, not a regular file"
                                                                 : "not a regular file";
        return {};
    }
    if (info.st_nlink > 1) {
        error = "a file with other hard links, which a new record would part from it";
        return {};
    }
    return target;
}

long nameMaxOf(int folder)
{
    const long most = ::fpathconf(folder, _PC_NAME_MAX);
    return most > 0 ? most : NAME_MAX;
}

// Why a new file renamed onto `name` in `folder` would fail, though both are
// there: empty when nothing says so.
std::string renameRefusal(int folder, const std::string& name)
{
    struct statx file {};
    struct statx place {};
    constexpr unsigned kWanted = STATX_BASIC_STATS | STATX_MNT_ID;
    if (::statx(folder, name.c_str(), AT_SYMLINK_NOFOLLOW, kWanted, &file) != 0 ||
        ::statx(folder, "", AT_EMPTY_PATH, kWanted, &place) != 0)
        return {};  // no file yet: nothing to replace
    // A file mounted over its name (a bind mount) has its folder's device
    // and another mount, or another device.
    const bool mountIds = (file.stx_mask & place.stx_mask & STATX_MNT_ID) != 0;
    if (file.stx_dev_major != place.stx_dev_major || file.stx_dev_minor != place.stx_dev_minor ||
        (mountIds && file.stx_mnt_id != place.stx_mnt_id))
        return "a mount point, which a new record cannot be renamed over";
    constexpr std::uint64_t kFixed = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    if ((file.stx_attributes & file.stx_attributes_mask & kFixed) != 0)
        return "immutable or append-only, so a new record cannot be renamed over it";
    if ((place.stx_attributes & place.stx_attributes_mask & kFixed) != 0)
        return "its folder is immutable or append-only, so a new record cannot be renamed into it";
    // In a sticky folder only the owner of a file (or of the folder) may
    // rename over it.
    const uid_t user = ::geteuid();
    if ((place.stx_mode & S_ISVTX) != 0 && user != 0 && file.stx_uid != user && place.stx_uid != user)
        return "it belongs to another user in a sticky folder, so it cannot be replaced";
    return {};
}

// Empty when `folder` has room for a journal; otherwise why not. Leaves
// nothing: the probe is a file without a name.
std::string roomForJournal(int folder)
{
    const UniqueFd probe(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kPrivateMode));
    if (probe.get() < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return lastError();
        // No O_TMPFILE here: the journal's own reservation tells a full disk.
        return ::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0 ? std::string() : lastError();
    }
    if (::fallocate(probe.get(), 0, 0, kJournalReserve) == 0)
        return {};
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return lastError();
    const std::string block(kProbeBytes, '#');
    return writeAllAt(probe.get(), block, 0) && ::fsync(probe.get()) == 0 ? std::string() : lastError();
}

std::string anotherGame(pid_t process)
{
    return "another game (process " + std::to_string(process) + ") is recording to it";
}

const std::string kNoFreeSlot = "the " + std::to_string(kJournalSlots) +
                                " journals it may have are all taken, by earlier games' or files of the same names: "
                                "keep or drop them first";

enum class Found { Absent, Foreign, Running, Leftover, Removed };

struct Probe {
    Found found = Found::Absent;
    pid_t process = 0;
    runtime::Millis lastClick = -1;
};

// What of the game's own, found unlocked, to remove.
enum class Removal { None, NoClick, Any };

// What lies at `name` in `folder`: nothing, a file the game did not make
// (it is left alone), a running game's journal, or one left by a game that
// is gone, which is removed when `removal` says so.
Probe probeJournal(int folder, const std::string& name, Removal removal)
{
    const UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return {errno == ENOENT ? Found::Absent : Found::Foreign};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {Found::Foreign};
    const std::string head = readAt(fd.get(), 0, kHeadBytes);
    const std::optional<pid_t> process = journalProcess(head);
    if (!process)
        return {Found::Foreign};
    // A game locks its journal before writing its first line, and holds the
    // lock until it ends.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return {errno == EWOULDBLOCK ? Found::Running : Found::Foreign, *process};
    const bool noClick = static_cast<off_t>(head.size()) == info.st_size && holdsNoClick(head);
    if ((removal == Removal::Any || (removal == Removal::NoClick && noClick)) && unlinkIfSame(folder, name, fd.get()))
        return {Found::Removed, *process};
    const off_t tail = std::max<off_t>(0, info.st_size - static_cast<off_t>(kTailBytes));
    return {Found::Leftover, *process, lastClickTime(readAt(fd.get(), tail, kTailBytes))};
}

// Removes a record that a game of this FILE made and did not rename: only
// the game holding FILE's journal calls this, so no other game writes it,
// and its own journal still holds the same clicks.
void removeOwnRecordTemp(int folder, const std::string& name)
{
    const UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
        isRecordStart(readAt(fd.get(), 0, kHeadBytes)))
        unlinkIfSame(folder, name, fd.get());
}

void makeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), kFallbackFolderMode);
    ::mkdir(path.c_str(), kFallbackFolderMode);
}

struct Place {
    UniqueFd folder;
    std::string path;
};

// Where a session goes when FILE's folder cannot take it: the game's state
// folder, $XDG_STATE_HOME/ostravel (~/.local/state/ostravel); and when
// `make` says so (to write there, not only to look), made where missing and
// followed by the working folder.
std::vector<Place> fallbackPlaces(bool make)
{
    std::vector<Place> places;
    // getenv races only with a change to the environment, and the game makes
    // its one change (prepareToolkit) before it starts a thread.
    const char* stateHome = std::getenv("XDG_STATE_HOME");  // NOLINT(concurrency-mt-unsafe)
    const char* home = std::getenv("HOME");                 // NOLINT(concurrency-mt-unsafe)
    std::string state;
    if (stateHome != nullptr && stateHome[0] == '/')
        state = stateHome;
    else if (home != nullptr && home[0] == '/')
        state = std::string(home) + "/.local/state";
    if (!state.empty()) {
        state += "/ostravel";
        if (make)
            makeFolders(state);
        UniqueFd folder(::open(state.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() >= 0)
            places.push_back({std::move(folder), state});
    }
    if (!make)
        return places;
    std::array<char, PATH_MAX> working{};
    UniqueFd folder(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0 && ::getcwd(working.data(), working.size()) != nullptr)
        places.push_back({std::move(folder), working.data()});
    return places;
}

// FILE's files in the fallback folder carry its folder's hash in their stem:
// FILEs of one name in different folders keep theirs apart there.
std::string fallbackStem(int fallback, const std::string& base, const std::string& folder)
{
    return stemOf(base + "." + hashName(folder), nameMaxOf(fallback));
}

// Writes `parts` one after another from the file's start.
bool writePartsAt(int fd, RecordFile::Parts parts)
{
    off_t offset = 0;
    for (const std::string_view part : parts) {
        if (!writeAllAt(fd, part, offset))
            return false;
        offset += static_cast<off_t>(part.size());
    }
    return true;
}

// The end of what `parts` make, enough to hold its last line.
std::string tailOf(RecordFile::Parts parts)
{
    std::string tail;
    for (auto part = parts.rbegin(); part != parts.rend() && tail.size() < kTailBytes; ++part)
        tail.insert(0, part->substr(part->size() - std::min(part->size(), kTailBytes - tail.size())));
    return tail;
}

}  // namespace

std::string RecordFile::check(const std::string& path)
{
    std::string error;
    const std::string target = targetOf(path, error);
    if (target.empty())
        return error;
    const UniqueFd folder(::open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return lastError();
    const std::string base = baseOf(target);
    if (std::string refusal = renameRefusal(folder.get(), base); !refusal.empty())
        return refusal;
    const std::string stem = stemOf(base, nameMaxOf(folder.get()));
    bool freeSlot = false;
    for (int slot = 0; slot < kJournalSlots; ++slot) {
        const Probe probe = probeJournal(folder.get(), journalName(stem, slot), Removal::None);
        if (probe.found == Found::Running)
            return anotherGame(probe.process);
        freeSlot = freeSlot || probe.found == Found::Absent ||
                   (probe.found == Found::Leftover && probe.lastClick < 0);  // removed at start
    }
    if (!freeSlot)
        return kNoFreeSlot;
    return roomForJournal(folder.get());
}

RecordFile::RecordFile(const std::string& path, std::uint64_t seed)
{
    const std::string target = targetOf(path, refused_);
    if (target.empty())
        return;
    folderPath_ = folderOf(target);
    base_ = baseOf(target);
    folder_ = ::open(folderPath_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        refused_ = lastError();
        return;
    }
    folderAtStart_ = currentPath(folder_);
    if (folderAtStart_.empty())
        folderAtStart_ = realPath(folderPath_);
    stem_ = stemOf(base_, nameMaxOf(folder_));
    header_ = journalHeader(::getpid(), path) + "seed " + std::to_string(seed) + '\n';
    if (!startJournal(folder_, folderPath_, stem_, true, header_))
        return;
    removeOwnRecordTemp(folder_, recordTempName(stem_));

    // Journals of FILE's that moved to the fallback folder when its folder
    // went, and those left beside FILE for other files: counted, and the
    // game's own that hold no click removed, where the folder can be listed.
    for (Place& place : fallbackPlaces(false)) {
        const std::string stem = fallbackStem(place.folder.get(), base_, folderAtStart_);
        for (int slot = 0; slot < kJournalSlots; ++slot) {
            const std::string name = journalName(stem, slot);
            const Probe probe = probeJournal(place.folder.get(), name, Removal::NoClick);
            if (probe.found == Found::Leftover)
                leftovers_.push_back({pathIn(place.path, name), probe.lastClick});
        }
    }
    forEachName(folder_, [this](int folder, const std::string& name) {
        bool fileOwn = false;
        for (int slot = 0; slot < kJournalSlots && !fileOwn; ++slot)
            fileOwn = name == journalName(stem_, slot);
        if (journalStemOf(name) && !fileOwn && probeJournal(folder, name, Removal::NoClick).found == Found::Leftover)
            ++otherLeftovers_;
    });
}

RecordFile::~RecordFile()
{
    if (journal_ >= 0)
        ::close(journal_);
    if (unlinked_ >= 0)
        ::close(unlinked_);
    if (journalFolder_ >= 0 && journalFolder_ != folder_)
        ::close(journalFolder_);
    if (folder_ >= 0)
        ::close(folder_);
}

bool RecordFile::startJournal(int folder, const std::string& folderPath, const std::string& stem, bool atStart,
                              std::string_view text)
{
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        std::vector<Leftover> found;
        int freeSlot = -1;
        for (int slot = 0; slot < kJournalSlots; ++slot) {
            const std::string name = journalName(stem, slot);
            const Probe probe = probeJournal(folder, name, Removal::NoClick);
            if (probe.found == Found::Running && atStart) {
                refused_ = anotherGame(probe.process);
                return false;
            }
            if (probe.found == Found::Leftover)
                found.push_back({pathIn(folderPath, name), probe.lastClick});
            if ((probe.found == Found::Absent || probe.found == Found::Removed) && freeSlot < 0)
                freeSlot = slot;
        }
        if (atStart)
            leftovers_ = std::move(found);
        if (freeSlot < 0) {
            if (atStart)
                refused_ = kNoFreeSlot;
            return false;
        }

        FreshFile fresh;
        auto giveUp = [&] {
            if (atStart)
                refused_ = "cannot start its journal: " + lastError();
            discardFreshFile(folder, fresh);
            return false;
        };
        if (!makeFreshFile(
                folder, kPrivateMode, [&stem] { return newJournalTempName(stem); }, fresh))
            return giveUp();
        // Locked before its first line: a journal that shows the game made it
        // is either locked or its game has ended.
        if (::flock(fresh.fd.get(), LOCK_EX) != 0)
            return giveUp();
        reserved_ = 0;
        reservable_ = true;
        if (::fallocate(fresh.fd.get(), FALLOC_FL_KEEP_SIZE, 0, kJournalReserve) == 0)
            reserved_ = kJournalReserve;
        else if (errno == EOPNOTSUPP || errno == ENOSYS)
            reservable_ = false;  // each failed write is then cut back to its last whole line
        else if (atStart)
            return giveUp();
        ++activity_.writes;
        if (!writeAllAt(fresh.fd.get(), text, 0) || ::fdatasync(fresh.fd.get()) != 0)
            return giveUp();
        const std::string name = journalName(stem, freeSlot);
        if (!linkFreshFile(folder, fresh, name)) {
            if (errno != EEXIST)
                return giveUp();
            discardFreshFile(folder, fresh);  // another game took the name first: look again
            continue;
        }
        journal_ = fresh.fd.release();
        journalFolder_ = folder;
        journalName_ = name;
        journalPath_ = pathIn(folderPath, name);
        written_ = text.size();
        lastJournaled_ = lastLineTime(text);
        lastSyncMs_ = nowMs();
        syncFolder(folder);
        return true;
    }
    if (atStart)
        refused_ = "other games keep taking the names of its journals";
    return false;
}

void RecordFile::append(std::string_view lines)
{
    if (waitingReplaces_ && journal_ >= 0) {
        // A replacement that could not be made: tried again, with these.
        std::string all = std::move(waiting_);
        all += lines;
        rewrite(all);
        return;
    }
    moveJournalIfUnlinked();
    flush(lines);
}

// Made, locked, reserved, written and synced under a temporary name, then
// renamed over the old journal: a game killed at any point leaves the old
// session or the new, each whole. Where no new file can be made, the old one
// is cut back to its first lines and written again.
void RecordFile::rewrite(std::string_view lines)
{
    const int before = journal_;
    moveJournalIfUnlinked();
    if (journal_ < 0) {
        // No journal to be had for now: the next one made holds these.
        waiting_.assign(lines);
        waitingReplaces_ = true;
        return;
    }
    if (journal_ != before)
        waiting_.clear();  // a new one, holding what the old one held: replaced all the same
    const int folder = journalFolder_;
    const auto end = static_cast<off_t>(header_.size() + lines.size());
    FreshFile fresh;
    bool made = makeFreshFile(
                    folder, kPrivateMode, [this] { return newJournalTempName(stem_); }, fresh) &&
                ::flock(fresh.fd.get(), LOCK_EX) == 0;
    const bool reserved = made && ::fallocate(fresh.fd.get(), FALLOC_FL_KEEP_SIZE, 0, end + kJournalReserve) == 0;
    activity_.writes += made ? 1 : 0;
    made = made && writeAllAt(fresh.fd.get(), header_, 0) &&
           writeAllAt(fresh.fd.get(), lines, static_cast<off_t>(header_.size())) && ::fdatasync(fresh.fd.get()) == 0;
    if (made && fresh.temp.empty()) {
        const std::string temp = newJournalTempName(stem_);
        made = linkFreshFile(folder, fresh, temp);
        if (made)
            fresh.temp = temp;
    }
    made = made && ::renameat(folder, fresh.temp.c_str(), folder, journalName_.c_str()) == 0;
    if (!made) {
        discardFreshFile(folder, fresh);
        waiting_.clear();
        waitingReplaces_ = false;
        if (::ftruncate(journal_, static_cast<off_t>(header_.size())) == 0) {
            written_ = header_.size();
            reserved_ = 0;  // the cut gave it back
            lastJournaled_ = -1;
            flush(lines);
        } else {
            waiting_.assign(lines);  // the old journal stays whole; the next that can be made holds these
            waitingReplaces_ = true;
        }
        return;
    }
    fresh.temp.clear();
    ::close(journal_);  // its lock goes with it
    journal_ = fresh.fd.release();
    waiting_.clear();
    waitingReplaces_ = false;
    written_ = header_.size() + lines.size();
    reserved_ = reserved ? end + kJournalReserve : 0;
    lastJournaled_ = lines.empty() ? -1 : lastLineTime(lines);
    lastSyncMs_ = nowMs();
    syncFolder(folder);
}

bool RecordFile::flush(std::string_view more)
{
    if (journal_ < 0 || waitingReplaces_) {
        waiting_ += more;
        return false;
    }
    // Lines that waited go first, and `more` waits with them.
    std::string_view lines = more;
    if (!waiting_.empty()) {
        waiting_ += more;
        lines = waiting_;
    }
    if (lines.empty())
        return true;
    const auto done = static_cast<off_t>(written_);
    const auto end = done + static_cast<off_t>(lines.size());
    if (reservable_ && end + kJournalHeadroom > reserved_) {
        // Enough for these lines and kJournalReserve more; failing that, on
        // a disk filling up, kJournalReserve more.
        const off_t wanted = std::max(end + kJournalReserve, reserved_ + kJournalReserve);
        if (::fallocate(journal_, FALLOC_FL_KEEP_SIZE, reserved_, wanted - reserved_) == 0)
            reserved_ = wanted;
        else if (errno == EOPNOTSUPP || errno == ENOSYS)
            reservable_ = false;
        else if (wanted - reserved_ > kJournalReserve &&
                 ::fallocate(journal_, FALLOC_FL_KEEP_SIZE, reserved_, kJournalReserve) == 0)
            reserved_ += kJournalReserve;
        // A full disk: what is held still takes lines, and the next append asks again.
    }
    // Where disk is held, only the whole lines that fit in it are written:
    // a write there cannot fail for want of space, and so never leaves half
    // a line, even for an instant.
    std::string_view fitting = lines;
    if (reservable_ && end > reserved_) {
        const auto fits = static_cast<std::size_t>(std::max(reserved_, done) - done);
        const std::size_t whole = lines.substr(0, fits).rfind('\n');
        fitting = lines.substr(0, whole == std::string_view::npos ? 0 : whole + 1);
    }
    ++activity_.writes;
    if (!writeAllAt(journal_, fitting, done)) {
        // Where no disk is held: what did not fit is cut off again, and
        // waits whole for the next append.
        [[maybe_unused]] const int cut = ::ftruncate(journal_, done);
        if (waiting_.empty())
            waiting_.assign(lines);
        return false;
    }
    written_ += fitting.size();
    if (!fitting.empty())
        lastJournaled_ = lastLineTime(fitting);
    if (nowMs() - lastSyncMs_ >= kSyncIntervalMs) {
        ::fdatasync(journal_);
        lastSyncMs_ = nowMs();
    }
    // What did not fit waits, whole, for the next append.
    if (waiting_.empty())
        waiting_.assign(lines.substr(fitting.size()));
    else
        waiting_.erase(0, fitting.size());
    return waiting_.empty();
}

void RecordFile::moveJournalIfUnlinked()
{
    if (journal_ >= 0) {
        ++activity_.checks;
        struct stat info {};
        if (::fstat(journal_, &info) != 0 || info.st_nlink > 0)
            return;
        // Its name is gone, with its folder or alone: the clicks so far go to
        // a new journal, beside FILE while its folder is there, else in the
        // fallback folder. The old one is kept open to copy them from.
        unlinked_ = journal_;
        journal_ = -1;
        if (journalFolder_ != folder_)
            ::close(journalFolder_);
        journalFolder_ = -1;
        journalLost_ = true;
    }
    if (!journalLost_)
        return;
    // What the new journal starts with: the old one's lines, or only the
    // first ones when what waits replaces them.
    std::string text = header_;
    if (!waitingReplaces_) {
        text = readAt(unlinked_, 0, written_);
        if (text.size() != written_)
            return;  // tried again at the next append
    }
    bool started = false;
    if (!folderGone(folder_)) {
        started = startJournal(folder_, folderPath_, stem_, false, text);
    } else {
        for (Place& place : fallbackPlaces(true)) {
            const std::string stem = fallbackStem(place.folder.get(), base_, folderAtStart_);
            if (startJournal(place.folder.get(), place.path, stem, false, text)) {
                static_cast<void>(place.folder.release());  // journalFolder_ now
                started = true;
                break;
            }
        }
    }
    if (!started)
        return;
    journalLost_ = false;
    waitingReplaces_ = false;
    ::close(unlinked_);
    unlinked_ = -1;
}

void RecordFile::releaseReserve()
{
    if (journal_ < 0 || reserved_ == 0)
        return;
    // The disk held ahead goes back, for the record: truncating to the same
    // size frees it on most file systems, punching it out on the rest.
    const auto end = static_cast<off_t>(written_);
    [[maybe_unused]] const int cut = ::ftruncate(journal_, end);
    if (reserved_ > end)
        ::fallocate(journal_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, end, reserved_ - end);
    reserved_ = 0;
    reservable_ = false;
}

void RecordFile::removeJournal()
{
    if (journal_ < 0)
        return;
    unlinkIfSame(journalFolder_, journalName_, journal_);
    ::close(journal_);
    journal_ = -1;
    syncFolder(journalFolder_);
}

std::string RecordFile::replaceFile(Parts text)
{
    // A record replacing a file keeps its permissions (and, where allowed,
    // its owner); a new one is an ordinary file, readable as the umask says.
    struct stat existing {};
    const bool replacing = ::fstatat(folder_, base_.c_str(), &existing, 0) == 0;
    mode_t mode = existing.st_mode & kPermissionBits;
    if (!replacing) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = kNewRecordMode & ~mask;
    }
    const std::string temp = recordTempName(stem_);
    removeOwnRecordTemp(folder_, temp);
    FreshFile fresh;
    if (!makeFreshFile(
            folder_, kPrivateMode, [&temp] { return std::string(temp); }, fresh))
        return lastError();
    auto giveUp = [&] {
        std::string why = lastError();
        discardFreshFile(folder_, fresh);
        return why;
    };
    if (replacing) [[maybe_unused]]
        const int owned = ::fchown(fresh.fd.get(), existing.st_uid, existing.st_gid);
    if (::fchmod(fresh.fd.get(), mode) != 0 || !writePartsAt(fresh.fd.get(), text) || ::fsync(fresh.fd.get()) != 0)
        return giveUp();
    if (fresh.temp.empty()) {
        if (!linkFreshFile(folder_, fresh, temp))
            return giveUp();
        fresh.temp = temp;
    }
    if (::renameat(folder_, fresh.temp.c_str(), folder_, base_.c_str()) != 0)
        return giveUp();
    return {};
}

bool RecordFile::keepElsewhere(int folder, Parts text, std::string& name)
{
    const std::string temp = recordTempName(fallbackStem(folder, base_, folderAtStart_));
    removeOwnRecordTemp(folder, temp);
    FreshFile fresh;
    if (!makeFreshFile(
            folder, kPrivateMode, [&temp] { return std::string(temp); }, fresh))
        return false;
    if (writePartsAt(fresh.fd.get(), text) && ::fsync(fresh.fd.get()) == 0) {
        const long most = nameMaxOf(folder);
        const std::string numbered = static_cast<long>(base_.size()) + 3 <= most ? base_ : stemOf(base_, most);
        for (int number = 1; number <= kFallbackNames; ++number) {
            name = number == 1 ? base_ : numbered + "." + std::to_string(number);
            if (linkFreshFile(folder, fresh, name)) {
                syncFolder(folder);
                return true;
            }
            if (errno != EEXIST)
                break;
        }
    }
    discardFreshFile(folder, fresh);
    return false;
}

RecordFile::Outcome RecordFile::write(Parts text)
{
    Outcome outcome;
    if (folder_ < 0 || (journal_ < 0 && !journalLost_)) {
        outcome.error = refused_.empty() ? "the record was never started" : refused_;
        return outcome;
    }
    flush({});
    releaseReserve();
    outcome.error = folderGone(folder_) ? "its folder is gone" : replaceFile(text);
    if (outcome.error.empty()) {
        removeJournal();
        syncFolder(folder_);
        if (const std::string now = currentPath(folder_);
            !now.empty() && !folderAtStart_.empty() && now != folderAtStart_) {
            outcome.keptIn = pathIn(now, base_);
            outcome.whole = true;
            outcome.keptTo = lastLineTime(tailOf(text));
        }
        return outcome;
    }
    for (Place& place : fallbackPlaces(true)) {
        std::string name;
        if (keepElsewhere(place.folder.get(), text, name)) {
            removeJournal();
            outcome.keptIn = pathIn(place.path, name);
            outcome.whole = true;
            outcome.keptTo = lastLineTime(tailOf(text));
            return outcome;
        }
    }
    append({});
    if (journal_ >= 0) {
        outcome.keptIn = journalPath_;
        outcome.keptTo = lastJournaled_;
    }
    return outcome;
}

std::vector<std::string> RecordFile::dropLeftovers(const std::string& path, std::string& error)
{
    std::vector<std::string> dropped;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        const bool listed = forEachName(path, [&path, &dropped](int folder, const std::string& name) {
            if (journalStemOf(name) && probeJournal(folder, name, Removal::Any).found == Found::Removed)
                dropped.push_back(pathIn(path, name));
        });
        if (!listed)
            error = lastError();
        return dropped;
    }

    // FILE's own journals: beside it, found by name, and in the fallback folder.
    std::string target = path;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && !realPath(path).empty())
        target = realPath(path);
    const std::string folderPath = folderOf(target);
    const UniqueFd folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        error = lastError();
        return dropped;
    }
    const std::string base = baseOf(target);
    const std::string stem = stemOf(base, nameMaxOf(folder.get()));
    bool running = false;
    for (int slot = 0; slot < kJournalSlots; ++slot) {
        const std::string name = journalName(stem, slot);
        const Probe probe = probeJournal(folder.get(), name, Removal::Any);
        if (probe.found == Found::Removed)
            dropped.push_back(pathIn(folderPath, name));
        running = running || probe.found == Found::Running;
    }
    if (!running)
        removeOwnRecordTemp(folder.get(), recordTempName(stem));
    std::string folderNow = currentPath(folder.get());
    if (folderNow.empty())
        folderNow = realPath(folderPath);
    for (Place& place : fallbackPlaces(false)) {
        const std::string fallback = fallbackStem(place.folder.get(), base, folderNow);
        for (int slot = 0; slot < kJournalSlots; ++slot) {
            const std::string name = journalName(fallback, slot);
            if (probeJournal(place.folder.get(), name, Removal::Any).found == Found::Removed)
                dropped.push_back(pathIn(place.path, name));
        }
    }
    return dropped;
}

}  // namespace ostravel::records
