// What the player is told when Qt cannot start: the cause, in one line.

#include "process/QuietStartup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostravel::process::tests {
namespace {

TEST(StartupFailure, NamesWhatFailed)
{
    // Qt's final complaint, passed in alongside the messages that came before it. Its list of
    // available plugins, offscreen and xcb, is where the 'bogus' case gets its installed list
    // from.
    const std::string giveUp =
        "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
        "application may fix this problem.\n\nAvailable platform plugins are: offscreen, xcb.\n";
    struct Case {
        std::vector<std::string> messages;
        std::string shown;
    };
    // Each case pairs the messages seen before the failure with the one line the player gets. An
    // empty display after 'display ' falls back to the ':5' given to the call, while ':77' named
    // in the message is kept. A missing 'wayland' plugin gets an install hint instead of the
    // installed list.
    const Case cases[] = {
        {{"could not connect to display ",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         "cannot open the display ':5': start it from a desktop session"},
        {{"could not connect to display :77",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         "cannot open the display ':77': start it from a desktop session"},
        {{"Failed to create wl_display (No such file or directory)",
          "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."},
         "cannot open the display 'wayland-9': start it from a desktop session"},
        {{"Could not find the Qt platform plugin \"wayland\" in \"\""},
         "there is no Qt platform plugin 'wayland' (install qt6-wayland)"},
        {{"Could not find the Qt platform plugin \"bogus\" in \"\""},
         "there is no Qt platform plugin 'bogus' (installed: offscreen, xcb)"},
        {{"Could not load the Qt platform plugin \"eglfs\" in \"\" even though it was found."},
         "the Qt platform plugin 'eglfs' could not start"},
    };
    // The third argument fills in the Wayland display and the fourth the X display, as the cases
    // show. The first message labels a failing case.
    for (const Case& c : cases)
        EXPECT_EQ(startupFailure(c.messages, giveUp, "wayland-9", ":5"), c.shown) << c.messages[0];
}

// With both display arguments empty, the line names the variable that is not set instead of
// quoting a display.
TEST(StartupFailure, SaysWhichVariableIsMissing)
{
    EXPECT_EQ(startupFailure({"could not connect to display "}, "", "", ""),
              "cannot open the display (DISPLAY is not set): start it from a desktop session");
    EXPECT_EQ(startupFailure({"Failed to create wl_display (No such file or directory)"}, "", "", ""),
              "cannot open the display (WAYLAND_DISPLAY is not set): start it from a desktop session");
}

}  // namespace
}  // namespace ostravel::process::tests
