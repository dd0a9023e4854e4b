// Interim resolver: local copy first, then the current root, without the per-directory memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/host_fs.h"

namespace {
std::vector<std::string> g_roots;

bool can_open(const std::string& game_name) {
    std::string p = host::map_path(game_name);
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

struct FindState {
    std::vector<std::string> names;
    size_t next = 0;
};

void copy_name(FindContext* ctx, const std::string& n) {
    std::snprintf(ctx->name, sizeof ctx->name, "%s", n.c_str());
}
}  // namespace

DataDir* datapath_find_dir(char*) { return nullptr; }
int32_t datapath_is_local(const char*) { return 0; }
void datapath_current_root(char* buffer, uint32_t capacity) {
    std::snprintf(buffer, capacity, "%s", g_roots.empty() ? "" : g_roots.back().c_str());
}
void datapath_push_root(const char* path) { g_roots.emplace_back(path); }
void datapath_pop_root() {
    if (!g_roots.empty()) g_roots.pop_back();
}
void datapath_reset() { g_roots.clear(); }

int32_t datapath_resolve(const char* name, char* buffer, uint32_t capacity) {
    std::string n = name;
    std::string result;
    if (can_open(n)) {
        result = n;
    } else if (!g_roots.empty() && can_open(g_roots.back() + n)) {
        result = g_roots.back() + n;
    } else {
        return 0;
    }
    if (result.size() + 1 > capacity) return 0;
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return 1;
}

int32_t datapath_resolve_split(const char* name, char* folder, uint32_t fcap, char* file, uint32_t ncap) {
    char buf[1024];
    if (!datapath_resolve(name, buf, sizeof buf)) return 0;
    const char* slash = std::strrchr(buf, '\\');
    size_t cut = slash ? size_t(slash - buf + 1) : 0;
    if (cut + 1 > fcap || std::strlen(buf + cut) + 1 > ncap) return 0;
    std::memcpy(folder, buf, cut);
    folder[cut] = 0;
    std::snprintf(file, ncap, "%s", buf + cut);
    return 1;
}

FileHandle datapath_open_read(const char* name) {
    char buf[1024];
    if (!datapath_resolve(name, buf, sizeof buf)) return INVALID_FILE_HANDLE;
    return ::open(host::map_path(buf).c_str(), O_RDONLY | O_CLOEXEC);
}

FileHandle datapath_create_write(const char* name) {
    return ::open(host::map_path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int32_t datapath_find_first(const char* pattern, FindContext* ctx) {
    auto* st = new FindState;
    st->names = host::find_files(pattern);
    if (st->names.empty() && !g_roots.empty()) st->names = host::find_files(g_roots.back() + pattern);
    if (st->names.empty()) {
        delete st;
        ctx->state = nullptr;
        ctx->handle = 0;
        return 0;
    }
    ctx->state = st;
    ctx->handle = 1;
    copy_name(ctx, st->names[0]);
    st->next = 1;
    return 1;
}

int32_t datapath_find_next(FindContext* ctx) {
    auto* st = static_cast<FindState*>(ctx->state);
    if (!st || st->next >= st->names.size()) return 0;
    copy_name(ctx, st->names[st->next++]);
    return 1;
}

void datapath_find_close(FindContext* ctx) {
    delete static_cast<FindState*>(ctx->state);
    ctx->state = nullptr;
    ctx->handle = 0;
}

int32_t file_read(FileHandle h, void* buffer, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(h, static_cast<char*>(buffer) + done, count - done);
        if (n < 0) return -1;
        if (n == 0) break;
        done += uint32_t(n);
    }
    return int32_t(done);
}

int32_t file_write(FileHandle h, const void* buffer, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(h, static_cast<const char*>(buffer) + done, count - done);
        if (n <= 0) return -1;
        done += uint32_t(n);
    }
    return int32_t(done);
}

int64_t file_seek(FileHandle h, int64_t offset) { return ::lseek(h, offset, SEEK_SET); }
int64_t file_size(FileHandle h) {
    struct stat st;
    return ::fstat(h, &st) == 0 ? int64_t(st.st_size) : -1;
}
void file_close(FileHandle h) {
    if (h >= 0) ::close(h);
}

int32_t fileio_read_slice(const char* name, uint32_t offset, uint32_t count, void* buffer) {
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) return -1;
    file_seek(h, offset);
    file_read(h, buffer, count);
    file_close(h);
    return 1;
}

void* fileio_load_file(const char* name, uint32_t* size_out) {
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) return nullptr;
    int64_t sz = file_size(h);
    if (sz < 0 || sz > 0x7fffffff) {
        file_close(h);
        return nullptr;
    }
    if (size_out) *size_out = uint32_t(sz);
    void* block = GM_ALLOC(uint32_t(sz));
    if (file_read(h, block, uint32_t(sz)) != sz) {
        GM_FREE(block);
        file_close(h);
        return nullptr;
    }
    file_close(h);
    return block;
}

void* fileio_read_file(const char* name, uint32_t* size_out) {
    uint32_t sz = 0;
    void* b = fileio_load_file(name, &sz);
    if (b && size_out) *size_out = sz;
    return b;
}

int32_t fileio_read_into(const char* name, void* buffer, uint32_t capacity) {
    FileHandle h = datapath_open_read(name);
    if (h == INVALID_FILE_HANDLE) return 0;
    int64_t sz = file_size(h);
    int32_t ok = sz >= 0 && sz <= capacity && file_read(h, buffer, uint32_t(sz)) == sz;
    file_close(h);
    return ok;
}

int32_t fileio_save_file(const char* name, const void* block, uint32_t count) {
    std::string path = host::map_path(name);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    bool ok = file_write(fd, block, count) == int32_t(count);
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return 1;
    }
    return 0;
}

void fileio_write_file(const char* name, const void* block, uint32_t count) {
    fileio_save_file(name, block, count);
}
