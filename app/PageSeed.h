#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostravel::app {

// A seed as written in a page's address or on ostravel-sim's command line: a
// whole decimal number from 0 to 2^64-1, nothing else.
std::optional<std::uint64_t> parseSeed(std::string_view text);

// The seed the page's address gives (?seed=N), or else a fresh random one
// from the browser. A bad value is ignored with a warning on the console.
std::uint64_t pageSeed();

}  // namespace ostravel::app
