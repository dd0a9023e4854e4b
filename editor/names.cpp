/*
 * Has the playfile library write each name into a local buffer and returns a QString copy of it; a
 * formation's name is made with play number 0.
 */
#include "editor/names.h"

#include "playfile/playfile.h"

QString MakeFormationFileName(int formation_number, int formation_type) {
    char name[16];
    playfile_make_name(formation_number, formation_type, 0, name);
    return QString::fromLatin1(name);
}

QString MakePlayFileName(int formation_number, int play_type, int play_number) {
    char name[16];
    playfile_make_name(formation_number, play_type, play_number, name);
    return QString::fromLatin1(name);
}

QString Base36Text(int number, int width) {
    char digits[8];
    NumberToBase36(number, width, digits);
    return QString::fromLatin1(digits);
}
