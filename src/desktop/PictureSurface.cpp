#include "desktop/PictureSurface.h"

#include <QPaintEvent>
#include <QPainter>

namespace ostravel::desktop {

PictureSurface::PictureSurface(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureSurface::setFill(const QColor& colour)
{
    if (colour == fill_)
        return;
    fill_ = colour;
    update();
}

void PictureSurface::setPicture(const QPixmap& picture)
{
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    update();
}

void PictureSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), fill_);
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
}

}  // namespace ostravel::desktop
