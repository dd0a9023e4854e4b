// A temporary folder for one test, removed with everything in it at the end of the test.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace gmtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (creating its folders) and returns its full path.
    std::filesystem::path write(const std::string& rel, const std::vector<unsigned char>& bytes) const;
    std::filesystem::path write(const std::string& rel, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// Makes a folder the current one for the lifetime of the object.
class CurrentDir {
public:
    explicit CurrentDir(const std::filesystem::path& dir);
    ~CurrentDir();

private:
    std::filesystem::path old_;
};

}  // namespace gmtest
