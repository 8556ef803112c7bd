#include "sim/Text.h"

namespace ostravel::sim {

namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is no
// well-formed sequence (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t utf8Length(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    }
    return length;
}

void appendEscaped(std::string& text, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
    case '\n':
        text += "\\n";
        break;
    case '\r':
        text += "\\r";
        break;
    case '\t':
        text += "\\t";
        break;
    case '\\':
        text += "\\\\";
        break;
    default:
        text += "\\x";
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
}

// As much of `word` as shows in kLongestQuote bytes, with what could break a
// line escaped; `cut` tells whether there was more.
std::string shownPart(std::string_view word, bool& cut)
{
    std::string text;
    std::string piece;
    std::size_t at = 0;
    while (at < word.size()) {
        const auto byte = static_cast<unsigned char>(word[at]);
        const std::size_t length = byte < 0x80 ? 1 : utf8Length(word.substr(at));
        piece.clear();
        if (length == 0 || byte < 0x20 || byte == 0x7f || byte == '\\')
            appendEscaped(piece, byte);
        else
            piece = word.substr(at, length);
        if (text.size() + piece.size() > kLongestQuote)
            break;
        text += piece;
        at += length == 0 ? 1 : length;
    }
    cut = at < word.size();
    return text;
}

}  // namespace

std::string quoted(std::string_view word)
{
    bool cut = false;
    // Appended, not added up: g++ 12 warns wrongly (-Wrestrict) about "'" + string.
    std::string text(1, '\'');
    text += shownPart(word, cut);
    text += '\'';
    if (cut)
        text += "...";
    return text;
}

std::string escaped(std::string_view word)
{
    bool cut = false;
    std::string text = shownPart(word, cut);
    return cut ? text + "..." : text;
}

}  // namespace ostravel::sim
