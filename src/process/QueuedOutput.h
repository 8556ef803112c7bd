#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace ostravel::process {

// A descriptor written by a thread of its own, so that a reader that is slow,
// stuck or gone never holds the game: print() only queues. Everything is
// written while the reader keeps up; once more than `capacity` bytes wait,
// what is printed is dropped, whole, and counted. A reader that goes away
// (EPIPE) or any other write error ends the printing, not the game; SIGPIPE
// must be ignored.
class QueuedOutput {
public:
    QueuedOutput(int fd, std::size_t capacity);
    // Only once stop() has returned true.
    ~QueuedOutput();
    QueuedOutput(const QueuedOutput&) = delete;
    QueuedOutput& operator=(const QueuedOutput&) = delete;

    void print(std::string_view text);

    // Waits until everything queued is written, the printing has ended, or
    // no byte has gone out for `patience`.
    void drain(std::chrono::milliseconds patience);

    struct Report {
        std::size_t droppedLines = 0;  // not written: the reader fell behind or went away
        int error = 0;                 // the write error that ended the printing, or 0
    };
    Report report();

    // Ends the writer once the queue is empty and returns true; returns false
    // when it is stuck in write() on a reader that does not read. Such an
    // output must then be left alive until the process ends.
    bool stop();

private:
    void run();

    int fd_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string queued_;
    bool writing_ = false;  // the writer holds a batch taken from queued_
    bool stopping_ = false;
    bool ended_ = false;  // a write failed: nothing more is written
    Report report_;
    std::chrono::steady_clock::time_point lastProgress_;
    std::thread writer_;
};

}  // namespace ostravel::process
