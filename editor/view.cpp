/*
 * Draws the document's play or formation on a football field, on screen and on paper, and converts
 * between field, logical and device coordinates. Window size and zoom set drawWidth and
 * drawHeight, and the conversions follow from these two, so they must be set before anything is
 * mapped or drawn. Scrolling, zooming and document changes lead to a repaint, which runs OnDraw
 * with the screen's scale and scroll position. Printing runs the same OnDraw after swapping in a
 * fixed size and smaller fonts, and puts the old values back afterwards.
 */
#include "editor/view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <cmath>

#include "editor/doc.h"
#include "editor/fieldpainter.h"
#include "editor/pictures.h"
#include "editor/prompter.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGridGrey(63, 63, 63);
const QColor kRouteGrey(128, 128, 128);
const QColor kBlockBlue(0, 128, 255);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);
const QColor kOrange(255, 128, 0);
const QColor kRed(255, 0, 0);

// Player box and route-point box, in tenths of a yard.
constexpr int kPlayerBox = 12;
constexpr int kPointBox = 8;

// The pixel size stands for logical units here. FieldPainter::SetFont reads it back with
// pixelSize() and scales it, which would fail for a font set in points, where pixelSize() is -1.
QFont ArialOfHeight(int logical_height) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(logical_height);
    return f;
}

// A rectangle for centers, defensive ends and tackles, a triangle standing on the box's lower
// edge for linebackers, an ellipse for everyone else.
void DrawPlayerShape(QPainter& p, int type, const QRectF& r) {
    if (type == PTYPE_C || type == PTYPE_DE || type == PTYPE_DT) {
        p.drawRect(r);
    } else if (type == PTYPE_LB) {
        const QPointF tri[3] = {QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()};
        p.drawPolygon(tri, 3);
    } else {
        p.drawEllipse(r);
    }
}

// Code 9 is not in this group, so such a point is drawn with a box and a route line like an
// ordinary one.
bool IsBlockAction(int a) { return a == 6 || a == 7 || a == 8 || a == 10; }
bool IsAttackAction(int a) { return a >= 104 && a <= 107; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// FieldPainter

QPoint FieldPainter::Logical(int fx, int fy) const { return view_.FieldToLogical(fx, fy); }

// Widths up to 1 become a cosmetic pen, one device pixel at any scale. Wider pens grow with the
// device: width 2 at 300 dpi, where the scale is 3, gives 6 pixels.
void FieldPainter::SetPen(QColor c, int width_logical) {
    QPen pen(c);
    if (width_logical <= 1) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(width_logical * sx_);
    }
    p_.setPen(pen);
}

void FieldPainter::SetFont(const QFont& f) {
    QFont scaled(f);
    // Qt refuses a pixel size of 0, so tiny scales stop at 1. At 96 dpi a height of 14 becomes
    // 13.44 and is set as 13.
    scaled.setPixelSize(std::max(1, (int)std::lround(f.pixelSize() * sy_)));
    p_.setFont(scaled);
}

// Measures with the painter's current font, which SetFont has already scaled, and divides the
// scale out again. SetFont must therefore come before this call.
QSize FieldPainter::TextSizeLogical(const QString& s) const {
    QFontMetricsF fm(p_.font(), p_.device());
    return QSize((int)std::lround(fm.horizontalAdvance(s) / sx_), (int)std::lround(fm.height() / sy_));
}

// c1 receives the picture's top left corner and c2 its bottom right. When c2 lies left of or above
// c1 the picture is mirrored in that direction, so callers turn a picture by swapping corners.
void FieldPainter::Image(const QImage& img, QPoint c1, QPoint c2) {
    if (img.isNull()) return;
    QPointF d1 = Device(c1), d2 = Device(c2);
    const bool flip_h = d2.x() < d1.x();
    const bool flip_v = d2.y() < d1.y();
    QImage src = (flip_h || flip_v) ? img.mirrored(flip_h, flip_v) : img;
    p_.drawImage(QRectF(d1, d2).normalized(), src);
}

// ---------------------------------------------------------------------------------------------
// Construction and mapping

CChalkwright2View::CChalkwright2View(CChalkwright2Doc* doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
    tagFont = ArialOfHeight(14);
    smallFont = ArialOfHeight(12);
    ballPicture = LoadPicture(Picture::Ball);
    for (int d = 0; d < 6; ++d) digits_[d] = LoadPicture(Picture(int(Picture::Digit0) + d));
    triangle_ = LoadPicture(Picture::Triangle);
    // OnSize derives the drawing size from the viewport's width, so this bar stays on rather than
    // changing that width when the content height crosses the window's.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // This promises Qt that the whole viewport gets painted, which paintEvent keeps by filling it
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // With this view as the context object, the connection ends when the view is destroyed.
    connect(doc_, &CChalkwright2Doc::changed, this, [this] { OnUpdate(); });
}

CChalkwright2View::~CChalkwright2View() = default;

// A logical unit is a hundredth of an inch, so at 96 dpi one unit is 0.96 pixels.
double CChalkwright2View::ScreenScaleX() const { return viewport()->logicalDpiX() / 100.0; }
double CChalkwright2View::ScreenScaleY() const { return viewport()->logicalDpiY() / 100.0; }

// Field x runs down the page and field y runs from right to left; logical y is negative downwards.
// With a drawing size of 601 by 1201, field (-600, 300) maps to (0, 0) and midfield (0, 0) to
// (300, -600). Printing moves the result 100 units right and down, a margin of one inch.
QPoint CChalkwright2View::FieldToLogical(int x, int y) const {
    int lx = drawWidth * (300 - y) / 601;
    int ly = drawHeight * (-x - 600) / 1201;
    if (printing) {
        lx += 100;
        ly -= 100;
    }
    return QPoint(lx, ly);
}

// Reverses FieldToLogical, so the print margin comes off first. Both directions use integer
// division, so a small drawing size can bring a point back a unit or more away from where it
// started.
QPoint CChalkwright2View::LogicalToField(QPoint l) const {
    int lx = l.x(), ly = l.y();
    if (printing) {
        lx -= 100;
        ly += 100;
    }
    // Avoids dividing by zero while the drawing has no size.
    if (drawWidth <= 0 || drawHeight <= 0) return QPoint(0, 0);
    return QPoint(ly * -1201 / drawHeight - 600, lx * -601 / drawWidth + 300);
}

// The scroll offset is in pixels and has to be added before scaling. At 96 dpi, unscrolled, window
// y 480 becomes logical -500, which is field x -100 when drawHeight is 1201.
QPoint CChalkwright2View::WindowToField(QPoint w) const {
    QPoint s = ScrollPosition();
    int lx = (int)std::lround((w.x() + s.x()) / ScreenScaleX());
    int ly = (int)std::lround(-(w.y() + s.y()) / ScreenScaleY());
    return LogicalToField(QPoint(lx, ly));
}

QPoint CChalkwright2View::ScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CChalkwright2View::ScrollToPosition(QPoint pos) {
    horizontalScrollBar()->setValue(pos.x());
    verticalScrollBar()->setValue(pos.y());
}

QPoint CChalkwright2View::CentreFieldPoint() const {
    return WindowToField(QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

// Takes coordinates relative to the ball. The first test also keeps x = 0 away from the division.
// (100, 50) has slope 0.5 and is inside; (100, 51) is outside.
bool CChalkwright2View::IsInCone(int x, int y) {
    if (x <= 0 || x > 200 || y < -100 || y > 100) return false;
    double slope = (double)y / (double)x;
    return slope >= -0.5 && slope <= 0.5;
}

// b is a brightness in percent: stripe 1 at 70 turns (66, 92, 71) into (46, 64, 49). Stripe
// numbers outside 0 to 2 are clamped to the nearest row.
QColor CChalkwright2View::TurfColour(int stripe, int b) {
    static const int base[3][3] = {{89, 105, 97}, {66, 92, 71}, {42, 82, 54}};
    const int* c = base[std::clamp(stripe, 0, 2)];
    return QColor(c[0] * b / 100, c[1] * b / 100, c[2] * b / 100);
}

// ---------------------------------------------------------------------------------------------
// Sizing, scrolling and zoom

void CChalkwright2View::UpdateScrollSizes() {
    // The ranges are in device pixels and drop to 0 when the content fits the viewport, which
    // leaves nothing to scroll.
    const int content_w = (int)std::lround(drawWidth * ScreenScaleX());
    const int content_h = (int)std::lround(drawHeight * ScreenScaleY());
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content_w - vp.width()));
    verticalScrollBar()->setRange(0, std::max(0, content_h - vp.height()));
    horizontalScrollBar()->setPageStep(std::max(1, vp.width()));
    verticalScrollBar()->setPageStep(std::max(1, vp.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, vp.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, vp.height() / 10));
}

void CChalkwright2View::OnSize() {
    const int client_w = viewport()->width();
    // A minimised or empty viewport keeps the last drawing size instead of shrinking it to
    // nothing.
    if (client_w <= 0 || window()->isMinimized()) return;
    const int client_logical = (int)std::lround(client_w / ScreenScaleX());
    // At zoom 100 the field fills the width. A client 576 pixels wide at 96 dpi is 600 logical
    // units, so zoom 200 gives a width of 1200 and a height of 2398.
    drawWidth = zoom * client_logical / 100;
    drawHeight = drawWidth * 1201 / 601;
    UpdateScrollSizes();
}

// Puts midfield in the centre of the viewport. OnSize has to run first, since it sets both the
// mapping and the scroll ranges that limit the new position.
void CChalkwright2View::OnInitialUpdate() {
    OnSize();
    QPointF centre = QPointF(FieldToLogical(0, 0).x() * ScreenScaleX(), -FieldToLogical(0, 0).y() * ScreenScaleY());
    ScrollToPosition(QPoint((int)centre.x() - viewport()->width() / 2, (int)centre.y() - viewport()->height() / 2));
    initialised_ = true;
}

void CChalkwright2View::SetZoom(int z) {
    const int z0 = zoom;
    if (z <= 0 || z0 <= 0) return;
    const QSize vp = viewport()->size();
    const QPoint s = ScrollPosition();
    // Keeps the content at the middle of the viewport in place. Going from 100 to 200 with a
    // height of 600 and a scroll of 300, the middle lies at 600, moves to 1200, and the new scroll
    // is 900.
    QPoint pos(z * (((vp.width() / 2) + s.x()) * 100 / z0) / 100 - vp.width() / 2,
               z * (((vp.height() / 2) + s.y()) * 100 / z0) / 100 - vp.height() / 2);
    // Coming from 100 or less, the view starts at the left edge, unless a selected entry replaces
    // pos below.
    if (z0 <= 100) pos.setX(0);
    drawWidth = z * (drawWidth * 100 / z0) / 100;
    drawHeight = z * (drawHeight * 100 / z0) / 100;
    zoom = z;
    // A selected player's entry takes precedence and is centred. The new drawWidth and drawHeight
    // are already set, because FieldToLogical must map with them.
    if (selKind == Sel::Player && doc_->current() && selPlayer >= 0 &&
        selPlayer < (int)doc_->current()->players.size()) {
        const CPlayer& pl = doc_->current()->players[selPlayer];
        const int e = std::clamp(selEntry, 0, (int)pl.route.size() - 1);
        if (!pl.route.empty()) {
            QPoint l = FieldToLogical(doc_->ballX + pl.route[e].x, doc_->ballY + pl.route[e].y);
            pos = QPoint((int)std::lround(l.x() * ScreenScaleX()) - vp.width() / 2,
                         (int)std::lround(-l.y() * ScreenScaleY()) - vp.height() / 2);
        }
    }
    // The ranges must grow before scrolling, since a scroll bar cuts a value off at its current
    // range.
    UpdateScrollSizes();
    ScrollToPosition(pos);
    viewport()->update();
    emit stateChanged();
}

void CChalkwright2View::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    OnSize();
}

void CChalkwright2View::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    // Centring happens on the first show only, so hiding and showing the window later keeps the
    // scroll position.
    if (!initialised_) OnInitialUpdate();
}

// OnDraw reads the scroll position afresh, so the offsets are not needed and a repaint is enough.
void CChalkwright2View::scrollContentsBy(int, int) { viewport()->update(); }

// ---------------------------------------------------------------------------------------------
// Drawing

void CChalkwright2View::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), kWhite);
    OnDraw(p, ScreenScaleX(), ScreenScaleY(), ScrollPosition());
}

// Paints the turf inside the given field rectangle, whose corners may come in either order. The
// stripes keep their places on the field, so a second call with a lower b darkens an area and
// still lines up with the turf around it.
void CChalkwright2View::DrawField(FieldPainter& fp, int x1, int y1, int x2, int y2, int b) {
    QPainter& p = fp.painter();
    fp.SetPen(kBlack, 1);
    auto fill = [&](int ax1, int ax2, QColor c) {
        const int cx1 = std::max(std::min(x1, x2), ax1), cx2 = std::min(std::max(x1, x2), ax2);
        const int cy1 = std::min(y1, y2), cy2 = std::max(y1, y2);
        if (cx1 >= cx2 || cy1 >= cy2) return;
        p.setBrush(c);
        p.drawRect(fp.FieldRect(cx1, cy1, cx2, cy2));
    };
    fill(-600, -500, TurfColour(0, b));
    fill(500, 600, TurfColour(0, b));
    // Each pass paints two stripes of 50 units around x: the first covers -500 to -450 and -450 to
    // -400.
    for (int x = -450; x <= 450; x += 100) {
        fill(x - 50, x, TurfColour(1, b));
        fill(x, x + 50, TurfColour(2, b));
    }
}

// Paints from back to front: turf, zone bands, yard numbers, grid, field lines, ball, then
// players. The turf, bands and numbers are left out on paper.
void CChalkwright2View::OnDraw(QPainter& p, double sx, double sy, QPoint scroll) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    FieldPainter fp(p, *this, sx, sy, scroll);
    const CPlay* play = doc_->play();
    const int bx = doc_->ballX, by = doc_->ballY;

    if (!printing) {
        DrawField(fp, -600, -300, 600, 300, 100);
        if (play) {
            int zone_long = 0, zone_short = 0;
            for (const CPlayer& pl : play->players)
                for (size_t e = 1; e < pl.route.size(); ++e) {
                    if (pl.route[e].action == ACT_ZONE_LONG) ++zone_long;
                    if (pl.route[e].action == ACT_ZONE_SHORT) ++zone_short;
                }
            // The short zones share the field's width equally in the 120 units behind the ball's
            // x. Three of them give bands from -300 to -100, -100 to 100 and 100 to 301, with
            // alternating brightness. With no zones the loop does not run, so nothing is divided
            // by zero.
            for (int k = 0; k < zone_short; ++k)
                DrawField(fp, bx - 120, k * 601 / zone_short - 300, bx, (k + 1) * 601 / zone_short - 300,
                          k % 2 == 0 ? 70 : 90);
            // Long zones fill the stretch from there back to the goal line at -500, in darker
            // shades.
            for (int k = 0; k < zone_long; ++k)
                DrawField(fp, -500, k * 601 / zone_long - 300, bx - 120, (k + 1) * 601 / zone_long - 300,
                          k % 2 == 0 ? 60 : 80);
        }
        // Yard numbers, read from the nearer sideline, with the triangles on their goal side.
        static const int numbers[9] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
        for (int i = 0; i < 9; ++i) {
            const int L = -400 + 100 * i;
            const int tens = numbers[i];
            const bool narrow = tens >= 4;
            auto digit = [&](int d, int x, int y, int ex, int ey) {
                fp.Image(digits_[d], FieldToLogical(x, y), FieldToLogical(x + ex, y + ey));
            };
            digit(0, L - 24, -120, 20, -60);
            digit(tens, narrow ? L + 4 : L + 10, -120, 20, -60);
            // The negative x extent and positive y extent swap both corners, so Image gives these
            // digits a half turn for the opposite sideline.
            digit(0, L + 24, 120, -20, 60);
            digit(tens, narrow ? L - 4 : L - 10, 120, -20, 60);
            if (L != 0) {
                // Past midfield the extent turns negative, so Image flips the triangle towards the
                // other goal. The middle line has no nearer goal and gets none.
                const int x1 = L < 0 ? L - 44 : L + 44;
                const int ex = L < 0 ? 20 : -20;
                fp.Image(triangle_, FieldToLogical(x1, -135), FieldToLogical(x1 + ex, -145));
                fp.Image(triangle_, FieldToLogical(x1, 145), FieldToLogical(x1 + ex, 135));
            }
        }
    }

    if (gridShown) {
        // The lower limit of 5 also keeps the loops moving when gridSnap is 0.
        const int step = std::max(gridSnap, 5);
        if (!printing) {
            fp.SetPen(kGridGrey, 1);
            for (int x = -600; x <= 600; x += step) fp.Line(x, -300, x, 300);
            for (int y = -300; y <= 300; y += step) fp.Line(-600, y, 600, y);
        } else {
            // On paper the grid is a dot at each crossing. Without a pen, a dot is just its filled
            // rectangle.
            p.setPen(Qt::NoPen);
            p.setBrush(kBlack);
            const double w = std::max(1.0, sx / 100.0 * 1.0);
            for (int x = -600; x <= 600; x += step)
                for (int y = -300; y <= 300; y += step) {
                    QPointF d = fp.DeviceOf(x, y);
                    p.drawRect(QRectF(d.x(), d.y(), w, w));
                }
        }
    }

    p.setBackgroundMode(Qt::TransparentMode);
    const QColor ink = printing ? kBlack : kWhite;
    p.setBrush(Qt::NoBrush);
    fp.SetPen(ink, 1);
    textColour_ = ink;

    p.drawRect(fp.FieldRect(-600, -300, 600, 300));
    // Steps one yard at a time. Every fifth yard gets a full line, with short marks except on the
    // goal lines; the yards between get four ticks.
    for (int x = -500; x <= 500; x += 10) {
        if (x % 50 == 0) {
            fp.Line(x, -300, x, 300);
            if (x != -500 && x != 500) {
                fp.Line(x - 5, -35, x + 5, -35);
                fp.Line(x - 5, 35, x + 5, 35);
            }
        } else {
            fp.Line(x, -290, x, -270);
            fp.Line(x, 270, x, 290);
            fp.Line(x, -55, x, -35);
            fp.Line(x, 55, x, 35);
        }
    }

    fp.Image(ballPicture, FieldToLogical(bx - 15, by + 10), FieldToLogical(bx + 15, by - 10));

    // A play is also a formation, so it is tested first to have its routes drawn.
    if (play)
        DrawPlay(fp);
    else if (doc_->formation())
        DrawFormation(fp);
    p.restore();
}

// On screen a black copy two units down and right goes under the white text, which keeps it
// readable on the turf. On paper the text is drawn once, in textColour_.
void CChalkwright2View::DrawShadowText(FieldPainter& fp, const QRectF& r, int flags, const QString& s) {
    QPainter& p = fp.painter();
    flags |= Qt::TextDontClip | Qt::TextSingleLine;
    if (!printing) {
        p.setPen(kBlack);
        p.drawText(r.translated(2 * fp.scaleX(), 2 * fp.scaleY()), flags, s);
        p.setPen(kWhite);
        p.drawText(r, flags, s);
    } else {
        p.setPen(textColour_);
        p.drawText(r, flags, s);
    }
}

// The route must not be empty; the callers check this. The first matching colour wins: a player of
// type 3 at (100, 50) from the ball is yellow, and at (100, 51) dark blue, unless it is the play's
// hike target and may be red.
void CChalkwright2View::DrawPlayerMarker(FieldPainter& fp, const CPlayer& pl, int index, bool may_be_red) {
    QPainter& p = fp.painter();
    const CRoutePoint& s = pl.route[0];
    const int x = doc_->ballX + s.x, y = doc_->ballY + s.y;
    QColor fill;
    const CPlay* play = doc_->play();
    if (may_be_red && play && play->hikeTarget == index)
        fill = kRed;
    else if (pl.type <= 4 && IsInCone(s.x, s.y))
        fill = kYellow;
    else if (pl.type <= 9)
        fill = QColor(0, 0, 128);
    else if (pl.type <= 19)
        fill = QColor(128, 0, 0);
    else if (pl.type <= 29)
        fill = kYellow;
    else
        fill = kRouteGrey;
    p.setBrush(fill);
    fp.SetPen(printing ? kBlack : kWhite, 1);
    const QRectF r = fp.FieldRect(x - kPlayerBox / 2, y - kPlayerBox / 2, x + kPlayerBox / 2, y + kPlayerBox / 2);
    DrawPlayerShape(p, pl.type, r);
}

// Covers a selected start entry; DrawRoutePoints outlines the later entries.
void CChalkwright2View::DrawSelectionOutline(FieldPainter& fp) {
    const CFormation* f = doc_->current();
    if (printing || !f || selKind != Sel::Player || selEntry != 0 || selPlayer < 0 ||
        selPlayer >= (int)f->players.size())
        return;
    const CPlayer& pl = f->players[selPlayer];
    if (pl.route.empty()) return;
    QPainter& p = fp.painter();
    const int x = doc_->ballX + pl.route[0].x, y = doc_->ballY + pl.route[0].y;
    QRectF r = fp.FieldRect(x - kPlayerBox / 2, y - kPlayerBox / 2, x + kPlayerBox / 2, y + kPlayerBox / 2);
    // Grows the box by two units on each side, then shifts it by one: at scale 1, edges at 10 and
    // 22 become 9 and 25.
    r.adjust(-2 * fp.scaleX(), -2 * fp.scaleY(), 2 * fp.scaleX(), 2 * fp.scaleY());
    r.translate(fp.scaleX(), fp.scaleY());
    fp.SetPen(kGreen, 2);
    p.setBrush(Qt::NoBrush);
    DrawPlayerShape(p, pl.type, r);
}

// Needs a play in the document, which OnDraw has checked. The passes run over all players in turn,
// so markers cover route lines and block marks, while attack marks, points and tags stay on top.
void CChalkwright2View::DrawPlay(FieldPainter& fp) {
    QPainter& p = fp.painter();
    const CPlay& play = *doc_->play();
    const int bx = doc_->ballX, by = doc_->ballY;
    const int n_players = (int)play.players.size();

    // Route lines.
    fp.SetPen(kRouteGrey, 1);
    p.setBrush(Qt::NoBrush);
    for (const CPlayer& pl : play.players) {
        if (pl.route.size() < 2) continue;
        QPointF last = fp.DeviceOf(bx + pl.route[0].x, by + pl.route[0].y);
        for (size_t e = 1; e + 1 < pl.route.size(); ++e) {
            const CRoutePoint& rp = pl.route[e];
            // Skipping without moving last joins the neighbours directly: with points A, block, B
            // the line runs from A to B.
            if (IsBlockAction(rp.action) || IsAttackAction(rp.action)) continue;
            QPointF next = fp.DeviceOf(bx + rp.x, by + rp.y);
            p.drawLine(last, next);
            last = next;
        }
    }
    // Block marks.
    for (int i = 0; i < n_players; ++i) {
        const CPlayer& pl = play.players[i];
        fp.SetPen(i == selPlayer && selKind == Sel::Player ? kYellow : kBlockBlue, 2);
        // Leaves out the start and end entries. Writing e + 1 < size() avoids the wrap-around that
        // size() - 1 would give on an empty route.
        for (size_t e = 1; e + 1 < pl.route.size(); ++e) {
            const CRoutePoint& rp = pl.route[e];
            const int x = bx + rp.x, y = by + rp.y;
            switch (rp.action) {
                case ACT_PASS_BLOCK:
                    fp.Line(x, y, x + 10, y);
                    fp.Line(x + 10, y - 5, x + 10, y + 5);
                    break;
                case ACT_BLOCK_AHEAD:
                    fp.Line(x, y, x - 10, y);
                    fp.Line(x - 10, y - 5, x - 10, y + 5);
                    break;
                case ACT_BLOCK_LEFT:
                    fp.Line(x - 5, y, x - 10, y + 5);
                    fp.Line(x - 10, y, x - 10, y + 10);
                    break;
                case ACT_BLOCK_RIGHT:
                    fp.Line(x - 5, y, x - 10, y - 5);
                    fp.Line(x - 10, y, x - 10, y - 10);
                    break;
                default: break;
            }
        }
    }
    // Player markers.
    for (int i = 0; i < n_players; ++i)
        if (!play.players[i].route.empty()) DrawPlayerMarker(fp, play.players[i], i, true);
    // Attack marks.
    for (int i = 0; i < n_players; ++i) {
        const CPlayer& pl = play.players[i];
        fp.SetPen(i == selPlayer && selKind == Sel::Player ? kYellow : kBlockBlue, 2);
        for (size_t e = 1; e + 1 < pl.route.size(); ++e) {
            const CRoutePoint& rp = pl.route[e];
            if (!IsAttackAction(rp.action)) continue;
            const int x = bx + rp.x, y = by + rp.y;
            // Just the direction to this target counts, as the mark is cut to 30 units. An offset
            // of (100, 100) has length 141.4 and gives a mark of (21, 21).
            int tx = x + 100, ty = y;
            if (rp.action == ACT_ATTACK_LEFT) ty = y + 100;
            if (rp.action == ACT_ATTACK_RIGHT) ty = y - 100;
            if (rp.action == ACT_BLITZ) tx = bx, ty = by;
            const double dx = tx - x, dy = ty - y, dist = std::sqrt(dx * dx + dy * dy);
            // A blitz point on the ball itself has no direction, and going on would divide by
            // zero.
            if (dist < 1.0) continue;
            fp.Line(x, y, x + (int)(dx * 30 / dist), y + (int)(dy * 30 / dist));
        }
    }
    DrawSelectionOutline(fp);
    DrawRoutePoints(fp);
    if (actionTagsOn) DrawActionTags(fp);
    if (positionTagsOn) DrawPositionTags(fp, play.type == FORM_OFFENSIVE);
}

void CChalkwright2View::DrawRoutePoints(FieldPainter& fp) {
    QPainter& p = fp.painter();
    const CPlay& play = *doc_->play();
    const int bx = doc_->ballX, by = doc_->ballY;
    fp.SetFont(smallFont);
    p.setBrush(kOrange);
    for (const CPlayer& pl : play.players) {
        for (size_t e = 1; e + 1 < pl.route.size(); ++e) {
            const CRoutePoint& rp = pl.route[e];
            const int x = bx + rp.x, y = by + rp.y;
            const QPoint l1 = FieldToLogical(x - kPointBox / 2, y + kPointBox / 2);
            const QPoint l2 = FieldToLogical(x + kPointBox / 2, y - kPointBox / 2);
            const QRectF box = fp.DeviceRect(l1, l2);
            // Block and attack points already have their own marks, so they get no box, but the
            // receiver number below is still drawn.
            if (!IsBlockAction(rp.action) && !IsAttackAction(rp.action)) {
                fp.SetPen(printing ? kBlack : kWhite, 1);
                p.drawRect(box);
            }
            if (pl.receiver != RECEIVER_NONE) {
                const QString num = QString::number(pl.receiver + 1);
                const QSize t = fp.TextSizeLogical(num);
                const int box_w = std::abs(l2.x() - l1.x()), box_h = std::abs(l2.y() - l1.y());
                p.setPen(kBlack);
                // The number goes inside when the box has 5 units to spare both ways, otherwise
                // below its lower left corner. Text of 7 by 14 needs a box of 12 by 19.
                if (box_w >= t.width() + 5 && box_h >= t.height() + 5)
                    p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, num);
                else
                    p.drawText(QRectF(box.bottomLeft(), QSizeF(t.width() * fp.scaleX(), t.height() * fp.scaleY())),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, num);
            }
        }
    }
    // Must come before the early return, which printing takes: a printed play's action and
    // position tags, drawn afterwards, use this colour.
    textColour_ = kRed;
    const CFormation* f = doc_->current();
    if (printing || selKind != Sel::Player || selEntry <= 0 || selPlayer < 0 || selPlayer >= (int)f->players.size())
        return;
    const CPlayer& sel = f->players[selPlayer];
    if (selEntry >= (int)sel.route.size()) return;
    const CRoutePoint& rp = sel.route[selEntry];
    // A selected block point shows through its yellow mark instead.
    if (IsBlockAction(rp.action)) return;
    const int x = bx + rp.x, y = by + rp.y;
    QRectF r = fp.FieldRect(x - kPointBox / 2, y - kPointBox / 2, x + kPointBox / 2, y + kPointBox / 2);
    r.adjust(-2 * fp.scaleX(), -2 * fp.scaleY(), 2 * fp.scaleX(), 2 * fp.scaleY());
    r.translate(fp.scaleX(), fp.scaleY());
    fp.SetPen(kGreen, 2);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void CChalkwright2View::DrawActionTags(FieldPainter& fp) {
    const CPlay& play = *doc_->play();
    const int bx = doc_->ballX, by = doc_->ballY;
    fp.SetFont(smallFont);
    for (const CPlayer& pl : play.players) {
        for (size_t e = 1; e + 1 < pl.route.size(); ++e) {
            const CRoutePoint& rp = pl.route[e];
            // Codes 9 and 108 are skipped too, though their points do have boxes.
            if ((rp.action >= 6 && rp.action <= 10) || (rp.action >= 104 && rp.action <= 108)) continue;
            const int x = bx + rp.x, y = by + rp.y;
            // Lower y lies further right, so the text starts 8 units to the right of the point.
            DrawShadowText(fp, fp.FieldRect(x - 4, y - 8, x + 6, y - 88), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromLatin1(ActionTagText(rp.action)));
        }
    }
}

void CChalkwright2View::DrawPositionTags(FieldPainter& fp, bool offensive) {
    const CFormation& f = *doc_->current();
    const int bx = doc_->ballX, by = doc_->ballY;
    fp.SetFont(tagFont);
    for (const CPlayer& pl : f.players) {
        if (pl.route.empty()) continue;
        const int x = bx + pl.route[0].x, y = by + pl.route[0].y;
        QString text = QString::fromLatin1(PlayerTagText(pl.type));
        // Tags count from 0 but show from 1, and a type with a single player gets no number.
        if (f.CountTag(pl.type) > 1) text += QString::number(pl.tag + 1);
        // A linebacker's text uses the lower half of its box, where the triangle is wide enough.
        QPoint l1 = FieldToLogical(pl.type == PTYPE_LB ? x : x - kPlayerBox / 2, y + kPlayerBox / 2);
        QPoint l2 = FieldToLogical(x + kPlayerBox / 2, y - kPlayerBox / 2);
        // The box is 12 field units wide, so it reaches 30 at a drawWidth of about 1500. In print,
        // at 450, it is always small and the text goes outside: below the player for offence,
        // above otherwise.
        const bool small = std::abs(l2.x() - l1.x()) < 30;
        QPoint b1, b2;
        if (small) {
            b1 = offensive ? FieldToLogical(x + 6, y + 20) : FieldToLogical(x - 16, y + 20);
            b2 = offensive ? FieldToLogical(x + 16, y - 20) : FieldToLogical(x - 6, y - 20);
            DrawShadowText(fp, fp.DeviceRect(b1, b2), Qt::AlignCenter, text);
        } else {
            DrawShadowText(fp, fp.DeviceRect(l1, l2), Qt::AlignCenter, text);
        }
        if (pl.type >= 1 && pl.type <= 4) {
            QPoint r1, r2;
            if (small) {
                // Subtracting from logical y moves down, so the receiver text sits 10 units under
                // the position text.
                r1 = b1 - QPoint(0, 10);
                r2 = b2 - QPoint(0, 10);
            } else {
                r1 = FieldToLogical(x + 6, y + 20);
                r2 = FieldToLogical(x + 16, y - 20);
            }
            const int left = std::min(r1.x(), r2.x()) - 30, right = std::max(r1.x(), r2.x()) + 30;
            r1.setX(left);
            r2.setX(right);
            DrawShadowText(fp, fp.DeviceRect(r1, r2), Qt::AlignCenter, QString::fromLatin1(ReceiverText(pl.receiver)));
        }
    }
}

void CChalkwright2View::DrawFormation(FieldPainter& fp) {
    const CFormation& f = *doc_->formation();
    for (int i = 0; i < (int)f.players.size(); ++i)
        if (!f.players[i].route.empty()) DrawPlayerMarker(fp, f.players[i], i, false);
    DrawSelectionOutline(fp);
    if (positionTagsOn) DrawPositionTags(fp, f.type == FORM_OFFENSIVE);
}

// ---------------------------------------------------------------------------------------------
// Printing

void CChalkwright2View::OnPrint(QPainter& p, double dpi) {
    // The size and fonts are shared with the screen's mapping, so they are saved here and restored
    // after drawing.
    const QFont old_tag = tagFont, old_small = smallFont;
    const int old_w = drawWidth, old_h = drawHeight;
    printing = 1;
    tagFont = ArialOfHeight(10);
    smallFont = ArialOfHeight(8);
    // 450 by 900 units print as 4.5 by 9 inches at any resolution, since the scale is dpi / 100.
    drawWidth = 450;
    drawHeight = 900;
    OnDraw(p, dpi / 100.0, dpi / 100.0, QPoint(0, 0));
    drawWidth = old_w;
    drawHeight = old_h;
    tagFont = old_tag;
    smallFont = old_small;
    printing = 0;
}

void CChalkwright2View::PrintTo(QPrinter& printer) {
    QPainter p;
    // On failure the view's state is untouched, because OnPrint has not yet run.
    if (!p.begin(&printer)) {
        prompter().Message(window(), QStringLiteral("The page could not be printed: no printer is ready."));
        return;
    }
    OnPrint(p, printer.resolution());
    p.end();
}
