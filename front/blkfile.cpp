// The block-file registry, the loading and freeing of block files, and the face lookup.
#include "front/blkfile.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/fileio.h"
#include "platform/heap.h"

namespace {

// Keeps loaded block files in a fixed table of slots and hands out entries as pointers straight
// into the files' bytes. A file enters the table only after blkfile_check has passed its
// directory, and the lookups rely on that instead of checking offsets again. Slots below g_count
// may have holes, while g_last is the default slot and the place where name searches begin. The
// blkfile routines never free memory; the winblock routines load and free around them. Faces
// bypass the table: one at a time is read from disk into g_face.
BlockFileSlot g_slots[BLKFILE_SLOTS];
int32_t g_count = 0;
int32_t g_last = -1;
uint8_t* g_face = nullptr;

bool slot_in_use(int32_t slot) { return slot >= 0 && slot < g_count && g_slots[slot].data; }

uint8_t* entry_name(const BlockFileSlot& s, uint32_t i) {
    return s.data + BLKFILE_HEADER_BYTES + size_t(i) * BLKFILE_ENTRY_BYTES;
}
uint32_t entry_offset(const BlockFileSlot& s, uint32_t i) { return le_get_u32(entry_name(s, i) + BLKFILE_NAME_BYTES); }

// The entry's data and size; a tag-0 file gives each entry once.
uint8_t* take_entry(const BlockFileSlot& s, uint32_t i, uint32_t* size_out) {
    // Checked offsets never descend or pass the file's end, so the subtraction cannot wrap. With
    // two entries at 48 and 60, the first is 12 bytes long; equal offsets give a size of 0 with a
    // non-null pointer.
    uint32_t off = entry_offset(s, i);
    uint32_t end = i + 1 < s.count ? entry_offset(s, i + 1) : s.size;
    if (size_out) *size_out = end - off;
    // An emptied name can no longer match in blkfile_find_entry, which refuses empty keys.
    // blkfile_get_entry goes by index and does not look at the name.
    if (s.tag == 0) entry_name(s, i)[0] = 0;
    return s.data + off;
}

// The key matches a directory name when every name character equals the (upper-case) key
// character or is its lower-case form, up to the key's end meeting the name's end.
bool name_matches(const uint8_t* name, const char* key) {
    for (uint32_t i = 0; i < BLKFILE_NAME_BYTES; ++i) {
        unsigned char k = static_cast<unsigned char>(key[i]);
        // The name must end where the key ends, otherwise a key would also match longer names that
        // begin with it.
        if (k == 0) return name[i] == 0;
        if (name[i] != k && name[i] != std::tolower(k)) return false;
    }
    return false;  // a key of 16 or more characters names no entry
}

}  // namespace

int32_t blkfile_check(const uint8_t* data, uint32_t size, uint32_t* count_out) {
    ByteCursor c(data, size);
    const uint8_t* magic = c.take(4);
    if (!magic || std::memcmp(magic, "BLKF", 4) != 0) return 0;
    uint32_t n = c.u32();
    // Dividing avoids the overflow that n times 20 could cause with a huge count. A 48-byte file
    // has room for at most (48 - 8) / 20 = 2 entries.
    if (!c.ok() || n > (size - BLKFILE_HEADER_BYTES) / BLKFILE_ENTRY_BYTES) return 0;
    const uint32_t data_start = BLKFILE_HEADER_BYTES + n * BLKFILE_ENTRY_BYTES;
    // Starting from the directory's end keeps the first entry from overlapping the directory.
    uint32_t previous = data_start;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* name = c.take(BLKFILE_NAME_BYTES);
        uint32_t off = c.u32();
        if (!c.ok() || !std::memchr(name, 0, BLKFILE_NAME_BYTES)) return 0;
        // Equal neighbours and an offset equal to the file size are accepted as empty entries.
        if (off < previous || off > size) return 0;
        previous = off;
    }
    if (count_out) *count_out = n;
    return 1;
}

int32_t blkfile_register(uint8_t* data, uint32_t size, uint32_t tag) {
    uint32_t n = 0;
    if (!blkfile_check(data, size, &n)) return BLKFILE_REFUSED;
    int32_t slot = 0;
    while (slot < g_count && g_slots[slot].data) ++slot;
    if (slot >= BLKFILE_SLOTS) return BLKFILE_FULL;
    // The count grows only when no freed slot below it could be reused.
    if (slot == g_count) ++g_count;
    g_slots[slot] = {data, size, n, tag};
    g_last = slot;
    return slot;
}

uint8_t* blkfile_find_entry(const char* name, uint32_t* size_out) {
    if (size_out) *size_out = 0;
    if (!name || g_count == 0) return nullptr;
    const char* base = std::strrchr(name, '\\');
    base = base ? base + 1 : name;
    char key[BLKFILE_NAME_BYTES + 1];
    size_t len = std::strlen(base);
    // At most 15 characters pass, so the copy below, which includes the terminator, fits the key.
    if (len == 0 || len >= BLKFILE_NAME_BYTES) return nullptr;
    for (size_t i = 0; i <= len; ++i) key[i] = char(std::toupper(static_cast<unsigned char>(base[i])));
    // The search starts at g_last and wraps around: with g_last 2 and four slots the order is 2,
    // 3, 0, 1. When several files hold the same name, the one registered last therefore wins.
    const int32_t first = g_last >= 0 && g_last < g_count ? g_last : 0;
    for (int32_t k = 0; k < g_count; ++k) {
        const int32_t slot = (first + k) % g_count;
        const BlockFileSlot& s = g_slots[slot];
        if (!s.data) continue;
        for (uint32_t i = 0; i < s.count; ++i) {
            if (name_matches(entry_name(s, i), key)) return take_entry(s, i, size_out);
        }
    }
    return nullptr;
}

uint8_t* blkfile_get_entry(int32_t index, uint32_t* size_out, int32_t slot) {
    if (size_out) *size_out = 0;
    // With nothing registered g_last is -1, which slot_in_use then rejects.
    if (slot == -1) slot = g_last;
    if (!slot_in_use(slot) || index < 0 || uint32_t(index) >= g_slots[slot].count) return nullptr;
    return take_entry(g_slots[slot], uint32_t(index), size_out);
}

uint32_t blkfile_entry_count(int32_t slot) { return slot_in_use(slot) ? g_slots[slot].count : 0; }

uint8_t* blkfile_unregister(int32_t slot) {
    if (!slot_in_use(slot)) return nullptr;
    uint8_t* data = g_slots[slot].data;
    g_slots[slot] = {};
    // The count ends after the highest slot still in use, so that freeing from the top ends.
    while (g_count > 0 && !g_slots[g_count - 1].data) --g_count;
    // The count has been trimmed by now, so g_count - 1 is the highest slot in use, or -1 when the
    // table is empty.
    if (g_last == slot) g_last = g_count - 1;
    return data;
}

int32_t blkfile_slot_count() { return g_count; }
int32_t blkfile_last_registered() { return g_last; }

int32_t winblock_load(const char* path, uint32_t tag) {
    uint32_t size = 0;
    auto* data = static_cast<uint8_t*>(fileio_load_file(path, &size));
    if (!data) return BLKFILE_FULL;
    int32_t slot = blkfile_register(data, size, tag);
    // A negative result means the registry did not keep the pointer, so this is the last chance to
    // free it.
    if (slot < 0) GM_FREE(data);
    return slot;
}

void winblock_free_last() {
    if (g_count <= 0) return;
    uint8_t* data = blkfile_unregister(g_count - 1);
    if (data) GM_FREE(data);
}

void winblock_free_all() {
    while (g_count > 0) winblock_free_last();
    g_last = -1;
}

// Entries point into the file's data, so pointers taken from this slot die with it. A free or
// out-of-range slot is ignored, because blkfile_unregister returns null for it.
void winblock_free(int32_t slot) {
    if (slot == g_count - 1) {
        winblock_free_last();
        return;
    }
    uint8_t* data = blkfile_unregister(slot);
    if (data) GM_FREE(data);
}

void* winblock_load_file(const char* name, uint32_t* size_out) { return fileio_load_file(name, size_out); }

int32_t winblock_save_file(const char* name, const void* data, uint32_t size) {
    return fileio_save_file(name, data, size);
}

// --- faces -----------------------------------------------------------------------------------

namespace {
const char* const FACE_PREFIXES[BKFACE_GROUPS] = {
    "ash", "bel", "cor", "dun", "elm", "fal", "gar", "hol", "ivy", "jen", "kel", "lor", "mar", "nor", "oak",
    "pem", "quo", "ros", "sal", "tor", "ulm", "ven", "wes", "yar", "zan", "bry", "cal", "dal", "fen", "har",
};
}  // namespace

const char* bkface_prefix(int32_t group) {
    return group >= 0 && group < BKFACE_GROUPS ? FACE_PREFIXES[group] : nullptr;
}

void bkface_free_face() {
    if (g_face) GM_FREE(g_face);
    g_face = nullptr;
}

uint8_t* bkface_load_face(int32_t id, uint32_t* size_out) {
    if (size_out) *size_out = 0;
    if (id < 0 || id / 100 >= BKFACE_GROUPS) return nullptr;
    char key[16];
    // Face 1510 is group 15, number 10, and gives the key "pem_10."; face 7 gives "ash_07.".
    std::snprintf(key, sizeof key, "%s_%02d.", bkface_prefix(id / 100), id % 100);

    FileHandle h = datapath_open_read(BKFACE_FILE);
    if (h == INVALID_FILE_HANDLE) return nullptr;
    const int64_t file_bytes = file_size(h);
    file_close(h);
    // The lower bound keeps the subtraction of the header size below from wrapping, and the upper
    // one lets the size fit 32 bits.
    if (file_bytes < int64_t(BLKFILE_HEADER_BYTES) || file_bytes > 0x7FFFFFFF) return nullptr;
    const uint32_t total = uint32_t(file_bytes);
    uint8_t header[BLKFILE_HEADER_BYTES];
    if (fileio_read_slice(BKFACE_FILE, 0, BLKFILE_HEADER_BYTES, header) != 1) return nullptr;
    if (std::memcmp(header, "BLKF", 4) != 0) return nullptr;
    const uint32_t n = le_get_u32(header + 4);
    if (n == 0 || n > (total - BLKFILE_HEADER_BYTES) / BLKFILE_ENTRY_BYTES) return nullptr;
    const uint32_t dir_bytes = n * BLKFILE_ENTRY_BYTES;
    auto* dir = static_cast<uint8_t*>(GM_ALLOC(dir_bytes));
    if (!dir) return nullptr;
    if (fileio_read_slice(BKFACE_FILE, BLKFILE_HEADER_BYTES, dir_bytes, dir) != 1) {
        GM_FREE(dir);
        return nullptr;
    }
    uint32_t offset = 0, size = 0;
    bool found = false;
    ByteCursor c(dir, dir_bytes);
    for (uint32_t i = 0; i < n && !found; ++i) {
        const uint8_t* name = c.take(BLKFILE_NAME_BYTES);
        const uint32_t off = c.u32();
        if (!c.ok()) break;
        bool same = true;
        // Seven characters reach through the dot, so the extension in the directory does not
        // matter.
        for (int k = 0; k < 7 && same; ++k) {
            same = std::tolower(name[k]) == std::tolower(static_cast<unsigned char>(key[k]));
        }
        if (!same) continue;
        const uint32_t end =
            i + 1 < n ? le_get_u32(dir + size_t(i + 1) * BLKFILE_ENTRY_BYTES + BLKFILE_NAME_BYTES) : total;
        // This file does not go through blkfile_check, so the range of the matching entry is
        // checked here before it is used.
        if (off < BLKFILE_HEADER_BYTES + dir_bytes || end < off || end > total) break;  // a damaged directory
        offset = off;
        size = end - off;
        found = true;
    }
    GM_FREE(dir);
    if (!found || size == 0) return nullptr;
    // The old face is dropped only once the new one has been located, so a failed lookup leaves it
    // held. From here on, a pointer returned earlier is dead even if the load fails.
    bkface_free_face();
    g_face = static_cast<uint8_t*>(GM_ALLOC(size));
    if (!g_face) return nullptr;
    if (fileio_read_slice(BKFACE_FILE, offset, size, g_face) != 1) {
        bkface_free_face();
        return nullptr;
    }
    if (size_out) *size_out = size;
    return g_face;
}
