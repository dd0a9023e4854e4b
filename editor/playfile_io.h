// The editor's side of the play-file codec: its model objects to the codec's players and back,
// and whole-file reads and writes in the working folder.
#pragma once
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model.h"
#include "playfile/playfile_model.h"

std::vector<playfile::Player> ToFilePlayers(const CPlayerArray& players);
CPlayerArray FromFilePlayers(const std::vector<playfile::Player>& players);

// Reads a whole file (name in any case). False when it cannot be read; `reason` then holds the
// system's reason.
bool ReadWholeFile(const QString& name, std::vector<uint8_t>* bytes, QString* reason = nullptr);
// Writes a whole file through a temporary name, replacing an existing file of that name in any
// case. False when it cannot be written, with the system's reason; an existing file is then left
// as it was.
bool WriteWholeFile(const QString& name, const std::vector<uint8_t>& bytes, QString* reason = nullptr);
