// The random generator's whole numbers below a limit must be the very numbers
// the game drew as a float times the limit, or every game with random pace
// would play differently.

#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ostravel::runtime::tests {
namespace {

struct BelowCase {
    const char* name;
    std::int64_t limit;
};

class RandomBelow : public testing::TestWithParam<BelowCase> {};

TEST_P(RandomBelow, EqualsTheFloatTimesTheLimitInDouble)
{
    const std::int64_t limit = GetParam().limit;
    for (const std::uint64_t seed : {0ULL, 1ULL, 0xFFFFFFFFFFFFFFFFULL}) {
        Random integers(seed);
        Random floats(seed);
        for (int draw = 0; draw < 200000; ++draw) {
            const auto expected =
                static_cast<std::int64_t>(static_cast<double>(floats.next()) * static_cast<double>(limit));
            ASSERT_EQ(integers.below(limit), expected) << "seed " << seed << ", draw " << draw;
        }
        EXPECT_EQ(integers, floats);
    }
}

const BelowCase kBelowCases[] = {
    {"One", 1},
    {"Two", 2},
    {"RobotPace", 100},
    {"Push", 200},
    {"Odd", 12345},
    {"LargestExact", Random::kExactBelow},
    {"PastExact", Random::kExactBelow + 1},
    {"Huge", std::int64_t{1} << 40U},
    {"Zero", 0},
    {"Negative", -7},
};

INSTANTIATE_TEST_SUITE_P(Cases, RandomBelow, testing::ValuesIn(kBelowCases),
                         [](const testing::TestParamInfo<BelowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ostravel::runtime::tests
