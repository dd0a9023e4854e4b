// The settings file: writing one value keeps every other value as it read before, whatever the
// line endings of the file that was there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "tests/common/temp_dir.h"

namespace {

struct KeptCase {
    const char* what;
    std::string file;
    std::vector<std::pair<std::string, std::string>> values;  // key, value read before and after
};

TEST(SettingsFile, WritingOneValueKeepsTheOthers) {
    const std::vector<KeptCase> cases = {
        {"plain lines", "a=1\nb=two words\n", {{"a", "1"}, {"b", "two words"}}},
        {"carriage returns", "a=1\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
        {"a value ending in carriage returns", "a=v\r\r\nb=w\r\r\r\n", {{"a", "v"}, {"b", "w"}}},
        {"a carriage return inside", "a=x\ry\n", {{"a", "x\ry"}}},
        {"comments, sections and no newline at the end", "[s]\n# c\n;d\nnoequals\na==b", {{"a", "=b"}}},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.what);
        gmtest::TempDir dir;
        host::settings_set_path(dir.write("settings.ini", c.file).string());
        for (const auto& [key, value] : c.values) {
            std::string read;
            ASSERT_TRUE(host::settings_read(key, &read)) << key;
            EXPECT_EQ(read, value) << key;
        }
        ASSERT_TRUE(host::settings_write("Other", "1"));
        for (const auto& [key, value] : c.values) {
            std::string read;
            ASSERT_TRUE(host::settings_read(key, &read)) << key;
            EXPECT_EQ(read, value) << key;
        }
        host::settings_set_path("");
    }
}

}  // namespace
