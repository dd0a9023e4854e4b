// The small modal dialogs: names, confirmations, types, actions, receivers, categories, the grid
// step and the play information. The caller passes the current values to the constructor, runs
// the dialog through the prompter and, after OK, reads the members.
#pragma once
#include <QDialog>
#include <QMap>
#include <cstdint>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the dialogs share: OK and Cancel, and their controls by number.
class CEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CEditorDialog(QWidget* parent, const QString& caption);
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QAbstractButton* button(int id) const { return buttons_.value(id, nullptr); }

protected:
    // A push-like choice button with its control number.
    QPushButton* AddChoice(int id, const QString& text);
    QPushButton* ok_;
    QPushButton* cancel_;
    QMap<int, QAbstractButton*> buttons_;
};

class CRenameDialog : public CEditorDialog {
    Q_OBJECT
public:
    CRenameDialog(QWidget* parent, const QString& name);
    QString name;
    QLineEdit* edit() const { return edit_; }
    void accept() override;

private:
    QLineEdit* edit_;
};

// A Yes/No confirmation with a prepared message: Yes is OK, No is Cancel.
class CConfirmDialog : public CEditorDialog {
    Q_OBJECT
public:
    CConfirmDialog(QWidget* parent, const QString& caption, const QString& message);
    QString message;
};

class COverwriteDialog : public CConfirmDialog {
    Q_OBJECT
public:
    COverwriteDialog(QWidget* parent, const QString& text)
        : CConfirmDialog(parent, QStringLiteral("Overwrite existing file"), text) {}
};

class CDeleteDialog : public CConfirmDialog {
    Q_OBJECT
public:
    CDeleteDialog(QWidget* parent, const QString& text) : CConfirmDialog(parent, QStringLiteral("Delete..."), text) {}
};

class CNewFormationDialog : public CEditorDialog {
    Q_OBJECT
public:
    explicit CNewFormationDialog(QWidget* parent);
    int32_t formationType = 0;
    void accept() override;
};

struct CPlayerTypeDialogChoice {
    int id;
    const char* text;
    int type;
};

// The two player-type dialogs differ in their buttons and in the order OK tests them.
class CPlayerTypeDialog : public CEditorDialog {
    Q_OBJECT
public:
    int32_t playerType;
    void accept() override;

protected:
    using Choice = CPlayerTypeDialogChoice;
    CPlayerTypeDialog(QWidget* parent, const QString& caption, const Choice* choices, int n, const int* ok_order,
                      int32_t current);
    QMap<int, int> idOfType_;
    std::vector<int> okOrder_;
};

class COffensivePlayerTypeDialog : public CPlayerTypeDialog {
    Q_OBJECT
public:
    COffensivePlayerTypeDialog(QWidget* parent, int32_t current);
};

class CDefensivePlayerTypeDialog : public CPlayerTypeDialog {
    Q_OBJECT
public:
    CDefensivePlayerTypeDialog(QWidget* parent, int32_t current);
};

// The offensive action dialog's enable flags.
struct OffensiveActionFlags {
    int32_t lookForBall = 1, waitForBall = 1, handOff = 1, inMotion = 1, block = 1, moveToPoint = 1, drop = 1;
};
struct DefensiveActionFlags {
    int32_t defend = 1, attack = 1, blitz = 1, moveToPoint = 1;
};

class CActionDialog : public CEditorDialog {
    Q_OBJECT
public:
    int16_t action;
    int16_t speed;
    void accept() override;

protected:
    CActionDialog(QWidget* parent, int16_t action, int16_t speed);
    // Builds the action buttons, then selects the current action and speed.
    void AddActions(const int (*rows)[2], const char* const* texts, int n);
    void SelectCurrent();
    // Deselects (when asked) and disables the buttons of a cleared flag.
    void ClearGroup(std::initializer_list<int> actions, bool deselect);
    QButtonGroup* actions_;
    QButtonGroup* speeds_;
    QMap<int, int> idOfAction_;
    std::vector<int> okOrder_;
};

class COffensiveActionDialog : public CActionDialog {
    Q_OBJECT
public:
    COffensiveActionDialog(QWidget* parent, int16_t action, int16_t speed, const OffensiveActionFlags& flags);
    OffensiveActionFlags flags;
};

class CDefensiveActionDialog : public CActionDialog {
    Q_OBJECT
public:
    CDefensiveActionDialog(QWidget* parent, int16_t action, int16_t speed, const DefensiveActionFlags& flags);
    DefensiveActionFlags flags;
};

class CReceiverIndexDialog : public CEditorDialog {
    Q_OBJECT
public:
    CReceiverIndexDialog(QWidget* parent, const uint8_t available[3], uint8_t index);
    uint8_t available[3];
    uint8_t index;
    void accept() override;
};

class CCategoryDialog : public CEditorDialog {
    Q_OBJECT
public:
    int32_t categoryBits;
    void accept() override;

protected:
    CCategoryDialog(QWidget* parent, const QString& caption, const int (*boxes)[2], const char* const* texts,
                    int32_t bits);
    QMap<int, int> bitOfId_;
};

class COffenseCategoryDialog : public CCategoryDialog {
    Q_OBJECT
public:
    COffenseCategoryDialog(QWidget* parent, int32_t bits);
};

class CDefenseCategoryDialog : public CCategoryDialog {
    Q_OBJECT
public:
    CDefenseCategoryDialog(QWidget* parent, int32_t bits);
};

class CGridSnapDialog : public CEditorDialog {
    Q_OBJECT
public:
    CGridSnapDialog(QWidget* parent, int32_t snap);
    int32_t gridSnap;
    QSpinBox* spin() const { return spin_; }
    void accept() override;

private:
    QSpinBox* spin_;
};

class CPlayInfoDialog : public CEditorDialog {
    Q_OBJECT
public:
    CPlayInfoDialog(QWidget* parent, const QString& formation_name, const QString& play_name, int32_t formation_type,
                    int32_t play_type);
    QString formationName, playName;
    int32_t formationType, playType;
    QLineEdit* field(int id) const { return fields_.value(id, nullptr); }

private:
    QMap<int, QLineEdit*> fields_;
};
