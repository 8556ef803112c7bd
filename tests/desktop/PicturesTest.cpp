// The five pictures built into the program: their files as embedded, and
// how the windows show them.

#include "GameOnScreen.h"

#include "artwork/Artwork.h"
#include "desktop/Pictures.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QtEndian>

#include <set>
#include <string>
#include <vector>

namespace ostravel::desktop::tests {
namespace {

// The game's fixed palette: 8 levels of red and green, 4 of blue,
// index = 32 * red + 4 * green + blue.
QList<QRgb> gamePalette()
{
    const int redGreen[] = {0, 32, 64, 96, 128, 160, 192, 255};
    const int blue[] = {0, 64, 128, 255};
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(redGreen[i >> 5], redGreen[(i >> 2) & 7], blue[i & 3]));
    return table;
}

QByteArray embeddedFile(const runtime::Picture& picture)
{
    (void)pixmapFor(picture);  // registers the resources on first use
    QFile file(QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(std::string(picture.name))));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What a PNG says about itself, which QImage would smooth over: bit depth,
// colour type, the palette chunk and whether any transparency is declared.
struct PngHeader {
    int bitDepth = -1;
    int colourType = -1;
    QByteArray palette;
    bool declaresTransparency = false;
};

PngHeader headerOf(const QByteArray& png)
{
    PngHeader header;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray body = png.mid(at + 8, length);
        if (type == "IHDR" && body.size() >= 10) {
            header.bitDepth = static_cast<uchar>(body[8]);
            header.colourType = static_cast<uchar>(body[9]);
        } else if (type == "PLTE") {
            header.palette = body;
        } else if (type == "tRNS") {
            header.declaresTransparency = true;
        }
        at += length + 12;
    }
    return header;
}

struct PictureFile {
    const runtime::Picture* picture;
    bool icon;    // 8 bits per pixel on the game's palette; else 24-bit RGB
    int colours;  // distinct colours an icon uses
};

const PictureFile kPictureFiles[] = {
    {&artwork::kTitleArt, false, 0},          {&artwork::kWinArt, false, 0},
    {&artwork::kBigRobotPicture, false, 0},   {&artwork::kHeroPicture, true, 35},
    {&artwork::kSmallRobotPicture, true, 17},
};

TEST(EmbeddedPictures, TableCoversTheWholeCatalogue)
{
    std::set<const runtime::Picture*> listed;
    for (const PictureFile& file : kPictureFiles)
        listed.insert(file.picture);
    for (const runtime::Picture* picture : artwork::kAllPictures)
        EXPECT_EQ(listed.count(picture), 1u) << picture->name;
}

TEST(EmbeddedPictures, EachHasItsSizeAndFormatAndNoTransparency)
{
    const QList<QRgb> palette = gamePalette();
    QByteArray paletteChunk;
    for (QRgb c : palette) {
        paletteChunk += static_cast<char>(qRed(c));
        paletteChunk += static_cast<char>(qGreen(c));
        paletteChunk += static_cast<char>(qBlue(c));
    }

    for (const PictureFile& file : kPictureFiles) {
        const runtime::Picture& picture = *file.picture;
        SCOPED_TRACE(std::string(picture.name));
        const QByteArray png = embeddedFile(picture);
        ASSERT_FALSE(png.isEmpty());

        const PngHeader header = headerOf(png);
        EXPECT_EQ(header.bitDepth, 8);
        EXPECT_FALSE(header.declaresTransparency);

        const QImage image = QImage::fromData(png, "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), picture.widthPx);
        EXPECT_EQ(image.height(), picture.heightPx);
        EXPECT_FALSE(image.hasAlphaChannel());

        if (file.icon) {
            EXPECT_EQ(header.colourType, 3);  // indexed
            // Compared whole, reported briefly: a dump of 768 bytes helps nobody.
            EXPECT_TRUE(header.palette == paletteChunk)
                << "PLTE holds " << header.palette.size() / 3 << " entries, not the game's 256 in order";
            ASSERT_EQ(image.format(), QImage::Format_Indexed8);
            EXPECT_TRUE(image.colorTable() == palette) << "colour table differs from the game's palette";
        } else {
            EXPECT_EQ(header.colourType, 2);  // RGB, no alpha
            EXPECT_TRUE(header.palette.isEmpty());
        }
    }
}

TEST(EmbeddedPictures, IconsUseTheirNumberOfColoursAndAreMostlyBlack)
{
    for (const PictureFile& file : kPictureFiles) {
        if (!file.icon)
            continue;
        SCOPED_TRACE(std::string(file.picture->name));
        const QImage image = QImage::fromData(embeddedFile(*file.picture), "PNG");
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);

        std::set<int> used;
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int index = image.pixelIndex(x, y);
                used.insert(index);
                black += image.color(index) == qRgb(0, 0, 0) ? 1 : 0;
            }
        }
        EXPECT_EQ(static_cast<int>(used.size()), file.colours);
        const double blackShare = static_cast<double>(black) / (image.width() * image.height());
        EXPECT_GE(blackShare, 0.65);
        EXPECT_LE(blackShare, 0.85);
    }
}

class PicturesOnScreen : public GameOnScreen {
protected:
    static QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

    // Where the window's child widgets of type W lie, in window coordinates.
    template <typename W>
    static QList<QRect> placesOf(QWidget* window)
    {
        QList<QRect> places;
        for (W* child : window->findChildren<W*>())
            if (child->isVisible())
                places.append(QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
        return places;
    }

    static bool inAny(const QList<QRect>& places, QPoint at)
    {
        for (const QRect& place : places)
            if (place.contains(at))
                return true;
        return false;
    }
};

// The art sits at the window's top-left, one pixel for one, and everything
// else that no button or label covers is the window's black.
TEST_F(PicturesOnScreen, BackgroundArtAtTopLeftUnscaledWithBlackAroundIt)
{
    struct Case {
        runtime::Window* window;
        const runtime::Picture* art;
    };
    const Case cases[] = {{&game.title(), &artwork::kTitleArt}, {&game.win(), &artwork::kWinArt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->name());
        program().show(*c.window);
        frontEnd.session().sync();
        QWidget* window = widget(*c.window);
        ASSERT_NE(window, nullptr);

        const QImage art = rgb(pixmapFor(*c.art).toImage());
        const QImage shown = rgb(window->grab().toImage());
        ASSERT_GT(shown.width(), art.width());
        ASSERT_GT(shown.height(), art.height());

        const QList<QRect> controls = placesOf<QWidget>(window);
        int wrong = 0;
        QPoint firstWrong;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (inAny(controls, {x, y}))
                    continue;
                const bool onArt = x < art.width() && y < art.height();
                const QRgb expected = onArt ? art.pixel(x, y) : qRgb(0, 0, 0);
                if (shown.pixel(x, y) != expected && wrong++ == 0)
                    firstWrong = {x, y};
            }
        }
        EXPECT_EQ(wrong, 0) << "first at " << firstWrong.x() << ',' << firstWrong.y();
    }
}

// Front to back: floor, hero, robot; each box hides what lies behind it,
// the figures' black squares included.
TEST_F(PicturesOnScreen, HeroCoversTheRobotAndTheFloorCoversBoth)
{
    for (int number : {1, 4}) {
        SCOPED_TRACE("LEVEL" + std::to_string(number));
        showLevel(number);
        level::LevelScreen& screen = game.level(number);
        QWidget* window = widget(screen);
        ASSERT_NE(window, nullptr);

        const QImage hero = rgb(pixmapFor(artwork::kHeroPicture).toImage());
        const QImage robot = rgb(pixmapFor(*screen.profile().robotPicture).toImage());

        // The hero half over the robot, both sunk 480 twips into the floor.
        const runtime::Twips sunk = 480;
        screen.robot->move(3000, screen.floor->top - screen.robot->height + sunk);
        screen.hero->move(3000 + 480, screen.floor->top - screen.hero->height + sunk);
        frontEnd.session().sync();
        const QImage shown = rgb(window->grab().toImage());

        const QRect heroRect = control(screen, "Picture1")->geometry();
        const QRect robotRect = control(screen, "Picture3")->geometry();
        const QRect floorRect = control(screen, "Picture2")->geometry();
        const QRect overlap = heroRect.intersected(robotRect).intersected(QRect(0, 0, shown.width(), floorRect.top()));
        ASSERT_FALSE(overlap.isEmpty());

        int differ = 0, heroShown = 0;
        for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
            for (int x = overlap.left(); x <= overlap.right(); ++x) {
                const QRgb heroPixel = hero.pixel(x - heroRect.left(), y - heroRect.top());
                const QRgb robotPixel = robot.pixel(x - robotRect.left(), y - robotRect.top());
                differ += heroPixel != robotPixel ? 1 : 0;
                heroShown += shown.pixel(x, y) == heroPixel ? 1 : 0;
            }
        }
        ASSERT_GT(differ, 0) << "the check needs pictures that differ where they overlap";
        EXPECT_EQ(heroShown, overlap.width() * overlap.height());

        const QList<QRect> buttons = placesOf<QPushButton>(window);
        int sunkPixels = 0, floorShown = 0;
        for (const QRect& figure : {heroRect, robotRect}) {
            const QRect under = figure.intersected(floorRect);
            for (int y = under.top(); y <= under.bottom(); ++y) {
                for (int x = under.left(); x <= under.right(); ++x) {
                    if (inAny(buttons, {x, y}))
                        continue;
                    ++sunkPixels;
                    floorShown += shown.pixel(x, y) == qRgb(255, 128, 128) ? 1 : 0;
                }
            }
        }
        ASSERT_GT(sunkPixels, 0);
        EXPECT_EQ(floorShown, sunkPixels);
    }
}

}  // namespace
}  // namespace ostravel::desktop::tests
