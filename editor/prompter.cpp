/*
 * Answers the editor's questions with real message boxes unless another prompter is installed.
 * Callers go through prompter(), which picks the installed one at each call, so a change takes
 * effect at the next question.
 */
#include "editor/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace {

class InteractivePrompter : public Prompter {
public:
    void Message(QWidget* parent, const QString& text) override {
        QMessageBox::warning(parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    }
    bool AskYesNo(QWidget* parent, const QString& text) override {
        return QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    SaveChoice AskSaveChanges(QWidget* parent, const QString& text) override {
        switch (QMessageBox::question(parent, QApplication::applicationDisplayName(), text,
                                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                      QMessageBox::Save)) {
            case QMessageBox::Save: return SaveChoice::Save;
            case QMessageBox::Discard: return SaveChoice::Discard;
            // Closing the box with Escape also lands here, so unsaved changes are not lost by
            // dismissing the question.
            default: return SaveChoice::Cancel;
        }
    }
    int Exec(QDialog& dialog) override { return dialog.exec(); }
};

InteractivePrompter interactive;
// Null selects the interactive prompter; an installed one must outlive its use, since just the
// pointer is kept.
Prompter* current = nullptr;

}  // namespace

Prompter& prompter() { return current ? *current : interactive; }

void SetPrompter(Prompter* p) { current = p; }
