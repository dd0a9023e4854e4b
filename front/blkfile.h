// Image block files ("BLKF"): the front end's picture archives. A file holds named entries
// (pictures and WAV images) behind a directory:
//
//   0        "BLKF"
//   4        u32 entry count n
//   8        n x { char name[16] (NUL-terminated), u32 offset of the data from the file's start }
//   8 + 20n  the entries' data
//
// Entry i runs from its offset to the next entry's offset, the last entry to the end of the
// file. A small registry keeps up to 20 loaded files so that entries can be found by name
// across them. Player faces live in one large block file that is read a face at a time.
#pragma once
#include <cstdint>

constexpr int32_t BLKFILE_SLOTS = 20;
constexpr uint32_t BLKFILE_HEADER_BYTES = 8;
constexpr uint32_t BLKFILE_NAME_BYTES = 16;
constexpr uint32_t BLKFILE_ENTRY_BYTES = 20;
constexpr int32_t BLKFILE_FULL = -1;     // every registry slot is in use (also: file unreadable)
constexpr int32_t BLKFILE_REFUSED = -2;  // not a block file, or one whose directory does not fit

// One registry slot. Tag 0: each entry can be taken once (taking it clears the first character
// of its name in the loaded data); any other tag keeps entries findable.
struct BlockFileSlot {
    uint8_t* data;  // null: the slot is free
    uint32_t size;
    uint32_t count;
    uint32_t tag;
};

// 1 when the image is a whole block file: the magic, a directory that fits the file, names
// ending within their 16 bytes, and offsets from the end of the directory to the end of the
// file in directory order. The entry count goes to *count_out (may be null).
int32_t blkfile_check(const uint8_t* data, uint32_t size, uint32_t* count_out);

// Registers loaded file data (the caller keeps ownership). Returns the slot, BLKFILE_REFUSED
// (nothing registered) for data that is not a whole block file, BLKFILE_FULL when all 20
// slots are in use.
int32_t blkfile_register(uint8_t* data, uint32_t size, uint32_t tag = 0);
// Finds an entry by name across the registered files, starting with the one registered last.
// Any path before the last backslash is ignored; case does not matter. Null when not found.
uint8_t* blkfile_find_entry(const char* name, uint32_t* size_out);
// Entry `index` of a slot (-1: the slot registered last); null when out of range.
uint8_t* blkfile_get_entry(int32_t index, uint32_t* size_out, int32_t slot);
uint32_t blkfile_entry_count(int32_t slot);
// Clears the slot and returns its data (null when free or out of range).
uint8_t* blkfile_unregister(int32_t slot);
// Slots below this count may be in use.
int32_t blkfile_slot_count();
int32_t blkfile_last_registered();

// --- loading and freeing (the files' data belongs to these routines) -------------------------
// Reads a data file and registers it: the slot, -1 when it cannot be read (or the registry is
// full), -2 when it is not a block file. On failure nothing stays loaded.
int32_t winblock_load(const char* path, uint32_t tag);
void winblock_free_last();
void winblock_free_all();
void winblock_free(int32_t slot);
void* winblock_load_file(const char* name, uint32_t* size_out);
int32_t winblock_save_file(const char* name, const void* data, uint32_t size);

// --- faces -----------------------------------------------------------------------------------
constexpr const char* BKFACE_FILE = "front\\pfaces\\pfaces.blk";
constexpr int32_t BKFACE_GROUPS = 30;
// The three-letter lower-case name prefix of a face group (0-29); null outside.
const char* bkface_prefix(int32_t group);
// Reads face `id` (group x 100 + number) from the face file into the held face buffer and
// returns it with its size; null and size 0 when there is no such face.
uint8_t* bkface_load_face(int32_t id, uint32_t* size_out);
// Frees the held face buffer.
void bkface_free_face();
