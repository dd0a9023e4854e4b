// Mouse editing of the view.
#include <QMenu>

#include "editor/doc.h"
#include "editor/view.h"

void CChalkwright2View::OnUpdate() {
    viewport()->update();
    emit stateChanged();
}

void CChalkwright2View::OnMouseMove(QPoint window) {
    const QPoint f = WindowToField(window);
    cursorY = f.y();
    cursorMinusX = -f.x();
    emit stateChanged();
}

void CChalkwright2View::OnLButtonDown(QPoint) {}
void CChalkwright2View::OnLButtonUp(QPoint) {}
void CChalkwright2View::OnLButtonDblClk(QPoint) {}
void CChalkwright2View::OnRButtonDown(QPoint, QPoint) {}
bool CChalkwright2View::EditCommand(int) { return false; }
