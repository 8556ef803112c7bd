// A script shared as a link's fragment: what is encoded decodes to the same
// script, and a damaged or hostile code is an error, never a crash.

#include "sim/ReplayLink.h"
#include "sim/Simulator.h"
#include "support/ScriptText.h"

#include <gtest/gtest.h>

#include <string>

namespace ostravel::sim::tests {
namespace {

using support::readScriptText;

// Parses the script text, encodes its events and seed, then decodes the code with the simulator's
// vocabulary and returns the decoded text. Failures are EXPECTs, so one bad script does not stop
// the loop over the others.
std::string roundTrip(const std::string& script)
{
    const ParsedScript parsed = readScriptText(script);
    EXPECT_FALSE(parsed.error) << parsed.error->message;
    const std::string code = encodeReplayLink(parsed.events, parsed.seed);
    const auto decoded = decodeReplayLink(code, Simulator::vocabulary());
    EXPECT_EQ(decoded.error, "") << code;
    return decoded.script;
}

TEST(ReplayLink, DecodesToTheScriptItWasMadeFrom)
{
    // Each script must come back byte for byte. The cases cover a script without a seed line, the
    // largest 64-bit seed, two clicks in one millisecond, the latest time a script may use, and
    // the empty script.
    const char* scripts[] = {
        "0 click Form1 Command1\n",
        "seed 0\n0 dump\n",
        "seed 18446744073709551615\n1500 click Form1 Command7\n1750 click LEVEL7 Command4\n1750 dump\n9000 end\n",
        "seed 42\n0 click Form1 Command4\n45 click LEVEL4 Command2\n45 click LEVEL4 Command5\n",
        "100 click Form2 Command1\n4611686018427387904 dump\n",
        "",
    };
    for (const char* script : scripts)
        EXPECT_EQ(roundTrip(script), script);
}

TEST(ReplayLink, IsShortAndUrlSafe)
{
    // Builds 100 clicks 250 ms apart, with the buttons cycling from 1 to 4.
    std::string script = "seed 123456789\n";
    for (int i = 0; i < 100; ++i)
        script += std::to_string(1500 + 250 * i) + " click LEVEL3 Command" + std::to_string(1 + i % 4) + "\n";
    const ParsedScript parsed = readScriptText(script);
    const std::string code = encodeReplayLink(parsed.events, parsed.seed);
    // Fewer than 500 characters means under 5 characters per line on average.
    EXPECT_LT(code.size(), 100u * 5);
    // Any character outside the digits, the letters and "~.!" would show up here.
    EXPECT_EQ(code.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~.!"),
              std::string::npos);
}

// Every damaged code must give an error containing the listed phrase and an empty script, so
// nothing half-decoded leaks out.
TEST(ReplayLink, RefusesCodesItCannotRead)
{
    struct Case {
        std::string code;
        const char* error;
    };
    const Case cases[] = {
        {"", "not a replay code"},
        {"2~5.", "not a replay code"},
        {"1", "no '~' after the seed"},
        {"1z!", "no '~' after the seed"},
        {"13w5e11264sgsg~", "a seed beyond 2^64-1"},  // 2^64
        {"1~AA", "no time before 'A'"},
        {std::string("1~\n5.", 5), "no time before byte 0x0a"},
        {"1~5", "no line after it"},
        {"1~5JA", "no such window 'J' at character 4"},
        {"1~5AI", "no such button 'I' on window 'A' at character 5"},
        {"1%7", "a '%' not followed by two hexadecimal digits at character 2"},
        {"1~5%zz", "a '%' not followed by two hexadecimal digits at character 4"},
        {"1~5%0a.", "an unknown line"},
        {"1~5A", "an unknown line"},
        {"1~5?", "an unknown line"},
        {"1~zzzzzzzzzzzzzzzzzz.", "beyond the latest"},
        {std::string(kLongestReplayLink + 1, '1'), "longer than"},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeReplayLink(c.code, Simulator::vocabulary());
        // The output is cut to 40 characters so the overlong case does not flood the failure
        // message.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.code.substr(0, 40) << ": " << decoded.error;
        EXPECT_EQ(decoded.script, "");
    }
}

// Browsers and the programs that copy links write some characters as
// percent-escapes; the code means the same.
TEST(ReplayLink, ReadsPercentEscapes)
{
    // Decodes the plain code first. Each variant writes some characters as percent-escapes, in
    // upper- or lowercase hex and even as the first character, and must decode to the same script.
    const auto plain = decodeReplayLink("1z~0AB100BC1.3!", Simulator::vocabulary());
    ASSERT_EQ(plain.error, "");
    for (const char* code : {"1z%7E0AB100BC1.3!", "1z%7e0AB100BC1%2E3%21", "%31z~0AB100BC1.3!"}) {
        const auto decoded = decodeReplayLink(code, Simulator::vocabulary());
        EXPECT_EQ(decoded.error, "") << code;
        EXPECT_EQ(decoded.script, plain.script) << code;
    }
}

// The decoded text is read by the script reader like any other script: what
// the code cannot say wrong, the reader still refuses.
TEST(ReplayLink, TimesTheReaderRefusesStayRefused)
{
    // The decoder accepts this time. Only the script reader, run on the decoded text, refuses it.
    const auto decoded = decodeReplayLink("13~z1ci99jj7475.", Simulator::vocabulary());  // 2^62 + 1
    ASSERT_EQ(decoded.error, "");
    const ParsedScript parsed = readScriptText(decoded.script);
    // Uses ASSERT because the message is dereferenced on the next line.
    ASSERT_TRUE(parsed.error);
    EXPECT_NE(parsed.error->message.find("past the latest"), std::string::npos) << parsed.error->message;
}

}  // namespace
}  // namespace ostravel::sim::tests
