// Pictures come from the built-in resources; colours, fonts and alignment
// come out as the game asks for them.

#include "GameOnScreen.h"

#include "desktop/LabelWidget.h"
#include "desktop/Pictures.h"
#include "artwork/Artwork.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>

namespace ostravel::desktop::tests {
namespace {

TEST(Pictures, EveryPictureIsBuiltInAtTheSizeTheLayoutExpects)
{
    for (const runtime::Picture* picture : artwork::kAllPictures) {
        SCOPED_TRACE(std::string(picture->name));
        const QPixmap pixmap = pixmapFor(*picture);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(picture->widthPx, picture->heightPx));
    }
    EXPECT_TRUE(pixmapFor(runtime::Picture{"no-such-picture", 1, 1}).isNull());
}

class Appearance : public GameOnScreen {};

struct LabelColours {
    int level;  // 0: the title screen
    const char* label;
    QColor background;
    QColor foreground;
};

TEST_F(Appearance, LabelsTakeFixedColoursAsTheyAreAndDesktopColoursFromThePalette)
{
    showLevel(1);
    const QPalette desktop = QGuiApplication::palette();
    const LabelColours cases[] = {
        {0, "Label1", Qt::black, desktop.color(QPalette::HighlightedText)},
        {1, "Label1", desktop.color(QPalette::Button), desktop.color(QPalette::ButtonText)},
    };
    for (const LabelColours& c : cases) {
        SCOPED_TRACE(c.level);
        const runtime::Window& window =
            c.level == 0 ? static_cast<const runtime::Window&>(game.title()) : game.level(c.level);
        auto* label = control<QLabel>(window, c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), c.background);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.foreground);
        EXPECT_EQ(label->grab().toImage().pixel(label->width() - 1, label->height() - 1), c.background.rgb());
    }
}

TEST_F(Appearance, TheOldSansFontIsReplacedByAnInstalledOneAtTheLayoutsScale)
{
    showLevel(1);
    auto* counter = control<QLabel>(game.level(1), "Label2");
    ASSERT_NE(counter, nullptr);
    const QFontInfo shown(counter->font());
    EXPECT_TRUE(QFontDatabase::families().contains(shown.family())) << shown.family().toStdString();
    EXPECT_EQ(shown.pixelSize(), 32);  // 24 points at 96 pixels an inch
    EXPECT_TRUE(counter->alignment() & Qt::AlignRight);

    // Digits have no descenders: they must fit the 33 pixels the counter has.
    EXPECT_LE(QFontMetrics(counter->font()).ascent(), counter->height());
}

// The counter draws its digits itself, and must look as QLabel would.
QPixmap drawnByQLabel(const QLabel& shown)
{
    QLabel plain;
    plain.setFont(shown.font());
    plain.setPalette(shown.palette());
    plain.setAutoFillBackground(shown.autoFillBackground());
    plain.setAlignment(shown.alignment());
    plain.setTextFormat(shown.textFormat());
    plain.setFixedSize(shown.size());
    plain.setText(shown.text());
    return plain.grab();
}

// Past about a million (where exactly depends on the font installed) the
// counter's digits no longer fit its font: the font shrinks to show every
// digit, and only then.
TEST_F(Appearance, TheCounterShowsEveryDigitShrinkingItsFontOnlyWhenItMust)
{
    showLevel(7);
    auto* counter = control<QLabel>(game.level(7), "Label2");
    ASSERT_NE(counter, nullptr);
    const QFont ownFont = counter->font();
    ASSERT_EQ(QFontInfo(ownFont).pixelSize(), 32);
    const QRect place(456, 24, 121, 33);  // 6840, 360, 1815 x 495 twips
    ASSERT_EQ(counter->geometry(), place);

    // A count of one digit always fits, ten digits (a month of the last level) never do.
    for (const std::int64_t count : {1LL, 99999LL, 999999LL, 1020647LL, 2592000001LL, 42LL}) {
        SCOPED_TRACE(count);
        game.level(7).tickCounter->setNumber(count);
        frontEnd.session().sync();
        const QString digits = QString::number(count);
        const bool fitsOwnFont = QFontMetrics(ownFont).horizontalAdvance(digits) <= place.width();
        if (count == 1 || count == 42) {
            EXPECT_TRUE(fitsOwnFont);
        }
        if (count == 2592000001) {
            EXPECT_FALSE(fitsOwnFont);
        }
        EXPECT_EQ(counter->text(), digits);
        EXPECT_LE(QFontMetrics(counter->font()).horizontalAdvance(digits), counter->contentsRect().width());
        EXPECT_EQ(counter->font() == ownFont, fitsOwnFont);
        EXPECT_EQ(counter->geometry(), place);
        const auto* own = dynamic_cast<const LabelWidget*>(counter);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->drawsFromGlyphs());
        EXPECT_EQ(counter->grab().toImage(), drawnByQLabel(*counter).toImage());
    }
}

TEST_F(Appearance, WindowsCarryTheHeroAsTheirIcon)
{
    showLevel(1);
    for (QWidget* window : {widget(game.title()), widget(game.level(1))}) {
        ASSERT_NE(window, nullptr);
        const QImage icon = window->windowIcon().pixmap(64, 64).toImage();
        EXPECT_EQ(icon.pixel(30, 30), pixmapFor(artwork::kHeroPicture).toImage().pixel(30, 30));
    }
}

}  // namespace
}  // namespace ostravel::desktop::tests
