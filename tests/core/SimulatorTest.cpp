// The simulator's script language: what it accepts, what it rejects and the
// dump lines it prints, with the game's own roads through a level as scripts.

#include "sim/Simulator.h"
#include "sim/Script.h"
#include "support/ScriptText.h"
#include "support/TrickleSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

namespace ostravel::sim::tests {
namespace {

using support::readScriptText;
using support::TrickleSource;

std::string run(const std::string& script, std::uint64_t seed = 0)
{
    const ParsedScript parsed = readScriptText(script);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    Simulator simulator(parsed.seed.value_or(seed));
    std::ostringstream out;
    simulator.run(parsed.events, out);
    return out.str();
}

const std::string kLatest = std::to_string(ScriptReader::kLatestTime);
const std::string kLongestLine = std::string(ScriptReader::kLongestLine, '#');

struct BadScript {
    std::string name;
    std::string script;
    int line;
    std::string message;
    runtime::Millis limit = ScriptReader::kLatestTime;
};

void PrintTo(const BadScript& c, std::ostream* os)
{
    *os << c.name;
}

class RejectedScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(RejectedScripts, NameTheLineAndRunNothing)
{
    StringSource source(GetParam().script);
    const ParsedScript whole = readScript(source, Simulator::vocabulary(), GetParam().limit);
    ASSERT_TRUE(whole.error);
    EXPECT_EQ(whole.error->line, GetParam().line);
    EXPECT_NE(whole.error->message.find(GetParam().message), std::string::npos) << whole.error->message;
    EXPECT_LE(whole.error->message.size(), 120u) << whole.error->message;
    EXPECT_TRUE(whole.events.empty());

    TrickleSource trickle(GetParam().script);
    const ParsedScript trickled = readScript(trickle, Simulator::vocabulary(), GetParam().limit);
    ASSERT_TRUE(trickled.error);
    EXPECT_EQ(trickled.error->line, whole.error->line);
    EXPECT_EQ(trickled.error->message, whole.error->message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedScripts,
    ::testing::Values(
        BadScript{"UnknownWindow", "0 click LEVEL8 Command1\n", 1, "unknown window 'LEVEL8'"},
        BadScript{"UnknownControl", "# comment\n\n0 click LEVEL1 Command6\n", 3, "unknown control 'Command6'"},
        BadScript{"ControlOfAnotherWindow", "0 click Form2 Command2\n", 1, "unknown control"},
        BadScript{"MalformedTime", "0 dump\n1x dump\n", 2, "malformed time '1x'"},
        BadScript{"NegativeTime", "-5 dump\n", 1, "malformed time"},
        BadScript{"TimeBeyond64Bits", "99999999999999999999 dump\n", 1,
                  "time '99999999999999999999' is past the latest"},
        BadScript{"TimeOneAfterTheLatest", "4611686018427387905 dump\n", 1,
                  "is past the latest a script may use, " + kLatest},
        BadScript{"TimeOfTheClocksNever", "9223372036854775807 end\n", 1, "is past the latest"},
        BadScript{"TimeGoingBack", "10 dump\n9 dump\n", 2, "goes back"},
        BadScript{"UnknownCommand", "0 jump\n", 1, "unknown command 'jump'"},
        BadScript{"MissingCommand", "0\n", 1, "missing command"},
        BadScript{"ClickWithoutControl", "0 click Form1\n", 1, "needs a window and a control"},
        BadScript{"TrailingWords", "0 dump now\n", 1, "unexpected 'now'"},
        // Long lines are refused as they are read, comments too, and a bad
        // word is quoted short.
        BadScript{"LineOneByteTooLong", "0 dump\n" + kLongestLine + "#\n0 dump\n", 2, "line longer than 4096 bytes"},
        BadScript{"LastLineTooLongWithoutNewline", "0 dump\n" + kLongestLine + "#", 2, "line longer than 4096 bytes"},
        BadScript{"LineOfNulBytes", std::string(10000, '\0'), 1, "line longer than 4096 bytes"},
        BadScript{"LongBadWordQuotedShort", "0 click Form1 " + std::string(4000, 'y') + "\n", 1,
                  "unknown control '" + std::string(80, 'y') + "'... on 'Form1'"},
        BadScript{"ControlBytesAndBadUtf8Escaped", "0 click Form1 Comm\x01nd\xff\x1b[2J\n", 1,
                  "unknown control 'Comm\\x01nd\\xff\\x1b[2J'"},
        BadScript{"Utf8Kept", "0 click Form1 \xc3\xa9t\xc3\xa9\n", 1, "unknown control '\xc3\xa9t\xc3\xa9'"},
        BadScript{"ByteOrderMarkPastTheStart",
                  "0 dump\n\xef\xbb\xbf"
                  "1 dump\n",
                  2, "malformed time"},
        // A script from outside reaches no further than its limit: a day
        // unless the command line says otherwise.
        BadScript{"PastTheDefaultLimit", "0 click Form1 Command1\n86400001 dump\n", 2,
                  "time 86400001 is past the limit of 86400000 ms", kDefaultScriptLimit},
        BadScript{"FarPastTheDefaultLimit", "0 click Form1 Command1\n4611686018427387904 dump\n", 2,
                  "past the limit of 86400000 ms", kDefaultScriptLimit},
        BadScript{"PastAGivenLimit", "5 dump\n6 end\n", 2, "time 6 is past the limit of 5 ms", 5},
        BadScript{"SeedAfterATimedLine", "# c\n0 dump\nseed 1\n", 3, "seed must come before the first timed line"},
        BadScript{"SeedAfterAnEnd", "0 end\nseed 1\n", 2, "seed must come before the first timed line"},
        BadScript{"SecondSeed", "seed 1\n\nseed 1\n0 dump\n", 3, "a second seed line"},
        BadScript{"SeedWithoutNumber", "seed\n", 1, "seed needs a whole number from 0 to 18446744073709551615"},
        BadScript{"SeedNotANumber", "seed x\n", 1, "malformed seed 'x' (a whole number from 0 to"},
        BadScript{"NegativeSeed", "seed -1\n", 1, "malformed seed '-1'"},
        BadScript{"SeedWithASign", "seed +1\n", 1, "malformed seed '+1'"},
        BadScript{"SeedBeyond64Bits", "seed 18446744073709551616\n", 1, "malformed seed '18446744073709551616'"},
        BadScript{"SeedWithTrailingWords", "seed 1 2\n", 1, "unexpected '2' at the end of the line"},
        BadScript{"SeedWithATime", "0 seed 1\n", 1, "unknown command 'seed'"}),
    [](const auto& info) { return info.param.name; });

struct GoodScript {
    std::string name;
    std::string script;
    std::string output;
};

void PrintTo(const GoodScript& c, std::ostream* os)
{
    *os << c.name;
}

class AcceptedScripts : public ::testing::TestWithParam<GoodScript> {};

TEST_P(AcceptedScripts, RunAsWritten)
{
    EXPECT_EQ(run(GetParam().script), GetParam().output);

    TrickleSource trickle(GetParam().script);
    const ParsedScript trickled = readScript(trickle, Simulator::vocabulary());
    EXPECT_FALSE(trickled.error);
    EXPECT_EQ(trickled.events.size(), readScriptText(GetParam().script).events.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedScripts,
    ::testing::Values(GoodScript{"LongestLine", kLongestLine + "\n0 dump\n", "0 shown Form1\n"},
                      GoodScript{"LongestLastLineWithoutNewline", "0 dump\n" + kLongestLine, "0 shown Form1\n"},
                      GoodScript{"LastLineWithoutNewline", "0 dump", "0 shown Form1\n"},
                      GoodScript{"SpacesTabsAndCarriageReturns", "  0\tdump \r\n\t# note\r\n", "0 shown Form1\n"},
                      GoodScript{"LeadingZeros", "007 dump\n", "7 shown Form1\n"},
                      GoodScript{"ByteOrderMark",
                                 "\xef\xbb\xbf"
                                 "0 dump\n",
                                 "0 shown Form1\n"},
                      GoodScript{"ByteOrderMarkBeforeASeed", "\xef\xbb\xbfseed 3\n0 dump\n", "0 shown Form1\n"},
                      GoodScript{"TheLatestTime", "0 dump\n" + kLatest + " dump\n",
                                 "0 shown Form1\n" + kLatest + " shown Form1\n"}),
    [](const auto& info) { return info.param.name; });

// A last line with no newline after it that cannot be read was cut short, as
// a journal's is when its game stopped mid-line: the lines before it stand,
// and the reader says which line it left out and why. A bad line anywhere
// else, or a good last line without a newline, is no cut tail.
struct CutScript {
    std::string name;
    std::string script;  // after a journal's first four lines
    std::size_t events;  // read from it before the cut
    int cutLine;         // 0: nothing cut
    std::string message;
};

void PrintTo(const CutScript& c, std::ostream* os)
{
    *os << c.name;
}

class CutTails : public ::testing::TestWithParam<CutScript> {};

TEST_P(CutTails, PlayTheWholeLinesAndSayWhichWasCut)
{
    const std::string text =
        "# journal\nseed 5\n0 click Form1 Command1\n100 click LEVEL1 Command2\n" + GetParam().script;
    for (const bool trickled : {false, true}) {
        StringSource whole(text);
        TrickleSource trickle(text);
        ByteSource& source = trickled ? static_cast<ByteSource&>(trickle) : whole;
        const ParsedScript parsed = readScript(source, Simulator::vocabulary(), kDefaultScriptLimit);
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        EXPECT_EQ(parsed.seed, 5u);
        EXPECT_EQ(parsed.events.size(), 2 + GetParam().events);
        if (GetParam().cutLine == 0) {
            EXPECT_FALSE(parsed.cutTail);
            continue;
        }
        ASSERT_TRUE(parsed.cutTail);
        EXPECT_EQ(parsed.cutTail->line, GetParam().cutLine);
        EXPECT_NE(parsed.cutTail->message.find(GetParam().message), std::string::npos) << parsed.cutTail->message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutTails,
    ::testing::Values(CutScript{"MidControl", "200 click LEVEL1 Comm", 0, 5, "unknown control 'Comm'"},
                      CutScript{"MidWindow", "200 click LEV", 0, 5, "click needs a window and a control"},
                      CutScript{"AfterTheTime", "200 ", 0, 5, "missing command"},
                      CutScript{"MidTimeGoingBack", "2", 0, 5, "goes back"},
                      CutScript{"MidTimePastTheLimit", "86400001", 0, 5, "past the limit"},
                      CutScript{"NulBytesAfterAPowerCut", std::string(100, '\0'), 0, 5, "malformed time"},
                      CutScript{"AfterMoreLines", "200 click LEVEL1 Command4\n300 cl", 1, 6, "unknown command 'cl'"},
                      CutScript{"OnlyItsNewlineMissing", "200 click LEVEL1 Command4", 1, 0, ""},
                      CutScript{"NothingAfterTheLastNewline", "", 0, 0, ""}),
    [](const auto& info) { return info.param.name; });

TEST(CutTail, IsOnlyTheLastLineWithoutANewline)
{
    // The same bad line with its newline, or before another line, is an error.
    for (const std::string script : {"0 dump\n200 click LEVEL1 Comm\n", "0 dump\n200 click LEVEL1 Comm\n300 dump"}) {
        const ParsedScript parsed = readScriptText(script);
        ASSERT_TRUE(parsed.error) << script;
        EXPECT_EQ(parsed.error->line, 2);
        EXPECT_FALSE(parsed.cutTail);
    }
}

TEST(PastTheLimit, IsAnErrorACallerMayOfferToRaise)
{
    StringSource source("0 dump\n86400001 dump\n");
    const ParsedScript limited = readScript(source, Simulator::vocabulary(), kDefaultScriptLimit);
    ASSERT_TRUE(limited.error);
    EXPECT_TRUE(limited.error->pastLimit);
    const ParsedScript tooLate = readScriptText("0 dump\n99999999999999999999 dump\n");
    ASSERT_TRUE(tooLate.error);
    EXPECT_FALSE(tooLate.error->pastLimit);
}

// A seed line, before the first timed line, names the game's random seed.
struct SeedLine {
    std::string name;
    std::string script;
    std::optional<std::uint64_t> seed;
    std::size_t events;
};

void PrintTo(const SeedLine& c, std::ostream* os)
{
    *os << c.name;
}

class SeedLines : public ::testing::TestWithParam<SeedLine> {};

TEST_P(SeedLines, GiveTheSeed)
{
    const ParsedScript parsed = readScriptText(GetParam().script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    EXPECT_EQ(parsed.seed, GetParam().seed);
    EXPECT_EQ(parsed.events.size(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedLines,
    ::testing::Values(SeedLine{"None", "0 dump\n", std::nullopt, 1}, SeedLine{"Zero", "seed 0\n0 dump\n", 0, 1},
                      SeedLine{"TheLargest", "seed 18446744073709551615\n0 dump\n", 18446744073709551615u, 1},
                      SeedLine{"AfterCommentsAndBlankLines", "# replay\n\n \tseed  007 \r\n0 dump\n1 end\n", 7, 2},
                      SeedLine{"Alone", "seed 42", 42, 0}),
    [](const auto& info) { return info.param.name; });

TEST(SeedLine, PlaysTheGameOfThatSeed)
{
    std::string script = "0 click Form1 Command7\n";
    for (int t = 500; t <= 5000; t += 500)
        script += std::to_string(t) + " dump\n";
    EXPECT_EQ(run("seed 7\n" + script), run(script, 7));
    EXPECT_NE(run("seed 7\n" + script), run(script, 8));
}

// Every level can still be chosen and played at the latest time a script may
// name: every due time the game works out from there fits (the sanitizer
// build checks), and the level starts as it does at 0.
TEST(LatestTime, EveryLevelStartsThereAsAtZero)
{
    for (int level = 1; level <= 7; ++level) {
        const std::string lines = " click Form1 Command" + std::to_string(level) + "\n{} click LEVEL" +
                                  std::to_string(level) + " Command2\n{} dump\n";
        auto at = [&lines](const std::string& time) {
            std::string script = time + lines;
            for (std::size_t brace; (brace = script.find("{}")) != std::string::npos;)
                script.replace(brace, 2, time);
            return script;
        };
        std::string expected;
        std::istringstream atZero(run(at("0")));
        for (std::string line; std::getline(atZero, line);) {
            ASSERT_EQ(line.substr(0, 2), "0 ");
            expected += kLatest + line.substr(1) + '\n';
        }
        ASSERT_NE(expected.find(" LEVEL" + std::to_string(level) + " H="), std::string::npos) << expected;
        EXPECT_EQ(run(at(kLatest)), expected) << "LEVEL" << level;
    }
}

// Lines take effect in file order, also within one millisecond: a click
// comes before the ticks due at its millisecond unless a dump of that
// millisecond came first, since a dump delivers them.
using SameMillisecond = GoodScript;

class OrderWithinAMillisecond : public ::testing::TestWithParam<SameMillisecond> {};

TEST_P(OrderWithinAMillisecond, FollowsTheFile)
{
    EXPECT_EQ(run(GetParam().script), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderWithinAMillisecond,
    ::testing::Values(
        SameMillisecond{"EndBeforeAClickThatWouldEndTheProgram", "0 end\n0 click Form1 Command8\n", ""},
        SameMillisecond{"EndAfterAClickBeforeADump", "0 click Form1 Command1\n0 end\n0 dump\n", ""},
        SameMillisecond{"DumpBeforeAClickShowsTheTitle", "0 dump\n0 click Form1 Command1\n", "0 shown Form1\n"},
        SameMillisecond{"DumpThenClickThatEndsTheProgram", "5 dump\n5 click Form1 Command8\n5 dump\n",
                        "5 shown Form1\n5 ended\n"},
        // The walk started at 60 steps at 120. A stop at 120 before any dump
        // comes before that step; after a dump at 120, it comes after it.
        SameMillisecond{"StopBeforeTheStepOfItsMillisecond",
                        "0 click Form1 Command1\n60 click LEVEL1 Command2\n120 click LEVEL1 Command3\n200 dump\n",
                        "200 shown LEVEL1\n"
                        "200 LEVEL1 H=240,4320,1 R=2970,2520 E=1900,1 L2=4 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
                        "B=Command1,Command2,Command3,Command4\n"},
        SameMillisecond{"StopAfterADumpComesAfterTheStep",
                        "0 click Form1 Command1\n60 click LEVEL1 Command2\n120 dump\n120 click LEVEL1 Command3\n"
                        "200 dump\n",
                        "120 shown LEVEL1\n"
                        "120 LEVEL1 H=290,4320,1 R=2980,2520 E=1900,1 L2=3 L3=0 T=Timer2,Timerright,ROBOT,RFALL,"
                        "Timer4 B=Command1,Command2,Command3,Command4\n"
                        "200 shown LEVEL1\n"
                        "200 LEVEL1 H=290,4320,1 R=2970,2520 E=1900,1 L2=4 L3=0 T=Timer2,ROBOT,RFALL,Timer4 "
                        "B=Command1,Command2,Command3,Command4\n"}),
    [](const auto& info) { return info.param.name; });

// A dump shows the lines before it and the ticks of its millisecond: the
// dump at 1 comes before the click on the level's button in that
// millisecond, so it still shows the title; the one after the click shows the
// level as it was built.
TEST(Dump, ShowsTheTitleThenTheLevelInItsInitialLayout)
{
    EXPECT_EQ(run("0 dump\n1 dump\n1 click Form1 Command2\n1 dump\n"),
              "0 shown Form1\n"
              "1 shown Form1\n"
              "1 shown LEVEL2\n"
              "1 LEVEL2 H=240,4320,1 R=3000,2520 E=1900,1 L2=1 L3=0 T=Timer2,ROBOT,RFALL,Timer7,Timer4 "
              "B=Command1,Command2,Command3,Command4\n");
}

TEST(Dump, ClicksComeBeforeTheTicksOfTheirMillisecondAndDumpsAfter)
{
    // The click at 60 starts the walk before the referee's tick at 60, which
    // the dump at 60 has seen; the first step comes a full interval later.
    const std::string out = run("0 click Form1 Command1\n60 click LEVEL1 Command2\n60 dump\n120 dump\n");
    EXPECT_EQ(out, "60 shown LEVEL1\n"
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
    const std::string out = run("0 click Form1 Command4\n"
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
    const std::string out = run("0 click Form1 Command4\n"
                                "45 click LEVEL4 Command2\n"    // walk right into the robot and push it
                                "1891 click LEVEL4 Command3\n"  // stop, and wait for it to come back
                                "6030 dump\n"
                                "10530 dump\n"
                                "15030 dump\n"
                                "15075 dump\n"
                                "15120 dump\n"
                                "15120 click LEVEL4 Command1\n"
                                "15165 dump\n");
    EXPECT_EQ(out, "6030 shown LEVEL4\n"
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
}  // namespace ostravel::sim::tests
