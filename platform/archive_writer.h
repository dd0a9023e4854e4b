// Writes archive files (the layout is described in archive.h) for the data kit and for tests:
// entries are given by path, directories arise from the paths' backslash-separated parts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveWriterEntry {
    std::string path;  // "dir\\sub\\name.raw", or a name at the root
    std::vector<uint8_t> data;
};

// The whole archive image. Entries are sorted into the tree; file data follows the directory in
// the tree's depth-first order, so the files of one directory lie back to back. An empty or
// repeated path part is refused: the result is empty then.
std::vector<uint8_t> archive_build_image(const std::vector<ArchiveWriterEntry>& entries);
