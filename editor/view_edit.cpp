// Mouse editing, the placement rules and the route commands of the view.
#include <QApplication>
#include <QMenu>
#include <cmath>

#include "editor/commands.h"
#include "editor/dialogs.h"
#include "editor/doc.h"
#include "editor/prompter.h"
#include "editor/view.h"

namespace {

bool IsBlock(int a) {
    return a == ACT_BLOCK_AHEAD || a == ACT_BLOCK_LEFT || a == ACT_BLOCK_RIGHT || a == ACT_PASS_BLOCK;
}
// A range test: it relies on the order of the action constants, so a new constant placed between
// these two would count as an attack and be snapped to the point before it.
bool IsAttack(int a) { return a >= ACT_ATTACK_LEFT && a <= ACT_BLITZ; }
bool IsHandOff(int a) { return a == ACT_GET_HANDOFF || a == ACT_FAKE_HANDOFF || a == ACT_GET_PITCH; }

// A drop lies 2, 4 or 6 yards from the point before it, give or take a tenth.
bool IsDropDistance(int dx, int dy) {
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    // Coordinates are tenths of a yard, so the targets are 20, 40 and 60. An offset of (12, 16)
    // has length 20 and passes; (30, 0) falls between two targets and fails.
    return (d >= 19 && d <= 21) || (d >= 39 && d <= 41) || (d >= 59 && d <= 61);
}

// Half-open: the lower edges belong to the box and the upper ones do not, so boxes that share an
// edge never both claim a point.
bool InBox(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x < x2 && y >= y1 && y < y2; }

constexpr int kSpiralLimit = 200000;  // candidates tried before a drag position is given up

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hit testing and the mouse

bool CChalkwright2View::HitTest(int fx, int fy) {
    // A hit is reported through the selection fields, which a miss leaves as they were. Route
    // points are tried before start points, so a route point lying on a player's marker wins. The
    // ball is not tested here; OnLButtonDown does that after this call.
    const CFormation* f = doc_->current();
    if (!f) return false;
    const int bx = doc_->ballX, by = doc_->ballY;
    if (const CPlay* play = doc_->play()) {
        for (int i = 0; i < (int)play->players.size(); ++i) {
            const CRoutePointArray& r = play->players[i].route;
            // Entry 0 is the start point, tested further down, and the last entry closes the route
            // and can't be picked. A route of two entries therefore has no route point to hit.
            for (int e = 1; e + 1 < (int)r.size(); ++e) {
                const int x = bx + r[e].x, y = by + r[e].y;
                bool hit;
                switch (r[e].action) {
                    // Stored points are relative to the ball, so x and y were made absolute first.
                    // The box then covers the side the symbol extends to: an attack left at (0, 0)
                    // is hit for y from 0 to 19, an attack right for y from -20 to -1.
                    case ACT_ATTACK_LEFT: hit = InBox(fx, fy, x, y, x + 20, y + 20); break;
                    case ACT_ATTACK_RIGHT: hit = InBox(fx, fy, x, y - 20, x + 20, y); break;
                    case ACT_ATTACK_AHEAD:
                    case ACT_BLITZ: hit = InBox(fx, fy, x, y - 5, x + 30, y + 5); break;
                    case ACT_BLOCK_AHEAD:
                    case ACT_BLOCK_LEFT:
                    case ACT_BLOCK_RIGHT:
                    case ACT_PASS_BLOCK:
                        // On a pass play the block's box sits 10 units farther along x than on
                        // other plays, with the same size of 8 by 8.
                        hit = play->playType == PLAY_PASS ? InBox(fx, fy, x + 5, y, x + 13, y + 8)
                                                          : InBox(fx, fy, x - 5, y, x + 3, y + 8);
                        break;
                    default: hit = InBox(fx, fy, x - 4, y - 4, x + 4, y + 4); break;
                }
                if (hit) {
                    selKind = Sel::Player;
                    selPlayer = i;
                    selEntry = e;
                    return true;
                }
            }
        }
    }
    for (int i = 0; i < (int)f->players.size(); ++i) {
        // A player without entries has no position, so route[0] must not be read.
        if (f->players[i].route.empty()) continue;
        const int x = bx + f->players[i].route[0].x, y = by + f->players[i].route[0].y;
        if (InBox(fx, fy, x - 6, y - 6, x + 6, y + 6)) {
            selKind = Sel::Player;
            selPlayer = i;
            selEntry = 0;
            return true;
        }
    }
    return false;
}

void CChalkwright2View::OnLButtonDown(QPoint window) {
    if (doc_->IsEmpty()) return;
    const QPoint f = WindowToField(window);
    const bool hit = HitTest(f.x(), f.y());
    const bool is_play = doc_->play() != nullptr;
    // In a formation the start points can be dragged; in a play only the route points can. A start
    // point hit in a play stays selected but falls through to the ball test, which may replace the
    // selection with the ball.
    if (hit && (!is_play || selEntry > 0)) {
        const CRoutePoint& e = doc_->current()->players[selPlayer].route[selEntry];
        // These actions can't be dragged by hand. Blocks and attacks are put back on the point
        // before them by the snap rules, and zones are placed by LayOutZones, so a dragged
        // position would not last.
        if (IsBlock(e.action) || (e.action >= ACT_ZONE_SHORT && e.action <= ACT_BLITZ)) {
            QApplication::beep();
            return;
        }
        dragX = doc_->ballX + e.x;
        dragY = doc_->ballY + e.y;
        dragging = 1;
        viewport()->update();
        emit stateChanged();
        return;
    }
    const int bx = doc_->ballX, by = doc_->ballY;
    // The upper x edge is 11 because InBox leaves it out, which makes the ball's reach in x the
    // same both ways, -10 to 10.
    if (InBox(f.x(), f.y(), bx - 10, by - 15, bx + 11, by + 15)) {
        selKind = Sel::Ball;
        selPlayer = -1;
        selEntry = 0;
        dragX = bx;
        dragY = by;
        dragging = 1;
    }
    viewport()->update();
    emit stateChanged();
}

void CChalkwright2View::OnLButtonUp(QPoint) {
    if (!dragging) return;
    // There is no position to commit here, as DragTo has written each accepted position into the
    // model during the move.
    dragging = 0;
    viewport()->update();
}

void CChalkwright2View::OnMouseMove(QPoint window) {
    const QPoint f = WindowToField(window);
    cursorY = f.y();
    cursorMinusX = -f.x();
    if (dragging) DragTo(f.x(), f.y());
    emit stateChanged();
}

void CChalkwright2View::NudgeSpot(int x0, int y0, int s, int& x, int& y, int& ring, int& phase) const {
    // Walks square rings around (x0, y0), one spot per call. The caller keeps x, y, ring and phase
    // between calls and starts with ring 0. With step 6 around (0, 0) the spots are (-6,-6),
    // (-6,0), (-6,6), (0,6), (6,6), (6,0), (6,-6), (0,-6), and then the next ring opens at
    // (-12,-12).
    if (ring == 0) {
        ring = s;
        x = x0 - s;
        y = y0 - s;
        phase = 0;
        return;
    }
    switch (phase) {
        case 0:
            y += s;
            if (y - y0 >= ring) phase = 1;
            break;
        case 1:
            x += s;
            if (x - x0 >= ring) phase = 2;
            break;
        case 2:
            y -= s;
            if (y0 - y >= ring) phase = 3;
            break;
        default:
            // Looks one step ahead: the next step would land on the corner where this ring began,
            // so the walk moves out to a larger ring instead of trying that spot twice.
            if (x0 - (x - s) >= ring) {
                ring += s;
                x = x0 - ring;
                y = y0 - ring;
                phase = 0;
            } else {
                x -= s;
            }
            break;
    }
}

bool CChalkwright2View::OverlapsOtherPlayer(int player, int x, int y) const {
    // Takes a position relative to the ball, as the start points are stored, and needs a current
    // formation, which DragTo has checked.
    const CFormation* f = doc_->current();
    for (int i = 0; i < (int)f->players.size(); ++i) {
        if (i == player || f->players[i].route.empty()) continue;
        const CRoutePoint& s = f->players[i].route[0];
        // Markers clash only when close on both axes: offsets of (11, 11) overlap, while (12, 0)
        // is allowed and leaves the markers side by side.
        if (std::abs(s.x - x) < 12 && std::abs(s.y - y) < 12) return true;
    }
    return false;
}

void CChalkwright2View::DragTo(int fx, int fy) {
    CFormation* f = doc_->current();
    if (!f) return;
    CPlay* play = doc_->play();
    if (selKind == Sel::Ball) {
        // Beyond the field the ball goes back to where the drag began, not to its last position
        // inside the field.
        if (fx >= -600 && fx <= 600 && fy >= -300 && fy <= 300) {
            doc_->ballX = fx;
            doc_->ballY = fy;
        } else {
            doc_->ballX = dragX;
            doc_->ballY = dragY;
        }
        // The other points are relative to the ball and move along with it, but zones are spread
        // over the fixed width of the field, so their relative y depends on ballY and must be
        // worked out again.
        if (play) LayOutZones();
        viewport()->update();
        return;
    }
    if (!SelectedPlayerOf(f)) return;
    CPlayer& pl = f->players[selPlayer];
    if (selEntry < 0 || selEntry >= (int)pl.route.size()) return;
    const bool start = selEntry == 0;
    const int limit_x = start ? 500 : 600;
    // With the pointer outside these limits the point stays at its last accepted position. Start
    // points have the tighter x range, 50 yards either way from midfield.
    if (!(fx >= -limit_x && fx < limit_x && fy >= -300 && fy < 300)) return;

    CRoutePoint& entry = pl.route[selEntry];
    const bool drop = entry.action == ACT_DROP;
    // Keeps the divisions below from dividing by zero if the grid snap is 0 or less.
    const int snap = std::max(1, gridSnap);
    const int bx = doc_->ballX, by = doc_->ballY;
    int cx = fx, cy = fy, ring = 0, phase = 0;
    bool accepted = false;
    for (int tries = 0; tries < kSpiralLimit && !accepted; ++tries) {
        // The first try is the pointer itself; later ones spiral outward from it. A drop uses
        // steps of 1 because its allowed distances are narrow bands that a coarse grid could miss:
        // a pointer 30 beyond the previous point with equal y is refused until ring 9 reaches an
        // offset of 21.
        if (tries > 0) NudgeSpot(fx, fy, drop ? 1 : snap, cx, cy, ring, phase);
        int x = cx, y = cy;
        if (!drop) {
            // Integer division cuts toward zero, so with a snap of 6 both 47 and -47 move toward
            // midfield, to 42 and -42. The grid is fixed to the field; the ball's position is
            // subtracted only afterwards.
            x = x / snap * snap;
            y = y / snap * snap;
        }
        const int rx = x - bx, ry = y - by;
        bool ok = true;
        if (start) {
            // Each side keeps to its own half around the ball: offensive starts need an x of at
            // least 0 relative to it, defensive ones at most 0.
            if (f->type == FORM_OFFENSIVE && rx < 0) ok = false;
            if (f->type == FORM_DEFENSIVE && rx > 0) ok = false;
            if (ok && OverlapsOtherPlayer(selPlayer, rx, ry)) ok = false;
        }
        if (ok && play && !start && (entry.action == ACT_IN_MOTION || drop)) {
            // Reading the entry before is valid because start points were excluded. Motion and
            // drops may not go toward lower x than that entry, and a drop must also lie at one of
            // the set distances from it.
            const CRoutePoint& prev = pl.route[selEntry - 1];
            const int dx = rx - prev.x, dy = ry - prev.y;
            if (dx < 0) ok = false;
            if (ok && drop && !IsDropDistance(dx, dy)) ok = false;
        }
        if (ok) {
            entry.x = rx;
            entry.y = ry;
            accepted = true;
        }
    }
    if (!accepted) return;
    if (play) {
        // Blocks and attacks that follow the moved point must go with it, or they would be left at
        // its old place.
        SnapBlocksToPrevious();
        SnapAttacksToPrevious();
    }
    viewport()->update();
}

void CChalkwright2View::OnLButtonDblClk(QPoint window) {
    if (!doc_->play()) return;
    const QPoint f = WindowToField(window);
    // HitTest sets the selection that AddRoutePoint works on, so the order matters.
    if (HitTest(f.x(), f.y())) AddRoutePoint();
}

// ---------------------------------------------------------------------------------------------
// The automatic rules

namespace {

// Every entry after the start whose action passes the test takes the position of the entry
// before it.
void SnapToPrevious(CPlay* play, bool (*applies)(int action)) {
    if (!play) return;
    for (CPlayer& pl : play->players)
        for (size_t e = 1; e < pl.route.size(); ++e)
            if (applies(pl.route[e].action)) {
                // Entries are handled from the start outward, so in a run of matching entries each
                // copies one that has already moved, and the whole run ends on the same point.
                pl.route[e].x = pl.route[e - 1].x;
                pl.route[e].y = pl.route[e - 1].y;
            }
}

}  // namespace

void CChalkwright2View::SnapBlocksToPrevious() { SnapToPrevious(doc_->play(), IsBlock); }

void CChalkwright2View::SnapAttacksToPrevious() { SnapToPrevious(doc_->play(), IsAttack); }

void CChalkwright2View::LayOutZones() {
    CPlay* play = doc_->play();
    if (!play) return;
    struct Record {
        int player;
        int startY;
        bool picked;
    };
    // The short and long zones are laid out separately, each at its own fixed x relative to the
    // ball: -100 is 10 yards and -220 is 22 yards.
    for (auto [action, x] : {std::pair{ACT_ZONE_SHORT, -100}, std::pair{ACT_ZONE_LONG, -220}}) {
        std::vector<Record> records;
        for (int i = 0; i < (int)play->players.size(); ++i) {
            const CPlayer& pl = play->players[i];
            for (size_t e = 0; e < pl.route.size(); ++e)
                if (pl.route[e].action == action) records.push_back({i, pl.route.empty() ? 0 : pl.route[0].y, false});
        }
        const int n = (int)records.size();
        for (int k = 0; k < n; ++k) {
            int best = -1;
            // Takes the unpicked record with the lowest start y, so players get zones in the order
            // they line up across the field and their paths don't cross needlessly. Equal values
            // keep the player order. Each round has a record left, so best is never -1 afterwards.
            for (int r = 0; r < n; ++r)
                if (!records[r].picked && (best < 0 || records[r].startY < records[best].startY)) best = r;
            records[best].picked = true;
            CPlayer& pl = play->players[records[best].player];
            for (CRoutePoint& e : pl.route)
                if (e.action == action) {
                    e.x = x;
                    // The centre of band k when the field width of 601 is cut into n equal bands,
                    // moved to midfield and then made relative to the ball. With n = 3 and ballY =
                    // 0 the divisions give 100, 300 and 500, so y becomes -200, 0 and 200. With n
                    // = 0 the loop does not run, so there is no division by zero.
                    e.y = (601 + 1202 * k) / (2 * n) - doc_->ballY - 300;
                    break;
                }
        }
    }
}

void CChalkwright2View::FixRouteRules() {
    CPlay* play = doc_->play();
    if (!play) return;
    for (CPlayer& pl : play->players)
        for (size_t e = 1; e < pl.route.size(); ++e) {
            CRoutePoint& p = pl.route[e];
            const CRoutePoint& prev = pl.route[e - 1];
            // Motion that runs toward lower x is turned round to one yard beyond the entry before:
            // with prev.x 50, an x of 45 becomes 60. Later entries are then checked against the
            // corrected value.
            if (p.action == ACT_IN_MOTION && p.x < prev.x) p.x = prev.x + 10;
            // Only x is changed and y is kept. With prev.x 50 and equal y, a drop at 30 becomes
            // 90, a drop of four yards.
            if (p.action == ACT_DROP && (p.x < prev.x || !IsDropDistance(p.x - prev.x, p.y - prev.y)))
                p.x = prev.x + 40;
        }
}

void CChalkwright2View::OnUpdate() {
    if (const CPlay* play = doc_->play()) {
        // Blocks are an offensive matter, attacks and zones a defensive one, so each side runs
        // just its own rules.
        if (play->type == FORM_OFFENSIVE) {
            SnapBlocksToPrevious();
        } else {
            SnapAttacksToPrevious();
            LayOutZones();
        }
    }
    viewport()->update();
    emit stateChanged();
}

// ---------------------------------------------------------------------------------------------
// Adding route points

void CChalkwright2View::AddRoutePoint() {
    CPlay* play = doc_->play();
    if (!SelectedPlayerOf(play)) return;
    CPlayer& pl = play->players[selPlayer];
    if (pl.route.size() < 2 || (int)pl.route.size() >= MAX_ROUTE_ENTRIES) return;
    // The last real point sits before the closing entry, hence size - 2, and the size check above
    // keeps that index valid. It is taken as a copy, because the insertion below may move the
    // array's storage.
    const CRoutePoint last = pl.route[pl.route.size() - 2];
    const int a = last.action;
    // These actions end a route, so nothing may follow them. The last part is a range over the
    // order of the action constants.
    if (a == ACT_WAIT_FOR_BALL || IsBlock(a) || (a >= ACT_DEFEND_WR && a <= ACT_BLITZ)) {
        prompter().Message(window(), QStringLiteral("No new action can be added to this route"));
        FixRouteRules();
        return;
    }
    CRoutePoint point = last;
    // The hike target's first point is a plain run whatever is selected. Otherwise a new point
    // repeats the action of the selected route point, except when the start is selected or the
    // route ends in a handoff or pitch, where a run is used.
    if (play->hikeTarget == selPlayer && pl.route.size() == 2) {
        point.action = ACT_MOVE_TO_POINT;
        point.speed = SPEED_RUN;
    } else if (selEntry <= 0 || a == ACT_GET_HANDOFF || a == ACT_GET_PITCH) {
        if (play->type == FORM_OFFENSIVE) {
            point.action = ACT_MOVE_TO_POINT;
            point.speed = SPEED_RUN;
        } else if (play->type == FORM_DEFENSIVE) {
            point.action = ACT_DEF_MOVE_TO_POINT;
            point.speed = SPEED_RUN;
        } else {
            FixRouteRules();
            return;
        }
    } else {
        const CRoutePoint& sel = pl.route[std::min<size_t>(selEntry, pl.route.size() - 1)];
        point.action = sel.action;
        point.speed = sel.speed;
    }
    // Puts the new point two yards past the last one, in the direction that leads from the side's
    // own half across the ball.
    point.x += play->type == FORM_OFFENSIVE ? -20 : 20;
    // Inserting before the end keeps the closing entry last, which the hit test and the deletion
    // rules depend on.
    pl.route.insert(pl.route.end() - 1, point);
    // The offset can break the rule of a copied action. An offensive drop added after x 50 is
    // first placed at 30, and this call moves it to 90.
    FixRouteRules();
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// The popup menus

void CChalkwright2View::OnRButtonDown(QPoint window, QPoint global) {
    QMenu* menu = BuildPopup(window);
    if (!menu) return;
    // exec returns once the menu has closed and the chosen command has run, so the menu can be
    // deleted straight after it.
    menu->exec(global);
    delete menu;
}

QMenu* CChalkwright2View::BuildPopup(QPoint window) {
    if (doc_->IsEmpty()) return nullptr;
    const QPoint f = WindowToField(window);
    // The hit also selects what was clicked, and the menu's commands act on that selection. The
    // caller owns the returned menu and deletes it.
    if (!HitTest(f.x(), f.y())) return nullptr;
    viewport()->update();
    auto* menu = new QMenu(this);
    auto item = [this, menu](int id, const char* text, bool enabled) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setData(id);
        a->setEnabled(enabled);
        // Menu choices go through OnCommand, the same way as the other commands, so they get the
        // same repaint and stateChanged signal.
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
        return a;
    };
    if (selEntry > 0) {
        item(ID_ADD_ROUTE_POINT, "Add Route Point", true);
        item(ID_DELETE_ROUTE_POINT, "Delete Route Point", true);
        menu->addSeparator();
        item(ID_CHANGE_ACTION, "Change Action", true);
        return menu;
    }
    // All items start disabled, and the code below enables those that suit the document and the
    // player.
    QAction* add = item(ID_ADD_ROUTE_POINT, "&Add Route Point", false);
    QAction* del = item(ID_DELETE_ROUTE, "&Delete Entire Route", false);
    menu->addSeparator();
    QAction* type = item(ID_PLAYER_TYPE, "Change &Player Type", false);
    QAction* recv = item(ID_RECEIVER_NUMBER, "Check &Receiver Number", false);
    QAction* hike = item(ID_HIKE_BALL, "Hike Ball to This Player", false);
    const CPlay* play = doc_->play();
    if (!play) {
        type->setEnabled(true);
        return menu;
    }
    const CPlayer& pl = play->players[selPlayer];
    add->setEnabled(true);
    del->setEnabled(!pl.route.empty());
    type->setEnabled(false);
    recv->setEnabled(pl.type >= PTYPE_HB && pl.type <= PTYPE_TE);
    // Hiking is offered only for types up to PTYPE_TE. Inside the cone the item shows whether this
    // player is the target, outside it the item is removed, and for other types it stays disabled.
    // Reading route[0] is valid because HitTest skips players without entries.
    if (pl.type <= PTYPE_TE) {
        if (IsInCone(pl.route[0].x, pl.route[0].y)) {
            hike->setEnabled(true);
            hike->setCheckable(true);
            hike->setChecked(play->hikeTarget == selPlayer);
        } else {
            menu->removeAction(hike);
        }
    } else {
        hike->setEnabled(false);
    }
    return menu;
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CChalkwright2View::EditCommand(int id) {
    switch (id) {
        case ID_NEW_FORMATION:
            // The break after a cancel still counts the command as handled. The selection is
            // cleared before the document is replaced, because its indexes refer to the old
            // players.
            if (!SaveModified()) break;
            ClearSelection();
            doc_->NewFormation();
            break;
        case ID_NEW_PLAY:
            if (!SaveModified()) break;
            ClearSelection();
            doc_->NewPlay();
            break;
        case ID_FILE_OPEN:
            if (!SaveModified()) break;
            ClearSelection();
            doc_->OnFileOpen();
            break;
        case ID_FILE_SAVE: OnFileSave(false); break;
        case ID_FILE_SAVE_AS: OnFileSave(true); break;
        case ID_PLAY_INFO: OnPlayInformation(); break;
        case ID_GRID_SNAP: OnGridSnap(); break;
        case ID_PLAY_CATEGORY: OnPlayCategory(); break;
        case ID_ADD_ROUTE_POINT: AddRoutePoint(); break;
        case ID_DELETE_ROUTE_POINT: OnDeleteRoutePoint(); break;
        case ID_DELETE_ROUTE: OnDeleteRoute(); break;
        case ID_CHANGE_ACTION: OnChangeAction(); break;
        case ID_PLAYER_TYPE: OnPlayerType(); break;
        case ID_RECEIVER_NUMBER: OnReceiverNumber(); break;
        case ID_HIKE_BALL: OnHikeBall(); break;
        default: return false;
    }
    viewport()->update();
    emit stateChanged();
    return true;
}

bool CChalkwright2View::OnFileSave(bool save_as) {
    if (const CPlay* play = doc_->play(); play && play->categoryBits == 0) OnPlayCategory();
    return save_as ? doc_->OnFileSaveAs() : doc_->OnFileSave();
}

bool CChalkwright2View::SaveModified() {
    if (!doc_->IsModified()) return true;
    const QString text = QStringLiteral(
                             "'%1' has changes that are not saved.\n"
                             "Do you want to save them?")
                             .arg(doc_->title());
    switch (prompter().AskSaveChanges(window(), text)) {
        // A failed or cancelled save returns false, so the caller keeps the document. Going
        // through OnFileSave means the category dialog can appear here too.
        case SaveChoice::Save: return OnFileSave(false);
        case SaveChoice::Discard: return true;
        case SaveChoice::Cancel: break;
    }
    return false;
}

void CChalkwright2View::OnPlayCategory() {
    CPlay* play = doc_->play();
    if (!play) return;
    if (play->type == FORM_OFFENSIVE) {
        COffenseCategoryDialog dlg(window(), play->categoryBits);
        prompter().Exec(dlg);
        play->categoryBits = dlg.categoryBits;
    } else {
        CDefenseCategoryDialog dlg(window(), play->categoryBits);
        prompter().Exec(dlg);
        play->categoryBits = dlg.categoryBits;
    }
}

void CChalkwright2View::OnPlayInformation() {
    if (const CPlay* play = doc_->play()) {
        CPlayInfoDialog dlg(window(), QString::fromLatin1(play->name), QString::fromLatin1(play->playName), play->type,
                            play->playType);
        prompter().Exec(dlg);
    } else if (const CFormation* f = doc_->formation()) {
        CPlayInfoDialog dlg(window(), QString::fromLatin1(f->name), QStringLiteral("Not a play"), f->type, PLAY_NONE);
        prompter().Exec(dlg);
    }
}

void CChalkwright2View::OnGridSnap() {
    CGridSnapDialog dlg(window(), gridSnap);
    // The range is a tenth of a yard to three yards. Points already placed are not moved to the
    // new grid.
    if (prompter().Exec(dlg) == QDialog::Accepted) gridSnap = std::clamp(dlg.gridSnap, 1, 30);
}

void CChalkwright2View::OnDeleteRoutePoint() {
    CPlay* play = doc_->play();
    if (!SelectedPlayerOf(play)) return;
    CPlayer& pl = play->players[selPlayer];
    // The start point and the closing entry can't be deleted, only what lies between them.
    if (selEntry <= 0 || selEntry >= (int)pl.route.size() - 1) return;
    pl.RemoveRoutePoint(selEntry);
    AfterDeletion();
}

void CChalkwright2View::OnDeleteRoute() {
    CPlay* play = doc_->play();
    if (!SelectedPlayerOf(play)) return;
    play->players[selPlayer].DeleteRoute();
    AfterDeletion();
}

void CChalkwright2View::AfterDeletion() {
    // The deletion shifts or drops entries, so the old indexes no longer fit. Zones are laid out
    // again because their number may have changed: going from three to two with ballY 0 moves them
    // from -200, 0 and 200 to -150 and 150.
    ClearSelection();
    LayOutZones();
    SnapBlocksToPrevious();
    SnapAttacksToPrevious();
}

CPlayer* CChalkwright2View::SelectedPlayerOf(CFormation* f) const {
    // Accepts null, so callers can pass doc_->play() unchecked and may use the play once this
    // returns a player. The range check covers an index left from a document with other players.
    if (!f || selKind != Sel::Player || selPlayer < 0 || selPlayer >= (int)f->players.size()) return nullptr;
    return &f->players[selPlayer];
}

void CChalkwright2View::OnHikeBall() {
    CPlay* play = doc_->play();
    if (!SelectedPlayerOf(play)) return;
    // Both the new target and the old one lose their routes, since OnChangeAction allows the hike
    // target other actions than the rest. The old index is range-checked, as there may be no
    // earlier target.
    play->players[selPlayer].DeleteRoute();
    const int old = play->hikeTarget;
    play->hikeTarget = int8_t(selPlayer);
    if (old >= 0 && old < (int)play->players.size()) play->players[old].DeleteRoute();
}

void CChalkwright2View::OnPlayerType() {
    CFormation* f = doc_->formation();
    if (!SelectedPlayerOf(f)) return;
    const int current = f->players[selPlayer].type;
    int chosen = current;
    if (f->type == FORM_OFFENSIVE) {
        COffensivePlayerTypeDialog dlg(window(), current);
        if (prompter().Exec(dlg) != QDialog::Accepted) return;
        chosen = dlg.playerType;
    } else if (f->type == FORM_DEFENSIVE) {
        CDefensivePlayerTypeDialog dlg(window(), current);
        if (prompter().Exec(dlg) != QDialog::Accepted) return;
        chosen = dlg.playerType;
    } else {
        return;
    }
    if (chosen != current) f->ChangePlayerType(selPlayer, chosen);
}

void CChalkwright2View::OnReceiverNumber() {
    CPlay* play = doc_->play();
    if (!SelectedPlayerOf(play)) return;
    CPlayer& pl = play->players[selPlayer];
    if (pl.type < PTYPE_HB || pl.type > PTYPE_TE) return;
    // One flag for each receiver number. Numbers held by other players are cleared, while the
    // player's own stays on offer: if others hold 0 and 2, the flags become 0, 1, 0. Values of 3
    // or more take no number.
    uint8_t available[3] = {1, 1, 1};
    for (int i = 0; i < (int)play->players.size(); ++i)
        if (i != selPlayer && play->players[i].receiver < 3) available[play->players[i].receiver] = 0;
    CReceiverIndexDialog dlg(window(), available, pl.receiver);
    if (prompter().Exec(dlg) != QDialog::Accepted) return;
    if (dlg.index != pl.receiver) pl.receiver = dlg.index;
}

void CChalkwright2View::OnChangeAction() {
    CPlay* play = doc_->play();
    if (!SelectedPlayerOf(play)) return;
    CPlayer& pl = play->players[selPlayer];
    const int n = (int)pl.route.size();
    if (selEntry <= 0 || selEntry >= n - 1) return;
    CRoutePoint& entry = pl.route[selEntry];
    // Both are null at the ends of the route: prev when only the start comes before, next when
    // only the closing entry follows. The rules below read them as "first action" and "last
    // action".
    const CRoutePoint* prev = selEntry > 1 ? &pl.route[selEntry - 1] : nullptr;
    const CRoutePoint* next = selEntry < n - 2 ? &pl.route[selEntry + 1] : nullptr;

    if (play->type == FORM_OFFENSIVE) {
        OffensiveActionFlags fl;
        const int depth = pl.route[0].x;
        bool any_handoff = false, selected_handoff = false;
        int motion_player = -1;
        // Looks through the whole team, since a handoff or motion by one player limits what the
        // others may choose.
        for (int i = 0; i < (int)play->players.size(); ++i)
            for (const CRoutePoint& e : play->players[i].route) {
                if (IsHandOff(e.action)) {
                    any_handoff = true;
                    if (i == selPlayer) selected_handoff = true;
                }
                if (e.action == ACT_IN_MOTION) motion_player = i;
            }
        // One handoff or pitch per play: once any exists, even in the entry being changed, the
        // choice is withdrawn.
        if (any_handoff) {
            fl.handOff = 0;
            if (selected_handoff) fl.waitForBall = 0;
        }
        if (play->playType != PLAY_PASS) fl.waitForBall = 0;
        // Looking for the ball is offered only where waiting is, so this copy must come after the
        // tests above. With a following point, waiting is ruled out, and looking remains only if
        // that point also looks or waits.
        fl.lookForBall = fl.waitForBall;
        if (next) {
            if (next->action != ACT_LOOK_FOR_BALL && next->action != ACT_WAIT_FOR_BALL) fl.lookForBall = 0;
            fl.waitForBall = 0;
        }
        // The depth is the start's x relative to the ball, so players less than a yard from it get
        // no handoff or motion. Motion must also be the player's first action.
        if (depth < 10) fl.handOff = fl.inMotion = 0;
        if (prev) fl.inMotion = 0;
        if (prev && prev->action == ACT_LOOK_FOR_BALL)
            fl.moveToPoint = fl.drop = fl.block = fl.handOff = fl.inMotion = 0;
        if (motion_player >= 0 && motion_player != selPlayer) fl.inMotion = 0;
        if (next) fl.block = 0;
        if (depth < 10) fl.drop = 0;
        // Dropping is kept for the hike target alone. Without a handoff in the play that player
        // can't wait, look or block, and in no case takes a handoff or goes in motion.
        if (play->hikeTarget != selPlayer) {
            fl.drop = 0;
        } else {
            if (!any_handoff) fl.waitForBall = fl.lookForBall = fl.block = 0;
            fl.handOff = fl.inMotion = 0;
        }
        COffensiveActionDialog dlg(window(), int16_t(entry.action), int16_t(entry.speed), fl);
        if (prompter().Exec(dlg) != QDialog::Accepted) return;
        if (dlg.action == entry.action && dlg.speed == entry.speed) return;
        entry.action = dlg.action;
        entry.speed = dlg.speed;
        // A new action may bring its own placement rule: an entry turned into a block jumps to the
        // point before it, and one turned into a drop is moved to a valid distance.
        SnapBlocksToPrevious();
        FixRouteRules();
    } else if (play->type == FORM_DEFENSIVE) {
        DefensiveActionFlags fl;
        // Defending must be the first action, and defending, attacking and blitzing must be the
        // last. A blitz may follow only the start or a move to a point.
        if (prev) fl.defend = 0;
        if (next) fl.defend = fl.attack = fl.blitz = 0;
        if (prev && prev->action != ACT_DEF_MOVE_TO_POINT) fl.blitz = 0;
        // An entry without a choice yet holds -1, and the dialog then opens with 0 and 3.
        // Accepting those still counts as a change, because the comparison below uses the stored
        // -1.
        const bool unset = entry.action == -1 || entry.speed == -1;
        CDefensiveActionDialog dlg(window(), int16_t(unset ? 0 : entry.action), int16_t(unset ? 3 : entry.speed), fl);
        if (prompter().Exec(dlg) != QDialog::Accepted) return;
        if (dlg.action == entry.action && dlg.speed == entry.speed) return;
        entry.action = dlg.action;
        entry.speed = dlg.speed;
        SnapAttacksToPrevious();
        LayOutZones();
    }
}
