/*
 * Builds small modal dialogs from a caption, some controls and a shared OK/Cancel row, and turns
 * the typed or checked state back into plain values. A constructor takes the current values,
 * creates its controls and asks for the OK/Cancel row last, because that step also fixes the tab
 * order from the controls that exist by then. Choice buttons are registered under control numbers,
 * and maps or button-group ids link them to the values they stand for. Where a dialog returns a
 * value, its accept writes the result members before closing; Cancel leaves them as they were.
 */
#include "editor/dialogs.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "playfile/playfile.h"

namespace {

// Turns a null text into an empty string, so a lookup that yields null shows as a blank label or
// field.
QString Text(const char* s) { return QString::fromLatin1(s ? s : ""); }

// Checks or clears a button of an exclusive group.
void SetChecked(QAbstractButton* b, bool on) {
    // Qt ignores setChecked(false) on the checked button of an exclusive group. Exclusivity is
    // therefore lifted for the moment of clearing and then restored, which leaves the group with
    // nothing checked. A button without a group gives a null `g` and is simply set.
    QButtonGroup* g = b->group();
    const bool exclusive = g && g->exclusive();
    if (exclusive && !on) g->setExclusive(false);
    b->setChecked(on);
    if (exclusive && !on) g->setExclusive(true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CEditorDialog::CEditorDialog(QWidget* parent, const QString& caption) : QDialog(parent) {
    setWindowTitle(caption);
    setModal(true);
    // Both buttons exist before any control of a derived dialog, but they are placed only when
    // OkCancelRow is called. Until then they belong to no layout.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    ok_->setDefault(true);
    // accept is virtual, so connecting the base method still runs the derived dialog's override
    // when OK is clicked.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Creates the button and registers it under its number, nothing more: the caller adds it to a
// layout, and to a button group if the choices exclude each other. Numbers must be unique within
// one dialog, since a second insert would replace the first entry.
QPushButton* CEditorDialog::AddChoice(int id, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setCheckable(true);
    buttons_.insert(id, b);
    return b;
}

// OK and Cancel come last in the tab order, after the dialog's own controls, so that the keyboard
// starts in the first of those controls.
static void ButtonsLastInTabOrder(CEditorDialog* d) {
    // Links each focusable control to the one before it. findChildren also descends into group
    // boxes, so the buttons inside them are included.
    QWidget* prev = nullptr;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        // Labels and plain group boxes take no Tab focus and are left out of the chain.
        if (w == d->okButton() || w == d->cancelButton() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;  // a spin box's own edit
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
    // `prev` is still null when the dialog has no focusable control of its own, as in
    // CConfirmDialog; then only OK and Cancel are linked.
    if (prev) QWidget::setTabOrder(prev, d->okButton());
    QWidget::setTabOrder(d->okButton(), d->cancelButton());
}

// Call this after all other controls have been created: a control added later would miss the tab
// chain set up here. The returned row has no parent yet, and the caller's addLayout takes
// ownership of it.
static QHBoxLayout* OkCancelRow(CEditorDialog* d) {
    ButtonsLastInTabOrder(d);
    auto* row = new QHBoxLayout;
    // The stretch takes up the spare width and pushes both buttons to the right edge.
    row->addStretch(1);
    row->addWidget(d->okButton());
    row->addWidget(d->cancelButton());
    return row;
}

// ---------------------------------------------------------------------------------------------

CRenameDialog::CRenameDialog(QWidget* parent, const QString& initial)
    : CEditorDialog(parent, QStringLiteral("Dialog")), name(initial) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("1165"));
    // The limit also cuts the initial text: a 20-character name shows only its first 15. `name`
    // itself keeps the full text until OK stores the edit's content.
    edit_->setMaxLength(15);
    edit_->setText(name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter a new name:"), this));
    layout->addWidget(edit_);
    layout->addLayout(OkCancelRow(this));
    // OK is enabled only while the edit holds text. textChanged fires only on a change, so the
    // function is also called once by hand below to cover a name that is empty from the start.
    auto update_ok = [this] { ok_->setEnabled(!edit_->text().isEmpty()); };
    connect(edit_, &QLineEdit::textChanged, this, update_ok);
    update_ok();
    // The keyboard starts in the name, with a name given at the start selected so that typing
    // replaces it.
    edit_->selectAll();
    edit_->setFocus();
}

void CRenameDialog::accept() {
    // Guards calls that do not come through the OK button, which is disabled in this state. The
    // dialog stays open and `name` is unchanged.
    if (edit_->text().isEmpty()) return;
    name = edit_->text();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CConfirmDialog::CConfirmDialog(QWidget* parent, const QString& caption, const QString& text)
    : CEditorDialog(parent, caption), message(text) {
    // Only the labels change; the buttons keep their accept and reject connections. Yes remains
    // the default button, so Enter confirms unless the focus has moved to No.
    ok_->setText(QStringLiteral("&Yes"));
    cancel_->setText(QStringLiteral("&No"));
    auto* label = new QLabel(message, this);
    label->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow, tall block; the minimum width prevents that.
    label->setMinimumWidth(280);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(OkCancelRow(this));
}

// ---------------------------------------------------------------------------------------------

CNewFormationDialog::CNewFormationDialog(QWidget* parent) : CEditorDialog(parent, QStringLiteral("New Formation...")) {
    auto* frame = new QGroupBox(QStringLiteral("Type"), this);
    auto* group = new QButtonGroup(this);
    auto* inner = new QVBoxLayout(frame);
    // The group is exclusive by default, so checking one type unchecks the other.
    for (auto [id, text] : {std::pair{1002, "Offensive"}, std::pair{1003, "Defensive"}}) {
        QPushButton* b = AddChoice(id, QString::fromLatin1(text));
        group->addButton(b);
        inner->addWidget(b);
    }
    // Starting with one button checked means the group is never without a choice, which accept
    // relies on.
    buttons_[1002]->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(OkCancelRow(this));
}

void CNewFormationDialog::accept() {
    // One of the two buttons is always checked, so testing 1003 is enough: checked gives 1,
    // otherwise 1002 is checked and the result is 0.
    formationType = buttons_[1003]->isChecked() ? 1 : 0;
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CPlayerTypeDialog::CPlayerTypeDialog(QWidget* parent, const QString& caption, const Choice* choices, int n,
                                     const int* ok_order, int32_t current)
    : CEditorDialog(parent, caption), playerType(current), okOrder_(ok_order, ok_order + n) {
    // `choices` and `ok_order` must both hold `n` entries. The order was copied into okOrder_
    // above, and the loop below copies what it needs from the choices.
    auto* frame = new QGroupBox(QStringLiteral("Type"), this);
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < n; ++i) {
        QPushButton* b = AddChoice(choices[i].id, QString::fromLatin1(choices[i].text));
        group->addButton(b);
        // Fills columns of four from top to bottom: entry 5 goes to row 1, column 1.
        grid->addWidget(b, i % 4, i / 4);
        idOfType_.insert(choices[i].type, choices[i].id);
    }
    // A current type that is not among the choices leaves every button unchecked. The test also
    // keeps operator[] from inserting an entry for it.
    if (idOfType_.contains(current)) buttons_[idOfType_[current]]->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(OkCancelRow(this));
}

void CPlayerTypeDialog::accept() {
    // The group is exclusive, so at most one button matches. With none checked, playerType keeps
    // the value given to the constructor. Every type in okOrder_ must also be among the choices,
    // because a missing one would look up a null button.
    for (int type : okOrder_)
        if (buttons_[idOfType_[type]]->isChecked()) {
            playerType = type;
            break;
        }
    QDialog::accept();
}

namespace {
// Each row holds control number, label and type value, in the order the grid shows them: types 0
// to 3 fill the first column, 4 to 7 the second.
const CPlayerTypeDialogChoice kOffenceTypes[8] = {
    {1037, "Quarterback", 0}, {1038, "Halfback", 1}, {1039, "Fullback", 2},        {1040, "Wide Receiver", 3},
    {1041, "Tight End", 4},   {1042, "Center", 5},   {1044, "Offensive Guard", 6}, {1045, "Offensive Tackle", 7}};
// Must list each type of the table above exactly once; a type left out could be checked but would
// not be returned.
const int kOffenceTypeOrder[8] = {0, 1, 2, 3, 4, 5, 7, 6};
const CPlayerTypeDialogChoice kDefenceTypes[5] = {{1074, "Safety", 10},
                                                  {1075, "Linebacker", 11},
                                                  {1076, "Defensive End", 12},
                                                  {1077, "Defensive Tackle", 13},
                                                  {1078, "Cornerback", 14}};
// Same rule as for the offence order, with types 10 to 14.
const int kDefenceTypeOrder[5] = {12, 13, 14, 11, 10};
}  // namespace

COffensivePlayerTypeDialog::COffensivePlayerTypeDialog(QWidget* parent, int32_t current)
    : CPlayerTypeDialog(parent, QStringLiteral("Offensive Player Type"), kOffenceTypes, 8, kOffenceTypeOrder, current) {
}

CDefensivePlayerTypeDialog::CDefensivePlayerTypeDialog(QWidget* parent, int32_t current)
    : CPlayerTypeDialog(parent, QStringLiteral("Defensive Player Type"), kDefenceTypes, 5, kDefenceTypeOrder, current) {
}

// ---------------------------------------------------------------------------------------------

CActionDialog::CActionDialog(QWidget* parent, int16_t a, int16_t s)
    : CEditorDialog(parent, QStringLiteral("Player Action")), action(a), speed(s) {
    // Derived constructors fill these groups in a fixed sequence: AddActions, then okOrder_, then
    // SelectCurrent, then ClearGroup for each flag that is off.
    actions_ = new QButtonGroup(this);
    speeds_ = new QButtonGroup(this);
}

// Each row pairs a control number with an action number. buttons_ is keyed by the first and the
// button group by the second, so the rest of the class can work with action numbers alone.
void CActionDialog::AddActions(const int (*rows)[2], const char* const* texts, int n) {
    auto* speed_frame = new QGroupBox(QStringLiteral("Speed"), this);
    auto* speed_row = new QHBoxLayout(speed_frame);
    for (auto [id, value] : {std::pair{1135, 1}, std::pair{1134, 2}, std::pair{1133, 3}}) {
        QPushButton* b = AddChoice(id, Text(playfile_speed_text(value)));
        // The speed is the button's id within the group, so checkedId returns the speed directly.
        speeds_->addButton(b, value);
        speed_row->addWidget(b);
    }
    auto* action_frame = new QGroupBox(QStringLiteral("Action"), this);
    auto* grid = new QGridLayout(action_frame);
    // Rounded up so that two columns are enough: 12 actions give 6 rows, 9 give 5 rows with the
    // last 4 in the second column.
    const int per_column = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        QPushButton* b = AddChoice(rows[i][0], QString::fromLatin1(texts[i]));
        actions_->addButton(b, rows[i][1]);
        idOfAction_.insert(rows[i][1], rows[i][0]);
        grid->addWidget(b, i % per_column, i / per_column);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(speed_frame);
    layout->addWidget(action_frame);
    layout->addLayout(OkCancelRow(this));
}

void CActionDialog::SelectCurrent() {
    // button() returns null for a number without a button. Nothing is then checked, and accept
    // keeps the original value.
    if (QAbstractButton* b = actions_->button(action)) b->setChecked(true);
    if (QAbstractButton* b = speeds_->button(speed)) b->setChecked(true);
}

// Takes action numbers, not control numbers. With `deselect` off, a checked button stays checked
// while disabled, so OK still returns it unless another action is picked.
void CActionDialog::ClearGroup(std::initializer_list<int> group, bool deselect) {
    for (int a : group) {
        QAbstractButton* b = actions_->button(a);
        if (!b) continue;
        // Needs the helper because actions_ is exclusive and would refuse a plain uncheck.
        if (deselect) SetChecked(b, false);
        b->setEnabled(false);
    }
}

void CActionDialog::accept() {
    // If no button is checked, `action` stays as constructed. For example, action 6 with the block
    // flag off is deselected, and OK without a new choice still returns 6.
    for (int a : okOrder_) {
        QAbstractButton* b = actions_->button(a);
        if (b && b->isChecked()) {
            action = int16_t(a);
            break;
        }
    }
    // checkedId is -1 when no speed is checked; the real speeds are 1 to 3.
    if (speeds_->checkedId() > 0) speed = int16_t(speeds_->checkedId());
    QDialog::accept();
}

COffensiveActionDialog::COffensiveActionDialog(QWidget* parent, int16_t a, int16_t s, const OffensiveActionFlags& f)
    : CActionDialog(parent, a, s), flags(f) {
    // The rows are in display order, not in numeric order: actions 11 and 12 follow 3, and there
    // is no action 4.
    static const int rows[12][2] = {{1157, 1}, {1158, 2}, {1159, 3}, {1083, 11}, {1089, 12}, {1161, 5},
                                    {1156, 6}, {1091, 7}, {1092, 8}, {1160, 10}, {1145, 9},  {1162, 13}};
    const char* texts[12];
    for (int i = 0; i < 12; ++i) texts[i] = playfile_action_dialog_text(rows[i][1]);
    AddActions(rows, texts, 12);
    okOrder_ = {1, 2, 3, 11, 5, 6, 7, 8, 9, 10, 12, 13};
    // Must come after AddActions, which creates the buttons, and before the clearing below, which
    // may have to deselect the current action.
    SelectCurrent();
    // Each action belongs to exactly one flag, so with all flags off every action button is
    // disabled. The speed buttons are not affected.
    if (!flags.lookForBall) ClearGroup({1}, true);
    if (!flags.waitForBall) ClearGroup({2}, true);
    if (!flags.handOff) ClearGroup({3, 11, 12}, true);
    if (!flags.inMotion) ClearGroup({5}, true);
    if (!flags.block) ClearGroup({6, 7, 8, 10}, true);
    if (!flags.moveToPoint) ClearGroup({9}, true);
    if (!flags.drop) ClearGroup({13}, true);
}

CDefensiveActionDialog::CDefensiveActionDialog(QWidget* parent, int16_t a, int16_t s, const DefensiveActionFlags& f)
    : CActionDialog(parent, a, s), flags(f) {
    static const int rows[9][2] = {{1146, 100}, {1147, 101}, {1150, 102}, {1151, 103}, {1152, 104},
                                   {1153, 105}, {1154, 106}, {1083, 107}, {1145, 108}};
    const char* texts[9];
    for (int i = 0; i < 9; ++i) texts[i] = playfile_action_dialog_text(rows[i][1]);
    AddActions(rows, texts, 9);
    okOrder_ = {100, 101, 102, 103, 104, 105, 106, 107, 108};
    SelectCurrent();
    // Unlike the offensive dialog, this one leaves the current action checked: action 105 with
    // `attack` off appears disabled but selected, and OK returns 105 if nothing else is chosen.
    if (!flags.defend) ClearGroup({100, 101, 102, 103}, false);
    if (!flags.attack) ClearGroup({104, 105, 106}, false);
    if (!flags.blitz) ClearGroup({107}, false);
    if (!flags.moveToPoint) ClearGroup({108}, false);
}

// ---------------------------------------------------------------------------------------------

CReceiverIndexDialog::CReceiverIndexDialog(QWidget* parent, const uint8_t avail[3], uint8_t current)
    : CEditorDialog(parent, QStringLiteral("Change Receiver Index")), index(current) {
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        available[i] = avail[i];
        QPushButton* b = AddChoice(2000 + i, Text(playfile_receiver_text(i)));
        b->setEnabled(available[i] != 0);
        // Set before the handler is connected. For button 0 the handler would otherwise run while
        // buttons 1 and 2 do not exist yet and look up null pointers.
        b->setChecked(current == i);
        row->addWidget(b);
        // At most one box is ticked: ticking one clears the others.
        connect(b, &QPushButton::toggled, this, [this, i](bool on) {
            // Unticking is ignored, so clearing the other boxes does not set off further clearing.
            // It also allows no box at all to be ticked, which an exclusive button group would
            // prevent.
            if (!on) return;
            for (int j = 0; j < 3; ++j)
                if (j != i) buttons_[2000 + j]->setChecked(false);
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(OkCancelRow(this));
}

void CReceiverIndexDialog::accept() {
    // The default result when no box is ticked. A current receiver that is unavailable stays
    // ticked though disabled, and is returned unless another is chosen.
    index = RECV_NONE;
    for (int i = 0; i < 3; ++i)
        if (buttons_[2000 + i]->isChecked()) {
            index = uint8_t(i);
            break;
        }
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CCategoryDialog::CCategoryDialog(QWidget* parent, const QString& caption, const int (*boxes)[2],
                                 const char* const* texts, int32_t bits)
    : CEditorDialog(parent, caption), categoryBits(bits) {
    // Each row pairs a control number with a bit position, and `boxes` and `texts` must hold at
    // least CATEGORY_DIALOG_BITS entries. There is no button group, so any combination can be
    // ticked.
    auto* column = new QVBoxLayout;
    for (int i = 0; i < CATEGORY_DIALOG_BITS; ++i) {
        QPushButton* b = AddChoice(boxes[i][0], QString::fromLatin1(texts[i]));
        // For bits = 5 (binary 101) the boxes for bits 0 and 2 start ticked.
        b->setChecked((bits >> boxes[i][1]) & 1);
        bitOfId_.insert(boxes[i][0], boxes[i][1]);
        column->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(column);
    layout->addLayout(OkCancelRow(this));
}

void CCategoryDialog::accept() {
    // The value is rebuilt from zero, so only bits that have a box can be set. Boxes for bits 1
    // and 3 give 2 | 8 = 10.
    int32_t bits = 0;
    for (auto it = bitOfId_.begin(); it != bitOfId_.end(); ++it)
        if (buttons_[it.key()]->isChecked()) bits |= 1 << it.value();
    categoryBits = bits;
    QDialog::accept();
}

namespace {
// Control number and bit. The numbers have gaps, so the bit cannot be computed from them.
const int kOffenceBoxes[5][2] = {{1184, 0}, {1183, 1}, {1187, 2}, {1189, 3}, {1191, 4}};
const int kDefenceBoxes[5][2] = {{1133, 0}, {1134, 1}, {1136, 2}, {1138, 3}, {1141, 4}};
// Filled once during static initialisation. Entry i must describe the bit in row i of the boxes,
// since the dialog pairs them by index.
const char* const kOffenceTexts[5] = {playfile_offence_category_text(0), playfile_offence_category_text(1),
                                      playfile_offence_category_text(2), playfile_offence_category_text(3),
                                      playfile_offence_category_text(4)};
const char* const kDefenceTexts[5] = {playfile_defence_category_text(0), playfile_defence_category_text(1),
                                      playfile_defence_category_text(2), playfile_defence_category_text(3),
                                      playfile_defence_category_text(4)};
}  // namespace

COffenseCategoryDialog::COffenseCategoryDialog(QWidget* parent, int32_t bits)
    : CCategoryDialog(parent, QStringLiteral("Offense Play Category"), kOffenceBoxes, kOffenceTexts, bits) {}

CDefenseCategoryDialog::CDefenseCategoryDialog(QWidget* parent, int32_t bits)
    : CCategoryDialog(parent, QStringLiteral("Defense Play Category"), kDefenceBoxes, kDefenceTexts, bits) {}

// ---------------------------------------------------------------------------------------------

CGridSnapDialog::CGridSnapDialog(QWidget* parent, int32_t snap)
    : CEditorDialog(parent, QStringLiteral("Change Grid Snap")), gridSnap(snap) {
    spin_ = new QSpinBox(this);
    spin_->setObjectName(QStringLiteral("1122"));
    // setValue clamps to this range: a snap of 0 shows as 1 and 50 shows as 30. gridSnap keeps the
    // value passed in until OK replaces it with the one shown.
    spin_->setRange(1, 30);
    spin_->setValue(snap);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Grid Snap Value:"), this));
    row->addWidget(spin_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(OkCancelRow(this));
    spin_->setFocus();
}

void CGridSnapDialog::accept() {
    gridSnap = spin_->value();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

CPlayInfoDialog::CPlayInfoDialog(QWidget* parent, const QString& formation_name, const QString& play_name,
                                 int32_t formation_type, int32_t play_type)
    : CEditorDialog(parent, QStringLiteral("Play information")),
      formationName(formation_name),
      playName(play_name),
      formationType(formation_type),
      playType(play_type) {
    auto* form = new QFormLayout;
    // Adds one labelled, read-only row and registers it by number for field(). Read-only edits can
    // still take the focus, so their text can be selected and copied.
    auto add = [&](int id, const char* label, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setReadOnly(true);
        e->setObjectName(QString::number(id));
        fields_.insert(id, e);
        form->addRow(QString::fromLatin1(label), e);
    };
    add(1129, "Formation Name:", formationName);
    add(1130, "Play Name:", playName);
    // The two type numbers are shown as words. This dialog has no accept of its own, so OK and
    // Cancel both leave its members unchanged.
    add(1131, "Formation type:", Text(playfile_formation_type_text(formationType)));
    add(1132, "Play Type:", Text(playfile_play_type_text(playType)));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(this));
}
