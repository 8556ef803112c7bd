#pragma once

#include "runtime/Picture.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace ostravel::desktop {

// A flat colour with an optional picture at its top-left corner, drawn at its
// natural size and clipped by the widget: a box, or the client area of a
// window. The picture is drawn at the density the widget's screen needs
// (pixmapFor), the same logical size at every device pixel ratio. Setters
// repaint only when something actually changed.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(QWidget* parent = nullptr);

    void setFill(const QColor& colour);
    void setPicture(const runtime::Picture* picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::black;
    const runtime::Picture* picture_ = nullptr;
    // The pixels drawn last, kept: the densest pictures are too large for
    // Qt's pixmap cache.
    QPixmap pixmap_;
    qreal pixmapRatio_ = 0;
};

}  // namespace ostravel::desktop
