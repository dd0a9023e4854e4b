// Data-folder resolver and whole-file I/O. Data files are named relative to the data folder
// ("front\\font\\FONT16.FNT") and resolved per directory to the local copy or the current root;
// files the game writes are created under the name as given, relative to the current folder.
#pragma once
#include <cstdint>

using FileHandle = int;
constexpr FileHandle INVALID_FILE_HANDLE = -1;

// --- resolver -------------------------------------------------------------------------------
enum DataDirState : int32_t {
    DATADIR_UNKNOWN = -1,
    DATADIR_ROOT = 0,
    DATADIR_LOCAL = 1,
};

struct DataDir {
    const char* name;
    int32_t state;
};

constexpr int DATADIR_COUNT = 67;
constexpr int ROOT_STACK_SIZE = 5;
constexpr int ROOT_PATH_MAX = 260;

struct FindContext {
    intptr_t handle;  // search handle, 0 when none
    char name[24];    // the file name of the last match, NUL-terminated (cut to fit)
    void* state;      // the host's search state
};

DataDir* datapath_find_dir(char* name);
int32_t datapath_is_local(const char* dir_name);
void datapath_current_root(char* buffer, uint32_t capacity);
void datapath_push_root(const char* path);
void datapath_pop_root();
int32_t datapath_resolve(const char* name, char* buffer, uint32_t capacity);
int32_t datapath_resolve_split(const char* name, char* folder, uint32_t folder_capacity, char* file,
                               uint32_t file_capacity);
FileHandle datapath_open_read(const char* name);
FileHandle datapath_create_write(const char* name);
int32_t datapath_find_first(const char* pattern, FindContext* ctx);
int32_t datapath_find_next(FindContext* ctx);
void datapath_find_close(FindContext* ctx);
// The name of known directory i (0 to DATADIR_COUNT - 1), in table order.
const char* datapath_dir_name(int32_t index);
// Forgets every directory decision and empties the root stack (a new run; used by tests).
void datapath_reset();

// --- plain file calls on handles ------------------------------------------------------------
int32_t file_read(FileHandle h, void* buffer, uint32_t count);         // bytes read, -1 on error
int32_t file_write(FileHandle h, const void* buffer, uint32_t count);  // bytes written, -1 on error
int64_t file_seek(FileHandle h, int64_t offset);                       // from the start; -1 on error
int64_t file_size(FileHandle h);                                       // -1 on error
void file_close(FileHandle h);

// --- whole-file routines --------------------------------------------------------------------
int32_t fileio_read_slice(const char* name, uint32_t offset, uint32_t count, void* buffer);
void* fileio_load_file(const char* name, uint32_t* size_out);
int32_t fileio_save_file(const char* name, const void* block, uint32_t count);
int32_t fileio_read_into(const char* name, void* buffer, uint32_t capacity);
void* fileio_read_file(const char* name, uint32_t* size_out);
void fileio_write_file(const char* name, const void* block, uint32_t count);

// --- the era's animation table ("anims\\ANIM32.DEF" and its siblings) ------------------------
// File: u32 frame count, then that many 12-byte records, little-endian.
struct AnimFrame {
    uint32_t offset;    // of the frame's pixel data in the era's sprite bank
    uint32_t pixels;    // not used in the file; the sprite bank's loader fills it in
    uint8_t width;      // pixels
    uint8_t height;     // pixels
    uint8_t placement;  // read by the sprite decoding
    int8_t y_offset;    // vertical placement of the frame
};
static_assert(sizeof(AnimFrame) == 12);

// Reads the animation table of an era (0-3) into a new heap block and its frame count. Null
// (count 0) when the file is missing, short, or its count does not fit the file.
AnimFrame* fileio_load_anim_table(int32_t era, uint32_t* count_out);
