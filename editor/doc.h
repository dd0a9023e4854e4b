// The document: at most one formation or one play, the ball spot, the gap-wait flag and the
// title shown in the frame.
#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "editor/model.h"

class QWidget;

class CChalkwright2Doc : public QObject {
    Q_OBJECT
public:
    CChalkwright2Doc();
    ~CChalkwright2Doc() override;

    CPlay* play() const { return play_.get(); }
    CFormation* formation() const { return formation_.get(); }
    // The play or the formation, whichever is loaded; null for an empty document.
    CFormation* current() const { return play_ ? play_.get() : formation_.get(); }
    bool IsEmpty() const { return !play_ && !formation_; }
    // The loaded object's formation type (a play's formation type); -1 when empty.
    int FormationType() const { return current() ? current()->type : -1; }

    // Gives the document a formation or a play, taken as unchanged.
    void SetFormation(std::unique_ptr<CFormation> f);
    void SetPlay(std::unique_ptr<CPlay> p);

    int32_t gapWait = 0;
    int32_t ballX = 0;
    int32_t ballY = 0;

    const QString& title() const { return title_; }
    // True when the formation or play differs from what it was when it was last opened, made or
    // saved: closing it, or replacing it by New or Open, would lose work.
    bool IsModified() const;
    // Takes the document as it stands as the one its file holds.
    void MarkSaved();
    void SetTitle(const QString& t);

    // Clears the formation and the play and titles the document "Untitled". The gap-wait flag
    // and the ball spot keep their values.
    bool OnNewDocument();
    // Titles the document after the loaded object: a formation's name, or for a play the title
    // stored in its formation's file, " - " and the play's name. False (title unchanged) when the
    // formation file cannot be read.
    bool UpdateDocTitle();

    // Loads a play file chosen in the catalogue: a formation, or a play of the formation whose
    // title is given. A file that cannot be read or that the codec refuses leaves the document
    // as it was; the reason is shown.
    bool OpenFile(const QString& file_name, const std::string& formation_title, const std::string& play_title);

    // New Formation, New Play and Open: each runs its dialog and, unless cancelled, replaces
    // what the document holds.
    void NewFormation();
    void NewPlay();
    void OnFileOpen();
    // Save and Save As. False when nothing was written.
    bool OnFileSave() { return SaveFile(false); }
    bool OnFileSaveAs() { return SaveFile(true); }
    bool SaveFile(bool save_as);
    // Where a save goes: the number and the name of the formation, or the play number and the
    // play name of the play, and whether the plays of the formation's number are to be adjusted
    // first.
    struct SaveTarget {
        int32_t number = -1;
        std::string name;
        bool resavePlays = false;
    };
    // Asks for a name and finds the number to save under, leaving the document as it is; false
    // when the save is to stop.
    bool ConfirmSaveTarget(SaveTarget* target);
    // Carries the loaded formation into every play file of its number; false when one failed.
    bool ResaveFormationPlays() { return formation_ && ResavePlaysOf(formation_->number); }

    // The window the document's messages belong to.
    QWidget* owner = nullptr;
    // Tells the views that the model changed.
    void UpdateAllViews() { emit changed(); }

signals:
    void changed();
    void titleChanged(const QString& title);

private:
    // Carries the loaded formation's players into every play file of a formation number.
    bool ResavePlaysOf(int32_t number);

    std::unique_ptr<CPlay> play_;
    std::unique_ptr<CFormation> formation_;
    QString title_;
    // The document as last opened, made or saved.
    std::unique_ptr<CPlay> savedPlay_;
    std::unique_ptr<CFormation> savedFormation_;
    int32_t savedGapWait_ = 0;
    int32_t savedBallX_ = 0;
    int32_t savedBallY_ = 0;
};
