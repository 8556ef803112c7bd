// Draws the README's pictures from the real program: the front end renders
// offscreen while the game runs on its virtual clock, so every run gives the
// same frames. Writes into the folder it is given:
//   title.png, level1.png, level4.png, win.png   screenshots
//   frames/NNNN.png                               the autoplayer winning LEVEL1
//   theatre.png                                   the theatre's window, the demo
//                                                 paused on LEVEL2
//
//   QT_QPA_PLATFORM=offscreen ostravel-readme-media OUTPUT_FOLDER

#include "desktop/QtFrontEnd.h"
#include "desktop/TheatreWindow.h"
#include "frontend/theatre/Theatre.h"
#include "screens/Game.h"
#include "sim/Autoplayer.h"
#include "sim/ByteSource.h"
#include "sim/DemoRun.h"
#include "sim/Simulator.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <sstream>

namespace {

using ostravel::runtime::Millis;

// Everything a window shows at the start lies within 617 x 433 pixels; a
// little more to the right shows a robot sinking beyond the floor's end.
const QRect kScene(0, 0, 760, 440);
constexpr Millis kFrameEvery = 125;  // 8 frames a second, played back in real time

class Recorder {
public:
    explicit Recorder(std::uint64_t seed) : game_(seed), frontEnd_(game_.program(), [] { return Millis{0}; })
    {
        game_.start();
        frontEnd_.session().start();
    }

    ostravel::screens::Game& game() { return game_; }

    bool save(const ostravel::runtime::Window& window, const QString& path)
    {
        frontEnd_.session().sync();
        QWidget* widget = frontEnd_.widgetFor(window);
        return widget != nullptr && widget->grab(kScene).save(path);
    }

private:
    ostravel::screens::Game game_;
    ostravel::desktop::QtFrontEnd frontEnd_;  // its wall clock stands still: the recorder moves time
};

// Replays the autoplayer's clicks on LEVEL1, saving a frame every kFrameEvery
// ms until a second after the win, and the screenshot at `stillAt`.
bool recordLevel(int level, const QDir& out, Millis stillAt, bool frames)
{
    std::ostringstream ignored;
    ostravel::sim::AutoplayOptions options;
    options.level = level;
    const auto played = ostravel::sim::autoplay(options, ignored);
    if (played.outcome != ostravel::sim::Outcome::Won)
        return false;

    Recorder recorder(options.seed);
    auto& game = recorder.game();
    auto& program = game.program();
    std::size_t next = 0;
    int frame = 0;
    for (Millis t = 0; t <= played.time + 1000; ++t) {
        program.advanceUpTo(t);
        for (; next < played.clicks.size() && played.clicks[next].time == t; ++next) {
            auto* window = program.find(played.clicks[next].window);
            program.click(*window, *window->findButton(played.clicks[next].button));
        }
        program.advanceTo(t);
        auto& screen = game.level(level);
        if (t == stillAt && !recorder.save(screen, out.filePath(QString("level%1.png").arg(level))))
            return false;
        if (frames && t % kFrameEvery == 0 &&
            !recorder.save(screen, out.filePath(QString("frames/%1.png").arg(frame++, 4, 10, QChar('0')))))
            return false;
    }
    return true;
}

// The theatre's window over the demo's game paused on LEVEL2, its marks
// found to LEVEL3's opening.
bool recordTheatre(const QDir& out)
{
    const ostravel::sim::DemoRun demo = ostravel::sim::runDemo(1, 1, 40000);
    ostravel::sim::StringSource text(demo.script);
    ostravel::sim::ParsedScript parsed = ostravel::sim::readScript(text, ostravel::sim::Simulator::vocabulary());
    if (parsed.error)
        return false;
    ostravel::screens::Game game(1);
    ostravel::desktop::QtFrontEnd frontEnd(game.program(), [] { return Millis{0}; });
    game.start();
    ostravel::frontend::Theatre& theatre = ostravel::frontend::Theatre::attachTo(frontEnd.session());
    theatre.openReplay(game, std::move(parsed.events), {});
    frontEnd.session().start();
    frontEnd.showTheatre(theatre);
    theatre.seek(theatre.state().length);
    theatre.seek(demo.wins.at(0).shownNextAt + 4321);
    theatre.pause();
    ostravel::desktop::TheatreWindow& window = *frontEnd.theatreWindow();
    window.resize(520, window.sizeHint().height());
    return window.grab().save(out.filePath("theatre.png"));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostravel-readme-media OUTPUT_FOLDER\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("frames")) {
        std::fprintf(stderr, "ostravel-readme-media: cannot make %s/frames\n", argv[1]);
        return 1;
    }

    Recorder still(0);
    bool ok = still.save(still.game().title(), out.filePath("title.png"));
    still.game().program().show(still.game().win());
    ok = ok && still.save(still.game().win(), out.filePath("win.png"));
    // The hero in mid-bounce over the robot on the first level; the small
    // robot of level 4 just after a push.
    ok = ok && recordLevel(1, out, 8000, true) && recordLevel(4, out, 1600, false) && recordTheatre(out);
    if (!ok) {
        std::fprintf(stderr, "ostravel-readme-media: could not draw every picture\n");
        return 1;
    }
    return 0;
}
