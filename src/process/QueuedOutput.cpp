/*
 * Keeps a writer thread started by the constructor looping in run(): it swaps the whole queue into
 * a batch and writes it outside the mutex, in chunks of at most kWriteBytes. print() and
 * printPassed() append under mutex_ and wake it through changed_. mutex_ guards queued_,
 * liveQueued_, writing_, unwritten_, lastProgress_, ended_ and report_, which the printers,
 * drain(), hasRoom(), report() and stop() all read. A failed write sets ended_, and from then on
 * printing only counts lines.
 */
#include "process/QueuedOutput.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace ostravel::process {

namespace {

// At most this much a write: a blocking write returns only once all of it
// is in, and each return shows a reader that keeps reading, however slowly.
constexpr std::size_t kWriteBytes = 4096;

}  // namespace

// writer_ is the last member declared, so the thread starts only after every field run() reads has
// been initialised.
QueuedOutput::QueuedOutput(int fd, std::size_t capacity)
    : fd_(fd), capacity_(capacity), lastProgress_(std::chrono::steady_clock::now()), writer_([this] { run(); })
{
}

QueuedOutput::~QueuedOutput()
{
    if (writer_.joinable())
        stop();
}

bool QueuedOutput::stop()
{
    std::unique_lock lock(mutex_);
    // The writer holds a batch and may be blocked in write() for good, so joining could hang. Once
    // detached, the thread still uses this object.
    if (writing_) {
        writer_.detach();
        return false;
    }
    stopping_ = true;
    // An empty queue with stopping_ set makes run()'s wait return with nothing to take, so the
    // writer ends.
    queued_.clear();
    liveQueued_ = 0;
    changed_.notify_all();
    lock.unlock();
    if (writer_.joinable())
        writer_.join();
    return true;
}

void QueuedOutput::print(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    // Only print()'s own bytes count against capacity. With capacity 100 and 90 live bytes
    // waiting, a 20-byte line is dropped and counted as one line.
    if (ended_ || liveQueued_ + text.size() > capacity_) {
        report_.droppedLines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        return;
    }
    liveQueued_ += text.size();
    queue(text);
}

void QueuedOutput::printPassed(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    if (ended_) {
        report_.droppedLines += static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        return;
    }
    queue(text);
}

bool QueuedOutput::hasRoom()
{
    const std::lock_guard lock(mutex_);
    // The batch being written counts too, through unwritten_, so text handed to the writer still
    // takes up room.
    return queued_.size() + unwritten_ < capacity_;
}

// Under the lock.
void QueuedOutput::queue(std::string_view text)
{
    if (queued_.empty() && !writing_)
        lastProgress_ = std::chrono::steady_clock::now();  // the wait for the reader starts now
    queued_.append(text);
    changed_.notify_all();
}

void QueuedOutput::drain(std::chrono::milliseconds patience)
{
    std::unique_lock lock(mutex_);
    // Progress within a batch updates lastProgress_ without notifying, so the wait wakes every 20
    // ms to check it.
    while (!ended_ && (writing_ || !queued_.empty())) {
        if (std::chrono::steady_clock::now() - lastProgress_ > patience)
            break;
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
}

QueuedOutput::Report QueuedOutput::report()
{
    const std::lock_guard lock(mutex_);
    Report report = report_;
    // Whatever is still queued when the report is taken counts as dropped.
    report.droppedLines += static_cast<std::size_t>(std::count(queued_.begin(), queued_.end(), '\n'));
    return report;
}

void QueuedOutput::run()
{
    std::string batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty())
            return;  // stopping, and nothing left
        // The swap takes the queue without copying. Resetting liveQueued_ gives print() its full
        // capacity again while this batch is written.
        batch.swap(queued_);
        queued_.clear();
        liveQueued_ = 0;
        writing_ = true;
        unwritten_ = batch.size();
        lock.unlock();

        std::string_view rest = batch;
        int error = 0;
        while (!rest.empty()) {
            const ssize_t written = ::write(fd_, rest.data(), std::min(rest.size(), kWriteBytes));
            if (written < 0 && errno == EINTR)
                continue;
            // A write that returns 0 gives no errno, so it is recorded as EIO.
            if (written <= 0) {
                error = written < 0 ? errno : EIO;
                break;
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
            // A short lock per chunk lets drain() and hasRoom() see the progress as it happens.
            const std::lock_guard progress(mutex_);
            lastProgress_ = std::chrono::steady_clock::now();
            unwritten_ = rest.size();
        }

        lock.lock();
        writing_ = false;
        unwritten_ = 0;
        if (error != 0) {
            ended_ = true;
            report_.error = error;
            // Lost lines are the unwritten rest of the batch plus anything queued while it was
            // being written.
            report_.droppedLines += static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) +
                                    static_cast<std::size_t>(std::count(queued_.begin(), queued_.end(), '\n'));
            queued_.clear();
            liveQueued_ = 0;
            changed_.notify_all();
            return;
        }
        batch.clear();
        changed_.notify_all();
    }
}

}  // namespace ostravel::process
