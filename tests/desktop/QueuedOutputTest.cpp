// The replay's dump lines reach standard output through a queue written by a
// thread of its own: whatever the reader does, printing never waits, and
// every line is either written or counted as dropped. Lines a seek passed
// over are never dropped for a slow reader, nor do they crowd out the lines
// played as the game runs.

#include "process/QueuedOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace ostravel::process::tests {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLines = 20000;
const std::string kLine = "123 dump\n";

// Reads `fd` to its end in the background, waiting `pause` after each read;
// lines() and text() once the writing end is closed.
class Reader {
public:
    explicit Reader(int fd, std::chrono::microseconds pause = {})
        : thread_([this, fd, pause] {
              char buffer[4096];
              for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
                  if (got > 0)
                      text_.append(buffer, static_cast<std::size_t>(got));
                  else if (errno != EINTR)
                      break;
                  std::this_thread::sleep_for(pause);
              }
          })
    {
    }
    std::size_t lines()
    {
        const std::string& all = text();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n'));
    }
    const std::string& text()
    {
        if (thread_.joinable())
            thread_.join();
        return text_;
    }

private:
    std::string text_;
    std::thread thread_;
};

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() { closeRead(), closeWrite(); }
    void closeRead() { close(fds[0]); }
    void closeWrite() { close(fds[1]); }
    static void close(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    int fds[2] = {-1, -1};
};

void printAll(QueuedOutput& output)
{
    for (std::size_t i = 0; i < kLines; ++i)
        output.print(kLine);
}

TEST(QueuedOutput, AReaderThatKeepsUpGetsEveryLine)
{
    Pipe pipe;
    Reader reader(pipe.fds[0]);
    QueuedOutput output(pipe.fds[1], kLines * kLine.size());
    printAll(output);
    output.drain(10s);
    const QueuedOutput::Report report = output.report();
    EXPECT_EQ(report.droppedLines, 0u);
    EXPECT_EQ(report.error, 0);
    ASSERT_TRUE(output.stop());
    pipe.closeWrite();
    EXPECT_EQ(reader.lines(), kLines);
}

// Nobody reads until every line has been printed: the pipe and the queue
// fill, the rest is dropped and counted; once a reader comes, what was kept
// arrives, and kept plus dropped is every line.
TEST(QueuedOutput, AStuckReaderNeverHoldsThePrinterAndEveryLineIsCounted)
{
    Pipe pipe;
    QueuedOutput output(pipe.fds[1], 1024);
    printAll(output);
    output.drain(100ms);  // gives up: no byte goes out
    EXPECT_GT(output.report().droppedLines, 0u);

    Reader reader(pipe.fds[0]);
    output.drain(10s);
    const QueuedOutput::Report report = output.report();
    EXPECT_EQ(report.error, 0);
    ASSERT_TRUE(output.stop());
    pipe.closeWrite();
    EXPECT_EQ(reader.lines() + report.droppedLines, kLines);
}

TEST(QueuedOutput, AReaderThatLeavesEndsThePrintingNotTheProcess)
{
    const auto previous = std::signal(SIGPIPE, SIG_IGN);  // as the game does
    Pipe pipe;
    pipe.closeRead();
    QueuedOutput output(pipe.fds[1], kLines * kLine.size());
    printAll(output);
    output.drain(10s);
    output.print(kLine);  // after the end: counted, not written
    const QueuedOutput::Report report = output.report();
    EXPECT_EQ(report.error, EPIPE);
    EXPECT_EQ(report.droppedLines, kLines + 1);
    EXPECT_TRUE(output.stop());
    std::signal(SIGPIPE, previous);
}

// A seek's backlog, far more than the bound, waits whole for a reader that
// comes late and reads slowly; lines played meanwhile, within the bound,
// follow it in order. There is room again once the backlog has gone out.
TEST(QueuedOutput, PassedLinesWaitWholeForASlowReaderAndLiveOnesFollowThem)
{
    Pipe pipe;
    QueuedOutput output(pipe.fds[1], 1024);
    std::string expected;
    for (std::size_t i = 0; i < kLines; ++i) {
        const std::string line = std::to_string(i) + " passed\n";
        output.printPassed(line);
        expected += line;
    }
    EXPECT_FALSE(output.hasRoom());
    for (int i = 0; i < 10; ++i) {
        const std::string line = std::to_string(i) + " live\n";
        output.print(line);
        expected += line;
    }
    output.drain(50ms);  // nobody reads yet: gives up, and nothing is lost

    Reader reader(pipe.fds[0], 200us);
    output.drain(30s);
    EXPECT_TRUE(output.hasRoom());
    const QueuedOutput::Report report = output.report();
    EXPECT_EQ(report.droppedLines, 0u);
    EXPECT_EQ(report.error, 0);
    ASSERT_TRUE(output.stop());
    pipe.closeWrite();
    EXPECT_EQ(reader.text(), expected);
}

// Behind a seek's backlog that nobody reads, lines played as the game runs
// have a bound of their own: those past it are dropped and counted, the
// backlog's never.
TEST(QueuedOutput, ABacklogOfPassedLinesLeavesLiveLinesTheirOwnBound)
{
    constexpr std::size_t kBound = 1024;
    const std::string passed = "1 passed\n";
    const std::string live = "2 live\n";
    const std::size_t liveFitting = kBound / live.size();
    const std::size_t liveLines = 10 * liveFitting;
    Pipe pipe;
    // The pipe full from the start: the writer's first write waits for the
    // reader, so that it takes at most one batch, at most once emptying the
    // queue, while the live lines are printed.
    const int flags = ::fcntl(pipe.fds[1], F_GETFL);
    ASSERT_EQ(::fcntl(pipe.fds[1], F_SETFL, flags | O_NONBLOCK), 0);
    const std::string filler(4096, 'x');
    std::size_t filled = 0;
    for (ssize_t wrote; (wrote = ::write(pipe.fds[1], filler.data(), filler.size())) > 0;)
        filled += static_cast<std::size_t>(wrote);
    ASSERT_EQ(::fcntl(pipe.fds[1], F_SETFL, flags), 0);

    QueuedOutput output(pipe.fds[1], kBound);
    for (std::size_t i = 0; i < kLines; ++i)
        output.printPassed(passed);
    for (std::size_t i = 0; i < liveLines; ++i)
        output.print(live);

    Reader reader(pipe.fds[0]);
    output.drain(10s);
    const QueuedOutput::Report report = output.report();
    ASSERT_TRUE(output.stop());
    pipe.closeWrite();
    const std::string text = reader.text().substr(filled);
    std::size_t passedGot = 0;
    std::size_t liveGot = 0;
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1)
        ++(text.compare(start, passed.size(), passed) == 0 ? passedGot : liveGot);
    EXPECT_EQ(passedGot, kLines);
    EXPECT_EQ(liveGot + report.droppedLines, liveLines);
    EXPECT_GE(report.droppedLines, liveLines - 2 * liveFitting);
    EXPECT_EQ(report.error, 0);
}

}  // namespace
}  // namespace ostravel::process::tests
