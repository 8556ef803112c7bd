#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <optional>

namespace ostravel::desktop {

// A label whose text is repainted every frame: the tick counter. QLabel lays
// out and shapes its text at each paint, which costs more than the rest of
// the frame. A text of ASCII digits, the counter's, is drawn instead from the
// digits' glyphs and advances, looked up once per font, at the places QLabel
// would put them. Any other text, and a font that lacks a digit, is painted
// by QLabel itself.
class LabelWidget final : public QLabel {
public:
    explicit LabelWidget(QWidget* parent = nullptr) : QLabel(parent) {}

    // Whether the next paint takes the digits' own path: for tests.
    bool drawsFromGlyphs() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct DigitGlyphs {
        QFont font;
        QRawFont raw;
        std::array<quint32, 10> index{};
        std::array<qreal, 10> advance{};
        bool usable = false;
    };

    const DigitGlyphs& glyphsFor(const QFont& font) const;
    void paintDigits(const DigitGlyphs& glyphs);

    mutable std::optional<DigitGlyphs> glyphs_;
    QList<quint32> indexes_;  // kept between paints: no allocation a frame
    QList<QPointF> positions_;
};

}  // namespace ostravel::desktop
