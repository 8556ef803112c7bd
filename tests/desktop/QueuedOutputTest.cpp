// The replay's dump lines reach standard output through a queue written by a
// thread of its own: whatever the reader does, printing never waits, and
// every line is either written or counted as dropped.

#include "process/QueuedOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <thread>

#include <unistd.h>

namespace ostravel::process::tests {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLines = 20000;
const std::string kLine = "123 dump\n";

// Reads `fd` to its end in the background; lines() once the writing end is closed.
class Reader {
public:
    explicit Reader(int fd)
        : thread_([this, fd] {
              char buffer[4096];
              for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
                  if (got > 0)
                      text_.append(buffer, static_cast<std::size_t>(got));
                  else if (errno != EINTR)
                      break;
              }
          })
    {
    }
    std::size_t lines()
    {
        thread_.join();
        return static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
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

}  // namespace
}  // namespace ostravel::process::tests
