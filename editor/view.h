// The field view: draws the field turned a quarter turn (its length down the window), the ball,
// the players with their routes and tags; zooms, scrolls, prints and edits with the mouse.
#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "editor/model.h"

class CChalkwright2Doc;
class QPainter;
class QPrinter;
class QMenu;

// A command's state as its update handler leaves it.
struct CmdUI {
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
    bool handled = false;
    void Enable(bool on) {
        enabled = on;
        handled = true;
    }
    void SetCheck(bool on) {
        checked = on;
        checkable = true;
        handled = true;
    }
};

class CChalkwright2View : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CChalkwright2View(CChalkwright2Doc* doc, QWidget* parent = nullptr);
    ~CChalkwright2View() override;

    CChalkwright2Doc* GetDocument() const { return doc_; }

    // The selection: nothing, the ball, or a player with one of its route entries.
    enum class Sel { None, Ball, Player };
    Sel selKind = Sel::None;
    int selPlayer = -1;
    int selEntry = -1;
    // The selected player as one byte: 0-10, 255 for the ball, -1 for nothing.
    int SelectedPlayer() const { return selKind == Sel::Player ? selPlayer : selKind == Sel::Ball ? 255 : -1; }
    void ClearSelection() {
        selKind = Sel::None;
        selPlayer = -1;
        selEntry = -1;
    }

    QFont tagFont;
    QFont smallFont;
    QImage ballPicture;
    int32_t actionTagsOn = 1;
    int32_t positionTagsOn = 1;
    int32_t fieldLength = 1201;
    int32_t fieldWidth = 601;
    int32_t drawWidth = 0;
    int32_t drawHeight = 0;
    int32_t dragX = 0;
    int32_t dragY = 0;
    int32_t zoom = 100;
    int32_t gridSnap = 6;
    int32_t gridShown = 0;
    int32_t dragging = 0;
    int32_t printing = 0;
    int32_t cursorY = 5;       // the cursor's field y
    int32_t cursorMinusX = 5;  // minus the cursor's field x

    // Mapping between field points (tenths of a yard from midfield) and logical units
    // (hundredths of an inch, y growing upward).
    QPoint FieldToLogical(int x, int y) const;
    QPoint LogicalToField(QPoint logical) const;
    // A point of the window (pixels) as a field point.
    QPoint WindowToField(QPoint window) const;
    // Device pixels per logical unit on the screen.
    double ScreenScaleX() const;
    double ScreenScaleY() const;

    // Draws everything onto a painter whose device has `scale` pixels per logical unit, with the
    // window's scroll position `scroll` in pixels.
    void OnDraw(QPainter& p, double scale_x, double scale_y, QPoint scroll);
    // Prints one page: the drawing at 4.5 by 9 inches with a one-inch margin, without turf.
    void OnPrint(QPainter& p, double dots_per_inch);
    void PrintTo(QPrinter& printer);

    static bool IsInCone(int x, int y);
    static QColor TurfColour(int stripe, int brightness);  // 0 end zone, 1 and 2 the stripes

    void OnSize();
    void OnInitialUpdate();
    void SetZoom(int z);
    QPoint ScrollPosition() const;
    void ScrollToPosition(QPoint pos);
    // The field point at the centre of the window.
    QPoint CentreFieldPoint() const;

    // Commands of the view and their update handlers; false when the view does not handle it.
    bool OnCommand(int id);
    bool OnUpdateCommand(int id, CmdUI& ui) const;
    // The texts of the two position panes.
    QString PaneXText() const;
    QString PaneYText() const;

    // Editing.
    bool HitTest(int fx, int fy);
    void AddRoutePoint();
    void SnapBlocksToPrevious();
    void SnapAttacksToPrevious();
    void LayOutZones();
    void FixRouteRules();
    void NudgeSpot(int x0, int y0, int step, int& x, int& y, int& ring, int& phase) const;
    bool OverlapsOtherPlayer(int player, int x, int y) const;
    // Moves the dragged selection (the ball, a start point or a route point) toward a field point
    // under the placement rules.
    void DragTo(int fx, int fy);
    void OnLButtonDown(QPoint window);
    void OnLButtonUp(QPoint window);
    void OnMouseMove(QPoint window);
    void OnLButtonDblClk(QPoint window);
    // Builds the popup menu for a right click at the point; null when nothing was hit.
    QMenu* BuildPopup(QPoint window);
    void OnRButtonDown(QPoint window, QPoint global);
    // Commands that change the model; false for commands the view does not know.
    bool EditCommand(int id);
    void OnUpdate();

    void OnDeleteRoutePoint();
    void OnDeleteRoute();
    void OnChangeAction();
    void OnPlayerType();
    void OnReceiverNumber();
    void OnHikeBall();
    void OnGridSnap();
    void OnPlayCategory();
    void OnPlayInformation();
    // Save and Save As, the category dialog first for a play without categories; true when the
    // file was written.
    bool OnFileSave(bool save_as);
    // Before the document is closed or replaced: asks whether to save a changed document. False
    // when the user cancelled or the save failed, and the document is to stay.
    bool SaveModified();

signals:
    // Emitted when a view setting or the cursor position changed, for the frame's panes and
    // command states.
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class FieldPainter;
    void UpdateScrollSizes();
    void DrawField(class FieldPainter& fp, int x1, int y1, int x2, int y2, int brightness);
    void DrawPlay(class FieldPainter& fp);
    void DrawFormation(class FieldPainter& fp);
    void DrawPlayerMarker(class FieldPainter& fp, const CPlayer& pl, int px, bool red);
    void DrawPositionTags(class FieldPainter& fp, bool offensive);
    void DrawRoutePoints(class FieldPainter& fp);
    void DrawActionTags(class FieldPainter& fp);
    void DrawSelectionOutline(class FieldPainter& fp);

    CChalkwright2Doc* doc_;
    QColor textColour_;
    // The selected player of a formation or play; null when no player of it is selected.
    CPlayer* SelectedPlayerOf(CFormation* f) const;
    // After a route point or a route was deleted: no selection, and the placement rules run.
    void AfterDeletion();
    void DrawShadowText(class FieldPainter& fp, const QRectF& r, int flags, const QString& s);
    bool initialised_ = false;
    QImage digits_[6];
    QImage triangle_;
};
