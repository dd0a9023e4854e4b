/*
 * Creates a single QApplication on demand, leaves its deletion to googletest, and answers the
 * editor's prompts from queues that a test fills beforehand. A request is recorded first, then the
 * reply at the front of its queue is used up. An empty queue fails the test but still returns No,
 * Cancel or Rejected, so the editor code can run on. The remaining functions draw a view into an
 * image and build models from the default layout.
 */
#include "tests/editor/editor_fixture.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include "editor/playfile_io.h"
#include "editor/view.h"

namespace edtest {

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }
    static QApplication* app_;
};

QApplication* QtEnvironment::app_ = nullptr;
// QApplication keeps references to argc and argv, so both must outlive it and cannot be locals of
// EnsureApp.
int g_argc = 1;
char g_arg0[] = "test_editor";
char* g_argv[] = {g_arg0, nullptr};

// Runs during static initialisation, ahead of RUN_ALL_TESTS; googletest owns the environment and
// deletes it.
[[maybe_unused]] const bool registered = (::testing::AddGlobalTestEnvironment(new QtEnvironment), true);

}  // namespace

void EnsureApp() {
    if (!QApplication::instance()) {
        // Headless unless the caller chose a platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform variable must be set by now, since this constructor loads the platform
        // plugin.
        QtEnvironment::app_ = new QApplication(g_argc, g_argv);
        QApplication::setOrganizationName(QStringLiteral("Gridmoor98Tests"));
        QApplication::setApplicationName(QStringLiteral("Chalkwright2Tests"));
    }
}

bool ScriptedPrompter::AskYesNo(QWidget*, const QString& text) {
    questions.push_back(text);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    bool a = answers.front();
    answers.pop_front();
    return a;
}

SaveChoice ScriptedPrompter::AskSaveChanges(QWidget*, const QString& text) {
    saveQuestions.push_back(text);
    if (saveChoices.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return SaveChoice::Cancel;
    }
    const SaveChoice c = saveChoices.front();
    saveChoices.pop_front();
    return c;
}

int ScriptedPrompter::Exec(QDialog& dialog) {
    dialogTitles.push_back(dialog.windowTitle());
    if (dialogs.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a handler that opens a second dialog gets the next
    // entry, not itself.
    auto handler = std::move(dialogs.front());
    dialogs.pop_front();
    return handler(dialog);
}

QImage RenderField(CChalkwright2View& view, bool tags) {
    view.drawWidth = 601;
    view.drawHeight = 1201;
    view.positionTagsOn = tags;
    view.actionTagsOn = tags;
    QImage img(601, 1201, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    view.OnDraw(p, 1.0, 1.0, QPoint(0, 0));
    return img;
}

std::unique_ptr<CFormation> MakeFormation(int side) {
    auto f = std::make_unique<CFormation>();
    f->type = int16_t(side);
    f->players = FromFilePlayers(playfile::default_formation(side).players);
    return f;
}

std::unique_ptr<CPlay> MakePlay(int side, int play_type) {
    auto p = std::make_unique<CPlay>();
    p->type = int16_t(side);
    p->playType = int16_t(play_type);
    p->players = FromFilePlayers(playfile::default_formation(side).players);
    return p;
}

}  // namespace edtest
