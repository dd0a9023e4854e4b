// A working folder of play files for the tests of saving, opening and the catalogue.
#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "editor/catalogue.h"
#include "editor/dialogs.h"
#include "editor/doc.h"
#include "editor/names.h"
#include "playfile/playfile_model.h"
#include "editor/view.h"
#include "tests/common/temp_dir.h"
#include "tests/editor/editor_fixture.h"

namespace edtest {

struct Folder {
    Folder() : cd(dir.path()) {
        EnsureApp();
        doc.OnNewDocument();
        view = std::make_unique<CChalkwright2View>(&doc);
    }

    // A formation file of the built-in layout.
    void Formation(int number, int type, const std::string& title) {
        playfile::FormationDoc fd = playfile::default_formation(type == 1 ? FORM_DEFENSIVE : FORM_OFFENSIVE);
        fd.title = title;
        dir.write(MakeFormationFileName(number, type).toStdString(), playfile::encode_formation_file(fd));
    }
    // A play file on the built-in layout of the play type's side; `edit` may change it first.
    void Play(int formation, int play_type, int number, const std::string& title,
              const std::function<void(playfile::PlayDoc&)>& edit = nullptr) {
        const int side = playfile_formation_type_of_play(play_type) == 1 ? FORM_DEFENSIVE : FORM_OFFENSIVE;
        playfile::PlayDoc pd;
        pd.title = title;
        pd.players = playfile::default_formation(side).players;
        pd.hike_target = side == FORM_OFFENSIVE ? 8 : -1;
        pd.category = 1;
        if (edit) edit(pd);
        dir.write(MakePlayFileName(formation, play_type, number).toStdString(),
                  playfile::encode_play_file(pd, play_type, false));
    }
    bool Exists(const QString& name) const { return std::filesystem::exists(dir.path() / name.toStdString()); }
    std::vector<uint8_t> Bytes(const QString& name) const {
        std::ifstream in(dir.path() / name.toStdString(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    std::string Title(const QString& name) const {
        std::vector<uint8_t> b = Bytes(name);
        return std::string(reinterpret_cast<const char*>(b.data()),
                           strnlen(reinterpret_cast<const char*>(b.data()), 16));
    }

    // Answers the name dialog with a name.
    void Name(const QString& name) {
        prompter.dialogs.push_back([name](QDialog& d) {
            auto& dlg = dynamic_cast<CRenameDialog&>(d);
            dlg.edit()->setText(name);
            dlg.accept();
            return dlg.result();
        });
    }
    // Answers a dialog with OK or Cancel as it stands.
    void Answer(bool ok) {
        prompter.dialogs.push_back([ok](QDialog& d) {
            if (ok)
                d.accept();
            else
                d.reject();
            return d.result();
        });
    }

    gmtest::TempDir dir;
    gmtest::CurrentDir cd;
    CChalkwright2Doc doc;
    std::unique_ptr<CChalkwright2View> view;
    ScriptedPrompter prompter;
};

}  // namespace edtest
