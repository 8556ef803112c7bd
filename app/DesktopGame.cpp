#include "DesktopGame.h"

#include "EndingSignals.h"
#include "QueuedOutput.h"
#include "RecordFile.h"
#include "artwork/Artwork.h"
#include "desktop/Pictures.h"
#include "desktop/QtFrontEnd.h"
#include "frontend/Session.h"
#include "frontend/ShownGame.h"
#include "sim/SessionRecord.h"
#include "sim/Text.h"

#include <QApplication>
#include <QIcon>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace ostravel::app {

namespace {

// Dump lines waiting for a slow reader; past this they are dropped.
constexpr std::size_t kOutputQueue = 4 << 20;
// How long the end waits for a reader that has stopped taking lines.
constexpr std::chrono::milliseconds kReaderPatience{1000};
// How long Qt's warning that the Wayland compositor has gone waits for the
// record to be written, before Qt ends the process.
constexpr std::chrono::seconds kRecordBeforeLostCompositor{3};

std::uint64_t freshSeed()
{
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

// A record still to write should the process end without returning from the
// event loop: Qt ends it with exit(1) when the X server goes away, and with
// _exit(1), after a warning, when the Wayland compositor does.
struct PendingRecord {
    sim::SessionRecord* record = nullptr;
    RecordFile* file = nullptr;
    const std::string* path = nullptr;
};
PendingRecord pending;

bool writeRecord(sim::SessionRecord& record, RecordFile& file, const std::string& path)
{
    const std::string error = file.write(record.script());
    if (!error.empty()) {
        std::fprintf(
            stderr, "ostravel: cannot write the record %s: %s%s\n", sim::quoted(path).c_str(), error.c_str(),
            file.journalPath().empty() ? "" : ("; the clicks are kept in " + sim::quoted(file.journalPath())).c_str());
    }
    return error.empty();
}

std::mutex pendingMutex;
std::condition_variable pendingWritten;

void writePendingRecord()
{
    const std::lock_guard lock(pendingMutex);
    if (pending.record != nullptr) {
        const PendingRecord now = pending;
        pending = {};
        writeRecord(*now.record, *now.file, *now.path);
    }
    pendingWritten.notify_all();
}

QtMessageHandler messagesBefore = nullptr;

// Qt's Wayland plugin warns and then calls _exit() when the compositor goes,
// often from its thread that reads the display: the warning is the last
// moment to write the record. The game lives on the main thread, so the
// record is written there, while the warning waits a moment for it.
void watchForLostCompositor(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (messagesBefore != nullptr)
        messagesBefore(type, context, text);
    if (type != QtWarningMsg || !text.startsWith(QLatin1String("The Wayland connection")))
        return;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        writePendingRecord();
        return;
    }
    std::unique_lock lock(pendingMutex);
    if (pending.record == nullptr)
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), writePendingRecord, Qt::QueuedConnection);
    pendingWritten.wait_for(lock, kRecordBeforeLostCompositor, [] { return pending.record == nullptr; });
}

// Says what became of the dump lines, and leaves an output stuck on a reader
// that does not read to the process's end.
void finishOutput(std::unique_ptr<QueuedOutput> output)
{
    output->drain(kReaderPatience);
    const QueuedOutput::Report report = output->report();
    if (report.error != 0 && report.error != EPIPE)
        std::fprintf(stderr, "ostravel: cannot print the dump lines: %s\n", std::strerror(report.error));
    else if (report.droppedLines != 0 && report.error == 0)
        std::fprintf(stderr, "ostravel: %zu dump lines were not printed: standard output was not read in time\n",
                     report.droppedLines);
    if (!output->stop())
        static_cast<void>(output.release());  // its thread still writes to it
}

}  // namespace

void openStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free descriptor: this one.
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened != fd && opened >= 0)
                ::close(opened);
        }
    }
}

int playOnDesktop(DesktopOptions options, const std::function<void(screens::Game&)>& open)
{
    QApplication::setApplicationName("Ostravel");
    QApplication::setWindowIcon(QIcon(desktop::pixmapFor(artwork::kHeroPicture)));
    // A reader of standard output that goes away ends the printing, not the game.
    std::signal(SIGPIPE, SIG_IGN);

    const bool replaying = options.play.replay.has_value();
    frontend::ShownGame shown(std::move(options.play), freshSeed);
    const std::uint64_t seed = shown.seed();
    desktop::QtFrontEnd frontEnd(shown.game().program());
    frontend::Session& session = frontEnd.session();

    sim::SessionRecord* record = shown.record();
    std::unique_ptr<RecordFile> recordFile;
    std::unique_ptr<EndingSignals> endingSignals;
    int signalled = 0;
    if (record != nullptr) {
        for (const std::string& leftover : RecordFile::leftovers(options.recordPath))
            std::fprintf(stderr,
                         "ostravel: a session that ended without its record is kept in %s (ostravel-sim "
                         "and ostravel --replay play it)\n",
                         sim::quoted(leftover).c_str());
        recordFile = std::make_unique<RecordFile>(
            options.recordPath, "# Ostravel is recording this session to " + sim::quoted(options.recordPath) +
                                    ". Should the game end without writing it, this file replays the session up to "
                                    "its last click.\nseed " +
                                    std::to_string(seed) + "\n");
        if (!recordFile->failed().empty())
            std::fprintf(stderr,
                         "ostravel: the clicks cannot be kept as they happen (%s); the record is written "
                         "at the end\n",
                         recordFile->failed().c_str());
        session.watchClicks([record, &recordFile](runtime::Window&, runtime::Button&, bool) {
            recordFile->append(record->lastClickLine());
        });
        // A seek in the theatre rewrote the clicks: the journal holds them as they are now.
        session.watchRecordRewritten([record, &recordFile] {
            const std::string clicks = record->clicksSoFar();
            recordFile->replaceAppended(clicks.substr(clicks.find('\n') + 1));
        });
        pending = {record, recordFile.get(), &options.recordPath};
        static const bool atExit = std::atexit(writePendingRecord) == 0;
        (void)atExit;
        messagesBefore = qInstallMessageHandler(watchForLostCompositor);
        endingSignals = std::make_unique<EndingSignals>([&signalled, &session](int signal) {
            signalled = signal;
            session.endFromOutside();
        });
    }

    std::unique_ptr<QueuedOutput> output;
    frontend::Session::Printer print;
    open(shown.game());
    if (replaying) {
        output = std::make_unique<QueuedOutput>(STDOUT_FILENO, kOutputQueue);
        print = [&output](const std::string& text) { output->print(text); };
    }
    shown.play(session, std::move(print));
    if (shown.showsTheatre())
        frontEnd.showTheatre();
    int status = QApplication::exec();

    if (record != nullptr) {
        qInstallMessageHandler(messagesBefore);
        std::unique_lock lock(pendingMutex);
        pending = {};
        lock.unlock();
        if (!writeRecord(*record, *recordFile, options.recordPath) && status == 0)
            status = 1;
    }
    if (output)
        finishOutput(std::move(output));
    if (signalled != 0)
        status = 128 + signalled;
    return status;
}

}  // namespace ostravel::app
