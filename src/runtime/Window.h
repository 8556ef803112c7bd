#pragma once

#include "runtime/Colour.h"
#include "runtime/Controls.h"
#include "runtime/Picture.h"
#include "runtime/Timer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostravel::runtime {

// A window's own plain data, written directly by game code.
struct WindowFields {
    std::string caption;
    Colour background = kBlack;
    const Picture* backgroundPicture = nullptr;  // drawn at the top-left at natural size
    const Picture* icon = nullptr;

    friend bool operator==(const WindowFields&, const WindowFields&) = default;
};

// A top-level window and everything on it. A window is declared up front but
// builds its controls only when it is first shown (see Program::show).
class Window : public WindowFields {
public:
    // The window's own state, without its controls' and timers'.
    struct State {
        WindowFields fields;
        bool visible = false;

        friend bool operator==(const State&, const State&) = default;
    };

    explicit Window(std::string name) : name_(std::move(name)) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& name() const { return name_; }
    bool created() const { return created_; }
    bool visible() const { return visible_; }
    State state() const { return {*this, visible_}; }

    // Controls from front to back; a box's children follow the same order.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Timers in the order they were added (the order the window lists them).
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }
    // The same timers, in the order they tick when due together.
    std::vector<Timer*> timersByPriority() const;

    Button* findButton(std::string_view name) const;
    Timer* findTimer(std::string_view name) const;

protected:
    // Builds the initial layout. Called once, on the first showing; a window
    // shown again after a restore took it back starts from that layout.
    virtual void build() {}

    // Each add puts the control behind those added before it.
    Box& addBox(std::string name, Twips left, Twips top, Twips width, Twips height, Box* parent = nullptr);
    Button& addButton(std::string name, std::string text, Twips left, Twips top, Twips width, Twips height,
                      Box* parent = nullptr);
    Label& addLabel(std::string name, std::string text, Twips left, Twips top, Twips width, Twips height);
    Timer& addTimer(std::string name, Millis interval, bool enabledAtStart, int priority, std::function<void()> onTick);
    Timer& addTimer(std::string name, Millis interval, bool enabledAtStart, int priority, Timer::Handler handler,
                    void* target);

private:
    friend class Program;

    template <typename T>
    T& place(std::unique_ptr<T> control, Twips left, Twips top, Twips width, Twips height, Box* parent);

    std::string name_;
    bool built_ = false;  // once: a window taken back keeps its controls
    bool created_ = false;
    bool visible_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
};

}  // namespace ostravel::runtime
