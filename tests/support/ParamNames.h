#pragma once

// Names for the cases of parameterised tests, so that every test name is the
// same from build to build and can be selected with ctest -R or
// --gtest_filter. A name is letters and digits and never a bare number, which
// ctest would replace with a print of the parameter.

#include <string>

namespace ostravel::support {

// "Level7".
inline std::string levelName(int level)
{
    return "Level" + std::to_string(level);
}

// A signed number as part of a name: 960 gives "960", -960 "Minus960".
inline std::string numberName(long long n)
{
    return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

// The name generator of a suite whose parameter is a level number.
struct LevelParamName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        return levelName(info.param);
    }
};

}  // namespace ostravel::support
