// The editor's own pictures, kept as resources.
#pragma once
#include <QIcon>
#include <QImage>

// The values index LoadPicture's name table, and Digit0 to Digit5 must stay consecutive because
// the view adds a digit to Digit0.
enum class Picture {
    Ball,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Triangle,
    ToolNewFormation,
    ToolNewPlay,
    ToolOpen,
    ToolSave,
    ToolPrint,
    ToolAbout,
    ToolCategory,
    IconApp,
    IconDoc,
};

QImage LoadPicture(Picture which);
QIcon PictureIcon(Picture which);
