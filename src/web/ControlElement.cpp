/*
 * Creates and updates the page element for each control. makeControlElement picks a subclass by
 * the control's kind, and the base constructor creates the element in the page. place and show
 * pass geometry and visibility straight through. Each subclass keeps a reference to its model
 * control and one cached optional per detail it sends. syncDetails passes each detail to changed()
 * with its cache and calls into the page only when that reports a change. Labels set their text
 * and font through overrides, and fitText measures the text in the page against the width last
 * placed.
 */
#include "web/ControlElement.h"

#include "frontend/mirror/ChangeCache.h"
#include "frontend/mirror/LabelFit.h"
#include "web/Css.h"
#include "web/Dom.h"
#include "web/ShowPicture.h"

#include <optional>
#include <string>

namespace ostravel::web {

using frontend::changed;

namespace {

// Gives the byte length as the int the page's calls take, since strings cross as UTF-8 with their
// length in bytes.
int length(const std::string& text)
{
    return static_cast<int>(text.size());
}

void setFill(int element, const runtime::Colour& colour)
{
    const std::string css = cssColour(colour);
    ostravel_dom_fill(element, css.data(), length(css));
}

// Sends the family list and the pixel size in one call, so a font change sets both together.
void applyFont(int element, const runtime::Font& font)
{
    const std::string family = cssFontFamily(font);
    ostravel_dom_font(element, cssPixelSize(font), family.data(), length(family));
}

class BoxElement final : public ControlElement {
public:
    BoxElement(const runtime::Box& box, int parentElement) : ControlElement(box, parentElement), box_(box) {}

private:
    void syncDetails() override
    {
        if (changed(fill_, box_.colour))
            setFill(element(), box_.colour);
        if (changed(picture_, box_.picture))
            showPicture(element(), box_.picture);
    }

    // A reference to the model control, so the control must outlive this element for syncDetails
    // to stay valid.
    const runtime::Box& box_;
    std::optional<runtime::Colour> fill_;
    // Caches the pointer itself, so changed() sees which Picture object is shown rather than its
    // contents.
    std::optional<const runtime::Picture*> picture_;
};

class ButtonElement final : public ControlElement {
public:
    ButtonElement(const runtime::Button& button, int parentElement)
        : ControlElement(button, parentElement), button_(button)
    {
    }

private:
    void syncDetails() override
    {
        if (changed(caption_, button_.caption))
            ostravel_dom_text(element(), caption_->data(), length(*caption_));
        if (changed(enabled_, button_.enabled))
            ostravel_dom_enabled(element(), button_.enabled);
        if (changed(font_, button_.font))
            applyFont(element(), button_.font);
    }

    // The page shows the button pressed for this many milliseconds, as a click would.
    void press(runtime::Millis duration) override { ostravel_dom_press(element(), static_cast<double>(duration)); }

    const runtime::Button& button_;
    std::optional<std::string> caption_;
    std::optional<bool> enabled_;
    std::optional<runtime::Font> font_;
};

class LabelElement final : public ControlElement {
public:
    LabelElement(const runtime::Label& label, int parentElement) : ControlElement(label, parentElement), label_(label)
    {
    }

private:
    void setText(const std::string& text) override { ostravel_dom_text(element(), text.data(), length(text)); }

    void setFont(const runtime::Font& font) override { applyFont(element(), font); }

    // The label's own font size, or a smaller one where the text would not
    // fit across the label (frontend::fittedPixelSize).
    void fitText(const runtime::Font& font) override
    {
        const int own = cssPixelSize(font);
        // fittedPixelSize gets the own size, the width from the last place() (0 before any) and a
        // callback that measures the text in the page at a given size; when it yields no size, the
        // label keeps its own.
        const auto fitted = frontend::fittedPixelSize(
            own, width(), [this](int size) { return ostravel_dom_text_width(element(), size); });
        ostravel_dom_font_size(element(), fitted.value_or(own));
    }

    void syncDetails() override
    {
        // The page takes the Alignment as its underlying number.
        if (changed(alignment_, label_.alignment))
            ostravel_dom_align(element(), static_cast<int>(label_.alignment));
        if (changed(fill_, label_.background))
            setFill(element(), label_.background);
        // Text colour has its own call, so foreground and background are tracked and sent
        // separately.
        if (changed(ink_, label_.foreground)) {
            const std::string css = cssColour(label_.foreground);
            ostravel_dom_ink(element(), css.data(), length(css));
        }
    }

    const runtime::Label& label_;
    std::optional<runtime::Alignment> alignment_;
    std::optional<runtime::Colour> fill_;
    std::optional<runtime::Colour> ink_;
};

}  // namespace

// Passes the kind as its enum number and the name as UTF-8 bytes with their length; the number the
// page returns is kept for every later call on this element.
ControlElement::ControlElement(const runtime::Control& control, int parentElement)
    : element_(ostravel_dom_control(parentElement, static_cast<int>(control.kind()), control.name().data(),
                                    length(control.name())))
{
}

void ControlElement::place(const frontend::PixelRect& rect)
{
    // Stored before forwarding, so a later fitText measures against this placement.
    width_ = rect.width;
    ostravel_dom_rect(element_, rect.x, rect.y, rect.width, rect.height);
}

void ControlElement::show(bool visible)
{
    ostravel_dom_shown(element_, visible);
}

std::unique_ptr<ControlElement> makeControlElement(const runtime::Control& control, int parentElement)
{
    // Each case casts down to the type its kind names, so the kind must match the control's real
    // type.
    switch (control.kind()) {
    case runtime::Control::Kind::Box:
        return std::make_unique<BoxElement>(static_cast<const runtime::Box&>(control), parentElement);
    case runtime::Control::Kind::Button:
        return std::make_unique<ButtonElement>(static_cast<const runtime::Button&>(control), parentElement);
    case runtime::Control::Kind::Label:
        return std::make_unique<LabelElement>(static_cast<const runtime::Label&>(control), parentElement);
    }
    // Reached only for a kind value outside the three named cases.
    return nullptr;
}

}  // namespace ostravel::web
