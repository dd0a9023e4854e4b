/*
 * Collects the steps that modules register, runs them sorted by name and stops at the first
 * failure. A step can save through Context::write, which maps a game-style name to a lower-case
 * path below root and creates its folder first. Registration has to come before run_all, which
 * sorts a copy.
 */
#include "datakit/kit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/host/host_fs.h"

namespace kit {

std::vector<Step>& registry() {
    // Built on the first call, so registrars in different source files can add steps during static
    // initialization in whatever order they run.
    static std::vector<Step> steps;
    return steps;
}

std::filesystem::path Context::file(const std::string& game_name) const {
    std::string rel;
    rel.reserve(game_name.size());
    for (char c : game_name) {
        rel.push_back(c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return root / rel;
}

std::string match_file(const std::string& engine_name) { return MATCH_FOLDER + engine_name; }

bool Context::write(const std::string& game_name, const void* data, size_t size) const {
    std::filesystem::path p = file(game_name);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return host::file_save_atomic(p.string(), data, size);
}

bool run_all(const Context& ctx) {
    std::vector<Step> steps = registry();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return std::string(a.name) < b.name; });
    for (const Step& s : steps) {
        if (!s.fn(ctx)) {
            std::fprintf(stderr, "gridmoor98-datakit: step %s failed\n", s.name);
            return false;
        }
    }
    return true;
}

}  // namespace kit
