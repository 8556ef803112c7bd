#include "runtime/qt/Pictures.h"

#include <QHash>
#include <QString>

// The resources live in this static library: nothing else refers to them, so
// the linker would drop them without this explicit initialisation.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace ostravel::gui {

QPixmap pixmapFor(const runtime::Picture& picture)
{
    static const bool resourcesReady = (initPictureResources(), true);
    (void)resourcesReady;

    static QHash<QString, QPixmap> cache;
    const QString name = QString::fromUtf8(picture.name.data(), static_cast<qsizetype>(picture.name.size()));
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    const QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(name));
    cache.insert(name, pixmap);
    return pixmap;
}

}  // namespace ostravel::gui
