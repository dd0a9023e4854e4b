/*
 * Exercises the editor's dialogs for opening, deleting, renaming and starting plays against small
 * sets of files. The Folder fixture writes formations and plays, a dialog lists them when it is
 * built, and the tests then pick lines by their text and call the handlers directly. Actions that
 * open a further dialog need their answer queued first, through Answer, Name or the prompter's
 * dialog list. Results are read back from the lists, the dialog's fields and the files themselves.
 */
#include <gtest/gtest.h>

#include "editor/commands.h"
#include "tests/editor/files_fixture.h"

namespace {

using edtest::Folder;

// Keeps the order shown on screen, so comparing the result also checks the sorting.
QStringList Lines(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

QStringList Lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// A text that is not in the box gives -1, which leaves nothing chosen.
void Choose(QComboBox* box, const QString& line) { box->setCurrentIndex(box->findText(line)); }
// Here too an absent line becomes -1 and clears the choice.
void Choose(QListWidget* list, const QString& line) { list->setCurrentRow(Lines(list).indexOf(line)); }

TEST(LoadDialog, ListsAreSortedAndTheFirstFormationIsChosen) {
    Folder f;
    // The arguments are number, side and title, given here against alphabetical order so that the
    // sorting shows.
    f.Formation(0, 0, "Zebra");
    f.Formation(1, 0, "Alpha");
    f.Play(1, PLAY_RUN, 1, "Dive");
    f.Play(1, PLAY_PASS, 2, "Bomb");
    f.Play(0, PLAY_RUN, 1, "Sneak");
    CPlayFileDialog dlg(nullptr);
    EXPECT_EQ(Lines(dlg.formationList()), (QStringList{"All Plays", "Alpha", "Zebra"}));
    EXPECT_EQ(dlg.formationList()->currentText(), "Alpha");
    EXPECT_EQ(Lines(dlg.playList()), (QStringList{"Bomb", "Dive", "Edit Formation"}));
    EXPECT_EQ(dlg.playList()->currentRow(), 0);
    EXPECT_TRUE(dlg.control(1171)->isEnabled());  // "Bomb" is a play
    Choose(dlg.playList(), "Edit Formation");
    EXPECT_FALSE(dlg.control(1171)->isEnabled());
    EXPECT_FALSE(dlg.control(1172)->isEnabled());
    dlg.accept();
    // "Edit Formation" opens the formation's own file: number 001, side 0 and play number 000.
    EXPECT_EQ(dlg.fileName, "F0010000.PLY");
    EXPECT_EQ(dlg.formationTitle, "Alpha");

    Choose(dlg.formationList(), "All Plays");
    // Plays of all formations are mixed here, so each line carries its formation's title as well.
    EXPECT_EQ(Lines(dlg.playList()), (QStringList{"Bomb <-> Alpha", "Dive <-> Alpha", "Sneak <-> Zebra"}));
    EXPECT_FALSE(dlg.control(1057)->isEnabled());
    EXPECT_FALSE(dlg.control(1171)->isEnabled());
    // With no line chosen OK gives no file, and Open then does nothing.
    dlg.accept();
    EXPECT_TRUE(dlg.fileName.isEmpty());
}

TEST(LoadDialog, UnreadableFilesAreNamedOnceAndTheRestListed) {
    Folder f;
    f.Formation(0, 0, "Zebra");
    f.Formation(1, 0, "Alpha");
    f.Play(1, PLAY_RUN, 1, "Dive");
    f.Play(0, PLAY_RUN, 1, "Sneak");
    // A title takes 16 bytes, and this file has only five.
    f.dir.write("F0020000.PLY", std::string("short"));  // a formation too short for its title
    f.dir.write("F0011002.PLY", std::string("bad"));    // a play of Alpha
    {
        CPlayFileDialog dlg(nullptr);
        EXPECT_EQ(Lines(dlg.formationList()), (QStringList{"All Plays", "Alpha", "Zebra"}));
        EXPECT_EQ(dlg.formationList()->currentText(), "Alpha");
        EXPECT_EQ(Lines(dlg.playList()), (QStringList{"Dive", "Edit Formation"}));
        // Both files are reported together while the dialog is being built, because Alpha's plays
        // are listed at once as the first choice.
        ASSERT_EQ(f.prompter.messages.size(), 1u);
        EXPECT_EQ(f.prompter.messages[0],
                  "These files could not be read and are not listed:\n"
                  "F0020000.PLY: it is too short to hold a title\n"
                  "F0011002.PLY: it is too short to hold a title");
        // Listing them again names nothing twice.
        Choose(dlg.formationList(), "All Plays");
        EXPECT_EQ(Lines(dlg.playList()), (QStringList{"Dive <-> Alpha", "Sneak <-> Zebra"}));
        Choose(dlg.formationList(), "Zebra");
        Choose(dlg.formationList(), "Alpha");
        EXPECT_EQ(f.prompter.messages.size(), 1u);
        Choose(dlg.playList(), "Dive");
        dlg.accept();
        EXPECT_EQ(dlg.fileName, "F0011001.PLY");
    }
    {
        CNewPlayDialog dlg(nullptr);
        EXPECT_EQ(Lines(dlg.formationList()), (QStringList{"Alpha", "Zebra"}));
        EXPECT_TRUE(dlg.okButton()->isEnabled());
        ASSERT_EQ(f.prompter.messages.size(), 2u);
        // This dialog offers formations only, so the broken play goes unmentioned. As a new dialog
        // it reports the formation again, although the earlier one already had.
        EXPECT_EQ(f.prompter.messages[1],
                  "This file could not be read and is not listed:\nF0020000.PLY: it is too short to hold a title");
    }
}

TEST(LoadDialog, AnEmptyFolderOffersOnlyAllPlays) {
    Folder f;
    CPlayFileDialog dlg(nullptr);
    EXPECT_EQ(Lines(dlg.formationList()), QStringList{"All Plays"});
    // "All Plays" is listed but not chosen, so OK can be pressed and still yields no file.
    EXPECT_EQ(dlg.formationList()->currentIndex(), -1);
    EXPECT_TRUE(dlg.okButton()->isEnabled());
    dlg.accept();
    EXPECT_TRUE(dlg.fileName.isEmpty());
}

TEST(LoadDialog, AllPlaysLineOpensThatFormationsPlay) {
    Folder f;
    f.Formation(0, 0, "Slot");
    f.Formation(1, 0, "Wing");
    f.Play(0, PLAY_RUN, 1, "Dive");
    f.Play(1, PLAY_RUN, 1, "Trap");
    // Shares its title with a play of the other formation, so the line's formation part has to
    // decide which one opens.
    f.Play(1, PLAY_PASS, 2, "Dive", [](playfile::PlayDoc& pd) { pd.players[9].receiver = 0; });
    // Queued before the command, which runs the dialog and waits for its result. The cast to a
    // reference throws if some other dialog turns up.
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<CPlayFileDialog&>(d);
        Choose(dlg.formationList(), "All Plays");
        Choose(dlg.playList(), "Dive <-> Wing");
        dlg.accept();
        return dlg.result();
    });
    f.view->OnCommand(ID_FILE_OPEN);
    ASSERT_NE(f.doc.play(), nullptr);
    EXPECT_EQ(f.doc.play()->number, 1);
    EXPECT_EQ(f.doc.play()->playNumber, 2);
    EXPECT_EQ(f.doc.play()->playType, PLAY_PASS);
    EXPECT_EQ(f.doc.title(), "Wing - Dive");

    // Cancel leaves the document alone.
    f.Answer(false);
    f.view->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(f.doc.title(), "Wing - Dive");
}

TEST(LoadDialog, DeletingAFormationRemovesItsPlaysOfEveryType) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Formation(1, 1, "Nickel");
    f.Play(0, PLAY_RUN, 1, "Dive");
    f.Play(0, PLAY_PASS, 2, "Bomb");
    // The type is a single character in the file name, counting on from 9 with letters: 20 becomes
    // K, so this play is "F000K003.PLY", formation 000 and play 003.
    f.Play(0, 20, 3, "Punt");
    f.Play(1, PLAY_DEFENSE, 1, "Blitz");
    CPlayFileDialog dlg(nullptr);
    Choose(dlg.formationList(), "Wing");
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& confirm = dynamic_cast<CDeleteDialog&>(d);
        EXPECT_EQ(confirm.message, "Are you sure you want to delete the formation 'Wing' and its associated plays?");
        // Refusing the confirmation must leave the formation's file in place; the same request is
        // accepted further down.
        confirm.reject();
        return confirm.result();
    });
    dlg.OnDeleteFormation();
    EXPECT_TRUE(f.Exists("F0000000.PLY"));
    f.Answer(true);
    dlg.OnDeleteFormation();
    for (const char* gone : {"F0000000.PLY", "F0001001.PLY", "F0002002.PLY", "F000K003.PLY"})
        EXPECT_FALSE(f.Exists(gone)) << gone;
    // The other formation's play has to survive, which shows that files are matched by formation
    // number.
    EXPECT_TRUE(f.Exists("F001A001.PLY"));
    EXPECT_EQ(Lines(dlg.formationList()), (QStringList{"All Plays", "Nickel"}));

    // Deleting a play from the All Plays listing names the line.
    Choose(dlg.formationList(), "All Plays");
    Choose(dlg.playList(), "Blitz <-> Nickel");
    EXPECT_TRUE(dlg.control(1171)->isEnabled());
    f.prompter.dialogs.push_back([](QDialog& d) {
        auto& confirm = dynamic_cast<CDeleteDialog&>(d);
        // Play titles can repeat between formations, so the question shows the whole line.
        EXPECT_EQ(confirm.message, "Are you sure you want to delete the play 'Blitz <-> Nickel'?");
        confirm.accept();
        return confirm.result();
    });
    dlg.OnDeletePlay();
    EXPECT_FALSE(f.Exists("F001A001.PLY"));
    EXPECT_TRUE(Lines(dlg.playList()).isEmpty());
}

TEST(LoadDialog, RenamingWritesTheTitleAndKeepsTitlesUnique) {
    Folder f;
    f.Formation(0, 0, "Wing");
    f.Formation(1, 0, "Slot");
    f.Play(0, PLAY_RUN, 1, "Dive");
    f.Play(0, PLAY_PASS, 2, "Bomb");
    // Kept to prove that a rename touches the title field and nothing behind it.
    const std::vector<uint8_t> before = f.Bytes("F0000000.PLY");
    CPlayFileDialog dlg(nullptr);
    Choose(dlg.formationList(), "Wing");
    // The longest title that fits: 15 letters and the closing zero fill the 16-byte field.
    f.Name("Fifteen Letters");  // 15 characters
    dlg.OnRenameFormation();
    const std::vector<uint8_t> after = f.Bytes("F0000000.PLY");
    ASSERT_EQ(after.size(), before.size());
    // The length is given explicitly because the comparison includes the closing zero, where a
    // plain literal would stop.
    EXPECT_EQ(std::string(after.begin(), after.begin() + 16), std::string("Fifteen Letters\0", 16));
    EXPECT_TRUE(std::equal(after.begin() + 16, after.end(), before.begin() + 16));
    EXPECT_EQ(Lines(dlg.formationList()), (QStringList{"All Plays", "Fifteen Letters", "Slot"}));

    // A title another formation holds is refused: that formation could no longer be told apart.
    f.Name("Slot");
    dlg.OnRenameFormation();
    ASSERT_EQ(f.prompter.messages.size(), 1u);
    EXPECT_EQ(f.Title("F0000000.PLY"), "Fifteen Letters");

    Choose(dlg.formationList(), "Fifteen Letters");
    Choose(dlg.playList(), "Dive");
    // "Bomb" is a pass and "Dive" a run, so titles must be unique among the formation's plays
    // across types.
    f.Name("Bomb");
    dlg.OnRenamePlay();
    EXPECT_EQ(f.prompter.messages.size(), 2u);
    EXPECT_EQ(f.Title("F0001001.PLY"), "Dive");
    f.Name("Draw");
    dlg.OnRenamePlay();
    EXPECT_EQ(f.Title("F0001001.PLY"), "Draw");
    // The list is rebuilt after the rename and again shows the titles in order.
    EXPECT_EQ(Lines(dlg.playList()), (QStringList{"Bomb", "Draw", "Edit Formation"}));
}

TEST(NewPlayDialog, OptionsFollowTheFormationsSide) {
    {
        Folder f;
        CNewPlayDialog empty(nullptr);
        // A play needs a formation, so OK is off while the folder has none.
        EXPECT_FALSE(empty.okButton()->isEnabled());
    }
    Folder f;
    f.Formation(0, 1, "Nickel");
    f.Formation(1, 0, "Wing");
    CNewPlayDialog dlg(nullptr);
    EXPECT_EQ(Lines(dlg.formationList()), (QStringList{"Nickel", "Wing"}));
    EXPECT_TRUE(dlg.okButton()->isEnabled());
    // The test does not show the dialog, so isVisible would be false either way; isHidden tells
    // whether the button itself was hidden. Nickel is on side 1, where run and pass do not apply.
    EXPECT_TRUE(dlg.runButton()->isHidden());
    dlg.accept();
    EXPECT_EQ(dlg.playType, PLAY_DEFENSE);
    // In a formation's file name the character after the number is its side, here 1, and the play
    // number is 000.
    EXPECT_EQ(dlg.fileName, "F0001000.PLY");
    Choose(dlg.formationList(), "Wing");
    EXPECT_FALSE(dlg.runButton()->isHidden());
    EXPECT_TRUE(dlg.runButton()->isChecked());
    // Each accept works out the type and file again from the current choice, so one dialog can
    // serve several cases.
    dlg.accept();
    EXPECT_EQ(dlg.playType, PLAY_RUN);
    dlg.passButton()->click();
    dlg.accept();
    EXPECT_EQ(dlg.playType, PLAY_PASS);
    EXPECT_EQ(dlg.fileName, "F0010000.PLY");
}

}  // namespace
