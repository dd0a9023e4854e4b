/*
 * Gives a test a folder to write into and a way to make a folder current, both undone by
 * destructors; declare a CurrentDir after its TempDir, so that the folder is left before it is
 * removed.
 */
#include "tests/common/temp_dir.h"

#include <cstdlib>
#include <fstream>

namespace gmtest {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gm-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    char* made = ::mkdtemp(tmpl.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& rel, const std::vector<unsigned char>& bytes) const {
    std::filesystem::path p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::filesystem::path TempDir::write(const std::string& rel, const std::string& text) const {
    return write(rel, std::vector<unsigned char>(text.begin(), text.end()));
}

// The old folder is saved before the change, so nested objects must end in reverse order.
CurrentDir::CurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentDir::~CurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
}

}  // namespace gmtest
