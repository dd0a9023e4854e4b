// The editor keeps the user's work: a save that fails changes nothing, and a changed document is
// never dropped without a question.
#include <QCloseEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "editor/commands.h"
#include "editor/mainframe.h"
#include "tests/editor/files_fixture.h"

namespace {

using edtest::Folder;

// The document's name and number, whatever it holds.
struct Identity {
    int number;
    std::string name;
    QString title;
    bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const CChalkwright2Doc& doc) {
    if (const CPlay* p = doc.play()) return {p->playNumber, p->playName, doc.title()};
    return {doc.formation()->number, doc.formation()->name, doc.title()};
}

// A play of formation 0 ("Wing"), saved before as play 1 unless `saved` is false.
std::unique_ptr<CPlay> WingPlay(bool saved) {
    auto p = edtest::MakePlay(FORM_OFFENSIVE, PLAY_RUN);
    p->name = "Wing";
    p->number = 0;
    p->hikeTarget = 8;
    p->categoryBits = 1;
    if (saved) {
        p->playNumber = 1;
        p->playName = "Dive";
    }
    return p;
}

TEST(FailedSave, LeavesTheDocumentAsItWas) {
    struct Case {
        const char* what;
        bool save_as;
        std::function<void(Folder&)> load;  // loads the document and scripts the naming
    };
    const Case cases[] = {
        {"a new formation", false,
         [](Folder& f) {
             f.doc.SetFormation(edtest::MakeFormation(FORM_OFFENSIVE));
             f.Name("Spread");
         }},
        {"a saved formation, as a new one", true,
         [](Folder& f) {
             ASSERT_TRUE(f.doc.OpenFile("F0000000.PLY", "Wing", ""));
             f.Name("Wing Two");
         }},
        {"a new play", false,
         [](Folder& f) {
             f.doc.SetPlay(WingPlay(false));
             f.Name("Sweep");
         }},
        {"a saved play, as a new one", true,
         [](Folder& f) {
             f.doc.SetPlay(WingPlay(true));
             f.Name("Sweep");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.Formation(0, 0, "Wing");
        f.Formation(1, 0, "Pro");
        f.Play(0, PLAY_RUN, 1, "Dive");
        f.Play(1, PLAY_RUN, 1, "Blast");
        c.load(f);
        f.doc.current()->players[9].route[0].x += 6;  // an edit, not yet saved
        const Identity before = IdentityOf(f.doc);
        const CFormation edited = *f.doc.current();
        ASSERT_TRUE(f.doc.IsModified());

        // The folder goes away under the editor: nothing can be written there.
        const std::filesystem::path gone = f.dir.path();
        std::filesystem::remove_all(gone);
        EXPECT_FALSE(c.save_as ? f.doc.OnFileSaveAs() : f.doc.OnFileSave());
        EXPECT_TRUE(IdentityOf(f.doc) == before);
        EXPECT_TRUE(*f.doc.current() == edited);
        EXPECT_TRUE(f.doc.IsModified());
        ASSERT_EQ(f.prompter.messages.size(), 1u);
        const QString message = f.prompter.messages[0];
        // The file, what failed, and the system's reason in its own words.
        const QRegularExpression said(QStringLiteral(
            "^F[0-9A-Z]{7}\\.PLY could not be written: [A-Z][a-z ]+\\.\nThe (formation|play) was not saved\\.$"));
        EXPECT_TRUE(said.match(message).hasMatch()) << message.toStdString();
        EXPECT_TRUE(f.prompter.dialogs.empty());

        // Once the folder is back, the next Save asks for the name again: nothing was numbered.
        std::filesystem::create_directories(gone);
        std::filesystem::current_path(gone);
        f.Formation(0, 0, "Wing");
        if (before.number < 0 || c.save_as) f.Name("Again");
        EXPECT_TRUE(c.save_as ? f.doc.OnFileSaveAs() : f.doc.OnFileSave());
        EXPECT_TRUE(f.prompter.questions.empty());  // never asked to adjust plays of an unwritten formation
        EXPECT_TRUE(f.prompter.dialogs.empty());
        EXPECT_FALSE(f.doc.IsModified());
    }
}

TEST(FailedSave, AFormationWhosePlaysCannotBeAdjustedIsNotWritten) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Play(0, PLAY_RUN, 1, "Dive");
    f.dir.write("F0001002.PLY", std::string("short"));
    const std::vector<uint8_t> formation = f.Bytes("F0000000.PLY");
    ASSERT_TRUE(f.doc.OpenFile("F0000000.PLY", "Wing", ""));
    f.doc.formation()->players[9].route[0].y += 6;
    f.prompter.answers.push_back(true);
    EXPECT_FALSE(f.doc.OnFileSave());
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_TRUE(f.prompter.messages[0].startsWith("The play F0001002.PLY could not be adjusted: "));
    EXPECT_TRUE(f.prompter.messages[0].endsWith("The formation was not saved."));
    EXPECT_EQ(f.Bytes("F0000000.PLY"), formation);
    EXPECT_TRUE(f.doc.IsModified());
}

// A frame over a folder with one formation and one play, the play loaded and changed.
struct ChangedPlay : Folder {
    ChangedPlay() {
        Formation(0, 0, "Wing");
        Play(0, PLAY_RUN, 1, "Dive");
        frame = std::make_unique<CMainFrame>(&doc);
        EXPECT_TRUE(doc.OpenFile("F0001001.PLY", "Wing", "Dive"));
        saved = Bytes("F0001001.PLY");
        frame->UpdateCommandUI();
        EXPECT_EQ(frame->windowTitle(), "Wing - Dive - Gridmoors Football '98 Play Editor");
        doc.play()->players[9].route.insert(doc.play()->players[9].route.begin() + 1, {20, 30, ACT_MOVE_TO_POINT, 3});
        frame->UpdateCommandUI();
        EXPECT_EQ(frame->windowTitle(), "Wing - Dive* - Gridmoors Football '98 Play Editor");
    }
    std::unique_ptr<CMainFrame> frame;
    std::vector<uint8_t> saved;
};

TEST(UnsavedChanges, NewOpenAndCloseAskFirst) {
    // Each way of dropping the document, run to its end when allowed: its dialog is cancelled,
    // or the window closes.
    struct Way {
        const char* what;
        std::function<bool(ChangedPlay&)> run;  // true when the document was dropped
        bool has_dialog;
    };
    const Way ways[] = {
        {"File New",
         [](ChangedPlay& f) {
             f.frame->OnCommand(ID_FILE_NEW);
             return f.doc.IsEmpty();
         },
         false},
        {"New Formation",
         [](ChangedPlay& f) {
             f.frame->OnCommand(ID_NEW_FORMATION);
             return false;
         },
         true},
        {"New Play",
         [](ChangedPlay& f) {
             f.frame->OnCommand(ID_NEW_PLAY);
             return false;
         },
         true},
        {"Open",
         [](ChangedPlay& f) {
             f.frame->OnCommand(ID_FILE_OPEN);
             return false;
         },
         true},
        {"closing the window",
         [](ChangedPlay& f) {
             f.frame->show();
             f.frame->close();
             return !f.frame->isVisible();
         },
         false},
    };
    for (const Way& w : ways) {
        for (SaveChoice choice : {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save}) {
            SCOPED_TRACE(std::string(w.what) + " answered " + std::to_string(int(choice)));
            ChangedPlay f;
            f.prompter.saveChoices.push_back(choice);
            if (choice != SaveChoice::Cancel && w.has_dialog) f.Answer(false);  // the command's own dialog
            const bool dropped = w.run(f);
            ASSERT_EQ(f.prompter.saveQuestions.size(), 1u);
            EXPECT_EQ(f.prompter.saveQuestions[0],
                      "'Wing - Dive' has changes that are not saved.\nDo you want to save them?");
            EXPECT_TRUE(f.prompter.dialogs.empty());
            EXPECT_EQ(dropped, choice != SaveChoice::Cancel && !w.has_dialog);
            if (!dropped) {
                EXPECT_EQ(f.doc.play()->players[9].route.size(), 3u);
            }
            EXPECT_EQ(f.Bytes("F0001001.PLY") != f.saved, choice == SaveChoice::Save);
        }
    }
}

TEST(UnsavedChanges, NoQuestionWithoutChangesAndNoDropWhenTheSaveFails) {
    ChangedPlay f;
    // Undoing the edit by hand leaves nothing to save.
    f.doc.play()->players[9].route.erase(f.doc.play()->players[9].route.begin() + 1);
    f.frame->UpdateCommandUI();
    EXPECT_EQ(f.frame->windowTitle(), "Wing - Dive - Gridmoors Football '98 Play Editor");
    f.frame->OnCommand(ID_FILE_NEW);
    EXPECT_TRUE(f.doc.IsEmpty());
    EXPECT_TRUE(f.prompter.saveQuestions.empty());

    // A new play that is saved when asked, but whose naming is cancelled, stays.
    f.doc.SetPlay(WingPlay(false));
    f.doc.play()->players[9].route[0].x += 6;
    f.prompter.saveChoices.push_back(SaveChoice::Save);
    f.Answer(false);  // the name dialog
    f.frame->OnCommand(ID_FILE_NEW);
    EXPECT_FALSE(f.doc.IsEmpty());
    EXPECT_TRUE(f.doc.IsModified());
}

TEST(MainFrame, TheFirstWindowFitsTheScreen) {
    edtest::EnsureApp();
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    CMainFrame frame(&doc);
    const QRect room = frame.screen()->availableGeometry();
    EXPECT_LE(frame.width(), std::min(640, room.width()));
    EXPECT_LE(frame.height(), std::min(720, room.height()));
    if (room.height() >= 800) {
        EXPECT_EQ(frame.size(), QSize(640, 720));
    }
}

}  // namespace
