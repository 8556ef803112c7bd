#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace ostravel::sim {

// A whole number from the whole of `text`: no sign for unsigned types, no
// spaces, nothing after it.
template <typename Number>
bool parseNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The most a message shows of a word, in bytes as shown (escapes included).
inline constexpr std::size_t kLongestQuote = 80;

// A word of untrusted input (a path, an argument, a word of a script) as a
// one-line message shows it: in single quotes, at most kLongestQuote bytes of
// it as shown and then "...", control characters and bytes that are not UTF-8 escaped
// (\n, \t, \xNN), so that it can never forge a second line; UTF-8 is kept.
std::string quoted(std::string_view word);

// The same without the quotes, for a path in "PATH:LINE: message", the form
// editors and terminals pick out.
std::string escaped(std::string_view word);

}  // namespace ostravel::sim
