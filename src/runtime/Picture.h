#pragma once

#include <string_view>

namespace ostravel::runtime {

// One of the program's fixed pictures. The core knows it by name and size;
// the front end finds its pixels by the name.
struct Picture {
    std::string_view name;
    int widthPx = 0;
    int heightPx = 0;
};

}  // namespace ostravel::runtime
