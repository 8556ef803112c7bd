#include "PageSeed.h"

#include <charconv>
#include <string>

extern "C" {
// page.js: the value of the address's one seed parameter, copied into
// `buffer` with its length returned (a length of `size` or more: cut short);
// -1 when there is none, -2 when there are several.
int ostravel_page_seed_parameter(char* buffer, int size);
// 32 bits from the browser's cryptographic random numbers.
std::uint32_t ostravel_page_random_word();
void ostravel_page_warn(const char* text, int length);
}

namespace ostravel::app {

std::optional<std::uint64_t> parseSeed(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::uint64_t pageSeed()
{
    // Long enough for any seed, leading zeros and all; a longer value is no
    // seed anyone meant.
    char buffer[64];
    const int length = ostravel_page_seed_parameter(buffer, sizeof buffer);
    if (length >= 0 && length < static_cast<int>(sizeof buffer)) {
        if (const auto seed = parseSeed(std::string_view(buffer, static_cast<std::size_t>(length))))
            return *seed;
    }
    if (length != -1) {
        const std::string warning = length == -2
                                        ? "Ostravel: more than one seed in the address; playing with a random seed"
                                        : "Ostravel: the seed in the address is not a whole number from 0 to "
                                          "18446744073709551615; playing with a random seed";
        ostravel_page_warn(warning.data(), static_cast<int>(warning.size()));
    }
    return (static_cast<std::uint64_t>(ostravel_page_random_word()) << 32) | ostravel_page_random_word();
}

}  // namespace ostravel::app
