#pragma once

#include "sim/Script.h"
#include "sim/ScriptVocabulary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostravel::sim {

// A script in a form short enough for the fragment of a link (#replay=...),
// so that a played game can be shared as a link: about five characters a
// click instead of thirty. Only URL-safe characters:
//
//   "1" [seed in base 36] "~" { delta "AB" | delta "." | delta "!" }
//
// where each delta is the time since the previous line in base 36 (lower
// case), "AB" a click on window A, button B (the vocabulary's indices as
// capital letters), "." a dump and "!" an end. Decoding gives the script's
// text, which the script reader then reads like any other untrusted script.
std::string encodeReplayLink(const ScriptEvents& events, std::optional<std::uint64_t> seed);

// The script a link's code stands for, or an error saying what is wrong with
// the code. Percent-escapes (%7E for '~') are read as the characters they
// stand for. Codes longer than kLongestReplayLink are refused.
struct DecodedReplayLink {
    std::string script;
    std::string error;  // empty when the code was good
};
inline constexpr std::size_t kLongestReplayLink = 1 << 20;
DecodedReplayLink decodeReplayLink(std::string_view code, const ScriptVocabulary& names);

}  // namespace ostravel::sim
