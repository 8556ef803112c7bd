/*
 * Implements the string and file byte sources behind one read() contract: a byte count, 0 at the
 * end or on failure, and kWouldBlock for a non-blocking source with nothing ready.
 */
#include "sim/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace ostravel::sim {

std::size_t StringSource::read(std::span<char> buffer, std::string&)
{
    // Copies at most the buffer's size and drops what was copied; once rest_ is empty, every call
    // returns 0.
    const std::size_t count = std::min(buffer.size(), rest_.size());
    std::copy_n(rest_.data(), count, buffer.data());
    rest_.remove_prefix(count);
    return count;
}

FileSource FileSource::open(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    // A failed open keeps its errno for the first read instead of failing here; it is not owned,
    // so the destructor never closes the -1 descriptor.
    return FileSource(fd, fd >= 0, fd >= 0 ? 0 : errno);
}

FileSource::~FileSource()
{
    if (owned_)
        ::close(fd_);
}

std::size_t FileSource::read(std::span<char> buffer, std::string& failure)
{
    if (openError_ != 0) {
        failure = std::generic_category().message(openError_);
        return 0;
    }
    // Retries only when read(2) was interrupted by a signal.
    for (;;) {
        const ssize_t count = ::read(fd_, buffer.data(), buffer.size());
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return kWouldBlock;
        if (errno != EINTR) {
            // A directory, a closed descriptor: an error, never an empty script.
            failure = std::generic_category().message(errno);
            return 0;
        }
    }
}

}  // namespace ostravel::sim
