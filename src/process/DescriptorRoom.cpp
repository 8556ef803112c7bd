/*
 * Counts the descriptors open now and makes sure the soft RLIMIT_NOFILE leaves kSpareDescriptors
 * more, raising the soft limit towards the hard one when it falls short. The count comes from
 * listing /proc/self/fd, or else from probing each descriptor in turn.
 */
#include "process/DescriptorRoom.h"

#include "records/FolderFiles.h"

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ostravel::process {

namespace {

// Where /proc cannot list them, descriptors up to this are tried one by one.
constexpr rlim_t kDescriptorsTried = 4096;

rlim_t openDescriptors(rlim_t limit)
{
    rlim_t count = 0;
    if (records::forEachName("/proc/self/fd", [&count](int, const std::string&) { ++count; }))
        return count > 0 ? count - 1 : 0;  // not the listing's own
    count = 0;
    // fcntl with F_GETFD fails only on a descriptor that is not open. Descriptors from
    // kDescriptorsTried upwards go uncounted.
    for (rlim_t fd = 0; fd < std::min(limit, kDescriptorsTried); ++fd)
        count += ::fcntl(static_cast<int>(fd), F_GETFD) != -1;
    return count;
}

}  // namespace

std::string makeDescriptorRoom()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return {};
    const rlim_t open = openDescriptors(limit.rlim_cur);
    const rlim_t wanted = open + kSpareDescriptors;
    if (limit.rlim_cur >= wanted)
        return {};
    // For example, 10 open and a soft limit of 50 give 58 wanted; a hard limit of 1024 lets the
    // soft one rise to 58.
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) {
        const rlim_t before = limit.rlim_cur;
        limit.rlim_cur = wanted;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return {};
        // The message then reports the limit still in force, not the one refused.
        limit.rlim_cur = before;
    }
    const rlim_t left = limit.rlim_cur > open ? limit.rlim_cur - open : 0;
    return "too few file descriptors: the game needs " + std::to_string(kSpareDescriptors) + " free, and ulimit -n " +
           std::to_string(limit.rlim_cur) + " leaves " + std::to_string(left);
}

}  // namespace ostravel::process
