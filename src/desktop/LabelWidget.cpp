/*
 * Digit labels are painted straight from the glyphs and advances of the label's font, cached once
 * per font in glyphs_, at the places QLabel's own aligned single-line drawing would put them;
 * every other label is painted by QLabel. drawsFromGlyphs decides at each paint and fills the
 * cache, then paintEvent hands that cache to paintDigits, which refills indexes_ and positions_ in
 * place.
 */
#include "desktop/LabelWidget.h"

#include <QGlyphRun>
#include <QPainter>
#include <QStyle>

namespace ostravel::desktop {

namespace {

// Empty text is not digits, so an empty label is left to QLabel.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

}  // namespace

const LabelWidget::DigitGlyphs& LabelWidget::glyphsFor(const QFont& font) const
{
    // A font whose digits turned out unusable is cached as well, so the failed lookup is not
    // repeated at every paint.
    if (glyphs_ && glyphs_->font == font)
        return *glyphs_;
    DigitGlyphs glyphs;
    glyphs.font = font;
    glyphs.raw = QRawFont::fromFont(font);
    if (glyphs.raw.isValid()) {
        const QList<quint32> indexes = glyphs.raw.glyphIndexesForString(QStringLiteral("0123456789"));
        const QList<QPointF> advances = glyphs.raw.advancesForGlyphIndexes(indexes);
        glyphs.usable = indexes.size() == 10 && advances.size() == 10;
        // The loop stops at the first digit with glyph index 0; if '7' has none, usable is false
        // after d = 7 and the later digits are never read.
        for (qsizetype d = 0; glyphs.usable && d < 10; ++d) {
            glyphs.index[d] = indexes[d];
            glyphs.advance[d] = advances[d].x();
            glyphs.usable = indexes[d] != 0;  // 0: the font has no such glyph, so another would stand in
        }
    }
    glyphs_ = std::move(glyphs);
    return *glyphs_;
}

bool LabelWidget::drawsFromGlyphs() const
{
    // Rich text, a frame, margins, indents, wrapping and a disabled label
    // (drawn in the disabled colours) are QLabel's business.
    return allDigits(text()) && textFormat() == Qt::PlainText && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
           !wordWrap() && isEnabled() && layoutDirection() == Qt::LeftToRight && glyphsFor(font()).usable;
}

void LabelWidget::paintEvent(QPaintEvent* event)
{
    // glyphsFor is the last test in drawsFromGlyphs, so glyphs_ is filled for the current font
    // whenever this branch runs.
    if (drawsFromGlyphs())
        paintDigits(*glyphs_);
    else
        QLabel::paintEvent(event);
}

// The places QPainter::drawText(rect, alignment, text) gives a single line:
// the line's natural width and ascent plus descent, aligned in the rect.
void LabelWidget::paintDigits(const DigitGlyphs& glyphs)
{
    const QString& digits = text();
    indexes_.resize(digits.size());
    positions_.resize(digits.size());
    qreal width = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Only ASCII digits reach here, so d is always 0 to 9.
        const int d = digits[i].unicode() - u'0';
        indexes_[i] = glyphs.index[d];
        positions_[i] = QPointF(width, 0);
        width += glyphs.advance[d];
    }
    const QRectF room = contentsRect();
    const qreal height = glyphs.raw.ascent() + glyphs.raw.descent();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = room.x();
    // With a contents width of 100 and digits 30 wide, right alignment starts the run at x + 70
    // and centring at x + 35.
    if (align & Qt::AlignRight)
        x += room.width() - width;
    else if (align & Qt::AlignHCenter)
        x += (room.width() - width) / 2;
    qreal y = room.y();
    if (align & Qt::AlignBottom)
        y += room.height() - height;
    else if (align & Qt::AlignVCenter)
        y += (room.height() - height) / 2;

    QGlyphRun run;
    run.setRawFont(glyphs.raw);
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Glyph positions are relative to the baseline, so the run's origin goes one ascent below the
    // top of the aligned line.
    painter.drawGlyphRun(QPointF(x, y + glyphs.raw.ascent()), run);
}

}  // namespace ostravel::desktop
