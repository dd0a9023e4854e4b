// Every message box and modal dialog of the editor runs through one prompter, so that tests can
// answer them without a person at the screen.
#pragma once
#include <QString>

class QDialog;
class QWidget;

// The answers to the question asked before unsaved changes would be lost.
enum class SaveChoice { Save, Discard, Cancel };

class Prompter {
public:
    virtual ~Prompter() = default;
    // A message with an OK button only.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // A question with Save, Discard and Cancel.
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& text) = 0;
    // Runs a modal dialog and returns its result (QDialog::Accepted or QDialog::Rejected).
    virtual int Exec(QDialog& dialog) = 0;
};

// The prompter in use: the one that shows real message boxes unless another was installed.
Prompter& prompter();
// Installs a prompter (null restores the interactive one). The caller keeps ownership.
void SetPrompter(Prompter* p);
