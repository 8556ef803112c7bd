#include "desktop/PictureSurface.h"

#include "desktop/Pictures.h"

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

void PictureSurface::setPicture(const runtime::Picture* picture)
{
    if (picture == picture_)
        return;
    picture_ = picture;
    pixmap_ = QPixmap();
    pixmapRatio_ = 0;
    update();
}

void PictureSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), fill_);
    if (picture_ == nullptr)
        return;
    // The ratio changes when the window moves to another screen.
    const qreal ratio = devicePixelRatioF();
    if (ratio != pixmapRatio_) {
        pixmap_ = pixmapFor(*picture_, ratio);
        pixmapRatio_ = ratio;
    }
    if (pixmap_.isNull())
        return;
    // A picture as dense as the screen goes pixel for pixel; a denser one
    // (at a fractional ratio) is reduced smoothly.
    if (pixmap_.devicePixelRatio() != ratio)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, pixmap_);
}

}  // namespace ostravel::desktop
