#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "editor/doc.h"
#include "editor/mainframe.h"
#include "editor/view.h"
#include "tests/editor/editor_fixture.h"

namespace {

struct Canvas {
    Canvas() {
        edtest::EnsureApp();
        doc.OnNewDocument();
        view = std::make_unique<CChalkwright2View>(&doc);
    }
    QImage Render() { return edtest::RenderField(*view); }
    static QColor At(const QImage& img, int x, int y) { return edtest::FieldPixel(img, x, y); }

    CChalkwright2Doc doc;
    std::unique_ptr<CChalkwright2View> view;
};

TEST(FieldMapping, PrintedPageVectors) {
    Canvas c;
    c.view->drawWidth = 450;
    c.view->drawHeight = 900;
    c.view->printing = 1;
    struct Case {
        int x, y, lx, ly;
    } cases[] = {
        {-600, 300, 100, -100},  // the defence's end at the left sideline: the page's margin corner
        {600, -300, 549, -999}, {0, 0, 324, -549}, {100, -50, 362, -624}, {-500, 120, 234, -174},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.view->FieldToLogical(k.x, k.y), QPoint(k.lx, k.ly)) << k.x << "," << k.y;
        // Back from logical units the point comes out within one unit of rounding.
        QPoint back = c.view->LogicalToField(QPoint(k.lx, k.ly));
        EXPECT_NEAR(back.x(), k.x, 2);
        EXPECT_NEAR(back.y(), k.y, 2);
    }
    c.view->printing = 0;
    EXPECT_EQ(c.view->FieldToLogical(-600, 300), QPoint(0, 0));
}

TEST(FieldDrawing, TurfAndZoneShading) {
    Canvas c;
    QImage plain = c.Render();
    // Stripes: end zone, then alternating greens every five yards at full brightness.
    EXPECT_EQ(Canvas::At(plain, -550, 10), QColor(89, 105, 97));
    EXPECT_EQ(Canvas::At(plain, -75, 10), QColor(66, 92, 71));
    EXPECT_EQ(Canvas::At(plain, -25, 10), QColor(42, 82, 54));

    // Three zone-short points split the twelve yards before the ball into bands 70, 90, 70; two
    // zone-long points shade the field beyond into 60 and 80.
    auto play = edtest::MakePlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    for (int i : {0, 1, 2})
        play->players[i].route.insert(play->players[i].route.begin() + 1, {-100, 0, ACT_ZONE_SHORT, 3});
    for (int i : {3, 4}) play->players[i].route.insert(play->players[i].route.begin() + 1, {-220, 0, ACT_ZONE_LONG, 3});
    c.doc.SetPlay(std::move(play));
    QImage shaded = c.Render();
    auto scaled = [](QColor base, int b) {
        return QColor(base.red() * b / 100, base.green() * b / 100, base.blue() * b / 100);
    };
    const QColor dark(42, 82, 54), light(66, 92, 71);
    EXPECT_EQ(Canvas::At(shaded, -25, -200), scaled(dark, 70));
    EXPECT_EQ(Canvas::At(shaded, -25, 60), scaled(dark, 90));
    EXPECT_EQ(Canvas::At(shaded, -25, 200), scaled(dark, 70));
    EXPECT_EQ(Canvas::At(shaded, -75, -200), scaled(light, 70));
    EXPECT_EQ(Canvas::At(shaded, -325, -220), scaled(dark, 60));  // long zones: two bands
    EXPECT_EQ(Canvas::At(shaded, -325, 220), scaled(dark, 80));
    EXPECT_EQ(Canvas::At(shaded, -275, 220), scaled(light, 80));
    EXPECT_EQ(Canvas::At(shaded, 75, 10), QColor(42, 82, 54));  // behind the ball: untouched
}

TEST(FieldDrawing, PlayerColoursShapesAndBlockPoints) {
    Canvas c;
    auto play = edtest::MakePlay(FORM_OFFENSIVE, PLAY_RUN);
    play->hikeTarget = 8;  // the quarterback at (18, 0)
    // The right tackle (player 5, at 6, -24) blocks left: a mark but no box and no line to it.
    play->players[5].route.insert(play->players[5].route.begin() + 1, {-40, -24, ACT_BLOCK_LEFT, 2});
    // A halfback (player 9, at 42, 24) runs to (12, 60).
    play->players[9].route.insert(play->players[9].route.begin() + 1, {12, 60, ACT_MOVE_TO_POINT, 3});
    c.doc.SetPlay(std::move(play));
    QImage img = c.Render();
    EXPECT_EQ(Canvas::At(img, 18, 0), QColor(255, 0, 0));     // hike target
    EXPECT_EQ(Canvas::At(img, 6, 24), QColor(0, 0, 128));     // tackle
    EXPECT_EQ(Canvas::At(img, 42, 24), QColor(0, 0, 128));    // halfback outside the wedge
    EXPECT_EQ(Canvas::At(img, 12, 60), QColor(255, 128, 0));  // the route point's box
    // The route line runs from the halfback's start to its point.
    EXPECT_EQ(Canvas::At(img, 27, 42), QColor(128, 128, 128));
    // The block point: its mark in blue, no box on it, no line from the tackle.
    EXPECT_EQ(Canvas::At(img, -50, -24 + 5), QColor(0, 128, 255));
    EXPECT_NE(Canvas::At(img, -40 + 1, -24 + 1), QColor(255, 128, 0));
    EXPECT_NE(Canvas::At(img, -17, -24), QColor(128, 128, 128));
    // A circle's corner stays turf, a rectangle's corner is filled: the tackle is an ellipse,
    // the center a rectangle.
    EXPECT_NE(Canvas::At(img, 6 - 5, 24 - 5), QColor(0, 0, 128));
    EXPECT_EQ(Canvas::At(img, 6 - 5, 0 - 5), QColor(0, 0, 128));
}

TEST(FieldDrawing, BackfieldWedge) {
    struct Case {
        int x, y;
        bool in;
    } cases[] = {{0, 0, false},    {10, 5, true},     {10, 6, false},  {200, 100, true}, {201, 0, false},
                 {100, -50, true}, {100, -51, false}, {-10, 0, false}, {18, 0, true},    {42, 24, false}};
    for (const Case& k : cases) EXPECT_EQ(CChalkwright2View::IsInCone(k.x, k.y), k.in) << k.x << "," << k.y;
    // A back in the wedge is drawn yellow.
    Canvas c;
    auto f = edtest::MakeFormation(FORM_OFFENSIVE);
    f->players[9].route[0] = {40, 10, ACT_START, 2};
    c.doc.SetFormation(std::move(f));
    QImage img = c.Render();
    EXPECT_EQ(Canvas::At(img, 40, 10), QColor(255, 255, 0));
}

TEST(Zoom, KeepsTheVerticalCentreOrCentresTheSelection) {
    edtest::EnsureApp();
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    CMainFrame frame(&doc);
    frame.resize(500, 600);
    frame.show();
    CChalkwright2View* v = frame.view();
    v->OnSize();
    v->OnInitialUpdate();
    const QPoint before = v->CentreFieldPoint();
    EXPECT_NEAR(before.x(), 0, 3);  // first showing puts midfield in the middle
    v->SetZoom(200);
    EXPECT_EQ(v->zoom, 200);
    EXPECT_EQ(v->ScrollPosition().x(), 0);
    EXPECT_NEAR(v->CentreFieldPoint().x(), before.x(), 2);
    const int w200 = v->drawWidth;
    v->SetZoom(100);
    EXPECT_NEAR(v->drawWidth * 2, w200, 2);

    // With a player selected the zoom centres its selected entry.
    doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE));
    v->selKind = CChalkwright2View::Sel::Player;
    v->selPlayer = 10;  // the halfback at (42, -24)
    v->selEntry = 0;
    v->SetZoom(400);
    const QPoint centre = v->CentreFieldPoint();
    EXPECT_NEAR(centre.x(), 42, 2);
    EXPECT_NEAR(centre.y(), -24, 2);
    frame.hide();
}

// The arrows beside the yard numbers point to the nearer goal, and the end of each arrow next to
// its number stays clear, so that an arrow never runs into the number.
TEST(FieldMarkings, ArrowsBesideTheNumbersStayClearOfThem) {
    Canvas c;
    const QImage img = c.Render();
    const QColor white(255, 255, 255);
    for (int L : {-400, -300, -200, -100, 100, 200, 300, 400}) {
        const int goal = L < 0 ? -1 : 1;
        SCOPED_TRACE(L);
        for (int y : {-140, 140}) EXPECT_EQ(Canvas::At(img, L + goal * 36, y), white);  // the arrow's tip half
        // Between the arrow and the zero (the row where no tens digit shares the arrow's span).
        EXPECT_NE(Canvas::At(img, L + goal * 27, goal * -140), white);
    }
}

TEST(StatusPanes, ShowTheCursorInYards) {
    Canvas c;
    EXPECT_EQ(c.view->PaneXText(), "X: -0.5 yards");  // before the mouse ever moved
    EXPECT_EQ(c.view->PaneYText(), "Y: 0.5 yards");
    struct Case {
        int field_x, field_y;
        const char* x_text;
        const char* y_text;
    } cases[] = {
        {0, 0, "X: 0.0 yards", "Y: 0.0 yards"},
        {-123, 5, "X: -0.5 yards", "Y: 12.3 yards"},
        {250, -207, "X: 20.7 yards", "Y: -25.0 yards"},
        {9, -10, "X: 1.0 yards", "Y: -0.9 yards"},
    };
    for (const Case& k : cases) {
        c.view->cursorY = k.field_y;
        c.view->cursorMinusX = -k.field_x;
        EXPECT_EQ(c.view->PaneXText(), k.x_text);
        EXPECT_EQ(c.view->PaneYText(), k.y_text);
    }
}

}  // namespace
