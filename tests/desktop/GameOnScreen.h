#pragma once

#include "desktop/QtFrontEnd.h"
#include "screens/Game.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace ostravel::desktop::tests {

// The whole game behind the front end, with the wall clock standing still
// unless a test moves it: nothing ticks behind the test's back.
class GameOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wall clock stands still, so every window is "just shown".
        frontEnd.session().setFreshWindowInterval(0);
        game.start();
        frontEnd.session().start();
    }

    runtime::Program& program() { return game.program(); }

    QWidget* widget(const runtime::Window& window) { return frontEnd.widgetFor(window); }

    template <typename W = QWidget>
    W* control(const runtime::Window& window, const char* name)
    {
        QWidget* top = widget(window);
        return top != nullptr ? top->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }

    // Clicks a button the way the player does, then lets the widgets catch up.
    void click(const runtime::Window& window, const char* button)
    {
        auto* push = control<QPushButton>(window, button);
        ASSERT_NE(push, nullptr) << window.name() << '.' << button;
        QTest::mouseClick(push, Qt::LeftButton);
        frontEnd.session().sync();
    }

    void showLevel(int number)
    {
        program().show(game.level(number));
        frontEnd.session().sync();
    }

    runtime::Millis wall = 0;
    screens::Game game{7};
    QtFrontEnd frontEnd{game.program(), [this] { return wall; }};
};

}  // namespace ostravel::desktop::tests
