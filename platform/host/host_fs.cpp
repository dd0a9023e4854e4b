/*
 * Finds files under names written with backslashes and in any letter case on a file system that
 * tells cases apart, and wraps the POSIX calls that read, write and replace files. map_path and
 * find_files turn such names into real ones; both look through with_folder_names, which remembers
 * folder listings behind a mutex so that repeated lookups need not read the folder again. The file
 * calls use a path exactly as given, so a name still to be matched goes through map_path first.
 * Handles are plain file descriptors, and -1 reports a failure.
 */
#include "platform/host/host_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <cerrno>
#include <cstdio>
#include <cctype>

namespace host {
namespace {

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

bool is_file(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The names of a folder as the last scan found them. A folder is known by its device, inode
// and change times; a folder changed in the last few seconds is scanned afresh every time,
// since a change within the file system's time granularity would not show in its times.
struct Listing {
    // Listings are kept by path as given, which may be relative. The device and inode show when
    // the same path has come to mean another folder.
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    std::vector<std::string> names;
};

constexpr time_t SETTLED_SECONDS = 3;

std::mutex g_listing_lock;
std::unordered_map<std::string, Listing> g_listings;

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool scan(const std::string& dir, std::vector<std::string>* names) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return false;
    while (dirent* e = ::readdir(d)) {
        // Skips just "." and ".."; other names that begin with a dot are kept.
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
        names->push_back(e->d_name);
    }
    ::closedir(d);
    return true;
}

// Calls `use` with the entry names of folder `dir` (without "." and ".."), from the remembered
// listing when the folder is settled and unchanged; false when the folder cannot be read.
template <typename Use>
bool with_folder_names(const std::string& dir, Use&& use) {
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const time_t now = ::time(nullptr);
    // Both times must be more than 3 seconds old: a folder changed at 100 is settled from 104 on.
    // A time in the future keeps it unsettled.
    const bool settled = st.st_mtim.tv_sec + SETTLED_SECONDS < now && st.st_ctim.tv_sec + SETTLED_SECONDS < now;
    if (settled) {
        std::lock_guard<std::mutex> hold(g_listing_lock);
        auto it = g_listings.find(dir);
        if (it != g_listings.end()) {
            const Listing& l = it->second;
            if (l.dev == st.st_dev && l.ino == st.st_ino && same_time(l.mtime, st.st_mtim) &&
                same_time(l.ctime, st.st_ctim)) {
                // `use` runs here with the lock held, so it must not come back into
                // with_folder_names: the mutex is not recursive.
                use(l.names);
                return true;
            }
            // The stale listing goes before the new scan, so a scan that fails leaves no old names
            // behind.
            g_listings.erase(it);
        }
    }
    std::vector<std::string> names;
    if (!scan(dir, &names)) return false;
    use(names);
    if (settled) {
        std::lock_guard<std::mutex> hold(g_listing_lock);
        // The times come from the stat made before the scan, so a later change to the folder no
        // longer matches them and forces a rescan. The names are moved away here, which is why
        // `use` has to run first.
        g_listings[dir] = Listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, std::move(names)};
    }
    return true;
}

// Finds the entry of folder `dir` whose name equals `name` without regard to case.
bool find_ci(const std::string& dir, const std::string& name, std::string* out) {
    bool found = false;
    with_folder_names(dir.empty() ? "." : dir, [&](const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            // When several names differ only in case, the first in the listing wins.
            if (::strcasecmp(n.c_str(), name.c_str()) == 0) {
                *out = n;
                found = true;
                return;
            }
        }
    });
    return found;
}

}  // namespace

// An existing name is returned with only its slashes changed. Otherwise each part is matched in
// turn: with data/teams.dat on disk, "DATA\Teams.dat" gives "data/teams.dat". Parts not found keep
// their spelling, so a new file "DATA\new.sav" maps to "data/new.sav", inside the existing folder.
std::string map_path(const std::string& game_name) {
    std::string p = game_name;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty() || exists(p)) return p;

    std::string out;
    size_t i = 0;
    if (p[0] == '/') {
        out = "/";
        i = 1;
    }
    bool real = true;  // every component so far exists
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string comp = p.substr(i, j - i);
        if (!comp.empty()) {
            std::string base = out;
            std::string cand = base + comp;
            if (real && !exists(cand)) {
                std::string actual;
                if (comp != "." && comp != ".." && find_ci(base.empty() ? "." : base, comp, &actual)) {
                    cand = base + actual;
                } else {
                    // Nothing can exist below a missing part, so the rest is copied without
                    // further lookups.
                    real = false;
                }
            }
            out = cand;
            if (j < p.size()) out += '/';
        }
        i = j + 1;
    }
    return out;
}

// The whole name must match, without regard to case; '?' stands for exactly one byte.
bool wildcard_match(const char* pat, const char* name) {
    // Iterative '*' matching with one backtrack point.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pat == '*') {
            star = pat++;
            resume = name;
        } else if (*pat == '?' ||
                   std::tolower(static_cast<unsigned char>(*pat)) == std::tolower(static_cast<unsigned char>(*name))) {
            ++pat;
            ++name;
        } else if (star) {
            // The last '*' takes one more byte and matching starts again after it. With "*.sav"
            // and "a.b.sav" the first dot fails at 'b', and the retries reach the second dot.
            pat = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pat == '*') ++pat;
    return *pat == 0;
}

// Wildcards count only in the last part; the folder before it goes through map_path. Gives bare
// names in byte order, or none when the folder cannot be read.
std::vector<std::string> find_files(const std::string& game_pattern) {
    std::string p = game_pattern;
    std::replace(p.begin(), p.end(), '\\', '/');
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash);
    std::string pat = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string real_dir = dir.empty() ? "." : map_path(dir);
    std::vector<std::string> matching;
    with_folder_names(real_dir, [&](const std::vector<std::string>& entries) {
        for (const std::string& e : entries)
            if (wildcard_match(pat.c_str(), e.c_str())) matching.push_back(e);
    });
    std::vector<std::string> names;
    // The file checks wait until the callback is over, so the listing lock is not held during a
    // stat for each match.
    for (const std::string& e : matching)
        if (is_file(real_dir + "/" + e)) names.push_back(e);
    std::sort(names.begin(), names.end());
    return names;
}

int file_open_read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? -1 : fd;
}

// Empties a file that already exists. O_CLOEXEC keeps the descriptor from programs started by
// exec.
int file_create(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? -1 : fd;
}

bool file_is_readable_regular(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

// Goes on after short reads, so fewer bytes than asked for means the end of the file. An error
// gives -1 even when some bytes were already read.
int32_t file_read(int handle, void* buffer, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(handle, static_cast<char*>(buffer) + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += uint32_t(n);
    }
    return int32_t(done);
}

// Gives the full count or -1; after -1 part of the data may already be in the file.
int32_t file_write(int handle, const void* buffer, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(handle, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        done += uint32_t(n);
    }
    return int32_t(done);
}

int64_t file_seek(int handle, int64_t offset) { return ::lseek(handle, offset, SEEK_SET); }

int64_t file_size(int handle) {
    struct stat st;
    return ::fstat(handle, &st) == 0 ? int64_t(st.st_size) : -1;
}

bool file_close(int handle) { return handle >= 0 && ::close(handle) == 0; }

bool file_rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void file_remove(const std::string& path) { ::unlink(path.c_str()); }

// Writes a temporary file beside the target, so the rename stays within one folder and swaps the
// new file in with one step. Until then the old file is untouched, and a failure removes the
// temporary one.
bool file_save_atomic(const std::string& path, const void* data, size_t count) {
    const std::string tmp = path + ".tmp";
    int fd = file_create(tmp);
    if (fd < 0) return false;
    bool ok = true;
    const char* p = static_cast<const char*>(data);
    while (ok && count > 0) {
        // Pieces of at most 1 GiB keep the count within file_write's int32_t result: 0x60000000
        // bytes go as 0x40000000 and then 0x20000000.
        const uint32_t chunk = count > 0x40000000u ? 0x40000000u : uint32_t(count);
        ok = file_write(fd, p, chunk) == int32_t(chunk);
        p += chunk;
        count -= chunk;
    }
    // The close comes first so that it also happens after a failed write, and an error it reports
    // stops the rename.
    ok = file_close(fd) && ok;
    if (!ok || !file_rename(tmp, path)) {
        file_remove(tmp);
        return false;
    }
    return true;
}

}  // namespace host
