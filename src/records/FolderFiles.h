#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

namespace ostravel::records {

// A descriptor closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// A new file in a folder, not yet where it is to be found: made with
// O_TMPFILE, so it has no name at all; or, where the file system cannot do
// that, made under `temp`, a name only the game uses.
struct FreshFile {
    UniqueFd fd;
    std::string temp;  // empty for an O_TMPFILE
};

// Makes a fresh file in `folder` with `mode`; `tempName` gives the name to
// use where O_TMPFILE is not to be had (asked again if that one is taken).
// False, with errno set, when neither can be made.
bool makeFreshFile(int folder, mode_t mode, const std::function<std::string()>& tempName, FreshFile& file);

// Gives a fresh file the name `name` in `folder`, never replacing a file
// there (EEXIST); a temporary name goes.
bool linkFreshFile(int folder, FreshFile& file, const std::string& name);

// Throws a fresh file away, and its temporary name with it.
void discardFreshFile(int folder, FreshFile& file);

// Writes all of `text` at `offset`, or fails with errno set.
bool writeAllAt(int fd, std::string_view text, off_t offset);

// Up to `count` bytes of `fd` from `offset`.
std::string readAt(int fd, off_t offset, std::size_t count);

// Removes `name` from `folder` only while it is still the file `open`
// (opened and locked by the caller), so that a file put there meanwhile
// under the same name stays.
bool unlinkIfSame(int folder, const std::string& name, int open);

// fsync on the folder, where it can be opened for it.
void syncFolder(int folder);

// The folder's path as the system sees it now; empty when it cannot say or
// the folder is gone.
std::string currentPath(int folder);

// Whether the folder has been removed while held open.
bool folderGone(int folder);

// Calls `each` with the name of every entry of a folder but "." and "..",
// and a descriptor of the folder to reach it by. The folder is `folder`, a
// descriptor (O_PATH will do), or `path`. False, with errno set, when it
// cannot be listed.
using EachName = std::function<void(int folder, const std::string& name)>;
bool forEachName(int folder, const EachName& each);
bool forEachName(const std::string& path, const EachName& each);

}  // namespace ostravel::records
