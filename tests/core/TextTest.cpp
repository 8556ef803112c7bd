// How a message quotes a word of untrusted input: one line, short, readable.

#include "sim/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace ostravel::sim::tests {
namespace {

TEST(Quoted, EscapesWhatCouldForgeALineAndKeepsUtf8)
{
    struct Case {
        std::string word;
        std::string shown;
    };
    const std::string a79(kLongestQuote - 1, 'a');
    std::string escapedNewlines;
    for (std::size_t i = 0; i < kLongestQuote / 2; ++i)
        escapedNewlines += "\\n";
    std::string escapedBytes;  // 1 + 19 * 4 bytes: a 20th would pass 80
    for (int i = 0; i < 19; ++i)
        escapedBytes += "\\xff";
    const Case cases[] = {
        {"", "''"},
        {"plain.txt", "'plain.txt'"},
        {"two\nlines", "'two\\nlines'"},
        {"tab\there\r", "'tab\\there\\r'"},
        {"back\\slash", "'back\\\\slash'"},
        {"\x1b[31mred", "'\\x1b[31mred'"},
        {"del\x7f", "'del\\x7f'"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae'"},
        // Bytes that are not UTF-8: a lone continuation byte, a cut sequence,
        // an overlong '/', a surrogate.
        {"\x80", "'\\x80'"},
        {"\xe2\x82", "'\\xe2\\x82'"},
        {"\xc0\xaf", "'\\xc0\\xaf'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        // At most kLongestQuote bytes as shown, never half a character or
        // half an escape.
        {std::string(kLongestQuote, 'a'), "'" + std::string(kLongestQuote, 'a') + "'"},
        {std::string(kLongestQuote + 1, 'a'), "'" + std::string(kLongestQuote, 'a') + "'..."},
        {a79 + "\xc3\xa9", "'" + a79 + "'..."},
        {std::string(5000, '\n'), "'" + escapedNewlines + "'..."},
        {"a" + std::string(100, '\xff'), "'a" + escapedBytes + "'..."},
    };
    for (const Case& c : cases)  // sim:: named, or the argument's namespace offers std::quoted
        EXPECT_EQ(sim::quoted(c.word), c.shown) << c.word.substr(0, 20);
}

}  // namespace
}  // namespace ostravel::sim::tests
