// The main frame: menus, toolbar, status bar with its panes, and the routing of every command to
// the view, the document or the frame itself.
#pragma once
#include <QMainWindow>
#include <QMap>
#include <memory>

class CChalkwright2Doc;
class CChalkwright2View;
class QAction;
class QLabel;
class QPrinter;
class QToolBar;

extern const char* const kAppTitle;  // "Gridmoors Football '98 Play Editor"

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(CChalkwright2Doc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CChalkwright2View* view() const { return view_; }
    CChalkwright2Doc* doc() const { return doc_; }
    QToolBar* toolBar() const { return toolbar_; }
    QAction* action(int id) const { return actions_.value(id, nullptr); }
    QPrinter& printer() { return *printer_; }
    QLabel* pane(int id) const;

    // Runs a command as its menu item, button or key would.
    void OnCommand(int id);
    // Brings every command's enabled state and check mark up to date.
    void UpdateCommandUI();
    void UpdatePanes();
    // The window title: the document's title, marked with "*" while it has unsaved changes.
    void UpdateFrameTitle();

    void OnAppAbout();
    void OnFilePrint(bool with_dialog);
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnHelpTopics();

protected:
    // Closing the window asks first about unsaved changes.
    void closeEvent(QCloseEvent* e) override;

private:
    // The first size of the window: 640 by 720, or less where the screen is smaller.
    void FitToScreen();
    QAction* MakeAction(int id);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();

    CChalkwright2Doc* doc_;
    CChalkwright2View* view_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMap<int, QAction*> actions_;
    QLabel* caps_ = nullptr;
    QLabel* num_ = nullptr;
    QLabel* scrl_ = nullptr;
    QLabel* paneX_ = nullptr;
    QLabel* paneY_ = nullptr;
    // Shown by the frame's own pane handlers when there is no view.
    int32_t paneValueX_ = 0;
    int32_t paneValueY_ = 0;
    std::unique_ptr<QPrinter> printer_;
};
