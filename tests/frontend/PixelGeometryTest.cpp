// Twips become pixels the same way in every front end, held within the
// toolkits' range.

#include "frontend/mirror/PixelGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace ostravel::frontend::tests {
namespace {

using runtime::Twips;

// Fifteen twips make one pixel, rounding toward negative infinity: 14 gives 0, -1 gives -1 and -16
// gives -2. 450015 twips would be 30001 pixels, and the case expects 30000, the limit these cases
// show.
TEST(PixelGeometry, TwipsRoundDownToPixelsWithinTheLimit)
{
    const PixelGeometry geometry(kPixelLimit);
    struct Case {
        Twips twips;
        int pixels;
    };
    const Case cases[] = {
        {0, 0},
        {14, 0},
        {15, 1},
        {4320, 288},
        {-1, -1},
        {-15, -1},
        {-16, -2},
        {450000, 30000},
        {450015, 30000},
        {-450000, -30000},
        {-450015, -30000},
        {1'000'000'000'000, kPixelLimit},
        {-1'000'000'000'000, -kPixelLimit},
        {std::numeric_limits<Twips>::max(), kPixelLimit},
        {std::numeric_limits<Twips>::min(), -kPixelLimit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry.toPixels(c.twips), c.pixels) << c.twips;
}

TEST(PixelGeometry, TheLimitIsTheCallersAndSizesAreNeverNegative)
{
    const PixelGeometry geometry(1000);
    runtime::Box box("b");
    box.left = -15 * 5000;
    box.top = 4320;
    box.width = -150;
    box.height = 1'000'000'000'000;
    // With a limit of 1000: left -75000 twips is -5000 pixels, held at -1000; top 4320 is 288;
    // width -150 is -10, raised to 0; the huge height is held at 1000.
    EXPECT_EQ(geometry.rectOf(box), (PixelRect{-1000, 288, 0, 1000}));
}

}  // namespace
}  // namespace ostravel::frontend::tests
