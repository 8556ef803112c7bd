// Which density of a picture a screen gets: the least that covers its device
// pixels, but for a quarter of one, and never more than there is.

#include "artwork/Artwork.h"

#include <gtest/gtest.h>

namespace ostravel::artwork::tests {
namespace {

TEST(Density, TheLeastThatCoversTheDevicePixelsButAQuarter)
{
    struct Case {
        double devicePixels;
        int density;
    };
    const Case cases[] = {
        {0.5, 1},  {0.816, 1}, {1.0, 1},  {1.17, 1}, {1.25, 1}, {1.26, 2}, {1.5, 2}, {2.0, 2},
        {2.25, 2}, {2.45, 3},  {2.65, 3}, {3.0, 3},  {3.26, 4}, {4.0, 4},  {5.0, 4}, {8.0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(densityFor(c.devicePixels), c.density) << c.devicePixels << " device pixels";
}

}  // namespace
}  // namespace ostravel::artwork::tests
