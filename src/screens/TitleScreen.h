#pragma once

#include "runtime/Program.h"
#include "runtime/Window.h"

#include <functional>

namespace ostravel::screens {

// Form1: the title art, a Close button and one button per level.
class TitleScreen : public runtime::Window {
public:
    // `chooseLevel` is called with 1 to 7 when a level button is clicked.
    TitleScreen(runtime::Program& program, std::function<void(int)> chooseLevel);

protected:
    void build() override;

private:
    runtime::Program& program_;
    std::function<void(int)> chooseLevel_;
};

}  // namespace ostravel::screens
