// The view's commands, their enable rules and the position panes.
#include <QMouseEvent>

#include "editor/commands.h"
#include "editor/doc.h"
#include "editor/view.h"

namespace {

// The value is in tenths of a yard. The sign is put in as its own piece because v / 10 cuts toward
// zero and would lose it for values between -10 and 0: -3 gives whole 0 and tenth 3 and prints as
// -0.3 yards, while -47 prints as -4.7 yards.
QString YardsText(const char* axis, int v) {
    const int whole = v / 10;
    const int tenth = (v < 0 ? -v : v) % 10;
    return QStringLiteral("%1: %2%3.%4 yards")
        .arg(QLatin1String(axis), v < 0 ? QStringLiteral("-") : QString())
        .arg(whole < 0 ? -whole : whole)
        .arg(tenth);
}

}  // namespace

// The panes swap the field's axes to suit the turned drawing: field point (30, -47) shows as X:
// 4.7 yards and Y: -3.0 yards. Only y is negated here, since OnMouseMove already stores x negated.
QString CChalkwright2View::PaneXText() const { return YardsText("X", -cursorY); }
QString CChalkwright2View::PaneYText() const { return YardsText("Y", cursorMinusX); }

bool CChalkwright2View::OnUpdateCommand(int id, CmdUI& ui) const {
    const bool empty = doc_->IsEmpty();
    if (const int z = ZoomOfCommand(id)) {
        ui.SetCheck(zoom == z);
        return true;
    }
    switch (id) {
        case ID_NEW_FORMATION:
        case ID_NEW_PLAY:
        case ID_FILE_OPEN:
        case ID_GRID_SNAP:
        case ID_APP_ABOUT: ui.Enable(true); return true;
        case ID_FILE_SAVE:
        case ID_FILE_SAVE_AS:
        case ID_PLAY_INFO: ui.Enable(!empty); return true;
        case ID_POSITION_TAGS: ui.SetCheck(positionTagsOn != 0); return true;
        case ID_ACTION_TAGS: ui.SetCheck(actionTagsOn != 0); return true;
        case ID_SHOW_GRID: ui.SetCheck(gridShown != 0); return true;
        case ID_PLAY_CATEGORY: ui.Enable(doc_->play() != nullptr); return true;
        // Gap wait is both gated and checkable: unless the formation type is defensive it is
        // disabled, yet it still shows the document's flag.
        case ID_GAP_WAIT:
            ui.Enable(doc_->FormationType() == FORM_DEFENSIVE);
            ui.SetCheck(doc_->gapWait != 0);
            return true;
        default: return false;
    }
}

bool CChalkwright2View::OnCommand(int id) {
    if (const int z = ZoomOfCommand(id)) {
        SetZoom(z);
        return true;
    }
    switch (id) {
        case ID_POSITION_TAGS: positionTagsOn = !positionTagsOn; break;
        case ID_ACTION_TAGS: actionTagsOn = !actionTagsOn; break;
        case ID_SHOW_GRID: gridShown = !gridShown; break;
        case ID_GAP_WAIT: doc_->gapWait = !doc_->gapWait; break;
        // EditCommand repaints and emits stateChanged itself for the commands it knows, so the
        // lines below serve only the four toggles above.
        default: return EditCommand(id);
    }
    viewport()->update();
    emit stateChanged();
    return true;
}

void CChalkwright2View::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonDown(e->position().toPoint());
    if (e->button() == Qt::RightButton) OnRButtonDown(e->position().toPoint(), e->globalPosition().toPoint());
}

void CChalkwright2View::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonUp(e->position().toPoint());
}

void CChalkwright2View::mouseMoveEvent(QMouseEvent* e) { OnMouseMove(e->position().toPoint()); }

void CChalkwright2View::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonDblClk(e->position().toPoint());
}
