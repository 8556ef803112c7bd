#include "desktop/ControlViews.h"

#include "desktop/Appearance.h"
#include "desktop/LabelWidget.h"
#include "desktop/PictureSurface.h"
#include "desktop/Pictures.h"
#include "frontend/mirror/ChangeCache.h"
#include "frontend/mirror/LabelFit.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <string>
#include <unordered_map>

namespace ostravel::desktop {

using frontend::changed;

namespace {

class BoxView final : public ControlView {
public:
    BoxView(const runtime::Box& box, QWidget* parent) : BoxView(box, new PictureSurface(parent)) {}

private:
    BoxView(const runtime::Box& box, PictureSurface* surface) : ControlView(box, surface), box_(box), surface_(surface)
    {
    }

    void syncDetails() override
    {
        surface_->setFill(toQColor(box_.colour));
        if (changed(picture_, box_.picture))
            surface_->setPicture(box_.picture);
    }

    const runtime::Box& box_;
    PictureSurface* surface_;
    std::optional<const runtime::Picture*> picture_;
};

class ButtonView final : public ControlView {
public:
    ButtonView(const runtime::Button& button, QWidget* parent, std::function<void()> onClick,
               std::function<void()> afterPress)
        : ButtonView(button, new QPushButton(parent), std::move(onClick), std::move(afterPress))
    {
    }

private:
    ButtonView(const runtime::Button& button, QPushButton* push, std::function<void()> onClick,
               std::function<void()> afterPress)
        : ControlView(button, push), button_(button), push_(push), afterPress_(std::move(afterPress))
    {
        // A game button does one thing when clicked: it never becomes the
        // default button, and it does not take the keyboard focus, so a key
        // press cannot click whatever button was clicked last.
        push_->setAutoDefault(false);
        push_->setDefault(false);
        push_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(push_, &QPushButton::clicked, push_, [onClick = std::move(onClick)] {
            if (onClick)
                onClick();
        });
    }

    void syncDetails() override
    {
        if (changed(caption_, button_.caption))
            push_->setText(QString::fromStdString(button_.caption));
        if (changed(enabled_, button_.enabled))
            push_->setEnabled(button_.enabled);
        if (changed(font_, button_.font))
            push_->setFont(toQFont(button_.font, QApplication::font(push_)));
    }

    // A press shown while one is still down holds it down for longer: one
    // timer per button, however many clicks a replay makes on it at once.
    void press(runtime::Millis duration) override
    {
        if (release_ == nullptr) {
            release_ = new QTimer(push_);
            release_->setSingleShot(true);
            // Brought up with the game advanced to now: that repaint is a
            // frame of its own, and shows the present like any other.
            QObject::connect(release_, &QTimer::timeout, push_, [push = push_, afterPress = afterPress_] {
                push->setDown(false);
                if (afterPress)
                    afterPress();
            });
        }
        if (!push_->isDown())
            push_->setDown(true);
        release_->start(static_cast<int>(duration));
    }

    const runtime::Button& button_;
    QPushButton* push_;
    std::function<void()> afterPress_;
    QTimer* release_ = nullptr;  // made at the first press
    std::optional<std::string> caption_;
    std::optional<bool> enabled_;
    std::optional<runtime::Font> font_;
};

class LabelView final : public ControlView {
public:
    LabelView(const runtime::Label& label, QWidget* parent) : LabelView(label, new LabelWidget(parent)) {}

private:
    LabelView(const runtime::Label& label, QLabel* qlabel) : ControlView(label, qlabel), label_(label), qlabel_(qlabel)
    {
        qlabel_->setAutoFillBackground(true);
        qlabel_->setTextFormat(Qt::PlainText);
    }

    void setText(const std::string& text) override { qlabel_->setText(QString::fromStdString(text)); }

    // The fit that always follows sets the font.
    void setFont(const runtime::Font&) override {}

    // The label's own font, or a smaller one where the text would not fit
    // across the label (frontend::fittedPixelSize).
    void fitText(const runtime::Font& own) override
    {
        QFont font = toQFont(own, QApplication::font(qlabel_));
        const int room = qlabel_->contentsRect().width();
        const QString& text = qlabel_->text();
        if (room > 0 && !surelyFits(font, text, room)) {
            const int ownSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
            QFont sized = font;
            const auto fitted = frontend::fittedPixelSize(ownSize, room, [&](int size) {
                if (size == ownSize)
                    return QFontMetrics(font).horizontalAdvance(text);
                sized.setPixelSize(size);
                return QFontMetrics(sized).horizontalAdvance(text);
            });
            if (fitted)
                font.setPixelSize(*fitted);
        }
        if (font != qlabel_->font())
            qlabel_->setFont(font);
    }

    void syncDetails() override
    {
        if (changed(alignment_, label_.alignment))
            qlabel_->setAlignment(toQtAlignment(label_.alignment));
        const QColor background = toQColor(label_.background);
        const QColor foreground = toQColor(label_.foreground);
        const bool backgroundChanged = changed(background_, background);
        const bool foregroundChanged = changed(foreground_, foreground);
        if (backgroundChanged || foregroundChanged) {
            QPalette colours = qlabel_->palette();
            colours.setColor(QPalette::Window, background);
            colours.setColor(QPalette::WindowText, foreground);
            qlabel_->setPalette(colours);
        }
    }

    // Shaping a text to measure it costs more than the rest of a frame, and
    // the counter's text changes every frame. The characters' own advances,
    // with a pixel each for kerning, bound its width well enough to tell that
    // most texts fit; only the others are measured exactly.
    bool surelyFits(const QFont& font, const QString& text, int room)
    {
        if (!advancesFont_ || *advancesFont_ != font) {
            advancesFont_ = font;
            advances_.clear();
        }
        const QFontMetrics metrics(font);
        int bound = 0;
        for (const QChar c : text) {
            if (c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
                return false;
            auto [advance, fresh] = advances_.try_emplace(c.unicode(), 0);
            if (fresh)
                advance->second = metrics.horizontalAdvance(c);
            bound += advance->second + 1;
            if (bound > room)
                return false;
        }
        return true;
    }

    const runtime::Label& label_;
    QLabel* qlabel_;
    std::optional<runtime::Alignment> alignment_;
    std::optional<QColor> background_;
    std::optional<QColor> foreground_;
    std::optional<QFont> advancesFont_;
    std::unordered_map<char16_t, int> advances_;
};

}  // namespace

ControlView::ControlView(const runtime::Control& control, QWidget* widget) : widget_(widget)
{
    widget_->setObjectName(QString::fromStdString(control.name()));
    // Qt puts a new child in front of its siblings; the model lists them
    // front to back.
    widget_->lower();
}

void ControlView::place(const frontend::PixelRect& rect)
{
    // A fixed size also spares the window a layout request each time a
    // label's text changes: nothing is laid out here.
    widget_->setFixedSize(rect.width, rect.height);
    widget_->move(rect.x, rect.y);
}

void ControlView::show(bool visible)
{
    widget_->setVisible(visible);
}

std::unique_ptr<ControlView> makeControlView(const runtime::Control& control, QWidget* parent,
                                             std::function<void()> onClick, std::function<void()> afterPress)
{
    switch (control.kind()) {
    case runtime::Control::Kind::Box:
        return std::make_unique<BoxView>(static_cast<const runtime::Box&>(control), parent);
    case runtime::Control::Kind::Button:
        return std::make_unique<ButtonView>(static_cast<const runtime::Button&>(control), parent, std::move(onClick),
                                            std::move(afterPress));
    case runtime::Control::Kind::Label:
        return std::make_unique<LabelView>(static_cast<const runtime::Label&>(control), parent);
    }
    return nullptr;
}

}  // namespace ostravel::desktop
