// Shared pieces of the editor tests: one Qt application for the whole run, a prompter that
// answers message boxes and dialogs from a script, and small model builders.
#pragma once
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "editor/model.h"
#include "editor/prompter.h"

class CChalkwright2View;

namespace edtest {

// Makes sure a QApplication exists (offscreen under CTest).
void EnsureApp();

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { SetPrompter(this); }
    ~ScriptedPrompter() override { SetPrompter(nullptr); }

    std::vector<QString> messages;                     // every message shown
    std::vector<QString> questions;                    // every yes/no question asked
    std::vector<QString> dialogTitles;                 // every dialog run, by window title
    std::deque<bool> answers;                          // answers to questions, in order
    std::vector<QString> saveQuestions;                // every save-discard-cancel question asked
    std::deque<SaveChoice> saveChoices;                // answers to those, in order
    std::deque<std::function<int(QDialog&)>> dialogs;  // handlers of dialogs, in order

    void Message(QWidget*, const QString& text) override { messages.push_back(text); }
    bool AskYesNo(QWidget*, const QString& text) override;
    SaveChoice AskSaveChanges(QWidget*, const QString& text) override;
    int Exec(QDialog& dialog) override;
};

// Draws a view's document at one pixel per logical unit with the field 601 by 1201 units, so a
// field point (x, y) lies at pixel (300 - y, x + 600). Tags are left out unless asked for.
QImage RenderField(CChalkwright2View& view, bool tags = false);
inline QColor FieldPixel(const QImage& img, int x, int y) { return img.pixelColor(300 - y, x + 600); }

// A formation of the built-in layout for a side (0 offence, 1 defence), ball at (0, 0).
std::unique_ptr<CFormation> MakeFormation(int side);
// A play on that layout: every player has only its start and end entries.
std::unique_ptr<CPlay> MakePlay(int side, int play_type);

}  // namespace edtest
