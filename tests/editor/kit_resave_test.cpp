// The data set's plays already follow the editor's placement rules: each one opened and saved
// unchanged is written back byte for byte.
#include <gtest/gtest.h>

#include <map>

#include "editor/files.h"
#include "tests/editor/files_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(KitPlays, OpenAndSaveUnchangedWritesTheSameBytes) {
    edtest::Folder f;
    std::map<std::string, std::vector<uint8_t>> original;
    for (const auto& e : fs::directory_iterator(fs::path(GM_DATA_DIR) / "game" / "plays")) {
        if (e.path().extension() != ".ply") continue;
        const std::string name = e.path().filename().string();
        fs::copy_file(e.path(), f.dir.path() / name);
        original[name] = f.Bytes(QString::fromStdString(name));
    }
    ASSERT_GT(original.size(), 100u);

    int plays = 0;
    int formations = 0;
    for (const auto& [name, bytes] : original) {
        SCOPED_TRACE(name);
        const QString file = QString::fromStdString(name);
        PlayFileName parsed{};
        ASSERT_TRUE(playfile_parse_name(name.c_str(), &parsed));
        const int side = parsed.play != 0 ? playfile_formation_type_of_play(parsed.type) : parsed.type;
        std::string formation_title;
        std::string play_title;
        ASSERT_TRUE(ReadPlayFileTitle(MakeFormationFileName(parsed.formation, side), &formation_title));
        if (parsed.play != 0) {
            ASSERT_TRUE(ReadPlayFileTitle(file, &play_title));
        }
        ASSERT_TRUE(f.doc.OpenFile(file, formation_title, play_title));
        EXPECT_FALSE(f.doc.IsModified());
        if (parsed.play == 0) {
            f.prompter.answers.push_back(true);  // adjust the formation's plays
            ++formations;
        } else {
            ++plays;
        }
        ASSERT_TRUE(f.doc.OnFileSave());
        // A formation's save rewrites its plays too: every file stays as the kit wrote it.
        for (const auto& [other, want] : original)
            if (parsed.play != 0 ? other == name : other.substr(1, 3) == name.substr(1, 3)) {
                EXPECT_EQ(f.Bytes(QString::fromStdString(other)), want) << other;
            }
    }
    EXPECT_GT(plays, 100);
    EXPECT_GT(formations, 10);
    EXPECT_TRUE(f.prompter.messages.empty());
}

}  // namespace
