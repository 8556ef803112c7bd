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
// stuck or gone never holds the game: printing only queues. Two kinds of
// text share the queue, in the order printed. What plays as the game runs
// (print()) is written while the reader keeps up: once more than `capacity`
// bytes of it wait, more is dropped, whole, and counted. What a seek passes
// over (printPassed()) comes all at once and is never dropped for being
// slow: a reader that keeps reading gets it all, however long that takes,
// and a printer that would bound the memory it takes prints it only while
// hasRoom(). A reader that goes away (EPIPE) or any other write error ends
// the printing, not the game; what is left when the end finds the reader
// no longer reading (drain()) is counted too. SIGPIPE must be ignored.
class QueuedOutput {
public:
    QueuedOutput(int fd, std::size_t capacity);
    // Only once stop() has returned true.
    ~QueuedOutput();
    QueuedOutput(const QueuedOutput&) = delete;
    QueuedOutput& operator=(const QueuedOutput&) = delete;

    // Text played as the game runs: dropped when too much of it waits.
    void print(std::string_view text);
    // Text a seek passed over: queued whatever waits.
    void printPassed(std::string_view text);
    // True while less than `capacity` bytes wait to be written, queued or
    // in the writer's hands.
    bool hasRoom();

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
    void queue(std::string_view text);

    int fd_;
    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string queued_;
    std::size_t liveQueued_ = 0;  // bytes of queued_ printed by print()
    bool writing_ = false;        // the writer holds a batch taken from queued_
    std::size_t unwritten_ = 0;   // bytes of that batch still to write
    bool stopping_ = false;
    bool ended_ = false;  // a write failed: nothing more is written
    Report report_;
    std::chrono::steady_clock::time_point lastProgress_;
    std::thread writer_;
};

}  // namespace ostravel::process
