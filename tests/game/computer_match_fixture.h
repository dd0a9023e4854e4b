// Whole matches played by the computer on both sides with its own play calls: a match folder of
// the test's own, the program's start-up links, default season and preferences, no stand-in
// downs and no debug output.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/temp_dir.h"

namespace gmtest {

class ComputerMatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<CurrentDir>(dir_.path());
        menu_in_match = 0;
        datapath_reset();
        program_register_links();
        statdb_default_season(&statdb_season);
        statdb_default_prefs(&statdb_prefs);
        standin_set_source(nullptr);
        winmain_set_debug_sink([](const char*) {});
    }
    void TearDown() override {
        winmain_set_debug_sink(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    TempDir dir_;
    std::unique_ptr<CurrentDir> cwd_;
};

}  // namespace gmtest
