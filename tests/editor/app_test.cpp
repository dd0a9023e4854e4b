/*
 * Starts the editor with several command lines and checks the resulting document title, window and
 * messages, then tests the recent-file list on its own. Each start has its own scope, so one
 * application object is gone before the next is made. Qt's test mode is switched on first, which
 * moves the standard paths to separate test locations.
 */
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "editor/app.h"
#include "editor/doc.h"
#include "editor/mainframe.h"
#include "tests/common/temp_dir.h"
#include "tests/editor/editor_fixture.h"

namespace {

TEST(Application, CommandLineOpensAnEmptyDocumentTitledWithTheFile) {
    edtest::EnsureApp();
    QStandardPaths::setTestModeEnabled(true);
    gmtest::TempDir dir;
    gmtest::CurrentDir cd(dir.path());
    dir.write("f0000000.ply", std::string(106, '\0'));
    {
        CChalkwright2App app;
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.doc()->title(), "Untitled");
        EXPECT_TRUE(app.frame()->isVisible());
    }
    {
        CChalkwright2App app;
        // The file was written in lower case, so the lookup must ignore case, while the title
        // keeps the spelling of the command line.
        ASSERT_TRUE(app.InitInstance({"F0000000.PLY"}));
        EXPECT_EQ(app.doc()->title(), "F0000000.PLY");
        EXPECT_TRUE(app.doc()->IsEmpty());
        ASSERT_FALSE(app.recentFiles().files().isEmpty());
        EXPECT_TRUE(app.recentFiles().files().first().endsWith("f0000000.ply", Qt::CaseInsensitive));
    }
    {
        edtest::ScriptedPrompter prompter;
        CChalkwright2App app;
        EXPECT_FALSE(app.InitInstance({"missing.ply"}));
        EXPECT_EQ(prompter.messages.size(), 1u);
    }
    {
        // The print switch prints on the default printer and ends the program; without a printer
        // it says so.
        edtest::ScriptedPrompter prompter;
        CChalkwright2App app;
        EXPECT_FALSE(app.InitInstance({"/p", "F0000000.PLY"}));
        EXPECT_FALSE(app.frame()->isVisible());
        // The expected count depends on the machine: one message without a default printer, none
        // with one.
        EXPECT_EQ(prompter.messages.size(), QPrinterInfo::defaultPrinter().isNull() ? 1u : 0u);
    }
}

TEST(Application, KeepsFourRecentFiles) {
    edtest::EnsureApp();
    QStandardPaths::setTestModeEnabled(true);
    CRecentFileList list;
    for (const char* f : {"/p/a.ply", "/p/b.ply", "/p/c.ply", "/p/d.ply", "/p/e.ply", "/p/c.ply"}) list.Add(f);
    // The fifth file pushes out "a"; adding "c" again moves it to the front and does not list it
    // twice.
    EXPECT_EQ(list.files(), (QStringList{"/p/c.ply", "/p/e.ply", "/p/d.ply", "/p/b.ply"}));
    list.Save();
    CRecentFileList again;
    again.Load();
    EXPECT_EQ(again.files(), list.files());
}

}  // namespace
