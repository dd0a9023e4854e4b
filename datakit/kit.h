// The data kit: writes the game's free data set. Each module registers one step; the steps run
// in the order of their names, so a module that needs another's output names itself after it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kit {

struct Context {
    std::filesystem::path root;  // the data set's top folder (build/data)
    uint32_t seed = 1998;        // every generated content is repeatable from this seed

    // The path of a data file named the game's way ("front\\font\\FONT16.FNT"): backslashes
    // become folders and the name is written in lower case.
    std::filesystem::path file(const std::string& game_name) const;
    // Writes bytes to a data file, creating its folder. Returns false on failure.
    bool write(const std::string& game_name, const void* data, size_t size) const;
    bool write(const std::string& game_name, const std::vector<uint8_t>& bytes) const {
        return write(game_name, bytes.data(), bytes.size());
    }
};

// The folder of the data set that holds every file the match engine reads. During a match the
// front end puts the data root followed by this folder on top of the data-folder resolver's root
// stack and makes it the current folder, so the engine's names ("art\\font12.fnt") resolve there.
constexpr const char* MATCH_FOLDER = "game\\";

// The data set's name of a file that the match engine opens as `engine_name`.
std::string match_file(const std::string& engine_name);

using StepFn = bool (*)(const Context&);

struct Step {
    const char* name;
    StepFn fn;
};

std::vector<Step>& registry();

struct Registrar {
    Registrar(const char* name, StepFn fn) { registry().push_back({name, fn}); }
};

// Runs every registered step; false when one fails.
bool run_all(const Context& ctx);

}  // namespace kit

#define KIT_CONCAT2(a, b) a##b
#define KIT_CONCAT(a, b) KIT_CONCAT2(a, b)
#define KIT_STEP(name, fn) static ::kit::Registrar KIT_CONCAT(kit_step_, __LINE__)(name, fn)
