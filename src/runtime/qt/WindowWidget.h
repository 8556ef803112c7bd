#pragma once

#include "runtime/qt/PictureSurface.h"

#include <functional>

namespace ostravel::gui {

// A game window on the desktop. Closing it from the window manager is the
// player asking to leave the game; `onCloseRequested` says so to the model.
class WindowWidget : public PictureSurface {
public:
    WindowWidget();

    std::function<void()> onCloseRequested;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace ostravel::gui
