// The numbers of the C++ core that the page's loader needs before the game's
// WebAssembly has come, so that the build writes them into the loader
// (SitePage.cmake) rather than anyone writing them twice: the extent the page
// zooms to fit and the numbers of artwork::densityFor's rule, as one JSON
// object on one line. Built for node, run by the build.
//
// With numbers of device pixels as its arguments it prints instead the
// density artwork::densityFor gives each, one a line, for the page's checks
// to hold the loader's rule against.

#include "artwork/Artwork.h"
#include "frontend/mirror/LayoutExtent.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace ostravel;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            char* end = nullptr;
            const double devicePixels = std::strtod(argv[i], &end);
            if (end == argv[i] || *end != '\0') {
                std::fprintf(stderr, "site_numbers: not a number: %s\n", argv[i]);
                return 2;
            }
            std::printf("%d\n", artwork::densityFor(devicePixels));
        }
        return 0;
    }
    std::printf("{\"layoutExtent\":{\"width\":%d,\"height\":%d},\"largestDensity\":%d,\"densitySlack\":%.17g}\n",
                frontend::kLayoutExtent.width, frontend::kLayoutExtent.height, artwork::kLargestDensity,
                artwork::kDensitySlack);
    return 0;
}
