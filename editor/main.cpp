/*
 * Starts the editor and enters the event loop only if InitInstance accepts the arguments.
 */
#include <QApplication>

#include "editor/app.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    CChalkwright2App app;
    QStringList args = QApplication::arguments();
    args.removeFirst();
    if (!app.InitInstance(args)) return 0;
    return QApplication::exec();
}
