// Names of play files: "F", formation number, type digit, play number, ".PLY".
#pragma once
#include <QString>

QString MakeFormationFileName(int formation_number, int formation_type);
QString MakePlayFileName(int formation_number, int play_type, int play_number);
// A number in base-36 digits of the given width ("00A").
QString Base36Text(int number, int width);
