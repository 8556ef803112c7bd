/*
 * Provides helpers over directory descriptors. A file is made by makeFreshFile, filled with
 * writeAllAt, then either given its final name by linkFreshFile or thrown away by
 * discardFreshFile. Until then it has no name, or a random temporary one where O_TMPFILE is
 * unsupported. The other helpers read at an offset, remove a name only while it still refers to an
 * open file, sync a folder, give a folder's path and list its names. UniqueFd closes the
 * descriptor it owns when reset.
 */
#include "records/FolderFiles.h"

#include <array>
#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace ostravel::records {

namespace {

// Random temporary names tried before giving up: one is taken only by a
// file of the same random name.
constexpr int kTempNameAttempts = 16;

// Closes the stream it is given. Each name other than "." and ".." is passed with the stream's
// descriptor.
bool listNames(DIR* listing, const EachName& each)
{
    if (listing == nullptr)
        return false;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): readdir races only on a stream two threads share; this one is the call's
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            each(::dirfd(listing), name);
    }
    ::closedir(listing);
    return true;
}

}  // namespace

void UniqueFd::reset(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

bool makeFreshFile(int folder, mode_t mode, const std::function<std::string()>& tempName, FreshFile& file)
{
    file.temp.clear();
    file.fd.reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (file.fd.get() >= 0)
        return true;
    // The errors of a file system or kernel without O_TMPFILE.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string name = tempName();
        // O_EXCL makes a name already in use fail with EEXIST instead of opening the existing
        // file, and O_NOFOLLOW refuses a symbolic link.
        file.fd.reset(::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode));
        if (file.fd.get() >= 0) {
            file.temp = std::move(name);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool linkFreshFile(int folder, FreshFile& file, const std::string& name)
{
    if (!file.temp.empty()) {
        // linkat does not replace an existing name, so an existing target makes this fail and the
        // temporary name stays.
        if (::linkat(folder, file.temp.c_str(), folder, name.c_str(), 0) != 0)
            return false;
        ::unlinkat(folder, file.temp.c_str(), 0);
        file.temp.clear();
        return true;
    }
    // A file without a name gets one through /proc, or, for a process that
    // may (CAP_DAC_READ_SEARCH), through the descriptor itself.
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd.get());
    // AT_SYMLINK_FOLLOW links the file the /proc entry points to, not the entry itself.
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // AT_EMPTY_PATH is tried only when /proc is absent. errno is restored because access() may
    // have changed it.
    if (const int error = errno; error != ENOENT || ::access("/proc/self/fd", F_OK) == 0) {
        errno = error;
        return false;
    }
    return ::linkat(file.fd.get(), "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

void discardFreshFile(int folder, FreshFile& file)
{
    if (!file.temp.empty())
        ::unlinkat(folder, file.temp.c_str(), 0);
    file.temp.clear();
    file.fd.reset();
}

bool writeAllAt(int fd, std::string_view text, off_t offset)
{
    while (!text.empty()) {
        const ssize_t written = ::pwrite(fd, text.data(), text.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // pwrite returning 0 sets no errno, so ENOSPC is set for the caller to report.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

std::string readAt(int fd, off_t offset, std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t read = ::pread(fd, bytes.data() + got, count - got, offset + static_cast<off_t>(got));
        if (read < 0 && errno == EINTR)
            continue;
        // End of file or an error stops the read, so the string may come back shorter than count,
        // and the caller has to check its size.
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

bool unlinkIfSame(int folder, const std::string& name, int open)
{
    struct stat named {};
    struct stat held {};
    // Matching device and inode ensures a name that now refers to a different file is left in
    // place.
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(open, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino && ::unlinkat(folder, name.c_str(), 0) == 0;
}

void syncFolder(int folder)
{
    // fsync on a readable descriptor of the folder itself makes its entries, such as names linked
    // or unlinked, durable. A failed open or sync is ignored.
    const UniqueFd readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.get() >= 0)
        ::fsync(readable.get());
}

std::string currentPath(int folder)
{
    const std::string self = "/proc/self/fd/" + std::to_string(folder);
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink(self.c_str(), path.data(), path.size());
    // readlink does not add a terminating NUL. A length that fills the buffer may be truncated, so
    // it is rejected, as is the path of a removed folder.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || folderGone(folder))
        return {};
    return std::string(path.data(), static_cast<std::size_t>(length));
}

bool folderGone(int folder)
{
    struct stat info {};
    // A directory that has been removed keeps its open descriptor but has no links left.
    return ::fstat(folder, &info) != 0 || info.st_nlink == 0;
}

bool forEachName(int folder, const EachName& each)
{
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* stream = listing.get() >= 0 ? ::fdopendir(listing.get()) : nullptr;
    if (stream != nullptr)
        static_cast<void>(listing.release());  // the stream's now
    return listNames(stream, each);
}

bool forEachName(const std::string& path, const EachName& each)
{
    return listNames(::opendir(path.c_str()), each);
}

}  // namespace ostravel::records
