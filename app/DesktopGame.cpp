#include "DesktopGame.h"

#include "EndingSignals.h"
#include "RecordFile.h"
#include "artwork/Artwork.h"
#include "frontend/Session.h"
#include "frontend/qt/Pictures.h"
#include "frontend/qt/QtFrontEnd.h"
#include "sim/SessionRecord.h"

#include <QApplication>
#include <QIcon>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

namespace ostravel::app {

namespace {

std::uint64_t freshSeed()
{
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

// A record still to write should the process end without returning from the
// event loop: Qt ends it with exit(1) when the X server goes away.
struct PendingRecord {
    sim::SessionRecord* record = nullptr;
    const std::string* path = nullptr;
};
PendingRecord pending;

bool writeRecord(sim::SessionRecord& record, const std::string& path)
{
    const std::string error = RecordFile::write(path, record.script());
    if (!error.empty())
        std::fprintf(stderr, "ostravel: cannot write the record '%s': %s\n", path.c_str(), error.c_str());
    return error.empty();
}

void writePendingRecordAtExit()
{
    if (pending.record != nullptr) {
        sim::SessionRecord& record = *pending.record;
        pending.record = nullptr;
        writeRecord(record, *pending.path);
    }
}

}  // namespace

int playOnDesktop(const DesktopOptions& options, const std::function<void(screens::Game&)>& open)
{
    QApplication::setApplicationName("Ostravel");
    QApplication::setWindowIcon(QIcon(gui::pixmapFor(artwork::kHeroPicture)));

    const std::uint64_t seed = options.chosenSeed().value_or(freshSeed());
    screens::Game game(seed);
    gui::QtFrontEnd frontEnd(game.program());
    frontend::Session& session = frontEnd.session();

    std::optional<sim::SessionRecord> record;
    std::unique_ptr<EndingSignals> endingSignals;
    int signalled = 0;
    if (!options.recordPath.empty()) {
        record.emplace(game, seed);
        session.record(*record);
        pending = {&*record, &options.recordPath};
        static const bool atExit = std::atexit(writePendingRecordAtExit) == 0;
        (void)atExit;
        endingSignals = std::make_unique<EndingSignals>([&signalled, &session](int signal) {
            signalled = signal;
            session.endFromOutside();
        });
    }

    open(game);
    if (!options.replayPath.empty())
        session.playReplay(game, options.replay, [](const std::string& text) { std::cout << text << std::flush; });
    else if (options.demoLevel != 0)
        session.playDemo(game, seed, options.demoLevel);
    frontEnd.start();
    int status = QApplication::exec();

    if (record) {
        pending = {};
        if (!writeRecord(*record, options.recordPath) && status == 0)
            status = 1;
    }
    if (signalled != 0)
        status = 128 + signalled;
    return status;
}

}  // namespace ostravel::app
