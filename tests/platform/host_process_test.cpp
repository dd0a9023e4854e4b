#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace {

// Programs run through the host: started with an argument vector, waited for one by one or
// whichever ends first, with the code they ended with.
TEST(HostPrograms, StartWaitAndExitCodes) {
    struct Row {
        std::vector<std::string> argv;
        int32_t code;
    } rows[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"sh", "-c", "exit 7"}, 7},
        {{"sh", "-c", "kill -TERM $$"}, 128 + 15},
        {{"sh", "-c", "echo \"$0\" | grep -q '^a b;c$'", "a b;c"}, 0},  // an argument stays one argument
    };
    for (const Row& r : rows) {
        int64_t id = host::program_start(r.argv);
        ASSERT_NE(id, 0) << r.argv.back();
        int32_t code = -1;
        EXPECT_EQ(host::program_wait(id, &code), id);
        EXPECT_EQ(code, r.code) << r.argv.back();
    }
    // Several at once, collected as they end.
    std::vector<int64_t> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(host::program_start({"sh", "-c", "exit " + std::to_string(10 + i)}));
    std::vector<int32_t> codes;
    for (int i = 0; i < 3; ++i) {
        int32_t code = -1;
        int64_t done = host::program_wait(-1, &code);
        ASSERT_NE(std::find(ids.begin(), ids.end(), done), ids.end());
        codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(host::program_wait(-1, nullptr), 0);  // none left

    EXPECT_EQ(host::program_start({"no-such-program-gm98"}), 0);
    EXPECT_EQ(host::program_start({"/nonexistent/program"}), 0);
    EXPECT_EQ(host::program_start({}), 0);
    EXPECT_FALSE(host::run_and_wait({"no-such-program-gm98"}));
    EXPECT_TRUE(host::run_and_wait({"false"}));  // it ran; its code is not looked at

    int64_t sleeper = host::program_start({"sleep", "30"});
    ASSERT_NE(sleeper, 0);
    EXPECT_TRUE(host::program_stop(sleeper));
    EXPECT_FALSE(host::program_stop(sleeper));  // already gone
}

}  // namespace
