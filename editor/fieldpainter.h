// Drawing in field units: every call maps field points through the view's mapping into logical
// units and then into the pixels of the device being painted.
#pragma once
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRectF>

class CChalkwright2View;

class FieldPainter {
public:
    FieldPainter(QPainter& p, const CChalkwright2View& view, double scale_x, double scale_y, QPoint scroll)
        : p_(p), view_(view), sx_(scale_x), sy_(scale_y), scroll_(scroll) {}

    QPainter& painter() { return p_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }

    // Logical to device.
    QPointF Device(QPoint logical) const {
        return QPointF(logical.x() * sx_ - scroll_.x(), -logical.y() * sy_ - scroll_.y());
    }
    QPoint Logical(int fx, int fy) const;
    QPointF DeviceOf(int fx, int fy) const { return Device(Logical(fx, fy)); }
    // The device rectangle between two logical corners, normalised.
    QRectF DeviceRect(QPoint a, QPoint b) const { return QRectF(Device(a), Device(b)).normalized(); }
    QRectF FieldRect(int x1, int y1, int x2, int y2) const { return DeviceRect(Logical(x1, y1), Logical(x2, y2)); }

    // A pen whose width is given in logical units (1 or less draws one pixel).
    void SetPen(QColor c, int width_logical);
    void SetFont(const QFont& f_logical_height);
    // Width and height of a text in logical units.
    QSize TextSizeLogical(const QString& s) const;

    void Line(int x1, int y1, int x2, int y2) { p_.drawLine(DeviceOf(x1, y1), DeviceOf(x2, y2)); }
    void Image(const QImage& img, QPoint corner1, QPoint corner2);

private:
    QPainter& p_;
    const CChalkwright2View& view_;
    double sx_, sy_;
    QPoint scroll_;
};
