#include "DesktopGame.h"

#include "RecordJournal.h"
#include "artwork/Artwork.h"
#include "desktop/Pictures.h"
#include "desktop/QtFrontEnd.h"
#include "frontend/session/Session.h"
#include "frontend/wiring/ShownGame.h"
#include "process/EndingSignals.h"
#include "process/QueuedOutput.h"
#include "records/RecordFile.h"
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
#include <memory>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ostravel::app {

namespace {

// Dump lines played as the game runs that wait for a slow reader; past this
// they are dropped. Those a seek passes over are not, and are printed while
// less than this waits.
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
    RecordJournal* journal = nullptr;
    sim::SessionRecord* record = nullptr;
    records::RecordFile* file = nullptr;
    const std::string* path = nullptr;
};
PendingRecord pending;

// Writes the record and says where it went when that is not FILE, always
// naming a file that replays, and how far. False when FILE was not written.
bool writeRecord(RecordJournal& journal, sim::SessionRecord& record, records::RecordFile& file, const std::string& path)
{
    // The journal stays, should FILE not be written: with every click.
    journal.commit();
    const sim::SessionRecord::ScriptParts script = record.scriptParts();
    const records::RecordFile::Outcome outcome = file.write(script.all());
    const std::string kept = sim::quoted(outcome.keptIn);
    if (outcome.error.empty()) {
        if (!outcome.keptIn.empty())
            std::fprintf(stderr,
                         "ostravel: the record's folder moved while the game ran: the record, up to its end at "
                         "%lld ms, is %s\n",
                         static_cast<long long>(outcome.keptTo), kept.c_str());
        return true;
    }
    std::string instead = "; nothing of the session could be kept";
    if (outcome.whole)
        instead = "; it is written to " + kept + " instead, up to its end at " + std::to_string(outcome.keptTo) + " ms";
    else if (!outcome.keptIn.empty() && outcome.keptTo < 0)
        instead = "; the session had no click, and its journal " + kept + " stays";
    else if (!outcome.keptIn.empty())
        instead = "; its clicks, up to " + std::to_string(outcome.keptTo) + " ms, are kept in " + kept +
                  " (ostravel-sim --recover JOURNAL > FILE makes it a record)";
    std::fprintf(stderr, "ostravel: cannot write the record %s: %s%s\n", sim::quoted(path).c_str(),
                 outcome.error.c_str(), instead.c_str());
    return false;
}

// Names the journals that earlier games recording to FILE left without
// writing their record, each with its last click, and how to keep or drop
// them; then, once, how many more lie in FILE's folder for other files.
void tellLeftovers(const records::RecordFile& file, const std::string& path)
{
    const std::string quotedPath = sim::quoted(path);
    for (const records::RecordFile::Leftover& leftover : file.leftovers()) {
        const std::string journal = sim::quoted(leftover.path);
        const std::string upTo =
            leftover.lastClick < 0 ? "no click" : "its clicks up to " + std::to_string(leftover.lastClick) + " ms";
        std::fprintf(stderr,
                     "ostravel: a game recording to %s ended without its record, leaving %s in %s: keep them with "
                     "ostravel-sim --recover %s > FILE, or drop them with ostravel --drop-leftovers %s\n",
                     quotedPath.c_str(), upTo.c_str(), journal.c_str(), journal.c_str(), quotedPath.c_str());
    }
    if (const int others = file.otherLeftovers(); others > 0) {
        const std::string folder = sim::quoted(file.folderPath());
        std::fprintf(stderr,
                     "ostravel: %s in %s left by games recording to other files: keep one with ostravel-sim "
                     "--recover JOURNAL > FILE, or drop them with ostravel --drop-leftovers %s\n",
                     others == 1 ? "there is 1 more journal"
                                 : ("there are " + std::to_string(others) + " more journals").c_str(),
                     folder.c_str(), folder.c_str());
    }
}

std::mutex pendingMutex;
std::condition_variable pendingWritten;

void writePendingRecord()
{
    const std::lock_guard lock(pendingMutex);
    if (pending.record != nullptr) {
        const PendingRecord now = pending;
        pending = {};
        writeRecord(*now.journal, *now.record, *now.file, *now.path);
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
void finishOutput(std::unique_ptr<process::QueuedOutput> output)
{
    output->drain(kReaderPatience);
    const process::QueuedOutput::Report report = output->report();
    if (report.error != 0 && report.error != EPIPE)
        std::fprintf(stderr, "ostravel: cannot print the dump lines: %s\n",
                     std::generic_category().message(report.error).c_str());
    else if (report.droppedLines != 0 && report.error == 0)
        std::fprintf(stderr, "ostravel: %zu dump lines were not printed: standard output was not read in time\n",
                     report.droppedLines);
    if (!output->stop())
        static_cast<void>(output.release());  // its thread still writes to it
}

}  // namespace

int dropLeftovers(const std::string& path)
{
    std::string error;
    const std::vector<std::string> dropped = records::RecordFile::dropLeftovers(path, error);
    for (const std::string& journal : dropped)
        std::printf("dropped %s\n", sim::quoted(journal).c_str());
    if (!error.empty()) {
        std::fprintf(stderr, "ostravel: cannot drop the leftovers in %s: %s\n", sim::quoted(path).c_str(),
                     error.c_str());
        return 1;
    }
    if (dropped.empty())
        std::printf("no leftover journals of %s\n", sim::quoted(path).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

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
    std::unique_ptr<records::RecordFile> recordFile;
    RecordJournal* journal = nullptr;
    std::unique_ptr<process::EndingSignals> endingSignals;
    int signalled = 0;
    if (record != nullptr) {
        recordFile = std::make_unique<records::RecordFile>(options.recordPath, seed);
        if (!recordFile->refused().empty()) {
            std::fprintf(stderr, "ostravel: cannot record to %s: %s\n", sim::quoted(options.recordPath).c_str(),
                         recordFile->refused().c_str());
            return 2;
        }
        tellLeftovers(*recordFile, options.recordPath);
        journal = &RecordJournal::attachTo(session, *record, *recordFile);
        pending = {journal, record, recordFile.get(), &options.recordPath};
        static const bool atExit = std::atexit(writePendingRecord) == 0;
        (void)atExit;
        messagesBefore = qInstallMessageHandler(watchForLostCompositor);
        endingSignals = std::make_unique<process::EndingSignals>([&signalled, &session](int signal) {
            signalled = signal;
            session.endFromOutside();
        });
    }

    std::unique_ptr<process::QueuedOutput> output;
    frontend::Session::Printer print;
    open(shown.game());
    if (replaying) {
        output = std::make_unique<process::QueuedOutput>(STDOUT_FILENO, kOutputQueue);
        print = [&output](const std::string& text) { output->print(text); };
        session.printPassedLines([&output](const std::string& text) { output->printPassed(text); });
        session.setPrintRoom([&output] { return output->hasRoom(); });
    }
    shown.play(session, std::move(print));
    // A seek made at the start (--at) came before the session's first step.
    if (journal != nullptr)
        journal->commit();
    if (shown.showsTheatre())
        frontEnd.showTheatre(shown.theatre());
    int status = QApplication::exec();

    if (record != nullptr) {
        qInstallMessageHandler(messagesBefore);
        std::unique_lock lock(pendingMutex);
        pending = {};
        lock.unlock();
        if (!writeRecord(*journal, *record, *recordFile, options.recordPath) && status == 0)
            status = 1;
    }
    if (output)
        finishOutput(std::move(output));
    if (signalled != 0)
        status = 128 + signalled;
    return status;
}

}  // namespace ostravel::app
