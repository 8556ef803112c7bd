// The simulator's script language: what it accepts, what it rejects and the
// dump lines it prints, with the game's own roads through a level as scripts.

#include "sim/Script.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using ostravel::sim::parseScript;
using ostravel::sim::Simulator;

std::string run(const std::string& script, std::uint64_t seed = 0)
{
    std::istringstream in(script);
    const auto parsed = parseScript(in, Simulator::vocabulary());
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    Simulator simulator(seed);
    std::ostringstream out;
    simulator.run(parsed.events, out);
    return out.str();
}

struct BadScript {
    const char* name;
    const char* script;
    int line;
    const char* message;
};

class RejectedScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(RejectedScripts, NameTheLineAndRunNothing)
{
    std::istringstream in(GetParam().script);
    const auto parsed = parseScript(in, Simulator::vocabulary());
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, GetParam().line);
    EXPECT_NE(parsed.error->message.find(GetParam().message), std::string::npos) << parsed.error->message;
    EXPECT_TRUE(parsed.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedScripts,
    ::testing::Values(BadScript{"UnknownWindow", "0 click LEVEL8 Command1\n", 1, "unknown window 'LEVEL8'"},
                      BadScript{"UnknownControl", "# comment\n\n0 click LEVEL1 Command6\n", 3,
                                "unknown control 'Command6'"},
                      BadScript{"ControlOfAnotherWindow", "0 click Form2 Command2\n", 1, "unknown control"},
                      BadScript{"MalformedTime", "0 dump\n1x dump\n", 2, "malformed time '1x'"},
                      BadScript{"NegativeTime", "-5 dump\n", 1, "malformed time"},
                      BadScript{"TimeTooLarge", "99999999999999999999 dump\n", 1, "malformed time"},
                      BadScript{"TimeGoingBack", "10 dump\n9 dump\n", 2, "goes back"},
                      BadScript{"UnknownCommand", "0 jump\n", 1, "unknown command 'jump'"},
                      BadScript{"MissingCommand", "0\n", 1, "missing command"},
                      BadScript{"ClickWithoutControl", "0 click Form1\n", 1, "needs a window and a control"},
                      BadScript{"TrailingWords", "0 dump now\n", 1, "unexpected 'now'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A dump comes after every event of its millisecond, the clicks included,
// wherever it stands among them.
TEST(Dump, ShowsTheTitleThenTheLevelInItsInitialLayout)
{
    EXPECT_EQ(run("0 dump\n1 dump\n1 click Form1 Command2\n"),
              "0 shown Form1\n"
              "1 shown LEVEL2\n"
              "1 LEVEL2 H=240,4320,1 R=3000,2520 E=1900,1 L2=1 L3=0 T=Timer2,ROBOT,RFALL,Timer7,Timer4 "
              "B=Command1,Command2,Command3,Command4\n");
}

TEST(Dump, ClicksComeBeforeTheTicksOfTheirMillisecondAndDumpsAfter)
{
    // The click at 60 starts the walk before the referee's tick at 60, which
    // the dump at 60 has seen; the first step comes a full interval later.
    const std::string out = run("0 click Form1 Command1\n60 click LEVEL1 Command2\n60 dump\n120 dump\n");
    EXPECT_EQ(out,
              "60 shown LEVEL1\n"
              "60 LEVEL1 H=240,4320,1 R=2990,2520 E=1900,1 L2=2 L3=0 T=Timer2,Timerright,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "120 shown LEVEL1\n"
              "120 LEVEL1 H=290,4320,1 R=2980,2520 E=1900,1 L2=3 L3=0 T=Timer2,Timerright,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n");
}

TEST(Dump, EndingTheProgramPrintsEndedAndStops)
{
    EXPECT_EQ(run("0 click Form1 Command8\n5 dump\n"), "0 ended\n");
    EXPECT_EQ(run("0 click Form1 Command3\n70 click LEVEL3 Command5\n80 dump\n"), "70 ended\n");
    EXPECT_EQ(run("0 dump\n10 end\n20 dump\n"), "0 shown Form1\n");
}

// A bounce on the robot's top pushes it 200 on every push tick until the
// referee's next tick disarms the push: seven pushes carry it beyond the
// floor's end at 9255. From there it sinks 50 a tick, its walk stopped, and
// once its Top has passed 7200 the referee shows LEVEL5 on top, with LEVEL4
// running on underneath.
TEST(Roads, APushOffTheEndWinsLevel4)
{
    const std::string out = run(
        "0 click Form1 Command4\n"
        "100 click LEVEL4 Command2\n"
        "1200 click LEVEL4 Command4\n"
        "4050 click LEVEL4 Command1\n"
        "4100 click LEVEL4 Command2\n"
        "6390 dump\n"
        "6430 dump\n"
        "6435 dump\n"
        "6600 click LEVEL4 Command1\n"
        "11115 dump\n"
        "11160 dump\n"
        "11200 dump\n");
    EXPECT_EQ(out,
              "6390 shown LEVEL4\n"
              "6390 LEVEL4 H=7040,1920,1 R=7980,2020 E=1900,1 L2=143 L3=0 "
              "T=Timer2,Timerright,Timer1,ROBOT,RFALL,Timer7,Timer5 B=Command1,Command2,Command3\n"
              "6430 shown LEVEL4\n"
              "6430 LEVEL4 H=7090,1820,1 R=9580,2000 E=1900,1 L2=143 L3=0 "
              "T=Timer2,Timerright,Timerjump,ROBOT,RFALL,Timer7,Timer5 B=Command1,Command2,Command3\n"
              "6435 shown LEVEL4\n"
              "6435 LEVEL4 H=7090,1820,1 R=9570,2050 E=1900,1 L2=144 L3=0 T=Timer2,Timerright,Timerjump,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "11115 shown LEVEL4\n"
              "11115 LEVEL4 H=2290,4320,1 R=9570,7250 E=1900,1 L2=248 L3=0 T=Timer2,Timerleft,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "11160 shown LEVEL4,LEVEL5\n"
              "11160 LEVEL4 H=2240,4320,1 R=9570,7300 E=1900,1 L2=249 L3=0 T=Timer2,Timerleft,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "11160 LEVEL5 H=240,4320,1 R=3000,4320 E=1900,1 L2=1 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "11200 shown LEVEL4,LEVEL5\n"
              "11200 LEVEL4 H=2190,4320,1 R=9570,7300 E=1900,1 L2=249 L3=0 T=Timer2,Timerleft,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "11200 LEVEL5 H=240,4320,1 R=2990,4320 E=1900,1 L2=2 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n");
}

// The robot walks into the hero three times; at the third hit the referee
// hides the bar and the hero, parks him at -50, takes the four buttons away
// and shows "GAME OVER", all in one tick. The counter counts on.
TEST(Roads, ThreeHitsEndTheGame)
{
    const std::string out = run(
        "0 click Form1 Command4\n"
        "45 click LEVEL4 Command2\n"   // walk right into the robot and push it
        "1891 click LEVEL4 Command3\n" // stop, and wait for it to come back
        "6030 dump\n"
        "10530 dump\n"
        "15030 dump\n"
        "15075 dump\n"
        "15120 dump\n"
        "15120 click LEVEL4 Command1\n"
        "15165 dump\n");
    EXPECT_EQ(out,
              "6030 shown LEVEL4\n"
              "6030 LEVEL4 H=1290,4320,1 R=3260,4320 E=1400,1 L2=135 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "10530 shown LEVEL4\n"
              "10530 LEVEL4 H=290,4320,1 R=2260,4320 E=900,1 L2=235 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "15030 shown LEVEL4\n"
              "15030 LEVEL4 H=-710,4320,1 R=1260,4320 E=400,1 L2=335 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
              "B=Command1,Command2,Command3,Command4\n"
              "15075 shown LEVEL4\n"
              "15075 LEVEL4 H=-50,4320,0 R=1250,4320 E=400,0 L2=336 L3=1 T=Timer2,ROBOT,RFALL,Timer4 B=-\n"
              "15120 shown LEVEL4\n"
              "15120 LEVEL4 H=-50,4320,0 R=1240,4320 E=400,0 L2=337 L3=1 T=Timer2,ROBOT,RFALL,Timer4 B=-\n"
              "15165 shown LEVEL4\n"
              "15165 LEVEL4 H=-50,4320,0 R=1230,4320 E=400,0 L2=338 L3=1 T=Timer2,ROBOT,RFALL,Timer4 B=-\n");
}

TEST(Determinism, TheSameSeedPlaysTheSameGame)
{
    std::string script = "0 click Form1 Command7\n";
    for (int t = 500; t <= 5000; t += 500)
        script += std::to_string(t) + " dump\n";
    EXPECT_EQ(run(script, 7), run(script, 7));
    EXPECT_NE(run(script, 7), run(script, 8));
}

}  // namespace
