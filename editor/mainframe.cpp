/*
 * Builds the main window around the view and routes commands between the two. Each command id has
 * one QAction, shared by menu, toolbar and shortcut, and triggering it leads to OnCommand, which
 * handles the frame's own commands and passes the rest to the view. UpdateCommandUI runs the other
 * way: it asks the view for the state of each command and copies the answer into the actions.
 * Document and view signals trigger the same refresh, so title, checks and panes follow the model.
 */
#include "editor/mainframe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "editor/commands.h"
#include "editor/doc.h"
#include "editor/pictures.h"
#include "editor/prompter.h"
#include "editor/view.h"

const char* const kAppTitle = "Gridmoors Football '98 Play Editor";

// The order matters: the view must exist before the first UpdateCommandUI, which queries it, and
// the status bar before UpdatePanes, which writes to its labels. The signals are connected once
// all of these are built, so no handler runs on a half-built frame.
CMainFrame::CMainFrame(CChalkwright2Doc* doc, QWidget* parent)
    : QMainWindow(parent), doc_(doc), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowIcon(PictureIcon(Picture::IconApp));
    doc_->owner = this;
    view_ = new CChalkwright2View(doc_, this);
    setCentralWidget(view_);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    connect(doc_, &CChalkwright2Doc::titleChanged, this, &CMainFrame::UpdateFrameTitle);
    connect(doc_, &CChalkwright2Doc::changed, this, &CMainFrame::UpdateCommandUI);
    connect(view_, &CChalkwright2View::stateChanged, this, [this] {
        UpdateCommandUI();
        UpdatePanes();
    });
    UpdateFrameTitle();
    FitToScreen();
    UpdateCommandUI();
    UpdatePanes();
}

CMainFrame::~CMainFrame() = default;

// Starts from 640 by 720 and shrinks to fit. With 1366 by 728 available, the room is 1350 by 680
// and the window becomes 640 by 680. The room is never taken as less than 320 by 240, even on a
// tiny screen.
void CMainFrame::FitToScreen() {
    QSize size(640, 720);
    if (const QScreen* s = screen()) {
        // Room is kept for the window's frame and title bar, which the window system adds.
        const QSize room = s->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(room.expandedTo(QSize(320, 240)));
    }
    resize(size);
}

// A changed new formation reads "New Formation*" before the program name. UpdateCommandUI calls
// this often, so the window is touched only when the text differs.
void CMainFrame::UpdateFrameTitle() {
    const QString mark = doc_->IsModified() ? QStringLiteral("*") : QString();
    const QString t = doc_->title() + mark + QStringLiteral(" - ") + QLatin1String(kAppTitle);
    if (windowTitle() != t) setWindowTitle(t);
}

// SaveModified returning false means the close must not go on; ignoring the event keeps the window
// open. The Exit command comes through here too, since it calls close().
void CMainFrame::closeEvent(QCloseEvent* e) {
    if (view_ && !view_->SaveModified()) {
        e->ignore();
        return;
    }
    e->accept();
}

// Returns the existing action for an id or builds it from the command table. Because menu and
// toolbar get the same object, enabling or checking it once changes both. An id missing from the
// table still gets a working action, with empty text.
QAction* CMainFrame::MakeAction(int id) {
    if (QAction* a = actions_.value(id, nullptr)) return a;
    const CommandInfo* info = FindCommand(id);
    QString text = info && info->text ? QString::fromLatin1(info->text) : QString();
    QString key;
    // The text may carry its shortcut after a tab: "Save\tCtrl+S" gives the label "Save" and the
    // key "Ctrl+S".
    const int tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        key = text.mid(tab + 1);
        text = text.left(tab);
    }
    QAction* a = new QAction(text, this);
    if (!key.isEmpty()) a->setShortcut(QKeySequence(key));
    if (info && info->prompt) {
        const QString prompt = QString::fromLatin1(info->prompt);
        // The prompt may hold two parts split by a line break, the first for the status bar and
        // the second for the tooltip. Without a break it is all status text.
        const int nl = prompt.indexOf(QLatin1Char('\n'));
        a->setStatusTip(nl >= 0 ? prompt.left(nl) : prompt);
        if (nl >= 0) a->setToolTip(prompt.mid(nl + 1));
    }
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_.insert(id, a);
    // Adding the action to the window itself lets its shortcut work even when no menu or toolbar
    // shows it.
    addAction(a);
    return a;
}

void CMainFrame::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* m, int id) { m->addAction(MakeAction(id)); };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QMenu* file_new = file->addMenu(QStringLiteral("&New"));
    add(file_new, ID_NEW_FORMATION);
    add(file_new, ID_NEW_PLAY);
    add(file, ID_FILE_OPEN);
    add(file, ID_FILE_SAVE);
    add(file, ID_FILE_SAVE_AS);
    file->addSeparator();
    add(file, ID_FILE_PRINT);
    add(file, ID_FILE_PRINT_PREVIEW);
    add(file, ID_FILE_PRINT_SETUP);
    file->addSeparator();
    add(file, ID_APP_EXIT);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    add(view, ID_VIEW_TOOLBAR);
    add(view, ID_VIEW_STATUS_BAR);
    view->addSeparator();
    add(view, ID_POSITION_TAGS);
    add(view, ID_ACTION_TAGS);
    view->addSeparator();
    add(view, ID_PLAY_INFO);

    QMenu* grid = bar->addMenu(QStringLiteral("&Grid"));
    add(grid, ID_GRID_SNAP);
    add(grid, ID_SHOW_GRID);

    QMenu* zoom = bar->addMenu(QStringLiteral("&Zoom"));
    for (int id : {ID_ZOOM_50, ID_ZOOM_100, ID_ZOOM_150, ID_ZOOM_200, ID_ZOOM_400}) add(zoom, id);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    add(edit, ID_PLAY_CATEGORY);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, ID_HELP_FINDER);
    help->addSeparator();
    add(help, ID_APP_ABOUT);

    // Refreshing as a menu opens keeps its checks and greyed items current, even after a change
    // that sent no signal.
    for (QMenu* m : {file, file_new, view, grid, zoom, edit, help})
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    // Keys without a menu item, and commands that only the popups, the shell or another control
    // send.
    MakeAction(ID_FILE_NEW)->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    MakeAction(ID_HELP)->setShortcut(QKeySequence(Qt::Key_F1));
    MakeAction(ID_CONTEXT_HELP)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    // Creating these now puts them in actions_, so UpdateCommandUI keeps their enabled state and
    // OnCommand can test it.
    for (int id : {ID_FILE_PRINT_DIRECT, ID_DEFAULT_HELP, ID_GAP_WAIT, ID_ADD_ROUTE_POINT, ID_DELETE_ROUTE_POINT,
                   ID_CHANGE_ACTION, ID_DELETE_ROUTE, ID_PLAYER_TYPE, ID_RECEIVER_NUMBER, ID_HIKE_BALL})
        MakeAction(id);
}

void CMainFrame::BuildToolBar() {
    toolbar_ = new QToolBar(QStringLiteral("Standard"), this);
    toolbar_->setObjectName(QStringLiteral("Standard"));
    toolbar_->setIconSize(QSize(20, 20));
    toolbar_->setMovable(true);
    toolbar_->setFloatable(true);
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    auto button = [this](int id, Picture pic) {
        QAction* a = MakeAction(id);
        a->setIcon(PictureIcon(pic));
        // The action is shared with the menu, which would otherwise show the toolbar picture as
        // well.
        a->setIconVisibleInMenu(false);
        toolbar_->addAction(a);
    };
    button(ID_NEW_FORMATION, Picture::ToolNewFormation);
    button(ID_NEW_PLAY, Picture::ToolNewPlay);
    toolbar_->addSeparator();
    button(ID_FILE_OPEN, Picture::ToolOpen);
    button(ID_FILE_SAVE, Picture::ToolSave);
    toolbar_->addSeparator();
    button(ID_FILE_PRINT, Picture::ToolPrint);
    toolbar_->addSeparator();
    button(ID_APP_ABOUT, Picture::ToolAbout);
    button(ID_PLAY_CATEGORY, Picture::ToolCategory);
    addToolBar(Qt::TopToolBarArea, toolbar_);
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* sb = statusBar();
    auto pane = [sb](const QString& sizing, const QString& initial) {
        QLabel* l = new QLabel(initial, sb);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        // The width is measured from a sample text, so the pane does not shrink when its text is
        // short or blank.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(sizing) + 8);
        sb->addPermanentWidget(l);
        return l;
    };
    // The key-state panes keep their place; the platform gives no portable way to read the
    // lock keys, so they stay blank.
    caps_ = pane(QStringLiteral("CAP"), QString());
    num_ = pane(QStringLiteral("NUM"), QString());
    scrl_ = pane(QStringLiteral("SCRL"), QString());
    paneX_ = pane(QStringLiteral("X: 000 yards"), QString());
    paneY_ = pane(QStringLiteral("Y: 000 yards"), QString());
    sb->showMessage(QStringLiteral("Ready"));
    // When a status tip is cleared the bar reports an empty message, and "Ready" is put back.
    // Showing it raises this signal again, but with text, so the handler does not loop.
    connect(sb, &QStatusBar::messageChanged, sb, [sb](const QString& m) {
        if (m.isEmpty()) sb->showMessage(QStringLiteral("Ready"));
    });
}

QLabel* CMainFrame::pane(int id) const {
    if (id == ID_PANE_X) return paneX_;
    if (id == ID_PANE_Y) return paneY_;
    return nullptr;
}

// With a view the texts come from it; without one they are made from the values the frame holds
// itself.
void CMainFrame::UpdatePanes() {
    if (view_) {
        paneX_->setText(view_->PaneXText());
        paneY_->setText(view_->PaneYText());
    } else {
        paneX_->setText(QStringLiteral("X: %1 yards").arg(paneValueX_));
        paneY_->setText(QStringLiteral("Y: %1 yards").arg(paneValueY_));
    }
}

// Starts each action from a fresh CmdUI, so no state leaks from one command to the next. The view
// answers first, and the frame fills in its two visibility checks only if the view left the
// command unhandled.
void CMainFrame::UpdateCommandUI() {
    UpdateFrameTitle();
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const int id = it.key();
        QAction* a = it.value();
        CmdUI ui;
        if (view_) view_->OnUpdateCommand(id, ui);
        if (!ui.handled) {
            // Qt reports a child as not visible while its window is hidden, so the check is off
            // during construction and comes right on a later refresh.
            if (id == ID_VIEW_TOOLBAR) ui.SetCheck(toolbar_ && toolbar_->isVisible());
            if (id == ID_VIEW_STATUS_BAR) ui.SetCheck(statusBar()->isVisible());
        }
        a->setEnabled(ui.enabled);
        if (ui.checkable) {
            // Qt ignores setChecked on an action that is not checkable, so this goes first.
            // setChecked does not emit triggered, so the refresh cannot run the command.
            a->setCheckable(true);
            a->setChecked(ui.checked);
        }
    }
}

// Besides the actions, other code can call this directly, so the enabled state is tested here
// again. An id without an action passes the test. Both refreshes at the end run after each command
// that gets through, including one cancelled in its dialog.
void CMainFrame::OnCommand(int id) {
    if (QAction* a = action(id); a && !a->isEnabled()) return;
    switch (id) {
        case ID_FILE_NEW:
            if (!view_->SaveModified()) break;
            // The selection goes before OnNewDocument destroys the players, and the view is set up
            // again only once the document is empty.
            view_->ClearSelection();
            doc_->OnNewDocument();
            view_->OnInitialUpdate();
            break;
        case ID_FILE_PRINT: OnFilePrint(true); break;
        case ID_FILE_PRINT_DIRECT: OnFilePrint(false); break;
        case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); break;
        case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); break;
        case ID_APP_EXIT: close(); break;
        case ID_APP_ABOUT: OnAppAbout(); break;
        case ID_HELP_FINDER:
        case ID_DEFAULT_HELP:
        case ID_HELP: OnHelpTopics(); break;
        case ID_CONTEXT_HELP: QWhatsThis::enterWhatsThisMode(); break;
        case ID_VIEW_TOOLBAR: toolbar_->setVisible(!toolbar_->isVisible()); break;
        case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); break;
        default: view_->OnCommand(id); break;
    }
    UpdateCommandUI();
    UpdatePanes();
}

// The dialog is on the stack and owns its labels, button box and layouts, so all of them are freed
// on return.
void CMainFrame::OnAppAbout() {
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("About Chalkwright2"));
    auto* icon = new QLabel(&dlg);
    icon->setPixmap(QPixmap::fromImage(LoadPicture(Picture::IconApp)));
    auto* title = new QLabel(QLatin1String(kAppTitle), &dlg);
    auto* second = new QLabel(QStringLiteral("Chalkwright2 Version 2.0"), &dlg);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    connect(ok, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(second);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(text);
    row->addWidget(ok, 0, Qt::AlignTop);
    dlg.setLayout(row);
    prompter().Exec(dlg);
}

// Both ways print with the frame's one printer_, so choices made in the print or page setup dialog
// also apply to a later direct print.
void CMainFrame::OnFilePrint(bool with_dialog) {
    if (with_dialog) {
        QPrintDialog dlg(printer_.get(), this);
        if (prompter().Exec(dlg) != QDialog::Accepted) return;
    }
    view_->PrintTo(*printer_);
}

void CMainFrame::OnFilePrintPreview() {
    QPrintPreviewDialog dlg(printer_.get(), this);
    // Preview asks for its pages through this signal, possibly several times, and draws them with
    // the same PrintTo as real printing.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { view_->PrintTo(*p); });
    prompter().Exec(dlg);
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dlg(printer_.get(), this);
    prompter().Exec(dlg);
}

// All three help commands end here, in one built-in message shown through the prompter.
void CMainFrame::OnHelpTopics() {
    prompter().Message(
        this,
        QStringLiteral("Chalkwright2 places the eleven players of a formation and draws their routes in plays.\n\n"
                       "File, New, Formation starts a formation; File, New, Play builds a play on a saved formation.\n"
                       "Drag players and route points with the left button; double-click a player of a play to add a "
                       "route point; click with the right button for a player's or a point's commands."));
}
