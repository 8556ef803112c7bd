#include "desktop/Pictures.h"

#include "artwork/Artwork.h"

#include <QPixmapCache>
#include <QString>

// The resources live in this static library: nothing else refers to them, so
// the linker would drop them without this explicit initialisation.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace ostravel::desktop {

namespace {

QPixmap load(const runtime::Picture& picture, int density)
{
    static const bool resourcesReady = (initPictureResources(), true);
    (void)resourcesReady;

    const QString name = QString::fromUtf8(picture.name.data(), static_cast<qsizetype>(picture.name.size()));
    const QString path = density == 1 ? QStringLiteral(":/pictures/%1.png").arg(name)
                                      : QStringLiteral(":/pictures/%1@%2x.png").arg(name).arg(density);
    // Qt's own cache: it goes away with the application, as pixmaps must. The
    // largest pictures exceed its limit and are loaded again when asked for:
    // PictureSurface keeps the one it draws.
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path)) {
        // Set before it is shared: setting it on a copy would copy the pixels.
        pixmap.setDevicePixelRatio(density);
        QPixmapCache::insert(path, pixmap);
    }
    return pixmap;
}

}  // namespace

QPixmap pixmapFor(const runtime::Picture& picture)
{
    return load(picture, 1);
}

QPixmap pixmapFor(const runtime::Picture& picture, qreal devicePixelRatio)
{
    return load(picture, artwork::densityFor(devicePixelRatio));
}

}  // namespace ostravel::desktop
