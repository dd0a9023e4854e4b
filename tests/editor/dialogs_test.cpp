/*
 * Exercises the editor's dialogs in two ways. Some tests build a dialog directly, press its
 * buttons by control id, call accept and read the result from a public field. Others run a command
 * on a view over a document, with a scripted prompter whose queued callback receives the dialog,
 * acts as the user and returns the result code. The callback has to be queued before the command
 * runs, and EnsureApp has to come first because Qt widgets need an application object.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editor/dialogs.h"
#include "editor/doc.h"
#include "editor/view.h"
#include "tests/editor/editor_fixture.h"

namespace {

TEST(NameDialog, OkNeedsANameOfAtMostFifteenCharacters) {
    edtest::EnsureApp();
    CRenameDialog dlg(nullptr, QString());
    EXPECT_EQ(dlg.windowTitle(), "Dialog");
    EXPECT_FALSE(dlg.okButton()->isEnabled());
    dlg.edit()->insert("D");
    EXPECT_TRUE(dlg.okButton()->isEnabled());
    dlg.edit()->setText("Fifteen Letters");
    // The text already has 7 + 1 + 7 = 15 characters, so this sixteenth one must be dropped,
    // leaving the text unchanged.
    dlg.edit()->insert("!");
    EXPECT_EQ(dlg.edit()->text(), "Fifteen Letters");
    dlg.edit()->clear();
    EXPECT_FALSE(dlg.okButton()->isEnabled());
    dlg.accept();  // refused while empty
    // Rejected is also the result a new QDialog starts with, so this shows that the refused accept
    // set nothing.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    dlg.edit()->setText("Dive");
    dlg.accept();
    EXPECT_EQ(dlg.name, "Dive");
    // Opened on an existing name it starts with that name.
    CRenameDialog rename(nullptr, "Wing");
    EXPECT_EQ(rename.edit()->text(), "Wing");
    EXPECT_TRUE(rename.okButton()->isEnabled());
}

// The keyboard starts in the name: typing a name and pressing Enter saves under it.
TEST(NameDialog, TypingANameAndEnterConfirmsIt) {
    edtest::EnsureApp();
    CRenameDialog dlg(nullptr, QString());
    dlg.show();
    dlg.activateWindow();
    QApplication::processEvents();
    // Fatal on purpose: the key events below go to the focus widget, which is null if the window
    // never became active.
    ASSERT_EQ(QApplication::focusWidget(), dlg.edit());
    for (const char* key : {"W", "i", "n", "g"}) {
        // The key code can be 0 because a line edit inserts the text carried by the event.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.name, "Wing");
    // Renaming starts on the old name, and what is typed replaces it.
    CRenameDialog rename(nullptr, "Wing");
    rename.show();
    rename.activateWindow();
    QApplication::processEvents();
    QKeyEvent d(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("D"));
    // A single letter has to replace all of "Wing", which works only if the old name is selected
    // on opening; otherwise the D would be added to it.
    QApplication::sendEvent(QApplication::focusWidget(), &d);
    EXPECT_EQ(rename.edit()->text(), "D");
}

TEST(CategoryDialogs, ConfirmingKeepsOnlyTheOfferedBits) {
    edtest::EnsureApp();
    COffenseCategoryDialog dlg(nullptr, OPG_KICKOFF | OPG_SHORTYARDAGE);
    EXPECT_EQ(dlg.windowTitle(), "Offense Play Category");
    EXPECT_EQ(dlg.button(1183)->text(), "Short Yardage");
    EXPECT_TRUE(dlg.button(1183)->isChecked());
    EXPECT_FALSE(dlg.button(1184)->isChecked());
    dlg.button(1191)->click();  // Waste Time
    dlg.accept();
    // The kickoff bit passed in is gone: accepting rebuilds the value from the buttons, so 'short
    // yardage' stays, 'waste time' is added and a bit without a button is lost.
    EXPECT_EQ(dlg.categoryBits, int32_t(OPG_SHORTYARDAGE | OPG_WASTETIME));

    // The command stores the dialog's value whatever its outcome: after Cancel, the same bits.
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    auto play = edtest::MakePlay(FORM_DEFENSIVE, PLAY_DEFENSE);
    play->categoryBits = int32_t(DPG_GOALLINE | DPG_PUNTRETURN);
    doc.SetPlay(std::move(play));
    CChalkwright2View view(&doc);
    edtest::ScriptedPrompter prompter;
    prompter.dialogs.push_back([](QDialog& d) {
        auto& c = dynamic_cast<CDefenseCategoryDialog&>(d);
        EXPECT_TRUE(c.button(1141)->isChecked());
        // This click must leave no trace, since the dialog is then rejected.
        c.button(1133)->click();
        c.reject();
        return c.result();
    });
    view.OnPlayCategory();
    // The punt return bit survives here because rejecting leaves the value as it was passed in.
    EXPECT_EQ(doc.play()->categoryBits, int32_t(DPG_GOALLINE | DPG_PUNTRETURN));
    prompter.dialogs.push_back([](QDialog& d) {
        d.accept();
        return d.result();
    });
    view.OnPlayCategory();
    // Accepting without a click still changes the play: goal line has a button and stays, punt
    // return is dropped.
    EXPECT_EQ(doc.play()->categoryBits, int32_t(DPG_GOALLINE));
}

TEST(PlayInformation, ShowsTheTextsOfTheTypes) {
    edtest::EnsureApp();
    struct Case {
        int formation_type, play_type;
        const char* formation_text;
        const char* play_text;
    } cases[] = {
        {0, 1, "Offensive", "Running"},
        {1, 10, "Defensive", "Defense"},
        {3, 33, "Offensive Special Team", "Kick Return"},
        {7, 5, "Unknown formation type", "Unknown play type"},
        {0, -1, "Offensive", "Not a play"},
    };
    // The last two rows cover the fallbacks: 7 and 5 get the "unknown" texts, while -1 means there
    // is no play.
    for (const Case& k : cases) {
        CPlayInfoDialog dlg(nullptr, "Wing", "Dive", k.formation_type, k.play_type);
        EXPECT_EQ(dlg.field(1131)->text(), k.formation_text);
        EXPECT_EQ(dlg.field(1132)->text(), k.play_text);
        EXPECT_TRUE(dlg.field(1129)->isReadOnly());
    }
    // A formation shows "Not a play" as its play name.
    CChalkwright2Doc doc;
    doc.OnNewDocument();
    auto f = edtest::MakeFormation(FORM_DEFENSIVE);
    f->name = "Nickel";
    doc.SetFormation(std::move(f));
    CChalkwright2View view(&doc);
    edtest::ScriptedPrompter prompter;
    prompter.dialogs.push_back([](QDialog& d) {
        auto& info = dynamic_cast<CPlayInfoDialog&>(d);
        EXPECT_EQ(info.field(1129)->text(), "Nickel");
        EXPECT_EQ(info.field(1130)->text(), "Not a play");
        EXPECT_EQ(info.field(1131)->text(), "Defensive");
        EXPECT_EQ(info.field(1132)->text(), "Not a play");
        // The dialog is only read here, so the code is returned directly without calling accept.
        return int(QDialog::Accepted);
    });
    view.OnPlayInformation();
    EXPECT_EQ(prompter.dialogTitles, std::vector<QString>{"Play information"});
}

TEST(TypeDialogs, OpenOnTheCurrentTypeAndReturnTheChosenOne) {
    edtest::EnsureApp();
    CDefensivePlayerTypeDialog dlg(nullptr, PTYPE_LB);
    EXPECT_TRUE(dlg.button(1075)->isChecked());
    dlg.button(1078)->click();
    dlg.accept();
    EXPECT_EQ(dlg.playerType, PTYPE_CB);
    // A type the dialog does not offer selects nothing and comes back unchanged.
    COffensivePlayerTypeDialog other(nullptr, PTYPE_K);
    for (int id : {1037, 1038, 1039, 1040, 1041, 1042, 1044, 1045}) EXPECT_FALSE(other.button(id)->isChecked());
    // With no button checked, accepting must keep the type given to the constructor.
    other.accept();
    EXPECT_EQ(other.playerType, PTYPE_K);
    CNewFormationDialog nf(nullptr);
    nf.accept();
    // Accepting untouched yields 0, the type shown as "Offensive" in the information dialog.
    EXPECT_EQ(nf.formationType, 0);
}

}  // namespace
