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

// What every visible control has: a name, a rectangle relative to its parent
// (the window, or a box) and a Visible flag. Fields are plain data: game code
// writes them directly and the write takes effect at once.
class Control {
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

    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    bool visible = true;
    Box* parent = nullptr;  // nullptr: the window itself

private:
    Kind kind_;
    std::string name_;
};

class Box : public Control {
public:
    explicit Box(std::string name) : Control(Kind::Box, std::move(name)) {}

    Colour colour = Colour::system(Colour::Role::Window);
    const Picture* picture = nullptr;  // drawn at the top-left at natural size
};

class Button : public Control {
public:
    explicit Button(std::string name) : Control(Kind::Button, std::move(name)) {}

    std::string caption;
    bool enabled = true;
    Font font;
    std::function<void()> onClick;
};

// A label's caption is text, or a whole number kept as a number so that a
// counter can be read and bumped on every tick without parsing and formatting.
class Label : public Control {
public:
    explicit Label(std::string name) : Control(Kind::Label, std::move(name)) {}

    const std::string& caption() const;
    void setCaption(std::string text);
    void setNumber(std::int64_t value);
    // The caption read as a number: its leading decimal digits, 0 when it has none.
    std::int64_t number() const;

    Alignment alignment = Alignment::Left;
    Font font;
    Colour background = Colour::system(Colour::Role::ButtonFace);
    Colour foreground = Colour::system(Colour::Role::ButtonText);

private:
    mutable std::string text_;
    std::optional<std::int64_t> number_;
    mutable bool textStale_ = false;
};

}  // namespace ostravel::runtime
