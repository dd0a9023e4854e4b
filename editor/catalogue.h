// The catalogue: the load dialog (open, delete and rename formations and plays) and the New Play
// dialog. Both read the working folder's play files afresh every time they fill a list.
#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;

class CFormationEntry {
public:
    int32_t number = 0;
    std::string title;
    QString fileName;
    int32_t type = 0;
};

class CPlayEntry {
public:
    int32_t formationNumber = 0;
    int32_t playNumber = 0;
    std::string title;
    QString fileName;
    int32_t playType = 0;
};

// A file named like a play file whose title could not be read, and why.
struct UnreadableFile {
    QString name;
    QString reason;
};
using UnreadableFiles = std::vector<UnreadableFile>;

// Reads the formation files of the working folder: every readable one becomes an entry, every
// other one is added to `unreadable`.
void ScanFormations(std::vector<CFormationEntry>* out, UnreadableFiles* unreadable);
// Reads the play files of one formation (any play type), as above.
void ScanPlays(int32_t formation_number, std::vector<CPlayEntry>* out, UnreadableFiles* unreadable);
// One message naming the files, each with its reason.
QString UnreadableText(const UnreadableFiles& files);
// Inserts a line into a list kept sorted the way the catalogue sorts (case ignored); returns its row.
int InsertSorted(QComboBox* box, const QString& line);
int InsertSorted(QListWidget* list, const QString& line);

class CPlayFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPlayFileDialog(QWidget* parent);

    // The results read by Open after OK; an empty file name means nothing was chosen.
    QString fileName;
    std::string playTitle;
    std::string formationTitle;
    std::vector<CFormationEntry> formations;
    std::vector<CPlayEntry> plays;

    QComboBox* formationList() const { return formationList_; }
    QListWidget* playList() const { return playList_; }
    QPushButton* control(int id) const;
    QPushButton* okButton() const { return ok_; }

    void FillFormationList();
    void FillPlayList();
    void OnPlaySelection();
    void OnDeleteFormation();
    void OnRenameFormation();
    void OnDeletePlay();
    void OnRenamePlay();
    void accept() override;

private:
    const CFormationEntry* ChosenFormation() const;
    bool AllPlaysChosen() const;
    // Names in one message the unreadable files found since the last report that this dialog has
    // not named yet.
    void Report();
    UnreadableFiles pending_;
    QStringList reported_;
    // The play the selected line stands for; null when none.
    const CPlayEntry* SelectedPlay(const CFormationEntry** formation = nullptr) const;

    QComboBox* formationList_;
    QListWidget* playList_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* deleteFormation_;
    QPushButton* renameFormation_;
    QPushButton* deletePlay_;
    QPushButton* renamePlay_;
};

class CNewPlayDialog : public QDialog {
    Q_OBJECT
public:
    explicit CNewPlayDialog(QWidget* parent);

    QString fileName;
    int32_t playType = 0;
    std::vector<CFormationEntry> formations;

    QComboBox* formationList() const { return formationList_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* passButton() const { return pass_; }
    QPushButton* okButton() const { return ok_; }
    void OnSelection();
    void accept() override;

private:
    const CFormationEntry* ChosenFormation() const;
    QComboBox* formationList_;
    QPushButton* run_;
    QPushButton* pass_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Texts of the catalogue's lists.
extern const char* const kAllPlays;       // "All Plays"
extern const char* const kEditFormation;  // "Edit Formation"
extern const char* const kPlayJoin;       // " <-> "

// Title lookups shared by saving and renaming. Each returns the file name of the first play file
// with that title (byte for byte), an empty name when there is none; `except` is skipped. False
// (reason shown) when a file could not be read.
bool FindFormationTitled(QWidget* owner, const std::string& title, const QString& except, QString* found);
bool FindPlayTitled(QWidget* owner, int32_t formation_number, const std::string& title, const QString& except,
                    QString* found);
// The lowest number that no file uses (plays from 1, since 000 names the formation's own file),
// or -1 (after a message) when every three-digit number is
// taken.
int32_t FreeFormationNumber(QWidget* owner);
int32_t FreePlayNumber(QWidget* owner, int32_t formation_number);
// Writes a new title over the first 16 bytes of a play file. False (reason shown) on failure.
bool WritePlayFileTitle(QWidget* owner, const QString& file, const std::string& title);
