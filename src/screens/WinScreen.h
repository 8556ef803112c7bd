#pragma once

#include "runtime/Program.h"
#include "runtime/Window.h"

namespace ostravel::screens {

// Form2: the win art and one button that ends the program.
class WinScreen : public runtime::Window {
public:
    explicit WinScreen(runtime::Program& program);

protected:
    void build() override;

private:
    runtime::Program& program_;
};

}  // namespace ostravel::screens
