#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace ostravel::desktop {

// A flat colour with an optional picture at its top-left corner, drawn at its
// natural size and clipped by the widget: a box, or the client area of a
// window. Setters repaint only when something actually changed.
class PictureSurface : public QWidget {
public:
    explicit PictureSurface(QWidget* parent = nullptr);

    void setFill(const QColor& colour);
    void setPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::black;
    QPixmap picture_;
};

}  // namespace ostravel::desktop
