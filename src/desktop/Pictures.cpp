#include "desktop/Pictures.h"

#include <QPixmapCache>
#include <QString>

// The resources live in this static library: nothing else refers to them, so
// the linker would drop them without this explicit initialisation.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace ostravel::desktop {

QPixmap pixmapFor(const runtime::Picture& picture)
{
    static const bool resourcesReady = (initPictureResources(), true);
    (void)resourcesReady;

    // Qt's own cache: it goes away with the application, as pixmaps must.
    const QString path = QStringLiteral(":/pictures/%1.png")
                             .arg(QString::fromUtf8(picture.name.data(), static_cast<qsizetype>(picture.name.size())));
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path))
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}

}  // namespace ostravel::desktop
