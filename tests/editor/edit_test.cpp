#include <QAction>
#include <QAbstractButton>
#include <QMenu>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <iterator>
#include <tuple>

#include "editor/dialogs.h"
#include "editor/doc.h"
#include "editor/view.h"
#include "tests/editor/editor_fixture.h"

namespace {

struct Editing {
    Editing() {
        edtest::EnsureApp();
        doc.OnNewDocument();
        view = std::make_unique<CChalkwright2View>(&doc);
        view->drawWidth = 601;
        view->drawHeight = 1201;
    }
    CPlay& LoadPlay(int side, int play_type) {
        doc.SetPlay(edtest::MakePlay(side, play_type));
        return *doc.play();
    }
    void Select(int player, int entry) {
        view->selKind = CChalkwright2View::Sel::Player;
        view->selPlayer = player;
        view->selEntry = entry;
    }
    void Drag(int player, int entry, int fx, int fy) {
        Select(player, entry);
        view->dragging = 1;
        view->DragTo(fx, fy);
        view->dragging = 0;
    }
    CChalkwright2Doc doc;
    std::unique_ptr<CChalkwright2View> view;
};

void AddPoint(CPlayer& p, int x, int y, int action, int speed = 3) {
    p.route.insert(p.route.end() - 1, CRoutePoint{x, y, action, speed});
}

TEST(Spiral, WalksSquaresOfGrowingSize) {
    Editing e;
    const QPoint expected[] = {{-1, -1}, {-1, 0}, {-1, 1},  {0, 1},   {1, 1},  {1, 0},
                               {1, -1},  {0, -1}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}};
    int x = 0, y = 0, ring = 0, phase = 0;
    for (const QPoint& p : expected) {
        e.view->NudgeSpot(0, 0, 1, x, y, ring, phase);
        EXPECT_EQ(QPoint(x, y), p);
    }
    // Ring 2 goes on around its square and then opens ring 3 at its corner.
    for (int i = 0; i < 13; ++i) e.view->NudgeSpot(0, 0, 1, x, y, ring, phase);
    EXPECT_EQ(QPoint(x, y), QPoint(-3, -3));
    // The step scales every move.
    x = y = ring = phase = 0;
    e.view->NudgeSpot(10, 20, 6, x, y, ring, phase);
    EXPECT_EQ(QPoint(x, y), QPoint(4, 14));
}

TEST(Dragging, RoutePointsSnapTowardZero) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    AddPoint(play.players[0], -20, 54, ACT_MOVE_TO_POINT);
    e.Drag(0, 1, 17, 23);
    EXPECT_EQ(play.players[0].route[1].x, 12);
    EXPECT_EQ(play.players[0].route[1].y, 18);
    e.Drag(0, 1, -17, -23);
    EXPECT_EQ(play.players[0].route[1].x, -12);
    EXPECT_EQ(play.players[0].route[1].y, -18);
    // Outside the field nothing moves.
    e.Drag(0, 1, 600, 0);
    EXPECT_EQ(play.players[0].route[1].x, -12);
    // With the ball elsewhere the entry keeps its place relative to the ball.
    e.doc.ballX = 100;
    e.doc.ballY = -30;
    e.Drag(0, 1, 17, 23);
    EXPECT_EQ(play.players[0].route[1].x, 12 - 100);
    EXPECT_EQ(play.players[0].route[1].y, 18 + 30);
}

TEST(Dragging, StartPointsStayOnTheirSideAndApart) {
    Editing e;
    e.doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE));
    CFormation& f = *e.doc.formation();
    // Across the line of scrimmage with room around: the spiral's first grid point at x >= 0.
    e.Drag(9, 0, -10, 200);
    EXPECT_EQ(f.players[9].route[0].x, 0);
    EXPECT_EQ(f.players[9].route[0].y, 204);
    // Onto the center: it lands on a grid point clear of every other player.
    e.Drag(0, 0, 6, 0);
    const CRoutePoint& s = f.players[0].route[0];
    EXPECT_GE(s.x, 0);
    EXPECT_EQ(s.x % 6, 0);
    EXPECT_EQ(s.y % 6, 0);
    for (int i = 1; i < 11; ++i) {
        const CRoutePoint& o = f.players[i].route[0];
        EXPECT_FALSE(std::abs(o.x - s.x) < 12 && std::abs(o.y - s.y) < 12) << "overlaps player " << i;
    }
    // A defensive player stays at x <= 0; start points stop short of the end zones.
    e.doc.SetFormation(edtest::MakeFormation(FORM_DEFENSIVE));
    e.Drag(7, 0, 30, 150);
    EXPECT_LE(e.doc.formation()->players[7].route[0].x, 0);
    const CRoutePoint before = e.doc.formation()->players[7].route[0];
    e.Drag(7, 0, -550, 150);
    EXPECT_EQ(e.doc.formation()->players[7].route[0].x, before.x);
}

TEST(Dragging, DropsKeepTheirDistanceByTheTrueRoot) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    play.hikeTarget = 8;  // the quarterback at (18, 0)
    AddPoint(play.players[8], 38, 0, ACT_DROP, 2);
    e.Drag(8, 1, 48, 0);  // 30 behind the start: refused, the spiral finds 21
    EXPECT_EQ(play.players[8].route[1].x, 39);
    EXPECT_EQ(play.players[8].route[1].y, 0);
    // In motion may not come forward of the point before it.
    AddPoint(play.players[9], 60, 24, ACT_IN_MOTION, 1);
    e.Drag(9, 1, 30, 24);
    EXPECT_GE(play.players[9].route[1].x, 42);
}

// The placement rules at their exact edges: start boxes may touch but not overlap, and an
// in-motion or drop point may lie straight sideways of the point before it (no step back needed).
TEST(Dragging, RulesHoldAtTheirExactBoundaries) {
    struct Row {
        const char* what;
        int x, y;   // where the point is dragged (ball at 0, 0; grid snap 1)
        bool kept;  // stored exactly there
    };
    {
        // Player 9 next to player 10, the halfback at (42, -24).
        const Row rows[] = {
            {"12 ahead, touching", 54, -24, true}, {"11 ahead, overlapping", 53, -24, false},
            {"12 aside, touching", 42, -12, true}, {"11 aside, overlapping", 42, -13, false},
            {"12 on both axes", 30, -36, true},    {"11 on both axes", 31, -35, false},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.what);
            Editing e;
            e.doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE));
            e.view->gridSnap = 1;
            EXPECT_EQ(e.view->OverlapsOtherPlayer(9, r.x, r.y), !r.kept);
            e.Drag(9, 0, r.x, r.y);
            const CRoutePoint& s = e.doc.formation()->players[9].route[0];
            EXPECT_EQ(s.x == r.x && s.y == r.y, r.kept);
        }
    }
    {
        // The halfback (42, 24) in motion and the quarterback (18, 0) dropping.
        const Row motion[] = {
            {"straight sideways", 42, 60, true}, {"one back", 43, 60, true}, {"one forward", 41, 60, false}};
        const Row drop[] = {{"2 yards sideways", 18, 20, true},
                            {"4 yards sideways", 18, -40, true},
                            {"6 yards sideways", 18, 60, true},
                            {"sideways, one forward", 17, 40, false},
                            {"sideways, 3 yards", 18, 30, false}};
        for (const auto& [rows, count, player, action] : {std::tuple{motion, std::size(motion), 9, ACT_IN_MOTION},
                                                          std::tuple{drop, std::size(drop), 8, ACT_DROP}}) {
            for (size_t k = 0; k < count; ++k) {
                const Row& r = rows[k];
                SCOPED_TRACE(r.what);
                Editing e;
                CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
                play.hikeTarget = 8;
                e.view->gridSnap = 1;
                const CRoutePoint from = play.players[player].route[0];
                AddPoint(play.players[player], from.x + 40, from.y, action, 1);
                e.Drag(player, 1, r.x, r.y);
                const CRoutePoint& got = play.players[player].route[1];
                EXPECT_EQ(got.x == r.x && got.y == r.y, r.kept) << got.x << "," << got.y;
                EXPECT_GE(got.x, from.x);
                // Put there directly, the correction after an added point leaves a kept point alone.
                CRoutePoint& placed = play.players[player].route[1];
                placed.x = r.x;
                placed.y = r.y;
                e.view->FixRouteRules();
                EXPECT_EQ(placed.x == r.x, r.kept);
            }
        }
    }
}

TEST(Dragging, BallReturnsWhenDraggedOffTheField) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    AddPoint(play.players[9], -30, 54, ACT_ZONE_SHORT);
    e.view->selKind = CChalkwright2View::Sel::Ball;
    e.view->dragX = 0;
    e.view->dragY = 0;
    e.view->dragging = 1;
    e.view->DragTo(100, 50);
    EXPECT_EQ(e.doc.ballX, 100);
    EXPECT_EQ(e.doc.ballY, 50);
    EXPECT_EQ(play.players[9].route[1].y, 300 / 1 - 50 - 300 + 0);  // one zone: the middle band
    e.view->DragTo(700, 50);
    EXPECT_EQ(e.doc.ballX, 0);
    EXPECT_EQ(e.doc.ballY, 0);
    EXPECT_EQ(e.view->SelectedPlayer(), 255);
}

TEST(Placement, ZonesSpreadAcrossTheFieldByStartingSide) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    play.players[7].route[0].y = 50;
    play.players[8].route[0].y = -50;
    AddPoint(play.players[7], 0, 0, ACT_ZONE_SHORT);
    AddPoint(play.players[8], 0, 0, ACT_ZONE_SHORT);
    AddPoint(play.players[9], 0, 0, ACT_ZONE_LONG);
    e.view->LayOutZones();
    EXPECT_EQ(play.players[8].route[1].x, -100);
    EXPECT_EQ(play.players[8].route[1].y, -150);
    EXPECT_EQ(play.players[7].route[1].x, -100);
    EXPECT_EQ(play.players[7].route[1].y, 150);
    EXPECT_EQ(play.players[9].route[1].x, -220);
    EXPECT_EQ(play.players[9].route[1].y, 0);
}

TEST(Placement, BlocksAttacksMotionAndDropsFollowTheirRules) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_RUN);
    AddPoint(play.players[1], -30, 20, ACT_MOVE_TO_POINT);
    AddPoint(play.players[1], 99, 99, ACT_BLOCK_AHEAD);
    AddPoint(play.players[2], 99, 99, ACT_PASS_BLOCK);
    AddPoint(play.players[9], 30, 24, ACT_IN_MOTION);  // ahead of its start at 42
    AddPoint(play.players[10], 80, -24, ACT_DROP);     // 38 behind: not a drop distance
    e.view->SnapBlocksToPrevious();
    e.view->FixRouteRules();
    EXPECT_EQ(play.players[1].route[2].x, -30);
    EXPECT_EQ(play.players[1].route[2].y, 20);
    EXPECT_EQ(play.players[2].route[1].x, play.players[2].route[0].x);
    EXPECT_EQ(play.players[9].route[1].x, 52);
    EXPECT_EQ(play.players[10].route[1].x, 82);
    EXPECT_EQ(play.players[10].route[1].y, -24);
    // A document update runs the rules of the play's side.
    AddPoint(play.players[3], 99, 99, ACT_BLOCK_LEFT);
    e.doc.UpdateAllViews();
    EXPECT_EQ(play.players[3].route[1].x, play.players[3].route[0].x);
}

TEST(AddingPoints, ActionsAndRefusals) {
    Editing e;
    edtest::ScriptedPrompter prompter;
    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    play.hikeTarget = 8;
    // The hike target's first point: move to point at a run, two yards forward.
    e.Select(8, 0);
    e.view->AddRoutePoint();
    ASSERT_EQ(play.players[8].route.size(), 3u);
    EXPECT_EQ(play.players[8].route[1].action, ACT_MOVE_TO_POINT);
    EXPECT_EQ(play.players[8].route[1].speed, SPEED_RUN);
    EXPECT_EQ(play.players[8].route[1].x, 18 - 20);
    // A selected route point lends its action and speed to the next.
    play.players[0].route.insert(play.players[0].route.begin() + 1, CRoutePoint{-40, 54, ACT_LOOK_FOR_BALL, 1});
    e.Select(0, 1);
    e.view->AddRoutePoint();
    EXPECT_EQ(play.players[0].route[2].action, ACT_LOOK_FOR_BALL);
    EXPECT_EQ(play.players[0].route[2].speed, 1);
    EXPECT_EQ(play.players[0].route[2].x, -60);
    // After "Wait for ball" nothing more can be added, with a message.
    play.players[9].route.insert(play.players[9].route.begin() + 1, CRoutePoint{30, 24, ACT_WAIT_FOR_BALL, 2});
    e.Select(9, 1);
    e.view->AddRoutePoint();
    EXPECT_EQ(play.players[9].route.size(), 3u);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0], "No new action can be added to this route");
    // A full route of nine entries takes no tenth, silently.
    e.Select(1, 0);
    for (int i = 0; i < 10; ++i) e.view->AddRoutePoint();
    EXPECT_EQ(play.players[1].route.size(), 9u);
    EXPECT_EQ(prompter.messages.size(), 1u);
    // A defensive play moves toward larger x with its own move-to-point.
    CPlay& d = e.LoadPlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    e.Select(9, 0);
    e.view->AddRoutePoint();
    EXPECT_EQ(d.players[9].route[1].action, ACT_DEF_MOVE_TO_POINT);
    EXPECT_EQ(d.players[9].route[1].x, -30 + 20);
}

TEST(Commands, HikeTargetAndRouteDeletion) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    AddPoint(play.players[8], 10, 0, ACT_MOVE_TO_POINT);
    AddPoint(play.players[9], 10, 30, ACT_MOVE_TO_POINT);
    e.Select(8, 0);
    e.view->OnHikeBall();
    EXPECT_EQ(play.hikeTarget, 8);
    EXPECT_EQ(play.players[8].route.size(), 2u);
    e.Select(9, 0);
    e.view->OnHikeBall();
    EXPECT_EQ(play.hikeTarget, 9);
    EXPECT_EQ(play.players[9].route.size(), 2u);
    EXPECT_EQ(e.view->selPlayer, 9);
    // Deleting one point or the route clears the selection.
    AddPoint(play.players[0], -20, 54, ACT_MOVE_TO_POINT);
    AddPoint(play.players[0], -40, 54, ACT_MOVE_TO_POINT);
    e.Select(0, 1);
    e.view->OnDeleteRoutePoint();
    EXPECT_EQ(play.players[0].route.size(), 3u);
    EXPECT_EQ(play.players[0].route[1].x, -40);
    EXPECT_EQ(e.view->SelectedPlayer(), -1);
    e.Select(0, 0);
    e.view->OnDeleteRoute();
    EXPECT_EQ(play.players[0].route.size(), 2u);
}

TEST(Mouse, PressPicksWhatMayBeDraggedAndDoubleClickAddsAPoint) {
    Editing e;
    e.view->resize(601, 700);
    auto window = [&](int fx, int fy) {
        const QPoint l = e.view->FieldToLogical(fx, fy);
        return QPoint(qRound(l.x() * e.view->ScreenScaleX()), qRound(-l.y() * e.view->ScreenScaleY()));
    };
    e.view->OnLButtonDown(window(0, 0));  // an empty document: nothing
    EXPECT_EQ(e.view->SelectedPlayer(), -1);

    CPlay& play = e.LoadPlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    AddPoint(play.players[9], -100, 54, ACT_ZONE_SHORT);
    AddPoint(play.players[10], -60, -54, ACT_DEF_MOVE_TO_POINT);
    // A zone point is picked but cannot be dragged.
    e.view->OnLButtonDown(window(-100, 54));
    EXPECT_EQ(e.view->SelectedPlayer(), 9);
    EXPECT_EQ(e.view->selEntry, 1);
    EXPECT_EQ(e.view->dragging, 0);
    // A play's start point is picked, not dragged.
    e.view->OnLButtonDown(window(-30, -54));
    EXPECT_EQ(e.view->SelectedPlayer(), 10);
    EXPECT_EQ(e.view->selEntry, 0);
    EXPECT_EQ(e.view->dragging, 0);
    // A move-to-point is dragged from where it stands.
    e.view->OnLButtonDown(window(-60, -54));
    EXPECT_EQ(e.view->dragging, 1);
    EXPECT_EQ(e.view->dragX, -60);
    EXPECT_EQ(e.view->dragY, -54);
    e.view->OnMouseMove(window(-120, -90));
    EXPECT_EQ(play.players[10].route[1].x, -120);
    EXPECT_EQ(play.players[10].route[1].y, -90);
    EXPECT_EQ(e.view->PaneXText(), "X: 9.0 yards");
    e.view->OnLButtonUp(window(-120, -90));
    EXPECT_EQ(e.view->dragging, 0);
    // The ball is picked where nothing else is.
    e.view->OnLButtonDown(window(2, 8));
    EXPECT_EQ(e.view->SelectedPlayer(), 255);
    EXPECT_EQ(e.view->dragging, 1);
    e.view->OnLButtonUp(window(2, 8));
    // A double click on a player adds a point to its route.
    e.view->OnLButtonDblClk(window(-72, 18));
    EXPECT_EQ(play.players[7].route.size(), 3u);
    EXPECT_EQ(play.players[7].route[1].action, ACT_DEF_MOVE_TO_POINT);
}

QList<QString> EnabledItems(QMenu* m) {
    QList<QString> out;
    for (QAction* a : m->actions())
        if (!a->isSeparator() && a->isEnabled()) out << a->text() + (a->isChecked() ? "*" : "");
    return out;
}

TEST(Popups, ItemsFollowTheSelection) {
    Editing e;
    e.view->resize(601, 700);
    auto menu_at = [&](int fx, int fy) {
        // The window point of a field point at one logical unit per field unit.
        const QPoint l = e.view->FieldToLogical(fx, fy);
        return e.view->BuildPopup(
            QPoint(qRound(l.x() * e.view->ScreenScaleX()), qRound(-l.y() * e.view->ScreenScaleY())));
    };
    e.doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE));
    std::unique_ptr<QMenu> m(menu_at(42, 24));
    ASSERT_TRUE(m);
    EXPECT_EQ(EnabledItems(m.get()), QList<QString>{"Change &Player Type"});
    EXPECT_EQ(menu_at(-300, 0), nullptr);  // nothing hit

    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    play.hikeTarget = 8;
    m.reset(menu_at(18, 0));  // the quarterback, in the wedge and the hike target
    EXPECT_EQ(EnabledItems(m.get()),
              (QList<QString>{"&Add Route Point", "&Delete Entire Route", "Hike Ball to This Player*"}));
    m.reset(menu_at(12, 54));  // a wide receiver outside the wedge: no hike item at all
    EXPECT_EQ(EnabledItems(m.get()),
              (QList<QString>{"&Add Route Point", "&Delete Entire Route", "Check &Receiver Number"}));
    EXPECT_EQ(m->actions().size(), 5);
    m.reset(menu_at(6, 24));  // a tackle: the hike item stays, disabled
    EXPECT_EQ(EnabledItems(m.get()), (QList<QString>{"&Add Route Point", "&Delete Entire Route"}));
    EXPECT_EQ(m->actions().size(), 6);
    AddPoint(play.players[0], -40, 54, ACT_MOVE_TO_POINT);
    m.reset(menu_at(-40, 54));
    EXPECT_EQ(EnabledItems(m.get()), (QList<QString>{"Add Route Point", "Delete Route Point", "Change Action"}));
    EXPECT_EQ(e.view->selEntry, 1);
}

// Runs Change Action and returns the texts of the action buttons left enabled.
QStringList OfferedActions(Editing& e, int player, int entry) {
    edtest::ScriptedPrompter prompter;
    QStringList offered;
    prompter.dialogs.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<COffensiveActionDialog&>(d);
        for (int id : {1157, 1158, 1159, 1083, 1089, 1161, 1156, 1091, 1092, 1160, 1145, 1162})
            if (dlg.button(id)->isEnabled()) offered << dlg.button(id)->text();
        for (int id : {1133, 1134, 1135}) EXPECT_TRUE(dlg.button(id)->isEnabled());
        return int(QDialog::Rejected);
    });
    e.Select(player, entry);
    e.view->OnChangeAction();
    return offered;
}

TEST(ChangeAction, OffensiveFlags) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    play.hikeTarget = 8;
    AddPoint(play.players[0], -40, 54, ACT_LOOK_FOR_BALL);
    AddPoint(play.players[0], -80, 54, ACT_MOVE_TO_POINT);
    EXPECT_EQ(OfferedActions(e, 0, 2), (QStringList{"Look for Ball", "Wait for Ball"}));
    play.playType = PLAY_RUN;
    EXPECT_EQ(OfferedActions(e, 0, 2), QStringList{});
    // The hike target's first point with no hand-off in the play: moves and drops only.
    AddPoint(play.players[8], 40, 0, ACT_DROP);
    EXPECT_EQ(OfferedActions(e, 8, 1), (QStringList{"Move To Point", "Drop"}));
    // A back deep enough may take the hand-off while nobody else has one.
    AddPoint(play.players[9], 30, 10, ACT_MOVE_TO_POINT);
    EXPECT_EQ(OfferedActions(e, 9, 1),
              (QStringList{"Get Hand Off", "Fake Hand Off", "Get Pitch", "In Motion", "Block Ahead", "Block Left",
                           "Block Right", "Pass Block", "Move To Point"}));

    // OK with a new action stores it and runs the offensive rules.
    edtest::ScriptedPrompter prompter;
    prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<COffensiveActionDialog&>(d);
        dlg.button(1156)->click();  // Block Ahead
        dlg.accept();
        return dlg.result();
    });
    e.Select(9, 1);
    e.view->OnChangeAction();
    EXPECT_EQ(play.players[9].route[1].action, ACT_BLOCK_AHEAD);
    EXPECT_EQ(play.players[9].route[1].x, 42);  // on its start point now
}

TEST(ChangeAction, DefensiveFlags) {
    Editing e;
    CPlay& play = e.LoadPlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    AddPoint(play.players[3], -40, 36, ACT_DEF_MOVE_TO_POINT);
    AddPoint(play.players[3], -60, 36, ACT_DEF_MOVE_TO_POINT);
    edtest::ScriptedPrompter prompter;
    QList<bool> enabled;
    prompter.dialogs.push_back([&](QDialog& d) {
        auto& dlg = dynamic_cast<CDefensiveActionDialog&>(d);
        for (int id : {1146, 1152, 1083, 1145}) enabled << dlg.button(id)->isEnabled();
        EXPECT_TRUE(dlg.button(1145)->isChecked());  // disabled buttons keep their selection
        dlg.button(1083)->click();
        dlg.accept();
        return dlg.result();
    });
    e.Select(3, 2);  // the last point, after a move-to-point: blitz allowed, defending not
    e.view->OnChangeAction();
    EXPECT_EQ(enabled, (QList<bool>{false, true, true, true}));
    EXPECT_EQ(play.players[3].route[2].action, ACT_BLITZ);
    EXPECT_EQ(play.players[3].route[2].x, -40);  // onto the point before it
}

TEST(Commands, PlayerTypeReceiverAndGridSnap) {
    Editing e;
    edtest::ScriptedPrompter prompter;
    e.doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE));
    prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<COffensivePlayerTypeDialog&>(d);
        EXPECT_TRUE(dlg.button(1040)->isChecked());  // the wide receiver's own type
        dlg.button(1041)->click();                   // Tight End
        dlg.accept();
        return dlg.result();
    });
    e.Select(0, 0);
    e.view->OnPlayerType();
    EXPECT_EQ(e.doc.formation()->players[0].type, PTYPE_TE);
    EXPECT_EQ(e.doc.formation()->players[0].tag, 1);
    EXPECT_EQ(e.doc.formation()->players[7].tag, 0);

    CPlay& play = e.LoadPlay(FORM_OFFENSIVE, PLAY_PASS);
    play.players[0].receiver = 0;
    play.players[7].receiver = 1;
    play.players[9].receiver = 2;
    prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CReceiverIndexDialog&>(d);
        EXPECT_FALSE(dlg.button(2000)->isEnabled());
        EXPECT_FALSE(dlg.button(2001)->isEnabled());
        EXPECT_TRUE(dlg.button(2002)->isEnabled());
        EXPECT_TRUE(dlg.button(2002)->isChecked());
        dlg.button(2002)->click();  // clears it
        dlg.accept();
        return dlg.result();
    });
    e.Select(9, 0);
    e.view->OnReceiverNumber();
    EXPECT_EQ(play.players[9].receiver, RECEIVER_NONE);

    prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CGridSnapDialog&>(d);
        EXPECT_EQ(dlg.spin()->value(), 6);
        dlg.spin()->setValue(45);  // the control keeps 1 to 30
        dlg.accept();
        return dlg.result();
    });
    e.view->OnGridSnap();
    EXPECT_EQ(e.view->gridSnap, 30);
}

}  // namespace
