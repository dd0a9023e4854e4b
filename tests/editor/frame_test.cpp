/*
 * Drives the main frame through its commands and compares the resulting actions, menus, toolbar,
 * titles and document state with fixed expectations. Most tests build a Frame, put a document into
 * it with Load, call UpdateCommandUI or run a command, and then read the QAction objects. The last
 * test works on a document alone, in a temporary folder, because a play's title depends on a file
 * there.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include "editor/commands.h"
#include "editor/doc.h"
#include "editor/mainframe.h"
#include "editor/view.h"
#include "tests/common/temp_dir.h"
#include "tests/editor/editor_fixture.h"
#include "playfile/playfile_model.h"
#include "editor/playfile_io.h"

namespace {

// The frame holds a pointer to doc, so doc is declared first and destroyed last. The application
// must exist before any widget, and the document is initialised before the frame is built on it.
struct Frame {
    Frame() {
        edtest::EnsureApp();
        doc.OnNewDocument();
        frame = std::make_unique<CMainFrame>(&doc);
    }
    CChalkwright2Doc doc;
    std::unique_ptr<CMainFrame> frame;
};

enum class Loaded { Empty, OffenceFormation, OffencePlay, DefenceFormation, DefencePlay };

// Starts from a new document every time, so nothing loaded for an earlier state remains; Empty is
// just that reset. The built model is handed over to the document, and the views are told last,
// when the content is in place.
void Load(CChalkwright2Doc& doc, Loaded what) {
    doc.OnNewDocument();
    switch (what) {
        case Loaded::Empty: break;
        case Loaded::OffenceFormation: doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE)); break;
        case Loaded::DefenceFormation: doc.SetFormation(edtest::MakeFormation(FORM_DEFENSIVE)); break;
        case Loaded::OffencePlay: doc.SetPlay(edtest::MakePlay(FORM_OFFENSIVE, PLAY_PASS)); break;
        case Loaded::DefencePlay: doc.SetPlay(edtest::MakePlay(FORM_DEFENSIVE, PLAY_DEFENSE)); break;
    }
    doc.UpdateAllViews();
}

TEST(MainFrame, CommandsFollowTheirEnableRules) {
    Frame f;
    // The five flags stand in the same order as the states array below. ID_PLAY_CATEGORY, for
    // example, is false, false, true, false, true: enabled for plays of either side but not for
    // formations. ID_GAP_WAIT is enabled for the two defensive documents.
    struct Row {
        int id;
        bool empty, formation, play, defence_formation, defence_play;
    } rows[] = {
        {ID_NEW_FORMATION, true, true, true, true, true},    {ID_NEW_PLAY, true, true, true, true, true},
        {ID_FILE_OPEN, true, true, true, true, true},        {ID_FILE_SAVE, false, true, true, true, true},
        {ID_FILE_SAVE_AS, false, true, true, true, true},    {ID_PLAY_INFO, false, true, true, true, true},
        {ID_PLAY_CATEGORY, false, false, true, false, true}, {ID_GAP_WAIT, false, false, false, true, true},
        {ID_GRID_SNAP, true, true, true, true, true},        {ID_APP_ABOUT, true, true, true, true, true},
    };
    const Loaded states[] = {Loaded::Empty, Loaded::OffenceFormation, Loaded::OffencePlay, Loaded::DefenceFormation,
                             Loaded::DefencePlay};
    for (int s = 0; s < 5; ++s) {
        Load(f.doc, states[s]);
        f.frame->UpdateCommandUI();
        for (const Row& r : rows) {
            // Turns the row's named flags into an array, so that state s picks its own column: s =
            // 3 is DefenceFormation and reads defence_formation. A new state needs an entry here,
            // in states, in Row and in the loop bound.
            const bool want[] = {r.empty, r.formation, r.play, r.defence_formation, r.defence_play};
            EXPECT_EQ(f.frame->action(r.id)->isEnabled(), want[s]) << "command " << r.id << " state " << s;
        }
    }
    // The toolbar's Play Category button is the same command.
    Load(f.doc, Loaded::Empty);
    f.frame->UpdateCommandUI();
    EXPECT_TRUE(f.frame->toolBar()->actions().contains(f.frame->action(ID_PLAY_CATEGORY)));
    EXPECT_FALSE(f.frame->action(ID_PLAY_CATEGORY)->isEnabled());
}

TEST(MainFrame, CheckMarksFollowTheViewSettings) {
    Frame f;
    CChalkwright2View* v = f.frame->view();
    // These first checks pin the settings a fresh view starts with: both kinds of tags on, grid
    // hidden, zoom 100.
    f.frame->UpdateCommandUI();
    EXPECT_TRUE(f.frame->action(ID_POSITION_TAGS)->isChecked());
    EXPECT_TRUE(f.frame->action(ID_ACTION_TAGS)->isChecked());
    EXPECT_FALSE(f.frame->action(ID_SHOW_GRID)->isChecked());
    EXPECT_TRUE(f.frame->action(ID_ZOOM_100)->isChecked());
    // No UpdateCommandUI follows these three commands, so OnCommand itself has to refresh the
    // check marks. Choosing 150 must also clear the mark at 100.
    f.frame->OnCommand(ID_POSITION_TAGS);
    f.frame->OnCommand(ID_SHOW_GRID);
    f.frame->OnCommand(ID_ZOOM_150);
    EXPECT_EQ(v->positionTagsOn, 0);
    EXPECT_EQ(v->gridShown, 1);
    EXPECT_EQ(v->zoom, 150);
    EXPECT_FALSE(f.frame->action(ID_POSITION_TAGS)->isChecked());
    EXPECT_TRUE(f.frame->action(ID_SHOW_GRID)->isChecked());
    EXPECT_TRUE(f.frame->action(ID_ZOOM_150)->isChecked());
    EXPECT_FALSE(f.frame->action(ID_ZOOM_100)->isChecked());
    // The gap-wait command toggles the document's flag for defensive documents only.
    Load(f.doc, Loaded::DefencePlay);
    f.frame->OnCommand(ID_GAP_WAIT);
    EXPECT_EQ(f.doc.gapWait, 1);
    EXPECT_TRUE(f.frame->action(ID_GAP_WAIT)->isChecked());
    Load(f.doc, Loaded::OffencePlay);
    // A toggle here would turn the flag back to 0. Finding 1 shows that the command was ignored
    // for the offensive play, and also that loading another document leaves the flag alone.
    f.frame->OnCommand(ID_GAP_WAIT);
    EXPECT_EQ(f.doc.gapWait, 1);
}

TEST(MainFrame, MenusToolbarAndKeysCarryTheirTexts) {
    Frame f;
    QStringList seen;
    // A std::function, because the lambda calls itself for submenus. An entry is listed before its
    // children, and a shortcut is added after a tab to the entry but not to the path of its
    // children. Open in the File menu becomes "&File/&Open...\tCtrl+O", while New gives
    // "&File/&New" and then "&File/&New/&Formation...".
    std::function<void(QMenu*, QString)> walk = [&](QMenu* m, QString path) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            QString text = a->text();
            if (!a->shortcut().isEmpty()) text += QStringLiteral("\t") + a->shortcut().toString();
            seen << path + QStringLiteral("/") + text;
            if (a->menu()) walk(a->menu(), path + QStringLiteral("/") + a->text());
        }
    };
    for (QAction* top : f.frame->menuBar()->actions()) walk(top->menu(), top->text());
    const QStringList expected = {
        "&File/&New",
        "&File/&New/&Formation...",
        "&File/&New/P&lay...",
        "&File/&Open...\tCtrl+O",
        "&File/&Save\tCtrl+S",
        "&File/Save &As...",
        "&File/&Print...\tCtrl+P",
        "&File/Print Pre&view",
        "&File/P&rint Setup...",
        "&File/E&xit",
        "&View/&Toolbar",
        "&View/&Status Bar",
        "&View/P&osition Tags",
        "&View/&Action Tags",
        "&View/&Play Information",
        "&Grid/&Grid Snap",
        "&Grid/&Show Grid",
        "&Zoom/&50 %",
        "&Zoom/&100 %",
        "&Zoom/150 %",
        "&Zoom/&200 %",
        "&Zoom/&400 %",
        "&Edit/Play &Category",
        "&Help/&Help Topics",
        "&Help/&About Chalkwright2...",
    };
    // Compares whole lists, so a moved, missing or extra entry fails as well as a changed text.
    EXPECT_EQ(seen, expected);

    QList<int> buttons;
    // An action carries its command id in data(); separators are written as 0 so that the grouping
    // of the buttons is checked too.
    for (QAction* a : f.frame->toolBar()->actions()) buttons << (a->isSeparator() ? 0 : a->data().toInt());
    EXPECT_EQ(buttons, (QList<int>{ID_NEW_FORMATION, ID_NEW_PLAY, 0, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, 0,
                                   ID_APP_ABOUT, ID_PLAY_CATEGORY}));
    EXPECT_TRUE(f.frame->toolBar()->isMovable());
    EXPECT_TRUE(f.frame->toolBar()->isFloatable());
    EXPECT_EQ(f.frame->action(ID_NEW_FORMATION)->statusTip(), "Create a new formation");
    EXPECT_EQ(f.frame->action(ID_NEW_FORMATION)->toolTip(), "New Formation");
    // Gap wait is in neither the menu list nor the toolbar list above, so its text is read from
    // the action directly. The same goes for the Ctrl+N shortcut below, which the New submenu does
    // not show.
    EXPECT_EQ(f.frame->action(ID_GAP_WAIT)->statusTip(),
              "Toggles whether the line waits for the snap in the gap or not");
    EXPECT_EQ(f.frame->action(ID_FILE_NEW)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

TEST(MainFrame, NewClearsAPlayWithoutAsking) {
    Frame f;
    edtest::ScriptedPrompter prompter;  // any question or dialog fails the test
    Load(f.doc, Loaded::OffencePlay);
    f.doc.ballX = 40;
    // New runs while a player of the play is selected, so the view's selection refers to something
    // about to be dropped.
    f.frame->view()->selKind = CChalkwright2View::Sel::Player;
    f.frame->view()->selPlayer = 3;
    // Goes through the QAction instead of OnCommand, which also covers the connection between the
    // two. The play has not been edited since it was set, so no save question is due, even with
    // the ball spot moved.
    f.frame->action(ID_FILE_NEW)->trigger();
    EXPECT_TRUE(f.doc.IsEmpty());
    EXPECT_EQ(f.doc.title(), "Untitled");
    EXPECT_EQ(f.frame->windowTitle(), "Untitled - Gridmoors Football '98 Play Editor");
    EXPECT_EQ(f.doc.ballX, 40);  // the ball spot stays
    EXPECT_TRUE(prompter.messages.empty());
    f.frame->UpdateCommandUI();
    EXPECT_FALSE(f.frame->action(ID_FILE_SAVE)->isEnabled());
}

TEST(Document, TitlesNameTheFormationAndThePlay) {
    edtest::EnsureApp();
    gmtest::TempDir dir;
    // Declared after dir and so destroyed before it. The document looks for formation files in the
    // current folder, which is why the test has to move there.
    gmtest::CurrentDir cd(dir.path());
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    EXPECT_EQ(doc.title(), "Untitled");

    auto formation = edtest::MakeFormation(FORM_OFFENSIVE);
    formation->name = "Wing";
    doc.SetFormation(std::move(formation));
    EXPECT_TRUE(doc.UpdateDocTitle());
    EXPECT_EQ(doc.title(), "Wing");

    // A play takes its formation's title from the formation file (in any case), not from memory.
    playfile::FormationDoc fd = playfile::default_formation(FORM_OFFENSIVE);
    fd.title = "Wing";
    dir.write("f00a0000.ply", playfile::encode_formation_file(fd));
    auto play = edtest::MakePlay(FORM_OFFENSIVE, PLAY_RUN);
    // This is the formation's number, not the play's: 10 becomes the 00a in the file name written
    // above, and 11 further down becomes 00B.
    play->number = 10;
    // Differs from the title in the file on purpose; if it showed up in the document title, the
    // file would not have been read.
    play->name = "stale name";
    play->playName = "Dive";
    doc.SetPlay(std::move(play));
    EXPECT_TRUE(doc.UpdateDocTitle());
    EXPECT_EQ(doc.title(), "Wing - Dive");

    // Without its formation file the title stays and the reason is shown.
    edtest::ScriptedPrompter prompter;
    // No file exists for formation 11, so the lookup fails. The prompter is installed just before
    // this to catch the one message expected, which names the missing file in capitals.
    doc.play()->number = 11;
    EXPECT_FALSE(doc.UpdateDocTitle());
    EXPECT_EQ(doc.title(), "Wing - Dive");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].contains("F00B0000.PLY"));
}

}  // namespace
