// Where the level windows' controls end up on screen, which is in front of
// which, and what the boxes and windows paint.

#include "GameOnScreen.h"

#include "desktop/Pictures.h"
#include "artwork/Artwork.h"

#include <QImage>
#include <QLabel>

#include <string>

namespace ostravel::desktop::tests {
namespace {

class LevelLayout : public GameOnScreen {};

struct Placement {
    int level;
    const char* control;
    const char* parent;  // object name of the parent widget: the window or a box
    QRect rect;
};

TEST_F(LevelLayout, ControlsSitAtTheirPixelRectanglesInTheRightParents)
{
    const Placement placements[] = {
        {1, "Picture1", "LEVEL1", {16, 288, 64, 64}},     // hero
        {1, "Picture2", "LEVEL1", {16, 352, 601, 81}},    // floor
        {1, "Picture3", "LEVEL1", {200, 168, 93, 182}},   // big robot
        {1, "Picture4", "LEVEL1", {80, 16, 126, 17}},     // energy bar
        {1, "Command5", "LEVEL1", {24, 408, 81, 21}},     // Quit on the window itself
        {1, "Command4", "LEVEL1", {480, 352, 41, 33}},    // Jump
        {1, "Label2", "LEVEL1", {456, 24, 121, 33}},      // tick counter
        {2, "Command5", "Picture2", {16, 24, 89, 25}},    // Quit inside the floor
        {4, "Picture3", "LEVEL4", {200, 288, 64, 64}},    // small robot
        {7, "Picture3", "LEVEL7", {168, 56, 64, 64}},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(std::string("LEVEL") + std::to_string(p.level) + " " + p.control);
        showLevel(p.level);
        QWidget* w = control(game.level(p.level), p.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.rect);
        ASSERT_NE(w->parentWidget(), nullptr);
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), p.parent);
    }
}

// The model lists controls front to back; among widgets with the same parent
// a later sibling is drawn on top.
TEST_F(LevelLayout, SiblingOrderFollowsTheFrontToBackOrderOnEveryLevel)
{
    for (int n = 1; n <= level::kLevelCount; ++n) {
        SCOPED_TRACE("LEVEL" + std::to_string(n));
        showLevel(n);
        const auto& controls = game.level(n).controls();
        for (std::size_t front = 0; front < controls.size(); ++front) {
            for (std::size_t back = front + 1; back < controls.size(); ++back) {
                QWidget* frontWidget = control(game.level(n), controls[front]->name().c_str());
                QWidget* backWidget = control(game.level(n), controls[back]->name().c_str());
                ASSERT_NE(frontWidget, nullptr);
                ASSERT_NE(backWidget, nullptr);
                if (frontWidget->parentWidget() != backWidget->parentWidget())
                    continue;
                const QObjectList& siblings = frontWidget->parentWidget()->children();
                EXPECT_GT(siblings.indexOf(frontWidget), siblings.indexOf(backWidget))
                    << controls[front]->name() << " should be in front of " << controls[back]->name();
            }
        }
    }
}

TEST_F(LevelLayout, WhatIsUnderThePointerFollowsTheStacking)
{
    showLevel(1);
    level::LevelScreen& screen = game.level(1);
    QWidget* window = widget(screen);

    // Jump sits on the floor's top edge, in front of it.
    EXPECT_EQ(window->childAt(490, 360), control(screen, "Command4"));

    // Labels lie behind everything: the energy bar slid over its caption hides it.
    screen.energyBar->move(360, 240);
    frontEnd.session().sync();
    EXPECT_EQ(window->childAt(30, 20), control(screen, "Picture4"));
}

QRgb pixelOf(QWidget* widget, int x, int y)
{
    return widget->grab().toImage().pixel(x, y);
}

TEST_F(LevelLayout, BoxesFillTheirColourAndShowTheirPictureAtNaturalSize)
{
    showLevel(1);
    level::LevelScreen& screen = game.level(1);

    EXPECT_EQ(pixelOf(control(screen, "Picture2"), 300, 40), qRgb(255, 128, 128));
    EXPECT_EQ(pixelOf(control(screen, "Picture4"), 5, 5), qRgb(255, 0, 255));

    const QImage hero = pixmapFor(artwork::kHeroPicture).toImage();
    const QImage shown = control(screen, "Picture1")->grab().toImage();
    ASSERT_EQ(shown.size(), hero.size());
    for (const QPoint at : {QPoint(0, 0), QPoint(63, 63), QPoint(20, 32), QPoint(40, 30)})
        EXPECT_EQ(shown.pixel(at), hero.pixel(at)) << at.x() << ',' << at.y();

    // A box bigger than its picture keeps its colour beyond the picture.
    screen.hero->width = 1500;
    screen.hero->colour = runtime::Colour::rgb(0, 255, 0);
    frontEnd.session().sync();
    EXPECT_EQ(pixelOf(control(screen, "Picture1"), 63, 10), hero.pixel(63, 10));
    EXPECT_EQ(pixelOf(control(screen, "Picture1"), 80, 10), qRgb(0, 255, 0));
}

TEST_F(LevelLayout, TitleArtSitsAtTheTopLeftUnscaledOnBlack)
{
    QWidget* title = widget(game.title());
    ASSERT_NE(title, nullptr);
    const QImage art = pixmapFor(artwork::kTitleArt).toImage();
    const QImage shown = title->grab().toImage();
    ASSERT_GT(shown.width(), art.width());
    ASSERT_GT(shown.height(), art.height());

    for (const QPoint at : {QPoint(0, 0), QPoint(606, 200), QPoint(300, 391), QPoint(300, 200)})
        EXPECT_EQ(shown.pixel(at), art.pixel(at)) << at.x() << ',' << at.y();
    EXPECT_EQ(shown.pixel(607, 200), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(300, 392), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace ostravel::desktop::tests
