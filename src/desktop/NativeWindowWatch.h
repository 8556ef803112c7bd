#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QWidget;
struct xcb_connection_t;

namespace ostravel::desktop {

// What the X server says of the game's top-level windows that Qt does not
// pass on: which are wholly covered by others, and which another program has
// destroyed under us.
//
// A won level goes on running under the next one, but nobody can see it, so
// the front end need not repaint it: with LEVEL7 over six others that is five
// in six of the frames painted. Elsewhere than on X (offscreen, Wayland) no
// window is ever reported covered or destroyed, and none is reported covered
// under a compositor.
class NativeWindowWatch final : public QAbstractNativeEventFilter {
public:
    // `onUncovered` is called when a window that was covered comes into view,
    // `onDestroyed` with the widget whose native window was destroyed.
    NativeWindowWatch(std::function<void()> onUncovered, std::function<void(QWidget*)> onDestroyed);
    ~NativeWindowWatch() override;
    NativeWindowWatch(const NativeWindowWatch&) = delete;
    NativeWindowWatch& operator=(const NativeWindowWatch&) = delete;

    // Starts following a top-level window once it has its native window;
    // before that, and for a window already followed, does nothing.
    void follow(QWidget* window);

    bool covered(const QWidget* window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Followed {
        QWidget* widget = nullptr;
        bool covered = false;
    };

    std::function<void()> onUncovered_;
    std::function<void(QWidget*)> onDestroyed_;
    xcb_connection_t* connection_ = nullptr;
    std::unordered_map<std::uint32_t, Followed> byId_;  // followed windows by X id
};

}  // namespace ostravel::desktop
