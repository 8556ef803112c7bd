// The five pictures built into the program: their files as embedded, and
// how the windows show them.

#include "GameOnScreen.h"

#include "artwork/Artwork.h"
#include "desktop/Pictures.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QtEndian>

#include <algorithm>
#include <cmath>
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

QByteArray embeddedFile(const runtime::Picture& picture, int density = 1)
{
    (void)pixmapFor(picture);  // registers the resources on first use
    const QString name = QString::fromStdString(std::string(picture.name));
    QFile file(density == 1 ? QStringLiteral(":/pictures/%1.png").arg(name)
                            : QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(density));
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

// Every density of every picture: its size that many times the picture's,
// the same format, no transparency.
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
        for (int density = 1; density <= artwork::kLargestDensity; ++density) {
            const runtime::Picture& picture = *file.picture;
            SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(density) + "x");
            const QByteArray png = embeddedFile(picture, density);
            ASSERT_FALSE(png.isEmpty());

            const PngHeader header = headerOf(png);
            EXPECT_EQ(header.bitDepth, 8);
            EXPECT_FALSE(header.declaresTransparency);

            const QImage image = QImage::fromData(png, "PNG");
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.width(), picture.widthPx * density);
            EXPECT_EQ(image.height(), picture.heightPx * density);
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
}

double toLinear(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int fromLinear(double v)
{
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(s * 255.0)), 0, 255);
}

// How far a denser picture, each block of density x density pixels averaged
// in linear light into one, lies from the 1x picture: the mean difference of
// a colour channel (0 to 255), and the largest difference of any channel at
// the 99th percentile of pixels.
struct Reduction {
    double meanDifference = 0;
    int percentile99 = 0;
};

Reduction reducedAgainst(const QImage& one, const QImage& dense, int density)
{
    const QImage small = one.convertToFormat(QImage::Format_RGB32);
    const QImage big = dense.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    std::vector<int> largest;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            double channel[3] = {0, 0, 0};
            for (int dy = 0; dy < density; ++dy) {
                for (int dx = 0; dx < density; ++dx) {
                    const QRgb p = big.pixel(x * density + dx, y * density + dy);
                    channel[0] += toLinear(qRed(p));
                    channel[1] += toLinear(qGreen(p));
                    channel[2] += toLinear(qBlue(p));
                }
            }
            const QRgb o = small.pixel(x, y);
            const int blocks = density * density;
            const int differences[3] = {std::abs(fromLinear(channel[0] / blocks) - qRed(o)),
                                        std::abs(fromLinear(channel[1] / blocks) - qGreen(o)),
                                        std::abs(fromLinear(channel[2] / blocks) - qBlue(o))};
            sum += differences[0] + differences[1] + differences[2];
            largest.push_back(std::max({differences[0], differences[1], differences[2]}));
        }
    }
    std::sort(largest.begin(), largest.end());
    return {sum / (3.0 * static_cast<double>(largest.size())), largest[largest.size() * 99 / 100]};
}

// The 2x, 3x and 4x pictures are renders of the same scenes from the same
// cameras: reduced to 1x, each is the 1x picture but for antialiasing, and,
// on the icons, the palette's coarse steps. The tolerances hold with room to
// spare (true colour: means up to 0.16, percentiles up to 6; icons: 1.6 and
// 44); the 2x pictures moved by one 1x pixel fail them all (means 2.5 to 8.3,
// percentiles 93 to 160).
TEST(EmbeddedPictures, EachDensityReducedIsTheOneTimesPicture)
{
    for (const PictureFile& file : kPictureFiles) {
        const QImage one = QImage::fromData(embeddedFile(*file.picture), "PNG");
        for (int density = 2; density <= artwork::kLargestDensity; ++density) {
            SCOPED_TRACE(std::string(file.picture->name) + " at " + std::to_string(density) + "x");
            const QImage dense = QImage::fromData(embeddedFile(*file.picture, density), "PNG");
            ASSERT_EQ(dense.size(), one.size() * density);
            const Reduction found = reducedAgainst(one, dense, density);
            EXPECT_LE(found.meanDifference, file.icon ? 2.5 : 0.5);
            EXPECT_LE(found.percentile99, file.icon ? 64 : 8);
        }
    }
}

double blackShare(const QImage& image)
{
    long black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    return static_cast<double>(black) / (image.width() * image.height());
}

// At every density an icon keeps to the colours its 1x picture uses, all of
// the game's palette, and its black background stays black.
TEST(EmbeddedPictures, DenserIconsKeepTheirColoursAndTheirBlack)
{
    for (const PictureFile& file : kPictureFiles) {
        if (!file.icon)
            continue;
        const QImage one = QImage::fromData(embeddedFile(*file.picture), "PNG");
        std::set<QRgb> colours;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                colours.insert(one.pixel(x, y));
        for (int density = 2; density <= artwork::kLargestDensity; ++density) {
            SCOPED_TRACE(std::string(file.picture->name) + " at " + std::to_string(density) + "x");
            const QImage dense = QImage::fromData(embeddedFile(*file.picture, density), "PNG");
            ASSERT_EQ(dense.format(), QImage::Format_Indexed8);
            int foreign = 0;
            for (int y = 0; y < dense.height(); ++y)
                for (int x = 0; x < dense.width(); ++x)
                    foreign += colours.count(dense.pixel(x, y)) == 0 ? 1 : 0;
            EXPECT_EQ(foreign, 0);
            EXPECT_NEAR(blackShare(dense), blackShare(one), 0.03);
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

// On a screen of any device pixel ratio the art is drawn from the picture of
// the density it needs, one of the picture's pixels to one of the screen's:
// at a ratio of 1 the 1x picture, under QT_SCALE_FACTOR=2 (ctest runs this
// again so) the 2x one, whose blocks of 2x2 show the detail that 1x has not.
TEST_F(PicturesOnScreen, ArtAtTheDensityOfTheScreen)
{
    program().show(game.title());
    frontEnd.session().sync();
    QWidget* window = widget(game.title());
    ASSERT_NE(window, nullptr);
    const qreal ratio = window->devicePixelRatioF();
    const int density = artwork::densityFor(ratio);
    ASSERT_EQ(density, ratio) << "the check is for whole ratios";

    const QImage art = rgb(QImage::fromData(embeddedFile(artwork::kTitleArt, density), "PNG"));
    const QImage shown = rgb(window->grab().toImage());
    ASSERT_EQ(shown.devicePixelRatio(), ratio);
    // The art below the Close button and above the level buttons, as far as
    // the window reaches (the offscreen screen is 800x800 device pixels), in
    // device pixels.
    const QRect free = QRect(QPoint(0, 60), QPoint(606, 391)).intersected(window->rect());
    const QRect device(free.topLeft() * density, free.size() * density);
    ASSERT_TRUE(shown.rect().contains(device));
    int wrong = 0, blocks = 0, detailed = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            wrong += shown.pixel(x, y) != art.pixel(x, y) ? 1 : 0;
    for (int y = device.top(); y + density <= device.bottom(); y += density) {
        for (int x = device.left(); x + density <= device.right(); x += density) {
            bool uniform = true, lit = false;
            for (int dy = 0; dy < density; ++dy) {
                for (int dx = 0; dx < density; ++dx) {
                    uniform = uniform && shown.pixel(x + dx, y + dy) == shown.pixel(x, y);
                    lit = lit || shown.pixel(x + dx, y + dy) != qRgb(0, 0, 0);
                }
            }
            blocks += lit ? 1 : 0;
            detailed += lit && !uniform ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    if (density > 1) {
        // None would in the 1x picture drawn larger; in the 2x picture a fifth do.
        EXPECT_GT(detailed, blocks / 10) << detailed << " of " << blocks << " blocks show detail";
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
