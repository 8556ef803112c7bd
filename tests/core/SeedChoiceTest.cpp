// One seed rule for every program: the seed asked for wins, a replay plays
// with its own seed line or 0, and only a fresh game is left to draw one.

#include "sim/SeedChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace ostravel::sim::tests {
namespace {

struct SeedCase {
    const char* name;
    std::optional<std::uint64_t> asked;
    bool replay;
    std::optional<std::uint64_t> seedLine;
    std::optional<std::uint64_t> chosen;

    friend void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }
};

class SeedRule : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedRule, ChoosesAsEveryProgramDoes)
{
    const SeedCase& c = GetParam();
    ParsedScript script;
    script.seed = c.seedLine;
    EXPECT_EQ(chosenSeed(c.asked, c.replay ? &script : nullptr), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedRule,
                         ::testing::Values(SeedCase{"FreshGameDrawsOne", std::nullopt, false, std::nullopt,
                                                    std::nullopt},
                                           SeedCase{"AskedForAFreshGame", 7, false, std::nullopt, 7},
                                           SeedCase{"ReplayWithItsSeedLine", std::nullopt, true, 18446744073709551615u,
                                                    18446744073709551615u},
                                           SeedCase{"ReplayWithoutASeedLine", std::nullopt, true, std::nullopt, 0},
                                           SeedCase{"AskedWinsOverTheSeedLine", 0, true, 5, 0},
                                           SeedCase{"AskedForAReplayWithoutOne", 3, true, std::nullopt, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostravel::sim::tests
