// The settings file that stands in for the registry key: values read by key, and one value
// written, which must keep every other value the file held.
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/host/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    const std::string path = fuzz::work_dir() + "settings.ini";
    host::settings_set_path(path);
    fuzz::write_file("settings.ini", data, size);

    // The keys the file names itself (the text before the first '=' of the first lines).
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> keys = {"DataRoot", ""};
    for (size_t at = 0, n = 0; at < text.size() && n < 4; ++n) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        size_t eq = text.find('=', at);
        if (eq < end) keys.push_back(text.substr(at, eq - at));
        at = end + 1;
    }
    std::vector<std::pair<bool, std::string>> before;
    for (const std::string& key : keys) {
        std::string value;
        bool found = host::settings_read(key, &value);
        before.emplace_back(found, value);
    }
    if (host::settings_write("FuzzKey", "1")) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == "FuzzKey") continue;
            std::string value;
            bool found = host::settings_read(keys[i], &value);
            if (found != before[i].first || value != before[i].second) fuzz::fail("a write changed another value");
        }
    }
    return 0;
}
