/*
 * Maps level numbers 1 to kLevelCount onto the profiles table, throwing std::out_of_range for any
 * other, and returns the shared rules and layout by reference.
 */
#include "level/LevelProfile.h"

#include "level/LevelTable.h"

#include <stdexcept>

namespace ostravel::level {

const LevelProfile& levelProfile(int number)
{
    if (number < 1 || number > kLevelCount)
        throw std::out_of_range("level number out of range");
    return table::kProfiles[static_cast<std::size_t>(number - 1)];
}

const SharedRules& sharedRules()
{
    return table::kRules;
}

const SharedLayout& sharedLayout()
{
    return table::kLayout;
}

}  // namespace ostravel::level
