#include "RecordFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostravel::app {

namespace {

// The folder a path's file lies in.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lastError() { return std::strerror(errno); }

// A new, empty, private file beside `path`; -1 with errno set on failure.
int createBeside(const std::string& path, std::string& name)
{
    const auto slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    name = folderOf(path) + "/." + base + ".XXXXXX";
    return ::mkstemp(name.data());
}

}  // namespace

std::string RecordFile::checkWritable(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return std::strerror(EISDIR);
    std::string probe;
    const int fd = createBeside(path, probe);
    if (fd < 0)
        return lastError();
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string RecordFile::write(const std::string& path, const std::string& text)
{
    std::string temporary;
    const int fd = createBeside(path, temporary);
    if (fd < 0)
        return lastError();
    auto giveUp = [&](std::string why) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return why;
    };
    // A record is an ordinary file: readable as the umask lets files be.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        return giveUp(lastError());
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return giveUp(lastError());
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd) != 0)
        return giveUp(lastError());
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return lastError();
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = lastError();
        ::unlink(temporary.c_str());
        return why;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

}  // namespace ostravel::app
