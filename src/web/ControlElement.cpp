#include "web/ControlElement.h"

#include "frontend/ChangeCache.h"
#include "frontend/LabelFit.h"
#include "web/Css.h"
#include "web/Dom.h"
#include "web/ShowPicture.h"

namespace ostravel::web {

using frontend::changed;

namespace {

const frontend::PixelGeometry kGeometry{frontend::kPixelLimit};

int length(const std::string& text)
{
    return static_cast<int>(text.size());
}

void setFill(int element, const runtime::Colour& colour)
{
    const std::string css = cssColour(colour);
    ostravel_dom_fill(element, css.data(), length(css));
}

}  // namespace

ControlElement::ControlElement(const runtime::Control& control, int parentElement)
    : control_(control),
      element_(ostravel_dom_control(parentElement, static_cast<int>(control.kind()), control.name().data(),
                                    length(control.name())))
{
}

void ControlElement::sync(bool inView)
{
    if (!inView) {
        if (changed(visible_, control_.visible))
            ostravel_dom_shown(element_, control_.visible);
        return;
    }
    // Position before visibility: a control never shows up where it was.
    const frontend::PixelRect rect = kGeometry.rectOf(control_);
    const bool widthChanged = !rect_ || rect_->width != rect.width;
    if (changed(rect_, rect))
        ostravel_dom_rect(element_, rect.x, rect.y, rect.width, rect.height);
    switch (control_.kind()) {
    case runtime::Control::Kind::Box:
        syncBox(static_cast<const runtime::Box&>(control_));
        break;
    case runtime::Control::Kind::Button:
        syncButton(static_cast<const runtime::Button&>(control_));
        break;
    case runtime::Control::Kind::Label:
        syncLabel(static_cast<const runtime::Label&>(control_), widthChanged);
        break;
    }
    if (changed(visible_, control_.visible))
        ostravel_dom_shown(element_, control_.visible);
}

void ControlElement::syncBox(const runtime::Box& box)
{
    if (changed(fill_, box.colour))
        setFill(element_, box.colour);
    if (changed(picture_, box.picture))
        showPicture(element_, box.picture);
}

void ControlElement::syncButton(const runtime::Button& button)
{
    if (changed(text_, button.caption))
        ostravel_dom_text(element_, text_->data(), length(*text_));
    if (changed(enabled_, button.enabled))
        ostravel_dom_enabled(element_, button.enabled);
    syncFont(button.font);
}

void ControlElement::syncLabel(const runtime::Label& label, bool widthChanged)
{
    bool refit = widthChanged;
    if (changed(text_, label.caption())) {
        ostravel_dom_text(element_, text_->data(), length(*text_));
        refit = true;
    }
    if (syncFont(label.font))
        refit = true;
    if (refit)
        fitFont(label.font);
    if (changed(alignment_, label.alignment))
        ostravel_dom_align(element_, static_cast<int>(label.alignment));
    if (changed(fill_, label.background))
        setFill(element_, label.background);
    if (changed(ink_, label.foreground)) {
        const std::string css = cssColour(label.foreground);
        ostravel_dom_ink(element_, css.data(), length(css));
    }
}

// The label's own font size, or a smaller one where the text would not fit
// across the label (frontend::fittedPixelSize).
void ControlElement::fitFont(const runtime::Font& font)
{
    const int own = cssPixelSize(font);
    const auto fitted = frontend::fittedPixelSize(own, rect_ ? rect_->width : 0,
                                                  [this](int size) { return ostravel_dom_text_width(element_, size); });
    ostravel_dom_font_size(element_, fitted.value_or(own));
}

bool ControlElement::syncFont(const runtime::Font& font)
{
    if (!changed(font_, font))
        return false;
    const std::string family = cssFontFamily(font);
    ostravel_dom_font(element_, cssPixelSize(font), family.data(), length(family));
    return true;
}

}  // namespace ostravel::web
