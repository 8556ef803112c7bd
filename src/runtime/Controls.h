#pragma once

#include "runtime/Colour.h"
#include "runtime/Picture.h"
#include "runtime/Units.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostravel::runtime {

struct Font {
    std::string family;  // empty: the window's default font
    int pointSize = 0;   // 0: the default size

    friend bool operator==(const Font&, const Font&) = default;
};

enum class Alignment : std::uint8_t { Left, Right, Centre };

class Box;

// Controls keep all their plain data in small aggregates that they inherit, so
// that game code writes `box.left` or `button.enabled` directly and a snapshot
// still saves and restores a control's whole state as one value (`state()`).
// A new field goes into one of these structs, and is then saved with the rest.

// What every visible control has: a rectangle relative to its parent (the
// window, or a box) and a Visible flag.
struct ControlState {
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    bool visible = true;

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// A control kind's whole state: what every control has, then its own fields.
template <typename Fields>
struct KindState : ControlState, Fields {
    friend bool operator==(const KindState&, const KindState&) = default;
};

// Besides its state, a control has a name, a kind and a parent, which never
// change. Fields take effect at once; nothing is notified.
class Control : public ControlState {
public:
    enum class Kind : std::uint8_t { Box, Button, Label };

    Control(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    void move(Twips newLeft, Twips newTop)
    {
        left = newLeft;
        top = newTop;
    }

    Box* parent = nullptr;  // nullptr: the window itself

protected:
    // A kind's whole state, given the kind's own fields (a base of the kind).
    template <typename Fields>
    KindState<Fields> stateOf(const Fields& own) const
    {
        return {*this, own};
    }
    template <typename Fields>
    void setStateOf(Fields& own, const KindState<Fields>& state)
    {
        static_cast<ControlState&>(*this) = state;
        own = state;
    }

private:
    Kind kind_;
    std::string name_;
};

struct BoxFields {
    Colour colour = Colour::system(Colour::Role::Window);
    const Picture* picture = nullptr;  // drawn at the top-left at natural size

    friend bool operator==(const BoxFields&, const BoxFields&) = default;
};

class Box : public Control, public BoxFields {
public:
    using State = KindState<BoxFields>;

    explicit Box(std::string name) : Control(Kind::Box, std::move(name)) {}

    State state() const { return stateOf<BoxFields>(*this); }
    void setState(const State& state) { setStateOf<BoxFields>(*this, state); }
};

struct ButtonFields {
    std::string caption;
    bool enabled = true;
    Font font;

    friend bool operator==(const ButtonFields&, const ButtonFields&) = default;
};

class Button : public Control, public ButtonFields {
public:
    using State = KindState<ButtonFields>;

    explicit Button(std::string name) : Control(Kind::Button, std::move(name)) {}

    State state() const { return stateOf<ButtonFields>(*this); }
    void setState(const State& state) { setStateOf<ButtonFields>(*this, state); }

    std::function<void()> onClick;
};

// A label's caption is text, or a whole number kept as a number so that a
// counter can be read and bumped on every tick without parsing and formatting.
class LabelText {
public:
    const std::string& str() const;
    void set(std::string text);
    // Inline, as number(): the tick counter is bumped on every referee tick.
    void setNumber(std::int64_t value)
    {
        number_ = value;
        textStale_ = true;
    }
    // Its leading decimal digits, 0 when it has none.
    std::int64_t number() const { return number_ ? *number_ : parsedNumber(); }

    // Equal when they read the same, however each is kept.
    friend bool operator==(const LabelText& a, const LabelText& b) { return a.str() == b.str(); }

private:
    std::int64_t parsedNumber() const;

    mutable std::string text_;  // out of date while textStale_
    std::optional<std::int64_t> number_;
    mutable bool textStale_ = false;
};

struct LabelFields {
    LabelText text;
    Alignment alignment = Alignment::Left;
    Font font;
    Colour background = Colour::system(Colour::Role::ButtonFace);
    Colour foreground = Colour::system(Colour::Role::ButtonText);

    friend bool operator==(const LabelFields&, const LabelFields&) = default;
};

class Label : public Control, public LabelFields {
public:
    using State = KindState<LabelFields>;

    explicit Label(std::string name) : Control(Kind::Label, std::move(name)) {}

    State state() const { return stateOf<LabelFields>(*this); }
    void setState(const State& state) { setStateOf<LabelFields>(*this, state); }

    const std::string& caption() const { return text.str(); }
    void setCaption(std::string caption) { text.set(std::move(caption)); }
    void setNumber(std::int64_t value) { text.setNumber(value); }
    // The caption read as a number: its leading decimal digits, 0 when it has none.
    std::int64_t number() const { return text.number(); }
};

}  // namespace ostravel::runtime
