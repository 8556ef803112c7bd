// The counter's digits drawn from their glyphs must look exactly as QLabel
// draws them: same places, same pixels, in every alignment.

#include "desktop/LabelWidget.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

namespace ostravel::desktop::tests {
namespace {

// One case: the text and font pixel size, the alignment and fixed size both labels get, and
// whether LabelWidget should draw from glyphs.
struct LabelCase {
    const char* text;
    int pixelSize;
    Qt::Alignment alignment;
    QSize size;
    bool fromGlyphs;
};

// Sets every property the pixels depend on, so the two labels differ only in their class.
void dressAlike(QLabel& label, const LabelCase& c)
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(c.pixelSize);
    label.setFont(font);
    label.setTextFormat(Qt::PlainText);
    label.setAutoFillBackground(true);
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, QColor(255, 255, 128));
    label.setPalette(colours);
    label.setAlignment(c.alignment);
    label.setFixedSize(c.size);
    label.setText(QString::fromLatin1(c.text));
}

TEST(LabelWidget, DrawsDigitsPixelForPixelAsQLabelDoes)
{
    // Only the digit strings expect glyph drawing; letters, spaces or empty text leave the drawing
    // to QLabel.
    const LabelCase cases[] = {
        {"12345", 32, Qt::AlignRight | Qt::AlignTop, {121, 33}, true},    // the counter
        {"1020647", 32, Qt::AlignRight | Qt::AlignTop, {121, 33}, true},  // wider than the label
        {"1020647", 26, Qt::AlignRight | Qt::AlignTop, {121, 33}, true},  // shrunk to fit
        {"7", 32, Qt::AlignHCenter | Qt::AlignVCenter, {120, 40}, true},  // odd room: half pixels
        {"9081726354", 11, Qt::AlignLeft | Qt::AlignBottom, {75, 21}, true},
        {"0", 17, Qt::AlignCenter, {31, 30}, true},
        {"GAME OVER", 32, Qt::AlignLeft | Qt::AlignTop, {200, 40}, false},  // QLabel's own
        {"12a", 32, Qt::AlignRight | Qt::AlignTop, {121, 33}, false},
        {"", 32, Qt::AlignRight | Qt::AlignTop, {121, 33}, false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.pixelSize) + " px");
        LabelWidget fast;
        QLabel plain;
        dressAlike(fast, c);
        dressAlike(plain, c);
        EXPECT_EQ(fast.drawsFromGlyphs(), c.fromGlyphs);
        const QImage expected = plain.grab().toImage();
        const QImage drawn = fast.grab().toImage();
        // Stops the case before the loop below reads pixels of a smaller image.
        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
                // Counts pixels that are not black: the background is black, so these are the
                // text.
                inked += QColor(drawn.pixel(x, y)) != QColor(Qt::black) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // An empty text must show only the background; any other must draw something, so two blank
        // images cannot pass.
        EXPECT_EQ(inked > 0, *c.text != '\0');  // the text is there, not only the background
    }
}

TEST(LabelWidget, ADisabledLabelIsQLabelsToDraw)
{
    LabelWidget label;
    dressAlike(label, {"42", 32, Qt::AlignRight, {121, 33}, true});
    EXPECT_TRUE(label.drawsFromGlyphs());
    // Disabling turns glyph drawing off, leaving the disabled look to QLabel.
    label.setEnabled(false);
    EXPECT_FALSE(label.drawsFromGlyphs());
}

}  // namespace
}  // namespace ostravel::desktop::tests
