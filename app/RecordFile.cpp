#include "RecordFile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostravel::app {

namespace {

// Short fixed names, so that FILE may be as long as the folder allows.
constexpr std::string_view kPrefix = ".ostravel-";
constexpr std::string_view kJournalSuffix = ".session";

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lastError()
{
    return std::strerror(errno);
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
        const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
        if (!resolved || ::stat(resolved.get(), &info) != 0) {
            error = "a symbolic link to nothing";
            return {};
        }
        target = resolved.get();
    }
    if (S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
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

// A new private file beside `target`: .ostravel-XXXXXX plus `suffix`.
int createBeside(const std::string& target, std::string_view suffix, std::string& name)
{
    name = folderOf(target) + "/" + std::string(kPrefix) + "XXXXXX" + std::string(suffix);
    return ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void syncFolder(const std::string& path)
{
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string RecordFile::check(const std::string& path)
{
    std::string error;
    const std::string target = targetOf(path, error);
    if (target.empty())
        return error;

    // In a sticky folder only the owner of a file (or of the folder) may
    // rename over it.
    struct stat folder {};
    struct stat existing {};
    if (::stat(folderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        ::stat(target.c_str(), &existing) == 0 && ::geteuid() != 0 && existing.st_uid != ::geteuid() &&
        folder.st_uid != ::geteuid())
        return "it belongs to another user in a sticky folder, so it cannot be replaced";

    // A file of a few kilobytes must fit: a full disk takes an empty file.
    std::string probe;
    const int fd = createBeside(target, "", probe);
    if (fd < 0)
        return lastError();
    const std::string block(4096, '#');
    const bool fits = writeAll(fd, block) && ::fsync(fd) == 0;
    error = fits ? "" : lastError();
    ::close(fd);
    ::unlink(probe.c_str());
    return error;
}

std::vector<std::string> RecordFile::leftovers(const std::string& path)
{
    std::string error;
    const std::string target = targetOf(path, error);
    std::vector<std::string> found;
    if (target.empty())
        return found;
    const std::string folder = folderOf(target);
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // A record being written when its game was killed: half a file.
        struct stat info {};
        if (name.size() == kPrefix.size() + 6 && name.starts_with(kPrefix) &&
            ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && std::time(nullptr) - info.st_mtime > 60) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
            continue;
        }
        if (name.size() != kPrefix.size() + 6 + kJournalSuffix.size() || !name.starts_with(kPrefix) ||
            !name.ends_with(kJournalSuffix))
            continue;
        const std::string journal = folder + "/" + std::string(name);
        const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A running game holds its journal locked.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            struct stat info {};
            char start[4096];
            const ssize_t count = ::read(fd, start, sizeof start);
            const std::string_view head(start, count > 0 ? static_cast<std::size_t>(count) : 0);
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
                if (head.find(" click ") == std::string_view::npos && info.st_size < static_cast<off_t>(sizeof start))
                    ::unlink(journal.c_str());  // no click: nothing to keep
                else
                    found.push_back(journal);
            }
        }
        ::close(fd);
    }
    ::closedir(listing);
    return found;
}

RecordFile::RecordFile(const std::string& path, const std::string& firstLines)
{
    target_ = targetOf(path, journalError_);
    if (target_.empty())
        return;
    journal_ = createBeside(target_, kJournalSuffix, journalPath_);
    if (journal_ < 0 || ::flock(journal_, LOCK_EX | LOCK_NB) != 0 || !writeAll(journal_, firstLines) ||
        ::fdatasync(journal_) != 0) {
        journalError_ = lastError();
        return;
    }
    syncFolder(journalPath_);
    lastSyncMs_ = nowMs();
    firstLinesSize_ = static_cast<off_t>(firstLines.size());
}

RecordFile::~RecordFile()
{
    if (journal_ >= 0)
        ::close(journal_);
}

void RecordFile::append(const std::string& lines)
{
    if (journal_ < 0 || !journalError_.empty())
        return;
    if (!writeAll(journal_, lines)) {
        journalError_ = lastError();
        return;
    }
    // On disk within a second or so, without a disk's wait at every click.
    if (nowMs() - lastSyncMs_ >= 1000) {
        ::fdatasync(journal_);
        lastSyncMs_ = nowMs();
    }
}

// Cut back to the first lines, then written again: a journal read in
// between (the game killed there) is the session with fewer clicks, which
// still replays.
void RecordFile::replaceAppended(const std::string& lines)
{
    if (journal_ < 0 || !journalError_.empty())
        return;
    if (::ftruncate(journal_, firstLinesSize_) != 0 || ::lseek(journal_, firstLinesSize_, SEEK_SET) < 0) {
        journalError_ = lastError();
        return;
    }
    append(lines);
}

std::string RecordFile::write(const std::string& text)
{
    if (target_.empty())
        return journalError_;
    std::string temporary;
    const int fd = createBeside(target_, "", temporary);
    if (fd < 0)
        return lastError();
    auto giveUp = [&](std::string why) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    };
    // A record replacing a file keeps its permissions (and, where allowed,
    // its owner); a new one is an ordinary file, readable as the umask says.
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(target_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
        [[maybe_unused]] const int owned = ::fchown(fd, existing.st_uid, existing.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return giveUp(lastError());
    if (!writeAll(fd, text) || ::fsync(fd) != 0)
        return giveUp(lastError());
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return lastError();
    }
    if (::rename(temporary.c_str(), target_.c_str()) != 0) {
        const std::string why = lastError();
        ::unlink(temporary.c_str());
        return why;
    }
    if (journal_ >= 0) {
        ::unlink(journalPath_.c_str());
        ::close(journal_);
        journal_ = -1;
    }
    syncFolder(target_);
    return {};
}

}  // namespace ostravel::app
