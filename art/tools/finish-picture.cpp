// finish-picture: turns a POV-Ray render into one of the game's finished
// pictures, byte for byte the same every time.
//
//   finish-picture true-colour RENDER.png OUT.png
//       24-bit RGB, no alpha.
//   finish-picture icon RENDER.png OUT.png COLOURS
//       8 bits per pixel on the game's fixed 256-colour palette, each pixel
//       the nearest palette colour, then merged down to exactly COLOURS
//       colours in use.
//   finish-picture icon-dense RENDER.png OUT.png ICON-RENDER.png COLOURS
//       The same icon at a higher density: RENDER is the scene of
//       ICON-RENDER rendered N times as wide and high. Its pixels go to the
//       palette and then to the colours the icon's own render was merged down
//       to, each as that merge moved it (a colour the icon's render never had
//       goes to the nearest one kept), so that the icon looks alike at every
//       density and black stays black.
//   finish-picture hicolor ICON.png DIR
//       DIR/<N>x<N>/apps/ostravel.png for the usual theme sizes, 24-bit:
//       smaller ones averaged down, larger ones whole-pixel enlargements.
//   finish-picture webapp ICON.png DIR
//       The web page's install icons, 24-bit whole-pixel enlargements:
//       DIR/icon-192.png and DIR/icon-512.png filled by the icon, and
//       DIR/icon-maskable-512.png with it at half the size in the middle, on
//       black, inside the circle a launcher's mask always keeps.
//
// Every PNG written keeps only IHDR, PLTE, IDAT and IEND: no time stamps,
// no gamma or colour-space chunks, no text.

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& message)
{
    std::fprintf(stderr, "finish-picture: %s\n", qPrintable(message));
    std::exit(1);
}

// 8 levels of red and green, 4 of blue; index = 32 * red + 4 * green + blue.
QList<QRgb> gamePalette()
{
    static constexpr std::array<int, 8> redGreen{0, 32, 64, 96, 128, 160, 192, 255};
    static constexpr std::array<int, 4> blue{0, 64, 128, 255};
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(redGreen[i >> 5], redGreen[(i >> 2) & 7], blue[i & 3]));
    return table;
}

QImage load(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        fail("cannot read " + path);
    return image;
}

// A copy that carries nothing but the pixels (and the colour table): no
// colour space or text keys for Qt's writer to turn into chunks.
QImage barePixels(const QImage& from, QImage::Format format)
{
    const QImage converted = from.convertToFormat(format);
    QImage bare(converted.size(), format);
    if (format == QImage::Format_Indexed8)
        bare.setColorTable(converted.colorTable());
    for (int y = 0; y < converted.height(); ++y)
        std::copy_n(converted.constScanLine(y), converted.bytesPerLine(), bare.scanLine(y));
    return bare;
}

QByteArray criticalChunksOnly(const QByteArray& png)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!png.startsWith(signature))
        fail("Qt wrote something that is not a PNG");
    QByteArray kept = signature;
    qsizetype at = signature.size();
    while (at + 12 <= png.size()) {
        const auto length = static_cast<qsizetype>(qFromBigEndian<quint32>(png.constData() + at));
        const QByteArray type = png.mid(at + 4, 4);
        const qsizetype whole = length + 12;
        if (type == "IHDR" || type == "PLTE" || type == "IDAT" || type == "IEND")
            kept += png.mid(at, whole);
        at += whole;
    }
    return kept;
}

void save(const QImage& image, const QString& path)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        fail("cannot encode " + path + ": " + writer.errorString());

    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(criticalChunksOnly(encoded)) < 0)
        fail("cannot write " + path);
}

int squaredDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// Every palette colour an image uses.
std::vector<int> coloursIn(const QImage& indexed, std::array<long, 256>& count)
{
    count.fill(0);
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x)
            ++count[indexed.constScanLine(y)[x]];
    std::vector<int> inUse;
    for (int i = 0; i < 256; ++i)
        if (count[i] > 0)
            inUse.push_back(i);
    return inUse;
}

// Greedy merging: each round folds away the colour whose loss costs least,
// its pixel count times its squared distance to the nearest colour still in
// use. Near-duplicate shades go first; a small but distinct accent (an eye's
// rim) survives because moving it anywhere would cost a lot.
// Returns where each palette colour goes; `before` is how many the image used.
std::array<int, 256> mergeMap(const QImage& indexed, int wanted, int& before)
{
    const QList<QRgb> table = indexed.colorTable();
    std::array<long, 256> count{};
    std::vector<int> inUse = coloursIn(indexed, count);
    if (static_cast<int>(inUse.size()) < wanted)
        fail(QString("the render has only %1 palette colours, %2 wanted").arg(inUse.size()).arg(wanted));

    before = static_cast<int>(inUse.size());
    std::array<int, 256> mapTo{};
    for (int i = 0; i < 256; ++i)
        mapTo[i] = i;

    auto nearestOther = [&](int colour) {
        int best = -1;
        int bestDistance = std::numeric_limits<int>::max();
        for (int other : inUse) {
            const int d = squaredDistance(table[colour], table[other]);
            if (other != colour && d < bestDistance) {
                best = other;
                bestDistance = d;
            }
        }
        return std::pair{best, bestDistance};
    };

    while (static_cast<int>(inUse.size()) > wanted) {
        int victim = -1, into = -1;
        long lowestCost = std::numeric_limits<long>::max();
        for (int colour : inUse) {
            const auto [nearest, distance] = nearestOther(colour);
            const long cost = count[colour] * distance;
            if (cost < lowestCost) {
                lowestCost = cost;
                victim = colour;
                into = nearest;
            }
        }
        count[into] += count[victim];
        count[victim] = 0;
        for (int& m : mapTo)
            if (m == victim)
                m = into;
        inUse.erase(std::find(inUse.begin(), inUse.end(), victim));
    }
    return mapTo;
}

void remap(QImage& indexed, const std::array<int, 256>& mapTo)
{
    for (int y = 0; y < indexed.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < indexed.width(); ++x)
            line[x] = static_cast<uchar>(mapTo[line[x]]);
    }
}

// A render on the palette: every pixel its nearest palette colour.
QImage onPalette(const QString& render)
{
    const QList<QRgb> palette = gamePalette();
    // Threshold and no dithering: every pixel becomes its nearest palette colour.
    QImage indexed = load(render).convertToFormat(QImage::Format_RGB32).convertToFormat(
        QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
    if (indexed.colorTable() != palette)
        fail("Qt changed the colour table");
    return indexed;
}

void saveIcon(const QImage& indexed, const QString& out, const QString& what)
{
    save(barePixels(indexed, QImage::Format_Indexed8), out);
    long black = 0;
    for (int y = 0; y < indexed.height(); ++y)
        black += std::count(indexed.constScanLine(y), indexed.constScanLine(y) + indexed.width(), 0);
    std::printf("%s: %s, %.1f%% black\n", qPrintable(QFileInfo(out).fileName()), qPrintable(what),
                100.0 * black / (indexed.width() * indexed.height()));
}

void finishIcon(const QString& in, const QString& out, int colours)
{
    QImage indexed = onPalette(in);
    int before = 0;
    remap(indexed, mergeMap(indexed, colours, before));
    saveIcon(indexed, out, QString("%1 palette colours merged down to %2").arg(before).arg(colours));
}

void finishDenseIcon(const QString& in, const QString& out, const QString& iconRender, int colours)
{
    const QImage icon = onPalette(iconRender);
    QImage dense = onPalette(in);
    if (dense.width() % icon.width() != 0 || dense.width() / icon.width() * icon.height() != dense.height())
        fail(in + " is not " + iconRender + " at a whole density");
    int before = 0;
    std::array<int, 256> mapTo = mergeMap(icon, colours, before);

    std::array<long, 256> count{};
    const std::vector<int> iconColours = coloursIn(icon, count);
    std::vector<int> kept;
    for (int colour : iconColours)
        if (mapTo[colour] == colour)
            kept.push_back(colour);
    const QList<QRgb> palette = gamePalette();
    for (int colour = 0; colour < 256; ++colour) {
        if (count[colour] > 0)
            continue;
        int best = kept.front();
        for (int candidate : kept)
            if (squaredDistance(palette[colour], palette[candidate]) < squaredDistance(palette[colour], palette[best]))
                best = candidate;
        mapTo[colour] = best;
    }
    remap(dense, mapTo);
    coloursIn(dense, count);
    const long used = std::count_if(count.begin(), count.end(), [](long n) { return n > 0; });
    saveIcon(dense, out, QString("%1 of the icon's %2 colours").arg(used).arg(colours));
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

// Area-weighted average in linear light: each small pixel is the mean of the
// exact patch of big pixels it covers, so thin lines fade rather than vanish
// or darken.
QImage shrink(const QImage& from, int size)
{
    const QImage src = from.convertToFormat(QImage::Format_RGB32);
    const double scale = static_cast<double>(src.width()) / size;
    QImage out(size, size, QImage::Format_RGB32);
    for (int oy = 0; oy < size; ++oy) {
        for (int ox = 0; ox < size; ++ox) {
            double sum[3] = {0, 0, 0}, weight = 0;
            const double x0 = ox * scale, x1 = (ox + 1) * scale, y0 = oy * scale, y1 = (oy + 1) * scale;
            for (int sy = static_cast<int>(y0); sy < std::ceil(y1); ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < std::ceil(x1); ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const QRgb p = src.pixel(sx, sy);
                    sum[0] += w * toLinear(qRed(p));
                    sum[1] += w * toLinear(qGreen(p));
                    sum[2] += w * toLinear(qBlue(p));
                    weight += w;
                }
            }
            out.setPixel(ox, oy,
                         qRgb(fromLinear(sum[0] / weight), fromLinear(sum[1] / weight), fromLinear(sum[2] / weight)));
        }
    }
    return out;
}

void writeHicolor(const QString& in, const QString& dir)
{
    const QImage icon = load(in);
    for (int size : {16, 22, 32, 48, 64, 128, 256}) {
        // Up from the picture's own size by whole pixels, so the pixel art stays sharp.
        const QImage sized = size < icon.width()    ? shrink(icon, size)
                             : size == icon.width() ? icon
                                                    : icon.scaled(size, size, Qt::IgnoreAspectRatio,
                                                                  Qt::FastTransformation);
        save(barePixels(sized, QImage::Format_RGB888),
             QString("%1/%2x%2/apps/ostravel.png").arg(dir).arg(size));
    }
}

// `times` whole pixels per icon pixel, centred on a black square of `size`.
QImage enlargedOnBlack(const QImage& icon, int times, int size)
{
    const QImage big = icon.convertToFormat(QImage::Format_RGB32)
                           .scaled(icon.width() * times, icon.height() * times, Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
    if (big.width() > size || big.height() > size)
        fail("the enlarged icon does not fit");
    QImage out(size, size, QImage::Format_RGB32);
    out.fill(qRgb(0, 0, 0));
    const int left = (size - big.width()) / 2, top = (size - big.height()) / 2;
    for (int y = 0; y < big.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(big.constScanLine(y)), big.width(),
                    reinterpret_cast<QRgb*>(out.scanLine(top + y)) + left);
    return out;
}

void writeWebApp(const QString& in, const QString& dir)
{
    const QImage icon = load(in);
    if (icon.width() != 64 || icon.height() != 64)
        fail("the web icons are made from the 64x64 icon");
    if (!QDir().mkpath(dir))
        fail("cannot make " + dir);
    save(barePixels(enlargedOnBlack(icon, 3, 192), QImage::Format_RGB888), dir + "/icon-192.png");
    save(barePixels(enlargedOnBlack(icon, 8, 512), QImage::Format_RGB888), dir + "/icon-512.png");
    save(barePixels(enlargedOnBlack(icon, 4, 512), QImage::Format_RGB888), dir + "/icon-maskable-512.png");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == "true-colour" && args.size() == 4) {
        save(barePixels(load(args[2]), QImage::Format_RGB888), args[3]);
    } else if (command == "icon" && args.size() == 5) {
        bool ok = false;
        const int colours = args[4].toInt(&ok);
        if (!ok || colours < 1 || colours > 256)
            fail("the number of colours must be 1 to 256");
        finishIcon(args[2], args[3], colours);
    } else if (command == "icon-dense" && args.size() == 6) {
        bool ok = false;
        const int colours = args[5].toInt(&ok);
        if (!ok || colours < 1 || colours > 256)
            fail("the number of colours must be 1 to 256");
        finishDenseIcon(args[2], args[3], args[4], colours);
    } else if (command == "hicolor" && args.size() == 4) {
        writeHicolor(args[2], args[3]);
    } else if (command == "webapp" && args.size() == 4) {
        writeWebApp(args[2], args[3]);
    } else {
        std::fprintf(stderr,
                     "usage: finish-picture true-colour RENDER.png OUT.png\n"
                     "       finish-picture icon RENDER.png OUT.png COLOURS\n"
                     "       finish-picture icon-dense RENDER.png OUT.png ICON-RENDER.png COLOURS\n"
                     "       finish-picture hicolor ICON.png DIR\n"
                     "       finish-picture webapp ICON.png DIR\n");
        return 2;
    }
    return 0;
}
