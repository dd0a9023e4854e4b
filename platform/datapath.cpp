// The data-folder resolver: the game names data files relative to the data folder, and each of
// the known directories is resolved, the first time one of its files is opened, either to the
// copy next to the current folder or to the current root. The decision is remembered for the
// rest of the run. Files the game writes are never resolved.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/host_fs.h"

namespace {

// Sorted by name in byte order; the search bisects it.
constexpr const char* kDirNames[DATADIR_COUNT] = {
    "..",
    "..\\teamdat",
    "anims",
    "art",
    "comment",
    "data",
    "front",
    "front\\avi",
    "front\\bkfile",
    "front\\font",
    "front\\helm",
    "front\\helm\\anim",
    "front\\helm\\anim\\50l",
    "front\\helm\\anim\\50r",
    "front\\helm\\anim\\68l",
    "front\\helm\\anim\\68r",
    "front\\helm\\anim\\96l",
    "front\\helm\\anim\\96r",
    "front\\helm\\helmet",
    "front\\helm\\helmet\\med",
    "front\\helm\\helmet\\med\\1932",
    "front\\helm\\helmet\\med\\1950",
    "front\\helm\\helmet\\med\\1968",
    "front\\helm\\helmet\\med\\1997",
    "front\\helm\\helmet\\simplac",
    "front\\helm\\helmet\\simplac\\1932",
    "front\\helm\\helmet\\simplac\\1950",
    "front\\helm\\helmet\\simplac\\1997",
    "front\\helm\\helmet\\simplac\\user",
    "front\\helm\\helmet\\sma",
    "front\\helm\\helmet\\sma\\1932",
    "front\\helm\\helmet\\sma\\1950",
    "front\\helm\\helmet\\sma\\1968",
    "front\\helm\\helmet\\sma\\1997",
    "front\\helm\\helmet\\titles",
    "front\\helm\\helmet\\titles\\1932",
    "front\\helm\\helmet\\titles\\1950",
    "front\\helm\\helmet\\titles\\1968",
    "front\\helm\\helmet\\titles\\1997",
    "front\\helm\\helmet\\trade",
    "front\\helm\\shadow\\1932",
    "front\\helm\\shadow\\1950",
    "front\\helm\\shadow\\1997",
    "front\\logo",
    "front\\logo\\1932",
    "front\\logo\\1950",
    "front\\logo\\1968",
    "front\\logo\\1997",
    "front\\logo\\button",
    "front\\logo\\button\\1932",
    "front\\logo\\button\\1950",
    "front\\logo\\button\\1997",
    "front\\logo\\button\\32tr",
    "front\\logo\\button\\50tr",
    "front\\logo\\button\\97tr",
    "front\\logo\\button\\dept",
    "front\\miscart",
    "front\\music",
    "front\\pfaces",
    "front\\sound",
    "front\\teams",
    "game\\plays",
    "palettes",
    "plays",
    "samples",
    "teamdat",
    "teams",
};

// A slot records on which side a directory was found, not a path. One marked DATADIR_ROOT
// therefore follows whichever root is on top of the stack when a name is resolved.
DataDir g_dirs[DATADIR_COUNT];
bool g_dirs_ready = false;
std::string g_roots[ROOT_STACK_SIZE];
// Index of the current root in g_roots; -1 when none is pushed.
int g_root_top = -1;

void init_dirs() {
    for (int i = 0; i < DATADIR_COUNT; ++i) {
        g_dirs[i].name = kDirNames[i];
        // The parent folder starts out as local, so it is never probed and never taken from a
        // root.
        g_dirs[i].state = std::strcmp(kDirNames[i], "..") == 0 ? DATADIR_LOCAL : DATADIR_UNKNOWN;
    }
    g_dirs_ready = true;
}

DataDir* dirs() {
    if (!g_dirs_ready) init_dirs();
    return g_dirs;
}

// Empty when no root is pushed, which makes a rooted name equal to the plain one.
std::string current_root() { return g_root_top >= 0 ? g_roots[g_root_top] : std::string(); }

bool can_open(const std::string& game_name) { return host::file_is_readable_regular(host::map_path(game_name)); }

// The directory entry of a name: the part before its last backslash, looked up in the table.
// `has_dir` tells whether the name has a directory part at all.
DataDir* dir_of(const std::string& name, bool* has_dir) {
    size_t cut = name.rfind('\\');
    *has_dir = cut != std::string::npos;
    if (!*has_dir) return nullptr;
    // The whole directory part has to match: "front\font\a.fnt" looks up "front\font", and a
    // folder that is not in the table does not fall back to its parent. The lookup gets a copy
    // because it lowercases its argument.
    std::string dir = name.substr(0, cut);
    return datapath_find_dir(dir.data());
}

// The name to open, or empty when the file is found nowhere.
std::string resolve(const std::string& name) {
    // The root is put in front as it stands. No separator is inserted, so a pushed path must bring
    // its own trailing backslash.
    std::string rooted = current_root() + name;
    bool has_dir = false;
    DataDir* d = dir_of(name, &has_dir);
    // A bare name is handed back without a test, so a result here does not mean that the file
    // exists.
    if (!has_dir) return name;
    // A remembered side is taken without looking for the file. Once "art" is local, a name in it
    // that exists only under the root still resolves to the local one.
    if (d && d->state == DATADIR_LOCAL) return name;
    if (d && d->state == DATADIR_ROOT) return rooted;
    // Not probed yet (or not a known directory, which is probed every time): the local copy
    // wins, the root is the fallback.
    if (can_open(name)) {
        if (d) d->state = DATADIR_LOCAL;
        return name;
    }
    if (can_open(rooted)) {
        if (d) d->state = DATADIR_ROOT;
        return rooted;
    }
    // A miss on both sides leaves the state as it was, so the next name in this directory is
    // probed again.
    return {};
}

bool copy_out(const std::string& s, char* buffer, uint32_t capacity) {
    // The terminating NUL needs room too: "front" takes a capacity of 6. A string that does not
    // fit is refused, not cut.
    if (!buffer || s.size() + 1 > capacity) return false;
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return true;
}

// The matches of one search, collected in full when it starts; next is the index of the name to
// hand out next. The context's state pointer owns it until datapath_find_close.
struct FindState {
    std::vector<std::string> names;
    size_t next = 0;
};

void set_found_name(FindContext* ctx, const std::string& n) {
    // Unlike copy_out, this cuts a name that is too long, and still ends it with a NUL.
    std::snprintf(ctx->name, sizeof ctx->name, "%s", n.c_str());
}

}  // namespace

// Lowercases the caller's buffer in place, also when nothing is found, because the table's names
// are lower case and strcmp is exact. The result points into the shared table, so callers can
// change the directory's state through it.
DataDir* datapath_find_dir(char* name) {
    if (!name) return nullptr;
    for (char* p = name; *p; ++p) *p = char(std::tolower(static_cast<unsigned char>(*p)));
    DataDir* table = dirs();
    int lo = 0, hi = DATADIR_COUNT;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        int c = std::strcmp(name, table[mid].name);
        if (c == 0) return &table[mid];
        if (c < 0) {
            hi = mid;
        } else {
            // With one candidate left, mid equals lo, and setting lo to mid would loop forever.
            // For lo 4 and hi 5, mid is 4 again and again.
            if (hi - lo == 1) return nullptr;
            lo = mid;
        }
    }
    return nullptr;
}

const char* datapath_dir_name(int32_t index) {
    return index >= 0 && index < DATADIR_COUNT ? kDirNames[index] : nullptr;
}

int32_t datapath_is_local(const char* dir_name) {
    if (!dir_name) return 0;
    // A copy, since the lookup writes to its argument. A directory not probed yet gives 0, and
    // asking does not probe it.
    std::string copy = dir_name;
    DataDir* d = datapath_find_dir(copy.data());
    return d && d->state == DATADIR_LOCAL ? 1 : 0;
}

void datapath_current_root(char* buffer, uint32_t capacity) {
    if (!buffer || capacity == 0) return;
    std::snprintf(buffer, capacity, "%s", current_root().c_str());
}

void datapath_push_root(const char* path) {
    // A push onto a full stack is dropped with a message, and the current root stays in force.
    // Directory states are not touched by pushing or popping.
    if (g_root_top + 1 >= ROOT_STACK_SIZE) {
        winmain_debug_printf("Root stack full: %s not pushed\n", path ? path : "");
        return;
    }
    g_roots[++g_root_top] = path ? path : "";
}

void datapath_pop_root() {
    if (g_root_top < 0) {
        winmain_debug_printf("Root stack empty: nothing to pop\n");
        return;
    }
    // Clears the top slot first and then steps down: with two roots, slot 1 is emptied and slot 0
    // becomes current.
    g_roots[g_root_top--].clear();
}

void datapath_reset() {
    // Forgets which side each directory was found on, so that the next name in it is probed
    // against the roots then in force.
    init_dirs();
    while (g_root_top >= 0) g_roots[g_root_top--].clear();
}

int32_t datapath_resolve(const char* name, char* buffer, uint32_t capacity) {
    if (!name) return 0;
    std::string r = resolve(name);
    if (r.empty()) return 0;
    // A buffer that is too small gives 0, just like a file that was not found, but the directory's
    // side may already have been remembered.
    return copy_out(r, buffer, capacity) ? 1 : 0;
}

int32_t datapath_resolve_split(const char* name, char* folder, uint32_t folder_capacity, char* file,
                               uint32_t file_capacity) {
    if (!name) return 0;
    std::string r = resolve(name);
    if (r.empty()) return 0;
    size_t cut = r.rfind('\\');
    // The folder part keeps its backslash, so joining both parts gives the name again:
    // "front\font\a.fnt" has its last backslash at 10 and splits at 11. Without a backslash the
    // folder is an empty string. The folder is written first and stays written when the file part
    // does not fit.
    size_t at = cut == std::string::npos ? 0 : cut + 1;
    if (!copy_out(r.substr(0, at), folder, folder_capacity) || !copy_out(r.substr(at), file, file_capacity)) {
        return 0;
    }
    return 1;
}

FileHandle datapath_open_read(const char* name) {
    if (!name) return INVALID_FILE_HANDLE;
    std::string r = resolve(name);
    if (r.empty()) return INVALID_FILE_HANDLE;
    int fd = host::file_open_read(host::map_path(r));
    // Every negative descriptor becomes INVALID_FILE_HANDLE, so callers have one value to compare
    // with.
    return fd < 0 ? INVALID_FILE_HANDLE : fd;
}

FileHandle datapath_create_write(const char* name) {
    if (!name) return INVALID_FILE_HANDLE;
    // The name is used as given: a directory's remembered side neither steers a write nor is set
    // by one.
    int fd = host::file_create(host::map_path(name));
    return fd < 0 ? INVALID_FILE_HANDLE : fd;
}

int32_t datapath_find_first(const char* pattern, FindContext* ctx) {
    if (!pattern || !ctx) return 0;
    // The old contents are overwritten unread, so a fresh context needs no setup, but one that
    // still holds a search must be closed first or its state is lost.
    ctx->handle = 0;
    ctx->state = nullptr;
    ctx->name[0] = 0;
    std::string pat = pattern;
    std::string rooted = current_root() + pat;
    bool has_dir = false;
    DataDir* d = dir_of(pat, &has_dir);

    std::vector<std::string> names;
    // Follows the same order as resolve, with a match of the pattern as the test in place of a
    // readable file. A search can thus be what fixes the side of a directory for later opens.
    if (!has_dir || (d && d->state == DATADIR_LOCAL)) {
        names = host::find_files(pat);
    } else if (d && d->state == DATADIR_ROOT) {
        names = host::find_files(rooted);
    } else {
        names = host::find_files(pat);
        if (!names.empty()) {
            if (d) d->state = DATADIR_LOCAL;
        } else {
            names = host::find_files(rooted);
            if (!names.empty() && d) d->state = DATADIR_ROOT;
        }
    }
    // Without a match nothing is allocated and the context stays empty; closing it is harmless.
    if (names.empty()) return 0;
    auto* st = new FindState;
    st->names = std::move(names);
    // Name 0 is handed out by this call, so the next one starts at 1.
    st->next = 1;
    ctx->state = st;
    ctx->handle = 1;
    set_found_name(ctx, st->names[0]);
    return 1;
}

int32_t datapath_find_next(FindContext* ctx) {
    if (!ctx) return 0;
    auto* st = static_cast<FindState*>(ctx->state);
    // After the last match the context keeps its last name, and the state stays allocated until
    // the close.
    if (!st || st->next >= st->names.size()) return 0;
    set_found_name(ctx, st->names[st->next++]);
    return 1;
}

void datapath_find_close(FindContext* ctx) {
    if (!ctx) return;
    // Clearing the pointer makes a second close do nothing and a later find_next return 0.
    delete static_cast<FindState*>(ctx->state);
    ctx->state = nullptr;
    ctx->handle = 0;
}

// --- plain file calls -------------------------------------------------------------------------

int32_t file_read(FileHandle h, void* buffer, uint32_t count) { return host::file_read(h, buffer, count); }
int32_t file_write(FileHandle h, const void* buffer, uint32_t count) { return host::file_write(h, buffer, count); }
int64_t file_seek(FileHandle h, int64_t offset) { return host::file_seek(h, offset); }
int64_t file_size(FileHandle h) { return host::file_size(h); }
void file_close(FileHandle h) { host::file_close(h); }

// --- whole-file routines ----------------------------------------------------------------------

int32_t fileio_read_slice(const char* name, uint32_t offset, uint32_t count, void* buffer) {
    FileHandle h = datapath_open_read(name);
    // Three results: -1 when the file cannot be opened, 0 when the seek fails or fewer than count
    // bytes arrive, 1 when the slice is complete.
    if (h == INVALID_FILE_HANDLE) return -1;
    int32_t ok = file_seek(h, offset) == int64_t(offset) && file_read(h, buffer, count) == int32_t(count);
    file_close(h);
    return ok ? 1 : 0;
}

void* fileio_load_file(const char* name, uint32_t* size_out) {
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) return nullptr;
    int64_t sz = file_size(h);
    // file_read reports its count as an int32_t, so a size above the largest int32_t could not be
    // checked against it.
    if (sz < 0 || sz > 0x7FFFFFFF) {
        file_close(h);
        return nullptr;
    }
    // Set before the block is allocated and read, so it may hold a size even when the result is
    // null.
    if (size_out) *size_out = uint32_t(sz);
    void* block = GM_ALLOC(uint32_t(sz));
    if (!block) {
        file_close(h);
        return nullptr;
    }
    if (file_read(h, block, uint32_t(sz)) != int32_t(sz)) {
        GM_FREE(block);
        file_close(h);
        return nullptr;
    }
    file_close(h);
    return block;
}

void* fileio_read_file(const char* name, uint32_t* size_out) {
    // A local size keeps the caller's variable untouched unless the load succeeds, unlike
    // fileio_load_file. The block is the caller's to free.
    uint32_t sz = 0;
    void* block = fileio_load_file(name, &sz);
    if (block && size_out) *size_out = sz;
    return block;
}

int32_t fileio_read_into(const char* name, void* buffer, uint32_t capacity) {
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) return 0;
    int64_t sz = file_size(h);
    // The size is checked before the read, so a file larger than the buffer leaves it untouched.
    // The result is 1 or 0 and does not tell how many bytes were read.
    int32_t ok = sz >= 0 && sz <= int64_t(capacity) && file_read(h, buffer, uint32_t(sz)) == int32_t(sz);
    file_close(h);
    return ok;
}

int32_t fileio_save_file(const char* name, const void* block, uint32_t count) {
    if (!name) return 1;
    // Here 0 means success and 1 failure, the reverse of fileio_read_into.
    return host::file_save_atomic(host::map_path(name), block, count) ? 0 : 1;
}

void fileio_write_file(const char* name, const void* block, uint32_t count) { fileio_save_file(name, block, count); }

AnimFrame* fileio_load_anim_table(int32_t era, uint32_t* count_out) {
    static const char* const kTables[4] = {"anims\\ANIM32.DEF", "anims\\ANIM50.DEF", "anims\\ANIM68.DEF",
                                           "anims\\ANIM96.DEF"};
    // Zeroed first, so each failure below leaves a count of 0 beside the null result.
    if (count_out) *count_out = 0;
    if (era < 0 || era > 3) {
        winmain_debug_printf("No animation table for era %d\n", int(era));
        return nullptr;
    }
    const char* name = kTables[era];
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) {
        winmain_debug_printf("Cannot open the animation table %s\n", name);
        return nullptr;
    }
    int64_t size = file_size(h);
    uint8_t head[4];
    if (size < 4 || file_read(h, head, 4) != 4) {
        winmain_debug_printf("Animation table %s is too short\n", name);
        file_close(h);
        return nullptr;
    }
    uint32_t count = ByteCursor(head, sizeof head).u32();
    // Checked before allocating, and in 64 bits, so that a huge count in the file cannot wrap
    // around and pass. Bytes after the last frame are accepted.
    if (count == 0 || uint64_t(count) * sizeof(AnimFrame) + 4 > uint64_t(size)) {
        winmain_debug_printf("Animation table %s: %u frames do not fit its %lld bytes\n", name, count,
                             static_cast<long long>(size));
        file_close(h);
        return nullptr;
    }
    auto* frames = static_cast<AnimFrame*>(GM_ALLOC(count * uint32_t(sizeof(AnimFrame))));
    if (!frames) {
        file_close(h);
        return nullptr;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t rec[12];
        // A short record discards the whole table; callers get all count frames or none.
        if (file_read(h, rec, 12) != 12) {
            GM_FREE(frames);
            file_close(h);
            return nullptr;
        }
        // Decoded field by field, so the little-endian record is not copied straight over the
        // struct.
        ByteCursor c(rec, sizeof rec);
        AnimFrame& f = frames[i];
        f.offset = c.u32();
        f.pixels = c.u32();
        f.width = c.u8();
        f.height = c.u8();
        f.placement = c.u8();
        // The one signed field: a byte of 254 becomes -2.
        f.y_offset = int8_t(c.u8());
    }
    file_close(h);
    if (count_out) *count_out = count;
    return frames;
}
