#pragma once

#include <string>
#include <vector>

namespace ostravel::process {

// Qt ends a program that cannot start its platform plugin with an abort
// (status 134) and advice to reinstall it, and so does a plugin that finds no
// screen once the first window is made (linuxfb without a framebuffer).
// While one of these lives, a fatal message from Qt becomes one plain line
// saying what failed, and status 1. Until started(), Qt's other messages are
// held back, since they only explain the failure the line then names; once
// the application has started they flow as usual.
//
//   QuietStartup quiet("ostravel");
//   QApplication app(argc, argv);
//   quiet.started();  // exits with the plain line when the plugin has no screen
class QuietStartup {
public:
    explicit QuietStartup(const char* program);
    ~QuietStartup();
    QuietStartup(const QuietStartup&) = delete;
    QuietStartup& operator=(const QuietStartup&) = delete;

    // The application is up: messages flow as usual from here on.
    void started();
};

// What the player is told when Qt gives up, from its messages so far and the
// fatal one; the program's name goes before it. `waylandDisplay` and
// `display` are the environment's WAYLAND_DISPLAY and DISPLAY.
std::string startupFailure(const std::vector<std::string>& messages, const std::string& fatal,
                           const std::string& waylandDisplay, const std::string& display);

}  // namespace ostravel::process
