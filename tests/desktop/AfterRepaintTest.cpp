// The demo's thinking must come after the frame it follows is painted: a
// slice of thinking run first would show that frame late.

#include "desktop/AfterRepaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostravel::desktop::tests {
namespace {

class PaintLog final : public QWidget {
public:
    explicit PaintLog(std::vector<std::string>& log) : log_(log) {}

protected:
    void paintEvent(QPaintEvent*) override { log_.push_back("paint"); }

private:
    std::vector<std::string>& log_;
};

void runUntil(const std::vector<std::string>& log, std::size_t entries)
{
    QElapsedTimer waited;
    waited.start();
    while (log.size() < entries && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(AfterRepaint, TheCallComesAfterTheRepaintAskedForBeforeIt)
{
    std::vector<std::string> log;
    PaintLog window(log);
    window.resize(64, 64);
    window.show();
    runUntil(log, 1);  // the first paint
    ASSERT_FALSE(log.empty());
    log.clear();

    AfterRepaint after([&log] { log.push_back("call"); });
    // What a wake does: change what is shown, then ask for thinking. A
    // zero-time timer asked for at the same moment shows what would have
    // come first without this.
    window.update();
    QTimer::singleShot(0, [&log] { log.push_back("zero timer"); });
    after.post();
    after.post();  // one pending call at a time
    runUntil(log, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"zero timer", "paint", "call"}));
}

}  // namespace
}  // namespace ostravel::desktop::tests
