/*
 * Loads a picture by using its enum value as an index into a table of resource names, after
 * registering the resources on the first load.
 */
#include "editor/pictures.h"

#include <QPixmap>

static void InitPictureResources() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(pictures);
        done = true;
    }
}

QImage LoadPicture(Picture which) {
    InitPictureResources();
    // The order must match Picture: Digit0 has value 1 and so loads digit0.xpm.
    static const char* const names[] = {
        "ball",          "digit0",     "digit1",
        "digit2",        "digit3",     "digit4",
        "digit5",        "triangle",   "tool_new_formation",
        "tool_new_play", "tool_open",  "tool_save",
        "tool_print",    "tool_about", "tool_category",
        "icon_app",      "icon_doc",
    };
    return QImage(QStringLiteral(":/pictures/%1.xpm").arg(QLatin1String(names[int(which)])));
}

QIcon PictureIcon(Picture which) { return QIcon(QPixmap::fromImage(LoadPicture(which))); }
