#pragma once

#include "desktop/PictureSurface.h"

#include <functional>

namespace ostravel::desktop {

// A game window on the desktop. Closing it from the window manager is the
// player asking to leave the game; `onCloseRequested` says so to the model.
// `onStateChanged` hears of it being minimised or restored.
class WindowWidget : public PictureSurface {
public:
    WindowWidget();

    std::function<void()> onCloseRequested;
    std::function<void()> onStateChanged;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

}  // namespace ostravel::desktop
